#pragma once

#include <optional>
#include <QString>
#include <QVariant>

namespace fire {

// The values a numeric column may hold, declared once with the column in the schema: a CHECK
// constraint on that one column, written as "CHECK (<column> >= <minimum>)",
// "CHECK (<column> BETWEEN <minimum> AND <maximum>)" or, for a number kept as text,
// "CHECK (TRIM(<column>) NOT STARTING WITH '-')". Every dataset field of such a column refuses
// a value outside, so a window, a data module and the database all hold the same rule.
struct ColumnRange {
    double minimum = 0;
    std::optional<double> maximum;

    // Whether a value (a number, or a text holding one) lies outside; NULL never does.
    bool refuses(const QVariant& value) const;
    // The refusal naming the value's box or field: "<label> cannot be negative." for a floor
    // of 0, else the allowed range.
    QString refusal(const QString& label, const QVariant& value) const;

    // The range a constraint's source declares for column, none when it is no such constraint.
    static std::optional<ColumnRange> parse(const QString& checkSource, QString* column);
};

} // namespace fire
