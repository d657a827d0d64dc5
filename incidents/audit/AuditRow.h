#pragma once

#include "incidents/audit/AuditConventions.h"

#include <memory>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

namespace fire {

// One stored row of a module table as the rules read it: each column through the audit's
// conventions. Naming a column the table lacks raises, so a rule cannot quietly test a
// field that is not there.
class AuditRow {
public:
    using Columns = QHash<QString, int>;

    AuditRow(QString table, std::shared_ptr<const Columns> columns, QVariantList values);

    const QString& table() const { return table_; }
    bool hasColumn(const QString& column) const { return columns_->contains(column); }
    const QVariant& value(const QString& column) const;
    // The text, blanks around it dropped; empty for null.
    QString text(const QString& column) const { return AuditConventions::text(value(column)); }
    bool isEmpty(const QString& column) const { return AuditConventions::isEmpty(value(column)); }
    bool isGiven(const QString& column) const { return !isEmpty(column); }
    // The text equals a code ("1", "NNN", "611").
    bool is(const QString& column, const QString& code) const
    {
        return AuditConventions::textIs(value(column), code);
    }
    // A code read as a number (its leading digits).
    int readsAs(const QString& column) const;
    // An integer field; 0 when null.
    int integer(const QString& column) const;
    // The text read as a whole number; 0 when it is not one.
    int wholeNumber(const QString& column) const;
    // A date-time as a day count; 0 when null.
    double dateTime(const QString& column) const;

private:
    QString table_;
    std::shared_ptr<const Columns> columns_;
    QVariantList values_;
};

using AuditRows = std::vector<AuditRow>;

} // namespace fire
