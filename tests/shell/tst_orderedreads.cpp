// A dataset that reads a few rows by a key and asks them in an order must not make the engine
// walk a whole index in that order, testing each entry against the key's rows: the plan
// "ORDER <index> INDEX (<other>)" does that where the order's index does not begin with the
// key. The narrative read of an incident walked every incident's narrative this way, a
// hundred times the pages its own rows take at a million incidents. Every dataset of every
// data module and window is held to it as the program makes them.
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "ProgramDatasets.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/StatementPlan.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <QRegularExpression>
#include <QTest>

using namespace fire;

class OrderedReadsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void noReadWalksAnIndexAgainstAnother();

private:
    void note(const QString& owner);
    static bool boundedByTheKey(const QString& index, const QString& sql);

    test::ProgramWindowsFixture run;
    // The plan of each statement seen, and where.
    std::map<QString, std::pair<QString, QString>> walking; // sql -> (owner, plan)
    std::map<QString, bool> seen;
};

void OrderedReadsTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
}

void OrderedReadsTest::cleanupTestCase()
{
    run.endClass();
}

// The walk reads only the key's entries where the index begins with a column the statement
// holds to one value.
bool OrderedReadsTest::boundedByTheKey(const QString& index, const QString& sql)
{
    const QString first =
        test::rowsAsText(Database::byName(fireDatabase),
                         QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                                        "WHERE RDB$INDEX_NAME = :INDEX_NAME AND "
                                        "RDB$FIELD_POSITION = 0"),
                         {{QStringLiteral("INDEX_NAME"), index}})
            .value(0);
    return !first.isEmpty() && QRegularExpression(QStringLiteral("\\b%1\\s*=\\s*:").arg(first),
                                                  QRegularExpression::CaseInsensitiveOption)
                                   .match(sql)
                                   .hasMatch();
}

void OrderedReadsTest::note(const QString& owner)
{
    static const QRegularExpression walk(
        QStringLiteral("\\bORDER\\s+([A-Z0-9_$]+)\\s+INDEX\\s*\\("));
    for (const Query* query : Query::alive()) {
        const QString sql = query->sql().trimmed();
        if (sql.isEmpty() || seen.count(sql) ||
            !sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            continue;
        seen[sql] = true;
        QString plan;
        try {
            plan = test::statementPlan(Database::byName(fireDatabase), sql);
        } catch (const std::exception&) {
            continue;
        }
        for (const QRegularExpressionMatch& m : walk.globalMatch(plan))
            if (!boundedByTheKey(m.captured(1), sql)) {
                walking[sql] = {owner + QLatin1Char('.') + query->objectName(), plan};
                break;
            }
    }
}

void OrderedReadsTest::noReadWalksAnIndexAgainstAnother()
{
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    QVERIFY(test::visitProgramDatasets([this](const QString& owner) { note(owner); }));
    QVERIFY2(seen.size() > 50, qPrintable(QString::number(seen.size())));
    QStringList found;
    for (const auto& [sql, where] : walking)
        found << where.first + QStringLiteral(": ") + sql + QStringLiteral("\n    ") + where.second;
    for (const QString& one : found)
        qWarning().noquote() << one;
    QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) +
                                         QStringLiteral(" reads walk an index, listed above")));
}

FIRE_TEST_MAIN(OrderedReadsTest)
#include "tst_orderedreads.moc"
