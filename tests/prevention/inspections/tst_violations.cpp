// Violations against the code book: typed codes pass only as violation codes of the window's
// code set (a chapter heading used to pass, a code typed after a pick went unchecked, and a
// return from a dialog reset the chosen set), picks keep the picker's set, the whole code
// set is stored, the preferred set, the contact names, the picker's chapters (a chapter such
// as "1A" used to break the queries that compared CLASS as a number), and the code text
// stored as RTF shown as plain text.
#include "core/app/TUserPref.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/inspections/ContactDisplayName.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "prevention/inspections/TfmEditViolation.h"
#include "prevention/inspections/TfmSelectViolationCodesform.h"
#include "prevention/inspections/TViolationCodeBrowser.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "tests/prevention/inspections/InspectionFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace fire;

namespace {

// The lookup needs both the object name and the class to match. A control that is renamed or
// changes its type ends the run here through qFatal with its name, so callers use the result
// without a null check.
template <typename T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Types a code as a user does and leaves the edit.
void typeCode(TfmEditViolation& window, const QString& code)
{
    auto* edit = child<QLineEdit>(&window, "dbebCode");
    // Selecting everything makes the typed keys replace the old text. Without it a second call in
    // the same test would add to the first code: "1.1" followed by "7.7" would leave both in the
    // box.
    edit->selectAll();
    QTest::keyClicks(edit, code);
    // The exit handler is called directly, so the check runs even when the window is not active
    // and no focus event would arrive.
    window.dbebCodeExit();
}

// A refused code is shown by the label's text turning red. The colour is read back from the
// palette, so the tests see what the user sees and not an inner flag.
bool labelRed(TfmEditViolation& window)
{
    return child<QLabel>(&window, "lblViolationCode")->palette().color(QPalette::WindowText) ==
           QColor(Qt::red);
}

// The set is found by the item's data, which holds its ID, so the wording shown in the list does
// not matter here.
void chooseCodeSet(QComboBox* box, const QString& code)
{
    const int index = box->findData(code);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // Qt sends activated only when the user makes the choice. setCurrentIndex alone would leave a
    // handler of that signal uncalled, so it is emitted by hand.
    emit box->activated(index);
}

} // namespace

class ViolationsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedCode_data();
    void typedCode();
    void pickedCodes();
    void codeTypedAfterPickIsChecked();
    void codeSetSurvivesReactivation();
    void okChecks();
    void preferredCodeSet();
    void preferredCodeSetWithoutCodes();
    void contactName_data();
    void contactName();
    void pickerChapters();
    void richTextShownPlain();
    void emptyDatePickerDropsItsCalendar_data();
    void emptyDatePickerDropsItsCalendar();
    void typingIntoTheDroppedCalendar_data();
    void typingIntoTheDroppedCalendar();
    void aClosedCalendarStaysClosedAndCancelCloses_data();
    void aClosedCalendarStaysClosedAndCancelCloses();

private:
    // A new violation of stored inspection 5 in the violation window, shown.
    std::unique_ptr<TfmEditViolation> newViolation(const QString& codeSet);
    // The window shown and active, its empty Correction Due entered by Tab: its calendar up.
    QDateTimeEdit* calendarDropped(TfmEditViolation& window);

    // Made by init() and dropped by cleanup() around every test and every data row, so a violation
    // stored by one cannot be seen by the next.
    std::unique_ptr<test::InspectionFixture> fixture;
};

void ViolationsTest::init()
{
    // The order matters: the fixture comes first, because the lines below use dmOccupancy, and
    // inspection 5 is stored before tqInspections opens, so that the opened query can hold it.
    fixture = std::make_unique<test::InspectionFixture>();
    fixture->addInspection(5);
    dmOccupancy->InspectionNoToLocate = 5;
    dmOccupancy->tqInspections.open();
}

void ViolationsTest::cleanup()
{
    fixture.reset();
}

// The set and the Existing flag are given before show(), so the window comes up with them in
// place. The caller owns the window and keeps it in a local, which is destroyed before cleanup()
// drops the fixture under it.
std::unique_ptr<TfmEditViolation> ViolationsTest::newViolation(const QString& codeSet)
{
    auto window = std::make_unique<TfmEditViolation>();
    window->CodeSet = codeSet;
    window->Existing = false;
    window->show();
    return window;
}

// The same code appears under two sets on purpose: "9.9" is refused for IFC and passes for NFPA1.
// This shows that the check looks at the window's set and not only at whether the code exists. The
// heading "1" is a chapter and so never a violation code.
void ViolationsTest::typedCode_data()
{
    QTest::addColumn<QString>("codeSet");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a code of the set") << "IFC"
                                       << "1.1" << true;
    QTest::newRow("a code of a \"1A\" chapter") << "IFC"
                                                << "1A.1" << true;
    QTest::newRow("a code of another set") << "IFC"
                                           << "9.9" << false;
    QTest::newRow("a chapter heading") << "IFC"
                                       << "1" << false;
    QTest::newRow("an unknown code") << "IFC"
                                     << "7.7" << false;
    QTest::newRow("a five-character set") << "NFPA1"
                                          << "9.9" << true;
}

// One verdict must show in the OK button, the label and the two stored fields alike. With IFC and
// "7.7" the button is off, the label red and both VIOLATIONNO and CODESOURCEID empty; with "1.1"
// they hold "1.1" and "IFC".
void ViolationsTest::typedCode()
{
    QFETCH(QString, codeSet);
    QFETCH(QString, code);
    QFETCH(bool, valid);
    auto window = newViolation(codeSet);
    typeCode(*window, code);
    QCOMPARE(child<QPushButton>(window.get(), "bbOK")->isEnabled(), valid);
    QCOMPARE(labelRed(*window), !valid);
    Query& violations = dmOccupancy->tqViolations;
    QCOMPARE(trimmedText(violations, "VIOLATIONNO"), valid ? code : QString());
    QCOMPARE(trimmedText(violations, "CODESOURCEID"), valid ? codeSet : QString());
    if (valid)
        QCOMPARE(child<QLineEdit>(window.get(), "dbeCodeShown")->text(), code);
}

// The picker is replaced by a function that notes the set it was handed, then answers with another
// set and two picks. The first pick, 9.9, must land in the current violation together with the
// picker's set, NFPA1, though the window was opened for IFC. What becomes of the second pick is
// not checked here.
void ViolationsTest::pickedCodes()
{
    auto window = newViolation(QStringLiteral("IFC"));
    QString handedSet;
    window->RunCodePicker = [&](TViolationCodeBrowser& picker) {
        handedSet = picker.CodeSourceID;
        picker.CodeSourceID = QStringLiteral("NFPA1");
        picker.Selected = {QStringLiteral("9.9"), QStringLiteral("1.1")};
        return true;
    };
    window->sbtSearchforViolationCodeClick();
    QCOMPARE(handedSet, QStringLiteral("IFC"));
    Query& violations = dmOccupancy->tqViolations;
    QCOMPARE(trimmedText(violations, "VIOLATIONNO"), QStringLiteral("9.9"));
    QCOMPARE(trimmedText(violations, "CODESOURCEID"), QStringLiteral("NFPA1"));
    // The window's own set stays for later checks.
    QCOMPARE(window->CodeSet, QStringLiteral("IFC"));
    // The row is posted before SaveAll(), so that a finished row is there to be written. The set
    // is then read back by SQL, past the window and the query, to show that it reached the table
    // whole. The SELECT names no key and relies on this violation being the only row.
    violations.edit();
    violations.post();
    QVERIFY(dmOccupancy->SaveAll());
    QCOMPARE(
        fixture->scalar(QStringLiteral("SELECT CODESOURCEID FROM INSPECTIONVIOLATIONS")).toString(),
        QStringLiteral("NFPA1"));
}

// The pick leaves a valid code and no complaint behind. The unknown 7.7 typed over it must turn
// the OK button off again, which proves that an earlier pick does not exempt later typing from the
// check.
void ViolationsTest::codeTypedAfterPickIsChecked()
{
    auto window = newViolation(QStringLiteral("IFC"));
    window->RunCodePicker = [](TViolationCodeBrowser& picker) {
        picker.Selected = {QStringLiteral("1.1")};
        return true;
    };
    window->sbtSearchforViolationCodeClick();
    typeCode(*window, QStringLiteral("7.7"));
    QVERIFY(!child<QPushButton>(window.get(), "bbOK")->isEnabled());
    QVERIFY(labelRed(*window));
}

void ViolationsTest::codeSetSurvivesReactivation()
{
    auto window = newViolation(QStringLiteral("IFC"));
    chooseCodeSet(child<QComboBox>(window.get(), "dblcInspCodeSet"), QStringLiteral("NFPA1"));
    QCOMPARE(window->CodeSet, QStringLiteral("NFPA1"));
    // As after the picker or a message box closes.
    window->RunCodePicker = [](TViolationCodeBrowser&) { return false; };
    // The picker answers false, as when it is cancelled, and FormActivate() then runs as it does
    // when the window gets the focus back. Neither may return the set to the IFC the window was
    // opened with.
    window->sbtSearchforViolationCodeClick();
    window->FormActivate();
    QCOMPARE(window->CodeSet, QStringLiteral("NFPA1"));
    // The code 9.9 belongs to NFPA1 and not to IFC, so its acceptance shows that the check itself
    // uses the chosen set, beyond the CodeSet member compared above.
    typeCode(*window, QStringLiteral("9.9"));
    QVERIFY(child<QPushButton>(window.get(), "bbOK")->isEnabled());
}

// Presses OK three times: without a code, with a code but no type, and with both. The first two
// must each show one message and leave the window open; the last must correct the spelling, store
// the text and close.
void ViolationsTest::okChecks()
{
    auto window = newViolation(QStringLiteral("IFC"));
    // The answerer is declared before its scope. Locals are destroyed in reverse order, so the
    // scope ends while the answerer it refers to still exists.
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    window->bbOKClick();
    typeCode(*window, QStringLiteral("1.1"));
    window->bbOKClick();
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.shown().at(0).text, QStringLiteral("A Valid Code must be selected."));
    QCOMPARE(answers.shown().at(1).text, QStringLiteral("A Valid Type Code must be selected."));
    QVERIFY(window->isVisible());

    QString handed;
    // Stands for the spelling checker: it keeps the text it was handed and returns a corrected
    // one. The memo holds "  Claer the exit " with blanks around it, and the checker must be given
    // "Claer the exit", so the trimming comes before the check.
    window->spellCheck = [&](const QString& text) {
        handed = text;
        return QStringLiteral("Clear the exit");
    };
    auto* type = child<QLineEdit>(window.get(), "dbeViolationType");
    QTest::keyClicks(type, QStringLiteral("M"));
    // The keys go straight to the edit, and no Enter or loss of focus follows that would end the
    // entry. The signal is emitted by hand so that the type is taken over.
    emit type->editingFinished();
    auto* correction = child<QPlainTextEdit>(window.get(), "dbmCorrectionDesc");
    correction->setPlainText(QStringLiteral("  Claer the exit "));
    correction->setFocus();
    window->setFocus();
    // Focus changes take effect only in an active window, which this test does not wait for. The
    // text is therefore put into the field directly, and the outcome does not hang on the memo
    // losing the focus.
    setChanged(dmOccupancy->tqViolations, "CORRECTIONDESC", correction->toPlainText());
    window->bbOKClick();
    // The count is still two, so the third press raised no message of its own.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(handed, QStringLiteral("Claer the exit"));
    QCOMPARE(text(dmOccupancy->tqViolations, "CORRECTIONDESC"), QStringLiteral("Clear the exit"));
    QCOMPARE(window->result(), int(QDialog::Accepted));
}

// Follows the preference all the way round: composed from values, written, read by a new TUserPref
// and handed to the window. It must be written before newViolation() is called, because the
// argument is read at that moment.
void ViolationsTest::preferredCodeSet()
{
    TUserPref::Values values;
    values.inspectionCodeSet = QStringLiteral("NFPA1");
    TUserPref::Write(TUserPref::Compose(values));
    auto window = newViolation(TUserPref().InspectionCodeSet());
    QCOMPARE(child<QLineEdit>(window.get(), "dbebInspCodeSet")->text(), QStringLiteral("NFPA1"));
    typeCode(*window, QStringLiteral("9.9"));
    QVERIFY(child<QPushButton>(window.get(), "bbOK")->isEnabled());
}

// The set EMPTY has no codes, so the list cannot offer it and the box shows another one. The
// window's own set stays EMPTY all the same, and the two differ until the user chooses.
void ViolationsTest::preferredCodeSetWithoutCodes()
{
    auto window = newViolation(QStringLiteral("EMPTY"));
    auto* sets = child<QComboBox>(window.get(), "dblcInspCodeSet");
    // Only sets with codes are listed; the boxes show the first.
    QCOMPARE(sets->count(), 2);
    QCOMPARE(child<QLineEdit>(window.get(), "dbebInspCodeSet")->text(),
             sets->itemData(0).toString());
    // Typed codes go on being checked against the preferred set until one is chosen.
    typeCode(*window, QStringLiteral("1.1"));
    // The code 1.1 passes under IFC in the other tests. Here it must be refused, since the set in
    // force is still EMPTY whatever the box shows.
    QVERIFY(labelRed(*window));
    chooseCodeSet(sets, QStringLiteral("IFC"));
    typeCode(*window, QStringLiteral("1.2"));
    QVERIFY(!labelRed(*window));
}

// The comparison is exact, so the blanks at the end of the expected names count. The comma and
// blank follow the last name even when nothing comes after ("DOE, "), and the blank after the
// first name stays without a middle name ("DOE, JANE ").
void ViolationsTest::contactName_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("shown");
    QTest::newRow("every name") << "DOE"
                                << "JANE"
                                << "Q"
                                << "DOE, JANE Q";
    QTest::newRow("no middle name") << "DOE"
                                    << "JANE"
                                    << ""
                                    << "DOE, JANE ";
    QTest::newRow("a last name alone") << "DOE"
                                       << ""
                                       << ""
                                       << "DOE, ";
    QTest::newRow("blanks trimmed") << " DOE "
                                    << " JANE "
                                    << " Q "
                                    << "DOE, JANE Q";
}

void ViolationsTest::contactName()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, shown);
    QCOMPARE(ContactDisplayName(last, first, middle), shown);
}

// Walks through chapters and codes as a user of the picker would. Choosing a chapter must narrow
// the codes offered next, and picks must add up across chapters until the set is changed.
void ViolationsTest::pickerChapters()
{
    TfmSelectViolationCodesform picker(QStringLiteral("IFC"));
    QStringList listed;
    Query* chooseIn = nullptr;
    QString choice;
    // Stands for the lookup dialog. It notes every CODE the query offers, from first to last, then
    // tries to move to the wanted one. A code that is not offered makes locate() return false,
    // which the picker takes as a cancelled dialog. chooseIn and choice must be set before each
    // call that opens a lookup, because the function reads them only then.
    picker.runLookup = [&](TfmLookupDialog&) {
        listed.clear();
        for (chooseIn->first(); !chooseIn->eof(); chooseIn->next())
            listed << trimmedText(*chooseIn, "CODE");
        return chooseIn->locate(QStringLiteral("CODE"), choice);
    };
    TdmInspectionViolationCodes& book = *dmInspectionViolationCodes;
    chooseIn = &book.tqCodeHdg;
    choice = QStringLiteral("1A");
    picker.ChooseChapter();
    QCOMPARE(listed, (QStringList{QStringLiteral("1"), QStringLiteral("1A")}));
    QCOMPARE(field(book.tqCodeHdg, "CODE").label(), QStringLiteral("Chapter"));

    // The chapter chosen above filters this query: with "1A" chosen only 1A.1 is offered, and
    // neither 1.1 nor 1.2 of chapter "1" may slip in.
    chooseIn = &book.tqViolationCodes;
    choice = QStringLiteral("1A.1");
    picker.ChooseCode();
    QCOMPARE(listed, QStringList{QStringLiteral("1A.1")});
    QCOMPARE(child<QPlainTextEdit>(&picker, "dbreDetails")->toPlainText(),
             QStringLiteral("PERMIT NOT POSTED"));

    // Back in chapter "1", 1.2 is picked, 1A.1 is asked for but not offered, and 1.1 is picked.
    // The 1A.1 taken earlier must survive both the change of chapter and the failed lookup, and
    // keep its first place.
    chooseIn = &book.tqCodeHdg;
    choice = QStringLiteral("1");
    picker.ChooseChapter();
    chooseIn = &book.tqViolationCodes;
    choice = QStringLiteral("1.2");
    picker.ChooseCode();
    choice = QStringLiteral("1A.1");
    picker.ChooseCode();
    choice = QStringLiteral("1.1");
    picker.ChooseCode();
    // In the order chosen, each once (1A.1 is not in this chapter's list).
    QCOMPARE(picker.Chosen(),
             (QStringList{QStringLiteral("1A.1"), QStringLiteral("1.2"), QStringLiteral("1.1")}));

    // The picks and the shown text belong to the old set, so a change of set must empty both. The
    // chapters offered afterwards are those of the new set alone.
    picker.SetCodeSet(QStringLiteral("NFPA1"));
    QVERIFY(picker.Chosen().isEmpty());
    QVERIFY(child<QPlainTextEdit>(&picker, "dbreDetails")->toPlainText().isEmpty());
    chooseIn = &book.tqCodeHdg;
    choice = QStringLiteral("9");
    picker.ChooseChapter();
    QCOMPARE(listed, QStringList{QStringLiteral("9")});
}

void ViolationsTest::richTextShownPlain()
{
    // The text is stored before the window opens. Only the words may remain: the font table with
    // "Arial" goes, the blank after a control word such as \b or \b0 ends that word and is not
    // text, so "clear\b0 ." gives "clear.". The \par leaves a line end, which trimmed() removes
    // before the comparison.
    fixture->occupancy.tdb.exec(QStringLiteral(
        "UPDATE INSPECTIONCODES SET DESCRIPT = '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Keep "
        "exits \\b clear\\b0 .\\par}' WHERE CODE = '1.1'"));
    auto window = newViolation(QStringLiteral("IFC"));
    typeCode(*window, QStringLiteral("1.1"));
    QCOMPARE(child<QPlainTextEdit>(window.get(), "dbmDescript")->toPlainText().trimmed(),
             QStringLiteral("Keep exits clear."));
}

void ViolationsTest::emptyDatePickerDropsItsCalendar_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("empty");
    const struct {
        const char* picker;
        const char* column;
    } pickers[] = {{"wwDBDTPCorrectionDue", "CORRECTIONDUE"},
                   {"wwDBDTPFollowupDate", "FOLLOWUPDATE"},
                   {"wwDBDTPCorrectedDate", "CORRECTEDDATE"}};
    // Three pickers in two states give six rows, named for example "wwDBDTPCorrectionDue empty".
    // Each picker is paired with its own column, which the test fills for the rows with a date.
    for (const auto& p : pickers)
        for (const bool empty : {true, false})
            QTest::addRow("%s %s", p.picker, empty ? "empty" : "with a date")
                << QString::fromLatin1(p.picker) << QString::fromLatin1(p.column) << empty;
}

// Entering an empty date picker drops its calendar; one with a date stays closed.
void ViolationsTest::emptyDatePickerDropsItsCalendar()
{
    QFETCH(QString, picker);
    QFETCH(QString, column);
    QFETCH(bool, empty);
    auto window = newViolation(QStringLiteral("IFC"));
    // The date is set in the field before the picker gets the focus, since entering it is what
    // decides whether the calendar drops.
    if (!empty)
        dmOccupancy->tqViolations.fieldByName(column).setValue(QDate(2024, 6, 20));
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    // A widget gets its focus event only in an active window. Without this wait the calendar might
    // never drop, and the rows with a date would pass for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* edit = child<QDateTimeEdit>(window.get(), qPrintable(picker));
    edit->setFocus(Qt::TabFocusReason);
    // Lets queued events run, so that a drop put off to the event loop has happened before the
    // calendar is looked at.
    QCoreApplication::processEvents();
    QCOMPARE(edit->calendarWidget()->isVisible(), empty);
}

// Returns null when the window does not become active or the calendar does not appear. QVERIFY
// returns without a value and so cannot be used in a function with a result; the callers check the
// pointer instead.
QDateTimeEdit* ViolationsTest::calendarDropped(TfmEditViolation& window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    auto* edit = child<QDateTimeEdit>(&window, "wwDBDTPCorrectionDue");
    edit->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([edit] { return edit->calendarWidget()->isVisible(); }))
        return nullptr;
    return edit;
}

void ViolationsTest::typingIntoTheDroppedCalendar_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("stored"); // null: refused, the text kept for retyping
    QTest::newRow("a date, then Tab") << "08/15/2024" << QDate(2024, 8, 15);
    QTest::newRow("month 13") << "13/13/2024" << QDate();
}

// What is typed while the dropped calendar is up goes to the box and its date rules: the
// calendar's own editor made 13/13/2024 into 12/13/2024, and left 08/15/2024 unstored.
void ViolationsTest::typingIntoTheDroppedCalendar()
{
    QFETCH(QString, keys);
    QFETCH(QDate, stored);
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    auto window = newViolation(QStringLiteral("IFC"));
    QDateTimeEdit* edit = calendarDropped(*window);
    QVERIFY(edit);
    // The calendar of the empty box opens on this month.
    QCOMPARE(edit->calendarWidget()->yearShown(), QDate::currentDate().year());
    // Typed as a user does: each key to what has the focus then.
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    // Tab ends the entry, and only then is the typed text judged as a whole. The calendar must be
    // gone afterwards whether the date is taken or refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(!edit->calendarWidget()->isVisible());
    const Field& due = dmOccupancy->tqViolations.fieldByName(QStringLiteral("CORRECTIONDUE"));
    // An accepted date is stored without a message. A refused one gives exactly one message,
    // leaves the column null, and keeps both the typed text and the focus in the box, so the user
    // can correct "13/13/2024" where it stands.
    if (stored.isValid()) {
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(due.value().toDate(), stored);
        return;
    }
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(due.isNull());
    QCOMPARE(edit->findChild<QLineEdit*>()->text(), keys);
    QVERIFY(edit->hasFocus());
}

void ViolationsTest::aClosedCalendarStaysClosedAndCancelCloses_data()
{
    QTest::addColumn<bool>("escape"); // else a click elsewhere in the window
    QTest::newRow("Escape") << true;
    QTest::newRow("a click elsewhere") << false;
}

// Closed by Escape or a click elsewhere, the calendar stays closed: it used to drop again as
// the focus came back, and Cancel could not close the dialog.
void ViolationsTest::aClosedCalendarStaysClosedAndCancelCloses()
{
    QFETCH(bool, escape);
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    auto window = newViolation(QStringLiteral("IFC"));
    QDateTimeEdit* edit = calendarDropped(*window);
    QVERIFY(edit);
    if (escape) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        auto* elsewhere = child<QWidget>(window.get(), "dbmCorrectionDesc");
        // The click is sent to the window at the place of the memo, not to the memo itself. It
        // thus takes the way of a real click, which an open popup gets first; sent straight to the
        // widget it would pass the calendar by.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          elsewhere->mapTo(window.get(), elsewhere->rect().center()));
    }
    QTRY_VERIFY(!edit->calendarWidget()->isVisible());
    // A calendar that drops again would do so a little later, through the event loop. Events run
    // for 100 ms before the second look, as the first one alone could pass too early.
    QTest::qWait(100);
    QVERIFY(!edit->calendarWidget()->isVisible());
    auto* cancel = child<QPushButton>(window.get(), "bbCancel");
    // Cancel is also clicked through the window, so a calendar still up would take the click and
    // the dialog would stay open.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      cancel->mapTo(window.get(), cancel->rect().center()));
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
    QVERIFY(answers.shown().isEmpty());
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
FIRE_TEST_MAIN(ViolationsTest)
#include "tst_violations.moc"
