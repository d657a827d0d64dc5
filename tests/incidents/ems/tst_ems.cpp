// The EMS patient list and window over a stored exposure: a new patient from Insert, the
// menu or a double click on the empty list, stored with its none codes and its audit row
// only by OK; the codes chosen and the other-factor limit; the arrest rhythm check, which
// writes nothing, and the arrest and pulse controls shown from and copied into the row;
// the body-site pairing checked before anything is written; the age from a date of birth;
// the remarks limit of the spell check; the list's Delete and the incident's; the panel
// and the handler's read-only opening. Two workstations: the list's Delete goes only over
// the patient as the list showed it, so a patient another workstation (B) changed, gave a
// procedure or deleted while the question was up is refused with "The record was changed
// or deleted by another user." and B's rows stay (it used to read the patient again after
// the question, and its lists went by the cascade unread). A date and a time typed into a pair of
// pickers count as typed: Escape asks over them and OK stores them.
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TEMSForm.h"
#include "incidents/ems/TfmEMS.h"
#include "incidents/ems/TfmSelectEMSGrid.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TypedPickers.h"

#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

// The child tables keyed by a patient's number. The tests loop over them to show that nothing was
// written, or nothing left behind, in a single one of them.
const char* const lists[] = {"EMSHUMANFACTORS", "EMSOTHERFACTORS", "EMSPROCEDURESUSED",
                             "EMSSAFETYEQUIPMENT", "EMSBODYSITEOFINJURY"};

// The lists that ship without codes, given some for the pickers and the body sites (other
// factors ship with theirs).
const char* const testCodes[] = {
    "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (178, '12', 'Airway')",
    "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (178, '20', 'Splinting')",
    "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (123, '1', 'Head')",
};

// A stored patient with a row in every list, and one without lists.
const QString twoPatients =
    QStringLiteral("EMS=AGE:30,PREARRIVALARREST:1,BYSTANDER:1,WITNESSED:1,INITIALARRESTRHYTHM:1;"
                   "EMSHUMANFACTORS=CODE:1;EMSOTHERFACTORS=CODE:2;EMSPROCEDURESUSED=CODE:12;"
                   "EMSSAFETYEQUIPMENT=CODE:3;EMSBODYSITEOFINJURY=BODYSITE:1,INJURYTYPE:11;"
                   "EMS=AGE:60,PULSEONTRANSFERFLAG:1");

} // namespace

// A test stores an exposure with open, shows its list with showList and acts in the windows
// through ModalDriver. It then reads the tables back with SQL, so the checks rest on what was
// stored and not on what a window says.
class EMSTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, while init and cleanup run around every test
    // and every data row.
    void initTestCase() { DiscardGuard::install(); }
    void init()
    {
        // Has to come first: the codes below are inserted through tdb.
        startIncidentData();
        for (const char* sql : testCodes)
            tdb->exec(QString::fromLatin1(sql));
        // Kept until cleanup, so that a question raised anywhere in a test meets the answers
        // queued for it.
        scoped = std::make_unique<ScopedAnswerer>(answers);
    }
    void cleanup()
    {
        // The list was built over ems and the data module, so it goes first, then ems, and the
        // data last. This also runs after a failed check has left a test early, when the windows
        // are still there.
        list.reset();
        ems.reset();
        scoped.reset();
        stopIncidentData();
    }

    void newPatientStoresNoneCodesOnOk_data();
    void newPatientStoresNoneCodesOnOk();
    void cancelOfNewPatientLeavesNothing();
    void chosenCodesAreStoredAloneAndAtOnce_data();
    void chosenCodesAreStoredAloneAndAtOnce();
    void twoOtherFactorsAreRefused();
    void arrestRhythmRequiredWritesNothing();
    void arrestControlsShowAndSaveTheRow_data();
    void arrestControlsShowAndSaveTheRow();
    void noArrestClearsTheStoredArrest();
    void bodySitesCheckedBeforeTheyAreWritten_data();
    void bodySitesCheckedBeforeTheyAreWritten();
    void dateOfBirthGivesTheAge_data();
    void dateOfBirthGivesTheAge();
    void remarksLimitOfTheSpellCheck_data();
    void remarksLimitOfTheSpellCheck();
    void typedDateAndTimeAreThePatients_data();
    void typedDateAndTimeAreThePatients();
    void patientNameFromTheIncidentPeople();
    void listDeleteTakesThePatientAndItsLists_data();
    void listDeleteTakesThePatientAndItsLists();
    void listDeleteWhileAnotherWorkstationSaves_data();
    void listDeleteWhileAnotherWorkstationSaves();
    void incidentDeleteTakesEveryPatient();
    void panelOpensTheList();
    void handlerOpensReadOnlyForAnotherUsersIncident();

private:
    // Call this before showList and the reading helpers, which all take the exposure from stored.
    void open(const QString& description) { stored = openExposure(description); }
    void showList(bool readOnly = false)
    {
        // Call once per test: a second call would replace ems while the earlier list built over it
        // still exists. The incident is set before the list is made, and the read-only state
        // before it is shown.
        ems = std::make_unique<TdmEMSIncident>();
        ems->IncidentId = stored.id;
        list = std::make_unique<TfmSelectEMSGrid>(*ems, *dm);
        list->SetReadOnly(readOnly);
        list->show();
    }
    // Presses something of the list that opens the patient window; inWindow acts in it and
    // must close it.
    void inPatient(const std::function<void()>& press, const ModalDriver::Action& inWindow)
    {
        // The window is modal, so press returns only once it has closed; the action must therefore
        // be registered beforehand. An action still pending afterwards means that no window
        // opened. The check leaves only this helper: the test is marked failed but goes on.
        ModalDriver::onNextModal(inWindow);
        press();
        QVERIFY(!ModalDriver::pending());
    }
    void pressInsert() { ModalDriver::click(list.get(), QStringLiteral("InsertBtn")); }
    // The n-th patient of the list opened for editing.
    void editPatient(int row, const ModalDriver::Action& inWindow)
    {
        // Rows count from 0. The signal below carries an empty index, so the patient opened is the
        // one the query stands on, not one the grid points at.
        ems->tqViewEMS.setRecNo(row);
        inPatient([this]() { emit list->DBGrid1()->doubleClicked(QModelIndex()); }, inWindow);
    }
    static void press(QWidget* window, const char* name)
    {
        ModalDriver::click(window, QLatin1String(name));
    }
    template <class W> static W* in(QWidget* window, const char* name)
    {
        return ModuleWindowHarness::child<W>(window, name);
    }
    // Counts this exposure's patients only, so those of other exposures don't disturb the tests.
    int patients() { return rowsOf(QStringLiteral("EMS"), stored.id); }
    // The values of a patient column, or of a list's column, in patient and row order.
    QString patientValues(const QString& column)
    {
        // The column goes into the SQL as it is, so an expression works too if its result fits 20
        // characters. A null shows as "-". With the ages 30 and 60 the result is "30,60"; without
        // patients it is empty.
        return test::rowsAsText(tdb->db(),
                                QStringLiteral("SELECT COALESCE(TRIM(CAST(%1 AS VARCHAR(20))), "
                                               "'-') FROM EMS WHERE ID = %2 ORDER BY PATIENTNUMBER")
                                    .arg(column)
                                    .arg(stored.id))
            .join(QLatin1Char(','));
    }
    // PREARRIVALARREST/POSTARRIVALARREST/INITIALARRESTRHYTHM/PULSEONTRANSFERFLAG, "-" for
    // none.
    QString arrestColumns()
    {
        // Each part has its own COALESCE, because joining text with a null gives null and the
        // whole patient would shrink to one "-". A post-arrival arrest with an undetermined rhythm
        // and nothing else reads "-/2/U/-".
        return patientValues(
            QStringLiteral("COALESCE(CAST(PREARRIVALARREST AS VARCHAR(2)), '-') || '/' || "
                           "COALESCE(CAST(POSTARRIVALARREST AS VARCHAR(2)), '-') || '/' || "
                           "COALESCE(INITIALARRESTRHYTHM, '-') || '/' || "
                           "COALESCE(TRIM(PULSEONTRANSFERFLAG), '-')"));
    }
    QString listValues(const char* table, const char* column = "CODE")
    {
        // The join keeps to patients that exist in this exposure. Within a patient the rows follow
        // the table's own number column, looked up in ModuleTables, so codes stored as 12 and then
        // 20 read "12,20". No rows give an empty text.
        return test::rowsAsText(
                   tdb->db(),
                   QStringLiteral("SELECT TRIM(L.%1) FROM %2 L JOIN EMS E ON E.PATIENTNUMBER = "
                                  "L.PATIENTNUMBER WHERE E.ID = %3 ORDER BY E.PATIENTNUMBER, L.%4")
                       .arg(QLatin1String(column), QLatin1String(table))
                       .arg(stored.id)
                       .arg(QLatin1String(ModuleTables::Get(QLatin1String(table)).number)))
            .join(QLatin1Char(','));
    }
    // Counts by exclusion: every row whose patient does not belong to another exposure. A row left
    // behind by a deleted patient is thus still counted, where a join with EMS would miss it and a
    // delete would look complete.
    int listRows(const char* table)
    {
        return tdb
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PATIENTNUMBER NOT IN "
                                    "(SELECT PATIENTNUMBER FROM EMS WHERE ID <> %2)")
                         .arg(QLatin1String(table))
                         .arg(stored.id))
            .toInt();
    }
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }

    std::unique_ptr<ScopedAnswerer> scoped;
    // Declared before list, so that even without cleanup the list is destroyed first.
    std::unique_ptr<TdmEMSIncident> ems;
    std::unique_ptr<TfmSelectEMSGrid> list;
    // Filled by open; its id, incident number and the rest of the key are what the helpers and the
    // handler test work with.
    test::StoredIncident stored;
};

void EMSTest::newPatientStoresNoneCodesOnOk_data()
{
    // The object name of the control to use; the test chooses the way of pressing from it.
    QTest::addColumn<QString>("via");
    QTest::newRow("Insert button") << "InsertBtn";
    QTest::newRow("Insert menu entry") << "InsertItem";
    QTest::newRow("double click on the empty list") << "DBGrid1";
}

void EMSTest::newPatientStoresNoneCodesOnOk()
{
    QFETCH(QString, via);
    open(QStringLiteral("type=321"));
    showList();
    // The menu entry is a QAction and not a widget, so it is triggered instead of clicked. The
    // double click carries no valid index, as there is no row to point at.
    const auto pressed = [this, via]() {
        if (via == QLatin1String("InsertBtn"))
            pressInsert();
        else if (via == QLatin1String("InsertItem"))
            list->findChild<QAction*>(via)->trigger();
        else
            emit list->DBGrid1()->doubleClicked(QModelIndex());
    };
    QString title;
    // Read while the window is open: once OK is pressed the audit row exists, and nothing would
    // show when it was written.
    QStringList trailWhileOpen;
    inPatient(pressed, [&](QWidget* w) {
        title = w->windowTitle();
        trailWhileOpen = auditTrail();
        press(w, "bbOK");
    });
    QCOMPARE(title, QStringLiteral("EMS Report"));
    QVERIFY(trailWhileOpen.isEmpty());
    // No message at all may appear; if one does, the failure prints its text.
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(patients(), 1);
    // Three lists get a none code when nothing was chosen, and the one for procedures is NN
    // instead of N. Other factors have none and stay without a row.
    QCOMPARE(listValues("EMSHUMANFACTORS"), QStringLiteral("N"));
    QCOMPARE(listValues("EMSPROCEDURESUSED"), QStringLiteral("NN"));
    QCOMPARE(listValues("EMSSAFETYEQUIPMENT"), QStringLiteral("N"));
    QCOMPARE(listRows("EMSOTHERFACTORS"), 0);
    // A new patient shows no arrest and no transfer; "No Arrest" stores no arrest, no
    // rhythm and no marks.
    QCOMPARE(arrestColumns(), QStringLiteral("-/-/-/-"));
    // The marks are stored as 0 and not as null: a null in either would turn the joined text into
    // "-".
    QCOMPARE(patientValues(QStringLiteral("BYSTANDER || WITNESSED")), QStringLiteral("00"));
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created EMS Form")});
    // The list still open has taken up the new patient without being shown again.
    QCOMPARE(list->DBGrid1()->model()->rowCount(), 1);
}

void EMSTest::cancelOfNewPatientLeavesNothing()
{
    open(QStringLiteral("type=321"));
    showList();
    inPatient([this]() { pressInsert(); },
              [](QWidget* w) {
                  // The arrest check fails first, then the user gives up.
                  press(w, "cbPostArrival");
                  // Fails for want of a rhythm and leaves the window open, which is why Cancel can
                  // still be pressed.
                  press(w, "bbOK");
                  press(w, "bbCancel");
              });
    QCOMPARE(patients(), 0);
    // The lists are counted too, so none codes written by the failed OK would be found even
    // without a patient.
    for (const char* table : lists)
        QCOMPARE(listRows(table), 0);
    QVERIFY(auditTrail().isEmpty());
}

void EMSTest::chosenCodesAreStoredAloneAndAtOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("caption");
    // What each list holds after OK. The two lists that were not picked from must still get their
    // none codes.
    QTest::addColumn<QString>("human");
    QTest::addColumn<QString>("procedures");
    QTest::addColumn<QString>("safety");
    QTest::newRow("human factors") << "sbHumanFactors" << QStringList{"1", "3"}
                                   << "Select Human Factors Involved in EMS Incident"
                                   << "1,3"
                                   << "NN"
                                   << "N";
    QTest::newRow("procedures") << "sbProcedures" << QStringList{"12", "20"}
                                << "Select Procedures Used on EMS Patient Dialog"
                                << "N"
                                << "12,20"
                                << "N";
    QTest::newRow("safety equipment")
        << "sbSafety" << QStringList{"4"} << "Select Safety Equipment Used or Deployed by patient"
        << "N"
        << "NN"
        << "4";
}

void EMSTest::chosenCodesAreStoredAloneAndAtOnce()
{
    QFETCH(QString, button);
    QFETCH(QStringList, codes);
    QFETCH(QString, caption);
    QFETCH(QString, human);
    QFETCH(QString, procedures);
    QFETCH(QString, safety);
    open(QStringLiteral("type=321"));
    showList();
    QString shown;
    // Starts at a value that no count can give, so the test fails if the window's action never
    // ran.
    int patientsAfterPick = -1;
    QString pickedAfterPick;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  // Registered inside the patient window's action and just before the button, so
                  // that it meets the picker and not the patient window.
                  ModalDriver::onNextModal([&](QWidget* picker) {
                      shown = picker->windowTitle();
                      test::includeCodes(picker, codes);
                      press(picker, "OKBtn");
                  });
                  press(w, button.toLatin1().constData());
                  // The pick stores its codes at once, the new patient first.
                  patientsAfterPick = patients();
                  pickedAfterPick =
                      listValues(button == QLatin1String("sbHumanFactors") ? "EMSHUMANFACTORS"
                                 : button == QLatin1String("sbProcedures") ? "EMSPROCEDURESUSED"
                                                                           : "EMSSAFETYEQUIPMENT");
                  press(w, "bbOK");
              });
    QCOMPARE(shown, caption);
    QCOMPARE(patientsAfterPick, 1);
    // Read before OK, so this shows that the pick itself did the storing. The codes come back in
    // the order they were picked.
    QCOMPARE(pickedAfterPick, codes.join(QLatin1Char(',')));
    QCOMPARE(patients(), 1);
    // OK fills in a none code only where a list is still empty: after picking 12 and 20 the
    // procedures are "12,20", not "12,20,NN".
    QCOMPARE(listValues("EMSHUMANFACTORS"), human);
    QCOMPARE(listValues("EMSPROCEDURESUSED"), procedures);
    QCOMPARE(listValues("EMSSAFETYEQUIPMENT"), safety);
}

void EMSTest::twoOtherFactorsAreRefused()
{
    open(QStringLiteral("type=321"));
    showList();
    QString shown;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  // The limit is one factor, so two codes are the smallest pick that breaks it.
                  shown = pickThenCancel(w, "sbOtherFactors", {"1", "2"});
                  press(w, "bbCancel");
              });
    QCOMPARE(shown, QStringLiteral("Select Other Factors Involved in EMS Run Dialog"));
    QCOMPARE(texts(), QStringList{QStringLiteral("You can only Select 1 Items.")});
    // An accepted pick stores the new patient at once; the refused one must leave neither a factor
    // nor a patient.
    QCOMPARE(listRows("EMSOTHERFACTORS"), 0);
    QCOMPARE(patients(), 0);
}

void EMSTest::arrestRhythmRequiredWritesNothing()
{
    open(QStringLiteral("type=321"));
    showList();
    QStringList messagesAtFirstOk;
    // These start with the opposite of what is expected, so an action that never ran can't pass.
    bool noArrestTicked = false;
    bool openAfterFirstOk = false;
    int rowsAfterFirstOk = -1;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  press(w, "cbPostArrival");
                  press(w, "bbOK");
                  messagesAtFirstOk = texts();
                  // The failed check puts the arrest back to No Arrest, although post-arrival had
                  // been pressed.
                  noArrestTicked = in<QCheckBox>(w, "cbNoArrest")->isChecked();
                  openAfterFirstOk = w->isVisible();
                  // Patients and the rows of all lists go into one sum, so 0 proves that nothing
                  // was written anywhere.
                  rowsAfterFirstOk = patients();
                  for (const char* table : lists)
                      rowsAfterFirstOk += listRows(table);
                  // Needed again because the failed OK has ticked No Arrest. With a rhythm chosen
                  // as well, the second OK is accepted.
                  press(w, "cbPostArrival");
                  press(w, "rbUndetermined");
                  press(w, "bbOK");
              });
    QCOMPARE(messagesAtFirstOk, QStringList{TfmEMS::RhythmRequired});
    QVERIFY(noArrestTicked);
    QVERIFY(openAfterFirstOk);
    QCOMPARE(rowsAfterFirstOk, 0);
    // Still the one message of the first OK; the second added none.
    QCOMPARE(texts().size(), 1);
    QCOMPARE(arrestColumns(), QStringLiteral("-/2/U/-"));
}

void EMSTest::arrestControlsShowAndSaveTheRow_data()
{
    QTest::addColumn<QString>("patient");
    // Must be in the order in which the test asks the controls, since the two lists are compared
    // as they stand.
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("saved");
    // PREARRIVALARREST/POSTARRIVALARREST/INITIALARRESTRHYTHM/PULSEONTRANSFERFLAG as stored
    // after an OK that changed nothing.
    QTest::newRow("pre-arrival, other rhythm, no pulse")
        << "PREARRIVALARREST:1,INITIALARRESTRHYTHM:0,PULSEONTRANSFERFLAG:2"
        << QStringList{"cbPreArrival", "rbOther", "rbNoPulse"} << "1/-/0/2";
    QTest::newRow("post-arrival, V-Fib, pulse")
        << "POSTARRIVALARREST:2,INITIALARRESTRHYTHM:1,PULSEONTRANSFERFLAG:1"
        << QStringList{"cbPostArrival", "rbVFib", "rbPulse"} << "-/2/1/1";
    // Only an age is stored, so all four arrest columns are null. The window shows that as No
    // Arrest and No Transfer, and OK must keep the nulls instead of writing zeros.
    QTest::newRow("no arrest, no transfer")
        << "AGE:4" << QStringList{"cbNoArrest", "rbNoTransfer"} << "-/-/-/-";
}

void EMSTest::arrestControlsShowAndSaveTheRow()
{
    QFETCH(QString, patient);
    QFETCH(QStringList, ticked);
    QFETCH(QString, saved);
    open(QStringLiteral("type=321;EMS=") + patient);
    showList();
    QStringList shown;
    editPatient(0, [&shown](QWidget* w) {
        // Collects the names of the ticked controls in this fixed order, before OK closes the
        // window.
        for (const char* name :
             {"cbPreArrival", "cbPostArrival", "cbNoArrest", "rbVFib", "rbUndetermined", "rbOther",
              "rbNoTransfer", "rbPulse", "rbNoPulse"})
            if (in<QAbstractButton>(w, name)->isChecked())
                shown << QLatin1String(name);
        press(w, "bbOK");
    });
    QCOMPARE(shown, ticked);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(arrestColumns(), saved);
    // OK records the visit even though nothing was changed.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit EMS Form")});
}

// The first patient has a stored arrest and the second none, so the second also shows that only
// the opened patient is written.
void EMSTest::noArrestClearsTheStoredArrest()
{
    open(QStringLiteral("type=321;") + twoPatients);
    showList();
    bool detailsOpen = false;
    bool detailsOpenAfter = true;
    editPatient(0, [&](QWidget* w) {
        detailsOpen = in<QCheckBox>(w, "cbBystander")->isEnabled();
        press(w, "cbNoArrest");
        // True if either is left over: the bystander mark still open to input, or the stored V-Fib
        // rhythm still ticked.
        detailsOpenAfter = in<QCheckBox>(w, "cbBystander")->isEnabled() ||
                           in<QRadioButton>(w, "rbVFib")->isChecked();
        press(w, "bbOK");
    });
    QVERIFY(detailsOpen);
    QVERIFY(!detailsOpenAfter);
    QCOMPARE(patientValues(QStringLiteral("PREARRIVALARREST")), QStringLiteral("-,-"));
    QCOMPARE(patientValues(QStringLiteral("INITIALARRESTRHYTHM")), QStringLiteral("-,-"));
    // The first patient's marks go from 1 to 0. The second was never opened and keeps its nulls,
    // which read as "-".
    QCOMPARE(patientValues(QStringLiteral("BYSTANDER || '/' || WITNESSED")),
             QStringLiteral("0/0,-"));
}

void EMSTest::bodySitesCheckedBeforeTheyAreWritten_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("type");
    // Also decides the outcome: an empty message means the row is accepted, any other that it is
    // refused.
    QTest::addColumn<QString>("message");
    QTest::newRow("type without site") << ""
                                       << "11"
                                       << "If Injury Type is Specified, then Body Site is Required";
    QTest::newRow("site without type") << "1"
                                       << ""
                                       << "If Body Site is Specified, then Injury Type is Required";
    QTest::newRow("site with type") << "1"
                                    << "11"
                                    << "";
}

void EMSTest::bodySitesCheckedBeforeTheyAreWritten()
{
    QFETCH(QString, site);
    QFETCH(QString, type);
    QFETCH(QString, message);
    open(QStringLiteral("type=321"));
    showList();
    bool dialogOpen = false;
    int written = -1;
    int patientsWritten = -1;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  ModalDriver::onNextModal([&](QWidget* dialog) {
                      QCOMPARE(dialog->windowTitle(), QStringLiteral("Body Site of Injury Dialog"));
                      press(dialog, "btInsert");
                      // The values are set in the query the dialog works on, so the test does not
                      // depend on how its cells are edited.
                      Query& sites = ems->tqEMSBodySite;
                      sites.fieldByName(QStringLiteral("BODYSITE")).setAsString(site);
                      sites.fieldByName(QStringLiteral("INJURYTYPE")).setAsString(type);
                      press(dialog, "bbOK");
                      // An accepted OK closes the dialog, a refused one leaves it open. The counts
                      // are taken here, before either window is cancelled.
                      dialogOpen = dialog->isVisible();
                      written = listRows("EMSBODYSITEOFINJURY");
                      patientsWritten = patients();
                      // A dialog left open would keep the button press below from returning.
                      if (dialogOpen)
                          press(dialog, "bbCancel");
                  });
                  press(w, "btBodySite");
                  // The patient window is cancelled in all cases. An accepted body site and its
                  // patient remain all the same, so Cancel does not take back what the dialog has
                  // stored.
                  press(w, "bbCancel");
              });
    QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialogOpen, !message.isEmpty());
    // A refused row is not written, nor the new patient; an accepted one goes with it.
    QCOMPARE(written, message.isEmpty() ? 1 : 0);
    QCOMPARE(patientsWritten, message.isEmpty() ? 1 : 0);
    QCOMPARE(listRows("EMSBODYSITEOFINJURY"), message.isEmpty() ? 1 : 0);
}

void EMSTest::dateOfBirthGivesTheAge_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QDate>("birth");
    // AGE and MONTHSFLAG joined by a slash: "1/0" is one year, "5/1" five months.
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("ageOpen");
    // The alarm is on 2013-05-01.
    const QDate alarm(2013, 5, 1);
    // Born on 2012-04-30, so one full year has passed by the alarm. The age is then counted in
    // years, and its field is closed to input.
    QTest::newRow("a year and a day before the alarm")
        << "type=321" << alarm.addYears(-1).addDays(-1) << "1/0" << false;
    // No full month has passed, which gives 0 months; here the age field stays open so that an age
    // can be entered.
    QTest::newRow("born on the alarm's day") << "type=321" << alarm << "0/1" << true;
    // The fifth month was full on 2013-04-20 and the sixth would be on 2013-05-20, after the
    // alarm, so the age is 5 months.
    QTest::newRow("five months old") << "type=321" << QDate(2012, 11, 20) << "5/1" << false;
    // Without an alarm the age counts up to today. The birth date is worked out from today's date
    // as well, so the row gives 40 on whatever day it runs.
    QTest::newRow("no alarm: today's age")
        << "type=321;alarmrow=no" << QDate::currentDate().addYears(-40).addDays(-1) << "40/0"
        << false;
}

void EMSTest::dateOfBirthGivesTheAge()
{
    QFETCH(QString, incident);
    QFETCH(QDate, birth);
    QFETCH(QString, age);
    QFETCH(bool, ageOpen);
    open(incident);
    showList();
    // From here on this name hides the method open, which is why the exposure is opened above. It
    // starts opposite to the expected value, so it has to be read from the window.
    bool open = !ageOpen;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  auto* edit = in<QDateEdit>(w, "dtpDOB");
                  edit->setFocus();
                  edit->setDate(birth);
                  // Setting the date in code does not emit this signal, as leaving the field by
                  // hand would, so the test emits it itself.
                  emit edit->editingFinished();
                  open = in<QLineEdit>(w, "dbeAge")->isEnabled();
                  press(w, "bbOK");
              });
    QCOMPARE(open, ageOpen);
    QCOMPARE(patientValues(QStringLiteral("AGE || '/' || MONTHSFLAG")), age);
}

void EMSTest::typedDateAndTimeAreThePatients_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // A pair of pickers, one for the date and one for the time, ends up in this single column.
    QTest::addColumn<QString>("column");

    QTest::newRow("arrived at the patient") << "dtpArrivedDate"
                                            << "dtpArrivedTime"
                                            << "ARRIVEDATPATIENTDATE";
    QTest::newRow("patient transfer") << "dtpTransferDate"
                                      << "dtpTransferTime"
                                      << "PATIENTTRANSFERDATE";
}

void EMSTest::typedDateAndTimeAreThePatients()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, column);
    open(QStringLiteral("type=321"));
    showList();
    QStringList asked;
    bool stayed = false;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  // Typed month first: 05022013 is 2013-05-02, and 1030 is 10:30.
                  test::typeDateAndTime(
                      in<QDateTimeEdit>(w, date.toLatin1().constData()), QStringLiteral("05022013"),
                      in<QDateTimeEdit>(w, time.toLatin1().constData()), QStringLiteral("1030"));
                  // Escape has to raise the discard question exactly once. The answer given keeps
                  // the window open, so the OK below can still store what was typed.
                  asked = test::escapeAnswering(w, answers);
                  stayed = w->isVisible();
                  press(w, "bbOK");
              });
    QCOMPARE(asked, QStringList{UnsavedChanges::discardQuestion()});
    QVERIFY(stayed);
    // Cuts the stored time to its first 16 characters, which drops the seconds and keeps the text
    // within the 20 that patientValues allows.
    QCOMPARE(patientValues(
                 QStringLiteral("SUBSTRING(CAST(%1 AS VARCHAR(24)) FROM 1 FOR 16)").arg(column)),
             QStringLiteral("2013-05-02 10:30"));
}

void EMSTest::remarksLimitOfTheSpellCheck_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // The longest text accepted and the shortest refused, so a limit off by one fails one of the
    // rows.
    QTest::newRow("4096 characters") << 4096 << false;
    QTest::newRow("4097 characters") << 4097 << true;
}

void EMSTest::remarksLimitOfTheSpellCheck()
{
    QFETCH(int, length);
    QFETCH(bool, refused);
    open(QStringLiteral("type=321"));
    showList();
    // Words spelt right, blanks around them not counted.
    QString remarks = QStringLiteral("fire ").repeated(length / 5 + 1).left(length - 1);
    // The field holds four characters more than length, so the row with 4096 would be refused if
    // the outer blanks were counted.
    remarks = QStringLiteral("  ") + remarks + QStringLiteral("a  ");
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  in<QPlainTextEdit>(w, "mmRemarks")->setPlainText(remarks);
                  press(w, "sbSpellCheck");
                  press(w, "bbOK");
              });
    // Looks only for this message, so other texts shown on the way don't matter.
    QCOMPARE(texts().contains(TfmEMS::RemarksTooLong), refused);
    // The refusal belongs to the spell check alone: OK stores the patient in both rows, even with
    // 4097 characters.
    QCOMPARE(patients(), 1);
}

void EMSTest::patientNameFromTheIncidentPeople()
{
    // The person is stored first because the exposure's people refer to it by NAME_ID.
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME) "
                             "VALUES (9001, 'VARGA', 'ILONA', 'MARIA')"));
    open(QStringLiteral("type=321;INCIDENTPEOPLE=SEQUENCE:1,PERSONTYPE:P,NAME_ID:9001"));
    showList();
    QStringList shown;
    inPatient([this]() { pressInsert(); },
              [&](QWidget* w) {
                  auto* names = in<QComboBox>(w, "dblcPatientName");
                  shown << in<QLineEdit>(w, "dbePatientName")->text();
                  names->setCurrentIndex(0);
                  // Choosing an entry in code does not emit activated, which Qt keeps for a choice
                  // by the user, so the test emits it.
                  emit names->activated(0);
                  shown << names->currentText() << in<QLineEdit>(w, "dbePatientName")->text();
                  press(w, "bbOK");
              });
    // The name field is empty at first. After the choice the box shows the person's number, and
    // the field shows last name, first name and middle initial.
    QCOMPARE(shown,
             (QStringList{QString(), QStringLiteral("9001"), QStringLiteral("VARGA, ILONA M.")}));
    QCOMPARE(patientValues(QStringLiteral("NAME_ID")), QStringLiteral("9001"));
}

void EMSTest::listDeleteTakesThePatientAndItsLists_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Delete button, Yes") << "DeleteBtn" << true;
    QTest::newRow("Delete menu entry, Yes") << "DeleteItem" << true;
    // The answer No must leave the patient, its lists and the audit trail as they were.
    QTest::newRow("Delete button, No") << "DeleteBtn" << false;
}

void EMSTest::listDeleteTakesThePatientAndItsLists()
{
    QFETCH(QString, via);
    QFETCH(bool, yes);
    open(QStringLiteral("type=321;") + twoPatients);
    showList();
    // Stands on the patient aged 30, the only one with rows in the lists.
    ems->tqViewEMS.first();
    // Queued before the press, since the question is asked and answered while the press is
    // running.
    answers.queue(yes ? QMessageBox::Yes : QMessageBox::No);
    if (via == QLatin1String("DeleteBtn"))
        ModalDriver::click(list.get(), via);
    else
        list->findChild<QAction*>(via)->trigger();
    QCOMPARE(texts(),
             QStringList{QStringLiteral("Are you sure you wish to delete this EMS Record?")});
    QCOMPARE(patientValues(QStringLiteral("AGE")),
             yes ? QStringLiteral("60") : QStringLiteral("30,60"));
    // The first patient has one row in each list, so every count is 1 if it was kept. After the
    // delete 0 also rules out rows without a patient.
    for (const char* table : lists)
        QCOMPARE(listRows(table), yes ? 0 : 1);
    QCOMPARE(auditTrail(), yes ? QStringList{QStringLiteral("Deleted EMS Form")} : QStringList());
    QCOMPARE(list->DBGrid1()->model()->rowCount(), yes ? 1 : 2);
}

void EMSTest::listDeleteWhileAnotherWorkstationSaves_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the exposure's ID; empty: nothing meanwhile
    // The age picks out the first patient. The %1 stays open here, because the exposure's ID is
    // known only once the test has stored it.
    const QString first = QStringLiteral("ID = %1 AND AGE = 30");
    QTest::newRow("nothing meanwhile") << QString();
    QTest::newRow("B saved the patient's remarks")
        << "UPDATE EMS SET REMARKS = 'seen by B' WHERE " + first;
    // Leaves the patient's own row untouched and changes only a list, so the delete has to compare
    // the lists as well. The patient number is taken from EMS by the SELECT.
    QTest::newRow("B added a procedure")
        << "INSERT INTO EMSPROCEDURESUSED (PATIENTNUMBER, PROCEDUREID, CODE) SELECT "
           "PATIENTNUMBER, 990, '20' FROM EMS WHERE " +
               first;
    QTest::newRow("B deleted the patient") << "DELETE FROM EMS WHERE " + first;
}

// The Delete button is pressed on this workstation, and B's statement runs while the question is
// up. Whatever B did, the delete must then be refused and B's rows must stay.
void EMSTest::listDeleteWhileAnotherWorkstationSaves()
{
    QFETCH(QString, bSaves);
    open(QStringLiteral("type=321;") + twoPatients);
    showList();
    ems->tqViewEMS.first();
    // A second connection to the same database, which plays workstation B.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    // Patients, procedures and human factors in one result, marked P, U and H and sorted, so that
    // two readings can be compared as text.
    const QString rows = QStringLiteral(
        "SELECT 'P', AGE, COALESCE(REMARKS, '-') FROM EMS UNION ALL SELECT 'U', PROCEDUREID, "
        "CODE FROM EMSPROCEDURESUSED UNION ALL SELECT 'H', HUMANFACTORID, CODE FROM "
        "EMSHUMANFACTORS ORDER BY 1, 2");
    const QStringList bLeft = test::ChangeWhileAsked::otherSavesWhileAsked(
        answers, *other, bSaves.isEmpty() ? bSaves : bSaves.arg(stored.id), rows,
        [&] { ModalDriver::click(list.get(), QStringLiteral("DeleteBtn")); });
    const QStringList after = test::rowsAsText(*other, rows);
    // The control case: with a second connection but no change by B, the delete goes through after
    // the one question, so a refusal below is due to B's change.
    if (bSaves.isEmpty()) {
        QCOMPARE(texts().size(), 1);
        QCOMPARE(patientValues(QStringLiteral("AGE")), QStringLiteral("60"));
        return;
    }
    // The question first, then the refusal.
    QCOMPARE(texts().size(), 2);
    QVERIFY2(texts().last().endsWith(UpdateSql::recordChangedText()), qPrintable(texts().last()));
    QCOMPARE(after, bLeft);
    // A refused delete leaves no audit row either.
    QCOMPARE(auditTrail(), QStringList());
}

void EMSTest::incidentDeleteTakesEveryPatient()
{
    open(QStringLiteral("type=321;") + twoPatients);
    const test::StoredIncident patients = stored;
    // A patient of another exposure, with a list row of its own, that must outlast the delete.
    const test::StoredIncident other =
        test::IncidentFixture().store(QStringLiteral("type=321;EMS=AGE:5;EMSHUMANFACTORS=CODE:1"));
    TEMSForm form;
    // An incident without patients deletes nothing.
    const test::StoredIncident empty = test::IncidentFixture().store(QStringLiteral("type=111"));
    form.DeleteEMSRecord(empty.id);
    // Two patients of the first exposure and one of the other: all 3 are still there.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM EMS")).toInt(), 3);
    form.DeleteEMSRecord(patients.id);
    QVERIFY(!form.HasEMSRecord());
    // Only the other exposure's patient and its human factor are left.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM EMS")).toInt(), 1);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM EMSHUMANFACTORS")).toInt(), 1);
    // Rows of the other exposure's patient are not counted here, so each list must come to 0.
    for (const char* table : lists)
        QCOMPARE(listRows(table), 0);
    // Points the form at the other exposure, whose patient must still be found.
    form.IncidentId = other.id;
    QVERIFY(form.HasEMSRecord());
}

// showList is not used here: the list is the one the panel itself opens, so the test reaches its
// grid through the window and not through the list member.
void EMSTest::panelOpensTheList()
{
    open(QStringLiteral("type=321;") + twoPatients);
    QString title;
    QStringList headings;
    int rows = -1;
    const bool opened = openThroughPanel(ModulePanel::EMS, [&](QWidget* shown) {
        title = shown->windowTitle();
        auto* grid = in<QAbstractItemView>(shown, "DBGrid1");
        rows = grid->model()->rowCount();
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            headings << grid->model()->headerData(column, Qt::Horizontal).toString();
        // The window is modal, so it has to be closed here for openThroughPanel to return.
        press(shown, "ExitBtn");
    });
    QVERIFY(opened);
    QCOMPARE(title, QStringLiteral("Select EMS Incident"));
    QCOMPARE(headings, (QStringList{QStringLiteral("Age"), QStringLiteral("Race"),
                                    QStringLiteral("Provider Assessment")}));
    QCOMPARE(rows, 2);
}

void EMSTest::handlerOpensReadOnlyForAnotherUsersIncident()
{
    open(QStringLiteral("type=321;") + twoPatients);
    // Makes another user the owner of the incident, which is what has to turn the opening
    // read-only.
    tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = 3"));
    bool insertOffered = true;
    bool okOffered = true;
    QString fdidShown;
    ModalDriver::onNextModal([&](QWidget* shown) {
        // One enabled button is enough to make this true, so both must be closed.
        insertOffered = in<QToolButton>(shown, "InsertBtn")->isEnabled() ||
                        in<QToolButton>(shown, "DeleteBtn")->isEnabled();
        // The patient window opens from inside the list, so its action is registered only now,
        // once the list's own has started.
        ModalDriver::onNextModal([&](QWidget* patient) {
            okOffered = in<QPushButton>(patient, "bbOK")->isEnabled() ||
                        in<QCheckBox>(patient, "cbNoArrest")->isEnabled();
            fdidShown = in<QLineEdit>(patient, "dbeFDID")->text();
            press(patient, "bbCancel");
        });
        // A double click still opens the patient in a read-only list, but only for viewing.
        emit in<QAbstractItemView>(shown, "DBGrid1")->doubleClicked(QModelIndex());
        press(shown, "ExitBtn");
    });
    TIncidentHandler handler(*dm);
    // With this form type the handler opens the patient list; the fields below name the exposure.
    handler.FormType = QStringLiteral("E");
    handler.IncidentId = stored.id;
    handler.FDID = stored.fdid;
    handler.IncidentNo = stored.incidentNo;
    handler.Exposure = stored.exposure;
    handler.DispatchIncident();
    // Fails if either window did not open, as its action would still be waiting.
    QVERIFY(!ModalDriver::pending());
    QVERIFY(!insertOffered);
    QVERIFY(!okOffered);
    QCOMPARE(fdidShown, stored.fdid);
    // The stored arrest is as it was, so looking at the patient and cancelling wrote nothing.
    QCOMPARE(patientValues(QStringLiteral("PREARRIVALARREST")), QStringLiteral("1,-"));
}

// The class with Q_OBJECT is defined in this source and not in a header, so its moc output has to
// be included below.
FIRE_TEST_MAIN(EMSTest)
#include "tst_ems.moc"
