#pragma once

#include <QString>

namespace fire {

class DataSet;
class StoredProc;

// The street parts of a postal address or a location.
struct StreetParts {
    int StreetNumber = 0;
    QString PreDirectional;
    QString StreetName;
    QString StreetSuffix;
    QString PostDirectional;
    QString UnitDesignator;
    QString UnitNumber;
    QString AptRoomNo;
};

// Street name, suffix and post-directional each trimmed and followed by a blank, the street
// number (above 0) and a blank, the trimmed pre-directional, then " Apt " and the trimmed
// unit number when there is one: MAIN ST 120 N Apt 4.
QString OneLineAddress(const StreetParts& parts);
// The LEGAL_DESCRIPTION by which a location is found: the one-line address, or empty text
// when that is blank or "LOCATION NOT DEFINED".
QString LocationKeyText(const StreetParts& parts);
// The street parts as a location view's columns hold them (PRIMARY_STREET_NUMBER,
// PRE_DIRECTIONAL ... APT_ROOM_NO), texts trimmed.
StreetParts StreetPartsOf(const DataSet& record);
// Sets the street-part inputs that the address and the location procedures share.
void SetStreetParams(StoredProc& proc, const StreetParts& parts);

} // namespace fire
