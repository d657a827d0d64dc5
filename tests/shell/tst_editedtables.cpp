// Every table a dataset writes is described once (UpdateSql::describe), and the description
// is held against a new database: each column of the table is written or read-only on
// purpose (a column left out is typed by the user and silently never stored), each column
// named exists, the view the dataset reads carries every written column with the table's
// type and size, and the key procedure exists. Every data module and window is built, so
// every description alive is read; in the windows, a control bound to an editable field
// must be written by the dataset's update object.
//
// A description that leaves columns of its table to another window is tried as two
// workstations would: B changes such a column and commits, and A's rewrite of the row through
// the description's statements is refused and leaves B's value (the row is written only as read
// in every column).
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "ProgramDataModules.h"
#include "ProgramWindows.h"
#include "shell/ProgramBody.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace fire;

namespace {

// A column as the system tables describe it.
struct Column {
    int type = 0;
    int subType = 0;
    int length = 0;
    int scale = 0;
    int characters = 0;

    bool operator==(const Column&) const = default;
    QString text() const
    {
        return QStringLiteral("type %1.%2, %3 bytes, scale %4, %5 characters")
            .arg(type)
            .arg(subType)
            .arg(length)
            .arg(scale)
            .arg(characters);
    }
};

// The columns of a table or view, by name; empty when there is no such relation.
std::map<QString, Column> columnsOf(const QString& relation)
{
    static std::map<QString, std::map<QString, Column>> read;
    if (const auto it = read.find(relation); it != read.end())
        return it->second;
    Query q(QStringLiteral("FIRE"),
            QStringLiteral(
                "SELECT TRIM(RF.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS T, "
                "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) AS ST, F.RDB$FIELD_LENGTH AS L, "
                "COALESCE(F.RDB$FIELD_SCALE, 0) AS S, COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS C "
                "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :R"));
    q.paramByName(QStringLiteral("R")).setValue(relation.toUpper());
    q.open();
    std::map<QString, Column> columns;
    for (q.first(); !q.eof(); q.next())
        columns[q.fieldByName(QStringLiteral("NAME")).asString()] = {
            q.fieldByName(QStringLiteral("T")).value().toInt(),
            q.fieldByName(QStringLiteral("ST")).value().toInt(),
            q.fieldByName(QStringLiteral("L")).value().toInt(),
            q.fieldByName(QStringLiteral("S")).value().toInt(),
            q.fieldByName(QStringLiteral("C")).value().toInt()};
    q.close();
    read[relation] = columns;
    return columns;
}

bool procedureExists(const QString& name)
{
    Query q(QStringLiteral("FIRE"), QStringLiteral("SELECT 1 FROM RDB$PROCEDURES "
                                                   "WHERE RDB$PROCEDURE_NAME = :P"));
    q.paramByName(QStringLiteral("P")).setValue(name.toUpper());
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

// The relation a dataset's SELECT reads first; empty for none.
QString relationRead(const QString& select)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return from.match(select).captured(1).toUpper();
}

// A written column that its view reads under another name: the statements take it from the
// dataset's field of that name.
QString readAs(const QString& view, const QString& column)
{
    static const QHash<QString, QString> renamed{
        {QStringLiteral("VIEWINSPECTION.HOURSOFINSPECTION"), QStringLiteral("HOURS")},
    };
    return renamed.value(view + QLatin1Char('.') + column, column);
}

QStringList upper(const QStringList& names)
{
    QStringList all;
    for (const QString& name : names)
        all << name.toUpper();
    return all;
}

// The table an update object writes: its description's, else the one its statements name.
QString writtenTable(const UpdateSql& updates)
{
    if (const EditedTable* described = updates.description())
        return described->table.toUpper();
    static const QRegularExpression table(QStringLiteral("\\b(?:INSERT\\s+INTO|UPDATE)\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return table.match(updates.insertSql + QLatin1Char(' ') + updates.modifySql)
        .captured(1)
        .toUpper();
}

// The parameters a statement takes new values in.
QSet<QString> valuesWritten(const UpdateSql& updates)
{
    static const QRegularExpression param(QStringLiteral(":(\\w+)"));
    QSet<QString> names;
    for (const QString* sql : {&updates.insertSql, &updates.modifySql})
        for (auto it = param.globalMatch(*sql); it.hasNext();) {
            const QString name = it.next().captured(1).toUpper();
            if (!name.startsWith(QLatin1String("OLD_")))
                names << name;
        }
    return names;
}

// What a description says that the database does not: one line a fault.
QStringList descriptionFaults(const EditedTable& described, const QString& select)
{
    QStringList faults;
    const QString table = described.table.toUpper();
    const std::map<QString, Column> columns = columnsOf(table);
    if (columns.empty())
        return {QStringLiteral("%1: no such table").arg(table)};
    const QStringList written = upper(described.written());
    // Derived columns are left alone as read-only ones are.
    const QStringList readOnly = upper(described.readOnly + described.derived);
    for (const QString& name : written + readOnly)
        if (!columns.count(name))
            faults << QStringLiteral("%1.%2 is named but the table has no such column")
                          .arg(table, name);
    for (const QString& name : readOnly)
        if (written.contains(name))
            faults << QStringLiteral("%1.%2 is written and read-only").arg(table, name);
    for (const auto& [name, column] : columns)
        if (!written.contains(name) && !readOnly.contains(name))
            faults << QStringLiteral("%1.%2 is neither written nor read-only").arg(table, name);
    if (!described.procedure.isEmpty() && !procedureExists(described.procedure))
        faults << QStringLiteral("%1: no key procedure %2").arg(table, described.procedure);
    // The view the dataset reads gives every written value, as the table keeps it.
    const QString view = relationRead(select);
    if (view.isEmpty() || view == table)
        return faults;
    const std::map<QString, Column> read = columnsOf(view);
    if (read.empty())
        return faults; // a procedure or a derived table: its columns are not in the system tables
    for (const QString& name : written) {
        const auto in = read.find(readAs(view, name));
        if (in == read.end()) {
            faults << QStringLiteral("%1.%2 is written but %3 does not read it")
                          .arg(table, name, view);
            continue;
        }
        const auto stored = columns.find(name);
        if (stored != columns.end() && !(stored->second == in->second))
            faults << QStringLiteral("%1.%2 is read by %3 as %4 but stored as %5")
                          .arg(table, name, view, in->second.text(), stored->second.text());
    }
    return faults;
}

// A row of a table whose description leaves columns to another window: written as A's
// dataset writes it, and changed by B in a column A leaves alone.
struct KeptColumnCase {
    const char* table;
    const char* seed; // statements separated by ';'
    const char* row;  // the row's condition
    const char* aWrites;
    QVariant first;
    QVariant second;
    const char* bSaves; // "COLUMN = value", also the condition of B's row
};

const std::vector<KeptColumnCase>& keptColumnCases()
{
    const QDateTime morning(QDate(2026, 3, 4), QTime(8, 15));
    static const std::vector<KeptColumnCase> cases{
        {"UNITS", "INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC) VALUES ('11001', 'L1', 'L')",
         "FDID = '11001' AND VEHICLE_ID = 'L1'", "UNIT_DESC", "BY A", "AGAIN BY A",
         "MAKE = 'BY B'"},
        {"UNITS", "INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC) VALUES ('11001', 'L1', 'L')",
         "FDID = '11001' AND VEHICLE_ID = 'L1'", "MAKE", "BY A", "AGAIN BY A",
         "STATUS = 'Inactive'"},
        {"OCCUPANCY", "INSERT INTO OCCUPANCY (OCCUP_ID) VALUES (1)", "OCCUP_ID = 1", "DISTRICT",
         "A", "AA", "PICTUREPATH = 'by b'"},
        {"OCCUPANCY", "INSERT INTO OCCUPANCY (OCCUP_ID) VALUES (1)", "OCCUP_ID = 1", "PICTUREPATH",
         "by a", "again by a", "DISTRICT = 'B'"},
        {"USER_DEF_LABELS", "INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE) VALUES (1, 'T')",
         "LABEL_ID = 1", "TYPE_CODE", "BY A", "AGAIN BY A", "CHAR_1 = 'by b'"},
        {"INVPERSONNEL",
         "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) VALUES ('0000001', '0', "
         "'11001'); INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID) "
         "VALUES (1, '0000001', '0', '11001'); INSERT INTO INVESTIGATION (INVESTIGATIONID, ID) "
         "VALUES (1, 1); INSERT INTO INVPERSONNEL (INVESTIGATIONID, INVPERSNO, PERSONNELID) "
         "VALUES (1, 1, 1)",
         "INVESTIGATIONID = 1 AND INVPERSNO = 1", "PERSONTYPE", "1", "2", "NAME_ID = 7"},
        {"ZIP_CODE", "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27601', 'R', 'NC')",
         "ZIP_CODE = '27601'", "CITY", "RALEIGH", "DURHAM", "ADDRESS_ID = 7"},
        {"ALARM_STATISTICS",
         "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID) VALUES ('0000001', '0', "
         "'11001'); INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID) "
         "VALUES (1, '0000001', '0', '11001'); INSERT INTO ALARM_STATISTICS (ID) VALUES (1)",
         "ID = 1", "ALARMDATE", morning, morning.addSecs(60), "ALARMTIME = '0815'"},
    };
    return cases;
}

// The case that tries a description: its table, a column it writes and one it leaves.
const KeptColumnCase* caseFor(const EditedTable& described)
{
    for (const KeptColumnCase& c : keptColumnCases()) {
        const QString kept = QString::fromLatin1(c.bSaves).section(QLatin1Char(' '), 0, 0);
        if (described.table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0 &&
            described.written().contains(QLatin1String(c.aWrites), Qt::CaseInsensitive) &&
            described.readOnly.contains(kept, Qt::CaseInsensitive))
            return &c;
    }
    return nullptr;
}

} // namespace

class EditedTablesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void faultsOfADescriptionAreFound_data();
    void faultsOfADescriptionAreFound();
    void everyDescriptionMatchesItsTable();
    void aRewriteKeepsAnotherWindowsColumns_data();
    void aRewriteKeepsAnotherWindowsColumns();

private:
    // Builds every data module and window once, noting their descriptions.
    void visitOnce();
    // Reads the descriptions made since before, and in window (when given) the controls
    // bound to a field that no update object writes.
    void note(const QString& owner, const std::vector<const UpdateSql*>& before,
              const QWidget* window = nullptr);

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::map<QString, QString> faults; // the fault, and who showed it first
    QSet<QString> tablesSeen;
    // The descriptions that leave columns to another window, by table and what they leave.
    std::map<QString, EditedTable> keeping;
    bool visited = false;
};

void EditedTablesTest::initTestCase()
{
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
    // The description checks are tried on a table of their own, so that a change of a real
    // table's columns does not touch them.
    tdb->exec(QStringLiteral("CREATE TABLE PROBE_ROWS (PROBE_ID INTEGER NOT NULL PRIMARY KEY, "
                             "NAME VARCHAR(20), AMOUNT INTEGER, MARK VARCHAR(10))"));
    tdb->exec(QStringLiteral("CREATE VIEW PROBE_ROWS_VIEW AS SELECT PROBE_ID, NAME, AMOUNT, MARK "
                             "FROM PROBE_ROWS"));
    tdb->exec(QStringLiteral("CREATE PROCEDURE GET_PROBE_ROWS_ID (STEP INTEGER) RETURNS "
                             "(ID INTEGER) AS BEGIN ID = 1; END"));
}

void EditedTablesTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

void EditedTablesTest::faultsOfADescriptionAreFound_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("readOnly");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("expected");

    const QString all = QStringLiteral("NAME AMOUNT MARK");
    const QString byView = QStringLiteral("SELECT * FROM PROBE_ROWS_VIEW WHERE PROBE_ID = 1");
    QTest::newRow("as the table is") << "PROBE_ID" << all << ""
                                     << "GET_PROBE_ROWS_ID" << byView << QStringList();
    QTest::newRow("a column left out")
        << "PROBE_ID" << QStringLiteral("NAME AMOUNT") << ""
        << "" << byView << QStringList{"PROBE_ROWS.MARK is neither written nor read-only"};
    QTest::newRow("read-only on purpose") << "PROBE_ID" << QStringLiteral("NAME AMOUNT") << "MARK"
                                          << "" << byView << QStringList();
    QTest::newRow("no such column, no such procedure")
        << "PROBE_ID" << all + QStringLiteral(" COLOUR") << ""
        << "GET_NOTHING" << byView
        << QStringList{"PROBE_ROWS.COLOUR is named but the table has no such column",
                       "PROBE_ROWS: no key procedure GET_NOTHING",
                       "PROBE_ROWS.COLOUR is written but PROBE_ROWS_VIEW does not read it"};
}

void EditedTablesTest::faultsOfADescriptionAreFound()
{
    QFETCH(QString, keys);
    QFETCH(QString, columns);
    QFETCH(QString, readOnly);
    QFETCH(QString, procedure);
    QFETCH(QString, select);
    QFETCH(QStringList, expected);
    const EditedTable described{QStringLiteral("PROBE_ROWS"),
                                EditedTable::Names(keys.toLatin1().constData()),
                                EditedTable::Names(columns.toLatin1().constData()), procedure,
                                EditedTable::Names(readOnly.toLatin1().constData())};
    QCOMPARE(descriptionFaults(described, select), expected);
}

void EditedTablesTest::note(const QString& owner, const std::vector<const UpdateSql*>& before,
                            const QWidget* window)
{
    QHash<const UpdateSql*, const Query*> readers;
    for (const Query* query : Query::alive())
        if (query->updateObject())
            readers.insert(query->updateObject(), query);
    for (const UpdateSql* updates : UpdateSql::alive()) {
        if (std::find(before.begin(), before.end(), updates) != before.end())
            continue;
        const EditedTable* described = updates->description();
        if (!described)
            continue;
        const Query* reader = readers.value(updates);
        const QString name =
            reader ? reader->objectName() : QStringLiteral("(%1)").arg(described->table);
        for (const QString& fault :
             descriptionFaults(*described, reader ? reader->sql() : QString()))
            faults.emplace(fault, owner + QLatin1Char('.') + name);
        tablesSeen << described->table.toUpper();
        if (!described->readOnly.isEmpty())
            keeping.emplace(
                QStringLiteral("%1 (%2 left alone)")
                    .arg(described->table.toUpper(), described->readOnly.join(QLatin1Char(' '))),
                *described);
    }
    if (!window)
        return;
    for (const FieldLink* link : window->findChildren<FieldLink*>()) {
        const auto* query = qobject_cast<const Query*>(link->dataSet());
        if (!query || !query->updateObject() || link->isReadOnlyByWindow())
            continue;
        const Field* field = link->field();
        if (field && (field->kind() != FieldKind::Data || field->readOnly))
            continue;
        // A value of another table the dataset joins (a name, an address) is resolved to
        // its key when saved; a column of the written table must be written.
        const UpdateSql& updates = *query->updateObject();
        const QString name = link->fieldName().toUpper();
        if (columnsOf(writtenTable(updates)).count(name) && !valuesWritten(updates).contains(name))
            faults.emplace(QStringLiteral("%1 of %2 is bound to %3 but no statement writes it")
                               .arg(link->fieldName().toUpper(), query->objectName(),
                                    link->control()->objectName()),
                           owner);
    }
}

void EditedTablesTest::visitOnce()
{
    if (visited)
        return;
    visited = true;
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    {
        std::vector<std::shared_ptr<void>> keep;
        for (const test::ModuleMaker& module : test::dataModules()) {
            const std::vector<const UpdateSql*> before = UpdateSql::alive();
            keep.push_back(module.make(keep));
            note(QString::fromLatin1(module.name), before);
        }
        while (!keep.empty())
            keep.pop_back();
    }
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i) {
        const std::vector<const UpdateSql*> before = UpdateSql::alive();
        test::OpenedWindow opened = test::openShown(i);
        QTRY_VERIFY(!test::ModalDriver::pending());
        note(windows.at(i).name, before, opened.window.get());
    }
}

void EditedTablesTest::everyDescriptionMatchesItsTable()
{
    visitOnce();
    QVERIFY2(tablesSeen.size() > 50, qPrintable(QString::number(tablesSeen.size())));
    QStringList lines;
    for (const auto& [fault, owner] : faults)
        lines << QStringLiteral("%1 (%2)").arg(fault, owner);
    // Each on a line of its own: the test's own message is cut short.
    for (const QString& line : lines)
        qWarning().noquote() << line;
    QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 descriptions do not match the "
                                                        "database (listed above)")
                                             .arg(lines.size())));
}

void EditedTablesTest::aRewriteKeepsAnotherWindowsColumns_data()
{
    QTest::addColumn<QString>("name");
    visitOnce();
    for (const auto& [name, described] : keeping)
        QTest::newRow(qPrintable(name)) << name;
}

// A writes the row once, B changes a column A's description leaves to another window, and
// A's next write of the row is refused: B's value and A's first write stay.
void EditedTablesTest::aRewriteKeepsAnotherWindowsColumns()
{
    QFETCH(QString, name);
    const EditedTable& described = keeping.at(name);
    const KeptColumnCase* tried = caseFor(described);
    QVERIFY2(tried, "no case writes a row of this description");
    test::TestDatabase own(QStringLiteral("KEPT"));
    for (const QString& statement : QString::fromLatin1(tried->seed).split(QLatin1Char(';')))
        own.exec(statement.trimmed());
    const QString row = QString::fromLatin1(tried->row);
    UpdateSql updates;
    updates.describe(described);
    Query a(QStringLiteral("KEPT"),
            QStringLiteral("SELECT * FROM %1 WHERE %2").arg(described.table, row));
    a.setObjectName(QStringLiteral("tqKept"));
    a.setUpdateObject(&updates);
    a.open();
    QCOMPARE(a.recordCount(), 1);
    const QString aWrites = QString::fromLatin1(tried->aWrites);
    a.edit();
    a.fieldByName(aWrites).setValue(tried->first);
    a.post(); // as read: written

    const std::unique_ptr<Database> other = own.attachAgain(QStringLiteral("OTHER"));
    const QString bSaves = QString::fromLatin1(tried->bSaves);
    test::execOn(*other,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(described.table, bSaves, row));
    a.edit();
    a.fieldByName(aWrites).setValue(tried->second);
    QString refusal;
    try {
        a.post();
    } catch (const DatabaseError& e) {
        refusal = e.message();
    }
    a.cancel();
    QCOMPARE(refusal, QStringLiteral("tqKept: ") + UpdateSql::recordChangedText());
    QCOMPARE(test::rowsAsText(*other,
                              QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 AND %4 = "
                                             ":FIRST")
                                  .arg(described.table, row, bSaves, aWrites),
                              {{QStringLiteral("FIRST"), tried->first}}),
             QStringList{QStringLiteral("1")});
}

FIRE_TEST_MAIN(EditedTablesTest)
#include "tst_editedtables.moc"
