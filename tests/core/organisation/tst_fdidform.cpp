// The department picker, driven as a user would: one department answers without a window,
// several are offered by name, preset to the default department; OK answers the chosen FDID
// and Cancel leaves the launcher's FDID as it was.
#include "core/app/TUserPref.h"
#include "core/organisation/TFDIDForm.h"
#include "core/organisation/TfmSelectFDID.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

// Seeds departments and, where a test needs one, a default FDID, then runs TFDIDForm::Execute
// against them. Execute does not return until the picker closes, so the callback that acts in the
// window has to be queued with ModalDriver beforehand. That callback copies what it sees into
// locals captured by reference, and the test compares them once Execute is back. init and cleanup
// start and stop the shared fixture around every test row, so a test adds the departments it
// relies on itself.
void addDepartment(test::TestDatabase& tdb, const QString& fdid, const QString& name)
{
    tdb.exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('%1', '%2')").arg(fdid, name));
}

// Goes through TUserPref's own Compose and Write, so the row has the form the program itself
// stores. Fields other than defaultFDID keep the defaults of Values. Call it before Execute, as
// the window is preset from this preference while it opens.
void setDefaultFDID(const QString& fdid)
{
    TUserPref::Values values;
    values.defaultFDID = fdid;
    TUserPref::Write(TUserPref::Compose(values));
}

// What the window showed, read while it was open.
struct Seen {
    QString caption;
    QStringList names;
    QString name;
    // Starts at the opposite of what okAnswersTheChosenDepartment expects, as helpVisible does, so
    // a window that was never looked at cannot pass.
    bool okEnabled = false;
    bool labelRed = false;
    bool helpVisible = true;
    QString label;
};

QComboBox* nameBox(QWidget* window)
{
    return qobject_cast<QComboBox*>(ModalDriver::child(window, QStringLiteral("cbName")));
}

// Must run inside the modal callback, while the window's children exist. It copies plain values,
// so the result can still be compared after the window is gone.
Seen look(QWidget* window)
{
    Seen seen;
    seen.caption = window->windowTitle();
    QComboBox* box = nameBox(window);
    for (int i = 0; i < box->count(); ++i)
        seen.names << box->itemText(i);
    // The box is editable, so this is the text in its edit line, which need not be one of the
    // listed names: a typed "midtown" is reported as typed.
    seen.name = box->currentText();
    seen.okEnabled = ModalDriver::child(window, QStringLiteral("bbOK"))->isEnabled();
    auto* label = qobject_cast<QLabel*>(ModalDriver::child(window, QStringLiteral("laSelectFDID")));
    seen.labelRed = label->palette().color(QPalette::WindowText) == QColor(Qt::red);
    seen.label = label->text();
    // isHidden tells whether the button itself was hidden, whatever the state of the windows
    // around it.
    seen.helpVisible = !ModalDriver::child(window, QStringLiteral("bbHelp"))->isHidden();
    return seen;
}

// findText matches the whole name with its case. A name that is not listed gives -1, which leaves
// the box without a selection instead of picking a neighbour.
void choose(QWidget* window, const QString& name)
{
    QComboBox* box = nameBox(window);
    box->setCurrentIndex(box->findText(name));
}

// Presses OK; a window that stays open is cancelled, so a fault fails the test, not hangs it.
void pressOK(QWidget* window)
{
    ModalDriver::click(window, QStringLiteral("bbOK"));
    if (window->isVisible())
        ModalDriver::click(window, QStringLiteral("bbCancel"));
}

// Counts the picker windows that open; closes any, so a wrong one cannot hang the test.
class PickerWindows : public QObject {
public:
    // A filter on the application object sees the events of all objects in the main thread, so a
    // picker is noticed without a pointer to it. It has to be in place before Execute runs.
    PickerWindows() { qApp->installEventFilter(this); }
    ~PickerWindows() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* window = qobject_cast<TfmSelectFDID*>(watched);
            window && event->type() == QEvent::Show) {
            ++shown;
            // Rejecting at once would come before exec has entered its event loop, and the loop
            // would then wait for a window already closed. The zero timer runs inside that loop,
            // and with the window as context it is dropped if the window goes first.
            QTimer::singleShot(0, window, &QDialog::reject);
        }
        // False lets the event go on to its receiver; this filter watches and never swallows.
        return false;
    }
};

} // namespace

class FDIDFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneOrNoDepartmentAnswersWithoutWindow_data();
    void oneOrNoDepartmentAnswersWithoutWindow();
    void okAnswersTheChosenDepartment();
    void cancelKeepsThePreviousFDID();
    void nameCheck_data();
    void nameCheck();
    void enteringTheBoxDropsTheListAndTypingGoesIntoIt();
    void activatingAgainKeepsTheChosenName();
    void emptyNameAsksForAChoice();

private:
    // Shared by all tests of the class; init starts it and cleanup stops it, so its database is
    // there for a test body to fill.
    test::WindowTestFixture fixture;
};

void FDIDFormTest::init()
{
    fixture.start();
}

void FDIDFormTest::cleanup()
{
    // A callback still waiting means the window a test expected never opened.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void FDIDFormTest::oneOrNoDepartmentAnswersWithoutWindow_data()
{
    QTest::addColumn<bool>("oneDepartment");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("fdid");

    // With no department Execute answers false and also empties the FDID: the "OLD12" set
    // beforehand becomes "". This differs from Cancel, which keeps it.
    QTest::newRow("none") << false << false << "";
    QTest::newRow("one") << true << true << "12345";
}

void FDIDFormTest::oneOrNoDepartmentAnswersWithoutWindow()
{
    QFETCH(bool, oneDepartment);
    QFETCH(bool, result);
    QFETCH(QString, fdid);
    if (oneDepartment)
        addDepartment(*fixture.tdb, QStringLiteral("12345"), QStringLiteral("Midtown"));
    PickerWindows windows;
    TFDIDForm picker;
    // A value that belongs to no department, so both rows show that Execute itself replaced it.
    picker.FDID = QStringLiteral("OLD12");
    QCOMPARE(picker.Execute(), result);
    QCOMPARE(picker.FDID, fdid);
    QCOMPARE(windows.shown, 0);
}

void FDIDFormTest::okAnswersTheChosenDepartment()
{
    addDepartment(*fixture.tdb, QStringLiteral("11111"), QStringLiteral("Midtown"));
    addDepartment(*fixture.tdb, QStringLiteral("22222"), QStringLiteral("Airport"));
    // The lower-case name tells the sort orders apart: ignoring case gives Airport, bayside,
    // Midtown, while a plain character order would put bayside last.
    addDepartment(*fixture.tdb, QStringLiteral("33333"), QStringLiteral("bayside"));
    setDefaultFDID(QStringLiteral("22222"));
    Seen seen;
    ModalDriver::onNextModal([&](QWidget* window) {
        seen = look(window);
        // Moves away from the preset Airport, so the answer 11111 can come from the choice alone
        // and not from the default 22222.
        choose(window, QStringLiteral("Midtown"));
        pressOK(window);
    });
    TFDIDForm picker;
    QVERIFY(picker.Execute());
    QCOMPARE(picker.FDID, QStringLiteral("11111"));

    QCOMPARE(seen.caption, QStringLiteral("Select FDID"));
    QCOMPARE(seen.label, QStringLiteral("Fire Department"));
    QCOMPARE(seen.names, (QStringList{"Airport", "bayside", "Midtown"}));
    QCOMPARE(seen.name, QStringLiteral("Airport"));
    QVERIFY(seen.okEnabled);
    QVERIFY(!seen.labelRed);
    QVERIFY(!seen.helpVisible);
}

void FDIDFormTest::cancelKeepsThePreviousFDID()
{
    addDepartment(*fixture.tdb, QStringLiteral("11111"), QStringLiteral("Midtown"));
    addDepartment(*fixture.tdb, QStringLiteral("22222"), QStringLiteral("Airport"));
    ModalDriver::onNextModal([](QWidget* window) {
        // A choice is made before Cancel, so the test also shows that a changed selection does not
        // reach picker.FDID.
        choose(window, QStringLiteral("Midtown"));
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TFDIDForm picker;
    picker.FDID = QStringLiteral("OLD12");
    QVERIFY(!picker.Execute());
    QCOMPARE(picker.FDID, QStringLiteral("OLD12"));
}

void FDIDFormTest::nameCheck_data()
{
    QTest::addColumn<QString>("defaultFDID"); // empty: no preference row
    QTest::addColumn<QString>("typed");       // null: nothing typed
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<bool>("labelRed");

    // clang-format off
    QTest::newRow("default names a department")   << "22222" << QString() << "Airport" << true  << false;
    // 99999 is no department's FDID, so nothing is preselected: the box is empty, OK is disabled
    // and the label is red.
    QTest::newRow("default names none")           << "99999" << QString() << ""        << false << true;
    QTest::newRow("no preferences")               << ""      << QString() << ""        << false << true;
    // The name has to match exactly: "midtown" is not taken for "Midtown", and in the next row the
    // trailing blank is not trimmed.
    QTest::newRow("typed name in other case")     << "22222" << "midtown" << "midtown" << false << true;
    QTest::newRow("typed name with a blank more") << "22222" << "Midtown " << "Midtown " << false << true;
    // The default matches nothing here, so it is the typing that enables OK and takes the red off
    // the label.
    QTest::newRow("typed exact name")             << "99999" << "Midtown" << "Midtown" << true  << false;
    // clang-format on
}

void FDIDFormTest::nameCheck()
{
    QFETCH(QString, defaultFDID);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, okEnabled);
    QFETCH(bool, labelRed);
    addDepartment(*fixture.tdb, QStringLiteral("11111"), QStringLiteral("Midtown"));
    addDepartment(*fixture.tdb, QStringLiteral("22222"), QStringLiteral("Airport"));
    if (!defaultFDID.isEmpty())
        setDefaultFDID(defaultFDID);
    Seen seen;
    ModalDriver::onNextModal([&](QWidget* window) {
        // isNull, not isEmpty, marks a row without typing, so such a row leaves the preset text
        // alone.
        if (!typed.isNull()) {
            // Removes the preset name first, so the box ends up holding just the typed text and
            // not a mix with "Airport".
            nameBox(window)->clearEditText();
            ModalDriver::type(window, QStringLiteral("cbName"), typed);
        }
        seen = look(window);
        // Leaves with Cancel in all rows, also where OK is enabled, which is why Execute is
        // expected to answer false throughout.
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TFDIDForm picker;
    QVERIFY(!picker.Execute());
    QCOMPARE(seen.name, name);
    QCOMPARE(seen.okEnabled, okEnabled);
    QCOMPARE(seen.labelRed, labelRed);
}

void FDIDFormTest::enteringTheBoxDropsTheListAndTypingGoesIntoIt()
{
    addDepartment(*fixture.tdb, QStringLiteral("11111"), QStringLiteral("Midtown"));
    addDepartment(*fixture.tdb, QStringLiteral("22222"), QStringLiteral("Airport"));
    bool listDown = false;
    // Starts true, and the other two flags false, so that a callback that never ran fails the
    // checks below. No default FDID is set in this test, which is why OK should be disabled until
    // a name is typed.
    bool okBeforeTyping = true;
    bool active = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        okBeforeTyping = ModalDriver::child(window, QStringLiteral("bbOK"))->isEnabled();
        // Focus events reach a window's children once it is active, so this wait comes before the
        // focus is set.
        active = QTest::qWaitForWindowActive(window);
        // Enters the box as the Tab key would; the list is expected to drop from the focus alone,
        // without a click.
        nameBox(window)->setFocus(Qt::TabFocusReason);
        listDown = QApplication::activePopupWidget() != nullptr;
        // Keys go where the keyboard focus is, as the window system sends them.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : window, QStringLiteral("Midtown"));
        pressOK(window);
    });
    TFDIDForm picker;
    QVERIFY(picker.Execute());
    QVERIFY(active);
    QVERIFY(!okBeforeTyping);
    QVERIFY(listDown);
    QCOMPARE(picker.FDID, QStringLiteral("11111"));
    // The dropped list is a popup of its own and must not outlive the picker.
    QVERIFY(!QApplication::activePopupWidget());
}

void FDIDFormTest::activatingAgainKeepsTheChosenName()
{
    addDepartment(*fixture.tdb, QStringLiteral("11111"), QStringLiteral("Midtown"));
    addDepartment(*fixture.tdb, QStringLiteral("22222"), QStringLiteral("Airport"));
    setDefaultFDID(QStringLiteral("22222"));
    Seen seen;
    ModalDriver::onNextModal([&](QWidget* window) {
        choose(window, QStringLiteral("Midtown"));
        // Another window over the picker and back, as a message box would.
        QDialog over(window);
        // Queued before exec because exec blocks; the timer fires in the loop of the covering
        // dialog and closes it.
        QTimer::singleShot(0, &over, &QDialog::accept);
        over.exec();
        window->activateWindow();
        // Lets the activation be handled before the window is read. If activation applied the
        // default again, look would find "Airport" instead of "Midtown".
        QCoreApplication::processEvents();
        seen = look(window);
        pressOK(window);
    });
    TFDIDForm picker;
    QVERIFY(picker.Execute());
    QCOMPARE(seen.name, QStringLiteral("Midtown"));
    QCOMPARE(picker.FDID, QStringLiteral("11111"));
}

void FDIDFormTest::emptyNameAsksForAChoice()
{
    // A department without a name is the one way OK meets an empty box.
    addDepartment(*fixture.tdb, QStringLiteral("11111"), QStringLiteral("Midtown"));
    // The null string becomes '' in the INSERT, so the list holds an entry with an empty name that
    // matches the empty box.
    addDepartment(*fixture.tdb, QStringLiteral("44444"), QString());
    bool stayedOpen = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        // A plain click instead of pressOK, which would cancel the window that is meant to stay
        // open here.
        ModalDriver::click(window, QStringLiteral("bbOK"));
        stayedOpen = window->isVisible();
        choose(window, QStringLiteral("Midtown"));
        pressOK(window);
    });
    TFDIDForm picker;
    QVERIFY(picker.Execute());
    QVERIFY(stayedOpen);
    QCOMPARE(picker.FDID, QStringLiteral("11111"));
    // One message for two presses of OK: the second, with Midtown chosen, asks nothing.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Information);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Please Choose an FDID to Continue."));
}

// The moc file is included below because the class with Q_OBJECT is declared in this .cpp and not
// in a header.
FIRE_TEST_MAIN(FDIDFormTest)
#include "tst_fdidform.moc"
