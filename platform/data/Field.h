#pragma once

#include "platform/data/ColumnRange.h"
#include "platform/data/Decimal.h"
#include "platform/data/firebird/FbTypes.h"

#include <functional>
#include <optional>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace fire {

class DataSet;

using FieldType = fb::ColumnType;

enum class FieldKind { Data, Lookup, Calculated };

// One column of a dataset. Reads and writes go to the dataset's current row (its edit
// buffer while editing). Field objects belong to their dataset and survive close/open, so
// display labels, formats and events set once stay.
class Field {
public:
    Field(DataSet& owner, const QString& name, FieldKind kind);

    DataSet& dataSet() const { return owner_; }
    const QString& fieldName() const { return name_; }
    FieldKind kind() const { return kind_; }
    int index() const { return index_; }

    // Definition, filled from the server's description at open; the rest is ours to set.
    FieldType dataType = FieldType::Other;
    int size = 0;
    int scale = 0;
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    int displayWidth = 0;
    QString displayLabel; // empty: the field name
    // For numbers a QString::number-style pattern such as "0.00" or "#,##0.00"; for dates
    // and times a QDate/QDateTime format such as "MM/dd/yyyy".
    QString displayFormat;
    QString editMask;
    // The values the field's column takes, as the schema declares them; none: any.
    std::optional<ColumnRange> range;

    // Lookup definition: the value is lookupResultField of the row of lookupDataSet whose
    // lookupKeyFields match this dataset's keyFields (names separated by ';').
    QString keyFields;
    DataSet* lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;

    // Runs after a new value was assigned (the old platform's OnChange).
    std::function<void(Field&)> onChange;
    // Runs before a new value is assigned; raising refuses it (OnValidate).
    std::function<void(Field&, const QVariant& newValue)> onValidate;

    QString label() const { return displayLabel.isEmpty() ? name_ : displayLabel; }
    // The heading of the field's grid column: its display label, else its name in words.
    QString caption() const;
    // Characters a text of this field can hold (its column's length); 0 when the field is no
    // fixed-length text (numbers, dates, memos, an unsized calculated field).
    int textLength() const;

    QVariant value() const;
    void setValue(const QVariant& value);
    // The value as last read from the database (or as last committed).
    QVariant oldValue() const;
    // The value a change assigned; unassigned when the field was not changed.
    QVariant newValue() const;
    bool newValueAssigned() const;
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    QString asString() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    double asFloat() const;
    Decimal asDecimal() const;
    bool asBoolean() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QString displayText() const;

    void setAsString(const QString& text);
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDate(const QDate& v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }

    // Text of a value in this field's display format.
    QString format(const QVariant& value) const;
    // Converts a typed text to this field's type; raises DatabaseError naming the field
    // when the text is not a valid value.
    QVariant parse(const QString& text) const;
    // The refusal of a text that is no value of the field labelled so.
    static QString notValid(const QString& text, const QString& label);
    // Converts a value of any kind to this field's type (raises as parse does).
    QVariant coerce(const QVariant& value) const;

private:
    friend class DataSet;
    DataSet& owner_;
    QString name_;
    FieldKind kind_;
    int index_ = -1; // slot in the row's values
};

} // namespace fire
