/*
 * Moves street parts from a record into procedure inputs and builds the one-line text by which
 * locations are found. StreetPartsOf and SetStreetParams name the same columns, so a new part
 * belongs in both. AddressLines compares a row's text with OneLineAddress, so changing the format
 * also changes which rows it recognises.
 */
#include "core/lookups/StreetParts.h"

#include "core/lookups/TLookup.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

namespace {

const QString notDefined = QStringLiteral("LOCATION NOT DEFINED");

void appendWithBlank(QString& line, const QString& part)
{
    if (!part.trimmed().isEmpty())
        line += part.trimmed() + QLatin1Char(' ');
}

} // namespace

StreetParts StreetPartsOf(const DataSet& record)
{
    StreetParts parts;
    parts.StreetNumber = integer(record, "PRIMARY_STREET_NUMBER");
    parts.PreDirectional = trimmedText(record, "PRE_DIRECTIONAL");
    parts.StreetName = trimmedText(record, "STREET_NAME");
    parts.StreetSuffix = trimmedText(record, "STREET_SUFFIX");
    parts.PostDirectional = trimmedText(record, "POST_DIRECTIONAL");
    parts.UnitDesignator = trimmedText(record, "UNIT_DESIGNATOR");
    parts.UnitNumber = trimmedText(record, "UNIT_NUMBER");
    parts.AptRoomNo = trimmedText(record, "APT_ROOM_NO");
    return parts;
}

QString OneLineAddress(const StreetParts& parts)
{
    QString line;
    appendWithBlank(line, parts.StreetName);
    appendWithBlank(line, parts.StreetSuffix);
    appendWithBlank(line, parts.PostDirectional);
    if (parts.StreetNumber > 0)
        line += QString::number(parts.StreetNumber) + QLatin1Char(' ');
    // No blank is added here because " Apt " brings its own. Without a pre-directional the blank
    // after the number stays, as in "MAIN ST 120 ".
    line += parts.PreDirectional.trimmed();
    if (!parts.UnitNumber.trimmed().isEmpty())
        line += QStringLiteral(" Apt ") + parts.UnitNumber.trimmed();
    return line;
}

QString LocationKeyText(const StreetParts& parts)
{
    const QString line = OneLineAddress(parts);
    const QString trimmed = line.trimmed();
    // Only the test uses the trimmed text; the line is returned as built. A street name of
    // "LOCATION NOT DEFINED" alone gives no key, but with number 12 the line is "LOCATION NOT
    // DEFINED 12" and counts as one.
    return trimmed.isEmpty() || trimmed == notDefined ? QString() : line;
}

void SetStreetParams(StoredProc& proc, const StreetParts& parts)
{
    TLookup::SetNumber(proc, "PRIMARY_STREET_NUMBER", parts.StreetNumber);
    TLookup::SetText(proc, "PRE_DIRECTIONAL", parts.PreDirectional);
    TLookup::SetText(proc, "STREET_NAME", parts.StreetName);
    TLookup::SetText(proc, "STREET_SUFFIX", parts.StreetSuffix);
    TLookup::SetText(proc, "POST_DIRECTIONAL", parts.PostDirectional);
    TLookup::SetText(proc, "UNIT_DESIGNATOR", parts.UnitDesignator);
    TLookup::SetText(proc, "UNIT_NUMBER", parts.UnitNumber);
    TLookup::SetText(proc, "APT_ROOM_NO", parts.AptRoomNo);
}

} // namespace fire
