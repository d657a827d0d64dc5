// A typed search text matches itself in a LIKE condition: '%', '_' and '\' are no wildcards
// (a typed "10%" used to match every text beginning with "10"), in the begins-with and the
// contains forms, and the longest text of its box still fits the parameter's cast.
#include "platform/data/LikePattern.h"
#include "platform/data/Query.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// Checks that text typed into a search matches literally once LikePattern has escaped it. The
// escaping is compared as plain strings first; the patterns are then run by the database engine
// through matches(), which pairs each with the condition LikePattern builds. Both halves are
// needed, because an escaped pattern works only if the condition treats the backslash as its
// escape character. A single test database is created before the first test and released after the
// last.
class LikePatternTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void escaped_data();
    void escaped();
    void matchesItself_data();
    void matchesItself();
    void longestTextFits();

private:
    bool matches(const QString& value, const QString& pattern, int maxTyped);

    std::unique_ptr<test::TestDatabase> tdb;
};

void LikePatternTest::initTestCase()
{
    tdb = std::make_unique<test::TestDatabase>();
}

void LikePatternTest::cleanupTestCase()
{
    tdb.reset();
}

// Tells whether the engine finds that value LIKE pattern. maxTyped is the length of the text
// before escaping, not that of the pattern: a typed "10%" counts 3, though its contains pattern
// has 6 characters.
bool LikePatternTest::matches(const QString& value, const QString& pattern, int maxTyped)
{
    // RDB$DATABASE holds exactly one row, so the count is 1 when the condition is true and 0 when
    // it is not. The cast gives the bare parameter a type.
    Query q(QStringLiteral("FIRE"),
            QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE ") +
                LikePattern::condition(QStringLiteral("CAST(:VALUE AS VARCHAR(200))"),
                                       QStringLiteral("P"), maxTyped));
    q.paramByName(QStringLiteral("VALUE")).setValue(value);
    q.paramByName(QStringLiteral("P")).setValue(pattern);
    q.open();
    return q.field(0).asInteger() == 1;
}

void LikePatternTest::escaped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Attack"
                           << "Attack";
    QTest::newRow("percent") << "10%"
                             << "10\\%";
    QTest::newRow("underscore") << "a_b"
                                << "a\\_b";
    // In the C++ literals each backslash is doubled: the typed text ends in one backslash and the
    // escaped text in two.
    QTest::newRow("backslash") << "C:\\"
                               << "C:\\\\";
    QTest::newRow("quote stays") << "O'Neil"
                                 << "O'Neil";
    QTest::newRow("empty") << ""
                           << "";
}

void LikePatternTest::escaped()
{
    QFETCH(QString, typed);
    QFETCH(QString, escaped);
    QCOMPARE(LikePattern::escaped(typed), escaped);
    // Only the typed part is escaped; the percent signs added around it must stay bare to work as
    // wildcards.
    QCOMPARE(LikePattern::beginsWith(typed), escaped + QLatin1Char('%'));
    QCOMPARE(LikePattern::contains(typed), QLatin1Char('%') + escaped + QLatin1Char('%'));
}

void LikePatternTest::matchesItself_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("begins");
    QTest::addColumn<bool>("contains");
    QTest::newRow("percent typed, percent held") << "10% off"
                                                 << "10%" << true << true;
    // The pattern is 10\%%, which needs a real percent sign after "10"; unescaped, it would match
    // "100 units".
    QTest::newRow("percent typed, digit held") << "100 units"
                                               << "10%" << false << false;
    QTest::newRow("underscore typed, other held") << "1x0"
                                                  << "1_0" << false << false;
    // Held further in, so only the contains form finds it, which shows that the escaped underscore
    // still matches a real one.
    QTest::newRow("underscore typed, held") << "a 1_0"
                                            << "1_0" << false << true;
    QTest::newRow("backslash") << "C:\\work"
                               << "C:\\w" << true << true;
    QTest::newRow("inside") << "Supply line"
                            << "ply" << false << true;
    QTest::newRow("as typed, case kept") << "Attack"
                                         << "attack" << false << false;
}

void LikePatternTest::matchesItself()
{
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(bool, begins);
    QFETCH(bool, contains);
    // The table's typed texts are a few characters long.
    const int length = static_cast<int>(typed.size());
    QCOMPARE(matches(value, LikePattern::beginsWith(typed), length), begins);
    QCOMPARE(matches(value, LikePattern::contains(typed), length), contains);
}

void LikePatternTest::longestTextFits()
{
    // Every character escaped, and both wildcards: no truncation error.
    const QString typed(100, QLatin1Char('%'));
    // The 100 percent signs escape to 200 characters, and the two wildcards make 202, though
    // maxTyped is only 100.
    QVERIFY(matches(typed, LikePattern::contains(typed), 100));
    // The pattern asks for 100 literal percent signs and the value has one. Had the escapes been
    // lost, it would be all wildcards and match.
    QVERIFY(!matches(QStringLiteral("%"), LikePattern::beginsWith(typed), 100));
}

FIRE_TEST_MAIN(LikePatternTest)
#include "tst_likepattern.moc"
