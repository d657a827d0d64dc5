// "Hydrants" as a user works it, opened through the main window's command or the launcher
// with a hydrant: a new hydrant with an outlet, the number rules, and the saves that used to
// store blank or taken numbers (quiet ones now leave the hydrant pending, explicit ones tell
// the user and stop) or to drop the shown hydrant's edits (Insert, Find, Merge).
#include "core/app/Access.h"
#include "core/app/CommandTable.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/THydrantform.h"
#include "shell/MainCommands.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

// runCommand hands this user to the command table, and the tests that need the right grant it to
// the same number, so the two have to stay equal for a grant to count. The 7 that follows it in
// the grant calls is a separate argument.
constexpr int userId = 7;

QLineEdit* box(QWidget* window, const char* name)
{
    // The cast gives null for a child that is not a QLineEdit, and the callers use the result
    // directly, so the name has to be that of a line edit in this window.
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QLatin1String(name)));
}

QWidget* control(QWidget* window, const char* name)
{
    // Returns the child as a plain QWidget, for callers that ask just for its enabled state or
    // focus, or cast it themselves to a combo box or a view.
    return ModalDriver::child(window, QLatin1String(name));
}

// Types into a box as the user does: into it, everything selected, the new text over it.
void typeInto(QWidget* window, const char* name, const QString& text)
{
    QLineEdit* edit = box(window, name);
    // The focus goes in first so that a later focusOn elsewhere is a real leaving of this box,
    // with the focus-out event that the window's checks on leaving hang on.
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty text sends no key and would leave the old text standing; Backspace
    // deletes the selection, so typing "" really blanks the box.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void focusOn(QWidget* window, const char* name)
{
    // The events are processed right after the move, so that whatever the window posts on a focus
    // change has run before the test reads messages, boxes or rows.
    control(window, name)->setFocus();
    QCoreApplication::processEvents();
}

// Any modal window other than home that opens is closed and noted.
class StrayWindows {
public:
    // With a null home any modal window counts as stray; with the window under test as home, that
    // window is let through and just those opened over it count.
    explicit StrayWindows(QWidget* home)
    {
        // The lambda holds this without a context object. That is sound because the connection
        // ends with timer_, a member of the same object, so it cannot fire after the destructor.
        QObject::connect(&timer_, &QTimer::timeout, [this, home]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != home) {
                // Noted before the type is looked at: a modal widget that is no QDialog is
                // recorded too, though it is not closed here.
                seen = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
        // The timer fires while events are processed, which includes the nested event loop of a
        // dialog run modally. A dialog nobody expects is therefore rejected within about 100 ms
        // and the test fails on seen instead of hanging.
        timer_.start(100);
    }
    // Stays true once set. Tests copy it out before the watcher goes out of scope.
    bool seen = false;

private:
    QTimer timer_;
};

// Works the window as act says, then closes it with Cancel when act left it open; true
// when act left it open.
bool inWindow(const std::function<void(QWidget*)>& open, const std::function<void(QWidget*)>& act)
{
    bool leftOpen = false;
    // The handler has to be set before open is called, because leftOpen is returned as soon as
    // open comes back. If no window appears, act does not run and the result is false; cleanup
    // checks that no handler is still pending.
    ModalDriver::onNextModal([&](QWidget* window) {
        window->activateWindow();
        // activateWindow is a request to the window system, while this makes the window active for
        // Qt at once. Without an active window QApplication::focusWidget() is null and the focus
        // checks in the tests would fail.
        QApplication::setActiveWindow(window);
        act(window);
        // Read before the Cancel below, which would otherwise make every window look closed by
        // act.
        leftOpen = window->isVisible();
        if (leftOpen)
            ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    open(nullptr);
    return leftOpen;
}

// An id of 0 opens the window without a hydrant; the tests that pass 0 press Insert first. This
// way in goes through the launcher and not the command, so these tests make no grant.
bool onHydrant(int id, const std::function<void(QWidget*)>& act)
{
    return inWindow(
        [id](QWidget* owner) {
            THydrantform launcher;
            launcher.ID = id;
            launcher.Execute(owner);
        },
        act);
}

} // namespace

// Every slot, and every row of a _data table, runs between init and cleanup on a fresh database
// holding H1 and H2. Messages do not reach the screen: the scripted answerer records them and
// gives the queued answers, so most tests end by comparing its list with the exact texts expected.
class HydrantWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theCommandAsksItsRight();
    void theCommandOpensAnEmptyWindow();
    void newHydrantWithAnOutlet();
    void overLongTextIsCutToItsColumn();
    void numberRules_data();
    void numberRules();
    void leavingTheHeaderStoresQuietly_data();
    void leavingTheHeaderStoresQuietly();
    void insertAgainKeepsWhatWasTyped();
    void insertTwiceWritesNothing();
    void refusedStoreKeepsThePendingEdit_data();
    void refusedStoreKeepsThePendingEdit();
    void findWithoutChoiceKeepsTheHydrant();
    void mainSizeRefusalNamesTheBox_data();
    void mainSizeRefusalNamesTheBox();
    void editDistrictsAsksItsRight();
    void deleteEmptiesTheWindow();
    void outagesAndMaintenanceListDaysInRows_data();
    void outagesAndMaintenanceListDaysInRows();

private:
    // The order of the members matters: scoped refers to *answerer, so it is declared after it and
    // destroyed before it. cleanup resets them in that same reverse order.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    test::HydrantFixture fixture;
    // H1 is the hydrant most tests open. H2 is there so that its number is taken, and so that Find
    // has something else to choose.
    test::StoredHydrant h1;
    test::StoredHydrant h2;

    // init leaves two hydrants, so 2 means nothing was added, and 1 after a delete means the other
    // one stayed.
    int hydrantCount()
    {
        return tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANTS")).toInt();
    }
    QString denial();
    void runCommand();
};

void HydrantWindowTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    // The one outage and one maintenance row of H1 are what outagesAndMaintenanceListDaysInRows
    // later dates by UPDATE; without them its grids would have no first row to read.
    h1 = fixture.store(QStringLiteral("no=H1; location=Oak St; outages=1; maintenance=1"));
    h2 = fixture.store(QStringLiteral("no=H2; location=Elm St"));
}

void HydrantWindowTest::cleanup()
{
    // A handler still waiting means that a window a test counted on did not open.
    QVERIFY(!ModalDriver::pending());
    // The data module goes with its window. One left over would carry its datasets into the next
    // test's database.
    QVERIFY(!dmHydrant);
    // Whatever happened, no blank and no duplicate number was stored.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANTS WHERE HYDRANT_NO IS NULL "
                                        "OR TRIM(HYDRANT_NO) = ''"))
                 .toInt(),
             0);
    // The two counts differ by the surplus rows: H1, H2 gives 2 - 2 = 0, while H1, H2, H2 would
    // give 3 - 2 = 1. COUNT(DISTINCT) skips nulls, but the check above has already ruled those
    // out.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT HYDRANT_NO) FROM "
                                        "HYDRANTS"))
                 .toInt(),
             0);
    scoped.reset();
    answerer.reset();
    tdb.reset();
}

// Gets the refusal text by having it shown and reading it back, so the tests don't repeat its
// wording. It clears the whole record afterwards, so it has to be called before the action whose
// messages are to be compared.
QString HydrantWindowTest::denial()
{
    ShowAccessDenied();
    const QString text = answerer->shown().last().text;
    answerer->clear();
    return text;
}

void HydrantWindowTest::runCommand()
{
    // The table is held in a local because find returns a pointer; the table has to live until run
    // has come back.
    const CommandTable commands = MainCommands();
    const Command* hydrants = commands.find(QStringLiteral("aiHydrants"));
    // Does nothing when the command is missing or has no launcher. theCommandAsksItsRight
    // therefore checks the lookup itself before calling this, or a missing command would pass for
    // a refused one.
    if (hydrants && hydrants->launcher)
        CommandTable::run(*hydrants, userId, nullptr);
}

void HydrantWindowTest::theCommandAsksItsRight()
{
    const QString denied = denial();
    // Started before the command and without a home, as no window at all may open here. If one
    // did, it would be rejected and the test would fail at seen.
    const StrayWindows stray(nullptr);
    const CommandTable commands = MainCommands();
    const Command* hydrants = commands.find(QStringLiteral("aiHydrants"));
    QVERIFY(hydrants && hydrants->launcher);
    runCommand();
    QVERIFY(!stray.seen);
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{denied});
}

void HydrantWindowTest::theCommandOpensAnEmptyWindow()
{
    test::TestAccess::grant(userId, 7, 2, 1);
    const QStringList before = test::HydrantFixture::tableCounts();
    bool headerEnabled = true;
    bool pagesEnabled = true;
    QString caption;
    // Everything to be compared is copied into locals inside act, since the window is closed by
    // the time inWindow returns.
    const bool leftOpen = inWindow([this](QWidget*) { runCommand(); },
                                   [&](QWidget* window) {
                                       caption = window->windowTitle();
                                       headerEnabled = control(window, "pnlHeader")->isEnabled();
                                       pagesEnabled = control(window, "pcHydrant")->isEnabled();
                                       ModalDriver::click(window, QStringLiteral("bbOK"));
                                   });
    QVERIFY(!leftOpen);
    QCOMPARE(caption, QStringLiteral("Hydrants"));
    QVERIFY(!headerEnabled);
    QVERIFY(!pagesEnabled);
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(test::HydrantFixture::tableCounts(), before);
}

void HydrantWindowTest::newHydrantWithAnOutlet()
{
    test::TestAccess::grant(userId, 7, 2, 1);
    // Outlet type and district are stored before the window opens, so that its lists can offer
    // them: findText below looks for North in the combo box.
    const int size = fixture.outletType();
    const int north = fixture.district(QStringLiteral("North"));
    QString unit;
    QString department;
    QString sizeShown;
    const bool leftOpen =
        inWindow([this](QWidget*) { runCommand(); },
                 [&](QWidget* window) {
                     ModalDriver::click(window, QStringLiteral("bbInsert"));
                     typeInto(window, "dbeHydrantNo", QStringLiteral("H-100"));
                     auto* district = qobject_cast<QComboBox*>(control(window, "dblcDistrict"));
                     district->setCurrentIndex(district->findText(QStringLiteral("North")));
                     // setCurrentIndex from code does not emit activated, which Qt keeps for a
                     // choice made by the user. It is emitted by hand so that the window reacts as
                     // to a real choice; the department number is read right after it.
                     emit district->activated(district->currentIndex());
                     department = box(window, "dbeFDID")->text();
                     typeInto(window, "dbeLocationDescription", QStringLiteral("Main St & 1st"));
                     typeInto(window, "dbeMainSize", QStringLiteral("6"));
                     focusOn(window, "dbeMake");
                     // The test chooses no unit itself. IN is expected to be there once a size has
                     // been typed and the box left.
                     unit = qobject_cast<QComboBox*>(control(window, "dblcUnit"))->currentText();
                     ModalDriver::click(window, QStringLiteral("sbAddOutlet"));
                     // Quantity and size as the outlets grid takes them.
                     auto* grid = qobject_cast<QAbstractItemView*>(control(window, "dbgOutlets"));
                     QAbstractItemModel* outlets = grid->model();
                     // Written through the model in place of an editor: column 0 is the quantity,
                     // column 1 the key of the outlet type.
                     outlets->setData(outlets->index(0, 0), 2);
                     outlets->setData(outlets->index(0, 1), size);
                     auto* sizeColumn =
                         qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(1));
                     // The cell holds the type's key; the column's delegate turns it into the
                     // words the user sees. Asking the delegate directly checks that "2.5 inch"
                     // appears and not the bare key.
                     sizeShown = sizeColumn->displayText(outlets->index(0, 1).data(), QLocale());
                     ModalDriver::click(window, QStringLiteral("bbOK"));
                 });
    QVERIFY(!leftOpen);
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(unit, QStringLiteral("IN"));
    QCOMPARE(department, QStringLiteral("11001"));
    QCOMPARE(sizeShown, QStringLiteral("2.5 inch"));
    // GEN_ID with a step of 0 reads the generator without moving it. H-100 was the last hydrant
    // stored, so the current value is its key.
    const int key = tdb->scalar(QStringLiteral("SELECT GEN_ID(HYDRANTS_GEN, 0) FROM "
                                               "RDB$DATABASE"))
                        .toInt();
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT HYDRANT_ID, LOCATION_DESCRIPTION, MAIN_SIZE, "
                                             "MAIN_UNIT_CODE, DISTRICT_ID FROM HYDRANTS WHERE "
                                             "HYDRANT_NO = 'H-100'")),
             QStringList{QStringLiteral("%1|Main St & 1st|6|IN|%2").arg(key).arg(north)});
    // Read without a WHERE: H1 and H2 are stored without outlets, so the table must hold exactly
    // this one row, tied to the new hydrant's key.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT HYDRANT_ID, "
                                                        "HYDRANT_OUTLET_TYPE_ID, QUANTITY FROM "
                                                        "HYDRANT_OUTLETS")),
             QStringList{QStringLiteral("%1|%2|2").arg(key).arg(size)});
}

// Typing past a column's length used to reach the engine, which refused the save with its
// raw "string right truncation": the boxes now take what the columns hold.
void HydrantWindowTest::overLongTextIsCutToItsColumn()
{
    test::TestAccess::grant(userId, 7, 2, 1);
    // 27 characters, of which the column keeps the first 20: H-123456789012345678.
    const QString number = QStringLiteral("H-1234567890123456789012345");
    // 35 characters, cut at 30 to "American Darling Valve Company", so the trailing B62B is what
    // gets lost.
    const QString make = QStringLiteral("American Darling Valve Company B62B");
    const bool leftOpen =
        inWindow([this](QWidget*) { runCommand(); },
                 [&](QWidget* window) {
                     ModalDriver::click(window, QStringLiteral("bbInsert"));
                     typeInto(window, "dbeHydrantNo", number);
                     typeInto(window, "dbeMake", make);
                     typeInto(window, "dbeLocationDescription", QStringLiteral("Main St & 1st"));
                     ModalDriver::click(window, QStringLiteral("bbOK"));
                 });
    QStringList texts;
    for (const MessageRequest& shown : answerer->shown())
        texts << shown.text;
    // Checked before leftOpen, with the texts in the failure output: if the save is refused, the
    // log says why and not merely that the window stayed.
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
    QVERIFY(!leftOpen);
    // The row is looked up by the start of its make, as the number is itself under test. H1 and H2
    // have other makes.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT TRIM(HYDRANT_NO), MAKE FROM "
                                                        "HYDRANTS WHERE MAKE STARTING WITH "
                                                        "'American'")),
             QStringList{number.left(20) + QLatin1Char('|') + make.left(30)});
}

void HydrantWindowTest::numberRules_data()
{
    // stored opens H1, otherwise Insert starts a new hydrant; leave moves the focus away before
    // OK. boxAfter is the number shown just before OK, and onOK lists OK's messages alone. An
    // empty onOK means that OK is accepted and the window closes.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QStringList>("onLeaving");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QStringList>("onOK");
    // Two wordings for a taken number: leaving the box names the number, while the store on OK
    // does not. The expected text thus tells which of the two checks spoke.
    const QStringList taken{"Hydrant Number H2 already exists"};
    const QStringList blank{"Hydrant Number can not be blank"};
    const QStringList exists{"Hydrant Number already exists"};
    const QStringList none;
    // Leaving refuses H2 and puts H1 back, so OK finds nothing wrong. In the next row the box is
    // not left, H2 is still in it, and the store has to refuse.
    QTest::newRow("stored, taken") << true << "H2" << true << taken << "H1" << none;
    QTest::newRow("stored, taken, OK at once") << true << "H2" << false << none << "H2" << exists;
    QTest::newRow("stored, blank") << true << "" << true << none << "" << blank;
    QTest::newRow("stored, its own") << true << "H1" << true << none << "H1" << none;
    // A new hydrant has no former number to go back to: leaving empties the box, and OK then stops
    // at the blank number instead of the taken one.
    QTest::newRow("new, taken") << false << "H2" << true << taken << "" << blank;
    QTest::newRow("new, taken, OK at once") << false << "H2" << false << none << "H2" << exists;
    QTest::newRow("new, blank") << false << "" << true << none << "" << blank;
    QTest::newRow("new, free") << false << "H3" << true << none << "H3" << none;
}

void HydrantWindowTest::numberRules()
{
    QFETCH(bool, stored);
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QStringList, onLeaving);
    QFETCH(QString, boxAfter);
    QFETCH(QStringList, onOK);
    QStringList leaving;
    QString shownAfter;
    bool focusOnNumber = false;
    const bool leftOpen = onHydrant(stored ? h1.id : 0, [&](QWidget* window) {
        if (!stored) {
            ModalDriver::click(window, QStringLiteral("bbInsert"));
            // A location is typed so that the new hydrant holds data. An untouched one is dropped
            // without a message, as insertTwiceWritesNothing shows, and the number rules would not
            // be reached.
            typeInto(window, "dbeLocationDescription", QStringLiteral("Birch St"));
        }
        typeInto(window, "dbeHydrantNo", typed);
        if (leave)
            focusOn(window, "dbeMake");
        leaving = test::WindowTestFixture::texts(*answerer);
        // Cleared between leaving and OK, so that each list holds just the messages of its own
        // step.
        answerer->clear();
        shownAfter = box(window, "dbeHydrantNo")->text();
        ModalDriver::click(window, QStringLiteral("bbOK"));
        QCoreApplication::processEvents();
        // After a refusal the focus has to be back on the number. After an accepted OK the window
        // is closed and cannot hold the focus, so both cases come down to whether onOK is empty.
        focusOnNumber = QApplication::focusWidget() == control(window, "dbeHydrantNo");
    });
    QCOMPARE(leaving, onLeaving);
    QCOMPARE(shownAfter, boxAfter);
    QCOMPARE(test::WindowTestFixture::texts(*answerer), onOK);
    // Refused, the window stays with the focus on the number.
    QCOMPARE(leftOpen, !onOK.isEmpty());
    QCOMPARE(focusOnNumber, !onOK.isEmpty());
}

void HydrantWindowTest::leavingTheHeaderStoresQuietly_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("stored");
    QTest::newRow("taken number: nothing written") << "H2"
                                                   << "H1|ACME";
    QTest::newRow("free number: written") << "H5"
                                          << "H5|ACME";
}

void HydrantWindowTest::leavingTheHeaderStoresQuietly()
{
    QFETCH(QString, number);
    QFETCH(QString, stored);
    onHydrant(h1.id, [&](QWidget* window) {
        // The focus has to be inside the header first; otherwise going to the outages grid would
        // not be a leaving of the header.
        focusOn(window, "dbeLocationDescription");
        // Set in the dataset, past the box: typed there, a taken number would be refused with a
        // message on leaving, and the quiet store would not get to see it.
        setChanged(dmHydrant->tqHydrants, "HYDRANT_NO", number);
        focusOn(window, "dbgOutages");
    });
    QVERIFY(answerer->shown().isEmpty());
    // The window is closed with Cancel afterwards, so H5 in the row shows that it was written on
    // leaving the header. With H2 the row has to be as before.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT HYDRANT_NO, MAKE FROM HYDRANTS "
                                                        "WHERE HYDRANT_ID = %1")
                                             .arg(h1.id)),
             QStringList{stored});
}

void HydrantWindowTest::insertAgainKeepsWhatWasTyped()
{
    QString location;
    bool focusOnNumber = false;
    onHydrant(0, [&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        typeInto(window, "dbeLocationDescription", QStringLiteral("Birch St"));
        // The second Insert has to store the started hydrant first. Its number is blank, so the
        // store is refused, no new record is begun and the typed location stays.
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        QCoreApplication::processEvents();
        location = box(window, "dbeLocationDescription")->text();
        focusOnNumber = QApplication::focusWidget() == control(window, "dbeHydrantNo");
    });
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{"Hydrant Number can not be blank"});
    QCOMPARE(location, QStringLiteral("Birch St"));
    QVERIFY(focusOnNumber);
    QCOMPARE(hydrantCount(), 2);
}

// The counterpart of insertAgainKeepsWhatWasTyped: with nothing typed, neither the second Insert,
// nor leaving the header, nor OK may store the empty record or complain of its blank number.
void HydrantWindowTest::insertTwiceWritesNothing()
{
    const bool leftOpen = onHydrant(0, [&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        focusOn(window, "dbgOutages");
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QVERIFY(!leftOpen);
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(hydrantCount(), 2);
}

void HydrantWindowTest::refusedStoreKeepsThePendingEdit_data()
{
    // Each of these buttons has to store the shown hydrant before it does its own work, and has to
    // stop when that store is refused.
    QTest::addColumn<QString>("button");
    QTest::newRow("Find") << "bbFind";
    QTest::newRow("Merge") << "bbMerge";
    QTest::newRow("Add new outlet size") << "sbAddOutlet";
    QTest::newRow("Apply") << "bbApply";
}

void HydrantWindowTest::refusedStoreKeepsThePendingEdit()
{
    QFETCH(QString, button);
    QString make;
    QString number;
    bool stray = false;
    onHydrant(h1.id, [&](QWidget* window) {
        typeInto(window, "dbeMake", QStringLiteral("NEWMAKE"));
        // Put straight into the dataset, so that the box's own check on leaving does not settle
        // the taken number before the button is pressed.
        setChanged(dmHydrant->tqHydrants, "HYDRANT_NO", QStringLiteral("H2"));
        // The hydrant window is home and does not count. A search, merge or outlet size window
        // opened in spite of the refusal would.
        const StrayWindows strays(window);
        ModalDriver::click(window, button);
        QCoreApplication::processEvents();
        stray = strays.seen;
        make = box(window, "dbeMake")->text();
        number = box(window, "dbeHydrantNo")->text();
    });
    QVERIFY(!stray);
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{"Hydrant Number already exists"});
    QCOMPARE(make, QStringLiteral("NEWMAKE"));
    QCOMPARE(number, QStringLiteral("H2"));
    // The edit is still pending in the window, while the stored row shows neither the new make nor
    // the new number.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT HYDRANT_NO, MAKE FROM HYDRANTS "
                                                        "WHERE HYDRANT_ID = %1")
                                             .arg(h1.id)),
             QStringList{"H1|ACME"});
}

void HydrantWindowTest::mainSizeRefusalNamesTheBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    // A text that is no number used to be refused in the column's name, a negative size was
    // stored. (A word no longer reaches the box; a lone sign does.)
    QTest::newRow("no number") << "-"
                               << "'-' is not a valid value for field 'Main Size'";
    // This one reads as a number, so it gets past the first rule and is stopped by the second, the
    // sign.
    QTest::newRow("negative") << "-6"
                              << "Main Size cannot be negative.";
}

void HydrantWindowTest::mainSizeRefusalNamesTheBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QStringList onLeaving;
    onHydrant(h1.id, [&](QWidget* window) {
        typeInto(window, "dbeMainSize", typed);
        focusOn(window, "dbeMake");
        // Copied here but not cleared. After OK the full list is compared with the same single
        // text, which shows that the corrected 8 brought no second message.
        onLeaving = test::WindowTestFixture::texts(*answerer);
        // Corrected, and OK pressed without leaving the box: OK takes the text.
        typeInto(window, "dbeMainSize", QStringLiteral("8"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QCOMPARE(onLeaving, QStringList{refusal});
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{refusal});
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT MAIN_SIZE FROM HYDRANTS WHERE "
                                                        "HYDRANT_ID = %1")
                                             .arg(h1.id)),
             QStringList{"8"});
}

void HydrantWindowTest::findWithoutChoiceKeepsTheHydrant()
{
    QString kept;
    QString chosen;
    onHydrant(h1.id, [&](QWidget* window) {
        // Set from inside the handler of the hydrant window, as the search opens over it. It has
        // to be in place before the click, which comes back once the search is closed.
        ModalDriver::onNextModal(
            [](QWidget* search) { ModalDriver::click(search, QStringLiteral("bbClose")); });
        ModalDriver::click(window, QStringLiteral("bbFind"));
        kept = box(window, "dbeHydrantNo")->text();
        // The second search chooses H2, so the test also shows that Find does change the hydrant.
        // Without it, a Find that did nothing would pass the first half.
        ModalDriver::onNextModal([](QWidget* search) {
            box(search, "edSearchDescription")->setText(QStringLiteral("H2"));
            ModalDriver::click(search, QStringLiteral("bbSelect"));
        });
        ModalDriver::click(window, QStringLiteral("bbFind"));
        chosen = box(window, "dbeHydrantNo")->text();
    });
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(kept, QStringLiteral("H1"));
    QCOMPARE(chosen, QStringLiteral("H2"));
}

void HydrantWindowTest::editDistrictsAsksItsRight()
{
    // No right is granted in this test. The text is fetched before the window opens, because
    // denial clears the recorded messages.
    const QString denied = denial();
    bool stray = false;
    onHydrant(h1.id, [&](QWidget* window) {
        const StrayWindows strays(window);
        ModalDriver::click(window, QStringLiteral("sbEditDistricts"));
        QCoreApplication::processEvents();
        stray = strays.seen;
    });
    QVERIFY(!stray);
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{denied});
}

void HydrantWindowTest::deleteEmptiesTheWindow()
{
    bool headerEnabled = true;
    // Queued ahead of the click, since the question is asked and answered within it.
    answerer->queue(QMessageBox::Yes);
    onHydrant(h1.id, [&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("bbDelete"));
        headerEnabled = control(window, "pnlHeader")->isEnabled();
    });
    QVERIFY(!headerEnabled);
    // Compared by the last text, as the question before the delete is recorded too.
    QCOMPARE(test::WindowTestFixture::texts(*answerer).last(),
             QStringLiteral("Hydrant was deleted."));
    QCOMPARE(hydrantCount(), 1);
}

void HydrantWindowTest::outagesAndMaintenanceListDaysInRows_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("dated");
    // The stored time of 14:30 has to be missing from the cell, which shows the day alone. The %1
    // is filled with the hydrant's key.
    QTest::newRow("outages") << QStringLiteral("dbgOutages")
                             << QStringLiteral("UPDATE HYDRANT_OUTAGES SET OUTAGE_DATE = "
                                               "'2024-06-20 14:30:00' WHERE HYDRANT_ID = %1");
    QTest::newRow("maintenance") << QStringLiteral("dbgMaintenance")
                                 << QStringLiteral("UPDATE HYDRANT_MAINTENANCE SET "
                                                   "MAINTENANCE_DATE = '2024-06-20 14:30:00' "
                                                   "WHERE HYDRANT_ID = %1");
}

// The lists of the first page show their days as days, in several rows at once.
void HydrantWindowTest::outagesAndMaintenanceListDaysInRows()
{
    QFETCH(QString, grid);
    QFETCH(QString, dated);
    // Dated before the window opens, so that the rows it reads already carry the known day.
    tdb->exec(dated.arg(h1.id));
    QString day;
    int rowsShown = 0;
    onHydrant(h1.id, [&](QWidget* window) {
        auto* list = window->findChild<QTableView*>(grid);
        // Inside the lambda this returns from the lambda alone. day then stays empty, and the
        // comparison below fails as well.
        QVERIFY(list);
        QCoreApplication::processEvents();
        day = list->model()->index(0, 0).data().toString();
        // Whole rows that would fit, by integer division: a viewport of 100 pixels with rows of 24
        // gives 4. It measures the room in the grid and not the records, of which H1 has a single
        // one per list.
        rowsShown = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
    });
    QCOMPARE(day, QStringLiteral("06/20/2024"));
    QVERIFY2(rowsShown >= 4, qPrintable(QStringLiteral("%1 rows shown").arg(rowsShown)));
}

FIRE_TEST_MAIN(HydrantWindowTest)
#include "tst_hydrantwindow.moc"
