// "Duty Codes Maintenance" and "Daily Duties": Apply writes a new code, Cancel drops an edit,
// OK answers the current code (empty without one); the daily duties store the weekday left
// when another is chosen, keep earlier weekdays on Cancel, store codes (two of one
// description both) and leave the stored rows when the save fails.
#include "DutyFixture.h"

#include "personnel/duties/Tdailydutiesdlg.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmDutyCode.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace fire;
using test::DutyFixture;
using test::ModalDriver;

namespace {

// Drives the duty code window and the daily duties dialog through their buttons and boxes, then
// compares the database rows with what the lists showed. init() fills a database anew for each
// test and makes one data module, which the test and its window share through dm. The weekday
// tests get their dialog from openDailyDuties() and read the stored result with defaults(). List
// items are addressed by the code in Qt::UserRole and not by their text, because two codes here
// have the same description.
QListWidget* list(QWidget* window, const char* name)
{
    return qobject_cast<QListWidget*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

// Selects the items of those codes, and only them.
void select(QListWidget* from, const QStringList& codes)
{
    // The dialog selects an item by itself after a move, as movingSelectsAndEnables shows, and
    // that item would travel along with the codes asked for if it stayed selected.
    from->clearSelection();
    for (int row = 0; row < from->count(); ++row)
        if (codes.contains(from->item(row)->data(Qt::UserRole).toString()))
            from->item(row)->setSelected(true);
}

// Gives text and code of each item in list order, such as "Wash/WASH1", so one comparison checks
// the sorting and also tells items of the same description apart.
QStringList shown(QListWidget* from)
{
    QStringList items;
    for (int row = 0; row < from->count(); ++row)
        items << from->item(row)->text() + QLatin1Char('/') +
                     from->item(row)->data(Qt::UserRole).toString();
    return items;
}

// Setting the text makes the combo box report the change itself, so the dialog's own handling
// stores the weekday left and loads the new one. The dialog opens on Monday, so a test has to
// choose another day first to cause a change.
void chooseDay(QWidget* window, const QString& day)
{
    qobject_cast<QComboBox*>(ModalDriver::child(window, QStringLiteral("cbDayOfWeek")))
        ->setCurrentText(day);
}

} // namespace

class DutyWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void applyWritesANewCode();
    void cancelLeavesTheRowUnchanged();
    void okAnswersTheCurrentCode_data();
    void okAnswersTheCurrentCode();
    void weekdayListHoldsTheSevenDays();
    void movingSelectsAndEnables();
    void leavingAWeekdayStoresIt();
    void cancelKeepsEarlierWeekdays();
    void twoCodesOfOneDescriptionAreBothStored();
    void failedSaveLeavesStoredRows();
    void typedCompanyIsHandledLikeAPickedOne();
    void aTypedCompanyMustBeOnFile();

private:
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<DutyFixture> fx;
    // Points at the module that the fixture made in init(); the tests never delete it.
    TdmStationDuties* dm = nullptr;

    std::unique_ptr<Tdailydutiesdlg> openDailyDuties();
    QStringList defaults() const;
};

void DutyWindowsTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    fx = std::make_unique<DutyFixture>(*fixture.tdb);
    fx->addCode(1, QStringLiteral("MOP"), QStringLiteral("Mop floors"), {}, {});
    fx->addCode(2, QStringLiteral("TRUCK"), QStringLiteral("Check truck"), {}, {});
    // WASH1 and WASH2 share a description on purpose: code that finds a duty by its text would mix
    // them up.
    fx->addCode(3, QStringLiteral("WASH1"), QStringLiteral("Wash"), {}, {});
    fx->addCode(4, QStringLiteral("WASH2"), QStringLiteral("Wash"), {}, {});
    fx->addCode(5, QStringLiteral("HOSE"), QStringLiteral("Roll hose"), {}, {});
    dm = &fixture.makeModule<TdmStationDuties>();
}

void DutyWindowsTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    // Taken down in the reverse order of init(): the DutyFixture was built on the fixture's
    // database, so it goes before that database is stopped.
    fx.reset();
    fixture.stop();
    settings.reset();
}

// Reads the stored weekday duties from the database, not from the dialog, as "Monday|E1|MOP". The
// rows are sorted by code within a day and company, so MOP comes before TRUCK here although the
// lists, sorted by description, show "Check truck" first.
QStringList DutyWindowsTest::defaults() const
{
    return fx->rows(QStringLiteral("SELECT DAILYDEFAULTDUTYDAY, COMPANY_ID, DUTY_CODE FROM "
                                   "DAILYDEFAULTDUTIES ORDER BY 1, 2, 3"));
}

void DutyWindowsTest::applyWritesANewCode()
{
    TfmDutyCode window(*dm);
    window.show();
    ModalDriver::click(&window, QStringLiteral("sbAdd"));
    Query& codes = dm->wwtqDutyCodes;
    // The values go straight into the module's dataset, past the window's input boxes. The click
    // on sbAdd has to come first so that they land in a new record and not in a row already there.
    codes.fieldByName(QStringLiteral("DUTY_CODE")).setValue(QStringLiteral("RADIO"));
    codes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Test radios"));
    codes.fieldByName(QStringLiteral("DUE_DATE")).setValue(QDate(2026, 3, 1));
    codes.fieldByName(QStringLiteral("FREQUENCY")).setValue(7);
    ModalDriver::click(&window, QStringLiteral("bbApply"));
    QVERIFY(fixture.answers->shown().isEmpty());
    // The test sets no DUTY_ID: 101 is assigned while the code is added and saved, well clear of
    // the keys 1 to 5 from init().
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_ID, DESCRIPTION, DUE_DATE, FREQUENCY FROM "
                                     "STATIONDUTY_CODES WHERE DUTY_CODE = 'RADIO'")),
             QStringList{"101|Test radios|2026-03-01|7"});
    // Apply saves and leaves the window open, unlike OK.
    QVERIFY(window.isVisible());
}

void DutyWindowsTest::cancelLeavesTheRowUnchanged()
{
    TfmDutyCode window(*dm);
    window.show();
    Query& codes = dm->wwtqDutyCodes;
    QVERIFY(codes.locate(QStringLiteral("DUTY_CODE"), QStringLiteral("TRUCK")));
    codes.edit();
    codes.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Changed"));
    // Posting finishes the edit inside the dataset, so Cancel has to undo a completed change and
    // not just one still being typed. The stored row must keep "Check truck" all the same.
    codes.post();
    ModalDriver::click(&window, QStringLiteral("bbCancel"));
    QCOMPARE(
        fx->rows(QStringLiteral("SELECT DESCRIPTION FROM STATIONDUTY_CODES WHERE DUTY_ID = 2")),
        QStringList{"Check truck"});
    // Cancel closes the dataset as well, so whoever uses the module next has to open it again.
    QVERIFY(!codes.isOpen());
}

void DutyWindowsTest::okAnswersTheCurrentCode_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("code");
    QTest::newRow("current row") << false << QStringLiteral("TRUCK");
    QTest::newRow("no row") << true << QString();
}

void DutyWindowsTest::okAnswersTheCurrentCode()
{
    QFETCH(bool, empty);
    QFETCH(QString, code);
    // Deleted before the window is built, so that it opens on an empty table.
    if (empty)
        fixture.tdb->exec(QStringLiteral("DELETE FROM STATIONDUTY_CODES"));
    TfmDutyCode window(*dm);
    window.show();
    if (!empty)
        QVERIFY(dm->wwtqDutyCodes.locate(QStringLiteral("DUTY_CODE"), code));
    ModalDriver::click(&window, QStringLiteral("bbOK"));
    // OK accepts even without a current row. A caller learns that nothing was chosen from the
    // empty SelectedCode, not from the dialog's result.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.SelectedCode, code);
}

std::unique_ptr<Tdailydutiesdlg> DutyWindowsTest::openDailyDuties()
{
    auto dialog = std::make_unique<Tdailydutiesdlg>(*dm);
    // Set before show(): company and department decide whose duties are listed, and the date
    // decides which weekday the combo box starts on.
    dialog->CompanyId = QStringLiteral("E1");
    dialog->FDID = QStringLiteral("11001");
    dialog->DutyDate = DutyFixture::monday();
    dialog->show();
    return dialog;
}

void DutyWindowsTest::weekdayListHoldsTheSevenDays()
{
    auto dialog = openDailyDuties();
    auto* days =
        qobject_cast<QComboBox*>(ModalDriver::child(dialog.get(), QStringLiteral("cbDayOfWeek")));
    QStringList names;
    for (int i = 0; i < days->count(); ++i)
        names << days->itemText(i);
    // The names must match exactly, because the weekday is stored as this text ("Monday" in
    // DAILYDEFAULTDUTYDAY).
    QCOMPARE(names, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                 "Saturday"}));
    QCOMPARE(days->currentText(), QStringLiteral("Monday"));
}

void DutyWindowsTest::movingSelectsAndEnables()
{
    // With HOSE stored for Monday, the dialog opens with one duty on the right and the other four
    // codes on the left.
    fx->addDefault(1, QStringLiteral("Monday"), QStringLiteral("HOSE"));
    auto dialog = openDailyDuties();
    QListWidget* left = list(dialog.get(), "lbDutyCodes");
    QListWidget* right = list(dialog.get(), "lbDailyDuties");
    // Sorted by description; each item carries its code (two of one description in either
    // order).
    QStringList items = shown(left);
    QCOMPARE(items.mid(0, 2), (QStringList{"Check truck/TRUCK", "Mop floors/MOP"}));
    // Sorting the strings leaves the first two where they are, since "Check" and "Mop" come before
    // "Wash", and settles only the order of the two "Wash" items.
    items.sort();
    QCOMPARE(items.mid(2), (QStringList{"Wash/WASH1", "Wash/WASH2"}));
    QCOMPARE(shown(right), QStringList{"Roll hose/HOSE"});
    auto* oneLeft =
        qobject_cast<QAbstractButton*>(ModalDriver::child(dialog.get(), QStringLiteral("sbLeft")));
    auto* oneRight =
        qobject_cast<QAbstractButton*>(ModalDriver::child(dialog.get(), QStringLiteral("sbRight")));
    QVERIFY(oneLeft->isEnabled());
    // MOP stands at row 1 and leaves together with WASH1, so row 1 then holds WASH2, whichever of
    // the two "Wash" items came first.
    select(left, {QStringLiteral("MOP"), QStringLiteral("WASH1")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbRight"));
    // The item now at the first selected position is selected.
    QCOMPARE(shown(left), (QStringList{"Check truck/TRUCK", "Wash/WASH2"}));
    QCOMPARE(left->selectedItems().size(), 1);
    QCOMPARE(left->selectedItems().first()->data(Qt::UserRole).toString(), QStringLiteral("WASH2"));
    ModalDriver::click(dialog.get(), QStringLiteral("sbAllRight"));
    QCOMPARE(left->count(), 0);
    // Each single arrow follows the list it takes from: sbRight is disabled once the left list is
    // empty, sbLeft once the right one is.
    QVERIFY(!oneRight->isEnabled());
    ModalDriver::click(dialog.get(), QStringLiteral("sbAllLeft"));
    QCOMPARE(right->count(), 0);
    QVERIFY(!oneLeft->isEnabled());
    QVERIFY(oneRight->isEnabled());
}

void DutyWindowsTest::leavingAWeekdayStoresIt()
{
    auto dialog = openDailyDuties();
    select(list(dialog.get(), "lbDutyCodes"), {QStringLiteral("MOP"), QStringLiteral("TRUCK")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbRight"));
    chooseDay(dialog.get(), QStringLiteral("Tuesday"));
    QCOMPARE(defaults(), (QStringList{"Monday|E1|MOP", "Monday|E1|TRUCK"}));
    QCOMPARE(dialog->ShownDay(), QStringLiteral("Tuesday"));
    // Tuesday has no stored duties, so the right list must be emptied; if Monday's items stayed
    // there, they would be stored for Tuesday on the next change.
    QCOMPARE(list(dialog.get(), "lbDailyDuties")->count(), 0);
    // Going back shows Monday as it was stored, now in order of description.
    chooseDay(dialog.get(), QStringLiteral("Monday"));
    QCOMPARE(shown(list(dialog.get(), "lbDailyDuties")),
             (QStringList{"Check truck/TRUCK", "Mop floors/MOP"}));
}

void DutyWindowsTest::cancelKeepsEarlierWeekdays()
{
    fx->addDefault(1, QStringLiteral("Monday"), QStringLiteral("HOSE"));
    auto dialog = openDailyDuties();
    // Leaving Monday stores what it shows, which is HOSE again. MOP is then moved on Tuesday, the
    // weekday still open, and that move is all that Cancel drops.
    chooseDay(dialog.get(), QStringLiteral("Tuesday"));
    select(list(dialog.get(), "lbDutyCodes"), {QStringLiteral("MOP")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbRight"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbCancel"));
    QCOMPARE(defaults(), QStringList{"Monday|E1|HOSE"});
}

void DutyWindowsTest::twoCodesOfOneDescriptionAreBothStored()
{
    auto dialog = openDailyDuties();
    select(list(dialog.get(), "lbDutyCodes"), {QStringLiteral("WASH1"), QStringLiteral("WASH2")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbRight"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY(fixture.answers->shown().isEmpty());
    // A save that looked the codes up by "Wash" would find the same code for both items and lose
    // the other.
    QCOMPARE(defaults(), (QStringList{"Monday|E1|WASH1", "Monday|E1|WASH2"}));
}

void DutyWindowsTest::failedSaveLeavesStoredRows()
{
    fx->addDefault(1, QStringLiteral("Monday"), QStringLiteral("HOSE"));
    // Set after addDefault, which has to insert HOSE into the same table first.
    fx->failOn(QStringLiteral("DAILYDEFAULTDUTIES"), QStringLiteral("INSERT"));
    auto dialog = openDailyDuties();
    select(list(dialog.get(), "lbDutyCodes"), {QStringLiteral("MOP")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbRight"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY(dialog->isVisible());
    // If the save cleared Monday before the failing insert and did not roll back, HOSE would be
    // gone here.
    QCOMPARE(defaults(), QStringList{"Monday|E1|HOSE"});
    // HOSE and MOP are both still on the right, so the user can press OK again without repeating
    // the move.
    QCOMPARE(list(dialog.get(), "lbDailyDuties")->count(), 2);
}

void DutyWindowsTest::typedCompanyIsHandledLikeAPickedOne()
{
    // This row belongs to E2, while the dialog opens on E1.
    fx->addDefault(1, QStringLiteral("Monday"), QStringLiteral("HOSE"), QStringLiteral("E2"));
    auto dialog = openDailyDuties();
    select(list(dialog.get(), "lbDutyCodes"), {QStringLiteral("MOP")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbRight"));
    auto* company =
        qobject_cast<QLineEdit*>(ModalDriver::child(dialog.get(), QStringLiteral("edCompany")));
    // setText() does not emit editingFinished, which the box sends when the user leaves it or
    // presses Enter, so the test emits it by hand.
    company->setText(QStringLiteral("E2"));
    emit company->editingFinished();
    // E1's Monday is stored as shown; E2's Monday is on show, not overwritten by E1's lists.
    QCOMPARE(defaults(), (QStringList{"Monday|E1|MOP", "Monday|E2|HOSE"}));
    QCOMPARE(shown(list(dialog.get(), "lbDailyDuties")), QStringList{"Roll hose/HOSE"});
    // OK stores the weekday on show, now E2's; E1's row must stay as the change of company left
    // it.
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QCOMPARE(defaults(), (QStringList{"Monday|E1|MOP", "Monday|E2|HOSE"}));
}

// A company typed that no station of the department has was taken, and its weekday stored.
void DutyWindowsTest::aTypedCompanyMustBeOnFile()
{
    const QStringList before = defaults();
    auto dialog = openDailyDuties();
    // The Tab key moves the focus only in an active window, and leaving the box is what starts the
    // check of the company.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto* company =
        qobject_cast<QLineEdit*>(ModalDriver::child(dialog.get(), QStringLiteral("edCompany")));
    company->setFocus(Qt::TabFocusReason);
    company->selectAll();
    QTest::keyClicks(company, QStringLiteral("NOPE99"));
    QTest::keyClick(company, Qt::Key_Tab);
    const QString refusal = QStringLiteral("'NOPE99' is not a valid value for field 'Company': "
                                           "no such company is on file.");
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers), QStringList{refusal});
    // The focus is back in the box with the text selected, so the next key typed replaces the
    // wrong company.
    QCOMPARE(QApplication::focusWidget(), company);
    QCOMPARE(company->selectedText(), QStringLiteral("NOPE99"));
    // OK checks the company again although the box has refused it once: the same message comes a
    // second time, the dialog stays open and nothing is stored.
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers), (QStringList{refusal, refusal}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(defaults(), before);
    // A company of the department is taken.
    company->selectAll();
    QTest::keyClicks(company, QStringLiteral("E2"));
    QTest::keyClick(company, Qt::Key_Tab);
    // Still the two earlier messages: E2 was taken without a new one.
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers).size(), 2);
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY(!dialog->isVisible());
}

FIRE_TEST_MAIN(DutyWindowsTest)
#include "tst_dutywindows.moc"
