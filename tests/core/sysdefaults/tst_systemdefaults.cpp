// "System Defaults" opened by the main window's command: the preference list loaded from a
// short row and written whole, the required-field colour by name or number, both folders
// in Reports.ini, the logo switch, the settings row dropped on every way out and written
// without setting back a number another workstation drew meanwhile, and the reporting
// state moved in the template's "CONSTANT" rows.
#include "core/app/CommandTable.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/sysdefaults/TdmSystemDefaults.h"
#include "core/sysdefaults/TfmDirectoryListing.h"
#include "core/sysdefaults/TfmSystemDefault.h"
#include "incidents/data/IncidentCounter.h"
#include "platform/data/Database.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/core/sysdefaults/InstallationFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <thread>

using namespace fire;
using test::ModalDriver;

namespace {

// Searches the window's whole tree, so a box on a page not shown is found too. An unknown name
// gives null, and the tests use the result unchecked, so a box renamed in the window stops the run
// here instead of failing one comparison.
QLineEdit* edit(QWidget* w, const char* name)
{
    return w->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QCheckBox* box(QWidget* w, const char* name)
{
    return w->findChild<QCheckBox*>(QString::fromLatin1(name));
}

} // namespace

// Each test prepares rows through tdb, acts in the modal window through runWindow, and judges the
// outcome from the database, Reports.ini or the recorded messages. What can only be seen while the
// window is open, such as focus or visibility, is copied into locals inside the action and
// compared after it.
class SystemDefaultsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not once per test function, so no row
    // sees what an earlier one stored.
    void init();
    void cleanup();

    void shortPreferenceRowLoadsAndSavesWhole();
    void theDefaultFDIDNamesADepartment_data();
    void theDefaultFDIDNamesADepartment();
    void theDefaultFDIDIsRefusedWhenLeft_data();
    void theDefaultFDIDIsRefusedWhenLeft();
    void requiredFieldColour_data();
    void requiredFieldColour();
    void bothFoldersReachReportsIni();
    void logoSwitch_data();
    void logoSwitch();
    void settingsRowOnEveryWayOut_data();
    void settingsRowOnEveryWayOut();
    void numberDrawnMeanwhileIsKept();
    void numberWrittenWaitsForADraw();
    void fdidChangedMeanwhileIsKept();
    void reportingState_data();
    void reportingState();
    void newInstallationShowsSevenDigits();

private:
    // Returns once the window is closed. A QCOMPARE or QVERIFY failing inside the action leaves
    // only that lambda: the fixture then cancels the window and the test body goes on, with the
    // failure already recorded.
    void runWindow(const std::function<void(TfmSystemDefault*)>& act)
    {
        test::InstallationFixture::runSystemDefaults(act);
    }
    // Reads without a login, so it counts on USERPREF holding at most one row. An empty result is
    // how the tests recognise that nothing was stored.
    QString pref() { return tdb->scalar(QStringLiteral("SELECT PREF FROM USERPREF")).toString(); }
    // The column goes into the SQL as an identifier, which cannot be a bound value; pass only
    // literal column names.
    QString system(const char* column)
    {
        return tdb->scalar(QStringLiteral("SELECT %1 FROM SYSTEM").arg(QLatin1String(column)))
            .toString();
    }
    QString iniPath() const { return installation->programFile(QStringLiteral("Reports.ini")); }

    std::unique_ptr<test::InstallationFixture> installation;
    // Borrowed from installation, which owns the database. Take it again whenever installation is
    // replaced.
    test::TestDatabase* tdb = nullptr;
};

// Gives the settings row known values: the first number drawn after this is 42, and the tests
// expecting ANGIER or 41 rely on it.
void SystemDefaultsTest::init()
{
    installation = std::make_unique<test::InstallationFixture>(1);
    tdb = &installation->db();
    tdb->exec(QStringLiteral(
        "UPDATE SYSTEM SET SYSTEM_ID = 'ANGIER', INCIDENTNO = '41', DISPLAYLOGO = '0'"));
}

// A window action still pending refers to this test's data, so it has to be gone before the
// database is destroyed.
void SystemDefaultsTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    tdb = nullptr;
    installation.reset();
}

// The stored row has six slots: colour, roster, an empty one, FDID, training, company. The slots
// it lacks must load as empty, and OK must write all eight.
void SystemDefaultsTest::shortPreferenceRowLoadsAndSavesWhole()
{
    tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'ANGIER')"));
    // Stored under the login that TUserPref itself reports, so that the window finds the row
    // whoever runs the test.
    tdb->exec(QStringLiteral("INSERT INTO USERPREF (LOGIN, PREF) VALUES ('%1', "
                             "'clRed,True,,11001,True,False')")
                  .arg(TUserPref().GetLogin()));
    runWindow([](TfmSystemDefault* w) {
        QCOMPARE(edit(w, "edBackColor")->text(), QStringLiteral("clRed"));
        QVERIFY(box(w, "ckUseRoster")->isChecked());
        QCOMPARE(edit(w, "ebFDID")->text(), QStringLiteral("11001"));
        QVERIFY(box(w, "ckTraining")->isChecked());
        QVERIFY(!box(w, "ckCompany")->isChecked());
        QCOMPARE(edit(w, "dbebInspCodeSet")->text(), QString());
        // The boxes of required fields show the chosen colour; the others do not.
        for (const char* name : {"dbeDefaultInicidentNumber", "edBackColor", "ebUser", "ebFDID"})
            QCOMPARE(edit(w, name)->palette().color(QPalette::Base), QColor(Qt::red));
        QVERIFY(edit(w, "dbSystemId")->palette().color(QPalette::Base) != QColor(Qt::red));
        // The page of the preferences names the login whose row they are.
        w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QVERIFY(!edit(w, "ebUser")->text().isEmpty());
        // Blanks only: the saved row must end as it does for a box never touched, in "z,", with no
        // spaces kept.
        ModalDriver::type(w, QStringLiteral("dbebInspCodeSet"), QStringLiteral("   "));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    // The six slots loaded come back unchanged and in place, the empty third one included; "z" and
    // an empty eighth slot are added behind them.
    QCOMPARE(pref(), QStringLiteral("clRed,True,,11001,True,False,z,"));
    QVERIFY(installation->answers.shown().isEmpty());
}

void SystemDefaultsTest::theDefaultFDIDNamesADepartment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a department of this installation") << "11001" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("no department") << "99999" << false;
}

// An FDID of no department was stored and became the FDID of the next member made.
void SystemDefaultsTest::theDefaultFDIDNamesADepartment()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    // Makes 11001 a known department, while 99999 stays unknown.
    tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'ANGIER')"));
    QStringList said;
    bool stayed = false;
    bool focused = false;
    runWindow([&](TfmSystemDefault* w) {
        w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        ModalDriver::type(w, QStringLiteral("ebFDID"), typed);
        ModalDriver::click(w, QStringLiteral("bbOK"));
        // Messages, visibility and focus are read before Cancel, which would change the last two.
        said = test::WindowTestFixture::texts(installation->answers);
        stayed = w->isVisible();
        // Asks the window for its focus widget, not the application, so the check does not need
        // the window to be active.
        focused = w->focusWidget() == edit(w, "ebFDID");
        if (stayed)
            ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    if (taken) {
        QVERIFY(said.isEmpty());
        // Slot 3, counted from 0, is the FDID: in "clRed,True,,11001,True,False,z," it is "11001".
        // An empty box must give an empty slot, not a refusal.
        QCOMPARE(pref().split(QLatin1Char(',')).value(3), typed);
        return;
    }
    QCOMPARE(said, QStringList{QStringLiteral("'99999' is not a valid value for field "
                                              "'Default FDID'")});
    QVERIFY(stayed);
    QVERIFY(focused);
    // The test starts without a USERPREF row, so an empty result means the refused OK wrote none
    // of the preferences, not merely no FDID.
    QVERIFY(pref().isEmpty());
}

void SystemDefaultsTest::theDefaultFDIDIsRefusedWhenLeft_data()
{
    QTest::addColumn<QString>("typed");
    // "cancel" has no branch of its own in the test: whatever is not one of the other three words
    // presses bbCancel.
    QTest::addColumn<QString>("how"); // the box is left by: tab, backtab, click, cancel
    QTest::addColumn<bool>("refused");
    QTest::newRow("no department, Tab") << "99999"
                                        << "tab" << true;
    QTest::newRow("no department, Shift+Tab") << "99999"
                                              << "backtab" << true;
    QTest::newRow("no department, a click into another box") << "99999"
                                                             << "click" << true;
    // Cancel drops the text: its click closes the window without a refusal.
    QTest::newRow("no department, Cancel") << "99999"
                                           << "cancel" << false;
    QTest::newRow("a department, Tab") << "11001"
                                       << "tab" << false;
}

// An FDID of no department was taken when its box was left and refused only at OK, by which
// time the next keys had gone into another box.
void SystemDefaultsTest::theDefaultFDIDIsRefusedWhenLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, refused);
    tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'ANGIER')"));
    QStringList said;
    QString focus, selected, picked;
    runWindow([&](TfmSystemDefault* w) {
        w->activateWindow();
        // Focus events are delivered only in an active window, and the check under test hangs on
        // the box losing focus.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QLineEdit* fdid = edit(w, "ebFDID");
        // Real focus, keys and clicks are used here in place of ModalDriver, because the way the
        // box is left is what is being tested.
        fdid->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fdid, typed);
        if (how == QLatin1String("tab"))
            QTest::keyClick(fdid, Qt::Key_Tab);
        else if (how == QLatin1String("backtab"))
            QTest::keyClick(fdid, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (how == QLatin1String("click"))
            QTest::mouseClick(edit(w, "ebUser"), Qt::LeftButton);
        else
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("bbCancel")),
                              Qt::LeftButton);
        // Read here for the Cancel row, whose window is already closed and whose action ends just
        // below; the other rows read the messages again after the second leaving.
        said = test::WindowTestFixture::texts(installation->answers);
        if (!w->isVisible())
            return;
        // Copied before the picker is clicked, which may move the focus.
        focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // After a refusal the whole text must be selected, so that the next key typed replaces it.
        selected = fdid->selectedText();
        // The picker still picks the one department, and its pick is taken on leaving.
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("sbFDID")), Qt::LeftButton);
        picked = fdid->text();
        // Sent to whichever widget has the focus after the picker, so the test does not assume
        // where the picker leaves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        said = test::WindowTestFixture::texts(installation->answers);
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    if (refused) {
        // One message only, although the box was left twice: the first leaving refused 99999, the
        // second took the picked 11001.
        QCOMPARE(said, QStringList{QStringLiteral("'99999' is not a valid value for field "
                                                  "'Default FDID'")});
        QCOMPARE(focus, QStringLiteral("ebFDID"));
        QCOMPARE(selected, typed);
        QCOMPARE(picked, QStringLiteral("11001"));
    } else {
        QCOMPARE(said, QStringList());
        // After Cancel focus was never read and is still empty, so comparing it would prove
        // nothing.
        if (how != QLatin1String("cancel"))
            QVERIFY(focus != QLatin1String("ebFDID"));
    }
    // Holds for the accepted department too, because these rows all end in Cancel: taking the text
    // on leaving the box stores nothing yet.
    QVERIFY(pref().isEmpty());
}

void SystemDefaultsTest::requiredFieldColour_data()
{
    QTest::addColumn<QColor>("picked"); // invalid: nothing picked
    QTest::addColumn<QString>("slot");
    // With nothing picked the box stays empty, yet its slot is written as clWhite.
    QTest::newRow("empty box") << QColor() << "clWhite";
    QTest::newRow("named colour") << QColor(0, 0, 128) << "clNavy";
    // The number runs blue, green, red: red 12, green 34 and blue 56 become $00563412. A colour
    // with a name is written by that name instead.
    QTest::newRow("colour without a name") << QColor(0x12, 0x34, 0x56) << "$00563412";
}

void SystemDefaultsTest::requiredFieldColour()
{
    QFETCH(QColor, picked);
    QFETCH(QString, slot);
    QColor offered;
    runWindow([&](TfmSystemDefault* w) {
        // Takes the place of the colour dialog and notes the colour it is opened with. Returning
        // an invalid colour would mean that nothing was picked.
        w->PickColor = [&](QWidget*, const QColor& initial) {
            offered = initial;
            return picked;
        };
        QCOMPARE(edit(w, "edBackColor")->text(), QString());
        if (picked.isValid())
            ModalDriver::click(w, QStringLiteral("SpeedButton1"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(pref().section(QLatin1Char(','), 0, 0), slot);
    // Slots two to eight of a user without a stored row: the switches are False and the FDID is
    // empty.
    QCOMPARE(pref().section(QLatin1Char(','), 1), QStringLiteral("False,,,False,False,z,"));
    // An empty colour box must offer the picker no starting colour. In the row that picks nothing
    // the button is not pressed, so this holds there by itself.
    QVERIFY(!offered.isValid());
}

// The two folder buttons differ: the one for reports asks for a folder, the one for PDFs sets the
// Pdf folder under the program folder without asking. Neither path reaches the file before OK.
void SystemDefaultsTest::bothFoldersReachReportsIni()
{
    test::TestFiles::write(iniPath(),
                           "[Default]\nPATH=/old/reports\n[PDF Location]\nPATH=/old/pdf\n");
    QList<FileRequest> asked;
    // Must stay alive for the whole run of the window, since it answers the folder dialog.
    const ScopedFileAnswerer folders([&asked](const FileRequest& request) {
        asked << request;
        return QStringLiteral("/srv/fire/reports");
    });
    runWindow([](TfmSystemDefault* w) {
        QCOMPARE(edit(w, "edReportLocation")->text(), QStringLiteral("/old/reports"));
        QCOMPARE(edit(w, "edPDFLocation")->text(), QStringLiteral("/old/pdf"));
        ModalDriver::click(w, QStringLiteral("sbtReportLocation"));
        ModalDriver::click(w, QStringLiteral("sbWin32DefaultsPDF"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    // One request for two buttons pressed: the PDF button must not open a dialog. The request
    // proposes the folder loaded from the file.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, FileDialogKind::Folder);
    QCOMPARE(asked.first().caption, QString::fromLatin1(TfmDirectoryListing::caption));
    QCOMPARE(asked.first().proposedPath, QStringLiteral("/old/reports"));
    IniFile ini(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("Default"), QStringLiteral("PATH"), QString()),
             QStringLiteral("/srv/fire/reports"));
    QCOMPARE(ini.readString(QStringLiteral("PDF Location"), QStringLiteral("PATH"), QString()),
             ProgramFolder() + QStringLiteral("Pdf"));
}

// Despite the box's name, ckDisableLogo, a tick stands for '1' in DISPLAYLOGO and a clear box for
// '0'.
void SystemDefaultsTest::logoSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("written");
    QTest::newRow("ticked and kept") << "1" << true << true << "1";
    QTest::newRow("ticked, then cleared") << "1" << true << false << "0";
    QTest::newRow("clear, then ticked") << "0" << false << true << "1";
    // A NULL shows as a clear box and becomes '0' at OK, even though the user changed nothing.
    QTest::newRow("never set, kept clear") << QString() << false << false << "0";
}

void SystemDefaultsTest::logoSwitch()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    QFETCH(bool, tick);
    QFETCH(QString, written);
    // The null string asks for a database NULL. It needs a statement of its own, as init has
    // already set the column to '0'.
    tdb->exec(stored.isNull() ? QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = NULL")
                              : QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = '%1'").arg(stored));
    runWindow([&](TfmSystemDefault* w) {
        QCOMPARE(box(w, "ckDisableLogo")->isChecked(), ticked);
        box(w, "ckDisableLogo")->setChecked(tick);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(system("DISPLAYLOGO"), written);
}

void SystemDefaultsTest::settingsRowOnEveryWayOut_data()
{
    // The object name of the button to press, or "Escape" for the key.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("systemId");
    QTest::newRow("OK writes") << "bbOK"
                               << "QUELLIN";
    QTest::newRow("Cancel drops") << "bbCancel"
                                  << "ANGIER";
    QTest::newRow("Escape drops") << "Escape"
                                  << "ANGIER";
}

void SystemDefaultsTest::settingsRowOnEveryWayOut()
{
    QFETCH(QString, way);
    QFETCH(QString, systemId);
    runWindow([&](TfmSystemDefault* w) {
        QCOMPARE(edit(w, "dbSystemId")->text(), QStringLiteral("ANGIER"));
        QCOMPARE(edit(w, "dbeDefaultInicidentNumber")->text(), QStringLiteral("41"));
        // Typed whichever way the window is left, so that Cancel and Escape have a change to drop.
        ModalDriver::type(w, QStringLiteral("dbSystemId"), QStringLiteral("QUELLIN"));
        if (way == QLatin1String("Escape"))
            QTest::keyClick(w, Qt::Key_Escape);
        else
            ModalDriver::click(w, way);
    });
    QCOMPARE(system("SYSTEM_ID"), systemId);
    QCOMPARE(system("INCIDENTNO"), QStringLiteral("41"));
    // Once closed, the row is in no one's edit: the counter moves on at once.
    QCOMPARE(IncidentCounter::Advance(QStringLiteral("FIRE")), 42);
}

// The window loads 41, two draws elsewhere make it 43, and OK saves only the new SYSTEM_ID.
// Writing the untouched 41 back would hand out 42 and 43 a second time.
void SystemDefaultsTest::numberDrawnMeanwhileIsKept()
{
    runWindow([this](TfmSystemDefault* w) {
        ModalDriver::type(w, QStringLiteral("dbSystemId"), QStringLiteral("QUELLIN"));
        // Another workstation draws two numbers while the window is open.
        const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
        IncidentCounter::Advance(QStringLiteral("OTHER"));
        IncidentCounter::Advance(QStringLiteral("OTHER"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(system("SYSTEM_ID"), QStringLiteral("QUELLIN"));
    QCOMPARE(system("INCIDENTNO"), QStringLiteral("43"));

    // A number the administrator types is written over the counter.
    runWindow([](TfmSystemDefault* w) {
        QCOMPARE(edit(w, "dbeDefaultInicidentNumber")->text(), QStringLiteral("43"));
        ModalDriver::type(w, QStringLiteral("dbeDefaultInicidentNumber"), QStringLiteral("900"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(system("INCIDENTNO"), QStringLiteral("900"));
}

void SystemDefaultsTest::numberWrittenWaitsForADraw()
{
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"), 20);
    // Works on the second connection without a window, so that its save can run on another thread.
    TdmSystemDefaults defaults(QStringLiteral("OTHER"));
    defaults.EditSystem();
    defaults.tqSystem.fieldByName(QStringLiteral("INCIDENTNO")).setAsString(QStringLiteral("500"));
    QString failure;
    {
        // This workstation is drawing a number and has not committed yet.
        Transaction drawing(tdb->db());
        QCOMPARE(IncidentCounter::Advance(QStringLiteral("FIRE")), 42);
        // PostSystem has to wait for the row the open transaction has changed, so it runs on its
        // own thread and leaves this one free to commit.
        std::thread administrator([&] {
            // An exception leaving the thread would end the whole test program. It is kept as text
            // and read only after the join.
            try {
                defaults.PostSystem();
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
        });
        // Gives the save time to reach the locked row. If it gets there later it finds the draw
        // committed, and the expected result is the same.
        QThread::msleep(300);
        // The commit comes before the join: joining first would wait for a save that is itself
        // waiting for this commit.
        drawing.commit();
        administrator.join();
    }
    QCOMPARE(failure, QString());
    // The typed 500 replaces the 42 just drawn; a number drawn meanwhile delays the save but does
    // not refuse it.
    QCOMPARE(system("INCIDENTNO"), QStringLiteral("500"));
}

// Another workstation changes the installation's FDID while the window shows it; OK then
// used to write the FDID typed here over it.
void SystemDefaultsTest::fdidChangedMeanwhileIsKept()
{
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    QStringList shown;
    runWindow([&](TfmSystemDefault* w) {
        // Runs after the window has loaded ANGIER, so the value it started from no longer matches
        // the row.
        test::execOn(*other, QStringLiteral("UPDATE SYSTEM SET SYSTEM_ID = 'BRAMBLE'"));
        ModalDriver::type(w, QStringLiteral("dbSystemId"), QStringLiteral("QUELLIN"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
        shown = installation->texts();
    });
    QCOMPARE(shown.size(), 1);
    // Looks for the sentence within the text, so words around it do not matter.
    QVERIFY2(shown.first().contains(
                 QStringLiteral("The record was changed or deleted by another user.")),
             qPrintable(shown.first()));
    // The other workstation's value stays. Unlike a drawn incident number, a changed SYSTEM_ID
    // refuses the save.
    QCOMPARE(system("SYSTEM_ID"), QStringLiteral("BRAMBLE"));
    QCOMPARE(system("INCIDENTNO"), QStringLiteral("41"));
}

// A new database used to show its default incident number as "0".
void SystemDefaultsTest::newInstallationShowsSevenDigits()
{
    // The old installation must go first: its destructor clears dmMain and the program folder, and
    // run after the new constructor it would wipe what that had just set.
    installation.reset();
    installation = std::make_unique<test::InstallationFixture>(1);
    // The earlier pointer led into the destroyed database. The values set by init are deliberately
    // not repeated, so the settings row is as a new database has it.
    tdb = &installation->db();
    runWindow([](TfmSystemDefault* w) {
        QCOMPARE(edit(w, "dbeDefaultInicidentNumber")->text(), QStringLiteral("0000000"));
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
}

void SystemDefaultsTest::reportingState_data()
{
    QTest::addColumn<QStringList>("rows");  // ID|KEYNAME|KEYVALUE
    QTest::addColumn<QStringList>("after"); // ID|KEYVALUE
    // The old state, NC, is the one in row 102. Rows 102 and 201 hold it under CONSTANT and move
    // to TX; 202 is empty, 203 holds another state, and 204 has NC under a different key name, so
    // they stay.
    QTest::newRow("state moves in the rows that hold it")
        << QStringList{"102|CONSTANT|NC", "201|CONSTANT|NC", "202|CONSTANT|", "203|CONSTANT|VA",
                       "204|FIELD|NC"}
        << QStringList{"102|TX", "201|TX", "202|", "203|VA", "204|NC"};
    // With no old state, matching by value would also fill the empty rows 201 and 202; only row
    // 102 may take the new one.
    QTest::newRow("no state before: row 102 only")
        << QStringList{"102|CONSTANT|", "201|CONSTANT|", "202|CONSTANT|"}
        << QStringList{"102|TX", "201|", "202|"};
    QTest::newRow("no row 102: it is made")
        << QStringList{"201|CONSTANT|"} << QStringList{"102|TX", "201|"};
}

void SystemDefaultsTest::reportingState()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, after);
    // Clears the rows the database comes with, so that the final comparison sees just those of the
    // data row.
    tdb->exec(QStringLiteral("DELETE FROM NFIRSCONTROL"));
    for (const QString& row : rows) {
        // The split keeps empty parts: "202|CONSTANT|" gives three, the last one empty, so the
        // third can be read in each row.
        const QStringList parts = row.split(QLatin1Char('|'));
        tdb->exec(QStringLiteral("INSERT INTO NFIRSCONTROL (ID, KEYNAME, KEYVALUE) VALUES (%1, "
                                 "'%2', '%3')")
                      .arg(parts[0], parts[1], parts[2]));
    }
    runWindow([](TfmSystemDefault* w) {
        auto* save = w->findChild<QPushButton*>(QStringLiteral("bbDefState"));
        QVERIFY(!save->isEnabled());
        // Clicking into the box is enough to enable the button; nothing needs to be typed.
        QTest::mouseClick(edit(w, "ebDefState"), Qt::LeftButton);
        QVERIFY(save->isEnabled());
        // Lower case with a trailing space: the state must be stored as "TX".
        ModalDriver::type(w, QStringLiteral("ebDefState"), QStringLiteral("tx "));
        ModalDriver::click(w, QStringLiteral("bbDefState"));
        QVERIFY(!save->isEnabled());
        // The state is written by its own button at once, so leaving by Cancel must not take it
        // back.
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    // Ordered by ID because the lists are compared position by position; a row 102 made by the
    // save comes first.
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ID, KEYVALUE FROM NFIRSCONTROL "
                                             "ORDER BY ID"),
                              {}, QLatin1Char('|'), QString()),
             after);
}

FIRE_TEST_MAIN(SystemDefaultsTest)
#include "tst_systemdefaults.moc"
