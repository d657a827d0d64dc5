/*
 * Turns stored values of differing types into the numbers, texts and day counts that audit rules
 * compare. The overloads for a stored value first try a direct path for text and integer columns,
 * which avoids building a new string, and fall back to the value's text for other types. Both
 * paths must give the same answer. Input that cannot be read yields 0 or an empty optional and
 * raises no error.
 */
#include "incidents/audit/AuditConventions.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <QDate>
#include <QDateTime>
#include <QStringView>

namespace fire {

namespace {

const QDate dayZero(1899, 12, 30);

// The stored text itself, without a copy; null for a value of another type.
const QString* storedText(const QVariant& value)
{
    // The pointer leads into the value itself, so it is good only while that value exists
    // unchanged.
    return value.metaType().id() == QMetaType::QString
               ? static_cast<const QString*>(value.constData())
               : nullptr;
}

// An integer column's value; none for a value of another type or a null.
std::optional<qint64> storedInteger(const QVariant& value)
{
    // A null integer would convert to 0, so it is ruled out before the type is looked at.
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

} // namespace

int AuditConventions::readsAs(const QString& code)
{
    qsizetype i = 0;
    while (i < code.size() && code.at(i) == QLatin1Char(' '))
        ++i;
    qint64 number = 0;
    // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // number, hence the limit to ASCII. "12A" builds 1, then 12, and stops at the A.
    for (; i < code.size() && code.at(i).isDigit() && code.at(i).unicode() < 128; ++i) {
        number = number * 10 + (code.at(i).unicode() - '0');
        // Tested after each digit, so the 64-bit sum cannot overflow: 2147483647 is returned,
        // 2147483648 gives 0.
        if (number > INT32_MAX)
            return 0;
    }
    return static_cast<int>(number);
}

int AuditConventions::readsAs(const QVariant& value)
{
    if (const QString* stored = storedText(value))
        return readsAs(*stored);
    // An integer's text has no blanks: its digits, when it is not negative and fits.
    if (const std::optional<qint64> number = storedInteger(value))
        return *number < 0 || *number > INT32_MAX ? 0 : static_cast<int>(*number);
    return readsAs(value.toString());
}

int AuditConventions::wholeNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (const QString* stored = storedText(value))
        return wholeNumber(*stored);
    if (const std::optional<qint64> number = storedInteger(value))
        return *number < INT32_MIN || *number > INT32_MAX ? 0 : static_cast<int>(*number);
    return wholeNumber(value.toString());
}

QString AuditConventions::text(const QVariant& value)
{
    if (const QString* stored = storedText(value))
        return stored->trimmed();
    return value.toString().trimmed();
}

bool AuditConventions::textIs(const QVariant& value, const QString& code)
{
    // Only the stored text is trimmed; a code with blanks around it would never match.
    if (const QString* stored = storedText(value))
        return QStringView(*stored).trimmed() == code;
    return value.toString().trimmed() == code;
}

int AuditConventions::wholeNumber(const QString& text)
{
    bool ok = false;
    // toInt() also fails when the number does not fit an int, so such a text gives 0 as well.
    // isWholeNumber() tells a real 0 from a failed read.
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool AuditConventions::isWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

std::optional<qint64> AuditConventions::wholeValue(const QVariant& value)
{
    if (isEmpty(value))
        return std::nullopt;
    const int type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        // 100000.0 gives 100000 and 2.5 gives none. Infinity and NaN are excluded before the cast,
        // which is undefined for them.
        const double number = value.toDouble();
        // Beyond 2^53 a double has no fraction left to test.
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9e15)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

bool AuditConventions::isEmpty(const QVariant& value)
{
    if (value.isNull())
        return true;
    if (const QString* stored = storedText(value))
        return QStringView(*stored).trimmed().isEmpty();
    // An integer's text is never empty.
    if (storedInteger(value))
        return false;
    return value.toString().trimmed().isEmpty();
}

double AuditConventions::dayCount(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.metaType().id() == QMetaType::QDate)
        return static_cast<double>(dayZero.daysTo(value.toDate()));
    const QDateTime moment = value.toDateTime();
    if (!moment.isValid())
        return 0;
    // Noon on 1 January 1900 is 2 whole days plus 43200000 / 86400000, so 2.5.
    return static_cast<double>(dayZero.daysTo(moment.date())) +
           moment.time().msecsSinceStartOfDay() / 86400000.0;
}

int AuditConventions::yearOf(double dayCount)
{
    // floor() and not truncation, for moments before day zero: 18:00 on 29 December 1899 is -1 +
    // 0.75 = -0.25, which must go back to day -1 and not to day 0.
    return dayZero.addDays(static_cast<qint64>(std::floor(dayCount))).year();
}

} // namespace fire
