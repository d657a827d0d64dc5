#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace fire {

// A named parameter of a query or procedure ("ID" for ":ID").
class Param {
public:
    explicit Param(const QString& name) : name_(name) {}
    const QString& name() const { return name_; }
    QVariant value() const { return value_; }
    void setValue(const QVariant& v) { value_ = v; }
    bool isNull() const { return value_.isNull(); }
    void clear() { value_ = QVariant(); }

    void setAsString(const QString& v) { value_ = v; }
    void setAsInteger(int v) { value_ = v; }
    void setAsFloat(double v) { value_ = v; }
    // Decimal values (NUMERIC outputs) too: exact text, or the integer when it fits.
    QString asString() const;
    int asInteger() const;

private:
    QString name_;
    QVariant value_;
};

// The parameters of a statement in order of first use; names compare without case.
class Params {
public:
    void setNames(const QStringList& names); // keeps the values of names that stay
    int count() const { return static_cast<int>(items_.size()); }
    Param& at(int i) { return items_.at(static_cast<size_t>(i)); }
    const Param& at(int i) const { return items_.at(static_cast<size_t>(i)); }
    Param* find(const QString& name);
    // Raises "Parameter 'X' not found" when there is none.
    Param& byName(const QString& name);
    QStringList names() const;
    void clear();

private:
    std::vector<Param> items_;
};

} // namespace fire
