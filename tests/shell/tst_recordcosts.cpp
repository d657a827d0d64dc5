// Every kind of record the program reads as read (each declared beside the code that
// describes it) is read, locked and deleted (rolled back) on a database of a few hundred
// other records of its kind, then again with ten times as many: the engine fetches the same
// number of rows both times, a few for each of the record's own. A kind whose description
// made the engine walk a child table (a subquery over the parent, a column with no index)
// costs rows with every record added. Every table a description reaches (its cascades
// too) holds rows of every record: those a family below does not write are written from
// the description itself, a row under each parent row, so no table is left empty for a
// walk over it to go unseen.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/RecordKind.h"
#include "shell/MainCommands.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <functional>
#include <QMap>
#include <QSet>
#include <QTest>

using namespace fire;

namespace {

// Records first to last of a family, each with the rows of its kinds (the body, run for
// each record I); record 0 of the incidents is an exposure with no module, list or casualty.
struct Family {
    const char* declarations;
    const char* body;

    QString records(int first, int last) const
    {
        return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; %3 BEGIN "
                              "WHILE (I <= %2) DO BEGIN %4 I = I + 1; END END")
            .arg(first)
            .arg(last)
            .arg(QLatin1String(declarations), QLatin1String(body));
    }
};

const Family incidents{"DECLARE N VARCHAR(40);", R"(
  N = LPAD(I, 7, '0');
  INSERT INTO FIRE_INCIDENT_MASTER (FDID, INCIDENTNO, EXPOSURE) VALUES ('11001', :N, '0');
  INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, FDID, INCIDENTNO, EXPOSURE)
    VALUES (:I, '11001', :N, '0');
  IF (I > 0) THEN BEGIN
    INSERT INTO ALARM_STATISTICS (ID) VALUES (:I);
    INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO) VALUES (:I, :I);
    INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID) VALUES (:I, :I, 2 * :I);
    INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID) VALUES (:I, :I, 2 * :I + 1);
    INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) VALUES (:I, :I, :I);
    INSERT INTO HAZMATINCIDENT (ID, HAZMATNO) VALUES (:I, :I);
    INSERT INTO HAZMATACTIONSTAKEN (ID, HAZMATNO, ACTIONID) VALUES (:I, :I, :I);
    INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO) VALUES (:I, :I);
    INSERT INTO CIVILIANCASUALTYREMARKS (ID, CASUALTYNO, REMARKID) VALUES (:I, :I, :I);
    INSERT INTO INVESTIGATION (INVESTIGATIONID, ID) VALUES (:I, :I);
    INSERT INTO INVESTIGATIONPEOPLE (INVESTIGATIONID, PERSONID) VALUES (:I, :I);
    INSERT INTO INVPEOPLEADDRESS (INVESTIGATIONID, PERSONID, ADDRESS_ID) VALUES (:I, :I, :I);
    INSERT INTO INVEVIDENCE (INVESTIGATIONID, EVIDENCEID) VALUES (:I, :I);
    INSERT INTO INVPERSONNEL (INVESTIGATIONID, INVPERSNO) VALUES (:I, :I);
    INSERT INTO INVPERSADDRESS (INVESTIGATIONID, INVPERSNO, ADDRESS_ID) VALUES (:I, :I, :I);
    INSERT INTO WILDLANDINCIDENT (ID) VALUES (:I);
    INSERT INTO WILDLANDFACTORS (ID, FACTORID) VALUES (:I, 1);
    INSERT INTO ARSON (ID) VALUES (:I);
    INSERT INTO ARSONREMARKS (ID, REMARKID) VALUES (:I, 1);
    INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (:I, :I);
    INSERT INTO EMSHUMANFACTORS (PATIENTNUMBER, HUMANFACTORID) VALUES (:I, 1);
    INSERT INTO RESCUE (ID, PATIENTNUMBER) VALUES (:I, :I);
    INSERT INTO RESCUEACTIONS (PATIENTNUMBER, ACTIONID) VALUES (:I, 1);
    INSERT INTO SERVICE_CASUALTY_INCIDENT (ID, CASUALTYNO) VALUES (:I, :I);
    INSERT INTO FIRESPECIFICS (ID) VALUES (:I);
    INSERT INTO FIRESTRUCTURE (ID) VALUES (:I);
  END
)"};

// Hydrant 1 has more tests than a batch of parent keys holds.
const Family hydrants{"DECLARE T INTEGER; DECLARE J INTEGER;", R"(
  INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO) VALUES (:I, 'H' || :I);
  INSERT INTO HYDRANT_OUTLETS (HYDRANT_OUTLETS_ID, HYDRANT_ID) VALUES (:I, :I);
  INSERT INTO HYDRANT_OUTAGES (HYDRANT_OUTAGE_ID, HYDRANT_ID) VALUES (:I, :I);
  INSERT INTO HYDRANT_MAINTENANCE (HYDRANT_MAINTENANCE_ID, HYDRANT_ID) VALUES (:I, :I);
  J = 0;
  WHILE (J < IIF(I = 1, 20, 2)) DO BEGIN
    T = I * 100 + J;
    INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID) VALUES (:T, :I);
    INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID) VALUES (:T * 2, :T);
    INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, HYDRANT_TEST_ID) VALUES (:T * 2 + 1, :T);
    INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID) VALUES (:T, :T);
    J = J + 1;
  END
)"};

const Family occupancies{"", R"(
  INSERT INTO OCCUPANCY (OCCUP_ID) VALUES (:I);
  INSERT INTO PHOTOGRAPHS (PHOTO_ID) VALUES (:I);
  INSERT INTO OCCUPANCYPHOTOGRAPHS (OCCUP_ID, PHOTO_ID) VALUES (:I, :I);
  INSERT INTO DIAGRAMS (DIAGRAM_ID) VALUES (:I);
  INSERT INTO OCCUPANCYDIAGRAMS (OCCUP_ID, DIAGRAM_ID) VALUES (:I, :I);
  INSERT INTO PERMITS (OCCUP_ID, PERMITID) VALUES (:I, :I);
  INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID) VALUES (:I, :I * 2);
  INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID) VALUES (:I, :I * 2 + 1);
  INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID) VALUES (:I, :I);
  INSERT INTO OCCUPANCYEQUIPMENT (OCCUP_ID, EQUIP_ID) VALUES (:I, :I);
  INSERT INTO OCCUPANCYCHEMCAT (OCCUP_ID, CHEMCAT_ID) VALUES (:I, :I);
)"};

const Family calls{"", R"(
  INSERT INTO E911 (ID) VALUES (:I);
  INSERT INTO E911DETAILS (ID, DETAILID) VALUES (:I, 1);
  INSERT INTO E911DETAILS (ID, DETAILID) VALUES (:I, 2);
  INSERT INTO E911REMARKS (ID, E911REMARKID) VALUES (:I, :I);
)"};

const Family members{"", R"(
  INSERT INTO PERSONNEL (ID) VALUES (:I);
  INSERT INTO SKILLS (SKILLSID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO CERTIFICATIONS (CERTIFICATIONSID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO EDUCATION (EDUCATIONID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO EMERGENCY_INFORMATION (EMERGENCYID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO YEARLY_PHYSICAL_INFORMATION (YRLYPHYSICALID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO INNOCULATION_INFORMATION (INNOCULATIONID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO DISCIPLINARY_ACTION_TAKEN (DISCACTIONID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO ASSIGNMENTS (ASSIGNMENTID, PERSONNELNO) VALUES (:I, :I);
  INSERT INTO EQUIPMENT_ISSUED (EQUIPMENTISSID, PERSONNELNO) VALUES (:I, :I);
)"};

// Day I has two rosters, member 1 on both (a transfer) and another member on the first.
const Family rosterDays{"", R"(
  INSERT INTO ROSTER (ROSTER_ID, ROSTER_DATE)
    VALUES (:I, DATEADD(:I DAY TO TIMESTAMP '2020-01-01 07:00'));
  INSERT INTO ROSTER (ROSTER_ID, ROSTER_DATE)
    VALUES (:I + 1000000, DATEADD(:I DAY TO TIMESTAMP '2020-01-01 08:00'));
  INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID) VALUES (3 * :I, :I, 1);
  INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID)
    VALUES (3 * :I + 1, :I + 1000000, 1);
  INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID)
    VALUES (3 * :I + 2, :I, :I + 2);
)"};

// Parents alone, for the kinds of a parent's own row: deleted alone, its children would
// refuse it.
const Family bareHydrants{"", R"(
  INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO) VALUES (:I, 'H' || :I);
)"};

const Family bareDutyRosters{"", R"(
  INSERT INTO DUTYROSTER (DUTY_ROSTER_ID) VALUES (:I);
)"};

// Inspection I of occupancy I with two violations.
const Family inspections{"", R"(
  INSERT INTO OCCUPANCY (OCCUP_ID) VALUES (:I);
  INSERT INTO INSPECTIONS (INSPECTIONNO, OCCUP_ID) VALUES (:I, :I);
  INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID) VALUES (:I, 2 * :I);
  INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID) VALUES (:I, 2 * :I + 1);
)"};

// Keys beyond those the seeded lists hold.
const Family zipCodes{"", R"(
  INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('Z' || LPAD(:I, 4, '0'), 'CITY', 'ST');
)"};

const Family departments{"DECLARE F VARCHAR(5);", R"(
  F = 'D' || LPAD(:I, 4, '0');
  INSERT INTO FDID (FDID) VALUES (:F);
  INSERT INTO STATION (FDID, COMPANYID) VALUES (:F, 'C1');
  INSERT INTO STATION (FDID, COMPANYID) VALUES (:F, 'C2');
  INSERT INTO BATALLION (BATALLION_ID, FDID) VALUES (1000000 + :I, :F);
  INSERT INTO DISTRICT (DISTRICT_ID, BATALLION_ID, FDID) VALUES (2000000 + 2 * :I, 1000000 + :I, :F);
  INSERT INTO DISTRICT (DISTRICT_ID, BATALLION_ID, FDID)
    VALUES (2000000 + 2 * :I + 1, 1000000 + :I, :F);
)"};

const Family headings{"", R"(
  INSERT INTO FIRECODEHEADING (TITLE_ID, TITLE) VALUES (1000000 + :I, 'HEADING ' || :I);
  INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (1000000 + :I, 'A', 'FIRST');
  INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (1000000 + :I, 'B', 'SECOND');
)"};

// Permit type TI with two items.
const Family permitTypes{"", R"(
  INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE) VALUES ('PERMIT', '0', 'T' || :I);
  INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE) VALUES ('PERMIT', 'T' || :I, 'A' || :I);
  INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE) VALUES ('PERMIT', 'T' || :I, 'B' || :I);
)"};

// User I's items: two of module 1, one of module 2.
const Family securityItems{"", R"(
  INSERT INTO OVITEMS (USERID, MODULEID, ITEMID) VALUES (1000000 + :I, 1, 1);
  INSERT INTO OVITEMS (USERID, MODULEID, ITEMID) VALUES (1000000 + :I, 1, 2);
  INSERT INTO OVITEMS (USERID, MODULEID, ITEMID) VALUES (1000000 + :I, 2, 1);
)"};

const Family dutyRosters{"", R"(
  INSERT INTO DUTYROSTER (DUTY_ROSTER_ID) VALUES (:I);
  INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID) VALUES (2 * :I, :I);
  INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID) VALUES (2 * :I + 1, :I);
  INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID) VALUES (2 * :I, :I);
  INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID) VALUES (2 * :I + 1, :I);
)"};

const Family courses{"", R"(
  INSERT INTO TRAINING (COURSEID) VALUES (:I);
  INSERT INTO TRAINING_COMPANY (COMPANYID, COURSEID) VALUES (:I, :I);
  INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID) VALUES (:I, :I);
  INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID) VALUES (:I, :I);
  INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID) VALUES (2 * :I, :I);
  INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID) VALUES (2 * :I + 1, :I);
)"};

const Family publications{"", R"(
  INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO) VALUES (:I, 'R' || :I);
  INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID) VALUES (:I, :I);
  INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID) VALUES (:I, :I);
)"};

const Family equipment{"", R"(
  INSERT INTO EQUIPMENT (ID, TYPE_CODE) VALUES (:I, 'IN');
  INSERT INTO EQUIPMENT_DETAIL (DETAIL_ID, ID, DETAIL_TYPE_CODE) VALUES (2 * :I, :I, 'M');
  INSERT INTO EQUIPMENT_DETAIL (DETAIL_ID, ID, DETAIL_TYPE_CODE) VALUES (2 * :I + 1, :I, 'M');
)"};

// One column of a table as the database declares it.
struct Column {
    QString name;
    int type = 0;
    int length = 0;
    bool required = false; // NOT NULL and without a default
};

QList<Column> columnsOf(Database& db, const QString& table)
{
    QList<Column> columns;
    for (const QString& row : test::rowsAsText(
             db,
             QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                            "COALESCE(F.RDB$CHARACTER_LENGTH, 0), IIF(COALESCE(RF.RDB$NULL_FLAG, "
                            "F.RDB$NULL_FLAG, 0) = 1 AND RF.RDB$DEFAULT_SOURCE IS NULL AND "
                            "F.RDB$DEFAULT_SOURCE IS NULL, 1, 0) FROM RDB$RELATION_FIELDS RF JOIN "
                            "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                            "RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL ORDER BY "
                            "RF.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), table.toUpper()}})) {
        const QStringList cells = row.split(QLatin1Char('|'));
        columns.push_back({cells.at(0), cells.at(1).toInt(), cells.at(2).toInt(),
                           cells.at(3) == QLatin1String("1")});
    }
    return columns;
}

bool isInteger(int type)
{
    return type == 7 || type == 8 || type == 16;
}

// A value of the column's type for a row that only has to be there.
QString filler(const Column& column)
{
    switch (column.type) {
    case 12:
        return QStringLiteral("CURRENT_DATE");
    case 13:
        return QStringLiteral("CURRENT_TIME");
    case 35:
        return QStringLiteral("CURRENT_TIMESTAMP");
    case 23:
        return QStringLiteral("FALSE");
    case 14:
    case 37:
    case 261:
        return QStringLiteral("'0'");
    default:
        return QStringLiteral("0");
    }
}

// A foreign key of a child table: its columns and those of the table they name.
struct Reference {
    QString parent;
    QStringList columns;
    QStringList parentColumns;
};

// The child's foreign keys to the tables named.
QList<Reference> referencesOf(Database& db, const QString& child, const QStringList& tables)
{
    QMap<QString, Reference> references;
    for (const QString& row : test::rowsAsText(
             db,
             QStringLiteral(
                 "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(P.RDB$RELATION_NAME), "
                 "TRIM(CS.RDB$FIELD_NAME), TRIM(PS.RDB$FIELD_NAME) FROM RDB$REF_CONSTRAINTS R "
                 "JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = "
                 "R.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME "
                 "= R.RDB$CONST_NAME_UQ JOIN RDB$INDEX_SEGMENTS CS ON CS.RDB$INDEX_NAME = "
                 "C.RDB$INDEX_NAME JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = "
                 "P.RDB$INDEX_NAME AND PS.RDB$FIELD_POSITION = CS.RDB$FIELD_POSITION WHERE "
                 "C.RDB$RELATION_NAME = :T ORDER BY 1, CS.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), child.toUpper()}})) {
        const QStringList cells = row.split(QLatin1Char('|'));
        if (!tables.contains(cells.at(1), Qt::CaseInsensitive))
            continue;
        Reference& reference = references[cells.at(0)];
        reference.parent = cells.at(1);
        reference.columns << cells.at(2);
        reference.parentColumns << cells.at(3);
    }
    return references.values();
}

// Writes, for every row of each described child's parent that has none, a row of the child
// holding the parent's values: the description's tables, cascades included, all hold rows
// of every record the family wrote.
void fillReached(test::TestDatabase& tdb, const RecordAsRead& described)
{
    Database& db = tdb.db();
    QStringList tables;
    for (int t = 0; t < described.tableCount(); ++t)
        tables << described.shape(t).table;
    // Each child with the parent it is written under: a row under two parents of the record
    // (a person's phone, under the person and the investigation) goes under the one its
    // widest key names.
    std::vector<std::pair<RecordAsRead::Shape, QString>> pending;
    for (int t = 0; t < described.tableCount(); ++t) {
        RecordAsRead::Shape child = described.shape(t);
        if (child.parent < 0)
            continue;
        QString parentTable = described.shape(child.parent).table;
        for (const Reference& reference : referencesOf(db, child.table, tables))
            if (reference.columns.size() > child.columns.size()) {
                parentTable = reference.parent;
                child.columns = reference.columns;
                child.parentColumns = reference.parentColumns;
            }
        pending.emplace_back(child, parentTable);
    }
    // Parents before their children.
    while (!pending.empty()) {
        auto next = std::find_if(pending.begin(), pending.end(), [&](const auto& one) {
            return std::none_of(pending.begin(), pending.end(), [&](const auto& other) {
                return other.first.table.compare(one.second, Qt::CaseInsensitive) == 0;
            });
        });
        if (next == pending.end())
            next = pending.begin();
        const RecordAsRead::Shape child = next->first;
        const QString parentTable = next->second;
        pending.erase(next);
        QStringList names;
        QStringList values;
        QStringList linked;
        QStringList present;
        // The column sets each unique index of the table (its primary key too) holds.
        QMap<QString, QStringList> uniqueSets;
        for (const QString& segment : test::rowsAsText(
                 db,
                 QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME) FROM "
                                "RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                "I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :T AND "
                                "I.RDB$UNIQUE_FLAG = 1"),
                 {{QStringLiteral("T"), child.table.toUpper()}}))
            uniqueSets[segment.section(QLatin1Char('|'), 0, 0)]
                << segment.section(QLatin1Char('|'), 1, 1);
        const auto uniqueSetsOf = [&](const QString& name) {
            QList<QStringList> sets;
            for (const QStringList& set : uniqueSets)
                if (set.contains(name))
                    sets << set;
            return sets;
        };
        for (const Column& column : columnsOf(db, child.table)) {
            const qsizetype by = child.columns.indexOf(column.name);
            QString value;
            if (by >= 0) {
                value = QStringLiteral("P.") + child.parentColumns.at(by);
                present << QStringLiteral("P.%1 IS NOT NULL").arg(child.parentColumns.at(by));
                linked
                    << QStringLiteral("C.%1 = P.%2").arg(column.name, child.parentColumns.at(by));
            } else if (const auto sets = uniqueSetsOf(column.name); !sets.isEmpty()) {
                // Unique (a key of its own): with the parent's values in each unique set, one
                // row a parent needs no more; else past the table's highest, one a row.
                const bool underParent =
                    std::all_of(sets.begin(), sets.end(), [&](const QStringList& set) {
                        return std::all_of(child.columns.begin(), child.columns.end(),
                                           [&](const QString& linkedColumn) {
                                               return set.contains(linkedColumn);
                                           });
                    });
                if (isInteger(column.type))
                    value = underParent ? QStringLiteral("1")
                                        : QStringLiteral("(SELECT COALESCE(MAX(%1), 0) FROM %2) "
                                                         "+ %3 + ROW_NUMBER() OVER ()")
                                              .arg(column.name, child.table,
                                                   // past the keys the families write later
                                                   column.type == 7 ? QStringLiteral("0")
                                                                    : QStringLiteral("100000000"));
                else
                    value = underParent ? QStringLiteral("'1'")
                                        : QStringLiteral(
                                              "CAST((SELECT COALESCE(MAX(CAST(%1 AS BIGINT)), 0) "
                                              "FROM %2 WHERE %1 SIMILAR TO '[0-9]{1,15}') + "
                                              "ROW_NUMBER() OVER () AS VARCHAR(%3))")
                                              .arg(column.name, child.table)
                                              .arg(column.length);
            } else if (column.required) {
                value = filler(column);
            }
            if (!value.isEmpty()) {
                names << column.name;
                values << value;
            }
        }
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 P WHERE %5 AND NOT EXISTS "
                           "(SELECT 1 FROM %1 C WHERE %6)")
                .arg(child.table, names.join(QStringLiteral(", ")),
                     values.join(QStringLiteral(", ")), parentTable,
                     present.join(QStringLiteral(" AND ")), linked.join(QStringLiteral(" AND ")));
        try {
            tdb.exec(sql);
        } catch (const DatabaseError& e) {
            throw DatabaseError(QStringLiteral("%1 could not be filled: %2\n%3")
                                    .arg(child.table, e.message(), sql));
        }
    }
}

QVariantMap byId(const char* name, int record)
{
    return {{QString::fromLatin1(name), record}};
}

// How each kind's records are made and one of them named; every kind declared has one.
struct KindFixture {
    const char* kind;
    const Family& family;
    std::function<QVariantMap(int record)> params;
};

const std::vector<KindFixture>& kindFixtures()
{
    const auto id = [](int record) { return byId("ID", record); };
    const auto hydrant = [](int record) { return byId("HYDRANT_ID", record); };
    const auto dutyRoster = [](int record) { return byId("DUTY_ROSTER_ID", record); };
    static const std::vector<KindFixture> fixtures{
        {"incident with every row its delete takes", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("FDID"), QStringLiteral("11001")},
                                {QStringLiteral("INCIDENTNO"),
                                 QStringLiteral("%1").arg(record, 7, 10, QLatin1Char('0'))},
                                {QStringLiteral("EXPOSURE"), QStringLiteral("0")}};
         }},
        {"investigations of an exposure with their people and evidence", incidents, id},
        {"hazmat module of an exposure with its lists", incidents, id},
        {"civilian casualties of an exposure with their lists", incidents, id},
        {"wildland module of an exposure with its lists", incidents, id},
        {"arson module of an exposure with its lists", incidents, id},
        {"EMS patients of an exposure with their lists", incidents, id},
        {"rescues of an exposure with their lists", incidents, id},
        {"service casualties of an exposure with their lists", incidents, id},
        {"fire module of an exposure with its lists", incidents, id},
        {"structure fire module of an exposure with its lists", incidents, id},
        {"chemical of an exposure with its lists", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("HAZMATNO"), record}};
         }},
        {"service casualty with its lists", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("CASUALTYNO"), record}};
         }},
        {"crew of an apparatus on an exposure with their actions", incidents,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("APPARATUSNO"), record}};
         }},
        {"hydrant with its tests and records", hydrants,
         [](int record) { return byId("HYDRANT_ID", record); }},
        {"tests of a hydrant", hydrants, [](int record) { return byId("HYDRANT_ID", record); }},
        {"occupancy with its photographs and permits", occupancies,
         [](int record) { return byId("OCCUP_ID", record); }},
        {"lines of an occupancy's permits", occupancies,
         [](int record) { return byId("OCCUP_ID", record); }},
        {"E911 call with its details and remarks", calls, id},
        {"member's rows on a day's rosters", rosterDays,
         [](int record) {
             const QDate day = QDate(2020, 1, 1).addDays(record);
             return QVariantMap{{QStringLiteral("EMPLOYEE_ID"), 1},
                                {QStringLiteral("DAYSTART"), day.startOfDay()},
                                {QStringLiteral("NEXTDAY"), day.addDays(1).startOfDay()}};
         }},
        {"member with his detail rows", members,
         [](int record) {
             return QVariantMap{{QStringLiteral("ID"), record},
                                {QStringLiteral("MEMBER_TEXT"), QString::number(record)}};
         }},
        {"hydrant row", bareHydrants, hydrant},
        {"outlets of a hydrant", hydrants, hydrant},
        {"outages of a hydrant", hydrants, hydrant},
        {"maintenance records of a hydrant", hydrants, hydrant},
        {"lines of a permit", occupancies, [](int record) { return byId("PERMITID", record); }},
        {"contact person of an occupancy", occupancies,
         [](int record) { return byId("CONTACT_ID", record); }},
        {"equipment item of an occupancy", occupancies,
         [](int record) { return byId("EQUIP_ID", record); }},
        {"chemical category of an occupancy", occupancies,
         [](int record) { return byId("CHEMCAT_ID", record); }},
        {"permit type with its items", permitTypes,
         [](int record) {
             return QVariantMap{{QStringLiteral("CODE"), QStringLiteral("T%1").arg(record)}};
         }},
        {"violations of an inspection", inspections,
         [](int record) { return byId("INSPECTIONNO", record); }},
        {"members of a roster", rosterDays, [](int record) { return byId("ROSTER_ID", record); }},
        {"ZIP code", zipCodes,
         [](int record) {
             return QVariantMap{{QStringLiteral("ZIP_CODE"),
                                 QStringLiteral("Z%1").arg(record, 4, 10, QLatin1Char('0'))}};
         }},
        {"department with its stations", departments,
         [](int record) {
             return QVariantMap{{QStringLiteral("FDID"),
                                 QStringLiteral("D%1").arg(record, 4, 10, QLatin1Char('0'))}};
         }},
        {"districts of a battalion", departments,
         [](int record) { return byId("BATALLION_ID", 1000000 + record); }},
        {"code heading with its codes", headings,
         [](int record) { return byId("TITLE_ID", 1000000 + record); }},
        {"a user's items of a module", securityItems,
         [](int record) {
             return QVariantMap{{QStringLiteral("USERID"), 1000000 + record},
                                {QStringLiteral("MODULEID"), 1}};
         }},
        {"a day's duty roster", bareDutyRosters, dutyRoster},
        {"duties performed on a duty roster", dutyRosters, dutyRoster},
        {"crew of a duty roster", dutyRosters, dutyRoster},
        {"crew row of a duty roster", dutyRosters,
         [](int record) {
             return QVariantMap{{QStringLiteral("DUTY_ROSTER_ID"), record},
                                {QStringLiteral("DUTY_CREW_ID"), 2 * record}};
         }},
        {"training course with its companies, trainers, details and attendance", courses,
         [](int record) { return byId("COURSEID", record); }},
        {"library publication with its rows", publications, id},
        {"details of an equipment item", equipment, id},
    };
    return fixtures;
}

const KindFixture* fixtureOf(const QString& kind)
{
    for (const KindFixture& fixture : kindFixtures())
        if (kind == QLatin1String(fixture.kind))
            return &fixture;
    return nullptr;
}

const RecordKind* kindNamed(const QString& name)
{
    for (const RecordKind* kind : RecordKind::all())
        if (kind->name() == name)
            return kind;
    return nullptr;
}

} // namespace

class RecordCostsTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindHasItsRecords();
    void aRecordCostsItsOwnRows_data();
    void aRecordCostsItsOwnRows();
};

// A kind declared without records here, or records of a kind no longer declared, fails:
// the cost of every description is held, and none is lost to a rename.
void RecordCostsTest::everyKindHasItsRecords()
{
    QVERIFY(!MainCommands().commands().empty()); // the whole program and every kind it declares
    QSet<QString> fixed;
    for (const KindFixture& fixture : kindFixtures()) {
        fixed << QString::fromLatin1(fixture.kind);
        QVERIFY2(kindNamed(QString::fromLatin1(fixture.kind)), fixture.kind);
    }
    for (const RecordKind* kind : RecordKind::all())
        QVERIFY2(fixed.contains(kind->name()), qPrintable(kind->name() + " has no records here"));
}

void RecordCostsTest::aRecordCostsItsOwnRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("everyTable"); // else only the family's rows
    for (const RecordKind* kind : RecordKind::all())
        QTest::newRow(qPrintable(kind->name())) << kind->name() << 1 << true;
    // The exposure alone: its master row, its base row and the search row made for it.
    QTest::newRow("incident with none")
        << QStringLiteral("incident with every row its delete takes") << 0 << false;
}

void RecordCostsTest::aRecordCostsItsOwnRows()
{
    QFETCH(QString, kind);
    QFETCH(int, record);
    QFETCH(bool, everyTable);
    const RecordKind* described = kindNamed(kind);
    const KindFixture* fixture = fixtureOf(kind);
    if (!fixture)
        QSKIP("no records of the kind (everyKindHasItsRecords fails)");
    for (const QString& name : described->params())
        QVERIFY2(fixture->params(record).contains(name), qPrintable(name));
    test::TestDatabase tdb;
    Database& db = tdb.db();
    // The description as read, its cascades found: the tables every record fills.
    RecordAsRead reached;
    described->describe(reached);
    const auto addRecords = [&](int first, int last) {
        tdb.exec(fixture->family.records(first, last));
        if (!everyTable)
            return;
        if (!reached.isRead())
            reached.read(fixture->params(record));
        fillReached(tdb, reached);
    };
    qint64 own = 0;
    QStringList empty; // tables of the description without a row of the record
    const auto fetched = [&] {
        const EngineCounters::Reading before = EngineCounters::read(db);
        RecordAsRead rows;
        described->describe(rows);
        rows.read(fixture->params(record));
        own = 0;
        empty.clear();
        for (int t = 0; t < rows.tableCount(); ++t) {
            own += rows.rowCount(t);
            if (rows.rowCount(t) == 0)
                empty << rows.shape(t).table;
        }
        {
            Transaction transaction(db);
            rows.lockAsRead();
            rows.removeAll();
            transaction.rollback();
        }
        return EngineCounters::between(before, EngineCounters::read(db)).rowsFetched();
    };
    const int few = 300;
    qint64 withFew = 0;
    qint64 withMany = 0;
    qint64 ownWithFew = 0;
    try {
        addRecords(0, few);
        withFew = fetched();
        ownWithFew = own;
        addRecords(few + 1, 10 * few);
        withMany = fetched();
    } catch (const DatabaseError& e) {
        QFAIL(qPrintable(e.message()));
    }
    // Its own rows, however many other records there are.
    QCOMPARE(own, ownWithFew);
    if (everyTable)
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral(", "))));
    else
        QCOMPARE(own, 3);
    QCOMPARE(withMany, withFew);
    // Each row read, locked, counted and deleted, with the engine's cascades and triggers.
    QVERIFY2(withFew <= 10 * own + 10, qPrintable(QString::number(withFew)));
}

FIRE_TEST_MAIN(RecordCostsTest)
#include "tst_recordcosts.moc"
