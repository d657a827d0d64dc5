// The chemical list and window of an incident: a new chemical with its default codes, the
// pickers' limit and the chemical they write first, the chemical name with its CAS and UN
// numbers, Delete answered No or Yes then Cancel, OK or the close box, a deletion OK writes
// only over the chemical as it was asked about (two workstations), the close box that
// saves without the default codes, a refused save that keeps the window open, the
// released-from and buildings rules, upper-cased text, read-only incidents, the launchers
// and the incident delete.
#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/hazmat/TfmHazMat.h"
#include "incidents/hazmat/TfmHazMatGrid.h"
#include "incidents/hazmat/THazMatForm.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

// The order is fixed, because the tests pick tables by position: actions at 0, release factors at
// 1 and mitigating factors at 2. The expected default codes 34, UU and NN are matched to those
// positions.
const QString lists[] = {QStringLiteral("HAZMATACTIONSTAKEN"), QStringLiteral("HAZMATFACTORS"),
                         QStringLiteral("HAZMATMITFACTORS")};

// One stored chemical with a row in each list.
const QString storedChemical = QStringLiteral(
    "type=411;HAZMATINCIDENT=CHEMICALID:C1,ESTNOBLDGEVAC:4;HAZMATACTIONSTAKEN=CODE:11;"
    "HAZMATFACTORS=CODE:11;HAZMATMITFACTORS=CODE:11");

} // namespace

// Each test follows the same path: open stores an incident from a text description, showList
// builds the chemical list on it, and inChemical opens the chemical window and acts in it. The
// results are then read back from the tables with rows, values and auditTrail, so a test checks
// what was stored and not just what the window shows. QObject has to stay the first base class, as
// moc requires.
class HazMatTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of a
    // data-driven one, so no chemical or window carries over from one row to the next.
    void init();
    void cleanup();

    void newChemicalStoresTheDefaultCodes();
    // Qt Test pairs a test with its table of rows by name: the slot with the _data suffix runs
    // first and fills the columns that QFETCH reads.
    void negativeCountsAreRefusedByOk_data();
    void negativeCountsAreRefusedByOk();
    void pickersHoldToTheirLimit_data();
    void pickersHoldToTheirLimit();
    void pickOnANewChemicalWritesItFirst();
    void chemicalNameShowsItsNumbers();
    void deleteAnswers_data();
    void deleteAnswers();
    void refusedDeletionWritesNoAuditRow();
    void deletionOverAnotherWorkstationsSave_data();
    void deletionOverAnotherWorkstationsSave();
    void closeBoxSavesWithoutTheDefaultCodes();
    void aChemicalNobodyTypedIsNeverStored_data();
    void aChemicalNobodyTypedIsNeverStored();
    void refusedSaveKeepsTheWindowOpen();
    void bldgsNone_data();
    void bldgsNone();
    void insideAndOutsideShareTheirColumn();
    void equipmentAndMobileTextInCapitals();
    void readOnlyIncidentChangesNothing();
    void launchers();
    void incidentDeleteTakesTheChemicals();

private:
    // Must run before showList, rows, values or auditTrail, since they all take the incident's ID
    // or number from stored.
    void open(const QString& description) { stored = openExposure(description); }
    // Builds the list the way a launcher would, but keeps the data module and the window in
    // members so that a test can look into both. The list is shown without its own modal loop, so
    // the test carries on and only the chemical window opened from it is modal.
    TfmHazMatGrid& showList(bool readOnly = false)
    {
        hazmat = std::make_unique<TdmHazMatIncident>();
        hazmat->IncidentId = stored.id;
        // The window is handed the module by reference, so the module has to exist first and
        // outlive it.
        list = std::make_unique<TfmHazMatGrid>(*hazmat);
        list->IncidentData = dm.get();
        list->SetReadOnly(readOnly);
        list->show();
        return *list;
    }
    // Presses a list entry that opens the chemical window; inWindow acts in it and must
    // close it.
    void inChemical(const char* button, const ModalDriver::Action& inWindow)
    {
        // Queued before the press, because the press does not return until the modal window is
        // closed: the action runs inside that window's event loop.
        ModalDriver::onNextModal(inWindow);
        // The list's grid opens a chemical on a double click. The signal is emitted directly with
        // an empty index, so the index names no row.
        if (QLatin1String(button) == QLatin1String("DBGrid1"))
            emit list->DBGrid1()->doubleClicked(QModelIndex());
        else if (auto* item = list->findChild<QAction*>(QLatin1String(button)))
            item->trigger();
        else
            ModalDriver::click(list.get(), QLatin1String(button));
        // A leftover action means that no window came up. QVERIFY returns only from this helper,
        // so the test is marked as failed but its next lines still run.
        QVERIFY(!ModalDriver::pending());
    }
    // Includes the codes in a picker and accepts it. It is called from within an inChemical
    // action, so the picker is a second modal window on top of the chemical's. The codes are
    // captured by value because the action runs later, once the picker is up.
    static void pick(QWidget* w, const char* button, const QStringList& codes)
    {
        ModalDriver::onNextModal([codes](QWidget* picker) {
            test::includeCodes(picker, codes);
            ModalDriver::click(picker, QStringLiteral("OKBtn"));
        });
        ModalDriver::click(w, QLatin1String(button));
    }
    // Counts the rows this incident has in the table; with no condition given, all of them count.
    int rows(const QString& table, const QString& condition = QString())
    {
        return rowsOf(table, stored.id, condition);
    }
    // Gives the column's values over all of the incident's rows as one text, joined by commas: two
    // action rows with codes 11 and 12 read "11,12". An extra or missing row therefore shows up in
    // a plain comparison.
    QString values(const QString& table, const QString& column)
    {
        return valuesOf(table, column, stored.id);
    }
    // Looked up by incident number, unlike the other readers, which go by the exposure's ID.
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }

    // Declared before list so that it is destroyed after it: members go in reverse order, and the
    // list refers to this module.
    std::unique_ptr<TdmHazMatIncident> hazmat;
    std::unique_ptr<TfmHazMatGrid> list;
    test::StoredIncident stored;
};

// Gives each picker four codes, one more than the three it accepts, so the limit can be reached.
// Each insert takes its TITLE_ID from the heading with that title, so a heading that is not found
// adds no row. Code 11 of the first list gets the description "HAZMAT ACTIONS TAKEN 11".
void HazMatTest::init()
{
    // Has to come first, since the inserts below need the test database.
    startIncidentData();
    // The HazMat lists ship empty: a few codes of each picker's list.
    for (const char* title : {"HAZMAT ACTIONS TAKEN", "HAZMAT FACTORS CONTRIBUTING TO RELEASE",
                              "HAZMAT MITIGATING FACTORS"})
        for (const char* code : {"11", "12", "13", "14"})
            tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                     "TITLE_ID, '%1', '%2 %1' FROM FIRECODEHEADING WHERE "
                                     "TITLE = '%2'")
                          .arg(QLatin1String(code), QLatin1String(title)));
    // C1 is the chemical the stored descriptions refer to.
    tdb->exec(QStringLiteral("INSERT INTO CHEMICALS1 (CHEMICALID, CHEMICALNAME, UNNO, CASNO) "
                             "VALUES ('C1', 'ACETONE', 1090, '67-64-1')"));
    // C2 is a second choice, picked by name in one test and set by the other workstation in
    // another.
    tdb->exec(QStringLiteral("INSERT INTO CHEMICALS1 (CHEMICALID, CHEMICALNAME, UNNO, CASNO) "
                             "VALUES ('C2', 'CHLORINE', 1017, '7782-50-5')"));
    // The code lists are reached through a static function, so they are not tied to one test's
    // module. Closing them makes the next opening read the rows just inserted.
    for (Query* codes : TdmHazMatIncident::CodeLists())
        codes->close();
}

// Goes in reverse order of building: the window before the module it refers to, and both before
// the database is taken down.
void HazMatTest::cleanup()
{
    list.reset();
    hazmat.reset();
    stopIncidentData();
}

void HazMatTest::newChemicalStoresTheDefaultCodes()
{
    open(QStringLiteral("type=411"));
    showList();
    QCOMPARE(list->windowTitle(), QStringLiteral("Hazardous Material Chemical Incident"));
    QString caption;
    inChemical("InsertBtn", [&caption](QWidget* w) {
        caption = w->windowTitle();
        // One typed value is needed, because OK on an untouched new chemical stores nothing.
        ModalDriver::type(w, QStringLiteral("dbeDeaths"), QStringLiteral("2"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(caption, QStringLiteral("Hazardous Materials Incident"));
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("HAZMATDEATHS")),
             QStringLiteral("2"));
    // Nobody picked a code, so these three come from OK itself, one for each empty list.
    QCOMPARE(values(lists[0], QStringLiteral("CODE")), QStringLiteral("34"));
    QCOMPARE(values(lists[1], QStringLiteral("CODE")), QStringLiteral("UU"));
    QCOMPARE(values(lists[2], QStringLiteral("CODE")), QStringLiteral("NN"));
    // The chemical and its three default codes make a single audit row together.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created HazMat Form")});
    // The list shows the new chemical; a second one gets its own number.
    QCOMPARE(hazmat->tqViewHazMat.recordCount(), 1);
    // The list's menu entry, where the first chemical came from the button, so both ways of adding
    // are covered.
    inChemical("InsertItem", [](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("dbeDeaths"), QStringLiteral("1"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 2);
    // The second chemical got its own default action instead of sharing the first one's.
    QCOMPARE(rows(lists[0]), 2);
    QCOMPARE(hazmat->tqViewHazMat.recordCount(), 2);
}

void HazMatTest::negativeCountsAreRefusedByOk_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("label"); // empty: the box's caption, whatever it is
    // The only row that pins the caption; the others leave the label empty.
    QTest::newRow("deaths") << "dbeDeaths"
                            << "HAZMATDEATHS"
                            << "Deaths";
    QTest::newRow("container capacity") << "dbeContainerCapacity"
                                        << "CONTAINERCAPACITY"
                                        << "";
    QTest::newRow("story of release") << "dbeStoryOfRelease"
                                      << "STORYOFRELEASE"
                                      << "";
    QTest::newRow("area affected") << "dbeAreaAffected"
                                   << "AREAAFFECTED"
                                   << "";
    QTest::newRow("area evacuated") << "dbeAreaEvacuated"
                                    << "AREAEVACUATED"
                                    << "";
    QTest::newRow("buildings evacuated") << "dbeBldgsEvacuated"
                                         << "ESTNOBLDGEVAC"
                                         << "";
}

// Deaths of -1, a capacity, a story, areas and buildings below zero used to be stored.
void HazMatTest::negativeCountsAreRefusedByOk()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, label);
    open(QStringLiteral("type=411"));
    showList();
    // While this is in scope, message boxes are answered by the test's answerer and their texts
    // can be read with texts(), so no box waits for a user.
    ScopedAnswerer scoped(answers);
    bool stayedOpen = false;
    inChemical("InsertBtn", [&](QWidget* w) {
        // Tries -1, notes that the window stayed, then corrects the same box to 1 and presses OK
        // again. This shows that a refusal leaves the window usable and the new chemical still
        // pending.
        ModalDriver::type(w, box, QStringLiteral("-1"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
        stayedOpen = w->isVisible();
        ModalDriver::type(w, box, QStringLiteral("1"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    // One message for two presses of OK: the second went through without a word.
    QCOMPARE(texts().size(), 1);
    const QString refusal = texts().first();
    QVERIFY2(refusal.endsWith(QStringLiteral(" cannot be negative.")), qPrintable(refusal));
    // Without a known label the test only demands that the raw column name is not shown, so a
    // message with CONTAINERCAPACITY in it fails. For deaths the text has to contain "Deaths".
    QVERIFY2(label.isEmpty() ? !refusal.contains(column) : refusal.contains(label),
             qPrintable(refusal));
    QVERIFY(stayedOpen);
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), column), QStringLiteral("1"));
}

void HazMatTest::pickersHoldToTheirLimit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::newRow("actions") << "sbActions"
                             << "Select Actions Taken on HazMat Incident" << lists[0];
    QTest::newRow("release factors") << "sbFactors"
                                     << "Select Factors involved" << lists[1];
    QTest::newRow("mitigation factors")
        << "sbMitFactors"
        << "Select Factors Affecting Mitigation involved" << lists[2];
}

// Picks four codes where three are allowed, then cancels both the picker and the chemical window.
void HazMatTest::pickersHoldToTheirLimit()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    open(QStringLiteral("type=411"));
    showList();
    ScopedAnswerer scoped(answers);
    QString shown;
    inChemical("InsertBtn", [&shown, button](QWidget* w) {
        // The temporary byte array lives until the end of this whole statement, so the pointer
        // stays valid while the picker is open.
        shown = pickThenCancel(w, button.toLatin1().constData(),
                               {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                QStringLiteral("14")});
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    QCOMPARE(shown, caption);
    // Codes 11 to 14 are four picks, one over the limit, and give exactly one message.
    QCOMPARE(texts(), QStringList{QStringLiteral("You can only Select 3 Items.")});
    QCOMPARE(rows(table), 0);
    // Opening a picker and cancelling it does not write the new chemical; in the next test an
    // accepted pick does.
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 0);
}

// Code rows need the number of a chemical to belong to, so accepting a picker on a new chemical
// stores the chemical before its codes. The tables are read while the window is still open to show
// that this happens at the pick and not at OK.
void HazMatTest::pickOnANewChemicalWritesItFirst()
{
    open(QStringLiteral("type=411"));
    showList();
    QStringList whileOpen;
    inChemical("InsertBtn", [this, &whileOpen](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("dbeInjuries"), QStringLiteral("3"));
        pick(w, "sbActions", {QStringLiteral("11"), QStringLiteral("12")});
        whileOpen << values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("HAZMATINJURIES"))
                  << values(lists[0], QStringLiteral("CODE"));
        // The list shows what was stored, for this chemical.
        whileOpen << QString::number(hazmat->tqHazMatAction.recordCount());
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    // In order: the injuries typed before the pick, the two stored codes, and the number of
    // actions in the window's own list.
    QCOMPARE(whileOpen, (QStringList{"3", "11,12", "2"}));
    // Cancel keeps what the picker stored, and the chemical its codes hang on.
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 1);
    // Only the picked codes are there: Cancel adds no default codes.
    QCOMPARE(values(lists[0], QStringLiteral("CODE")), QStringLiteral("11,12"));
    // Counts actions without a chemical of the same ID and HAZMATNO. It would catch codes stored
    // under a number other than the one the chemical received.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HAZMATACTIONSTAKEN A WHERE NOT "
                                        "EXISTS (SELECT 1 FROM HAZMATINCIDENT H WHERE H.ID = "
                                        "A.ID AND H.HAZMATNO = A.HAZMATNO)"))
                 .toInt(),
             0);
}

void HazMatTest::chemicalNameShowsItsNumbers()
{
    open(QStringLiteral("type=411"));
    showList();
    QStringList shown;
    inChemical("InsertBtn", [&shown](QWidget* w) {
        auto* names = w->findChild<QComboBox*>(QStringLiteral("dblcChemicalName"));
        names->setCurrentIndex(names->findText(QStringLiteral("CHLORINE")));
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so the test emits it to stand for a pick in the box.
        emit names->activated(names->currentIndex());
        for (const char* box : {"dbeChemicalID", "dbeCASNo", "dbeUNNo"})
            shown << w->findChild<QLineEdit*>(QLatin1String(box))->text();
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(shown.value(0), QStringLiteral("C2"));
    QCOMPARE(shown.value(1), QStringLiteral("7782-50-5"));
    // Only the start is compared, so a decimal part after 1017 would pass too.
    QVERIFY2(shown.value(2).startsWith(QStringLiteral("1017")), qPrintable(shown.value(2)));
    // Read through the view, which joins the name and numbers to the chemical. Trimming and the
    // cast to a whole number keep column padding and decimals out of the comparison.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT TRIM(CHEMICALNAME) || ' ' || TRIM(CASNO) || ' ' "
                                        "|| CAST(UNNO AS INTEGER) FROM VIEWHAZMATINCIDENT "
                                        "WHERE ID = %1")
                             .arg(stored.id))
                 .toString(),
             QStringLiteral("CHLORINE 7782-50-5 1017"));
    // The list's query has the number as well, so it was read again after OK.
    QCOMPARE(hazmat->tqViewHazMat.fieldByName(QStringLiteral("CASNO")).asString(),
             QStringLiteral("7782-50-5"));
}

void HazMatTest::deleteAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("deleted");
    // In this table Yes alone deletes nothing: the rows go only when the window is then left by OK
    // or the close box, and Cancel takes the deletion back.
    QTest::newRow("No, then OK") << false << "bbOK" << false;
    QTest::newRow("Yes, then Cancel") << true << "bbCancel" << false;
    QTest::newRow("Yes, then OK") << true << "bbOK" << true;
    QTest::newRow("Yes, then the close box") << true << "close" << true;
}

void HazMatTest::deleteAnswers()
{
    QFETCH(bool, yes);
    QFETCH(QString, close);
    QFETCH(bool, deleted);
    open(storedChemical);
    showList();
    ScopedAnswerer scoped(answers);
    // Queued ahead of the press, since the question comes up during it and the test has no other
    // chance to answer.
    answers.queue(yes ? QMessageBox::Yes : QMessageBox::No);
    inChemical("DeleteBtn", [close](QWidget* w) {
        if (close == QLatin1String("close"))
            w->close();
        else
            ModalDriver::click(w, close);
    });
    QCOMPARE(texts(),
             QStringList{QStringLiteral("Are you sure you wish to delete this Chemical?")});
    // The chemical and its three lists go together or stay together; one row in each is the stored
    // starting point.
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), deleted ? 0 : 1);
    for (const QString& table : lists)
        QVERIFY2(rows(table) == (deleted ? 0 : 1), qPrintable(table));
    // No added nothing, not even the default codes.
    QCOMPARE(values(lists[0], QStringLiteral("CODE")), deleted ? QString() : QStringLiteral("11"));
    // The audit row follows the deletion itself, not the answer Yes: Yes and then Cancel leaves
    // the trail empty.
    QCOMPARE(auditTrail(),
             deleted ? QStringList{QStringLiteral("Deleted HazMat Form")} : QStringList());
    QCOMPARE(hazmat->tqViewHazMat.recordCount(), deleted ? 0 : 1);
}

void HazMatTest::refusedDeletionWritesNoAuditRow()
{
    test::TestRefusals::add(*tdb, {QStringLiteral("HAZMATINCIDENT")});
    open(storedChemical);
    showList();
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::Yes);
    bool stayed = false;
    inChemical("DeleteBtn", [this, &stayed](QWidget* w) {
        // Refusal is switched on only now, in the open window. Earlier it would also hit the
        // storing of the test's own chemical.
        test::TestRefusals::refuse(*tdb, QStringLiteral("HAZMATINCIDENT"));
        w->close();
        stayed = w->isVisible();
        // An empty table name lifts the refusal, so that Cancel runs against a working database.
        test::TestRefusals::refuse(*tdb, QString());
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    QVERIFY(stayed);
    // The lists went in the same transaction as the chemical, so they stay with it.
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 1);
    for (const QString& table : lists)
        QVERIFY2(rows(table) == 1, qPrintable(table));
    // The audit row must not outlive a deletion that failed.
    QCOMPARE(auditTrail(), QStringList());
}

// Two workstations: the chemical and its lists go at OK only as they stood when Delete asked
// about them. Another workstation (B) saved the chemical (even with the values it had), added
// to or deleted from its lists while the question was up: OK is refused with "The record was
// changed or deleted by another user.", the deletion given up and B's rows stay (an action
// B added used to go with the chemical unread).
void HazMatTest::deletionOverAnotherWorkstationsSave_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the exposure's ID; empty: nothing meanwhile
    QTest::newRow("nothing meanwhile") << QString();
    // Sets the column to its own value, so the row's contents stay equal and only the fact of the
    // save can give the change away.
    QTest::newRow("B saved the chemical as it was")
        << "UPDATE HAZMATINCIDENT SET CHEMICALID = CHEMICALID WHERE ID = %1";
    QTest::newRow("B changed the chemical")
        << "UPDATE HAZMATINCIDENT SET CHEMICALID = 'C2' WHERE ID = %1";
    // Touches only a list and leaves the chemical's row alone, so a check of that row by itself
    // would miss it.
    QTest::newRow("B added an action")
        << "INSERT INTO HAZMATACTIONSTAKEN (ID, HAZMATNO, ACTIONID, CODE) SELECT ID, HAZMATNO, "
           "990, '12' FROM HAZMATINCIDENT WHERE ID = %1";
    QTest::newRow("B deleted a factor") << "DELETE FROM HAZMATFACTORS WHERE ID = %1";
}

void HazMatTest::deletionOverAnotherWorkstationsSave()
{
    QFETCH(QString, bSaves);
    open(storedChemical);
    showList();
    ScopedAnswerer scoped(answers);
    // A second connection to the same database plays workstation B. Reading through it later shows
    // what is committed, not what the first connection has pending.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    // Puts the four tables into one result, each row tagged with a letter for its table. The fixed
    // order lets two readings be compared as plain lists.
    const QString all = QStringLiteral(
        "SELECT 'C', CHEMICALID FROM HAZMATINCIDENT UNION ALL SELECT 'A', CODE FROM "
        "HAZMATACTIONSTAKEN UNION ALL SELECT 'F', CODE FROM HAZMATFACTORS UNION ALL SELECT 'M', "
        "CODE FROM HAZMATMITFACTORS ORDER BY 1, 2");
    bool stayed = false;
    // Runs B's statement while the question is up and gives back the rows as B left them. The ID
    // is filled in only for a real statement, since arg on a text without a place marker makes Qt
    // print a warning.
    const QStringList bLeft = test::ChangeWhileAsked::otherSavesWhileAsked(
        answers, *other, bSaves.isEmpty() ? bSaves : bSaves.arg(stored.id), all, [&] {
            inChemical("DeleteBtn", [&stayed](QWidget* w) {
                ModalDriver::click(w, QStringLiteral("bbOK"));
                stayed = w->isVisible();
                // Cancel is needed only after a refusal; without it the modal window would never
                // close and the test would hang.
                if (stayed)
                    ModalDriver::click(w, QStringLiteral("bbCancel"));
            });
        });
    // The control case: the same steps with no change by B do delete, so the refusals in the other
    // rows come from B's save. The one message is the question.
    if (bSaves.isEmpty()) {
        QVERIFY(!stayed);
        QCOMPARE(texts().size(), 1);
        QCOMPARE(test::rowsAsText(*other, all), QStringList());
        QCOMPARE(auditTrail(), QStringList{QStringLiteral("Deleted HazMat Form")});
        return;
    }
    QVERIFY(stayed);
    // The question first, then the refusal.
    QCOMPARE(texts().size(), 2);
    QVERIFY2(texts().last().contains(UpdateSql::recordChangedText()), qPrintable(texts().last()));
    // Nothing differs from what B left: B's change is kept and no part of the deletion got
    // through.
    QCOMPARE(test::rowsAsText(*other, all), bLeft);
    QCOMPARE(auditTrail(), QStringList());
    QCOMPARE(hazmat->tqViewHazMat.recordCount(), 1);
}

void HazMatTest::closeBoxSavesWithoutTheDefaultCodes()
{
    open(QStringLiteral("type=411"));
    showList();
    bool closed = false;
    inChemical("InsertBtn", [&closed](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("dbeStoryOfRelease"), QStringLiteral("5"));
        // The close box saves what was typed, as OK does, but without filling the empty lists.
        w->close();
        closed = !w->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("STORYOFRELEASE")),
             QStringLiteral("5"));
    // After OK each of these tables would hold one default code.
    for (const QString& table : lists)
        QVERIFY2(rows(table) == 0, qPrintable(table));
}

void HazMatTest::aChemicalNobodyTypedIsNeverStored_data()
{
    QTest::addColumn<bool>("escape"); // else OK
    QTest::newRow("Escape in a list") << true;
    QTest::newRow("OK") << false;
}

void HazMatTest::aChemicalNobodyTypedIsNeverStored()
{
    // A new chemical with nothing typed: Escape goes unasked, OK says so; neither stores it,
    // nor default codes for it.
    QFETCH(bool, escape);
    open(QStringLiteral("type=411"));
    showList();
    // An answerer of its own, so that told holds just the messages of this test.
    ScriptedAnswerer told;
    const ScopedAnswerer scoped(told);
    bool closed = false;
    inChemical("InsertBtn", [&](QWidget* w) {
        auto* actions = w->findChild<DBGrid*>(QStringLiteral("dbgActions"));
        // Focus is put on a list so that Escape has to find its way from the grid to the window.
        actions->setFocus(Qt::TabFocusReason);
        if (escape)
            QTest::keyClick(actions, Qt::Key_Escape);
        else
            ModalDriver::click(w, QStringLiteral("bbOK"));
        closed = !w->isVisible();
        // Only a way out if the window stayed open: without it the modal loop would not end, and
        // the check of closed below could not report the failure.
        if (!closed)
            static_cast<QDialog*>(w)->reject();
    });
    QVERIFY(closed);
    QStringList shown;
    for (const MessageRequest& message : told.shown())
        shown << message.text;
    QCOMPARE(shown, escape ? QStringList()
                           : QStringList{QStringLiteral("There is no information to update")});
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 0);
    for (const QString& table : lists)
        QVERIFY2(rows(table) == 0, qPrintable(table));
}

void HazMatTest::refusedSaveKeepsTheWindowOpen()
{
    // Prepares the table for refusals; they start only when refuse names it inside the window.
    test::TestRefusals::add(*tdb, {QStringLiteral("HAZMATINCIDENT")});
    open(QStringLiteral("type=411"));
    showList();
    ScopedAnswerer scoped(answers);
    QStringList visible;
    inChemical("InsertBtn", [this, &visible](QWidget* w) {
        test::TestRefusals::refuse(*tdb, QStringLiteral("HAZMATINCIDENT"));
        ModalDriver::type(w, QStringLiteral("dbeDeaths"), QStringLiteral("1"));
        // Both ways of saving are tried while the table refuses writes, the close box here and OK
        // below, and the window has to survive each.
        w->close();
        visible << QString::number(w->isVisible());
        ModalDriver::click(w, QStringLiteral("bbOK"));
        visible << QString::number(w->isVisible());
        test::TestRefusals::refuse(*tdb, QString());
        // Cancel drops what was pending and closes.
        ModalDriver::click(w, QStringLiteral("bbCancel"));
        visible << QString::number(w->isVisible());
    });
    // Still open after the close box, still open after OK, gone after Cancel.
    QCOMPARE(visible, (QStringList{"1", "1", "0"}));
    // One message for each refused attempt.
    QCOMPARE(texts().size(), 2);
    QVERIFY2(texts().value(0).startsWith(QStringLiteral("Cannot commit Incident updates.")),
             qPrintable(texts().value(0)));
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 0);
    // OK also had default codes to write; none may be left without their chemical.
    for (const QString& table : lists)
        QVERIFY2(rows(table) == 0, qPrintable(table));
}

void HazMatTest::bldgsNone_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("count");
    // count is what the column holds after None is ticked. The stored chemical starts with 4
    // buildings and ends with 0, while the 7 typed into a new chemical stays.
    QTest::newRow("existing chemical") << storedChemical << "DBGrid1"
                                       << "0";
    QTest::newRow("new chemical") << QStringLiteral("type=411") << "InsertBtn"
                                  << "7";
}

void HazMatTest::bldgsNone()
{
    QFETCH(QString, description);
    QFETCH(QString, button);
    QFETCH(QString, count);
    open(description);
    showList();
    QString afterNumber;
    inChemical(button.toLatin1().constData(), [&afterNumber](QWidget* w) {
        // Types a number only if the box is empty: a new chemical gets 7, the stored one keeps the
        // 4 it shows.
        if (w->findChild<QLineEdit*>(QStringLiteral("dbeBldgsEvacuated"))->text().isEmpty())
            ModalDriver::type(w, QStringLiteral("dbeBldgsEvacuated"), QStringLiteral("7"));
        auto* none = w->findChild<QCheckBox*>(QStringLiteral("cbBldgsNone"));
        // A click instead of setChecked, so that the clicked signal fires as it would for a user.
        none->click();
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("ESTNOBLDGNONE")),
             QStringLiteral("1"));
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("ESTNOBLDGEVAC")), count);

    // A number other than 0 clears None.
    inChemical("DBGrid1", [&afterNumber](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("dbeBldgsEvacuated"), QStringLiteral("3"));
        // Read right after the typing and before OK, so it is the number itself that cleared the
        // tick and not the save.
        afterNumber =
            QString::number(w->findChild<QCheckBox*>(QStringLiteral("cbBldgsNone"))->isChecked());
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(afterNumber, QStringLiteral("0"));
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("ESTNOBLDGNONE")),
             QStringLiteral("0"));
}

// One column holds both boxes, so at most one can be ticked. Outside is stored as 2, and neither
// box leaves the column empty.
void HazMatTest::insideAndOutsideShareTheirColumn()
{
    open(QStringLiteral("type=411"));
    showList();
    QStringList ticks;
    // Notes the two boxes as two digits, Inside first: "10" is Inside only, "01" Outside only.
    const auto state = [&ticks](QWidget* w) {
        QString s;
        for (const char* name : {"cbInside", "cbOutside"})
            s += w->findChild<QCheckBox*>(QLatin1String(name))->isChecked() ? "1" : "0";
        ticks << s;
    };
    inChemical("InsertBtn", [&state](QWidget* w) {
        w->findChild<QCheckBox*>(QStringLiteral("cbInside"))->click();
        state(w);
        // Ticking Outside has to take the tick off Inside without a second click.
        w->findChild<QCheckBox*>(QStringLiteral("cbOutside"))->click();
        state(w);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("RELEASEINSIDEOUTSIDE")),
             QStringLiteral("2"));
    inChemical("DBGrid1", [&state](QWidget* w) {
        state(w);
        // Outside is already ticked here, so this click clears it and leaves neither.
        w->findChild<QCheckBox*>(QStringLiteral("cbOutside"))->click();
        state(w);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    // Inside ticked, then Outside in its place, Outside again as read back from the table, then
    // none.
    QCOMPARE(ticks, (QStringList{"10", "01", "01", "00"}));
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("RELEASEINSIDEOUTSIDE")),
             QString());
}

// Both texts are typed in small letters and stored in capitals; the digits in the second stay as
// they are.
void HazMatTest::equipmentAndMobileTextInCapitals()
{
    open(QStringLiteral("type=411"));
    showList();
    inChemical("InsertBtn", [](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("dbeBrand"), QStringLiteral("acme"));
        ModalDriver::type(w, QStringLiteral("dbeMoVin"), QStringLiteral("1hgcm82633a004352"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("BRAND")),
             QStringLiteral("ACME"));
    QCOMPARE(values(QStringLiteral("HAZMATINCIDENT"), QStringLiteral("MOVIN")),
             QStringLiteral("1HGCM82633A004352"));
}

void HazMatTest::readOnlyIncidentChangesNothing()
{
    open(storedChemical);
    showList(true);
    QVERIFY(!list->InsertBtn()->isEnabled());
    QVERIFY(!list->DeleteBtn()->isEnabled());
    // The menu entry is triggered as well as the buttons checked, since it is a separate way to
    // add a chemical. No window is expected, so none is queued.
    list->findChild<QAction*>(QStringLiteral("InsertItem"))->trigger();
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 1);
    bool disabled = false;
    // A read-only chemical can still be opened and looked at; only its boxes and pickers are
    // disabled.
    inChemical("DBGrid1", [&disabled](QWidget* w) {
        disabled = !w->findChild<QLineEdit*>(QStringLiteral("dbeBldgsEvacuated"))->isEnabled() &&
                   !w->findChild<QToolButton*>(QStringLiteral("sbActions"))->isEnabled();
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QVERIFY(disabled);
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 1);
    // OK in the read-only window left the stored codes alone and added no defaults.
    QCOMPARE(values(lists[0], QStringLiteral("CODE")), QStringLiteral("11"));
    QCOMPARE(values(lists[1], QStringLiteral("CODE")), QStringLiteral("11"));
}

void HazMatTest::launchers()
{
    open(storedChemical);
    // No header row: nothing shown.
    THazMatForm none;
    // An ID well past the stored one, so that no incident is found and Execute has to return false
    // without opening a window.
    none.IncidentId = stored.id + 1000;
    none.IncidentData = dm.get();
    QVERIFY(!none.Execute());
    QVERIFY(!ModalDriver::pending());

    THazMatForm form;
    form.IncidentId = stored.id;
    QVERIFY(form.HasHazMatRecord());

    // The panel and the handler's form type "H" open the list with the incident's header.
    QStringList seen;
    // Serves two nested windows. In the list it queues the action for the chemical window, then
    // emits the double click, which returns only once that window is cancelled, and then leaves
    // the list. The incident number in the chemical window shows that the header reached it.
    const auto inList = [&seen](QWidget* w) {
        seen << w->windowTitle();
        ModalDriver::onNextModal([&seen](QWidget* chemical) {
            seen << chemical->findChild<QLineEdit*>(QStringLiteral("dbeIncidentNo"))->text();
            ModalDriver::click(chemical, QStringLiteral("bbCancel"));
        });
        emit w->findChild<DBGrid*>(QStringLiteral("DBGrid1"))->doubleClicked(QModelIndex());
        ModalDriver::click(w, QStringLiteral("ExitBtn"));
    };
    QVERIFY(openThroughPanel(ModulePanel::HazMat, inList));
    // Queued again, because a queued action serves a single window and the panel has used up the
    // first.
    ModalDriver::onNextModal(inList);
    TIncidentHandler handler(*dm, nullptr);
    handler.FormType = QStringLiteral("H");
    handler.FDID = stored.fdid;
    handler.IncidentNo = stored.incidentNo;
    handler.Exposure = stored.exposure;
    handler.IncidentId = stored.id;
    handler.DispatchIncident();
    QVERIFY(!ModalDriver::pending());
    const QString title = QStringLiteral("Hazardous Material Chemical Incident");
    // The title and incident number twice over: once from the panel, once from the handler.
    QCOMPARE(seen, (QStringList{title, stored.incidentNo, title, stored.incidentNo}));
}

void HazMatTest::incidentDeleteTakesTheChemicals()
{
    // The bar separates two chemicals of one incident, so the delete has more than one to remove.
    open(QStringLiteral(
        "type=411;HAZMATINCIDENT=CHEMICALID:C1|CHEMICALID:C2;"
        "HAZMATACTIONSTAKEN=CODE:11;HAZMATFACTORS=CODE:11;HAZMATMITFACTORS=CODE:11"));
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 2);
    // Deletes the incident through its data module, with no chemical list or window open.
    dm->DeleteIncident();
    QCOMPARE(rows(QStringLiteral("HAZMATINCIDENT")), 0);
    for (const QString& table : lists)
        QVERIFY2(rows(table) == 0, qPrintable(table));

    // Without chemicals there is nothing to delete.
    THazMatForm form;
    // The rows are gone already; the call has to cope with an incident that has none.
    form.DeleteHazMatRecord(stored.id);
    QVERIFY(!form.HasHazMatRecord());
}

// The moc output is included below because a class with Q_OBJECT that is defined in a source file
// needs its generated code in that same file.
FIRE_TEST_MAIN(HazMatTest)
#include "tst_hazmat.moc"
