// Two workstations (A and B): A's occupancy shows an inspection with its violations; B
// changes the inspection or a violation, or adds one, and commits; A's delete is refused
// with "The record was changed or deleted by another user." and B's rows stay. The
// violations used to go by the inspection's number, B's corrected violation with them.
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "tests/prevention/inspections/InspectionFixture.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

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
    QTest::newRow("nothing meanwhile") << QString() << false;
    QTest::newRow("a violation corrected")
        << "UPDATE INSPECTIONVIOLATIONS SET CORRECTIONDESC = 'fixed by B' WHERE ID = 1" << true;
    QTest::newRow("a violation added")
        << "INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID, VIOLATIONNO, CODESOURCEID, "
           "VIOLATIONTYPE) VALUES (5, 3, '1A.1', 'IFC', 'M')"
        << true;
    QTest::newRow("the inspection") << "UPDATE INSPECTIONS SET REINSPECTFLAG = '6' WHERE "
                                       "INSPECTIONNO = 5"
                                    << true;
    QTest::newRow("another inspection's violation")
        << "UPDATE INSPECTIONVIOLATIONS SET CORRECTIONDESC = 'B' WHERE ID = 9" << false;
}

void InspectionDeleteTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    test::InspectionFixture fixture;
    fixture.addInspection(5);
    fixture.addViolation(5, 1, QStringLiteral("1A"));
    fixture.addViolation(5, 2, QStringLiteral("1"));
    fixture.addInspection(6, QStringLiteral("2018-03-01 09:00:00"));
    fixture.addViolation(6, 9, QStringLiteral("1"));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    dmOccupancy->InspectionNoToLocate = 5;
    dmOccupancy->tqInspections.open();
    QCOMPARE(dmOccupancy->tqInspections.fieldByName(QStringLiteral("INSPECTIONNO")).asInteger(), 5);
    QCOMPARE(dmOccupancy->tqViolations.recordCount(), 2);

    const auto other = fixture.occupancy.tdb.attachAgain(QStringLiteral("OTHER"));
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    const QString rows = QStringLiteral(
        "SELECT 'I', INSPECTIONNO, REINSPECTFLAG FROM INSPECTIONS UNION ALL SELECT 'V', ID, "
        "CORRECTIONDESC FROM INSPECTIONVIOLATIONS ORDER BY 1, 2");
    const QStringList bLeft = test::rowsAsText(*other, rows);

    const bool deleted = dmOccupancy->DeleteInspection();
    QStringList shown;
    for (const MessageRequest& request : answers.shown())
        shown << request.text;
    QVERIFY2(deleted == !refused, qPrintable(shown.join(QLatin1Char('\n'))));
    if (refused) {
        QCOMPARE(answers.shown().size(), 1);
        QVERIFY2(answers.shown().first().text.endsWith(UpdateSql::recordChangedText()),
                 qPrintable(answers.shown().first().text));
        QCOMPARE(test::rowsAsText(*other, rows), bLeft);
        return;
    }
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(test::rowsAsText(*other, rows).filter(QStringLiteral("I|5|")), QStringList());
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS WHERE "
                                          "INSPECTIONNO = 5")),
             0);
}

FIRE_TEST_MAIN(InspectionDeleteTest)
#include "tst_inspectiondelete.moc"
