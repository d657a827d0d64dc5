// Two workstations (A and B): A's occupancy shows an inspection with its violations and A
// presses Delete; while A reads the question, B changes the inspection or a violation, or
// adds one, and commits; A's delete is refused with "The record was changed or deleted by
// another user." and B's rows stay. The violations used to go by the inspection's number,
// B's corrected violation with them. They are read when Delete is pressed: a violation B
// saved before that is what A was asked about, and goes with the inspection.
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "prevention/inspections/OccupancyInspectionsPage.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "tests/prevention/inspections/InspectionFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace fire;

class InspectionDeleteTest : public QObject {
    Q_OBJECT

private slots:
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
};

void InspectionDeleteTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("beforeDelete"); // B saves before A presses Delete
    QTest::newRow("nothing meanwhile") << QString() << false << false;
    QTest::newRow("a violation corrected")
        << "UPDATE INSPECTIONVIOLATIONS SET CORRECTIONDESC = 'fixed by B' WHERE ID = 1" << true
        << false;
    const QString added = QStringLiteral(
        "INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID, VIOLATIONNO, CODESOURCEID, "
        "VIOLATIONTYPE) VALUES (5, 3, '1A.1', 'IFC', 'M')");
    QTest::newRow("a violation added") << added << true << false;
    QTest::newRow("the inspection") << "UPDATE INSPECTIONS SET REINSPECTFLAG = '6' WHERE "
                                       "INSPECTIONNO = 5"
                                    << true << false;
    QTest::newRow("another inspection's violation")
        << "UPDATE INSPECTIONVIOLATIONS SET CORRECTIONDESC = 'B' WHERE ID = 9" << false << false;
    QTest::newRow("a violation added before Delete was pressed") << added << false << true;
}

void InspectionDeleteTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    QFETCH(bool, beforeDelete);
    test::InspectionFixture fixture;
    fixture.addInspection(5);
    fixture.addViolation(5, 1, QStringLiteral("1A"));
    fixture.addViolation(5, 2, QStringLiteral("1"));
    fixture.addInspection(6, QStringLiteral("2018-03-01 09:00:00"));
    fixture.addViolation(6, 9, QStringLiteral("1"));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    dmOccupancy->InspectionNoToLocate = 5;
    QWidget host;
    host.setLayout(new QVBoxLayout);
    new OccupancyInspectionsPage(&host, [] { return true; });
    QCOMPARE(dmOccupancy->tqInspections.fieldByName(QStringLiteral("INSPECTIONNO")).asInteger(), 5);
    QCOMPARE(dmOccupancy->tqViolations.recordCount(), 2);

    const auto other = fixture.occupancy.tdb.attachAgain(QStringLiteral("OTHER"));
    const QString rows = QStringLiteral(
        "SELECT 'I', INSPECTIONNO, REINSPECTFLAG FROM INSPECTIONS UNION ALL SELECT 'V', ID, "
        "CORRECTIONDESC FROM INSPECTIONVIOLATIONS ORDER BY 1, 2");
    QStringList bLeft;
    const auto bCommits = [&] {
        if (!bSaves.isEmpty())
            test::execOn(*other, bSaves);
        bLeft = test::rowsAsText(*other, rows);
    };
    test::ChangeWhileAsked::answerYes(answers, beforeDelete, bCommits, [&] {
        test::ModalDriver::click(&host, QStringLiteral("sbDelete"));
    });
    const bool deleted = fixture.count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONS WHERE "
                                                      "INSPECTIONNO = 5")) == 0;
    QStringList shown;
    for (const MessageRequest& request : answers.shown())
        shown << request.text;
    QVERIFY2(deleted == !refused, qPrintable(shown.join(QLatin1Char('\n'))));
    if (refused) {
        QCOMPARE(answers.shown().size(), 2);
        QVERIFY2(answers.shown().last().text.endsWith(UpdateSql::recordChangedText()),
                 qPrintable(answers.shown().last().text));
        QCOMPARE(test::rowsAsText(*other, rows), bLeft);
        return;
    }
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(test::rowsAsText(*other, rows).filter(QStringLiteral("I|5|")), QStringList());
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS WHERE "
                                          "INSPECTIONNO = 5")),
             0);
}

FIRE_TEST_MAIN(InspectionDeleteTest)
#include "tst_inspectiondelete.moc"
