// The arson window over a stored incident: its audit rows, OK's default list rows, the five
// pickers with their limits, the referral (capitals, phone digits, the ZIP check and lookup),
// Delete with its question and what OK and Cancel make of it, a failed save keeping the
// window open, the juveniles (access, the under-18 check with its default risk factor, the
// age from a date of birth, one transaction with the risk rows), the remarks, and the
// launcher with its callers.
#include "incidents/arson/TArsonForm.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArson.h"
#include "incidents/arson/TfmJuvenileInformation.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/ui/Messages.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Compared whole with the message shown, so the two spaces after the full stop and the order
// "\n\r" count as much as the words.
const QString denied = QStringLiteral("Access to this Item is Denied.  Please contact \n\r"
                                      "your System Administrator for Access.");

// A stored arson record with a row in every child table.
const QString withChildren =
    QStringLiteral("ARSON=CASESTATUS:1;ARSONAGENCYREFERRAL=AGENCYNAME:COUNTY SHERIFF;"
                   "ARSONMOTIVATION=CODE:11;ARSONINVOLVEMENT=CODE:1;ARSONOTHERINFO=CODE:2;"
                   "ARSONINITOBSERV=CODE:3;ARSONLABUSED=CODE:1;ARSONJUVENILE=AGE:12;"
                   "ARSONJUVENILERISK=CODE:1;ARSONREMARKS=REMARK:Found a can");

// The nine tables that withChildren fills with one row each. The delete and launcher tests loop
// over this list and expect 1 or 0 rows per table, so a table named here without a row in
// withChildren fails the count of 1, and a row added only there goes unchecked.
const QStringList childTables{
    QStringLiteral("ARSONAGENCYREFERRAL"), QStringLiteral("ARSONMOTIVATION"),
    QStringLiteral("ARSONINVOLVEMENT"),    QStringLiteral("ARSONOTHERINFO"),
    QStringLiteral("ARSONINITOBSERV"),     QStringLiteral("ARSONLABUSED"),
    QStringLiteral("ARSONJUVENILE"),       QStringLiteral("ARSONJUVENILERISK"),
    QStringLiteral("ARSONREMARKS")};

} // namespace

// Drives the arson window as a user would: open() stores an incident from a short description,
// show() builds the data module and window over it, then controls are typed into and clicked by
// object name and the result is read back from the tables. A click that opens a dialog comes back
// only when the dialog has closed, so what is to happen inside it is queued with
// ModalDriver::onNextModal or answerBoxes before the click. A test that leaves pending() true has
// queued an action for a dialog that never came.
class ArsonTest : public QObject, test::ModuleWindowTest<TfmArson> {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not just once per test function.
    void init() { startIncidentData(); }
    void cleanup()
    {
        // The window was built over *arson, so it goes first and the incident data last. Left to
        // the destructors the order would differ, because members of this class are destroyed
        // before those of its base, where the window is kept.
        window.reset();
        arson.reset();
        stopIncidentData();
    }

    void openingWritesItsAuditRow();
    void okStoresTheNoneCodesOfEmptyLists_data();
    void okStoresTheNoneCodesOfEmptyLists();
    void pickersHoldToTheirLimits_data();
    void pickersHoldToTheirLimits();
    void pickerOkWithNothingEmptiesTheList();
    void referralZip_data();
    void referralZip();
    void referralTextIsUpperCaseAndThePhoneDigits();
    void deleteAsksThenOkOrCancelDecides_data();
    void deleteAsksThenOkOrCancelDecides();
    void failedSaveKeepsTheWindowOpen();
    void juvenileWindowsNeedTheirAccess();
    void juvenileAge_data();
    void juvenileAge();
    void ageFromTheDateOfBirth_data();
    void ageFromTheDateOfBirth();
    void remarksWaitForOk_data();
    void remarksWaitForOk();
    void launcher();
    void callersOpenTheWindow();

private:
    // Replaces the remembered incident, so after a second call rows(), values() and auditTrail()
    // look at the new one and no longer at the first.
    void open(const QString& description) { stored = openExposure(description); }
    // Needs open() first, since the incident comes from stored.
    TfmArson& show()
    {
        arson = std::make_unique<TdmArsonInvestigation>();
        // Set before the window is constructed, so that the window starts on a data module that
        // already knows its incident.
        arson->IncidentId = stored.id;
        window = std::make_unique<TfmArson>(*arson, dm.get());
        window->show();
        return *window;
    }
    // Counts what is stored for this incident. What the window holds but has not yet saved is seen
    // in the data sets of arson instead, as the remarks test does.
    int rows(const QString& table) { return rowsOf(table, stored.id); }
    // Gives the column of all the incident's rows as one text joined with commas: motivation codes
    // 11 and 12 come back as "11,12".
    QString values(const QString& table, const QString& column = QStringLiteral("CODE"))
    {
        return valuesOf(table, column, stored.id);
    }
    // Looked up by incident number, not by the id that rows() and values() use.
    QStringList auditTrail() { return auditTrailOf(stored.incidentNo); }
    // Adds codes to a code list, so that a picker can be offered more than it takes.
    void addCodes(const char* title, const QStringList& codes)
    {
        // The INSERT takes its TITLE_ID from the heading with the given title, so a misspelt title
        // selects no row and adds nothing, without an error. The code fills both places of %1:
        // "91" is described as "Test code 91".
        for (const QString& code : codes)
            tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                                     "SELECT TITLE_ID, '%1', 'Test code %1' FROM FIRECODEHEADING "
                                     "WHERE TITLE = '%2'")
                          .arg(code, QLatin1String(title)));
    }
    // Opens the juvenile list, runs inJuvenile in "Juvenile Information" on a new juvenile
    // and closes the list with OK.
    void onNewJuvenile(const ModalDriver::Action& inJuvenile)
    {
        // The inner action is queued only once the list is open, and before bbInsert, because that
        // click runs the juvenile dialog to its end. The list's own OK is therefore reached only
        // after inJuvenile has closed the dialog; an action that leaves it open stops the test
        // here.
        ModalDriver::onNextModal([inJuvenile](QWidget* search) {
            ModalDriver::onNextModal(inJuvenile);
            ModalDriver::click(search, QStringLiteral("bbInsert"));
            ModalDriver::click(search, QStringLiteral("bbOK"));
        });
        click("bbJuvenile");
        // Fails if either dialog did not appear. In a helper QVERIFY returns only from the helper:
        // the failure is recorded, but the calling test runs on.
        QVERIFY(!ModalDriver::pending());
    }

    // Also read directly by tests that compare the window's unsaved data sets with the stored
    // tables.
    std::unique_ptr<TdmArsonInvestigation> arson;
    // The incident of the last open(): its id, FDID, incident number and exposure.
    test::StoredIncident stored;
};

// The audit text depends on whether an arson record exists when the window opens: "Created"
// without one, "View/Edit" with one.
void ArsonTest::openingWritesItsAuditRow()
{
    open(QStringLiteral("type=111"));
    show();
    QCOMPARE(window->windowTitle(), QStringLiteral("Arson Investigation"));
    QCOMPARE(window->property("helpContext").toInt(), 29);
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created Arson Form")});
    // Gives Cancel a change to discard; without it the count of 0 below would say little.
    type("dbeCaseStatus", QStringLiteral("1"));
    click("bbCancel");
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(QStringLiteral("ARSON")), 0);
    // The cancelled opening keeps its row.
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("Created Arson Form")});

    // A second incident with its own number, so its trail starts empty and must hold just the one
    // new row.
    open(QStringLiteral("type=111;ARSON=CASESTATUS:2"));
    show();
    QCOMPARE(auditTrail(), QStringList{QStringLiteral("View/Edit Arson Form")});
    QCOMPARE(child<QLineEdit>("dbeCaseStatus")->text(), QStringLiteral("2"));
    click("bbCancel");
}

// The expected list is in the order motivation, involvement, laboratories, with "UU", "U" and "N"
// as the codes for an empty list.
void ArsonTest::okStoresTheNoneCodesOfEmptyLists_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("storedValue");
    const QString none = QStringLiteral("UU/U/N");
    QTest::newRow("new record") << "type=111" << QStringList{"UU", "U", "N"};
    QTest::newRow("stored record") << "type=111;ARSON=CASESTATUS:1" << QStringList{"UU", "U", "N"};
    // The bar separates rows, so the motivation gets two. Involvement is left empty between two
    // filled lists, which shows that the default is decided list by list: "11,12" and "3" stay,
    // and only the middle one becomes "U".
    QTest::newRow("lists with codes keep them")
        << "type=111;ARSON=;ARSONMOTIVATION=CODE:11|CODE:12;ARSONLABUSED=CODE:3"
        << QStringList{"11,12", "U", "3"};
}

void ArsonTest::okStoresTheNoneCodesOfEmptyLists()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, storedValue);
    open(incident);
    show();
    ScopedAnswerer scoped(answers);
    click("bbOK");
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    // One row in every case: a new record is inserted, a stored one is updated and not doubled.
    QCOMPARE(rows(QStringLiteral("ARSON")), 1);
    // The extra parentheses keep the preprocessor from taking the commas of the braced list as
    // further macro arguments.
    QCOMPARE((QStringList{values(QStringLiteral("ARSONMOTIVATION")),
                          values(QStringLiteral("ARSONINVOLVEMENT")),
                          values(QStringLiteral("ARSONLABUSED"))}),
             storedValue);
}

// Each code list is exactly one longer than its limit, for instance four motivation codes against
// 3. The test relies on this: the whole list must be refused and the list without its last code
// accepted.
void ArsonTest::pickersHoldToTheirLimits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("limit");
    QTest::newRow("motivation") << "sbMotivationPick"
                                << "Select Motivation Factors Dialog"
                                << "ARSONMOTIVATION" << QStringList{"11", "12", "13", "14"} << 3;
    QTest::newRow("involvement") << "sbInvolvementPick"
                                 << "Select Apparent Involvement Dialog"
                                 << "ARSONINVOLVEMENT" << QStringList{"1", "2", "3", "4"} << 3;
    // Nine codes are needed to pass a limit of 8. The ninth, "91", is added to this list and to
    // the initial observations by the test itself.
    QTest::newRow("other") << "sbOtherInfoPick"
                           << "Select Other Investigative Information Dialog"
                           << "ARSONOTHERINFO"
                           << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "91"} << 8;
    QTest::newRow("observations") << "sbObservationsPick"
                                  << "Select Initial Observations Dialog"
                                  << "ARSONINITOBSERV"
                                  << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "91"} << 8;
    QTest::newRow("laboratories") << "sbLabsPick"
                                  << "Select Labs Used Dialog"
                                  << "ARSONLABUSED"
                                  << QStringList{"1", "2", "3", "4", "5", "6", "N"} << 6;
}

void ArsonTest::pickersHoldToTheirLimits()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    QFETCH(QStringList, codes);
    QFETCH(int, limit);
    // Both codes are added whichever picker the row tries, and before the window opens.
    addCodes("OTHER INVESTIGATIVE INFORMATION", {QStringLiteral("91")});
    addCodes("INITIAL OBSERVATIONS", {QStringLiteral("91")});
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    // First pass: all the codes are offered and the picker is cancelled, which must give the limit
    // message and leave the table empty.
    QCOMPARE(pickThenCancel(window.get(), qPrintable(button), codes), caption);
    QCOMPARE(texts(), QStringList{QStringLiteral("You can only Select %1 Items.").arg(limit)});
    QCOMPARE(rows(table), 0);

    // As many as the limit are stored at once, the new record first.
    answers.clear();
    // Drops the one code too many: 11, 12, 13 and 14 with a limit of 3 leave 11, 12 and 13.
    const QStringList allowed = codes.mid(0, limit);
    ModalDriver::onNextModal([allowed](QWidget* picker) {
        test::includeCodes(picker, allowed);
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    click(qPrintable(button));
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(texts(), QStringList{});
    // The arson record exists although the window's OK was never clicked. The picker's OK writes
    // at once, and the codes need a record to belong to.
    QCOMPARE(rows(QStringLiteral("ARSON")), 1);
    QCOMPARE(rows(table), limit);
    click("bbCancel");
    // Cancelling the window does not take back what a picker has already stored.
    QCOMPARE(rows(table), limit);
}

void ArsonTest::pickerOkWithNothingEmptiesTheList()
{
    // An empty "ARSON=" stores a record with no field named, enough to open the window on an
    // existing one.
    open(QStringLiteral("type=111;ARSON=;ARSONINVOLVEMENT=CODE:1|CODE:2"));
    show();
    ModalDriver::onNextModal([](QWidget* picker) {
        // Everything chosen goes back to the left list.
        ModalDriver::click(picker, QStringLiteral("ExAllBtn"));
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    click("sbInvolvementPick");
    QVERIFY(!ModalDriver::pending());
    // The table and the window's data set must both be empty. No "U" stands in for the missing
    // codes yet, since that default comes with the window's OK.
    QCOMPARE(rows(QStringLiteral("ARSONINVOLVEMENT")), 0);
    QCOMPARE(arson->tqInvolvement.recordCount(), 0);
    click("bbCancel");
}

void ArsonTest::referralZip_data()
{
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("storedValue");
    // The "-" is never compared: a row that expects a message ends before the stored referral is
    // read.
    QTest::newRow("four digits") << "1234" << QStringList{"Zip Code must be at least 5 Digits"}
                                 << "-";
    // Shows that the ZIP is handled as text; as a number 02134 would come back as 2134.
    QTest::newRow("leading zero") << "02134" << QStringList{} << "02134|ALLSTON|MA";
}

void ArsonTest::referralZip()
{
    QFETCH(QString, zip);
    QFETCH(QStringList, messages);
    QFETCH(QString, storedValue);
    // The lookup's own entry, added so that the city and state expected below do not depend on
    // what the ZIP table already holds.
    tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('02134', 'ALLSTON', 'MA')"));
    open(QStringLiteral("type=111"));
    show();
    // Focus moves only in an active window, and the test needs it twice: Tab must really leave the
    // field to start the check, and focusWidget() is compared afterwards.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ScopedAnswerer scoped(answers);
    type("dbeZip", zip);
    QTest::keyClick(child<QLineEdit>("dbeZip"), Qt::Key_Tab);
    QCOMPARE(texts(), messages);
    if (!messages.isEmpty()) {
        // A refused ZIP keeps the focus in its field, so the Tab has not moved on.
        QCOMPARE(window->focusWidget(), child<QLineEdit>("dbeZip"));
        click("bbCancel");
        return;
    }
    // The city is filled in on leaving the ZIP, before anything is saved.
    QCOMPARE(child<QLineEdit>("dbeCity")->text(), QStringLiteral("ALLSTON"));
    click("bbOK");
    QVERIFY(!window->isVisible());
    // The join on AGENCYID also checks the link: a referral that the arson record does not point
    // to gives no row, and the comparison fails even if its ZIP, city and state are right.
    const QStringList referral = test::rowsAsText(
        tdb->db(), QStringLiteral("SELECT R.ZIP || '|' || R.CITY || '|' || R.ST FROM "
                                  "ARSONAGENCYREFERRAL R JOIN ARSON A ON A.ID = R.ID AND "
                                  "A.AGENCYID = R.AGENCYID WHERE R.ID = %1")
                       .arg(this->stored.id));
    QCOMPARE(referral, QStringList{storedValue});
}

void ArsonTest::referralTextIsUpperCaseAndThePhoneDigits()
{
    open(QStringLiteral("type=111"));
    show();
    type("dbeAgencyName", QStringLiteral("county sheriff"));
    type("dbePhone", QStringLiteral("9195551234"));
    // The brackets and dash are for display only; the column compared below holds the ten bare
    // digits.
    QCOMPARE(child<QLineEdit>("dbePhone")->text(), QStringLiteral("(919)555-1234"));
    click("bbOK");
    QCOMPARE(values(QStringLiteral("ARSONAGENCYREFERRAL"), QStringLiteral("AGENCYNAME")),
             QStringLiteral("COUNTY SHERIFF"));
    QCOMPARE(values(QStringLiteral("ARSONAGENCYREFERRAL"), QStringLiteral("PHONENUMBER")),
             QStringLiteral("9195551234"));
}

void ArsonTest::deleteAsksThenOkOrCancelDecides_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("closeWith");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("trail");
    const QString opened = QStringLiteral("View/Edit Arson Form");
    const QString removed = QStringLiteral("Deleted Arson Form");
    QTest::newRow("n then OK") << "n"
                               << "bbOK" << false << QStringList{opened};
    // An empty answer accepts the offered "N", while the null QString() of the next row cancels
    // the box. The two differ only in being null, so neither can be written in place of the other.
    QTest::newRow("the offered N") << ""
                                   << "bbOK" << false << QStringList{opened};
    QTest::newRow("box cancelled") << QString() << "bbOK" << false << QStringList{opened};
    // The "Deleted" audit row is written when the question is answered with yes, not when the
    // window closes. Cancel therefore keeps all the records but leaves both audit rows.
    QTest::newRow("Y then Cancel") << "Y"
                                   << "bbCancel" << false << QStringList{opened, removed};
    QTest::newRow("Y then OK") << "Y"
                               << "bbOK" << true << QStringList{opened, removed};
    // A small "y" counts as yes too.
    QTest::newRow("y then OK") << "y"
                               << "bbOK" << true << QStringList{opened, removed};
}

void ArsonTest::deleteAsksThenOkOrCancelDecides()
{
    QFETCH(QString, answer);
    QFETCH(QString, closeWith);
    QFETCH(bool, deleted);
    QFETCH(QStringList, trail);
    open(QStringLiteral("type=111;") + withChildren);
    show();
    ScopedAnswerer scoped(answers);
    QList<test::Asked> asked;
    // Queued before the click, because the box is answered while bbDelete is still being handled.
    // What the box showed is collected in asked for the comparisons below.
    test::answerBoxes(asked, {answer});
    click("bbDelete");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().caption, QStringLiteral("Delete Incident People"));
    QCOMPARE(asked.first().prompt, QStringLiteral("Are you sure you wish to Delete this record ?"));
    QCOMPARE(asked.first().offered, QStringLiteral("N"));
    // Nothing is written before OK.
    QCOMPARE(rows(QStringLiteral("ARSON")), 1);
    // One row in each child table even after a yes, since the deletion itself waits for OK.
    for (const QString& table : childTables)
        QVERIFY2(rows(table) == 1, qPrintable(table));
    QVERIFY(window->isVisible());

    click(qPrintable(closeWith));
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(rows(QStringLiteral("ARSON")), deleted ? 0 : 1);
    for (const QString& table : childTables)
        QVERIFY2(rows(table) == (deleted ? 0 : 1), qPrintable(table));
    // The count alone would not notice a replaced code: after a no, OK must keep the stored 11 and
    // not put in the default "UU".
    if (!deleted)
        QCOMPARE(values(QStringLiteral("ARSONMOTIVATION")), QStringLiteral("11"));
    QCOMPARE(auditTrail(), trail);
}

void ArsonTest::failedSaveKeepsTheWindowOpen()
{
    open(QStringLiteral("type=111;ARSON=CASESTATUS:1"));
    // Refusals are prepared for ARSON before the window opens but switched on only after the edit,
    // so that only the save meets them.
    test::TestRefusals::add(*tdb, {QStringLiteral("ARSON")});
    show();
    ScopedAnswerer scoped(answers);
    type("dbeCaseStatus", QStringLiteral("2"));
    test::TestRefusals::refuse(*tdb, QStringLiteral("ARSON"));
    click("bbOK");
    QCOMPARE(texts().size(), 1);
    // Only the start of the message is compared; what follows the fixed text is left open.
    QVERIFY(texts().first().startsWith(ModuleSave::RecordFailure));
    QVERIFY(window->isVisible());
    // Nothing of the transaction stays: the default rows wait with the change.
    QCOMPARE(rows(QStringLiteral("ARSONMOTIVATION")), 0);
    QCOMPARE(values(QStringLiteral("ARSON"), QStringLiteral("CASESTATUS")), QStringLiteral("1"));

    // An empty name lifts the refusal. The second OK comes from the same window with nothing typed
    // again, so it passes only if the failed save has kept both the edit (case status 1 to 2) and
    // the waiting default rows.
    test::TestRefusals::refuse(*tdb, QString());
    answers.clear();
    click("bbOK");
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(values(QStringLiteral("ARSON"), QStringLiteral("CASESTATUS")), QStringLiteral("2"));
    QCOMPARE(values(QStringLiteral("ARSONMOTIVATION")), QStringLiteral("UU"));
}

void ArsonTest::juvenileWindowsNeedTheirAccess()
{
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    // Without the access the click ends in the message alone.
    click("bbJuvenile");
    QCOMPARE(texts(), QStringList{denied});

    answers.clear();
    // Granted while the arson window stays open, and the next click already gets through: the
    // access is looked up at the click, not when the window is built.
    test::TestAccess::grant(0, 0, 11, 1);
    QString caption;
    ModalDriver::onNextModal([&caption](QWidget* search) {
        caption = search->windowTitle();
        ModalDriver::click(search, QStringLiteral("bbCancel"));
    });
    click("bbJuvenile");
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Arson Juvenile Search"));
    click("bbCancel");
}

// 17 and 18 are the two sides of the limit: a juvenile must be under 18.
void ArsonTest::juvenileAge_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("17") << "17" << true << QString();
    QTest::newRow("18") << "18" << false << TfmJuvenileInformation::TooOld;
    // Typed as keyed and refused whole, never taken as 17 with the letter dropped.
    QTest::newRow("letters are refused")
        << "1x7" << false << "'1x7' is not a valid value for field 'Age'";
}

void ArsonTest::juvenileAge()
{
    QFETCH(QString, age);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);
    test::TestAccess::grant(0, 0, 11, 1);
    open(QStringLiteral("type=111"));
    show();
    ScopedAnswerer scoped(answers);
    // Tells an accepted OK, which closes the dialog, from a refused one, which leaves it visible.
    // It has to be read inside the action, while the dialog still exists.
    bool stayedOpen = false;
    onNewJuvenile([&stayedOpen, age](QWidget* juvenile) {
        ModalDriver::type(juvenile, QStringLiteral("dbeAge"), age);
        ModalDriver::click(juvenile, QStringLiteral("bbOK"));
        stayedOpen = juvenile->isVisible();
        // A refused dialog must still be closed, or its modal loop would not end and the list's OK
        // would never be reached.
        if (stayedOpen)
            ModalDriver::click(juvenile, QStringLiteral("bbCancel"));
    });
    QCOMPARE(stayedOpen, !accepted);
    if (!accepted) {
        QCOMPARE(texts(), QStringList{refusal});
        // Only the age limit is checked for its message kind; for the letters just the text is
        // compared.
        if (refusal == TfmJuvenileInformation::TooOld)
            QCOMPARE(answers.shown().first().kind, MessageKind::Warning);
        QCOMPARE(rows(QStringLiteral("ARSONJUVENILE")), 0);
        click("bbCancel");
        return;
    }
    // Written at once, with the new arson record it hangs on and the risk "U".
    QCOMPARE(texts(), QStringList{});
    QCOMPARE(rows(QStringLiteral("ARSON")), 1);
    QCOMPARE(values(QStringLiteral("ARSONJUVENILE"), QStringLiteral("AGE")), QStringLiteral("17"));
    QCOMPARE(values(QStringLiteral("ARSONJUVENILERISK")), QStringLiteral("U"));
    // As with the pickers, cancelling the arson window leaves the stored juvenile in place.
    click("bbCancel");
    QCOMPARE(rows(QStringLiteral("ARSONJUVENILE")), 1);
}

// The date of birth is 15 June 2000 in both rows. An alarm on 14 June 2010 gives 9 full years and
// one on 15 June gives 10, so the age is counted up to the alarm and not up to today.
void ArsonTest::ageFromTheDateOfBirth_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("age");
    QTest::newRow("the day before the birthday") << "2010-06-14 10:00"
                                                 << "9";
    QTest::newRow("on the birthday") << "2010-06-15 10:00"
                                     << "10";
}

void ArsonTest::ageFromTheDateOfBirth()
{
    QFETCH(QString, alarm);
    QFETCH(QString, age);
    test::TestAccess::grant(0, 0, 11, 1);
    open(QStringLiteral("type=111;alarm=") + alarm);
    show();
    QString shown;
    // Starts as true so that the check below fails if the action never ran.
    bool ageEnabled = true;
    onNewJuvenile([&shown, &ageEnabled](QWidget* juvenile) {
        auto* dob =
            qobject_cast<QDateEdit*>(ModalDriver::child(juvenile, QStringLiteral("dtpDOB")));
        dob->setFocus();
        dob->setDate(QDate(2000, 6, 15));
        // setDate() does not send editingFinished, so it is emitted by hand to stand for leaving
        // the field.
        emit dob->editingFinished();
        auto* edit =
            qobject_cast<QLineEdit*>(ModalDriver::child(juvenile, QStringLiteral("dbeAge")));
        shown = edit->text();
        // With a date of birth the age is worked out and can no longer be typed, so the field must
        // be disabled.
        ageEnabled = edit->isEnabled();
        ModalDriver::click(juvenile, QStringLiteral("bbOK"));
    });
    QCOMPARE(shown, age);
    QVERIFY(!ageEnabled);
    QCOMPARE(values(QStringLiteral("ARSONJUVENILE"), QStringLiteral("AGE")), age);
    click("bbCancel");
}

void ArsonTest::remarksWaitForOk_data()
{
    QTest::addColumn<QString>("typed");
    // The button clicked in the spelling check. "fire" is typed as the replacement in both rows,
    // and only btnReplace puts it in.
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("storedValue");
    QTest::newRow("corrected") << "Two seats of fyre"
                               << "btnReplace"
                               << "Two seats of fire";
    QTest::newRow("left as it was") << "Two seats of fyre"
                                    << "btnIgnore"
                                    << "Two seats of fyre";
}

void ArsonTest::remarksWaitForOk()
{
    QFETCH(QString, typed);
    QFETCH(QString, spelling);
    QFETCH(QString, storedValue);
    open(QStringLiteral("type=111;ARSON="));
    show();
    // Three dialogs deep: the list, the remark and the spelling check. Each level queues the next
    // one just before the click that opens it, so the clicks finish from the innermost dialog
    // outwards.
    ModalDriver::onNextModal([typed, spelling](QWidget* search) {
        ModalDriver::onNextModal([typed, spelling](QWidget* remark) {
            ModalDriver::type(remark, QStringLiteral("meRemark"), typed);
            ModalDriver::onNextModal([spelling](QWidget* check) {
                ModalDriver::type(check, QStringLiteral("edChangeTo"), QStringLiteral("fire"));
                ModalDriver::click(check, spelling);
            });
            // The remark's OK is what starts the spelling check, hence the action queued just
            // above.
            ModalDriver::click(remark, QStringLiteral("bbOK"));
        });
        ModalDriver::click(search, QStringLiteral("bbInsert"));
        ModalDriver::click(search, QStringLiteral("bbOK"));
    });
    click("bbRemarks");
    // Polls for a while instead of checking once, so a dialog that comes a little after the click
    // still counts.
    QTRY_VERIFY(!ModalDriver::pending());
    // Kept for the arson window's OK.
    QCOMPARE(arson->tqRemarks.recordCount(), 1);
    // Unlike codes and juveniles, a remark is not stored by its own dialog. It reaches the table
    // only with the window's OK below.
    QCOMPARE(rows(QStringLiteral("ARSONREMARKS")), 0);
    click("bbOK");
    QCOMPARE(values(QStringLiteral("ARSONREMARKS"), QStringLiteral("REMARK")), storedValue);
}

void ArsonTest::launcher()
{
    open(QStringLiteral("type=111;") + withChildren);
    TArsonForm form;
    form.IncidentData = dm.get();
    // An id that belongs to no stored incident, so neither an arson record nor a header can be
    // found.
    form.IncidentId = stored.id + 1000;
    QVERIFY(!form.HasArsonRecord());
    // No header row: nothing shows.
    QVERIFY(!form.Execute());

    form.IncidentId = stored.id;
    QVERIFY(form.HasArsonRecord());
    QStringList header;
    // The window must show the incident's FDID, state, number and exposure although the launcher
    // was given only the id and the data module.
    ModalDriver::onNextModal([&header](QWidget* w) {
        for (const char* name : {"edFDIDName", "edState", "edIncidentNo", "edExposure"})
            header << qobject_cast<QLineEdit*>(ModalDriver::child(w, QLatin1String(name)))->text();
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QVERIFY(form.Execute());
    QCOMPARE(header,
             (QStringList{stored.fdid, QStringLiteral("NC"), stored.incidentNo, stored.exposure}));

    // Deletes at once by id, with no window and no question, and must clear the child tables as
    // well as the arson record.
    form.DeleteArsonRecord(stored.id);
    QVERIFY(!form.HasArsonRecord());
    for (const QString& table : childTables)
        QVERIFY2(rows(table) == 0, qPrintable(table));
}

void ArsonTest::callersOpenTheWindow()
{
    // The panel button is tried with the other modules' (tst_modulepanels). Another user's
    // incident through the handler: shown, nothing written.
    open(QStringLiteral("type=111;ARSON=CASESTATUS:1"));
    // Gives every stored incident to another user, which makes this one read-only for the window.
    tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = 3"));
    // Starts as true, so the check fails if the window never opened.
    bool deleteOffered = true;
    ModalDriver::onNextModal([&deleteOffered](QWidget* w) {
        deleteOffered = ModalDriver::child(w, QStringLiteral("bbDelete"))->isEnabled();
        // A change is typed and OK clicked on purpose, to show that neither gets through.
        ModalDriver::type(w, QStringLiteral("dbeCaseStatus"), QStringLiteral("2"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    TIncidentHandler handler(*dm);
    // With "A" DispatchIncident() opens the arson window; the other fields tell it which incident.
    handler.FormType = QStringLiteral("A");
    handler.IncidentId = stored.id;
    handler.FDID = stored.fdid;
    handler.IncidentNo = stored.incidentNo;
    handler.Exposure = stored.exposure;
    handler.DispatchIncident();
    QVERIFY(!ModalDriver::pending());
    QVERIFY(!deleteOffered);
    QCOMPARE(values(QStringLiteral("ARSON"), QStringLiteral("CASESTATUS")), QStringLiteral("1"));
    // Not even the default rows that OK otherwise adds for empty lists may appear.
    QCOMPARE(rows(QStringLiteral("ARSONMOTIVATION")), 0);
}

FIRE_TEST_MAIN(ArsonTest)
#include "tst_arson.moc"
