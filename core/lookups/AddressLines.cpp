/*
 * Turns one address row into at most three display lines, dropping blank parts so that no doubled
 * blanks or empty lines appear.
 */
#include "core/lookups/AddressLines.h"

namespace fire {

namespace {

QString joined(const QStringList& parts)
{
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            present << part.trimmed();
    return present.join(QLatin1Char(' '));
}

} // namespace

QStringList AddressLines::Build() const
{
    const QString number =
        street.StreetNumber > 0 ? QString::number(street.StreetNumber) : QString();
    // The unit the one-line address carries stays on the line.
    const QString unit = street.UnitNumber.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral("Apt ") + street.UnitNumber.trimmed();
    const QString oneLine = OneLineAddress(street).trimmed();
    // With number 120, N, MAIN, ST and unit 4, an addressOne of "MAIN ST 120 N Apt 4" is a match
    // and gives "120 N MAIN ST Apt 4"; without the test the line would read "120 N MAIN ST 120 N
    // Apt 4". The street name is required so that two blank texts do not match.
    const bool madeFromParts =
        !street.StreetName.trimmed().isEmpty() && addressOne.trimmed() == oneLine;
    QString first = madeFromParts ? joined({number, street.PreDirectional, street.StreetName,
                                            street.StreetSuffix, street.PostDirectional, unit})
                                  : joined({number, street.PreDirectional, addressOne});
    if (!street.AptRoomNo.trimmed().isEmpty())
        first = joined({first, QLatin1Char('#') + street.AptRoomNo.trimmed()});
    QStringList lines;
    for (const QString& line : {first, addressTwo.trimmed(), joined({city, state, zipCode})})
        if (!line.isEmpty())
            lines << line;
    return lines;
}

} // namespace fire
