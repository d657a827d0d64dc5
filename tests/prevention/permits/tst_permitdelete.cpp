// Two workstations (A and B): A's occupancy lists its permits, and A's permit window shows a
// permit's lines; B changes a line or the permit, or adds a line, and commits (while A reads
// the question of the list's Delete); A's delete of the permit (from the list) or of the
// line (in the window) is refused with "The record was changed or deleted by another user."
// and B's rows stay. Both used to go by the key, the permit with a line B added after A read
// the list. The permit's lines are read when Delete is pressed: a line B saved before that
// is what A was asked about, and goes with the permit.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/permits/OccupancyPermitsPage.h"
#include "tests/prevention/permits/PermitFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace fire;

class PermitDeleteTest : public QObject {
    Q_OBJECT

private slots:
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
};

void PermitDeleteTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<bool>("line"); // the line in the window, else the permit from the list
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("beforeDelete"); // B saves before A presses the list's Delete
    const QString lineFee = QStringLiteral("UPDATE PERMITS_LIST SET PERMITFEE = 99 WHERE "
                                           "PERMIT_LIST_ID = 11");
    const QString lineAdded = QStringLiteral(
        "INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID, PERMITTYPE, PERMITFEE, PERMITDATE) "
        "VALUES (1, 13, 'FIREWORKS', 75, '2020-06-01')");
    for (const bool line : {false, true}) {
        const char* what = line ? "line" : "permit";
        QTest::addRow("%s, nothing meanwhile", what) << line << QString() << false << false;
        QTest::addRow("%s, B changed the line's fee", what) << line << lineFee << true << false;
        QTest::addRow("%s, B deleted the line", what)
            << line << "DELETE FROM PERMITS_LIST WHERE PERMIT_LIST_ID = 11" << true << false;
    }
    QTest::newRow("permit, B added a line") << false << lineAdded << true << false;
    QTest::newRow("permit, B changed the permit")
        << false << "UPDATE PERMITS SET PERMITNO = 'P-1B' WHERE PERMITID = 1" << true << false;
    QTest::newRow("line, B changed the other line")
        << true << "UPDATE PERMITS_LIST SET PERMITFEE = 1 WHERE PERMIT_LIST_ID = 12" << false
        << false;
    QTest::newRow("permit, B added a line before Delete was pressed")
        << false << lineAdded << false << true;
}

void PermitDeleteTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(bool, line);
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    QFETCH(bool, beforeDelete);
    test::PermitFixture fixture;
    fixture.addPermit(1, QStringLiteral("P-1"), QStringLiteral("2"));
    fixture.addLine(1, 11, QStringLiteral("TENT"), QStringLiteral("50"),
                    QStringLiteral("2020-05-01"));
    fixture.addLine(1, 12, QStringLiteral("1A"), QStringLiteral("10"),
                    QStringLiteral("2020-05-02"));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    Query& permits = dmOccupancy->tqPermits;
    dmOccupancy->PermitIdToLocate = 1;
    permits.close();
    permits.open();
    QCOMPARE(integer(permits, "PERMITID"), 1);
    if (line) {
        // The permit window: the permit in edit, its lines listed, the first line current.
        permits.edit();
        dmOccupancy->OpenPermitLines(1);
        QVERIFY(dmOccupancy->tqPermitList.locate(QStringLiteral("PERMIT_LIST_ID"), 11));
    }

    const auto other = fixture.occupancy.tdb.attachAgain(QStringLiteral("OTHER"));
    const QString rows = QStringLiteral(
        "SELECT 'P', PERMITID, PERMITNO FROM PERMITS UNION ALL SELECT 'L', PERMIT_LIST_ID, "
        "PERMITFEE FROM PERMITS_LIST ORDER BY 1, 2");
    QStringList bLeft;
    const auto bCommits = [&] {
        if (!bSaves.isEmpty())
            test::execOn(*other, bSaves);
        bLeft = test::rowsAsText(*other, rows);
    };
    // The list's question, when the permit is deleted from the list.
    const int asked = line ? 0 : 1;
    if (line) {
        bCommits();
        dmOccupancy->DeletePermitLine();
    } else {
        QWidget host;
        host.setLayout(new QVBoxLayout);
        new OccupancyPermitsPage(&host, [] { return true; });
        test::ChangeWhileAsked::answerYes(answers, beforeDelete, bCommits, [&] {
            test::ModalDriver::click(&host, QStringLiteral("sbDelete"));
        });
    }
    QStringList shown;
    for (const MessageRequest& request : answers.shown())
        shown << request.text;
    const QStringList after = test::rowsAsText(*other, rows);
    if (refused) {
        QCOMPARE(answers.shown().size(), asked + 1);
        QVERIFY2(answers.shown().last().text.endsWith(UpdateSql::recordChangedText()),
                 qPrintable(shown.join(QLatin1Char('\n'))));
        QCOMPARE(after, bLeft);
        return;
    }
    QVERIFY2(answers.shown().size() == asked, qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY(!after.join(QLatin1Char(' ')).contains(QLatin1String("L|11|")));
    QCOMPARE(after.filter(QStringLiteral("P|1|")).isEmpty(), !line);
}

FIRE_TEST_MAIN(PermitDeleteTest)
#include "tst_permitdelete.moc"
