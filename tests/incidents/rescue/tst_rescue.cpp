// The rescue windows over a stored exposure with people of type "V": the list opened from its
// panel, a record started for a victim without one (Cancel storing nothing, OK a record with
// a patient number of its own), every control on its column, the five pickers storing at
// once, a failed save keeping the window open, the age from a date of birth, and long and
// misspelt remarks.
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/rescue/TfmRescue.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <memory>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Two victims among the people, and a witness.
const QString people = QStringLiteral(
    "INCIDENTPEOPLE=SEQUENCE:1,PERSONTYPE:V,NAME_ID:9001|SEQUENCE:2,PERSONTYPE:W,NAME_ID:9002|"
    "SEQUENCE:3,PERSONTYPE:V,NAME_ID:9003");

} // namespace

// Each slot runs between init and cleanup, so every test and every data row gets data and windows
// of its own. The pattern is the same throughout: open stores the exposure with its people, show
// builds the window for one victim, the test drives the controls by object name, and the result is
// read back from the database rather than from the window. Messages raised on the way are
// collected in answers and compared through texts(), where an empty list means none came.
class RescueTest : public QObject, test::ModuleWindowTest<TfmRescue> {
    Q_OBJECT

private slots:
    void init()
    {
        // The data comes first, because dm is dereferenced in the next step to build the rescue
        // data.
        startIncidentData();
        rescue = std::make_unique<TdmRescue>(*dm);
        // The global only borrows the object that rescue owns, so it is pointed anew at each
        // test's instance.
        dmRescue = rescue.get();
        addThreeNames();
    }
    void cleanup()
    {
        // Taken down in the reverse order of use: the window was built on a reference to rescue,
        // and rescue on the incident data, so neither may go before what stands on it.
        window.reset();
        rescue.reset();
        stopIncidentData();
    }

    void panelOpensTheVictimsAndCancelStoresNothing();
    void okStoresARecordForEachVictim();
    void raceAndEthnicityShowTheirDescriptions();
    void controlsStoreTheirColumns_data();
    void controlsStoreTheirColumns();
    void pickedListIsStoredAtOnce_data();
    void pickedListIsStoredAtOnce();
    void failedSaveKeepsTheWindowAndTheNextOkWritesOnce();
    void negativeCountsAreRefusedInTheLabelsWords_data();
    void negativeCountsAreRefusedInTheLabelsWords();
    void failedPickIsWrittenByOkWithTheRecord();
    void dateOfBirthGivesTheAge_data();
    void dateOfBirthGivesTheAge();
    void dateOfBirthIsTypedAsMonthDayYear_data();
    void dateOfBirthIsTypedAsMonthDayYear();
    void longRemarksAreKept();
    void misspeltRemarkIsCorrectedOnOk();

private:
    // Stores an exposure from the description with the three people appended, and keeps it in
    // stored. Call it before show, rows, column and the list helpers, which work on the exposure
    // stored here.
    void open(const QString& description)
    {
        stored = openExposure(description + QLatin1Char(';') + people);
    }
    // The rescue window of the n-th victim of the list.
    TfmRescue& show(int victim = 0)
    {
        // The earlier window goes before the view it was built on is closed and moved to another
        // record.
        window.reset();
        // Closing and opening again makes the view read the database afresh, so a record stored by
        // an earlier window of the same test is found.
        rescue->tqRescueView.close();
        rescue->tqRescueView.open();
        // The index is zero-based and counts victims, not people: show(1) lands on NAME_ID 9003,
        // since the witness 9002 is not in the view.
        rescue->tqRescueView.setRecNo(victim);
        window = std::make_unique<TfmRescue>(*rescue);
        window->show();
        return *window;
    }
    // Sets the date the way a user's finished edit would. An invalid date is turned into the
    // edit's minimum date, which the window takes as no date of birth; dateOfBirthGivesTheAge
    // relies on that to get a null DOB.
    void setDateOfBirth(const QDate& date)
    {
        auto* edit = child<QDateEdit>("dtpDOB");
        edit->setFocus();
        edit->setDate(date.isValid() ? date : edit->minimumDate());
        // setDate announces only the changed date, not the end of editing, so that signal is
        // emitted by hand.
        emit edit->editingFinished();
    }
    // Counts the rows of a table for the stored exposure, narrowed by the condition if there is
    // one. The picked lists are reached through the patient number instead, so they are counted by
    // listRows.
    int rows(const QString& table, const QString& condition = QString())
    {
        return rowsOf(table, stored.id, condition);
    }
    QString column(const QString& name)
    {
        return valuesOf(QStringLiteral("RESCUE"), name, stored.id);
    }
    // The rows of a list of the exposure's records.
    int listRows(const QString& table)
    {
        // A list row is tied to the exposure only through its record's PATIENTNUMBER. The inner
        // join therefore counts nothing while no RESCUE row of this exposure carries that number.
        return tdb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 L JOIN RESCUE R ON R.PATIENTNUMBER "
                                    "= L.PATIENTNUMBER WHERE R.ID = %2")
                         .arg(table)
                         .arg(stored.id))
            .toInt();
    }
    // Returns the codes of a picked list as one comma-separated string, "11,12" for two of them,
    // and an empty string when there are none.
    QString listCodes(const QString& table)
    {
        // The inner select sorts the codes, so the result does not hang on the order they were
        // written in; the expected codes must be given in ascending order. TRIM takes off padding
        // that would otherwise show up between the commas.
        return tdb
            ->scalar(QStringLiteral("SELECT LIST(TRIM(L.CODE), ',') FROM (SELECT L.CODE FROM %1 "
                                    "L JOIN RESCUE R ON R.PATIENTNUMBER = L.PATIENTNUMBER WHERE "
                                    "R.ID = %2 ORDER BY 1) L")
                         .arg(table)
                         .arg(stored.id))
            .toString();
    }

    // Owned here and rebuilt for each test. It must outlive the window, which keeps working on it.
    std::unique_ptr<TdmRescue> rescue;
    // The exposure stored last by open; its id is what the queries select on.
    test::StoredIncident stored;
};

// Goes the user's way in, from the panel to the list and on to the record window, instead of
// building the window through show. The two modal windows are nested: the handler for the record
// window runs inside the callback for the list.
void RescueTest::panelOpensTheVictimsAndCancelStoresNothing()
{
    open(QStringLiteral("type=357"));
    QStringList names;
    QString title;
    QString patientNumber;
    // The callback only gathers values into the locals; the checks wait until it is over, since a
    // failing QVERIFY inside a lambda would leave just the lambda and not the test.
    const bool opened = openThroughPanel(ModulePanel::Rescue, [&](QWidget* shown) {
        title = shown->windowTitle();
        auto* grid = ModuleWindowHarness::child<QAbstractItemView>(shown, "dbgRescue");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names << grid->model()->index(row, 0).data().toString();
        // Registered before the double click, because the record window is modal and the emit does
        // not return until that window is closed.
        ModalDriver::onNextModal([&](QWidget* form) {
            names << ModuleWindowHarness::child<QLineEdit>(form, "dbeLastName")->text();
            patientNumber = ModuleWindowHarness::child<QLineEdit>(form, "dbePatientNumber")->text();
            // An edit is made so that Cancel has something to throw away.
            ModalDriver::type(form, QStringLiteral("dbePersonnel"), QStringLiteral("4"));
            ModalDriver::click(form, QStringLiteral("bbCancel"));
        });
        // Row 1 is the second victim, LINDQVIST, so that name is gathered twice: once from the
        // list and once from the record window.
        emit grid->doubleClicked(grid->model()->index(1, 0));
        ModalDriver::click(shown, QStringLiteral("sbExit"));
    });
    QVERIFY(opened);
    // Nothing pending means the handler for the record window was really used. Without this check,
    // a double click that opened nothing would show up only in the values.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(title, QStringLiteral("Select Rescue Record"));
    // The victims only, in the order they were added; the window shows the chosen one with
    // the number its new record drew.
    QCOMPARE(names, (QStringList{QStringLiteral("VARGA"), QStringLiteral("LINDQVIST"),
                                 QStringLiteral("LINDQVIST")}));
    // The number is drawn when the record is started, not when it is stored, so there is one here
    // although no row was written.
    QVERIFY(patientNumber.toInt() > 0);
    QCOMPARE(rows(QStringLiteral("RESCUE")), 0);
}

// Follows two victims of one exposure through OK, then opens the first again to show that a record
// is looked up by its victim and is not started twice.
void RescueTest::okStoresARecordForEachVictim()
{
    open(QStringLiteral("type=357"));
    show(0);
    const QString first = child<QLineEdit>("dbePatientNumber")->text();
    type("dbePersonnel", QStringLiteral("4"));
    click("rbFemale");
    // Set up before OK so that a message raised while saving is collected; it stays in force for
    // the second victim too, and texts() covers both saves.
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QVERIFY(!window->isVisible());

    show(1);
    const QString second = child<QLineEdit>("dbePatientNumber")->text();
    // The patient number belongs to the record, not to the exposure, so two victims of the same
    // exposure must differ here.
    QVERIFY(second != first);
    type("dbePersonnel", QStringLiteral("2"));
    click("bbOK");
    QCOMPARE(texts(), QStringList());
    QCOMPARE(rows(QStringLiteral("RESCUE")), 2);
    QCOMPARE(rows(QStringLiteral("RESCUE"),
                  QStringLiteral("NAME_ID = 9001 AND PATIENTNUMBER = %1 AND GENDER = '2' AND "
                                 "PERSONNELRESP = 4")
                      .arg(first)),
             1);
    // The second victim is 9003: the record follows the victim list and skips the witness 9002.
    // The number shown in the window has to be the one stored.
    QCOMPARE(rows(QStringLiteral("RESCUE"),
                  QStringLiteral("NAME_ID = 9003 AND PATIENTNUMBER = %1 AND PERSONNELRESP = 2")
                      .arg(second)),
             1);

    // Found again by the victim: the first victim's record, not a new one.
    show(0);
    QCOMPARE(child<QLineEdit>("dbePatientNumber")->text(), first);
    QCOMPARE(child<QLineEdit>("dbePersonnel")->text(), QStringLiteral("4"));
    QVERIFY(child<QRadioButton>("rbFemale")->isChecked());
    click("bbOK");
    // OK on a record that was found leaves the count at two; a third row would mean it had been
    // added again.
    QCOMPARE(rows(QStringLiteral("RESCUE")), 2);
}

// Starts from a stored record, so the window has to find it through NAME_ID 9001 and turn its
// codes, race 2 and ethnicity 1, into text. Both the combo boxes and the description fields of the
// data set are checked, as either could be wrong alone.
void RescueTest::raceAndEthnicityShowTheirDescriptions()
{
    open(QStringLiteral("type=357;RESCUE=NAME_ID:9001,RACE:2,ETHNICITY:1"));
    show();
    QCOMPARE(child<QComboBox>("dblcRace")->currentText(),
             QStringLiteral("Black or African American"));
    QCOMPARE(child<QComboBox>("dblcEthnicity")->currentText(),
             QStringLiteral("Hispanic or Latino"));
    QCOMPARE(rescue->tqRescue.fieldByName(QStringLiteral("RACEDESC")).asString(),
             QStringLiteral("Black or African American"));
    QCOMPARE(rescue->tqRescue.fieldByName(QStringLiteral("ETHNICITYDESC")).asString(),
             QStringLiteral("Hispanic or Latino"));
}

// Each row pairs an action on the window with the column it must reach and the value expected
// there. The action is a function rather than a control name because some rows need several
// clicks. A control tied to the wrong column fails under its own row name.
void RescueTest::controlsStoreTheirColumns_data()
{
    using Act = std::function<void(RescueTest&)>;
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("value");
    // The lambdas keep bare pointers to the names and texts and run long after this function has
    // returned. That holds because string literals live as long as the program; a pointer into a
    // temporary string would not.
    const auto typed = [](const char* name, const char* text) {
        return Act([name, text](RescueTest& t) { t.type(name, QString::fromLatin1(text)); });
    };
    const auto clicked = [](const char* name) {
        return Act([name](RescueTest& t) { t.click(name); });
    };
    QTest::newRow("race") << typed("dbeRace", "4") << "RACE"
                          << "4";
    QTest::newRow("ethnicity") << typed("dbeEthnicity", "1") << "ETHNICITY"
                               << "1";
    QTest::newRow("crash units") << typed("dbeCrashUnits", "2") << "CRASHUNITSRESP"
                                 << "2";
    QTest::newRow("ALS units") << typed("dbeALSUnits", "3") << "ALSUNITSRESP"
                               << "3";
    QTest::newRow("apparatus") << typed("dbeFireApparatus", "5") << "APPRESP"
                               << "5";
    QTest::newRow("other vehicles") << typed("dbeOtherVehicles", "6") << "OTHERVEHRESP"
                                    << "6";
    // Radio buttons store the code of the chosen button, so choosing rbCityState must give 2,
    // whatever its caption says.
    QTest::newRow("property") << clicked("rbCityState") << "PROPERTYINVOLVED"
                              << "2";
    QTest::newRow("location") << typed("dbeLocationConducted", "1") << "LOCATIONCONDUCTED"
                              << "1";
    QTest::newRow("situation") << typed("dbeSituationType", "2") << "SITUATIONTYPE"
                               << "2";
    QTest::newRow("cause") << typed("dbeIncidentCause", "3") << "INCIDENTCAUSE"
                           << "3";
    QTest::newRow("mobile property") << typed("dbeMobileProperty", "21") << "MOBILEPROPERTYTYPE"
                                     << "21";
    QTest::newRow("vehicle part") << typed("dbeVehiclePart", "4") << "VEHICLEPARTREMOVED"
                                  << "4";
    QTest::newRow("extrication") << typed("dbeExtricationTime", "2") << "EXTRICATIONTIME"
                                 << "2";
    // For the check boxes a tick is stored as 1; the row for a cleared injury box shows the other
    // code.
    QTest::newRow("seat belt ticked") << clicked("cbSeatBelt") << "SEATBELTWORN"
                                      << "1";
    QTest::newRow("child involved") << clicked("cbChildInvolved") << "CHILDINVOLVED"
                                    << "1";
    QTest::newRow("restraint") << clicked("cbChildRestraint") << "CHILDSAFETYRESTRAINT"
                               << "1";
    // Ticked and then cleared again stores 2, so an answer of no is kept as a value of its own and
    // not as an empty column.
    QTest::newRow("injury cleared") << Act([](RescueTest& t) {
        t.click("cbInjury");
        t.click("cbInjury");
    }) << "INJURY"
                                    << "2";
    // From undetermined a click ticks it; twice more it is undetermined again.
    QTest::newRow("air bag ticked") << clicked("cbAirBag") << "AIRBAGACTIVATED"
                                    << "1";
    QTest::newRow("air bag undetermined") << Act([](RescueTest& t) {
        for (int i = 0; i < 3; ++i)
            t.click("cbAirBag");
    }) << "AIRBAGACTIVATED" << QString();
    QTest::newRow("search report") << typed("dbeSearchReport", "2") << "SEARCHINCIDENTRPT"
                                   << "2";
    QTest::newRow("victim found") << clicked("rbVictimFoundNotApply") << "VICTIMFOUND"
                                  << "3";
    QTest::newRow("victim status") << clicked("rbDead") << "VICTIMSTATUS"
                                   << "2";
    QTest::newRow("trench") << typed("dbeTrench", "1") << "TRENCHRESCUE"
                            << "1";
    QTest::newRow("air quality") << clicked("rbAirQualityYes") << "AIRQUALITYMONITORED"
                                 << "1";
    QTest::newRow("SCBA") << clicked("rbSCBANo") << "SCBA"
                          << "2";
    QTest::newRow("boats") << typed("dbeBoats", "2") << "BOATS"
                           << "2";
    QTest::newRow("divers") << typed("dbeDivers", "3") << "DIVERS"
                            << "3";
    QTest::newRow("hours") << typed("dbeHoursToRecovery", "7") << "HOURSTORECOVERY"
                           << "7";
    QTest::newRow("system used") << typed("dbeSystemUsed", "1") << "SYSTEMUSED"
                                 << "1";
    QTest::newRow("depth") << typed("dbeDepthHeight", "2") << "DEPTHORHEIGHT"
                           << "2";
    QTest::newRow("gender") << clicked("rbMale") << "GENDER"
                            << "1";
}

// Runs one row of the table on a new record with nothing else filled in, so the value found can
// only come from that action.
void RescueTest::controlsStoreTheirColumns()
{
    using Act = std::function<void(RescueTest&)>;
    QFETCH(Act, act);
    QFETCH(QString, columnName);
    QFETCH(QString, value);
    open(QStringLiteral("type=357"));
    show();
    act(*this);
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QCOMPARE(texts(), QStringList());
    // Exactly one row must exist before the column is read, since column gathers the values of all
    // the exposure's records.
    QCOMPARE(rows(QStringLiteral("RESCUE")), 1);
    QCOMPARE(column(columnName), value);
}

// The heading names the code list that the picker offers, the caption is the picker's own title,
// and the table is where the picked codes end up. The button's name also yields the name of the
// grid beside it, so the two must keep matching.
void RescueTest::pickedListIsStoredAtOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::newRow("complaints") << "sbComplaintsPick"
                                << "RESCUE VICTIM COMPLAINTS"
                                << "Select Victim Complaints Involved in Rescue Dialog"
                                << "RESCUECOMPLAINTS";
    QTest::newRow("injury sites") << "sbInjurySitePick"
                                  << "RESCUE INJURY SITE"
                                  << "Select Injury Sites Involved in Rescue Dialog"
                                  << "RESCUEINJURYSITE";
    QTest::newRow("observed") << "sbObservedPick"
                              << "RESCUE OBSERVED CONDITION"
                              << "Select Observed Condition Dialog"
                              << "RESCUEOBSERVED";
    QTest::newRow("equipment") << "sbEquipmentPick"
                               << "RESCUE EQUIPMENT USED"
                               << "Select Equipment Used Dialog"
                               << "RESCUEEQUIPMENT";
    QTest::newRow("actions") << "sbActionsPick"
                             << "RESCUE ACTION TAKEN"
                             << "Select Actions Taken Dialog"
                             << "RESCUEACTIONS";
}

void RescueTest::pickedListIsStoredAtOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    // The rescue lists ship without codes; more than any small limit.
    const QStringList codes{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                            QStringLiteral("14"), QStringLiteral("15")};
    // The codes are hung on the heading found by its title. A title that matches no heading
    // inserts nothing and raises no error; the picker would then have no such codes to offer.
    for (const QString& code : codes)
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                 "TITLE_ID, '%1', 'Item %1' FROM FIRECODEHEADING WHERE TITLE = "
                                 "'%2'")
                      .arg(code, heading));
    open(QStringLiteral("type=357"));
    show();
    // Leaves an unsaved edit in the new record, which the picker has to store before its codes can
    // refer to it.
    type("dbePersonnel", QStringLiteral("3"));
    ScopedAnswerer scoped(answers);
    QString shownCaption;
    // The picker is modal, so its handler must be in place before the button is clicked.
    ModalDriver::onNextModal([&](QWidget* picker) {
        shownCaption = picker->windowTitle();
        test::includeCodes(picker, codes);
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    click(button.toLatin1().constData());
    QCOMPARE(shownCaption, caption);
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(texts(), QStringList());
    // The new record first, as the list hangs on it; the codes as the picker handed them.
    QCOMPARE(rows(QStringLiteral("RESCUE")), 1);
    QCOMPARE(listCodes(table), codes.join(QLatin1Char(',')));
    // Takes "sb" off the front and "Pick" off the end: sbComplaintsPick has 16 characters, the 10
    // from position 2 on are "Complaints", and the grid is dbgComplaints.
    const auto* grid =
        child<QAbstractItemView>(("dbg" + button.mid(2, button.size() - 6)).toLatin1().constData());
    QCOMPARE(grid->model()->rowCount(), codes.size());
    // The grid shows the description looked up for the code, not the code 11 itself.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Item 11"));

    // Cancel keeps what the picker stored.
    click("bbCancel");
    QCOMPARE(rows(QStringLiteral("RESCUE")), 1);
    // Cancel must leave the record and its list together; codes without their record would no
    // longer be counted by the join.
    QCOMPARE(listRows(table), codes.size());
}

// The refusal is compared word for word, with the label's text in it and not the name of the
// column.
void RescueTest::negativeCountsAreRefusedInTheLabelsWords_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("columnName");
    // Crash units of -2 used to be stored; the labels stand beside the boxes.
    QTest::newRow("crash units") << "dbeCrashUnits"
                                 << "Crash Units cannot be negative."
                                 << "CRASHUNITSRESP";
    QTest::newRow("age") << "dbeAge"
                         << "Age cannot be negative."
                         << "AGE";
}

// The value is checked when the focus leaves the box, so the test first goes through a refusal and
// then through a correction saved straight from the box.
void RescueTest::negativeCountsAreRefusedInTheLabelsWords()
{
    QFETCH(QString, box);
    QFETCH(QString, refusal);
    QFETCH(QString, columnName);
    open(QStringLiteral("type=357"));
    show();
    // Focus events are delivered only in an active window; without waiting for that, leaving the
    // box might not trigger the check at all.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ScopedAnswerer scoped(answers);
    // Held in a variable because its data is used by two calls further down.
    const QByteArray name = box.toLatin1();
    type(name.constData(), QStringLiteral("-2"));
    child<QWidget>("dbeBoats")->setFocus(Qt::TabFocusReason);
    QCOMPARE(texts(), QStringList{refusal});
    // Corrected, and OK pressed without leaving the box.
    type(name.constData(), QStringLiteral("2"));
    click("bbOK");
    // The answers are not cleared in between, so a list that still holds one message proves that
    // the corrected value raised no second one.
    QCOMPARE(texts(), QStringList{refusal});
    QCOMPARE(column(columnName), QStringLiteral("2"));
}

// Provokes a clash of patient numbers on saving and checks both halves: nothing lost or written at
// the failure, and a single write when OK is pressed again.
void RescueTest::failedSaveKeepsTheWindowAndTheNextOkWritesOnce()
{
    open(QStringLiteral("type=357"));
    show();
    type("dbePersonnel", QStringLiteral("4"));
    // Another workstation stores a record under the same patient number meanwhile.
    const int number = rescue->tqRescue.fieldByName(QStringLiteral("PATIENTNUMBER")).asInteger();
    // The other row takes the number already drawn by the open window. Its 9 in PERSONNELRESP
    // differs from the 4 typed there, so the column tells which of the two records was stored.
    tdb->exec(QStringLiteral("INSERT INTO RESCUE (ID, PATIENTNUMBER, NAME_ID, PERSONNELRESP) "
                             "VALUES (%1, %2, 9002, 9)")
                  .arg(stored.id)
                  .arg(number));
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QCOMPARE(texts().size(), 1);
    // Only the beginning is compared, which leaves the wording after it open. The line break
    // inside is \n\r, in that order.
    QVERIFY(texts().at(0).startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit master updates.")));
    QVERIFY(window->isVisible());
    // A lone 9 shows that the pending record was not written beside the other one and did not
    // overwrite it.
    QCOMPARE(column(QStringLiteral("PERSONNELRESP")), QStringLiteral("9"));

    // Once the other row is gone, the next OK writes the pending record once.
    tdb->exec(QStringLiteral("DELETE FROM RESCUE WHERE ID = %1").arg(stored.id));
    // Emptied so that the next check sees only what the second OK brings up.
    answers.clear();
    click("bbOK");
    QCOMPARE(texts(), QStringList());
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(QStringLiteral("RESCUE")), 1);
    // The retry keeps the number drawn at first; a fresh number, or the other row's victim, would
    // not meet this condition.
    QCOMPARE(rows(QStringLiteral("RESCUE"),
                  QStringLiteral("NAME_ID = 9001 AND PERSONNELRESP = 4 AND PATIENTNUMBER = %1")
                      .arg(number)),
             1);
}

// The same clash of numbers, but met while a picker stores its list. The picked codes must wait in
// the window with the unsaved record and go in with it at the next OK.
void RescueTest::failedPickIsWrittenByOkWithTheRecord()
{
    for (const char* code : {"11", "12"})
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                 "TITLE_ID, '%1', 'Item %1' FROM FIRECODEHEADING WHERE TITLE = "
                                 "'RESCUE VICTIM COMPLAINTS'")
                      .arg(QLatin1String(code)));
    open(QStringLiteral("type=357"));
    show();
    const int number = rescue->tqRescue.fieldByName(QStringLiteral("PATIENTNUMBER")).asInteger();
    // Stored after the window has drawn its number and before the pick, so that the pick's own
    // save is the one that fails.
    tdb->exec(
        QStringLiteral("INSERT INTO RESCUE (ID, PATIENTNUMBER, NAME_ID) VALUES (%1, %2, 9002)")
            .arg(stored.id)
            .arg(number));
    const QStringList codes{QStringLiteral("11"), QStringLiteral("12")};
    ModalDriver::onNextModal([&codes](QWidget* picker) {
        test::includeCodes(picker, codes);
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    ScopedAnswerer scoped(answers);
    click("sbComplaintsPick");
    QVERIFY(!ModalDriver::pending());
    // The new record could not be written, so neither could its codes.
    QCOMPARE(texts().size(), 1);
    // The other row has the same exposure and patient number, so the join would also find codes
    // written under that number. Zero therefore means that none were written, not just that they
    // were out of sight.
    QCOMPARE(listRows(QStringLiteral("RESCUECOMPLAINTS")), 0);

    // With the other row gone the number is free again, and the pending record can be stored as it
    // stands.
    tdb->exec(QStringLiteral("DELETE FROM RESCUE WHERE ID = %1").arg(stored.id));
    answers.clear();
    click("bbOK");
    QCOMPARE(texts(), QStringList());
    QVERIFY(!window->isVisible());
    // OK writes the record, then the codes that hang on it, each once.
    QCOMPARE(rows(QStringLiteral("RESCUE"), QStringLiteral("NAME_ID = 9001")), 1);
    // Equal strings also rule out doubled codes: a second write would read "11,11,12,12".
    QCOMPARE(listCodes(QStringLiteral("RESCUECOMPLAINTS")), codes.join(QLatin1Char(',')));
}

// The age is the number of whole years from birth to the alarm. The first two rows stand on either
// side of a birthday: born 2003-05-01 makes 10 on 2013-05-01, born one day later makes 9.
void RescueTest::dateOfBirthGivesTheAge_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("age");
    QTest::newRow("ten years at the alarm") << "2013-05-01 10:00" << QDate(2003, 5, 1) << 10;
    QTest::newRow("a day short of ten") << "2013-05-01 10:00" << QDate(2003, 5, 2) << 9;
    QTest::newRow("one year") << "2013-05-01 10:00" << QDate(2012, 5, 1) << 1;
    // From 2012-12-01 to 2013-05-01 the calendar year changes but no full year passes, so
    // subtracting the years alone would wrongly give 1.
    QTest::newRow("five months: no whole year") << "2013-05-01 10:00" << QDate(2012, 12, 1) << 0;
    // Without an alarm date the age is today's.
    QTest::newRow("no alarm date") << QString() << QDate::currentDate().addYears(-20) << 20;
}

void RescueTest::dateOfBirthGivesTheAge()
{
    QFETCH(QString, alarm);
    QFETCH(QDate, birth);
    QFETCH(int, age);
    // For the row without an alarm the arrival and cleared times are emptied as well, so that no
    // date of the exposure is left to count from.
    open(QStringLiteral("type=357;alarm=") + alarm +
         (alarm.isEmpty() ? QStringLiteral(";arrival=;cleared=") : QString()));
    show();
    auto* ageEdit = child<QLineEdit>("dbeAge");
    QVERIFY(ageEdit->isEnabled());
    setDateOfBirth(birth);
    // Checked in the data set and in the edit, since the age must be in the record and not only on
    // the screen.
    QCOMPARE(rescue->tqRescue.fieldByName(QStringLiteral("AGE")).asInteger(), age);
    QCOMPARE(ageEdit->text(), QString::number(age));
    // An age of 0 leaves the edit to the user.
    QCOMPARE(ageEdit->isEnabled(), age == 0);

    // The invalid date becomes the minimum date in setDateOfBirth. The date of birth must then be
    // null, and the age edit must be open to the user again even after an age had been worked out.
    setDateOfBirth(QDate());
    QVERIFY(rescue->tqRescue.fieldByName(QStringLiteral("DOB")).isNull());
    QVERIFY(ageEdit->isEnabled());
}

// The keys are typed as written and the stored value is given in the database's own form, midnight
// included.
void RescueTest::dateOfBirthIsTypedAsMonthDayYear_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("storedValue"); // empty: refused
    QTest::newRow("four-digit year") << "06/20/1990"
                                     << "1990-06-20 00:00:00.0000";
    // Leading zeros may be left out and dashes serve as separators; the two-digit year 49 is taken
    // as 2049, not 1949.
    QTest::newRow("two-digit year, dashes") << "6-20-49"
                                            << "2049-06-20 00:00:00.0000";
    QTest::newRow("day first, as the machine writes it") << "20.06.1990"
                                                         << "";
    QTest::newRow("a time alone") << "10:30:00"
                                  << "";
}

// Types the date key by key under a German locale, so that a field following the machine's
// settings instead of its fixed month-first format would be found out.
void RescueTest::dateOfBirthIsTypedAsMonthDayYear()
{
    QFETCH(QString, keys);
    QFETCH(QString, storedValue);
    // On a machine whose own dates read "20.06.90".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failing check returns from the function at once, so the locale is put back by a guard;
    // otherwise the German one would carry over into the tests that follow.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    open(QStringLiteral("type=357"));
    show();
    // The keys and the Tab need a window that really has the focus, as the check of a typed date
    // hangs on leaving the field.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ScopedAnswerer scoped(answers);
    auto* birth = child<QDateEdit>("dtpDOB");
    QCOMPARE(birth->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    birth->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(birth, keys);
    // Tab ends the edit, and that is the moment when the typed text is either taken or refused.
    QTest::keyClick(birth, Qt::Key_Tab);
    if (storedValue.isEmpty()) {
        // A refusal takes one message, keeps the focus in the field and leaves the text just as
        // typed, so the user can correct it instead of starting over. The row ends here, with
        // nothing saved.
        QCOMPARE(texts().size(), 1);
        QVERIFY(birth->hasFocus());
        QCOMPARE(birth->findChild<QLineEdit*>()->text(), keys);
        return;
    }
    QCOMPARE(texts(), QStringList());
    // The first ten characters are the date, so "1990-06-20" is expected in the field as
    // "06/20/1990"; short input has to come out in the full form.
    QCOMPARE(birth->findChild<QLineEdit*>()->text(),
             QDate::fromString(storedValue.left(10), Qt::ISODate)
                 .toString(QStringLiteral("MM/dd/yyyy")));
    click("bbOK");
    QVERIFY(!window->isVisible());
    QCOMPARE(column(QStringLiteral("DOB")), storedValue);
}

// Saves a long text, then reads it back and saves again after changing another column, since a
// text cut short on loading would be lost only at the second save.
void RescueTest::longRemarksAreKept()
{
    open(QStringLiteral("type=357"));
    show();
    // Well past 4096 characters, every word spelt right.
    const QString remarks = QStringLiteral("FIRE ").repeated(1001).trimmed();
    auto* memo = child<QPlainTextEdit>("mmRemarks");
    memo->setFocus();
    memo->setPlainText(remarks);
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(texts(), QStringList());
    // Five characters 1001 times make 5005, or 5004 once the last blank is trimmed. The check
    // guards the test itself: a shorter text would prove nothing about long ones.
    QVERIFY(remarks.size() > 5000);
    QCOMPARE(column(QStringLiteral("REMARKS")), remarks);

    // The stored record, long remarks and all, is found and changed again.
    show();
    QCOMPARE(child<QPlainTextEdit>("mmRemarks")->toPlainText(), remarks);
    type("dbeBoats", QStringLiteral("1"));
    click("bbOK");
    QCOMPARE(texts(), QStringList());
    QVERIFY(!window->isVisible());
    QCOMPARE(column(QStringLiteral("BOATS")), QStringLiteral("1"));
    // The whole text is compared again after BOATS was changed, to show that the update did not
    // shorten it.
    QCOMPARE(column(QStringLiteral("REMARKS")), remarks);
}

// OK runs the spelling check before it stores, so the corrected word, not the typed one, must
// arrive in the database.
void RescueTest::misspeltRemarkIsCorrectedOnOk()
{
    open(QStringLiteral("type=357"));
    show();
    auto* remarks = child<QPlainTextEdit>("mmRemarks");
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("PINNED UNDER teh CAR"));
    bool spelling = false;
    // Registered before OK, whose click does not return until the spelling window is done. The
    // title is only noted here and checked outside, where a failure can end the test.
    ModalDriver::onNextModal([&spelling](QWidget* w) {
        spelling = w->windowTitle() == QStringLiteral("Spelling");
        ModalDriver::type(w, QStringLiteral("edChangeTo"), QStringLiteral("the"));
        ModalDriver::click(w, QStringLiteral("btnReplace"));
    });
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QVERIFY(!ModalDriver::pending());
    QVERIFY(spelling);
    QCOMPARE(texts(), QStringList());
    QVERIFY(!window->isVisible());
    // Only the misspelt word is replaced; the text around it stays as typed.
    QCOMPARE(column(QStringLiteral("REMARKS")), QStringLiteral("PINNED UNDER the CAR"));
}

// The class is declared in this source file with Q_OBJECT, so the generated .moc has to be
// included after it for the slots to be found and run.
FIRE_TEST_MAIN(RescueTest)
#include "tst_rescue.moc"
