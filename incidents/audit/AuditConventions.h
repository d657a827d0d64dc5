#pragma once

#include <optional>
#include <QString>
#include <QVariant>

namespace fire {

// How the audit reads stored values: codes, whole numbers, empty fields and date-times.
// Shared by the facts (field by field) and the auditor (the incident type).
class AuditConventions {
public:
    // A code read as a number: its leading digits, leading blanks skipped; 0 without digits
    // ("12A" is 12, " 7" is 7, "UU" is 0).
    static int readsAs(const QString& code);
    static int readsAs(const QVariant& value);
    // A text read as a whole number: the whole text (blanks around it ignored) must be
    // digits with an optional sign, otherwise 0 ("001" is 1, "12A" and "2.5" are 0).
    static int wholeNumber(const QString& text);
    // A stored value read the same way by its text; 0 for null.
    static int wholeNumber(const QVariant& value);
    // The whole text (blanks around it ignored) is a whole number ("0" and "-2" are).
    static bool isWholeNumber(const QString& text);
    // A stored value read as a whole number; none when it is empty or not whole. A number
    // kept in a floating-point column is whole when it has no fraction: its text would show
    // 100000 as "1e+05". Any other value is read by its text (blanks around it ignored).
    static std::optional<qint64> wholeValue(const QVariant& value);
    // The incident type as a number: a whole number, 0 otherwise.
    static int typeCode(const QString& type) { return wholeNumber(type); }
    // A field is empty when its text is empty: null or only blanks.
    static bool isEmpty(const QVariant& value);
    // A stored value's text, blanks around it dropped; empty for null.
    static QString text(const QVariant& value);
    // The stored value's text, blanks around it dropped, equals the code.
    static bool textIs(const QVariant& value, const QString& code);
    static bool isGiven(const QVariant& value) { return !isEmpty(value); }
    // The "unknown" code of the coded lists, left out by the rules that read codes.
    static bool isUnknown(const QString& code) { return code.trimmed() == QLatin1String("UU"); }
    // A date-time as the platform's day count (days since 30 December 1899, the time of day
    // as the fraction); 0 when null. A date-time is given when it is above 0.
    static double dayCount(const QVariant& value);
    // Year of a day count; day 0 is in 1899.
    static int yearOf(double dayCount);
    // The rules that depend on the alarm year run only from 2012 on.
    static bool yearGateOpen(int alarmYear) { return alarmYear > 2011; }
};

} // namespace fire
