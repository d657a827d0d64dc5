// Every report that ships in reports/ is prepared and laid out on a new database holding one
// row in each table it reads (and in each table those rows hang on), so a view or column
// renamed in the schema fails here rather than when a user prints the report (a table the new
// database already fills keeps its own rows). The tables
// are found from the report's own queries, through the views they read.
// And every statement a shipped report runs, as its callers run it, reaches its rows through
// an index: no table that grows with the department is read whole, in table order or along a
// whole index. A month of incidents read by a filter on every incident took seconds at 100,000
// incidents and most of a minute at a million; a form's remarks read in their number's order
// walked every incident's remarks.
#include "incidents/print/IncidentForms.h"
#include "platform/data/Query.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/ReportsInstallation.h"
#include "tests/support/StatementPlan.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace fire;

namespace {

const QString reportsDir = QStringLiteral(FIRE_REPORTS_DIR);

QStringList column(Database& db, const QString& sql, const QString& relation)
{
    QStringList names;
    for (const QString& row : test::rowsAsText(db, sql, {{QStringLiteral("R"), relation}}))
        names << row.trimmed();
    return names;
}

// The tables a relation reads: itself when it is a table, else those of its views.
QStringList tablesUnder(Database& db, const QString& relation)
{
    const QStringList kind =
        column(db,
               QStringLiteral("SELECT IIF(RDB$VIEW_BLR IS NULL, 'T', 'V') FROM RDB$RELATIONS "
                              "WHERE RDB$RELATION_NAME = :R AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
               relation);
    if (kind.isEmpty())
        return {}; // a procedure, a derived table's alias or a system table
    if (kind.first() == QLatin1String("T"))
        return {relation};
    QStringList tables;
    for (const QString& read :
         column(db,
                QStringLiteral("SELECT DISTINCT RDB$RELATION_NAME FROM RDB$VIEW_RELATIONS "
                               "WHERE RDB$VIEW_NAME = :R"),
                relation))
        for (const QString& table : tablesUnder(db, read))
            if (!tables.contains(table))
                tables << table;
    return tables;
}

// Each table's foreign keys as (table, the table a key points to).
std::vector<std::pair<QString, QString>> foreignKeys(Database& db)
{
    std::vector<std::pair<QString, QString>> keys;
    for (const QString& row : test::rowsAsText(
             db,
             QStringLiteral("SELECT DISTINCT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) "
                            "FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$REF_CONSTRAINTS R ON "
                            "R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME JOIN "
                            "RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                            "R.RDB$CONST_NAME_UQ WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"))) {
        const QStringList pair = row.split(QLatin1Char('|'));
        keys.emplace_back(pair.at(0), pair.at(1));
    }
    return keys;
}

// The tables a table's foreign keys point to.
QStringList parentsOf(Database& db, const QString& table)
{
    QStringList parents;
    for (const auto& [child, parent] : foreignKeys(db))
        if (child == table)
            parents << parent;
    return parents;
}

// A value of the column's type that every table's row shares, so that keys and the columns
// joined on them meet: 1, "1", 1 March 2026.
QVariant sharedValue(int type, int subType)
{
    switch (type) {
    case 7:  // SMALLINT
    case 8:  // INTEGER
    case 16: // BIGINT
    case 10: // FLOAT
    case 27: // DOUBLE
        return 1;
    case 12: // DATE
        return QDate(2026, 3, 1);
    case 13: // TIME
        return QTime(10, 0);
    case 35: // TIMESTAMP
        return QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    case 23: // BOOLEAN
        return true;
    case 261: // BLOB
        return subType == 1 ? QVariant(QStringLiteral("1")) : QVariant(QByteArray("1"));
    default: // CHAR, VARCHAR
        return QStringLiteral("1");
    }
}

// One row in the table, every column filled with its shared value.
void insertRow(Database& db, const QString& table)
{
    const QStringList columns = test::rowsAsText(
        db,
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                       "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = :R AND F.RDB$COMPUTED_BLR IS NULL "
                       "ORDER BY RF.RDB$FIELD_POSITION"),
        {{QStringLiteral("R"), table}});
    QStringList names;
    QStringList params;
    QVariantList values;
    for (const QString& line : columns) {
        const QStringList parts = line.split(QLatin1Char('|'));
        names << parts.at(0);
        params << QStringLiteral(":P%1").arg(values.size());
        values << sharedValue(parts.at(1).toInt(), parts.at(2).toInt());
    }
    Transaction transaction(db);
    Query insert(db.name(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names.join(QStringLiteral(", ")),
                                     params.join(QStringLiteral(", "))));
    for (int i = 0; i < values.size(); ++i)
        insert.paramByName(QStringLiteral("P%1").arg(i)).setValue(values.at(i));
    insert.execSql();
    transaction.commit();
}

// The values a report asks for, chosen to find the rows: "1", 1, and a year around the row's
// date.
QVariantMap answers(const ReportDefinition& definition)
{
    QVariantMap values;
    for (const ReportParameter& parameter : definition.parameters) {
        switch (parameter.type) {
        case ReportParameter::Type::Integer:
            values.insert(parameter.name, 1);
            break;
        case ReportParameter::Type::Date:
            values.insert(parameter.name, parameter.name.startsWith(QLatin1String("TO"))
                                              ? QDate(2026, 12, 31)
                                              : QDate(2026, 1, 1));
            break;
        default:
            values.insert(parameter.name, QStringLiteral("1"));
        }
    }
    return values;
}

// The tables that grow with the department, by what they hold; every table whose foreign keys
// lead to one of them (a module of an incident, a crew of a roster) grows with it.
struct GrowingTable {
    const char* table;
    const char* holds;
};
const GrowingTable growingTables[] = {
    {"FIRE_INCIDENT_MASTER", "incidents and their modules"},
    {"INCIDENT_AUDIT_TRAIL", "the incidents' audit trail"},
    {"E911", "E911 records"},
    {"TRAINING", "training courses and their attendance"},
    {"TRAINING_AUDIT_TRAIL", "the training audit trail"},
    {"DUTYROSTER", "rosters and their crews"},
};

// Each growing table, with what it holds.
QMap<QString, QString> growing(Database& db)
{
    QMap<QString, QString> found;
    for (const GrowingTable& root : growingTables)
        found.insert(QLatin1String(root.table), QLatin1String(root.holds));
    const auto keys = foreignKeys(db);
    for (qsizetype before = 0; before != found.size();) {
        before = found.size();
        for (const auto& [child, parent] : keys)
            if (found.contains(parent) && !found.contains(child))
                found.insert(child, found.value(parent));
    }
    return found;
}

// A statement a report runs, and how it comes to run.
struct RunStatement {
    QString how;
    QString sql;
};

// The statements the report runs as its callers run it: an incident form selected on the
// exposure it prints (as the print window selects it), any other report as it stands with
// its parameters; and its sub-list query, once a row.
std::vector<RunStatement> statementsOf(Database& db, const QString& file)
{
    const ReportDefinition definition = ReportDefinition::fromFile(file);
    const QString name = QFileInfo(file).fileName();
    const IncidentKey exposure{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), 1};
    std::vector<RunStatement> statements;
    for (const IncidentForm& form : IncidentForms::All())
        if (name.compare(QLatin1String(form.file), Qt::CaseInsensitive) == 0)
            statements.push_back(
                {QStringLiteral("as the form \"%1\"").arg(QLatin1String(form.title)),
                 ReportQuery::statement(db, definition, form.selectionFor(exposure))});
    if (statements.empty())
        statements.push_back({ReportsInstallation::ships(name)
                                  ? QStringLiteral("from the report menu")
                                  : QStringLiteral("with its parameters"),
                              ReportQuery::statement(db, definition, {})});
    if (!definition.subQuery.isEmpty())
        statements.push_back({QStringLiteral("its sub-list, once a row"), definition.subQuery});
    return statements;
}

} // namespace

class ShippedReportsTest : public QObject {
    Q_OBJECT

private slots:
    void everyShippedReportRuns_data();
    void everyShippedReportRuns();
    void noShippedReportReadsAGrowingTableWhole();
};

void ShippedReportsTest::everyShippedReportRuns_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(reportsDir).entryList({QStringLiteral("*.rpt")}, QDir::Files);
    QVERIFY(files.size() >= 19);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << QDir(reportsDir).filePath(file);
}

void ShippedReportsTest::everyShippedReportRuns()
{
    QFETCH(QString, file);
    test::TestSettings settings;
    test::TestDatabase tdb;
    const ReportDefinition definition = ReportDefinition::fromFile(file);

    static const QRegularExpression relation(QStringLiteral("\\b(?:FROM|JOIN)\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = relation.globalMatch(definition.query + QLatin1Char(' ') + definition.subQuery);
         it.hasNext();)
        for (const QString& table : tablesUnder(tdb.db(), it.next().captured(1).toUpper()))
            if (!tables.contains(table))
                tables << table;
    QVERIFY2(!tables.isEmpty(), "the report reads no table");
    // Parents first, so that every foreign key finds its row.
    QStringList ordered;
    const std::function<void(const QString&)> place = [&](const QString& table) {
        if (ordered.contains(table))
            return;
        ordered << QString(); // a cycle stops at the table itself
        for (const QString& parent : parentsOf(tdb.db(), table))
            if (parent != table && !ordered.contains(parent))
                place(parent);
        ordered.removeOne(QString());
        ordered << table;
    };
    for (const QString& table : tables)
        place(table);
    for (const QString& table : ordered) {
        // A table the new database fills (codes, settings) may hold the shared key already.
        const bool filled =
            tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() > 0;
        try {
            insertRow(tdb.db(), table);
        } catch (const std::exception& e) {
            if (!filled)
                QFAIL(qPrintable(
                    QStringLiteral("a row of %1: %2").arg(table, QString::fromUtf8(e.what()))));
        }
    }

    const QVariantMap parameters = answers(definition);
    const ReportRows rows = ReportQuery::read(tdb.db(), definition, parameters, {});
    QVERIFY2(!rows.rows.empty(), qPrintable(ordered.join(QLatin1Char(' '))));
    if (!definition.subQuery.isEmpty())
        QVERIFY2(!rows.subRows.at(0).empty(), "the sub-list finds no row");
    ReportRunner runner;
    runner.setParameterValues(parameters);
    const std::optional<ReportPages> pages = runner.layOut(file);
    QVERIFY(pages);
    QVERIFY(pages->pageCount() >= 1);
}

void ShippedReportsTest::noShippedReportReadsAGrowingTableWhole()
{
    test::TestSettings settings;
    test::TestDatabase tdb;
    const QMap<QString, QString> grows = growing(tdb.db());
    // The list reaches the modules through their keys.
    QVERIFY2(grows.contains(QStringLiteral("ARSON")) &&
                 grows.contains(QStringLiteral("E911DETAILS")),
             qPrintable(grows.keys().join(QLatin1Char(' '))));
    const QStringList files = QDir(reportsDir).entryList({QStringLiteral("*.rpt")}, QDir::Files);
    QVERIFY(files.size() >= 19);
    QStringList faults;
    for (const QString& file : files)
        for (const auto& [how, sql] : statementsOf(tdb.db(), QDir(reportsDir).filePath(file)))
            for (const QString& table : test::tablesReadWhole(tdb.db(), sql))
                if (grows.contains(table))
                    faults << QStringLiteral("%1 %2 reads %3 (%4) whole:\n%5\n%6")
                                  .arg(file, how, table, grows.value(table), sql,
                                       test::statementPlan(tdb.db(), sql, true));
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) +
                                          QStringLiteral(" statements read a table whole, "
                                                         "listed above")));
}

FIRE_TEST_MAIN(ShippedReportsTest)
#include "tst_shippedreports.moc"
