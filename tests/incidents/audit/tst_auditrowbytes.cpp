// A row the stream keeps as the engine's bytes answers the rules' tests from the bytes where
// it can (codes, empty fields, whole numbers, date-times) and must answer exactly as the same
// tests over the converted value do: CHAR blanks, tabs, a blank outside ASCII, digits after
// blanks, nulls, numbers too large, finer than milliseconds.
#include "incidents/audit/AuditConventions.h"
#include "incidents/audit/AuditRowSet.h"
#include "platform/data/Database.h"
#include "platform/data/firebird/Firebird.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

class AuditRowBytesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanupTestCase() { tdb.reset(); }

    void bytesAnswerAsTheValueDoes_data();
    void bytesAnswerAsTheValueDoes();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void AuditRowBytesTest::bytesAnswerAsTheValueDoes_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("code");
    const QList<std::pair<const char*, const char*>> cases = {
        {"CAST('611' AS CHAR(6))", "611"},
        {"CAST('  12A ' AS VARCHAR(10))", "12A"},
        {"CAST(ASCII_CHAR(9) || '7' || ASCII_CHAR(10) AS VARCHAR(10))", "7"},
        {"CAST('   ' AS VARCHAR(10))", ""},
        {"CAST('' AS CHAR(3))", ""},
        {"CAST(_UTF8 '"
         "\xc2\xa0"
         "5"
         "\xc2\xa0"
         "' AS VARCHAR(10) CHARACTER SET UTF8)",
         "5"},
        {"CAST('NNN' AS VARCHAR(4))", "NN"},
        {"CAST('-12' AS VARCHAR(4))", "-12"},
        {"CAST('99999999999' AS VARCHAR(12))", "99999999999"},
        {"CAST(NULL AS VARCHAR(4))", ""},
        {"CAST(NULL AS INTEGER)", "0"},
        {"CAST(-3 AS SMALLINT)", "-3"},
        {"CAST(9876543210 AS BIGINT)", "9876543210"},
        {"CAST(2.50 AS NUMERIC(6, 2))", "2.50"},
        {"CAST('2024-03-02 09:15:30.1234' AS TIMESTAMP)", ""},
        {"CAST('2024-03-02 23:59:59.999' AS TIMESTAMP)", ""},
        {"CAST('1899-12-29 12:00:00' AS TIMESTAMP)", ""},
        {"CAST('2024-02-29' AS DATE)", ""},
        {"CAST(NULL AS TIMESTAMP)", ""},
    };
    for (const auto& [expression, code] : cases)
        QTest::newRow(expression) << QString::fromUtf8(expression) << QString::fromUtf8(code);
}

void AuditRowBytesTest::bytesAnswerAsTheValueDoes()
{
    QFETCH(QString, expression);
    QFETCH(QString, code);
    Database& db = tdb->db();
    db.read([&](fb::TransactionHandle& t) {
        fb::Statement st(db.attachment(), t,
                         QStringLiteral("SELECT %1 AS V FROM RDB$DATABASE").arg(expression));
        st.open(t);
        QVERIFY(st.fetch());
        const QVariant value = st.value(0);
        auto table = std::make_shared<const AuditTable>(QStringLiteral("T"),
                                                        QStringList{QStringLiteral("V")});
        AuditRowSet kept(table);
        kept.addUnconverted(st);
        kept.seal();
        QCOMPARE(kept.rows().size(), std::size_t(1));
        const QString column = QStringLiteral("V");
        // Each test on a row of its own, so that none reads a value another converted.
        const auto fresh = [&]() {
            auto set = std::make_unique<AuditRowSet>(table);
            set->addUnconverted(st);
            set->seal();
            return set;
        };
        QCOMPARE(fresh()->rows().front().isEmpty(column), AuditConventions::isEmpty(value));
        QCOMPARE(fresh()->rows().front().is(column, code), AuditConventions::textIs(value, code));
        QCOMPARE(fresh()->rows().front().readsAs(column), AuditConventions::readsAs(value));
        QCOMPARE(fresh()->rows().front().wholeNumber(column), AuditConventions::wholeNumber(value));
        if (value.isNull() || value.canConvert<QDateTime>())
            QCOMPARE(fresh()->rows().front().dateTime(column), AuditConventions::dayCount(value));
        // Once converted, the row answers from the value.
        const AuditRow& row = kept.rows().front();
        QCOMPARE(row.value(column), value);
        QCOMPARE(row.isEmpty(column), AuditConventions::isEmpty(value));
        QCOMPARE(row.is(column, code), AuditConventions::textIs(value, code));
        st.close();
    });
}

FIRE_TEST_GUILESS_MAIN(AuditRowBytesTest)
#include "tst_auditrowbytes.moc"
