/*
 * Turns a column's value into the text a report prints. An explicit format decides first: the date
 * and time formats go through asDateTime, Number through number and numberText. Plain goes by the
 * type the value already has. Dates and times of either path end in dateTimeText, where an invalid
 * half means that this half is left out. NULL gives an empty text.
 */
#include "platform/report/ReportValueFormat.h"

#include "platform/data/Decimal.h"

#include <algorithm>
#include <cmath>
#include <QDateTime>
#include <QLocale>

namespace fire {

namespace {

const QString dateFormat = QStringLiteral("MM/dd/yyyy");
const QString timeFormat = QStringLiteral("hh:mm");

// Brings a date, a time or something convertible to one common type. A bare time needs some day,
// so 08:30 under the DateTime format prints as "01/01/1900 08:30".
QDateTime asDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1900, 1, 1), value.toTime());
    return value.toDateTime();
}

// The digits of a number, padded with zeros to their count.
void putDigits(QChar*& out, int value, int digits)
{
    // Filled from the right, since the remainder yields the last digit first: 7 with two digits
    // writes '7', then '0', giving "07". Digits beyond the count would be lost, so callers must
    // pass values that fit.
    for (int d = digits - 1; d >= 0; --d) {
        out[d] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += digits;
}

// MM/dd/yyyy, hh:mm or both with a blank between, written out digit by digit: a long
// report shows hundreds of thousands of them.
QString dateTimeText(const QDate& date, const QTime& time)
{
    const bool withDate = date.isValid();
    const bool withTime = time.isValid();
    // The fast path has exactly four places for the year, so other years go to Qt's own
    // formatting. UTC has no daylight saving gaps that could shift the time.
    if (withDate && (date.year() < 1000 || date.year() > 9999))
        return withTime ? QDateTime(date, time, Qt::UTC).toString(dateFormat + u' ' + timeFormat)
                        : date.toString(dateFormat);
    // The length must match what is written below, as the buffer starts uninitialised: date and
    // time take 10 + 1 + 5 = 16 characters, a time alone 5.
    QString text((withDate ? 10 : 0) + (withDate && withTime ? 1 : 0) + (withTime ? 5 : 0),
                 Qt::Uninitialized);
    QChar* out = text.data();
    if (withDate) {
        putDigits(out, date.month(), 2);
        *out++ = u'/';
        putDigits(out, date.day(), 2);
        *out++ = u'/';
        putDigits(out, date.year(), 4);
        if (withTime)
            *out++ = u' ';
    }
    if (withTime) {
        putDigits(out, time.hour(), 2);
        *out++ = u':';
        putDigits(out, time.minute(), 2);
    }
    return text;
}

QString dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    return dateTimeText(value.date(), value.time());
}

QString numberText(double value, int decimals)
{
    // A negative count means choose by the value: 1234 gets no decimals, 1234.5 gets two.
    if (decimals < 0)
        decimals = std::floor(value) == value ? 0 : 2;
    // Also a definition made in code, not read from a file, keeps to the bound.
    decimals = std::min(decimals, ReportElement::MaxDecimals);
    // The locale is fixed so that a workstation's settings do not change the separators: 1234.5
    // with two decimals is "1,234.50".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals);
}

} // namespace

std::optional<double> ReportValueFormat::number(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toDouble();
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString ReportValueFormat::text(const QVariant& value, ReportElement::Format format, int decimals)
{
    if (!value.isValid() || value.isNull())
        return {};
    using F = ReportElement::Format;
    switch (format) {
    case F::Date:
        // QTime() is invalid and so drops the time; midnight, QTime(0, 0), is valid and would be
        // printed as "00:00".
        return dateTimeText(asDateTime(value).date(), QTime());
    case F::Time:
        return dateTimeText(QDate(), asDateTime(value).time());
    case F::DateTime:
        return dateTimeText(asDateTime(value));
    case F::Number:
        // A value that is not a number still shows its own text instead of a blank.
        if (const auto n = number(value))
            return numberText(*n, decimals);
        return value.toString();
    case F::Plain:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dateTimeText(value.toDate(), QTime());
    case QMetaType::QTime:
        return dateTimeText(QDate(), value.toTime());
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QString:
        return value.toString();
    default:
        break;
    }
    // Plain leaves a Decimal to its own toString, so the decimals argument has no effect here.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    return value.toString();
}

} // namespace fire
