// Every modify and delete statement of the program looks at the row it changes: a statement
// that finds its row by the key alone writes over (or deletes) what another workstation
// saved meanwhile. Each data module and each window is built, and every update object
// alive is read (a dataset's own and those its handlers run): a modify must compare, as read
// (":OLD_X"), every value it sets, and a delete every value the dataset's modify (or, without one,
// its insert) writes.
#include "core/shell/ProgramBody.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "ProgramDataModules.h"
#include "ProgramWindows.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace fire;
using fire::test::dataModules;
using fire::test::ModuleMaker;

namespace {

// The parameters of a statement part that take new values (":X") and values as read
// (":OLD_X", answered as X).
struct StatementParams {
    QSet<QString> values;
    QSet<QString> asRead;
};

StatementParams paramsOf(const QString& sqlPart)
{
    static const QRegularExpression param(QStringLiteral(":(\\w+)"));
    StatementParams params;
    for (auto it = param.globalMatch(sqlPart); it.hasNext();) {
        const QString name = it.next().captured(1).toUpper();
        if (name.startsWith(QLatin1String("OLD_")))
            params.asRead << name.mid(4);
        else
            params.values << name;
    }
    return params;
}

// The text before and after the statement's WHERE.
std::pair<QString, QString> splitAtWhere(const QString& sql)
{
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = where.match(sql);
    if (!match.hasMatch())
        return {sql, QString()};
    return {sql.left(match.capturedStart()), sql.mid(match.capturedEnd())};
}

QStringList sorted(const QSet<QString>& names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

// What a modify or delete leaves uncompared: the values it writes (or, for a delete, the
// dataset writes) that its WHERE does not compare as read. Empty for a sound statement.
QStringList uncomparedValues(const UpdateSql& updates, UpdateKind kind)
{
    const QString& sql = kind == UpdateKind::Delete ? updates.deleteSql : updates.modifySql;
    if (sql.trimmed().isEmpty())
        return {};
    const QSet<QString> compared = paramsOf(splitAtWhere(sql).second).asRead;
    QSet<QString> written;
    if (!updates.modifySql.trimmed().isEmpty())
        written = paramsOf(splitAtWhere(updates.modifySql).first).values;
    else
        written = paramsOf(updates.insertSql).values;
    if (kind == UpdateKind::Delete && written.isEmpty())
        return {QStringLiteral("(a delete whose dataset writes nothing it could compare)")};
    return sorted(written - compared);
}

// The data module classes the sources define.
QStringList dataModuleClasses(const QDir& sourceRoot)
{
    static const QRegularExpression definition(QStringLiteral("^class (Tdm\\w+)\\s*:\\s*public"),
                                               QRegularExpression::MultilineOption);
    QStringList classes;
    for (const char* folder : {"core", "incidents", "personnel", "prevention", "services"}) {
        QDirIterator it(sourceRoot.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (auto m = definition.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
                classes << m.next().captured(1);
        }
    }
    classes.sort();
    return classes;
}

// The statements that must find their row by the key alone, each with its reason.
const std::map<QString, QString>& allowedByKey()
{
    static const std::map<QString, QString> allowed{};
    return allowed;
}

} // namespace

class UpdateStatementsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void uncomparedValuesAreFound_data();
    void uncomparedValuesAreFound();
    void everyDataModuleIsBuilt();
    void everyModifyAndDeleteComparesTheRowAsRead();

private:
    // "<module or window>.<dataset> modify|delete: <values>", one line per statement.
    void noteOffenders(const QString& owner, const std::vector<const UpdateSql*>& before);

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::map<QString, QString> offenders;
    QSet<QString> reported;
};

void UpdateStatementsTest::initTestCase()
{
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
}

void UpdateStatementsTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

void UpdateStatementsTest::uncomparedValuesAreFound_data()
{
    QTest::addColumn<QString>("modify");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("modifyLeaves");
    QTest::addColumn<QStringList>("deleteLeaves");

    const QString byKey = QStringLiteral("DELETE FROM T WHERE ID = :OLD_ID");
    QTest::newRow("the key alone")
        << QStringLiteral("UPDATE T SET NAME = :NAME, FEE = :FEE WHERE ID = :OLD_ID") << byKey
        << QString() << QStringList{QStringLiteral("FEE"), QStringLiteral("NAME")}
        << QStringList{QStringLiteral("FEE"), QStringLiteral("NAME")};
    UpdateSql written;
    written.describe({QStringLiteral("T"),
                      {QStringLiteral("ID")},
                      {QStringLiteral("NAME"), QStringLiteral("FEE")}});
    QTest::newRow("written from the columns")
        << written.modifySql << written.deleteSql << written.insertSql << QStringList()
        << QStringList();
    QTest::newRow("a value under another name")
        << QStringLiteral("update T set TITLE = :POSITION where ID = :OLD_ID and\n"
                          "TITLE is not distinct from :old_POSITION")
        << QStringLiteral("delete from T where ID = :OLD_ID") << QString() << QStringList()
        << QStringList{QStringLiteral("POSITION")};
    QTest::newRow("a delete without a modify")
        << QString() << byKey << QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)")
        << QStringList() << QStringList{QStringLiteral("NAME")};
}

void UpdateStatementsTest::uncomparedValuesAreFound()
{
    QFETCH(QString, modify);
    QFETCH(QString, remove);
    QFETCH(QString, insert);
    UpdateSql updates;
    updates.modifySql = modify;
    updates.deleteSql = remove;
    updates.insertSql = insert;
    QTEST(uncomparedValues(updates, UpdateKind::Modify), "modifyLeaves");
    QTEST(uncomparedValues(updates, UpdateKind::Delete), "deleteLeaves");
}

void UpdateStatementsTest::everyDataModuleIsBuilt()
{
    QStringList built;
    for (const ModuleMaker& module : dataModules())
        built << QString::fromLatin1(module.name);
    built.sort();
    QCOMPARE(built, dataModuleClasses(test::sourceRoot()));
}

void UpdateStatementsTest::noteOffenders(const QString& owner,
                                         const std::vector<const UpdateSql*>& before)
{
    static const QRegularExpression table(QStringLiteral("(?:UPDATE|FROM)\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The dataset that writes through the statements names them; the statements a handler
    // runs (onUpdateRecord) are named by their table.
    QHash<const UpdateSql*, QString> datasets;
    for (const Query* query : Query::alive())
        if (query->updateObject())
            datasets.insert(query->updateObject(), query->objectName());
    for (const UpdateSql* updates : UpdateSql::alive()) {
        if (std::find(before.begin(), before.end(), updates) != before.end())
            continue;
        for (const UpdateKind kind : {UpdateKind::Modify, UpdateKind::Delete}) {
            const QString& sql = updates->sqlFor(kind);
            const QStringList left = uncomparedValues(*updates, kind);
            const QString name = datasets.value(
                updates, QStringLiteral("(%1)").arg(table.match(sql).captured(1).toUpper()));
            // A module that a window makes is named once, by the first that made it.
            const QString text = name + sql;
            if (left.isEmpty() || reported.contains(text))
                continue;
            reported << text;
            const QString statement =
                QStringLiteral("%1.%2 %3")
                    .arg(owner, name,
                         kind == UpdateKind::Delete ? QStringLiteral("delete")
                                                    : QStringLiteral("modify"));
            offenders.emplace(statement, left.join(QStringLiteral(", ")));
        }
    }
}

void UpdateStatementsTest::everyModifyAndDeleteComparesTheRowAsRead()
{
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    {
        // Built in order and freed in reverse, as a program run frees them.
        std::vector<std::shared_ptr<void>> keep;
        for (const ModuleMaker& module : dataModules()) {
            const std::vector<const UpdateSql*> before = UpdateSql::alive();
            try {
                keep.push_back(module.make(keep));
            } catch (const std::exception& e) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(module.name),
                                                              QString::fromUtf8(e.what()))));
            }
            noteOffenders(QString::fromLatin1(module.name), before);
        }
        while (!keep.empty())
            keep.pop_back();
    }
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i) {
        const std::vector<const UpdateSql*> before = UpdateSql::alive();
        test::OpenedWindow opened = test::openShown(i);
        QTRY_VERIFY(!test::ModalDriver::pending());
        noteOffenders(windows.at(i).name, before);
    }

    QStringList unexpected;
    for (const auto& [statement, left] : offenders)
        if (!allowedByKey().count(statement))
            unexpected << QStringLiteral("%1 leaves %2").arg(statement, left);
    QStringList stale;
    for (const auto& [statement, reason] : allowedByKey())
        if (!offenders.count(statement))
            stale << statement;
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("Statements that find their row by the key alone:\n") +
                        unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("Allowed but no longer by key alone:\n") +
                                         stale.join(QLatin1Char('\n'))));
}

FIRE_TEST_MAIN(UpdateStatementsTest)
#include "tst_updatestatements.moc"
