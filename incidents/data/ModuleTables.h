/*
 * Describes, as constant data, how the module tables are keyed, numbered and hung on one another,
 * and looks a description up by table name. A caller takes a description from the shared list,
 * splits its blank-separated names through the member functions, draws a number where the table
 * has one, and copies the parent's key values position by position into the child row.
 * Descriptions are handed out as pointers or references into one static list that lives until the
 * program ends, so setup code may keep them in callbacks that run much later.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace fire {

// The NFIRS modules an exposure may carry.
enum class IncidentModule {
    // The values have no explicit numbers: Fire is 0 and the others count up in this order, so an
    // insertion in the middle shifts those after it.
    Fire,
    Structure,
    CivilianCasualty,
    ServiceCasualty,
    Wildland,
    Ems,
    HazMat,
    Rescue,
    Apparatus,
    Arson,
};

// One table of a module: its row on the exposure's base row, or a child row of another
// module table keyed by its parent's number. Names are column names separated by blanks.
struct ModuleTable {
    // Written out in every entry, child tables included; nothing derives it from the parent's
    // entry, so the two have to be kept equal by hand.
    IncidentModule module;
    // Lookups compare this name with case significant, so a caller has to spell it in capitals as
    // the list does.
    const char* table;
    // The primary key.
    const char* keys;
    // The table its rows hang on, and the columns a row takes from its parent row.
    const char* parent;
    // Order and count matter, because the name at position c receives the parent's value at
    // position c. The columns need not belong to the key: APPARATUSACTION takes ID and APPARATUSNO
    // from its parent, while its own key is ACTIONID alone.
    const char* parentColumns;
    // The column numbered by the key procedure (GET_...), empty when the row is known by
    // its parent's key alone.
    const char* number;
    // Empty exactly where number is empty. Those tables, such as FIRESPECIFICS, have ID as their
    // whole key and take it from the base row.
    const char* procedure;
    // The parent's columns that parentColumns name, in their order, when they are named
    // otherwise (a casualty's detail keeps its CASUALTYNO in ID); empty when the same.
    const char* parentSourceColumns = "";

    QStringList keyColumns() const { return split(keys); }
    QStringList parentKeyColumns() const { return split(parentColumns); }
    // For SERVICE_EQUIPMENT_FAILURE the child column is ID and the source is CASUALTYNO, so the
    // child's ID receives the casualty's number and not the exposure's ID. SUPPRESSIONFACTORS
    // names no source, so its ID is copied from the parent's ID.
    QStringList parentSourceKeyColumns() const
    {
        // Reads the first character, so the pointer must not be null; an entry that leaves the
        // field out gets the empty string from its default.
        return *parentSourceColumns ? split(parentSourceColumns) : parentKeyColumns();
    }
    // False for FIRESPECIFICS, FIRESTRUCTURE, WILDLANDINCIDENT and ARSON; ask this before drawing
    // a key, since these have no procedure to call.
    bool numbered() const { return *number != '\0'; }
    // Compares the text and not the pointers, so an equal name stored at another address matches
    // too. EMS answers true, EMSHUMANFACTORS, whose parent is EMS, false.
    bool onBaseRow() const { return QLatin1String(parent) == QLatin1String(BaseTable); }

    static constexpr const char* BaseTable = "FIRE_INCIDENT_BASE_INFORMATION";

private:
    static QStringList split(const char* names)
    {
        // Skipping empty parts makes an empty string give an empty list, not a list with one empty
        // name, and lets a doubled blank do no harm.
        return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
};

// Every module table of the incident database, parents before their children: read by the
// incident data module, the test fixture, the incident generator and the schema test.
class ModuleTables {
public:
    // Built on the first call and shared by later ones. A forward walk meets EMS before
    // EMSHUMANFACTORS, which suits inserting, and a backward walk suits deleting; a new entry
    // therefore belongs after its parent.
    static const std::vector<ModuleTable>& All()
    {
        // An entry with base as its parent hangs directly on the exposure's row. Fields follow the
        // declaration order of ModuleTable. ARSONJUVENILERISK, for example, has the key ID
        // SUBJECTNO RISKID: the first two come from the ARSONJUVENILE row and RISKID is drawn from
        // GET_ARSJUVRISKID.
        static const char* const base = ModuleTable::BaseTable;
        using M = IncidentModule;
        // clang-format off
        static const std::vector<ModuleTable> tables{
            {M::Fire, "FIRESPECIFICS", "ID", base, "ID", "", ""},
            {M::Fire, "SUPPRESSIONFACTORS", "ID SUPPRESSIONID", "FIRESPECIFICS", "ID",
             "SUPPRESSIONID", "GET_SUPPRESSIONID"},
            {M::Fire, "HUMANFACTORS", "ID HUMANFACTORID", "FIRESPECIFICS", "ID",
             "HUMANFACTORID", "GET_HUMANFACTORSID"},
            {M::Fire, "FACTORSCONTRIBUTINGTOIGNITION", "ID FACTORID", "FIRESPECIFICS", "ID",
             "FACTORID", "GET_FACTCONTIGNID"},
            {M::Fire, "EQUIPMENTINVOLVED", "ID EQUIPMENTID", "FIRESPECIFICS", "ID",
             "EQUIPMENTID", "GET_EQUIPINVID"},
            {M::Fire, "MOBILEPROPERTY", "ID MOBILEPROPERTYID", "FIRESPECIFICS", "ID",
             "MOBILEPROPERTYID", "GET_MOBILEID"},
            {M::Fire, "ONSITEMATERIALS", "ID ONSITEMATERIALSID", "FIRESPECIFICS", "ID",
             "ONSITEMATERIALSID", "GET_ONSITEMATID"},
            {M::Structure, "FIRESTRUCTURE", "ID", base, "ID", "", ""},
            {M::CivilianCasualty, "CIVILIAN_CASUALTY", "ID CASUALTYNO", base, "ID",
             "CASUALTYNO", "GET_CIVCAS_CASUALTYNO"},
            {M::CivilianCasualty, "HUMANFACTORSINVINCASUALTY", "ID CASUALTYNO HUMANFACTORID",
             "CIVILIAN_CASUALTY", "ID CASUALTYNO", "HUMANFACTORID", "GET_CIVCAS_HUMANFACTORID"},
            {M::CivilianCasualty, "FACTORSCONTRIBUTINGTOINJURY", "ID CASUALTYNO FACTORID",
             "CIVILIAN_CASUALTY", "ID CASUALTYNO", "FACTORID", "GET_CIVCAS_FACTORID"},
            {M::CivilianCasualty, "CIVILIANCASUALTYREMARKS", "ID CASUALTYNO REMARKID",
             "CIVILIAN_CASUALTY", "ID CASUALTYNO", "REMARKID", "GET_CIVCAS_REMARKID"},
            {M::CivilianCasualty, "LOCATIONATTIMEOFINCIDENT", "ID CASUALTYNO LOCATIONID",
             "CIVILIAN_CASUALTY", "ID CASUALTYNO", "LOCATIONID", "GET_CIVCAS_LOCATIONID"},
            {M::ServiceCasualty, "SERVICE_CASUALTY_INCIDENT", "ID CASUALTYNO", base, "ID",
             "CASUALTYNO", "GET_SERVICE_CASUALTYID"},
            {M::ServiceCasualty, "SERVICE_EQUIPMENT_FAILURE", "EQUIPMENTFAILUREID",
             "SERVICE_CASUALTY_INCIDENT", "ID", "EQUIPMENTFAILUREID", "GET_SERVICE_EQUIPMENTID",
             "CASUALTYNO"},
            {M::ServiceCasualty, "SERVICE_CASUALTY_REMARKS", "REMARKID",
             "SERVICE_CASUALTY_INCIDENT", "ID", "REMARKID", "GET_SERVICE_REMARKSID", "CASUALTYNO"},
            {M::Wildland, "WILDLANDINCIDENT", "ID", base, "ID", "", ""},
            {M::Wildland, "WILDLANDHUMANFACTORS", "ID HUMANFACTORID", "WILDLANDINCIDENT", "ID", "HUMANFACTORID",
             "GET_WLHUMANFACTORID"},
            {M::Wildland, "WILDLANDFACTORS", "ID FACTORID", "WILDLANDINCIDENT", "ID", "FACTORID",
             "GET_WLFACTORID"},
            {M::Wildland, "WILDLANDSUPPRESSION", "ID SUPPRID", "WILDLANDINCIDENT", "ID", "SUPPRID",
             "GET_WLSUPPRID"},
            {M::Wildland, "WILDLANDCROPS", "ID CROPID", "WILDLANDINCIDENT", "ID", "CROPID",
             "GET_WLCROPID"},
            {M::Wildland, "WILDLANDPROPERTY", "ID PROPERTYID", "WILDLANDINCIDENT", "ID", "PROPERTYID",
             "GET_WLPROPERTYID"},
            {M::Ems, "EMS", "ID PATIENTNUMBER", base, "ID", "PATIENTNUMBER", "GET_EMSPATIENTNO"},
            {M::Ems, "EMSHUMANFACTORS", "PATIENTNUMBER HUMANFACTORID", "EMS", "PATIENTNUMBER",
             "HUMANFACTORID", "GET_EMSHFID"},
            {M::Ems, "EMSOTHERFACTORS", "PATIENTNUMBER OTHERFACTORID", "EMS", "PATIENTNUMBER",
             "OTHERFACTORID", "GET_EMSOTHERFACTORID"},
            {M::Ems, "EMSPROCEDURESUSED", "PATIENTNUMBER PROCEDUREID", "EMS", "PATIENTNUMBER",
             "PROCEDUREID", "GET_EMSPATIENTNO"},
            {M::Ems, "EMSSAFETYEQUIPMENT", "PATIENTNUMBER EQUIPNO", "EMS", "PATIENTNUMBER",
             "EQUIPNO", "GET_EMSEQUIPNO"},
            {M::Ems, "EMSBODYSITEOFINJURY", "PATIENTNUMBER BODYSITEID", "EMS", "PATIENTNUMBER",
             "BODYSITEID", "GET_EMSBODYSITEID"},
            {M::HazMat, "HAZMATINCIDENT", "ID HAZMATNO", base, "ID", "HAZMATNO", "GET_HAZMATNO"},
            {M::HazMat, "HAZMATACTIONSTAKEN", "ID HAZMATNO ACTIONID", "HAZMATINCIDENT", "ID HAZMATNO",
             "ACTIONID", "GET_HAZMATACTIONID"},
            {M::HazMat, "HAZMATFACTORS", "ID HAZMATNO FACTORID", "HAZMATINCIDENT", "ID HAZMATNO",
             "FACTORID", "GET_HAZMATFACTORID"},
            {M::HazMat, "HAZMATMITFACTORS", "ID HAZMATNO MITFACTORID", "HAZMATINCIDENT", "ID HAZMATNO",
             "MITFACTORID", "GET_HAZMATMITFACTORID"},
            {M::Rescue, "RESCUE", "ID PATIENTNUMBER", base, "ID", "PATIENTNUMBER",
             "GET_RESCUEPATIENTNO"},
            {M::Rescue, "RESCUEACTIONS", "PATIENTNUMBER ACTIONID", "RESCUE", "PATIENTNUMBER",
             "ACTIONID", "GET_RESCUEACTIONSID"},
            {M::Rescue, "RESCUECOMPLAINTS", "PATIENTNUMBER COMPLAINTID", "RESCUE", "PATIENTNUMBER",
             "COMPLAINTID", "GET_RESCUECOMPLAINTID"},
            {M::Rescue, "RESCUEEQUIPMENT", "PATIENTNUMBER EQUIPMENTID", "RESCUE", "PATIENTNUMBER",
             "EQUIPMENTID", "GET_RESCUEEQUIPMENTID"},
            {M::Rescue, "RESCUEINJURYSITE", "PATIENTNUMBER INJURYID", "RESCUE", "PATIENTNUMBER",
             "INJURYID", "GET_RESCUEINJURYSITEID"},
            {M::Rescue, "RESCUEOBSERVED", "PATIENTNUMBER OBSERVEDID", "RESCUE", "PATIENTNUMBER",
             "OBSERVEDID", "GET_RESCUEOBSERVEDID"},
            {M::Apparatus, "APPARATUSRESPONSE", "ID APPARATUSNO", base, "ID", "APPARATUSNO",
             "GET_APPARATUSNO"},
            {M::Apparatus, "APPARATUSACTION", "ACTIONID", "APPARATUSRESPONSE", "ID APPARATUSNO",
             "ACTIONID", "GET_APPACTIONID"},
            {M::Apparatus, "PERSONNELRESPONSE", "ID APPARATUSNO PERSRESPNO", "APPARATUSRESPONSE",
             "ID APPARATUSNO", "PERSRESPNO", "GET_PERSRESPNO"},
            {M::Apparatus, "PERSONNELACTIONTAKEN", "ACTIONID", "PERSONNELRESPONSE",
             "APPARATUSNO PERSRESPNO", "ACTIONID", "GET_PERSRESPACTIONID"},
            {M::Arson, "ARSON", "ID", base, "ID", "", ""},
            {M::Arson, "ARSONAGENCYREFERRAL", "ID AGENCYID", "ARSON", "ID", "AGENCYID", "GET_ARSREFAGENCYID"},
            {M::Arson, "ARSONMOTIVATION", "ID MOTIVATIONID", "ARSON", "ID", "MOTIVATIONID", "GET_ARSMOTIVATIONID"},
            {M::Arson, "ARSONINVOLVEMENT", "ID INVOLVID", "ARSON", "ID", "INVOLVID", "GET_ARSINVOLVID"},
            {M::Arson, "ARSONOTHERINFO", "ID OTHERID", "ARSON", "ID", "OTHERID", "GET_ARSOTHERID"},
            {M::Arson, "ARSONINITOBSERV", "ID OBSERVID", "ARSON", "ID", "OBSERVID", "GET_ARSOBSERVID"},
            {M::Arson, "ARSONLABUSED", "ID LABID", "ARSON", "ID", "LABID", "GET_ARSLABID"},
            {M::Arson, "ARSONJUVENILE", "ID SUBJECTNO", "ARSON", "ID", "SUBJECTNO", "GET_ARSSUBJECTNO"},
            {M::Arson, "ARSONJUVENILERISK", "ID SUBJECTNO RISKID", "ARSONJUVENILE", "ID SUBJECTNO",
             "RISKID", "GET_ARSJUVRISKID"},
            {M::Arson, "ARSONREMARKS", "ID REMARKID", "ARSON", "ID", "REMARKID", "GET_ARSREMARKID"},
        };
        // clang-format on
        return tables;
    }

    // The description of a table; null for a table of no module.
    static const ModuleTable* Find(const QString& table)
    {
        // The reference matters: the address of t is returned, and the address of a loop copy
        // would dangle. Each table name occurs once, so the first match is the only one.
        for (const ModuleTable& t : All())
            if (table == QLatin1String(t.table))
                return &t;
        return nullptr;
    }

    // The description of a module table; raises std::out_of_range for any other table.
    static const ModuleTable& Get(const QString& table)
    {
        // Goes through Find so that both lookups match names by the same rule.
        if (const ModuleTable* t = Find(table))
            return *t;
        throw std::out_of_range("not a module table: " + table.toStdString());
    }
};

} // namespace fire
