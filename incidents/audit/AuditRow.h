#pragma once

#include "incidents/audit/AuditConventions.h"
#include "incidents/audit/AuditTable.h"
#include "platform/data/firebird/Firebird.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace fire {

namespace fb {
class Statement;
}

// One stored row of a module table as the rules read it: each column through the audit's
// conventions. Naming a column the table lacks raises, so a rule cannot quietly test a
// field that is not there. A row is a view on values kept by its read (an AuditRowSet or the
// batch's stream); it is valid while they are.
class AuditRow {
public:
    AuditRow(const AuditTable& table, const QVariant* values) : table_(&table), values_(values) {}
    // A row whose values are converted from the bytes its statement wrote as each is first
    // asked for: the values held, and which of them are converted yet.
    AuditRow(const AuditTable& table, QVariant* values, char* converted,
             const fb::Statement& source, const unsigned char* bytes)
        : table_(&table), values_(values), converted_(converted), source_(&source), bytes_(bytes)
    {
    }

    const QString& table() const { return table_->name(); }
    // The names of the row's columns, in their order.
    const QStringList& columns() const { return table_->columns(); }
    bool hasColumn(const QString& column) const { return table_->indexOf(column) >= 0; }
    const QVariant& value(const QString& column) const;
    // The text, blanks around it dropped; empty for null.
    QString text(const QString& column) const { return AuditConventions::text(value(column)); }
    bool isEmpty(const QString& column) const;
    bool isGiven(const QString& column) const { return !isEmpty(column); }
    // The text equals a code ("1", "NNN", "611").
    bool is(const QString& column, const QString& code) const;
    // A code read as a number (its leading digits).
    int readsAs(const QString& column) const;
    // An integer field; 0 when null.
    int integer(const QString& column) const;
    // The text read as a whole number; 0 when it is not one.
    int wholeNumber(const QString& column) const;
    // A date-time as a day count; 0 when null.
    double dateTime(const QString& column) const;

private:
    int indexOf(const QString& column) const;
    // The column as its statement wrote it, while it is not converted yet; Other when it
    // is (or the row holds values only), to be read through value().
    fb::RawValue raw(int index) const;
    const QVariant& valueAt(int index) const;

    const AuditTable* table_;
    const QVariant* values_;
    char* converted_ = nullptr;
    const fb::Statement* source_ = nullptr;
    const unsigned char* bytes_ = nullptr;
};

using AuditRows = std::vector<AuditRow>;

} // namespace fire
