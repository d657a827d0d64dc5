// The incident tables hold together by their foreign keys: every table of the incident
// script hangs on an exposure's master row through cascading keys (read from the system
// tables, so a table added later without its key fails here), no key reaches a shared row,
// deleting a master removes exactly its exposure, and the keys refuse a second master or
// base row. Also the next-exposure count and the department view.
#include "db/DatabaseBuilder.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace fire;

namespace {

const QString master = QStringLiteral("FIRE_INCIDENT_MASTER");

// Tables of the incident script that do not hang on an exposure, and why.
const QSet<QString> freeTables = {
    master,                                 // the root every other table hangs on
    QStringLiteral("INCIDENT_AUDIT_TRAIL"), // outlives the incident it tells about
    QStringLiteral("NFIRSCONTROL"),         // the export template, one per installation
};

QStringList scriptTables()
{
    QStringList tables;
    static const QRegularExpression create(QStringLiteral(R"(CREATE\s+TABLE\s+(\w+))"));
    auto it = create.globalMatch(DatabaseBuilder::scriptText(QStringLiteral("incidents.sql")));
    while (it.hasNext())
        tables << it.next().captured(1);
    return tables;
}

struct ForeignKey {
    QString child;
    QString parent;
    QString deleteRule;
};

QList<ForeignKey> foreignKeys()
{
    Query q(QStringLiteral("FIRE"),
            QStringLiteral(
                "SELECT TRIM(C.RDB$RELATION_NAME) AS CHILD, TRIM(P.RDB$RELATION_NAME) AS PARENT, "
                "TRIM(R.RDB$DELETE_RULE) AS DELETE_RULE "
                "FROM RDB$RELATION_CONSTRAINTS C "
                "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    q.open();
    QList<ForeignKey> keys;
    for (q.first(); !q.eof(); q.next())
        keys.append({q.fieldByName(QStringLiteral("CHILD")).asString(),
                     q.fieldByName(QStringLiteral("PARENT")).asString(),
                     q.fieldByName(QStringLiteral("DELETE_RULE")).asString()});
    q.close();
    return keys;
}

bool fails(test::TestDatabase& tdb, const QString& sql)
{
    try {
        tdb.exec(sql);
    } catch (const DatabaseError&) {
        return true;
    }
    return false;
}

// The rows of the base row's own tables; %1 is the base ID, %2 the exposure, %3 a number
// unique to the exposure for keys drawn over all incidents. The audit trail row and the
// shared name and location rows belong to no exposure.
const QList<QPair<QString, QString>> baseRows = {
    {master, "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID, COMPANY_ID) "
             "VALUES ('0000042', '%2', '11001', 'E1')"},
    {"FIRE_INCIDENT_BASE_INFORMATION",
     "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID, LOCATION_ID, "
     "INCIDENTTYPE) VALUES (%1, '0000042', '%2', '11001', 900, '111')"},
    {"INCIDENTADDRESS", "INSERT INTO INCIDENTADDRESS (ID, LOCATIONTYPE) VALUES (%1, '1')"},
    {"INCIDENTAID",
     "INSERT INTO INCIDENTAID (ID, INCIDENTAIDID, FDIDAID) VALUES (%1, %3, '22002')"},
    {"CALL_SUMMARY", "INSERT INTO CALL_SUMMARY (ID, NOOFALARMS) VALUES (%1, 1)"},
    {"ALARM_STATISTICS",
     "INSERT INTO ALARM_STATISTICS (ID, ALARMDATE) VALUES (%1, '2026-03-01 10:00:00')"},
    {"SPECIALSTUDIES", "INSERT INTO SPECIALSTUDIES (ID, SPECIALSTUDYSEQNO, SPECIALSTUDYID) "
                       "VALUES (%1, %3, %3)"},
    {"ACTION_TAKEN", "INSERT INTO ACTION_TAKEN (ID, ACTIONTAKEN) VALUES (%1, '11')"},
    {"INCIDENTAPPR", "INSERT INTO INCIDENTAPPR (ID, INCIDENTAPPROVALID) VALUES (%1, %3)"},
    {"INCIDENTVERIFIED",
     "INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, CURRENT_TIMESTAMP)"},
    {"INCIDENTPEOPLE", "INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID) "
                       "VALUES (%1, 1, 'O', 800)"},
    {"INCIDENTNARRATIVE",
     "INSERT INTO INCIDENTNARRATIVE (ID, INCIDENTREMARKSID, REMARKS) VALUES (%1, %3, 'x')"},
    {"E911TOINCIDENT", "INSERT INTO E911TOINCIDENT (ID, FDID, INCIDENTNO, EXPOSURE) "
                       "VALUES (%3, '11001', '0000042', '%2')"},
};

// Module rows naming one of the exposure's people (a shared NAME row, which stays).
const QSet<QString> namedModuleTables = {QStringLiteral("CIVILIAN_CASUALTY"), QStringLiteral("EMS"),
                                         QStringLiteral("RESCUE")};

// One row in every table of an exposure: the base row's tables, then a row of each module
// table keyed as its description says (the base ID as ID, every other key %3).
const QList<QPair<QString, QString>>& exposureRows()
{
    static const QList<QPair<QString, QString>> rows = [] {
        QList<QPair<QString, QString>> all = baseRows;
        for (const ModuleTable& t : ModuleTables::All()) {
            QStringList columns = t.parentKeyColumns();
            // A column takes the base ID when it holds its parent's ID.
            QStringList sources = t.parentSourceKeyColumns();
            if (t.numbered()) {
                columns << QString::fromLatin1(t.number);
                sources << QString::fromLatin1(t.number);
            }
            QStringList values;
            for (const QString& c : sources)
                values << (c == QLatin1String("ID") ? QStringLiteral("%1") : QStringLiteral("%3"));
            if (namedModuleTables.contains(QLatin1String(t.table))) {
                columns << QStringLiteral("NAME_ID");
                values << QStringLiteral("800");
            }
            all.append({QString::fromLatin1(t.table),
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(t.table), columns.join(QStringLiteral(", ")),
                                 values.join(QStringLiteral(", ")))});
        }
        return all;
    }();
    return rows;
}

// How the rows of one exposure are found in a table.
QString exposureCondition(const QString& table, int id, const QString& exposure)
{
    if (table == master || table == QLatin1String("E911TOINCIDENT"))
        return QStringLiteral("INCIDENTNO = '0000042' AND FDID = '11001' AND EXPOSURE = '%1'")
            .arg(exposure);
    // A row without the incident id (a crew member's actions), or whose ID is its parent's
    // other number (a service casualty's remarks), is found through its parent.
    const ModuleTable* t = ModuleTables::Find(table);
    if (t) {
        const QStringList links = t->parentKeyColumns();
        const qsizetype idLink = links.indexOf(QLatin1String("ID"));
        const bool holdsId = idLink >= 0
                                 ? t->parentSourceKeyColumns().at(idLink) == QLatin1String("ID")
                                 : t->keyColumns().contains(QLatin1String("ID"));
        if (!holdsId)
            return QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE ID = %4)")
                .arg(links.first(), t->parentSourceKeyColumns().first(), QLatin1String(t->parent))
                .arg(id);
    }
    return QStringLiteral("ID = %1").arg(id);
}

// The columns of a table's constraint (primary key or foreign key), in their order; with
// referenced, the parent's columns the foreign key to it refers to.
QStringList constraintColumns(const QString& table, const QString& type, const QString& parent = {},
                              bool referenced = false)
{
    QString sql = QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C ");
    if (!parent.isEmpty())
        sql += QStringLiteral(
            "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
            "AND P.RDB$RELATION_NAME = :PARENT ");
    sql += referenced ? QStringLiteral("JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                       "P.RDB$INDEX_NAME ")
                      : QStringLiteral("JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                       "C.RDB$INDEX_NAME ");
    sql += QStringLiteral("WHERE C.RDB$RELATION_NAME = :TABLE AND C.RDB$CONSTRAINT_TYPE = :TYPE "
                          "ORDER BY S.RDB$FIELD_POSITION");
    Query q(QStringLiteral("FIRE"), sql);
    q.paramByName(QStringLiteral("TABLE")).setValue(table);
    q.paramByName(QStringLiteral("TYPE")).setValue(type);
    if (!parent.isEmpty())
        q.paramByName(QStringLiteral("PARENT")).setValue(parent);
    q.open();
    QStringList columns;
    for (q.first(); !q.eof(); q.next())
        columns << q.field(0).asString();
    return columns;
}

} // namespace

class IncidentSchemaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyTableHangsOnAnExposure();
    void keysStayInsideTheIncident();
    void moduleTablesAsDescribed();
    void fixtureKeysChildRowsByTheirParent();
    void deletingAMasterRemovesExactlyItsExposure();
    void keysRefuseASecondRow_data();
    void keysRefuseASecondRow();
    void actionCodesStayText_data();
    void actionCodesStayText();
    void nextExposureCountsByNumber_data();
    void nextExposureCountsByNumber();
    void departmentViewListsTheDepartmentTable();

private:
    void fillExposure(int id, const QString& exposure, int unique);
    int rows(const QString& table, const QString& condition);

    std::unique_ptr<test::TestDatabase> tdb;
};

void IncidentSchemaTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
}

void IncidentSchemaTest::cleanup()
{
    tdb.reset();
}

void IncidentSchemaTest::fillExposure(int id, const QString& exposure, int unique)
{
    // Placeholders replaced by hand: a statement may leave one out.
    for (const auto& [table, sql] : exposureRows())
        tdb->exec(QString(sql)
                      .replace(QLatin1String("%1"), QString::number(id))
                      .replace(QLatin1String("%2"), exposure)
                      .replace(QLatin1String("%3"), QString::number(unique)));
}

int IncidentSchemaTest::rows(const QString& table, const QString& condition)
{
    return tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition))
        .toInt();
}

void IncidentSchemaTest::everyTableHangsOnAnExposure()
{
    QMultiHash<QString, QString> cascadeParents;
    for (const ForeignKey& key : foreignKeys())
        if (key.deleteRule == QLatin1String("CASCADE"))
            cascadeParents.insert(key.child, key.parent);

    QStringList loose;
    for (const QString& table : scriptTables()) {
        if (freeTables.contains(table))
            continue;
        // Walk up the cascading keys; the master must be reached.
        QSet<QString> seen{table};
        QStringList todo{table};
        bool reached = false;
        while (!todo.isEmpty() && !reached) {
            for (const QString& parent : cascadeParents.values(todo.takeFirst())) {
                reached = reached || parent == master;
                if (!seen.contains(parent)) {
                    seen.insert(parent);
                    todo << parent;
                }
            }
        }
        if (!reached)
            loose << table;
    }
    QVERIFY2(loose.isEmpty(), qPrintable(QStringLiteral("not deleted with their exposure: ") +
                                         loose.join(QStringLiteral(", "))));
}

void IncidentSchemaTest::keysStayInsideTheIncident()
{
    const QStringList tables = scriptTables();
    const QSet<QString> incidentTables(tables.cbegin(), tables.cend());
    QStringList wrong;
    for (const ForeignKey& key : foreignKeys()) {
        if (!incidentTables.contains(key.child))
            continue;
        // A key to a shared row (or to anything outside) would let a cascade or a refused
        // delete reach across incidents; the free tables carry no key at all.
        if (!incidentTables.contains(key.parent) || key.deleteRule != QLatin1String("CASCADE") ||
            (freeTables.contains(key.child)))
            wrong << QStringLiteral("%1 -> %2 (%3)").arg(key.child, key.parent, key.deleteRule);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// The tables of the base row itself (and its search row); every other table on the base row,
// and every child of a module table, is a module table and must be described.
const QSet<QString> baseRowTables = {
    QStringLiteral("INCIDENTADDRESS"), QStringLiteral("INCIDENTAID"),
    QStringLiteral("CALL_SUMMARY"), QStringLiteral("ALARM_STATISTICS"),
    QStringLiteral("SPECIALSTUDIES"), QStringLiteral("ACTION_TAKEN"),
    QStringLiteral("INCIDENTAPPR"), QStringLiteral("INCIDENTVERIFIED"),
    QStringLiteral("INCIDENTPEOPLE"), QStringLiteral("INCIDENTNARRATIVE"),
    QStringLiteral("INCIDENT_SEARCH"),
    // The fire investigations of prevention, which go with their incident.
    QStringLiteral("INVESTIGATION")};

void IncidentSchemaTest::moduleTablesAsDescribed()
{
    QStringList wrong;
    QSet<QString> described;
    for (const ModuleTable& t : ModuleTables::All()) {
        const QString table = QString::fromLatin1(t.table);
        const QString parent = QString::fromLatin1(t.parent);
        // Parents come first, so a fixture can key a child by a row it already made.
        if (!t.onBaseRow() && !described.contains(parent))
            wrong << table + QStringLiteral(": listed before its parent");
        described.insert(table);
        if (constraintColumns(table, QStringLiteral("PRIMARY KEY")) != t.keyColumns())
            wrong << table + QStringLiteral(": primary key");
        if (constraintColumns(table, QStringLiteral("FOREIGN KEY"), parent) != t.parentKeyColumns())
            wrong << table + QStringLiteral(": key to ") + parent;
        else if (constraintColumns(table, QStringLiteral("FOREIGN KEY"), parent, true) !=
                 t.parentSourceKeyColumns())
            wrong << table + QStringLiteral(": key to the wrong columns of ") + parent;
        if (t.numbered() &&
            rows(QStringLiteral("RDB$PROCEDURES"),
                 QStringLiteral("RDB$PROCEDURE_NAME = '%1'").arg(QLatin1String(t.procedure))) != 1)
            wrong << table + QStringLiteral(": no procedure ") + QLatin1String(t.procedure);
    }
    // Every table hanging on the base row or on a module table is described.
    for (const ForeignKey& key : foreignKeys())
        if ((key.parent == QLatin1String(ModuleTable::BaseTable) &&
             !baseRowTables.contains(key.child)) ||
            described.contains(key.parent))
            if (!described.contains(key.child))
                wrong << key.child + QStringLiteral(": not described");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void IncidentSchemaTest::fixtureKeysChildRowsByTheirParent()
{
    tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('12345', 'Quellin Fire')"));
    // Numbers drawn from each table's key procedure; each child takes its parent's.
    const test::StoredIncident stored = test::IncidentFixture().store(QStringLiteral(
        "APPARATUSRESPONSE=APPARATUSID:E1;APPARATUSACTION=CODE:11;PERSONNELRESPONSE="
        "ATTENDFLAG:1;PERSONNELACTIONTAKEN=CODE:12;FIRESPECIFICS=;HUMANFACTORS=CODE:N;EMS="));
    const QString apparatus =
        tdb->scalar(QStringLiteral("SELECT APPARATUSNO FROM APPARATUSRESPONSE WHERE ID = %1")
                        .arg(stored.id))
            .toString();
    QVERIFY(!apparatus.isEmpty());
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT A.APPARATUSNO, TRIM(A.CODE), "
                                                        "TRIM(C.CODE) FROM APPARATUSACTION A "
                                                        "JOIN PERSONNELRESPONSE R ON R.ID = A.ID "
                                                        "JOIN PERSONNELACTIONTAKEN C ON "
                                                        "C.APPARATUSNO = R.APPARATUSNO AND "
                                                        "C.PERSRESPNO = R.PERSRESPNO "
                                                        "WHERE A.ID = %1")
                                             .arg(stored.id)),
             QStringList{apparatus + QStringLiteral("|11|12")});
    QCOMPARE(rows(QStringLiteral("HUMANFACTORS"),
                  QStringLiteral("ID = %1 AND HUMANFACTORID IS NOT NULL").arg(stored.id)),
             1);
    QCOMPARE(
        rows(QStringLiteral("EMS"), QStringLiteral("ID = %1 AND PATIENTNUMBER > 0").arg(stored.id)),
        1);
    // A child without its parent's number is refused before it reaches the database.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, test::IncidentFixture().store(
                                                QStringLiteral("PERSONNELACTIONTAKEN=CODE:12")));
}

void IncidentSchemaTest::deletingAMasterRemovesExactlyItsExposure()
{
    tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'Harbor Fire')"));
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (800, 'OWNER')"));
    tdb->exec(QStringLiteral(
        "INSERT INTO LOCATION (LOCATION_ID, LEGAL_DESCRIPTION) VALUES (900, 'MAIN ST 120')"));
    tdb->exec(QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, FDID, "
                             "FORMNAME) VALUES (1, '0000042', '11001', 'Created New Incident')"));
    fillExposure(10, QStringLiteral("0"), 100);
    fillExposure(11, QStringLiteral("1"), 101);

    // The fixture must cover every table that hangs on an exposure.
    for (const QString& table : scriptTables())
        if (!freeTables.contains(table) || table == master)
            QVERIFY2(rows(table, exposureCondition(table, 10, QStringLiteral("0"))) == 1,
                     qPrintable(table + QStringLiteral(" has no row in the fixture")));

    tdb->exec(QStringLiteral("DELETE FROM FIRE_INCIDENT_MASTER WHERE INCIDENTNO = '0000042' "
                             "AND EXPOSURE = '0' AND FDID = '11001'"));

    for (const auto& [table, sql] : exposureRows()) {
        QVERIFY2(rows(table, exposureCondition(table, 10, QStringLiteral("0"))) == 0,
                 qPrintable(table + QStringLiteral(" kept a row of the deleted exposure")));
        QVERIFY2(rows(table, exposureCondition(table, 11, QStringLiteral("1"))) == 1,
                 qPrintable(table + QStringLiteral(" lost a row of the other exposure")));
    }
    QCOMPARE(rows(QStringLiteral("NAME"), QStringLiteral("NAME_ID = 800")), 1);
    QCOMPARE(rows(QStringLiteral("LOCATION"), QStringLiteral("LOCATION_ID = 900")), 1);
    QCOMPARE(rows(QStringLiteral("INCIDENT_AUDIT_TRAIL"), QStringLiteral("INCIDENTNO = '0000042'")),
             1);
    QCOMPARE(rows(QStringLiteral("FDID"), QStringLiteral("FDID = '11001'")), 1);
}

void IncidentSchemaTest::keysRefuseASecondRow_data()
{
    QTest::addColumn<QString>("refused");
    const QString base = QStringLiteral(
        "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID) "
        "VALUES (%1, '0000042', '%2', '11001')");
    QTest::newRow("existing master key")
        << QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                          "VALUES ('0000042', '0', '11001')");
    QTest::newRow("second base row of an exposure") << base.arg(2).arg(0);
    QTest::newRow("base row without a master") << base.arg(3).arg(7);
    QTest::newRow("detail without a base row")
        << QStringLiteral("INSERT INTO CALL_SUMMARY (ID, NOOFALARMS) VALUES (99, 1)");
    QTest::newRow("crew without an apparatus")
        << QStringLiteral("INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) "
                          "VALUES (1, 99, 1)");
    QTest::newRow("E911 link to no incident")
        << QStringLiteral("INSERT INTO E911TOINCIDENT (ID, FDID, INCIDENTNO, EXPOSURE) "
                          "VALUES (5, '11001', '0000043', '0')");
}

void IncidentSchemaTest::keysRefuseASecondRow()
{
    QFETCH(QString, refused);
    tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                             "VALUES ('0000042', '0', '11001')"));
    tdb->exec(QStringLiteral(
        "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID) "
        "VALUES (1, '0000042', '0', '11001')"));
    QVERIFY(fails(*tdb, refused));
    QCOMPARE(rows(master, QStringLiteral("1 = 1")), 1);
    QCOMPARE(rows(QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"), QStringLiteral("1 = 1")), 1);
}

void IncidentSchemaTest::actionCodesStayText_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("leading zeros") << QStringLiteral("00");
    QTest::newRow("undetermined") << QStringLiteral("UU");
    QTest::newRow("three digits") << QStringLiteral("931");
}

void IncidentSchemaTest::actionCodesStayText()
{
    QFETCH(QString, code);
    tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                             "VALUES ('1', '0', '11001')"));
    tdb->exec(QStringLiteral(
        "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID) "
        "VALUES (1, '1', '0', '11001')"));
    tdb->exec(
        QStringLiteral("INSERT INTO ACTION_TAKEN (ID, ACTIONTAKEN) VALUES (1, '%1')").arg(code));
    QCOMPARE(
        tdb->scalar(QStringLiteral("SELECT ACTIONTAKEN FROM ACTION_TAKEN WHERE ID = 1")).toString(),
        code);
}

void IncidentSchemaTest::nextExposureCountsByNumber_data()
{
    QTest::addColumn<QStringList>("exposures");
    QTest::addColumn<int>("next");
    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("base only") << QStringList{QStringLiteral("0")} << 1;
    QTest::newRow("ten after nine, by number")
        << QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10"),
                       QStringLiteral("2")}
        << 11;
}

void IncidentSchemaTest::nextExposureCountsByNumber()
{
    QFETCH(QStringList, exposures);
    QFETCH(int, next);
    for (const QString& exposure : exposures)
        tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                                 "VALUES ('0000042', '%1', '11001')")
                      .arg(exposure));
    // Another department's and another number's exposures do not count.
    tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                             "VALUES ('0000042', '30', '22002')"));
    tdb->exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) "
                             "VALUES ('0000043', '40', '11001')"));
    StoredProc sp(QStringLiteral("FIRE"), QStringLiteral("COUNT_INCIDENTEXPOSURES"));
    sp.prepare();
    sp.paramByName(QStringLiteral("FDID")).setValue(QStringLiteral("11001"));
    sp.paramByName(QStringLiteral("INCIDENTNO")).setValue(QStringLiteral("0000042"));
    sp.execProc();
    QCOMPARE(sp.paramByName(QStringLiteral("NEXTEXP")).asInteger(), next);
}

void IncidentSchemaTest::departmentViewListsTheDepartmentTable()
{
    tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME, CITY) VALUES ('11001', 'Harbor Fire', "
                             "'HARBOR')"));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT NAME FROM FD WHERE FDID = '11001'")).toString(),
             QStringLiteral("Harbor Fire"));
    QVERIFY(fails(*tdb, QStringLiteral("INSERT INTO FD (FDID, NAME) VALUES ('22002', 'Ridge')")));
    QVERIFY(fails(*tdb, QStringLiteral("DELETE FROM FD")));
    QCOMPARE(rows(QStringLiteral("FDID"), QStringLiteral("1 = 1")), 1);
}

FIRE_TEST_GUILESS_MAIN(IncidentSchemaTest)
#include "tst_incidentschema.moc"
