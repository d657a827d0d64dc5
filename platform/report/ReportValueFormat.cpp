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

QDateTime asDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1900, 1, 1), value.toTime());
    return value.toDateTime();
}

QString numberText(double value, int decimals)
{
    if (decimals < 0)
        decimals = std::floor(value) == value ? 0 : 2;
    // Also a definition made in code, not read from a file, keeps to the bound.
    decimals = std::min(decimals, ReportElement::MaxDecimals);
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
        return asDateTime(value).date().toString(dateFormat);
    case F::Time:
        return asDateTime(value).time().toString(timeFormat);
    case F::DateTime:
        return asDateTime(value).toString(dateFormat + QLatin1Char(' ') + timeFormat);
    case F::Number:
        if (const auto n = number(value))
            return numberText(*n, decimals);
        return value.toString();
    case F::Plain:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(dateFormat);
    case QMetaType::QTime:
        return value.toTime().toString(timeFormat);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(dateFormat + QLatin1Char(' ') + timeFormat);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    return value.toString();
}

} // namespace fire
