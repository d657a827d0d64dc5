// The warrants of an investigation: numbered by date served, a new warrant of type "1" whose
// number is drawn (a failed draw used to start a warrant numbered 0), stored with a new
// investigation that was not stored yet, the name of the person served, and code buttons
// that only maintain their code lists.
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvWarrants.h"
#include "prevention/investigations/TframEditWarrant.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace fire;

// Runs the warrant module against a test database, with a session opened before each test and
// closed after it. The tests drive dmInvWarrants through its own calls, or through the warrant
// frame, and mostly read the tables back by SQL, so they check what was stored as well as what a
// dataset shows. Both modules keep an investigation id and must name the same one before a warrant
// is added: investigation() sees to that, and the test of a new investigation sets the ids itself.
// The helper person() stores people for the tests about the person served.
class InvestigationWarrantsTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listIsNumberedByDateServed();
    void failedKeyDrawStartsNoWarrant();
    void newWarrantOfNewInvestigation_data();
    void newWarrantOfNewInvestigation();
    void deletedInvestigationKeepsNoWarrant();
    void servedPersonName_data();
    void servedPersonName();
    void frameStoresThePersonServedAndShowsTheName();
    void codeButtonsOnlyMaintainTheirLists_data();
    void codeButtonsOnlyMaintainTheirLists();

private:
    // A stored investigation the warrant module works on.
    int investigation()
    {
        // The incident and investigation ids go to dm first, then the same investigation id to the
        // warrant module, which keeps its own copy; with different ids a warrant would be added to
        // another investigation than the one the test checks.
        dm->IncidentId = incident;
        dm->InvestigationId = fixture->investigation(incident);
        dmInvWarrants->InvestigationId = dm->InvestigationId;
        return dm->InvestigationId;
    }
    // A person of the investigation with a name of its own; the PERSONID.
    int person(int investigationId, const QString& last, const QString& first,
               const QString& middle)
    {
        // The number is drawn from the generator, so several people can be added in one test
        // without their keys colliding.
        const int name =
            tdb->scalar(QStringLiteral("SELECT GEN_ID(NAME_GEN, 1) FROM RDB$DATABASE")).toInt();
        // The three names go in through one arg call, which fills %2 to %4 in a single pass; with
        // separate calls a name holding a percent marker would itself be filled.
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME) "
                                 "VALUES (%1, '%2', '%3', '%4')")
                      .arg(name)
                      .arg(last, first, middle));
        // %2 stands twice: the one drawn number becomes both PERSONID and NAME_ID. That is why the
        // tests can use the returned number for OWNERNAMEID and for deleting the person again.
        tdb->exec(QStringLiteral("INSERT INTO INVESTIGATIONPEOPLE (INVESTIGATIONID, PERSONID, "
                                 "NAME_ID) VALUES (%1, %2, %2)")
                      .arg(investigationId)
                      .arg(name));
        return name;
    }
};

void InvestigationWarrantsTest::init()
{
    startSession({}, false);
    QVERIFY(dmInvWarrants);
    // cleanup relies on this parent: a QObject deletes its children, so dropping dm takes the
    // warrant module with it.
    QCOMPARE(dmInvWarrants->parent(), dm.get());
}

void InvestigationWarrantsTest::cleanup()
{
    dm.reset();
    // The global pointer must be empty once dm is gone, or the next test would reach a deleted
    // module.
    QVERIFY(!dmInvWarrants);
    endSession();
}

void InvestigationWarrantsTest::listIsNumberedByDateServed()
{
    investigation();
    QMap<QString, int> served;
    // The dates are added out of order, third, first, second, then none, so a list in order of
    // entry would not match the expected one.
    for (const char* date : {"2024-03-03", "2024-01-01", "2024-02-02", ""}) {
        dmInvWarrants->AddWarrant();
        // An empty string ends at its first character, so the last warrant keeps DATESERVED unset.
        if (*date)
            setChanged(dmInvWarrants->tqWarrant, "DATESERVED",
                       QDate::fromString(QLatin1String(date), Qt::ISODate));
        dmInvWarrants->CloseWarrant(); // saves itself
        // The id is still readable after closing. It is kept under the date's text, with "" for
        // the warrant not served.
        served[QLatin1String(date)] = dmInvWarrants->WarrantId;
    }
    // A warrant not served yet, the one just added, comes last.
    const QStringList expected{QStringLiteral("Warrant 1=%1").arg(served["2024-01-01"]),
                               QStringLiteral("Warrant 2=%1").arg(served["2024-02-02"]),
                               QStringLiteral("Warrant 3=%1").arg(served["2024-03-03"]),
                               QStringLiteral("Warrant 4=%1").arg(served[""])};
    // Cleared so that the check after the list is built shows that BuildWarrantList itself chose a
    // current warrant, and not that an old id was left standing.
    dmInvWarrants->WarrantId = 0;
    QCOMPARE(dmInvWarrants->BuildWarrantList().List, expected);
    QCOMPARE(dmInvWarrants->WarrantId, served[""]);

    // Takes out the middle warrant. The one served on 2024-03-03 then moves from Warrant 3 to
    // Warrant 2 and the unserved one from 4 to 3: the number is a place in the list, while the id
    // after "=" stays the same.
    dmInvWarrants->WarrantId = served["2024-02-02"];
    dmInvWarrants->OpenWarrant();
    dmInvWarrants->RemoveWarrant();
    dmInvWarrants->CloseWarrant();
    QCOMPARE(dmInvWarrants->BuildWarrantList().List,
             (QStringList{QStringLiteral("Warrant 1=%1").arg(served["2024-01-01"]),
                          QStringLiteral("Warrant 2=%1").arg(served["2024-03-03"]),
                          QStringLiteral("Warrant 3=%1").arg(served[""])}));
}

void InvestigationWarrantsTest::failedKeyDrawStartsNoWarrant()
{
    investigation();
    // AddWarrant draws its key through this procedure, so without it the draw fails with a
    // database error.
    tdb->exec(QStringLiteral("DROP PROCEDURE GET_INVESTIGATIONID"));
    QString message;
    // If nothing is thrown, message stays empty and the check below fails, so a draw that fails
    // silently does not pass.
    try {
        dmInvWarrants->AddWarrant();
    } catch (const DatabaseError& e) {
        message = QString::fromUtf8(e.what());
    }
    QVERIFY2(message.contains(QLatin1String("GET_INVESTIGATIONID")), qPrintable(message));
    // Browse state shows that no insert was begun. Closing afterwards must then find nothing to
    // store, which the row count and the id of 0 confirm.
    QCOMPARE(dmInvWarrants->tqWarrant.state(), DataSetState::Browse);
    dmInvWarrants->CloseWarrant();
    QCOMPARE(fixture->count(QStringLiteral("INVWARRANTS")).toInt(), 0);
    QCOMPARE(dmInvWarrants->WarrantId, 0);
}

void InvestigationWarrantsTest::newWarrantOfNewInvestigation_data()
{
    QTest::addColumn<bool>("closedUnsaved");
    QTest::newRow("saved") << false;
    QTest::newRow("window closed") << true;
}

void InvestigationWarrantsTest::newWarrantOfNewInvestigation()
{
    QFETCH(bool, closedUnsaved);
    // investigation() is not used here, because it would store the investigation, and this test
    // needs one that exists only in the dataset.
    dm->IncidentId = incident;
    dm->OpenInvestigation();
    dm->NewInvestigation();
    // Leaves an unsaved edit on the investigation, to show later that storing the warrant does not
    // carry it into the table.
    setChanged(dm->tqInvestigation, "CASESTATUS", QStringLiteral("1"));
    dmInvWarrants->InvestigationId = dm->InvestigationId;
    dmInvWarrants->AddWarrant();
    QCOMPARE(text(dmInvWarrants->tqWarrant, "WARRANTTYPE"), QStringLiteral("1"));
    setChanged(dmInvWarrants->tqWarrant, "REASON", QStringLiteral("2"));
    // Both ways out must store the same warrant: closing the queries keeps a pending warrant just
    // as an explicit save does, so one expected row serves both runs.
    if (closedUnsaved)
        dm->CloseQueries(); // the editor closing with Cancel
    else
        dmInvWarrants->SaveWarrant();
    QCOMPARE(
        rows(QStringLiteral("SELECT INVESTIGATIONID, WARRANTID, WARRANTTYPE, REASON FROM "
                            "INVWARRANTS")),
        QStringList{
            QStringLiteral("%1|%2|1|2").arg(dm->InvestigationId).arg(dmInvWarrants->WarrantId)});
    // The investigation is stored by its key; its own edit is the editor's to save.
    QCOMPARE(rows(QStringLiteral("SELECT ID, CASESTATUS FROM INVESTIGATION")),
             QStringList{QStringLiteral("%1|null").arg(incident)});
    // After a save the investigation's edit must still be waiting in the dataset, although the
    // table shows null. The other run has gone through CloseQueries, so it leaves this out.
    if (!closedUnsaved)
        QCOMPARE(text(dm->tqInvestigation, "CASESTATUS"), QStringLiteral("1"));
}

void InvestigationWarrantsTest::deletedInvestigationKeepsNoWarrant()
{
    investigation();
    dm->OpenInvestigation();
    dmInvWarrants->AddWarrant();
    dmInvWarrants->SaveWarrant();
    // Changed again after the save, so the warrant is both stored and pending when its
    // investigation is deleted.
    setChanged(dmInvWarrants->tqWarrant, "REASON", QStringLiteral("3"));
    {
        RecordAsRead listed;
        TdmInvestigation::DescribeInvestigations(listed);
        listed.read({{QStringLiteral("ID"), dm->IncidentId}});
        dm->DeleteInvestigation(listed);
    }
    // Closing the queries stores a pending warrant, as the test of a new investigation shows. Here
    // it must not bring one back for the deleted investigation, nor show a message.
    dm->CloseQueries();
    QCOMPARE(fixture->count(QStringLiteral("INVESTIGATION")).toInt(), 0);
    QCOMPARE(fixture->count(QStringLiteral("INVWARRANTS")).toInt(), 0);
    QVERIFY(answerer->shown().isEmpty());
}

void InvestigationWarrantsTest::servedPersonName_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full") << "Doe"
                          << "Jane"
                          << "Q"
                          << "Doe, Jane Q";
    QTest::newRow("no middle") << "Doe"
                               << "Jane"
                               << ""
                               << "Doe, Jane";
    // Without a first and middle name the comma goes too: "Doe", not "Doe, ".
    QTest::newRow("last only") << "Doe"
                               << ""
                               << ""
                               << "Doe";
    // Without a last name the text starts at the first name, with no comma before it.
    QTest::newRow("no last") << ""
                             << "Jane"
                             << "Q"
                             << "Jane Q";
}

void InvestigationWarrantsTest::servedPersonName()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, shown);
    person(investigation(), last, first, middle);
    // The name is read from the people query, so that has to be open first. No warrant is added in
    // this test; the one person just stored supplies the name.
    dmInvWarrants->OpenPeople();
    QCOMPARE(dmInvWarrants->ServedPersonName(), shown);
}

void InvestigationWarrantsTest::frameStoresThePersonServedAndShowsTheName()
{
    const int stored = investigation();
    const int jane =
        person(stored, QStringLiteral("Doe"), QStringLiteral("Jane"), QStringLiteral("Q"));
    const int rick = person(stored, QStringLiteral("Roe"), QStringLiteral("Rick"), {});
    dmInvWarrants->AddWarrant();
    setChanged(dmInvWarrants->tqWarrant, "OWNERNAMEID", jane);
    dmInvWarrants->SaveWarrant();

    // Built after the save, so the frame starts from a stored warrant with Jane as the person
    // served.
    auto frame = std::make_unique<TframEditWarrant>(*dmInvWarrants);
    frame->show();
    auto* name = frame->findChild<QLineEdit*>(QStringLiteral("edServedName"));
    auto* served = frame->findChild<QComboBox*>(QStringLiteral("dblcPersonServed"));
    QVERIFY(name && served);
    QVERIFY(name->isReadOnly());
    QCOMPARE(name->text(), QStringLiteral("Doe, Jane Q"));
    // A widget counts as visible only when its window is shown too, so this check means something
    // only after show().
    QVERIFY(!frame->findChild<QGroupBox*>(QStringLiteral("gbOfficersPermitted"))->isVisible());

    const int rickEntry = served->findText(QString::number(rick));
    QVERIFY(rickEntry >= 0);
    served->setCurrentIndex(rickEntry);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // emits it to make the frame react. The name must change at once, before the save.
    emit served->activated(rickEntry);
    QCOMPARE(name->text(), QStringLiteral("Roe, Rick"));
    dmInvWarrants->SaveWarrant();
    QCOMPARE(rows(QStringLiteral("SELECT OWNERNAMEID FROM INVWARRANTS")),
             QStringList{QString::number(rick)});

    // Taken off the investigation, the person's name stays as it was shown.
    tdb->exec(QStringLiteral("DELETE FROM INVESTIGATIONPEOPLE WHERE PERSONID = %1").arg(rick));
    // Hiding and showing makes the frame come up again with the person gone from the table.
    frame->hide();
    frame->show();
    QCOMPARE(name->text(), QStringLiteral("Roe, Rick"));
    QVERIFY(answerer->shown().isEmpty());
}

void InvestigationWarrantsTest::codeButtonsOnlyMaintainTheirLists_data()
{
    // title is what the code browser must be opened with; titleId is the FIRECODES list that the
    // test adds a code to, so the two must belong together in each row.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("titleId");
    QTest::newRow("type") << "sbWarrantType"
                          << "dblcWarrantType"
                          << "INVESTIGATION WARRANT TYPE" << 51;
    QTest::newRow("reason") << "sbReason"
                            << "dblcReason"
                            << "INVESTIGATION WARRANT REASON" << 50;
}

void InvestigationWarrantsTest::codeButtonsOnlyMaintainTheirLists()
{
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(QString, title);
    QFETCH(int, titleId);
    investigation();
    // Saved before the frame opens, so any edit found after the click was caused by the button.
    dmInvWarrants->AddWarrant();
    dmInvWarrants->SaveWarrant();
    auto frame = std::make_unique<TframEditWarrant>(*dmInvWarrants);
    frame->show();
    QString asked;
    // Stands in for the browser window, so no dialog waits for a user. It captures the test's
    // locals by reference and runs during the click below, while they still exist.
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        asked = browser.CodeTitle;
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
                                 "(%1, '9', 'Added while maintaining')")
                      .arg(titleId));
        // Acts as if the user had picked code 9 and confirmed. Even so the code must not reach the
        // warrant: its row stays "1|null".
        browser.Code = QStringLiteral("9");
        return true;
    };
    frame->findChild<QToolButton*>(button)->click();
    QCOMPARE(asked, title);
    auto* codes = frame->findChild<QComboBox*>(list);
    // The list box must offer the new description without the frame being opened again.
    QVERIFY(codes->findText(QStringLiteral("Added while maintaining")) >= 0);
    QVERIFY(!dmInvWarrants->tqWarrant.isEditing());
    QVERIFY(!dmInvWarrants->tqWarrant.updatesPending());
    QCOMPARE(rows(QStringLiteral("SELECT WARRANTTYPE, REASON FROM INVWARRANTS")),
             QStringList{QStringLiteral("1|null")});
    QVERIFY(answerer->shown().isEmpty());
}

FIRE_TEST_MAIN(InvestigationWarrantsTest)
#include "tst_warrants.moc"
