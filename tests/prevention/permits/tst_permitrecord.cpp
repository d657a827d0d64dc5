// The permit record: the road from the main window to a stored permit and line, the totals a
// permit rolls up from its lines (written with a deleted line, so that Cancel cannot bring
// back totals counting it; the first line is the lowest key, not whatever the server returns
// first), line numbers taken from permit numbers that are not numbers, the permit right on
// every write (opening a line used to save without it), the type picker handing back what
// was chosen (nothing chosen used to become the type "Item not Selected"; two chosen paired
// the first code with the last description), and deletes that leave no lines behind.
#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "core/lookups/TfmLookupDialog.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"
#include "prevention/permits/OccupancyPermitsPage.h"
#include "prevention/permits/PermitTotals.h"
#include "prevention/permits/TfmEditPermit.h"
#include "prevention/permits/TfmSelectPermitCodesform.h"
#include "prevention/permits/TPermitForm.h"
#include "prevention/permits/TPermitListDlg.h"
#include "prevention/permits/TPermitPanel.h"
#include "shell/MainCommands.h"
#include "tests/prevention/permits/PermitFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace fire;
using test::ModalDriver;

namespace {

// The user who gets the rights and for whom the main window's command is run.
constexpr int userId = test::OccupancyFixture::userId;

// Finds a control by its object name. A missing name or a control of another type ends the run
// with the name in the message, so callers use the pointer without a check.
template <typename T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The permits and lines as the launcher leaves them for the window.
void openPermit(int permitId, bool edit = true)
{
    Query& permits = dmOccupancy->tqPermits;
    // Set before the dataset is closed and opened again, so that the reopen can go to this permit.
    dmOccupancy->PermitIdToLocate = permitId;
    permits.close();
    permits.open();
    if (edit)
        permits.edit();
    // Comes after the permit is current and, if asked for, in edit, the state in which the window
    // finds it.
    dmOccupancy->OpenPermitLines(permitId);
}

// Tells the window that the user went into the list of lines. The event is sent by hand, so it
// does not depend on the window really having the keyboard focus in a test run.
void enterList(TfmEditPermit& window)
{
    auto* grid = child<QTableView>(&window, "dbgPermitList");
    // May live on the stack, because sendEvent delivers it before returning.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(grid, &focusIn);
}

// Replaces the text of a box and ends the entry. The signal is emitted by hand because the focus
// does not move, so the checks tied to it run before this returns.
void type(QWidget* window, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(window, name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    emit edit->editingFinished();
}

// A line dialog run that types a fee and a date and confirms.
auto confirmLine(const QString& fee, const QDate& date)
{
    // Captures by value, since the function returned here is run later, when the line dialog
    // opens. The fee goes through its box, while the date is set in the dataset.
    return [fee, date](TPermitListDlg& dialog) {
        dialog.show();
        type(&dialog, "dbeFee", fee);
        setChanged(dmOccupancy->tqPermitList, "PERMITDATE", QDateTime(date, QTime(0, 0)));
        dialog.bbOKClick();
        return dialog.result();
    };
}

// A type picker run choosing the codes in turn, then closing with result.
auto chooseTypes(const QStringList& codes, int result, QString* counter = nullptr)
{
    // Stands in for the picker window's modal run. Its return value is the only sign of how the
    // window was closed, so the same choices can be tried with OK and with Cancel.
    return [codes, result, counter](TfmSelectPermitCodesform& window) {
        for (const QString& code : codes) {
            // Stands for the user in the lookup: it moves the type list to the code and reports a
            // choice if the code was found. It is set again for each code, as ChooseType runs it
            // once per choice.
            window.runLookup = [&window, code](TfmLookupDialog&) {
                return window.tqPermitTypes.locate(QStringLiteral("CODE"), code);
            };
            window.ChooseType();
        }
        // Read while the window still exists; the caller compares it after the picker has gone.
        if (counter)
            *counter = child<QLabel>(&window, "lblCount")->text();
        return result;
    };
}

} // namespace

// Tests the permit windows at two depths. Some tests run the main window's command and answer each
// modal window as it comes up; others store rows, call openPermit and work on one window alone.
// Replaceable functions such as runLineDialog, RunPicker and runWindow take the place of nested
// modal runs. Results are mostly read back by SQL, so that they show what was stored. Each data
// row gets a fresh fixture from init.
class PermitRecordTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainWindowRoad();
    void cancelDropsThePermitStoredForALine_data();
    void unknownZipIsRefusedByItsBox();
    void cancelDropsThePermitStoredForALine();
    void rollUp_data();
    void rollUp();
    void blanketNumber_data();
    void blanketNumber();
    void withoutRight_data();
    void withoutRight();
    void picker_data();
    void picker();
    void typeBoxFillsDescription();
    void namesAndDescription_data();
    void namesAndDescription();
    void holderKeys();
    void deletes();
    void launcherFromOutside_data();
    void launcherFromOutside();

private:
    std::unique_ptr<test::PermitFixture> fixture;
    // Act runs inside four nested modal windows, so it should only collect values; a failed check
    // there would leave act alone and not the test. Captions, if given, gets the titles in the
    // order shown.
    void throughPermitsCommand(const std::function<void(TfmEditPermit*)>& act,
                               QStringList* captions = nullptr);
};

void PermitRecordTest::init()
{
    fixture = std::make_unique<test::PermitFixture>();
}

void PermitRecordTest::cleanup()
{
    fixture.reset();
}

// The main window's Permits: the search, the location list, "Edit Permits" on its Permits
// page, whose insert opens "Permit Record" for act; "Edit Permits" then closes with Cancel.
void PermitRecordTest::throughPermitsCommand(const std::function<void(TfmEditPermit*)>& act,
                                             QStringList* captions)
{
    // The new permit takes its FDID from this preference, which mainWindowRoad expects in the box
    // and in the stored row.
    TUserPref::Values values;
    values.defaultFDID = QStringLiteral("11111");
    TUserPref::Write(TUserPref::Compose(values));
    // The launcher makes its own modules.
    fixture->occupancy.modules.reset();
    test::TestAccess::grant(userId, 5, 2, 1);
    const CommandTable commands = MainCommands();
    QStringList shown;
    // Each handler is registered inside the one before, just ahead of the call that opens the next
    // window. That call does not return until the window closes, so registering afterwards would
    // be too late.
    ModalDriver::onNextModal([&](QWidget* search) {
        shown << search->windowTitle();
        ModalDriver::onNextModal([&](QWidget* selection) {
            shown << selection->windowTitle();
            auto* list = qobject_cast<TfmSelectOccupancyDlg*>(selection);
            // The selection button works on the current row, so the occupancy is looked up by its
            // key and not by its place in the list.
            list->DBGrid1()->selectRow(
                dmOccupancy->tqLocOccup.rowOf(QStringLiteral("OCCUP_ID"), 1));
            ModalDriver::onNextModal([&](QWidget* occupancy) {
                shown << occupancy->windowTitle();
                shown
                    << occupancy->findChild<QTabWidget*>(QStringLiteral("pcOccupancy"))->tabText(0);
                ModalDriver::onNextModal([&](QWidget* record) {
                    auto* window = qobject_cast<TfmEditPermit*>(record);
                    shown << window->windowTitle();
                    act(window);
                    // An act that pressed OK or Cancel has closed the window already. One that
                    // left it open, or whose OK was refused, is ended here so that the outer
                    // windows can go on.
                    if (window->isVisible())
                        ModalDriver::click(window, QStringLiteral("bbCancel"));
                });
                // Returns when "Permit Record" has closed, so the click below reaches an idle
                // window.
                occupancy->findChild<OccupancyPermitsPage*>()->Insert();
                ModalDriver::click(occupancy, QStringLiteral("bbCancel"));
            });
            list->SelectBtnClick();
            // The location list stays open after a selection and must be closed for the command to
            // return.
            ModalDriver::click(selection, QStringLiteral("ExitBtn"));
        });
        ModalDriver::click(search, QStringLiteral("bbOK"));
    });
    // Blocks until the whole chain of windows has closed, which is why the handlers may refer to
    // local variables.
    CommandTable::run(*commands.find(QStringLiteral("aiPermits")), userId, nullptr);
    // No handler may be left waiting, or an expected window did not appear. A failure here leaves
    // this helper only, with captions not filled in.
    QVERIFY(!ModalDriver::pending());
    if (captions)
        *captions = shown;
}

// Goes the whole way from the command to a stored permit with one line. Texts and keys are
// collected while the windows are open and compared after the command has returned, when windows
// and module are gone.
void PermitRecordTest::mainWindowRoad()
{
    QStringList captions;
    QStringList holder;
    int permitId = 0;
    throughPermitsCommand(
        [&](TfmEditPermit* window) {
            // The holder's boxes as a new permit fills them from the occupancy. The fixture's
            // address row names no city or state, only the ZIP code 27502, and the phone is stored
            // as 919 and 5551234, without the punctuation shown.
            for (const char* name :
                 {"dbeDBA", "dbeStreetNo", "dbeStreetName", "dbebZipCode", "ebCity", "ebState",
                  "dbeAreaCode", "dbePhoneNumber", "dbebFDID"})
                holder << child<QLineEdit>(window, name)->text();
            // Must be read here, as the module does not outlive the command.
            permitId = integer(dmOccupancy->tqPermits, "PERMITID");
            // Takes the place of the personnel browser: one person selected, and true for a
            // confirmed choice.
            window->RunPicker = [](TPersonnelBrowser& picker) {
                picker.Selected = {QString::number(test::PermitFixture::inspectorId)};
                return true;
            };
            window->sbtInspectorClick();
            window->runLineDialog = [](TPermitListDlg& dialog) {
                dialog.show();
                type(&dialog, "dbebPermitType", QStringLiteral("TENT"));
                // Leaving the box is called directly, as type does not move the focus. It fills
                // the description, so "TENT" brings "TENT PERMIT" into the stored line.
                dialog.dbebPermitTypeExit();
                type(&dialog, "dbeFee", QStringLiteral("25.00"));
                child<QPlainTextEdit>(&dialog, "dbmPurpose")
                    ->setPlainText(QStringLiteral("county fair"));
                // The upper case marks the text that came back from the spell check: "county fair"
                // typed and "COUNTY FAIR" stored proves that the returned text is the one saved.
                dialog.spellCheck = [](const QString& text) { return text.toUpper(); };
                dialog.bbOKClick();
                return dialog.result();
            };
            window->sbInsPermitClick();
            ModalDriver::click(window, QStringLiteral("bbOK"));
        },
        &captions);
    QCOMPARE(captions,
             (QStringList{QStringLiteral("Permit Search Form"),
                          QStringLiteral("Select Permit Location"), QStringLiteral("Edit Permits"),
                          QStringLiteral("Permits"), QStringLiteral("Permit Record")}));
    QCOMPARE(holder,
             (QStringList{QStringLiteral("ACME HARDWARE"), QStringLiteral("12"),
                          QStringLiteral("OAK"), QStringLiteral("27502"), QStringLiteral("APEX"),
                          QStringLiteral("NC"), QStringLiteral("(919)"), QStringLiteral("555-1234"),
                          QStringLiteral("11111")}));
    QVERIFY(permitId > 0);
    // The permit's number was not typed and equals its key. The last column is the rolled-up count
    // of lines, here 1.
    QCOMPARE(
        test::rowsAsText(fixture->occupancy.tdb.db(),
                         QStringLiteral("SELECT PERMITNO, FDID, INSPECTORNO, DBA, "
                                        "PRIMARY_STREET_NUMBER, STREET_NAME, ZIP_CODE, "
                                        "AREA_CODE, PHONE_NUMBER, PERMITTYPE FROM "
                                        "VIEWPERMITS")),
        QStringList{
            QStringLiteral("%1|11111|31|ACME HARDWARE|12|OAK|27502|919|5551234|1").arg(permitId)});
    // The line carries the permit's number, and the typed 25.00 is stored with four decimals.
    QCOMPARE(test::rowsAsText(fixture->occupancy.tdb.db(),
                              QStringLiteral("SELECT BLANKETPERMITNO, PERMITTYPE, PERMITDESCRIPT, "
                                             "CAST(PERMITFEE AS VARCHAR(20)), PURPOSE FROM "
                                             "PERMITS_LIST")),
             QStringList{QStringLiteral("%1|TENT|TENT PERMIT|25.0000|COUNTY FAIR").arg(permitId)});
    // The command drops the module it made, and the global pointer is null again.
    QVERIFY(!dmOccupancy);
}

void PermitRecordTest::cancelDropsThePermitStoredForALine_data()
{
    // After "+" on a new permit and Cancel in the line dialog: the steps, then how the window
    // closes ("Cancel", "Escape", "OK").
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("stored"); // permits|lines
    QTest::newRow("Cancel") << QStringList{"cancel line"} << "Cancel"
                            << "0|0";
    QTest::newRow("Escape") << QStringList{"cancel line"} << "Escape"
                            << "0|0";
    // The second "+" finds the permit that the first one stored: the test counts one permit before
    // the window closes, not two.
    QTest::newRow("cancelled twice") << QStringList{"cancel line", "cancel line"} << "Cancel"
                                     << "0|0";
    // The first type stores the permit for good, as it always did.
    QTest::newRow("a line stored after") << QStringList{"cancel line", "store line"} << "Cancel"
                                         << "1|1";
    // OK keeps a permit without lines, so the clean-up depends on how the window closes and not on
    // the missing line alone.
    QTest::newRow("OK keeps it") << QStringList{"cancel line"} << "OK"
                                 << "1|0";
}

// "+" stores a new permit so that its first line can be started; Cancel in the line dialog and
// then in the permit window used to leave that empty permit stored and listed.
void PermitRecordTest::cancelDropsThePermitStoredForALine()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, close);
    QFETCH(QString, stored);
    // No count can be -1, so the comparison below fails if the steps never ran.
    int storedMeanwhile = -1;
    throughPermitsCommand([&](TfmEditPermit* window) {
        type(window, "dbeLastName", QStringLiteral("JONES"));
        for (const QString& step : steps) {
            // Captured by value in the dialog function, which is replaced for each step.
            const bool keep = step == QLatin1String("store line");
            window->runLineDialog = [keep](TPermitListDlg& dialog) {
                dialog.show();
                if (keep) {
                    type(&dialog, "dbebPermitType", QStringLiteral("TENT"));
                    dialog.dbebPermitTypeExit();
                }
                // The real buttons are clicked here, so that the dialog closes the way it does for
                // a user.
                ModalDriver::click(&dialog,
                                   keep ? QStringLiteral("bbOK") : QStringLiteral("bbCancel"));
                return dialog.result();
            };
            ModalDriver::click(window, QStringLiteral("sbInsPermit"));
        }
        // Counted while the permit window is still open; closing it may take the permit back.
        storedMeanwhile = fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS"));
        if (close == QLatin1String("Escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            ModalDriver::click(window, close == QLatin1String("OK") ? QStringLiteral("bbOK")
                                                                    : QStringLiteral("bbCancel"));
    });
    // "+" did store it, so that the line had a permit to belong to.
    QCOMPARE(storedMeanwhile, 1);
    // Counts the whole tables, which is enough because the fixture stores no permits itself.
    QCOMPARE(QStringLiteral("%1|%2")
                 .arg(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS")))
                 .arg(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS_LIST"))),
             stored);
}

// An unknown ZIP code used to be emptied when the permit was posted, the old city and state
// kept, without a word. It is refused by its box and OK stores nothing while it stands.
void PermitRecordTest::unknownZipIsRefusedByItsBox()
{
    // Collects the messages instead of showing them, for as long as the scoped object below lives.
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    QStringList onLeaving;
    bool openAfterOK = false;
    QString zipShown;
    throughPermitsCommand([&](TfmEditPermit* window) {
        type(window, "dbebZipCode", QStringLiteral("27999"));
        // A copy taken before OK is pressed, so the refusal on leaving the box can be told from
        // the one that OK causes.
        onLeaving = test::WindowTestFixture::texts(answers);
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Still open means that OK was refused. The helper then closes the window with Cancel.
        openAfterOK = window->isVisible();
        zipShown = child<QLineEdit>(window, "dbebZipCode")->text();
    });
    const QString refusal = QStringLiteral(
        "'27999' is not a valid value for field 'Zip Code': no such ZIP code is on file.");
    QCOMPARE(onLeaving, QStringList{refusal});
    QVERIFY(openAfterOK);
    QCOMPARE(zipShown, QStringLiteral("27999"));
    // One refusal for leaving the box and one for OK.
    QCOMPARE(test::WindowTestFixture::texts(answers), (QStringList{refusal, refusal}));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS")), 0);
    // Looks for an address whose ZIP code was emptied on the way, which the message alone would
    // not reveal.
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM ADDRESS WHERE ZIP_CODE IS NULL "
                                           "OR ZIP_CODE = ''")),
             0);
}

void PermitRecordTest::rollUp_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("deleteLine");
    QTest::addColumn<QString>("expected");
    // Stored lines: key|fee|date. The first line is the lowest key, whatever its date.
    QTest::newRow("a third line of 0") << QStringList{"11|10.50|2024-01-05", "10|25.00|2024-06-01"}
                                       << false << "3|35.5000|2024-06-01";
    // With no line left, the count and the fee become zero and the date null.
    QTest::newRow("deleting the only line")
        << QStringList{"10|25.00|2024-06-01"} << true << "0|0.0000|null";
    // The stored count says 5; the lines say otherwise.
    QTest::newRow("deleting one of two with a stale count")
        << QStringList{"10|25.00|2024-06-01", "11|10.50|2024-01-05"} << true
        << "1|10.5000|2024-01-05";
}

void PermitRecordTest::rollUp()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, deleteLine);
    QFETCH(QString, expected);
    fixture->addPermit(40, QStringLiteral("40"), QStringLiteral("5"));
    for (const QString& line : stored)
        fixture->addLine(40, line.section(QLatin1Char('|'), 0, 0).toInt(), QStringLiteral("TENT"),
                         line.section(QLatin1Char('|'), 1, 1),
                         line.section(QLatin1Char('|'), 2, 2));
    // Opened after the lines are stored, so that the window has them in its list.
    openPermit(40);
    TfmEditPermit window;
    window.show();
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    if (deleteLine) {
        enterList(window);
        // Queued beforehand, because the delete asks its question before it returns.
        answers.queue(QMessageBox::Yes);
        window.sbDelPermitClick();
        QCOMPARE(answers.shown().first().text,
                 QStringLiteral("Are you sure you wish to delete this Permit Type?"));
        QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS_LIST WHERE "
                                               "PERMIT_LIST_ID = 10")),
                 0);
    } else {
        // The fee of 0 adds nothing to the sum but the line still counts, and its date is not
        // taken over because its key is not the lowest.
        window.runLineDialog = confirmLine(QStringLiteral("0"), QDate(2024, 3, 1));
        window.sbInsPermitClick();
    }
    // Checked before the window is closed, so the totals must have been written together with the
    // change of the line.
    QCOMPARE(fixture->totals(40), expected);
    // Cancel afterwards cannot bring back totals of other lines.
    window.bbCancelClick();
    // The closing step for a window that was not confirmed. It must not undo the totals just
    // checked.
    TPermitForm::Conclude(false);
    QCOMPARE(fixture->totals(40), expected);
}

// A number made of digits alone loses its leading zeros, but "000" keeps one. Text with a letter
// or a blank inside is passed on as it stands.
void PermitRecordTest::blanketNumber_data()
{
    QTest::addColumn<QString>("permitNo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    QTest::newRow("all zeros") << "000"
                               << "0";
    QTest::newRow("letters") << "B-12"
                             << "B-12";
    QTest::newRow("digits and blanks") << "12 3"
                                       << "12 3";
}

void PermitRecordTest::blanketNumber()
{
    QFETCH(QString, permitNo);
    QFETCH(QString, expected);
    fixture->addPermit(40, permitNo);
    openPermit(40);
    TfmEditPermit window;
    window.show();
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    QString shown;
    // The number is read as soon as the dialog shows, before confirmLine fills in the rest, so it
    // comes from the permit and not from the entry.
    window.runLineDialog = [&](TPermitListDlg& dialog) {
        dialog.show();
        shown = child<QLineEdit>(&dialog, "dbePermitNo")->text();
        return confirmLine(QStringLiteral("1"), QDate(2024, 1, 1))(dialog);
    };
    window.sbInsPermitClick();
    // A permit number that is not numeric must not cause a message.
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(shown, expected);
    QCOMPARE(fixture->occupancy.tdb
                 .scalar(QStringLiteral("SELECT BLANKETPERMITNO FROM "
                                        "PERMITS_LIST"))
                 .toString(),
             expected);
}

void PermitRecordTest::withoutRight_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("add line") << "add";
    QTest::newRow("delete line") << "delete";
    QTest::newRow("the line dialog's OK") << "line OK";
    // Here the refusal comes earlier: the permit's own changes would have to be saved before the
    // line opens.
    QTest::newRow("view line with pending changes") << "view pending";
    QTest::newRow("a new permit confirmed") << "new permit";
}

void PermitRecordTest::withoutRight()
{
    QFETCH(QString, action);
    fixture->addPermit(40, QStringLiteral("40"), QStringLiteral("1"));
    fixture->addLine(40, 10, QStringLiteral("TENT"), QStringLiteral("25"),
                     QStringLiteral("2024-06-01"));
    // The left join keeps permits without lines in the result, so a new permit stored in spite of
    // the refusal would show up as an extra row.
    const auto stored = [this]() {
        return test::rowsAsText(fixture->occupancy.tdb.db(),
                                QStringLiteral("SELECT P.PERMITID, P.PERMITNO, P.PERMITTYPE, "
                                               "L.PERMIT_LIST_ID, CAST(L.PERMITFEE AS "
                                               "VARCHAR(20)) FROM PERMITS P LEFT JOIN "
                                               "PERMITS_LIST L ON L.PERMITID = P.PERMITID"));
    };
    const QStringList before = stored();
    // Takes back the right that the fixture granted. The rows above were stored by SQL and do not
    // need it.
    fixture->occupancy.tdb.exec(QStringLiteral("DELETE FROM OVITEMS"));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    if (action == QLatin1String("new permit")) {
        TPermitForm form;
        form.DataBaseName = QStringLiteral("FIRE");
        form.OccupancyId = test::PermitFixture::occupId;
        form.ActionCode = QStringLiteral("I");
        form.runWindow = [](TfmEditPermit& window) {
            window.show();
            return int(QDialog::Accepted);
        };
        // Execute reports that the window was confirmed, which does not yet mean that the permit
        // was stored.
        QVERIFY(form.Execute());
        // The fixture's modules exist here, so the caller concludes the run. In
        // launcherFromOutside there are none, and Execute writes the permit itself.
        TPermitForm::Conclude(true);
    } else {
        openPermit(40);
        TfmEditPermit window;
        window.show();
        enterList(window);
        bool opened = false;
        // The fee of 99 differs from the stored 25, so a line saved without the right would change
        // the comparison at the end.
        window.runLineDialog = [&](TPermitListDlg& dialog) {
            opened = true;
            return confirmLine(QStringLiteral("99"), QDate(2024, 1, 1))(dialog);
        };
        // The last branch is "view pending". It changes the permit first, and the line dialog must
        // then not open at all.
        if (action == QLatin1String("add"))
            window.sbInsPermitClick();
        else if (action == QLatin1String("delete"))
            window.sbDelPermitClick();
        else if (action == QLatin1String("line OK"))
            window.sbViewPermitClick();
        else {
            type(&window, "dbePermitNo", QStringLiteral("CHANGED"));
            window.sbViewPermitClick();
            QVERIFY(!opened);
        }
    }
    // Exactly one message: an action neither fails silently nor repeats the refusal for the permit
    // and for the line.
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(
        answers.shown().first().text.startsWith(QStringLiteral("Access to this Item is Denied.")));
    QCOMPARE(stored(), before);
}

// Expected is the line's type|description after the picker closes. With two choices the first one
// is taken, code and description from the same item.
void PermitRecordTest::picker_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two types") << QStringList{"TENT", "FIREWORKS"} << int(QDialog::Accepted)
                               << "2 Items Selected"
                               << "TENT|TENT PERMIT";
    QTest::newRow("one type") << QStringList{"1A"} << int(QDialog::Accepted) << "1 Item Selected"
                              << "1A|OPEN BURNING";
    // Nothing chosen leaves the line alone even with OK, and the counter is empty.
    QTest::newRow("OK with none") << QStringList{} << int(QDialog::Accepted) << ""
                                  << "OLD|OLD TYPE";
    // The counter shows a choice, but Cancel drops it.
    QTest::newRow("Cancel") << QStringList{"TENT"} << int(QDialog::Rejected) << "1 Item Selected"
                            << "OLD|OLD TYPE";
}

void PermitRecordTest::picker()
{
    QFETCH(QStringList, codes);
    QFETCH(int, result);
    QFETCH(QString, counter);
    QFETCH(QString, expected);
    fixture->addPermit(40, QStringLiteral("40"), QStringLiteral("1"));
    fixture->addLine(40, 10, QStringLiteral("OLD"), QStringLiteral("25"),
                     QStringLiteral("2024-06-01"));
    // "OLD" is not in the code book, so finding it afterwards proves that the line was left alone
    // and not filled in again.
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE PERMITS_LIST SET PERMITDESCRIPT = 'OLD TYPE'"));
    openPermit(40);
    TPermitListDlg dialog;
    dialog.show();
    QString shownCounter;
    // Set before the click, which runs the picker and returns when it is done.
    dialog.PermitTypes.runWindow = chooseTypes(codes, result, &shownCounter);
    dialog.sbtPermitTypeClick();
    QCOMPARE(shownCounter, counter);
    // The choice is in the line's dataset, still unsaved, so it is read there and not from the
    // table.
    const Query& line = dmOccupancy->tqPermitList;
    QCOMPARE(text(line, "PERMITTYPE") + QLatin1Char('|') + text(line, "PERMITDESCRIPT"), expected);
}

void PermitRecordTest::typeBoxFillsDescription()
{
    // A typed type fills an empty description, cut to its 80 characters.
    fixture->occupancy.tdb.exec(QStringLiteral("UPDATE INSPECTIONCODES SET DESCRIPT = '%1' WHERE "
                                               "CATEGORY = 'PERMIT' AND CODE = '1A'")
                                    .arg(QString(100, QLatin1Char('D'))));
    fixture->addPermit(40, QStringLiteral("40"));
    openPermit(40);
    // A new line starts with an empty description, the condition for the type to fill it.
    dmOccupancy->tqPermitList.append();
    TPermitListDlg dialog;
    dialog.show();
    type(&dialog, "dbebPermitType", QStringLiteral("1A"));
    // Called directly, since type ends the entry but does not leave the box.
    dialog.dbebPermitTypeExit();
    // The code's description was set to 100 letters, of which 80 arrive.
    QCOMPARE(text(dmOccupancy->tqPermitList, "PERMITDESCRIPT"), QString(80, QLatin1Char('D')));
    // The fee of the type is not copied.
    QVERIFY(field(dmOccupancy->tqPermitList, "PERMITFEE").isNull());
}

// The form is last name, comma, then the first and middle names that exist. A missing part must
// leave no extra blank: "SMITH, B", not "SMITH,  B".
void PermitRecordTest::namesAndDescription_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all three") << "ANN"
                               << "B"
                               << "SMITH, ANN B";
    QTest::newRow("no middle name") << "ANN"
                                    << ""
                                    << "SMITH, ANN";
    QTest::newRow("no first name") << ""
                                   << "B"
                                   << "SMITH, B";
}

void PermitRecordTest::namesAndDescription()
{
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, expected);
    // Name 500 belongs to personnel 31, who is made both inspector and collector below, so one
    // expected text serves for both fields.
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE NAME SET FIRST_NAME = '%1', MIDDLE_NAME = '%2' WHERE NAME_ID = 500")
            .arg(first, middle));
    // Three lines, and a type coded "3": the description is the first line's type.
    fixture->occupancy.tdb.exec(QStringLiteral("INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, "
                                               "CODE, DESCRIPT) VALUES ('PERMIT', '0', '3', "
                                               "'THREE')"));
    // The count 3 is now also a valid code. Taking the count for a type would give "THREE" as the
    // description.
    fixture->addPermit(40, QStringLiteral("40"), QStringLiteral("3"));
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE PERMITS SET INSPECTORNO = 31, COLLECTEDBY = 31"));
    fixture->addLine(40, 12, QStringLiteral("TENT"), QStringLiteral("1"),
                     QStringLiteral("2024-01-01"));
    fixture->addLine(40, 11, QStringLiteral("FIREWORKS"), QStringLiteral("1"),
                     QStringLiteral("2024-01-01"));
    fixture->addLine(40, 13, QStringLiteral("TENT"), QStringLiteral("1"),
                     QStringLiteral("2024-01-01"));
    // Opened without edit, as the calculated fields must be there for a permit that is just looked
    // at.
    openPermit(40, false);
    const Query& permit = dmOccupancy->tqPermits;
    QCOMPARE(text(permit, "INSP_FULLNAME"), expected);
    QCOMPARE(text(permit, "Coll_FullName"), expected);
    QCOMPARE(text(permit, "CALCDESCRIPT"), QStringLiteral("FIREWORKS DISPLAY"));
    QCOMPARE(text(permit, "CODE"), QStringLiteral("FIREWORKS"));
    TfmEditPermit window;
    window.show();
    QCOMPARE(child<QLabel>(&window, "lblInspectorName")->text(), expected);
}

// Saves the permit twice in one window: first with a change that has nothing to do with the
// holder, then with a new holder. The number of names and the permit's NAME_ID tell whether a name
// was made.
void PermitRecordTest::holderKeys()
{
    fixture->addPermit(40, QStringLiteral("40"));
    openPermit(40);
    TfmEditPermit window;
    window.show();
    Query& permits = dmOccupancy->tqPermits;
    // Taken before the first post, to compare with afterwards.
    const int names = fixture->count(QStringLiteral("SELECT COUNT(*) FROM NAME"));
    // A payment leaves the holder as it is: no name is looked up or made.
    setChanged(permits, "COLLECTIONAMT", QVariant::fromValue(Decimal(1250, 2)));
    // The amount set above is 1250 with two decimals, 12.50, which the table gives back as
    // 12.5000.
    permits.post();
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM NAME")), names);
    QCOMPARE(integer(permits, "NAME_ID"), 1001);
    // A typed holder gets its own name, its prefix and suffix by their texts.
    type(&window, "dbeLastName", QStringLiteral("JONES"));
    // With the last name, suffix and prefix this makes up the new holder. The prefix is set
    // through the dataset, the others through their boxes.
    type(&window, "dbeFirstName", QStringLiteral("TOM"));
    type(&window, "dbeSuffix", QStringLiteral("JR"));
    setChanged(permits, "PREFIX", QStringLiteral("DR"));
    permits.post();
    // Writes the posted changes to the database, which the query below reads.
    QVERIFY(dmOccupancy->SaveAll());
    // The key of a new name is not fixed, so the query turns it into 'old' or 'new'.
    QCOMPARE(test::rowsAsText(fixture->occupancy.tdb.db(),
                              QStringLiteral("SELECT PREFIX, FIRST_NAME, LAST_NAME, SUFFIX, "
                                             "CAST(COLLECTIONAMT AS VARCHAR(20)), "
                                             "IIF(NAME_ID = 1001, 'old', 'new') FROM VIEWPERMITS")),
             QStringList{QStringLiteral("DR|TOM|JONES|JR|12.5000|new")});
}

// Deletes one of two permits from the list and then the whole occupancy. Permit 40 and its line
// are there to show that the first delete stays within permit 41.
void PermitRecordTest::deletes()
{
    fixture->addPermit(40, QStringLiteral("40"), QStringLiteral("1"));
    fixture->addPermit(41, QStringLiteral("41"), QStringLiteral("2"));
    fixture->addLine(40, 10, QStringLiteral("TENT"), QStringLiteral("1"),
                     QStringLiteral("2024-01-01"));
    fixture->addLine(41, 11, QStringLiteral("TENT"), QStringLiteral("1"),
                     QStringLiteral("2024-01-01"));
    fixture->addLine(41, 12, QStringLiteral("TENT"), QStringLiteral("1"),
                     QStringLiteral("2024-01-01"));
    // The count says 1, the permit has 2 lines: both go.
    fixture->occupancy.tdb.exec(QStringLiteral("UPDATE PERMITS SET PERMITTYPE = '1'"));
    // Makes permit 41 the current one, as the page's Delete has no argument to say which.
    openPermit(41, false);
    QWidget host;
    host.setLayout(new QVBoxLayout);
    OccupancyPermitsPage& page = *new OccupancyPermitsPage(&host, [] { return true; });
    QVERIFY(page.Panel());
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    // Queued first, since Delete asks before it removes anything.
    answers.queue(QMessageBox::Yes);
    page.Delete();
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("Are you sure you wish to permanently delete this Permit?"));
    // One row with 40 means that both lines of permit 41 went, though its stored count named one,
    // and that its neighbour kept its line.
    QCOMPARE(test::rowsAsText(fixture->occupancy.tdb.db(),
                              QStringLiteral("SELECT PERMITID FROM PERMITS_LIST")),
             QStringList{QStringLiteral("40")});
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS")), 1);

    // Permit 40 is still there, so this delete has a permit and a line to take along with the
    // occupancy.
    QVERIFY(dmOccupancy->DeleteOccupancy(test::PermitFixture::occupId));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS")), 0);
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS_LIST")), 0);
}

// Pairs each action code with the state in which the window must find the permit dataset.
void PermitRecordTest::launcherFromOutside_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    QTest::newRow("new") << "I" << int(DataSetState::Insert);
    QTest::newRow("edit") << "V" << int(DataSetState::Edit);
    QTest::newRow("look") << "X" << int(DataSetState::Browse);
}

void PermitRecordTest::launcherFromOutside()
{
    // As the investigation window runs it: no occupancy module exists.
    QFETCH(QString, action);
    QFETCH(int, state);
    fixture->addPermit(40, QStringLiteral("40"));
    // Drops the fixture's modules but not its database, so Execute has to make its own.
    fixture->occupancy.modules.reset();
    TPermitForm form;
    form.DataBaseName = QStringLiteral("FIRE");
    form.OccupancyId = test::PermitFixture::occupId;
    form.PermitId = 40;
    form.ActionCode = action;
    // Matches no state of a dataset, so the check fails if the window function never ran.
    int shownState = -1;
    form.runWindow = [&](TfmEditPermit& window) {
        window.show();
        // Noted before the function changes anything, as the edit below would hide a wrong state.
        shownState = int(dmOccupancy->tqPermits.state());
        // A permit opened to look at does not take a value until it is in edit. With this, all
        // three actions have a change to store.
        if (dmOccupancy->tqPermits.state() == DataSetState::Browse)
            dmOccupancy->tqPermits.edit();
        field(dmOccupancy->tqPermits, "PERMITNO").setValue(QStringLiteral("KEPT"));
        return int(QDialog::Accepted);
    };
    QVERIFY(form.Execute());
    QCOMPARE(shownState, state);
    // The launcher clears the key when it is done, so a second run needs it set again.
    QCOMPARE(form.PermitId, 0);
    // Both modules made for the run are gone, and the global pointers are null for the next
    // caller.
    QVERIFY(!dmOccupancy);
    QVERIFY(!dmOccupancyCodes);
    // Confirmed with the right: written before the modules went.
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM PERMITS WHERE PERMITNO = "
                                           "'KEPT'")),
             1);

    // Without a database name the launcher throws; it does not fall back on the name used before.
    form.DataBaseName.clear();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, form.Execute());
}

FIRE_TEST_MAIN(PermitRecordTest)
#include "tst_permitrecord.moc"
