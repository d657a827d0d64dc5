// Two workstations on one database (A and B): A's duty dialog or crew dialog saves, A's duty
// lists remove a duty or a crew member, A deletes the duty roster, each after B changed, deleted
// or added a row and committed. Each of A's actions is refused with "The record was changed or
// deleted by another user." and B's rows stay as B left them. The dialogs' saves used to read
// the row again and write over B's change (a crew row B deleted came back); the remove and the
// roster delete went by the key.
#include "DutyFixture.h"

#include "personnel/duties/DutyRowActions.h"
#include "personnel/duties/TdmDutyCrew.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "personnel/duties/TdmStationDuties.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QTest>

using namespace fire;
using test::DutyFixture;

namespace {

const QString everything = QStringLiteral(
    "SELECT 'R', DUTY_ROSTER_ID, COMPANY_ID, OFFICER_IN_CHARGE FROM DUTYROSTER UNION ALL "
    "SELECT 'D', DUTY_PERFORMED_ID, DUTY_CODE, COMPLETED FROM DUTY_PERFORMED UNION ALL "
    "SELECT 'C', DUTY_CREW_ID, EMPLOYEE_ID, DUTY_ROSTER_ID FROM DUTY_CREW ORDER BY 1, 2");

} // namespace

class DutyLostUpdatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actionAfterAnotherWorkstationsChange_data();
    void actionAfterAnotherWorkstationsChange();

private:
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<Database> other; // workstation B
    std::unique_ptr<DutyFixture> fx;
};

void DutyLostUpdatesTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    fx = std::make_unique<DutyFixture>(*fixture.tdb);
    fx->addCode(1, QStringLiteral("MOP"), QStringLiteral("Mop floors"), {}, {});
    fx->addCode(2, QStringLiteral("HOSE"), QStringLiteral("Roll hose"), {}, {});
    fx->addPerson(1, QStringLiteral("11001"), QStringLiteral("101"), QStringLiteral("ADAMS"));
    fx->addPerson(2, QStringLiteral("11001"), QStringLiteral("102"), QStringLiteral("BAKER"));
    fx->addDutyRoster(60, DutyFixture::monday());
    fx->addCrew(70, 60, 1);
    fx->addDuty(61, 60, QStringLiteral("MOP"), 1);
    fx->addDuty(62, 60, QStringLiteral("HOSE"), 1);
}

void DutyLostUpdatesTest::cleanup()
{
    fx.reset();
    other.reset();
    fixture.stop();
    settings.reset();
}

void DutyLostUpdatesTest::actionAfterAnotherWorkstationsChange_data()
{
    // save, remove, individual remove, roster delete, crew remove
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");

    const QString completed =
        QStringLiteral("UPDATE DUTY_PERFORMED SET COMPLETED = 1 WHERE DUTY_PERFORMED_ID = 61");
    const QString gone = QStringLiteral("DELETE FROM DUTY_PERFORMED WHERE DUTY_PERFORMED_ID = 61");
    const QString otherDuty =
        QStringLiteral("UPDATE DUTY_PERFORMED SET COMPLETED = 1 WHERE DUTY_PERFORMED_ID = 62");
    QTest::newRow("save, nothing meanwhile") << "save" << QString() << false;
    QTest::newRow("save over B's completed") << "save" << completed << true;
    QTest::newRow("save of a duty B deleted") << "save" << gone << true;
    QTest::newRow("remove, nothing meanwhile") << "remove" << QString() << false;
    QTest::newRow("remove of B's changed duty") << "remove" << completed << true;
    QTest::newRow("remove of a duty B deleted") << "remove" << gone << true;
    QTest::newRow("remove, B changed another duty") << "remove" << otherDuty << false;
    QTest::newRow("individual remove of B's changed duty")
        << "individual remove" << completed << true;
    QTest::newRow("roster delete, nothing meanwhile") << "roster delete" << QString() << false;
    QTest::newRow("roster delete over B's changed duty") << "roster delete" << completed << true;
    QTest::newRow("roster delete over B's added duty")
        << "roster delete"
        << "INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID, DUTY_CODE, TIME_SPENT, "
           "COMPLETED, EMPLOYEE_ID) VALUES (63, 60, 'MOP', 0, 0, 2)"
        << true;
    QTest::newRow("roster delete over B's added crew")
        << "roster delete"
        << "INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID, EMPLOYEE_ID) VALUES (71, 60, 2)"
        << true;
    QTest::newRow("roster delete over B's officer")
        << "roster delete"
        << "UPDATE DUTYROSTER SET OFFICER_IN_CHARGE = 2 WHERE DUTY_ROSTER_ID = 60" << true;
    // The crew dialog writes the row as it read it when it opened.
    QTest::newRow("crew save, nothing meanwhile") << "crew save" << QString() << false;
    QTest::newRow("crew save over B's changed crew row")
        << "crew save"
        << "UPDATE DUTY_CREW SET EMPLOYEE_ID = 2 WHERE DUTY_CREW_ID = 70" << true;
    QTest::newRow("crew save over B's rewrite of the same person")
        << "crew save"
        << "UPDATE DUTY_CREW SET EMPLOYEE_ID = 1 WHERE DUTY_CREW_ID = 70" << true;
    QTest::newRow("crew save of a crew row B deleted")
        << "crew save"
        << "DELETE FROM DUTY_CREW WHERE DUTY_CREW_ID = 70" << true;
    // The crew member's duties are unassigned as the lists showed them.
    QTest::newRow("crew remove, nothing meanwhile") << "crew remove" << QString() << false;
    QTest::newRow("crew remove over B's completed duty") << "crew remove" << completed << true;
    QTest::newRow("crew remove over B's duty added for him")
        << "crew remove"
        << "INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID, DUTY_CODE, TIME_SPENT, "
           "COMPLETED, EMPLOYEE_ID) VALUES (63, 60, 'MOP', 0, 1, 1)"
        << true;
}

void DutyLostUpdatesTest::actionAfterAnotherWorkstationsChange()
{
    QFETCH(QString, action);
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);

    // A reads as its windows read: the duty roster with its lists, or the duty dialog.
    TdmStationDuties duties;
    duties.OpenQueries();
    QVERIFY(duties.FindDutyRoster(QStringLiteral("E1"), QStringLiteral("11001"), QString(),
                                  DutyFixture::monday()));
    duties.SetIndividual(1);
    TdmDutyPerformed dialog;
    QVERIFY(dialog.OpenDutyRoster(60));
    QVERIFY(dialog.LoadDuty(60, 61));
    TdmDutyCrew crewDialog;
    QVERIFY(crewDialog.OpenDutyRoster(60));
    QVERIFY(crewDialog.LoadCrewMember(60, 70));

    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    const QStringList bLeft = test::rowsAsText(*other, everything);

    QString failure;
    try {
        if (action == QLatin1String("save"))
            dialog.SaveDuty(61, 1, 2.5, false, QStringLiteral("MOP"));
        else if (action == QLatin1String("remove") || action == QLatin1String("individual remove"))
            DutyRowActions::removeDuty(60, 61, duties.DutiesAsShown());
        else if (action == QLatin1String("crew remove"))
            DutyRowActions::removeCrew(60, 70, duties.DutiesAsShown());
        else if (action == QLatin1String("crew save"))
            crewDialog.SaveCrewMember(70, 2);
        else
            duties.DeleteDutyRoster();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    const QStringList after = test::rowsAsText(*other, everything);
    if (refused) {
        // The dialog's dataset names itself before the text.
        QVERIFY2(failure.endsWith(UpdateSql::recordChangedText()), qPrintable(failure));
        QCOMPARE(after, bLeft);
        return;
    }
    QCOMPARE(failure, QString());
    if (action == QLatin1String("roster delete"))
        QCOMPARE(after, QStringList());
    else if (action == QLatin1String("crew remove"))
        QCOMPARE(after, (QStringList{"D|61|MOP|0", "D|62|HOSE|0", "R|60|E1|0"}));
    else if (action == QLatin1String("crew save"))
        QVERIFY(after.contains(QStringLiteral("C|70|2|60")));
    else if (action == QLatin1String("save"))
        QCOMPARE(test::rowsAsText(*other, QStringLiteral("SELECT TIME_SPENT FROM DUTY_PERFORMED "
                                                         "WHERE DUTY_PERFORMED_ID = 61")),
                 QStringList{"2.5"});
    else
        QVERIFY(!after.join(QLatin1Char(' ')).contains(QLatin1String("D|61|")));
}

FIRE_TEST_MAIN(DutyLostUpdatesTest)
#include "tst_dutylostupdates.moc"
