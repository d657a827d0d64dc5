/*
 * Reads a numeric range out of a CHECK constraint's source, tests values against it and words the
 * refusal. Both bounds are themselves allowed, and a range without a maximum is open upwards.
 */
#include "platform/data/ColumnRange.h"

#include "platform/data/Decimal.h"

#include <QRegularExpression>

namespace fire {

bool ColumnRange::refuses(const QVariant& value) const
{
    if (value.isNull())
        return false;
    bool number = false;
    const double v = value.metaType() == QMetaType::fromType<Decimal>()
                         ? (number = true, value.value<Decimal>().toDouble())
                         : value.toString().trimmed().toDouble(&number);
    return number && (v < minimum || (maximum && v > *maximum));
}

QString ColumnRange::refusal(const QString& label, const QVariant& value) const
{
    if (minimum == 0 && !maximum)
        return QStringLiteral("%1 cannot be negative.").arg(label);
    // Fifteen significant digits keep binary rounding noise out of the message: 0.1 shows as 0.1
    // and 100 as 100.
    const auto shown = [](double v) { return QString::number(v, 'g', 15); };
    return QStringLiteral("'%1' is not a valid value for field '%2'. The allowed range is %3 to "
                          "%4.")
        .arg(value.toString().trimmed(), label, shown(minimum), shown(maximum.value_or(0)));
}

std::optional<ColumnRange> ColumnRange::parse(const QString& checkSource, QString* column)
{
    static const QRegularExpression floor(
        QStringLiteral(R"(^CHECK \(\s*(\w+)\s*>=\s*(-?\d+(?:\.\d+)?)\s*\)$)"));
    static const QRegularExpression between(QStringLiteral(
        R"(^CHECK \(\s*(\w+) BETWEEN (-?\d+(?:\.\d+)?) AND (-?\d+(?:\.\d+)?)\s*\)$)"));
    static const QRegularExpression text(
        QStringLiteral(R"(^CHECK \(\s*TRIM\(\s*(\w+)\s*\) NOT STARTING WITH '-'\s*\)$)"));
    // Line breaks and runs of blanks become one blank, which the patterns' literal blanks rely on,
    // and upper case lets them match a source written in any case.
    const QString source = checkSource.simplified().toUpper();
    ColumnRange range;
    QRegularExpressionMatch m = floor.match(source);
    if (m.hasMatch()) {
        range.minimum = m.captured(2).toDouble();
    } else if ((m = between.match(source)).hasMatch()) {
        range.minimum = m.captured(2).toDouble();
        range.maximum = m.captured(3).toDouble();
    } else if (!(m = text.match(source)).hasMatch()) {
        return std::nullopt;
    }
    // Group 1 is the column in all three patterns, and m holds the one that matched.
    if (column)
        *column = m.captured(1);
    return range;
}

} // namespace fire
