// One behaviour after a refusal: the focus stays on the refused box with its text selected
// however the user left it (the next keys used to land in the next box); a number box stores
// exactly the number typed or refuses the whole text by its name when it is left, whatever the
// locale (a decimal mark used to be dropped at the key and the digits after it kept: "1.5"
// stood as 15, "12,5" as 125), also a box of no field its window holds to a number; a key a
// text box cannot take is heard, never dropped without a word; every box entered by Tab, Shift+Tab
// or a click selects its whole text, bound or not, an editable combo box, a spin box, a computed
// box and a box with an input mask (a phone, a ZIP code, a time) too (typing used to append to
// it); a refusal names its box by its label, also a label that reads as its column's name.
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/RefusedKeys.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace fire;

namespace {

// A member: an age of 0 to 120, a count kept with two decimals, hours, a short name and a
// date of birth whose label is its column's name.
struct Member {
    ClientDataSet rows;
    DataSource source{&rows};

    Member()
    {
        rows.addField(QStringLiteral("AGE"), FieldType::Integer);
        rows.addField(QStringLiteral("SHARE"), FieldType::Numeric, 4).scale = 2;
        rows.addField(QStringLiteral("HOURS"), FieldType::Double);
        rows.addField(QStringLiteral("NAME"), FieldType::VarChar, 6);
        rows.addField(QStringLiteral("DOB"), FieldType::Date);
        rows.createDataSet();
        test::TestRows::add(rows, {QStringLiteral("AGE"), QStringLiteral("NAME")},
                            {40, QStringLiteral("SMITH")});
        rows.commitUpdates();
        rows.first();
        // As a dataset over the table takes it at open.
        rows.fieldByName(QStringLiteral("AGE")).range = ColumnRange{0, 120};
    }
};

struct MemberForm {
    QWidget window;
    QLineEdit* dbeAge = new QLineEdit;
    QLineEdit* dbeShare = new QLineEdit;
    QLineEdit* dbeHours = new QLineEdit;
    QLineEdit* dbeName = new QLineEdit;
    QDateEdit* dtpDOB = new QDateEdit;
    // Boxes of no field: a rank typed or picked, a count, a note and a computed total.
    QComboBox* cbRank = new QComboBox;
    QSpinBox* seCount = new QSpinBox;
    QLineEdit* edNote = new QLineEdit;
    QLineEdit* edTotal = new QLineEdit;
    // Boxes with an input mask, which Qt's own entry leaves unselected.
    QLineEdit* edPhone = new QLineEdit;
    QLineEdit* edZip = new QLineEdit;
    QLineEdit* edTime = new QLineEdit;

    explicit MemberForm(Member& member)
    {
        // Before the boxes join the window: the combo box's line comes in its place.
        cbRank->setEditable(true);
        cbRank->addItems({QStringLiteral("CAPTAIN"), QStringLiteral("CHIEF")});
        seCount->setRange(0, 99);
        seCount->setValue(12);
        edNote->setText(QStringLiteral("NOTE"));
        edTotal->setText(QStringLiteral("1.25"));
        edTotal->setReadOnly(true);
        edPhone->setInputMask(QStringLiteral("000-0000;_"));
        edPhone->setText(QStringLiteral("5551234"));
        edZip->setInputMask(QStringLiteral("00000;_"));
        edZip->setText(QStringLiteral("29201"));
        edTime->setInputMask(QStringLiteral("99:99;_"));
        edTime->setText(QStringLiteral("1030"));
        auto* form = new QFormLayout(&window);
        form->addRow(QStringLiteral("Age"), dbeAge);
        form->addRow(QStringLiteral("Share"), dbeShare);
        form->addRow(QStringLiteral("Hours"), dbeHours);
        form->addRow(QStringLiteral("Name"), dbeName);
        form->addRow(QStringLiteral("DOB"), dtpDOB);
        form->addRow(QStringLiteral("Rank"), cbRank);
        form->addRow(QStringLiteral("Count"), seCount);
        form->addRow(QStringLiteral("Note"), edNote);
        form->addRow(QStringLiteral("Total"), edTotal);
        form->addRow(QStringLiteral("Phone"), edPhone);
        form->addRow(QStringLiteral("Zip"), edZip);
        form->addRow(QStringLiteral("Time"), edTime);
        dtpDOB->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        Binder::bind(dbeAge, &member.source, QStringLiteral("AGE"));
        Binder::bind(dbeShare, &member.source, QStringLiteral("SHARE"));
        Binder::bind(dbeHours, &member.source, QStringLiteral("HOURS"));
        Binder::bind(dbeName, &member.source, QStringLiteral("NAME"));
        Binder::bind(dtpDOB, &member.source, QStringLiteral("DOB"));
    }
};

// Each box shown as a real one, which takes the focus from the window as a user's box does,
// and closed with its default answer; the texts are kept.
class RealBoxes : public MessageAnswerer {
public:
    QMessageBox::StandardButton answer(const MessageRequest& request) override
    {
        shown << request.text;
        QMessageBox box(QMessageBox::Information, request.caption, request.text, request.buttons,
                        QApplication::activeWindow());
        const QMessageBox::StandardButton answer = request.defaultButton != QMessageBox::NoButton
                                                       ? request.defaultButton
                                                       : QMessageBox::Ok;
        QTimer::singleShot(100, &box, [&box, answer] { box.done(answer); });
        box.exec();
        return answer;
    }
    QStringList shown;
};

} // namespace

class RefusedBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theFocusStaysOnTheRefusedBox_data();
    void theFocusStaysOnTheRefusedBox();
    void aBoxTakesOnlyWhatItsColumnHolds_data();
    void aBoxTakesOnlyWhatItsColumnHolds();
    void aNumberBoxStoresWhatWasTypedOrRefusesItWhole_data();
    void aNumberBoxStoresWhatWasTypedOrRefusesItWhole();
    void aBoxOfNoFieldHeldToANumberRefusesItWhole_data();
    void aBoxOfNoFieldHeldToANumberRefusesItWhole();
    void enteringABoxSelectsItsWholeText_data();
    void enteringABoxSelectsItsWholeText();
    void aDateRefusalNamesItsBoxByALabelReadingAsTheColumn();
    void aBoxAtItsWidthSaysSoAtTheBox();
    void escapeOverARefusedTextOnlyAsks_data();
    void escapeOverARefusedTextOnlyAsks();

private:
    QLineEdit* box(const QString& name) const { return form->window.findChild<QLineEdit*>(name); }

    std::unique_ptr<Member> member;
    std::unique_ptr<MemberForm> form;
    ScriptedAnswerer answers;
};

void RefusedBoxesTest::init()
{
    member = std::make_unique<Member>();
    form = std::make_unique<MemberForm>(*member);
    form->dbeAge->setObjectName(QStringLiteral("dbeAge"));
    form->dbeShare->setObjectName(QStringLiteral("dbeShare"));
    form->dbeHours->setObjectName(QStringLiteral("dbeHours"));
    form->dbeName->setObjectName(QStringLiteral("dbeName"));
    form->dtpDOB->setObjectName(QStringLiteral("dtpDOB"));
    form->cbRank->setObjectName(QStringLiteral("cbRank"));
    form->seCount->setObjectName(QStringLiteral("seCount"));
    form->edNote->setObjectName(QStringLiteral("edNote"));
    form->edTotal->setObjectName(QStringLiteral("edTotal"));
    form->edPhone->setObjectName(QStringLiteral("edPhone"));
    form->edZip->setObjectName(QStringLiteral("edZip"));
    form->edTime->setObjectName(QStringLiteral("edTime"));
    form->window.show();
    form->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form->window));
    answers.clear();
    Messages::setAnswerer(&answers);
}

void RefusedBoxesTest::cleanup()
{
    Messages::setAnswerer(nullptr);
    form.reset();
    member.reset();
}

void RefusedBoxesTest::theFocusStaysOnTheRefusedBox_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("a click into another box") << "click";
}

void RefusedBoxesTest::theFocusStaysOnTheRefusedBox()
{
    QFETCH(QString, leave);
    QLineEdit* age = form->dbeAge;
    age->setFocus(Qt::TabFocusReason);
    age->selectAll();
    QTest::keyClicks(age, QStringLiteral("150"));
    if (leave == QLatin1String("tab"))
        QTest::keyClick(age, Qt::Key_Tab);
    else if (leave == QLatin1String("backtab"))
        QTest::keyClick(age, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::mouseClick(form->dbeName, Qt::LeftButton);
    QCOMPARE(test::WindowTestFixture::texts(answers),
             QStringList{QStringLiteral("'150' is not a valid value for field 'Age'. The allowed "
                                        "range is 0 to 120.")});
    QTRY_VERIFY(age->hasFocus());
    QCOMPARE(age->selectedText(), QStringLiteral("150"));
    // The next keys retype the refused box, and leaving it then takes them.
    QTest::keyClicks(age, QStringLiteral("25"));
    QTest::keyClick(age, Qt::Key_Tab);
    QTRY_VERIFY(!age->hasFocus());
    QCOMPARE(member->rows.fieldByName(QStringLiteral("AGE")).asInteger(), 25);
    QCOMPARE(answers.shown().size(), 1);
}

void RefusedBoxesTest::aBoxTakesOnlyWhatItsColumnHolds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refused");

    QTest::newRow("text at its width") << "dbeName"
                                       << "ABCDEFGH"
                                       << "ABCDEF" << 2;
    QTest::newRow("a number box takes every key") << "dbeAge"
                                                  << "1.5,-2a"
                                                  << "1.5,-2a" << 0;
}

void RefusedBoxesTest::aBoxTakesOnlyWhatItsColumnHolds()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, refused);
    QLineEdit* edit = this->box(box);
    QVERIFY(edit);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // The box's own watcher, there from the moment the box is.
    auto* watcher = edit->findChild<RefusedKeys*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(watcher);
    QSignalSpy heard(watcher, &RefusedKeys::refused);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(heard.count(), refused);
}

void RefusedBoxesTest::aNumberBoxStoresWhatWasTypedOrRefusesItWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the field's text after leaving the box
    QTest::addColumn<QString>("refusal"); // empty: taken

    const auto notValid = [](const char* typed, const char* label) {
        return QStringLiteral("'%1' is not a valid value for field '%2'")
            .arg(QLatin1String(typed), QLatin1String(label));
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        const auto row = [locale](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", locale, what);
        };
        row("whole number, a decimal point") << "dbeAge" << locale << "1.5"
                                             << "40" << notValid("1.5", "Age");
        row("whole number, decimals") << "dbeAge" << locale << "25000.50"
                                      << "40" << notValid("25000.50", "Age");
        row("whole number, a decimal comma") << "dbeAge" << locale << "12,5"
                                             << "40" << notValid("12,5", "Age");
        row("whole number, a separator") << "dbeAge" << locale << "1,000"
                                         << "40" << notValid("1,000", "Age");
        row("whole number, negative where none is taken")
            << "dbeAge" << locale << "-2"
            << "40"
            << "'-2' is not a valid value for field 'Age'. The allowed range is 0 to 120.";
        row("whole number, letters") << "dbeAge" << locale << "1a2b"
                                     << "40" << notValid("1a2b", "Age");
        row("whole number, a sign after a digit") << "dbeAge" << locale << "7-"
                                                  << "40" << notValid("7-", "Age");
        row("whole number, taken") << "dbeAge" << locale << "25"
                                   << "25"
                                   << "";
        row("two decimals, a decimal comma") << "dbeShare" << locale << "12,5"
                                             << "" << notValid("12,5", "Share");
        row("two decimals, a separator") << "dbeShare" << locale << "1,000"
                                         << "" << notValid("1,000", "Share");
        row("two decimals, a third") << "dbeShare" << locale << "-3.141"
                                     << "" << notValid("-3.141", "Share");
        row("two decimals, a second point") << "dbeShare" << locale << "1.2.5"
                                            << "" << notValid("1.2.5", "Share");
        row("two decimals, a second sign") << "dbeShare" << locale << "--2"
                                           << "" << notValid("--2", "Share");
        row("two decimals, taken") << "dbeShare" << locale << "25000.50"
                                   << "25000.50"
                                   << "";
        row("fractions, a decimal comma") << "dbeHours" << locale << "12,5"
                                          << "" << notValid("12,5", "Hours");
        row("fractions, a separator and an exponent") << "dbeHours" << locale << "1,5e2"
                                                      << "" << notValid("1,5e2", "Hours");
        row("fractions, taken") << "dbeHours" << locale << "-0.75"
                                << "-0.75"
                                << "";
    }
}

void RefusedBoxesTest::aNumberBoxStoresWhatWasTypedOrRefusesItWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    const QLocale previous;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    QLineEdit* edit = this->box(box);
    QVERIFY(edit);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    const QString column = box.mid(3).toUpper();
    QCOMPARE(member->rows.fieldByName(column).asString(), stored);
    if (refusal.isEmpty()) {
        QCOMPARE(test::WindowTestFixture::texts(answers), QStringList());
        QTRY_VERIFY(!edit->hasFocus());
        return;
    }
    QCOMPARE(test::WindowTestFixture::texts(answers), QStringList{refusal});
    // Kept for correcting, selected, the focus back on it.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), typed);
    QCOMPARE(edit->selectedText(), typed);
}

void RefusedBoxesTest::aBoxOfNoFieldHeldToANumberRefusesItWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave"); // tab, ok
    QTest::addColumn<QString>("refusal");

    for (const char* leave : {"tab", "ok"}) {
        QTest::addRow("a decimal point, %s", leave)
            << "1.5" << leave << "'1.5' is not a valid value for field 'Bays'";
        QTest::addRow("a decimal comma, %s", leave)
            << "12,5" << leave << "'12,5' is not a valid value for field 'Bays'";
        QTest::addRow("a negative, %s", leave)
            << "-2" << leave
            << "'-2' is not a valid value for field 'Bays'. The allowed range is 0 to 99.";
        QTest::addRow("taken, %s", leave) << "12" << leave << "";
    }
}

void RefusedBoxesTest::aBoxOfNoFieldHeldToANumberRefusesItWhole()
{
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QString, refusal);
    QWidget window;
    auto* bays = new QLineEdit;
    auto* note = new QLineEdit;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("bbOK"));
    auto* layout = new QFormLayout(&window);
    layout->addRow(QStringLiteral("Bays"), bays);
    layout->addRow(QStringLiteral("Note"), note);
    layout->addRow(ok);
    NumberKeys::keep(bays, NumberKeys::Rule::digits(99));
    bool accepted = false;
    connect(ok, &QPushButton::clicked, &window, [&accepted] { accepted = true; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bays->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(bays, typed);
    QCOMPARE(bays->text(), typed);
    if (leave == QLatin1String("tab"))
        QTest::keyClick(bays, Qt::Key_Tab);
    else
        ok->click();
    QApplication::processEvents();
    if (refusal.isEmpty()) {
        QCOMPARE(test::WindowTestFixture::texts(answers), QStringList());
        QCOMPARE(accepted, leave == QLatin1String("ok"));
        return;
    }
    QCOMPARE(test::WindowTestFixture::texts(answers), QStringList{refusal});
    QVERIFY(!accepted);
    QTRY_VERIFY(bays->hasFocus());
    QCOMPARE(bays->text(), typed);
    QCOMPARE(bays->selectedText(), typed);
}

void RefusedBoxesTest::enteringABoxSelectsItsWholeText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("from"); // the box the focus leaves for it
    QTest::addColumn<QString>("how");  // tab, backtab, click
    QTest::addColumn<QString>("shown");
    struct Box {
        const char* name;
        const char* before;
        const char* after;
        const char* shown;
        const char* kind;
    };
    const Box boxes[] = {{"dbeAge", "edTime", "dbeShare", "40", "a bound box"},
                         {"cbRank", "dtpDOB", "seCount", "CAPTAIN", "an editable combo box"},
                         {"seCount", "cbRank", "edNote", "12", "a spin box"},
                         {"edNote", "seCount", "edTotal", "NOTE", "a box of no field"},
                         {"edTotal", "edNote", "edPhone", "1.25", "a computed box"},
                         {"edPhone", "edTotal", "edZip", "555-1234", "a phone box with a mask"},
                         {"edZip", "edPhone", "edTime", "29201", "a ZIP code box with a mask"},
                         {"edTime", "edZip", "dbeAge", "10:30", "a time box with a mask"}};
    for (const Box& box : boxes) {
        QTest::addRow("%s, Tab", box.kind) << box.name << box.before << "tab" << box.shown;
        QTest::addRow("%s, Shift+Tab", box.kind) << box.name << box.after << "backtab" << box.shown;
        QTest::addRow("%s, a click", box.kind) << box.name << box.before << "click" << box.shown;
    }
}

// Entered by the keyboard or a click, a box's whole text is selected and typing replaces it;
// a second click, into the box that has the focus, places the cursor as usual.
void RefusedBoxesTest::enteringABoxSelectsItsWholeText()
{
    QFETCH(QString, name);
    QFETCH(QString, from);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    auto* target = form->window.findChild<QWidget*>(name);
    auto* start = form->window.findChild<QWidget*>(from);
    QLineEdit* line = qobject_cast<QLineEdit*>(target);
    if (!line)
        line = target->findChild<QLineEdit*>();
    QVERIFY(target && start && line);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());
    const QPoint end(line->width() - 4, line->height() / 2);
    if (how == QLatin1String("tab"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (how == QLatin1String("backtab"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::mouseClick(line, Qt::LeftButton, {}, end);
    QTRY_VERIFY(target->hasFocus());
    QTRY_COMPARE(line->selectedText(), shown);
    if (line->isReadOnly())
        return;
    QTest::keyClicks(line, QStringLiteral("7"));
    if (!line->inputMask().isEmpty()) {
        // The mask keeps its separators; the old digits are gone.
        QCOMPARE(line->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))),
                 QStringLiteral("7"));
        return;
    }
    QCOMPARE(line->text(), QStringLiteral("7"));
    QTest::mouseClick(line, Qt::LeftButton, {}, end);
    QTest::keyClicks(line, QStringLiteral("1"));
    QCOMPARE(line->text(), QStringLiteral("71"));
}

void RefusedBoxesTest::aDateRefusalNamesItsBoxByALabelReadingAsTheColumn()
{
    QDateEdit* dob = form->dtpDOB;
    dob->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dob, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dob, QStringLiteral("13/45/1990"));
    QTest::keyClick(dob, Qt::Key_Tab);
    const QStringList said = test::WindowTestFixture::texts(answers);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(
                 QStringLiteral("'13/45/1990' is not a valid date for field 'DOB'.")),
             qPrintable(said.first()));
}

// "Jefferson" in a box of four used to become "JEFF" with nothing but a beep.
void RefusedBoxesTest::aBoxAtItsWidthSaysSoAtTheBox()
{
    QLineEdit* name = form->dbeName;
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name, QStringLiteral("ABCDEF"));
    QVERIFY(!QToolTip::isVisible());
    QTest::keyClicks(name, QStringLiteral("GH"));
    QCOMPARE(name->text(), QStringLiteral("ABCDEF"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Field 'Name' holds at most 6 characters."));
    QVERIFY(name->hasFocus());
    QVERIFY(answers.shown().isEmpty());
    QToolTip::hideText();
}

void RefusedBoxesTest::escapeOverARefusedTextOnlyAsks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a number box") << "dbeAge"
                                  << "150";
    QTest::newRow("a date box") << "dtpDOB"
                                << "13/45/1990";
}

// Escape over a text refused once asks the discard question and nothing else: the refusal
// used to be told again as the question came up.
void RefusedBoxesTest::escapeOverARefusedTextOnlyAsks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    DiscardGuard::install();
    form.reset();
    QDialog dialog;
    auto* layout = new QFormLayout(&dialog);
    auto* age = new QLineEdit;
    age->setObjectName(QStringLiteral("dbeAge"));
    auto* dob = new QDateEdit;
    dob->setObjectName(QStringLiteral("dtpDOB"));
    dob->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    auto* name = new QLineEdit;
    layout->addRow(QStringLiteral("Age"), age);
    layout->addRow(QStringLiteral("Date of Birth"), dob);
    layout->addRow(QStringLiteral("Name"), name);
    Binder::bind(age, &member->source, QStringLiteral("AGE"));
    Binder::bind(dob, &member->source, QStringLiteral("DOB"));
    Binder::bind(name, &member->source, QStringLiteral("NAME"));
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    RealBoxes boxes;
    const ScopedAnswerer scoped(boxes);
    auto* refused = dialog.findChild<QWidget*>(box);
    refused->setFocus(Qt::TabFocusReason);
    QTest::keyClick(refused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(refused, typed);
    QTest::keyClick(refused, Qt::Key_Tab);
    QTRY_COMPARE(boxes.shown.size(), 1);
    QTRY_COMPARE(dialog.focusWidget(), refused);
    // Active again once the box is gone, as a window manager has it.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(boxes.shown.size(), 2);
    QTest::qWait(300);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.last(), UnsavedChanges::discardQuestion());
    // No to the question keeps the dialog, the text as typed.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), refused);
}

FIRE_TEST_MAIN(RefusedBoxesTest)
#include "tst_refusedboxes.moc"
