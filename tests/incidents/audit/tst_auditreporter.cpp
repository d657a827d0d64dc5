// The audit as its callers run it: one reporter for many exposures, the answer and the
// ordered texts with their rules and fields, the two mended faults (a missing alarm date and
// an invalid type used to pass unnoticed), a database error reaching the caller, and the
// INCIDENTVERIFIED record of the answer.
#include "AuditTexts.h"
#include "incidents/audit/IncidentVerified.h"
#include "incidents/audit/TAuditReporter.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DatabaseError.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDateTime>
#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Runs the audit against a test database: store() writes an exposure from a short text of
// key=value parts, describe() copies its identity into the reporter's public fields, and Audit()
// gives the answer and leaves what it found in Messages and Errors. The reporter keeps its fields
// between calls, so a test that audits twice changes them, or the database, in between. The last
// test leaves the reporter out and drives IncidentVerified directly, reading the outcome back
// through stampOf().
class AuditReporterTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a test may drop tables or
    // delete codes without touching the next.
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void failingThenCleanAnswersTrueWithEmptyList();
    void noIncidentAnswersFalseWithEmptyList();
    void aCodeListEditCountsFromTheNextAudit();
    void mends_data();
    void mends();
    void errorsKeepRuleAndFields();
    void databaseErrorReachesCallerWithWhatWasFound();
    void verifiedRecord();

private:
    test::StoredIncident store(const QString& description)
    {
        return test::IncidentFixture().store(description);
    }
    // Sets all five identity fields together, so nothing of the previous exposure remains.
    // Messages and Errors are left alone: emptying them is up to Audit().
    static void describe(TAuditReporter& reporter, const test::StoredIncident& incident)
    {
        reporter.IncidentId = incident.id;
        reporter.IncidentType = incident.type;
        reporter.FDID = incident.fdid;
        reporter.IncidentNo = incident.incidentNo;
        reporter.Exposure = incident.exposure;
    }
    // A null answer can mean no row or a row with a null DATE_STAMP, which is why verifiedRecord
    // also counts the rows.
    QVariant stampOf(int id)
    {
        return tdb->scalar(
            QStringLiteral("SELECT DATE_STAMP FROM INCIDENTVERIFIED WHERE ID = %1").arg(id));
    }
    std::unique_ptr<test::TestDatabase> tdb;
};

void AuditReporterTest::failingThenCleanAnswersTrueWithEmptyList()
{
    const auto failing = store(QStringLiteral("actions="));
    const auto clean = store(QStringLiteral("actions=32"));
    TAuditReporter reporter;
    describe(reporter, failing);
    QVERIFY(!reporter.Audit());
    QCOMPARE(reporter.Messages, QStringList{B3});
    describe(reporter, clean);
    QVERIFY(reporter.Audit());
    // B3 from the failing run must be gone: the lists hold the latest audit, not a sum.
    QCOMPARE(reporter.Messages, QStringList{});
    QVERIFY(reporter.Errors.isEmpty());
    // The caller's own texts stay as it set them.
    QCOMPARE(reporter.IncidentNo, clean.incidentNo);
    QCOMPARE(reporter.Exposure, clean.exposure);
}

void AuditReporterTest::noIncidentAnswersFalseWithEmptyList()
{
    TAuditReporter reporter;
    describe(reporter, store(QStringLiteral("actions=")));
    QVERIFY(!reporter.Audit());
    // The list must hold something here, or finding it empty after the next audit would prove
    // nothing.
    QVERIFY(!reporter.Messages.isEmpty());
    // The other four fields still describe the failing exposure, so the ID alone decides. A false
    // answer therefore doesn't promise a text to show.
    reporter.IncidentId = 0;
    QVERIFY(!reporter.Audit());
    QVERIFY(reporter.Messages.isEmpty());
    QVERIFY(reporter.Errors.isEmpty());
}

// One reporter serves every incident window of a session: a code list it read for an earlier
// audit must not hide an edit of the list made since.
void AuditReporterTest::aCodeListEditCountsFromTheNextAudit()
{
    const auto incident = store(QStringLiteral("actions=32"));
    TAuditReporter reporter;
    describe(reporter, incident);
    QVERIFY(reporter.Audit());
    // Runs past the reporter, which has already audited with the code present. The subquery limits
    // the delete to one heading, since a code is unique only together with its title.
    tdb->exec(QStringLiteral("DELETE FROM FIRECODES WHERE CODE = '321' AND TITLE_ID = (SELECT "
                             "TITLE_ID FROM FIRECODEHEADING WHERE TITLE = 'INCIDENT TYPE')"));
    QVERIFY(!reporter.Audit());
    // value(0) yields an empty string on an empty list, so a missing text fails the comparison
    // instead of asserting.
    QCOMPARE(reporter.Messages.value(0), B0("321"));
}

void AuditReporterTest::mends_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");

    // Parts left out keep the fixture's defaults, here type 321.
    QTest::newRow("null alarm on 321") << "alarm=" << QStringList{B8};
    QTest::newRow("null alarm on 611 with aid 3") << "type=611;aid=3;alarm=" << QStringList{B8};
    // With no row at all, B8 is expected just as for a null date, and D4 follows it.
    QTest::newRow("no alarm row on 611 with aid 3")
        << "type=611;aid=3;actions=93;alarmrow=no" << QStringList{B8, D4};
    QTest::newRow("type 12A") << "type=12A" << QStringList{B0("12A")};
    QTest::newRow("empty type") << "type=" << QStringList{B0("")};
    // The 32 in B6 is the fixture's default action, as this row names none. 12A and UUU expect B0
    // alone.
    QTest::newRow("type 999") << "type=999" << QStringList{B0("999"), B6(32, "999")};
    QTest::newRow("type UUU") << "type=UUU" << QStringList{B0("UUU")};
    // An invalid type doesn't end the audit: B1 and B3 still follow B0.
    QTest::newRow("type 12A with other errors")
        << "type=12A;exposure=1;actions=" << QStringList{B0("12A"), B1, B3};
}

void AuditReporterTest::mends()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    TAuditReporter reporter;
    describe(reporter, store(incident));
    QVERIFY(!reporter.Audit());
    QCOMPARE(reporter.Messages, texts);
}

void AuditReporterTest::errorsKeepRuleAndFields()
{
    TAuditReporter reporter;
    // Of the two actions, 86 passes with type 711 and 92 gives B6; loctype=2 gives B14.
    describe(reporter, store(QStringLiteral("type=711;actions=86,92;loctype=2")));
    QVERIFY(!reporter.Audit());
    const QList<AuditError> expected{
        {QStringLiteral("B6"),
         {QStringLiteral("ACTION_TAKEN.ACTIONTAKEN"),
          QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION.INCIDENTTYPE")},
         B6(92, QStringLiteral("711"))},
        {QStringLiteral("B14"),
         {QStringLiteral("INCIDENTADDRESS.LOCATIONTYPE"),
          QStringLiteral("INCIDENTADDRESS.CROSSSTREET")},
         B14Cross},
    };
    QCOMPARE(reporter.Errors, expected);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(reporter.Messages, (QStringList{expected.at(0).text, expected.at(1).text}));
}

void AuditReporterTest::databaseErrorReachesCallerWithWhatWasFound()
{
    const auto incident = store(QStringLiteral("actions="));
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                             "'2001-02-03 04:05:06')")
                  .arg(incident.id));
    // The dates section reads the wildland module, which this database lacks.
    for (const ModuleTable& t : ModuleTables::All())
        if (QLatin1String(t.parent) == QLatin1String("WILDLANDINCIDENT"))
            tdb->exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t.table)));
    // Dropped after its child tables, so that no reference from them can block it.
    tdb->exec(QStringLiteral("DROP TABLE WILDLANDINCIDENT"));
    TAuditReporter reporter;
    describe(reporter, incident);
    bool raised = false;
    try {
        reporter.Audit();
    } catch (const DatabaseError&) {
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(reporter.Messages, QStringList{B3});
    // The old stamp set above makes any write visible: a failed audit must neither refresh nor
    // delete the record.
    QCOMPARE(stampOf(incident.id).toDateTime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    QVERIFY(!tdb->db().inTransaction());
}

void AuditReporterTest::verifiedRecord()
{
    const int id = store(QString()).id;
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));

    // One second of slack covers a stamp stored more coarsely than the clock reads. The later
    // checks reuse this bound.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    IncidentVerified::Record(id, true);
    QVERIFY(stampOf(id).toDateTime() >= before);

    tdb->exec(QStringLiteral("UPDATE INCIDENTVERIFIED SET DATE_STAMP = '2001-02-03 04:05:06'"));
    IncidentVerified::Record(id, true, IncidentVerified::Stamp::KeepExisting);
    QCOMPARE(stampOf(id).toDateTime(), old);

    IncidentVerified::Record(id, true, IncidentVerified::Stamp::Refresh);
    QVERIFY(stampOf(id).toDateTime() >= before);

    IncidentVerified::Record(id, false);
    QVERIFY(stampOf(id).isNull());
    // Recording false again with no row left must be harmless.
    IncidentVerified::Record(id, false);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED")).toInt(), 0);

    // With no stamp to keep, KeepExisting must still write a current one.
    IncidentVerified::Record(id, true, IncidentVerified::Stamp::KeepExisting);
    QVERIFY(stampOf(id).toDateTime() >= before);
}

FIRE_TEST_MAIN(AuditReporterTest)
#include "tst_auditreporter.moc"
