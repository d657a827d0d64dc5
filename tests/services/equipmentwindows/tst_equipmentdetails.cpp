// The detail dialogs of the equipment windows as a user works them: a hose's moves follow
// the hose from its original location, records that hold nothing are refused, a record the
// database refuses stays in its dialog until it can be stored (it used to be dropped), the
// breathing apparatus window's saves and number check, and a detail row deleted at once.
#include "core/app/TUserPref.h"
#include "platform/ui/Messages.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipmentwindows/TBreathingForm.h"
#include "services/equipmentwindows/TfmEquipmentDetail.h"
#include "services/equipmentwindows/THosesform.h"
#include "services/equipmentwindows/TInventoryForm.h"
#include "tests/services/equipmentwindows/EquipmentWindowSteps.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"

#include <QComboBox>

using namespace fire;
using namespace fire::test;

namespace {

// The cast gives null for a window that isn't a detail dialog. aRefusedDetailStaysInItsDialog uses
// the result at once, so it has to be passed the window that an add button opened.
TfmEquipmentDetail* detailOf(QWidget* window)
{
    return qobject_cast<TfmEquipmentDetail*>(window);
}

// Opens the window of the kind ("HS", "IN", "BA") on the item.
bool onItem(const QString& kind, int id, const std::function<void(TfmEquipment*)>& act)
{
    // The window class is a template argument, so the kind known at run time has to be turned into
    // a fixed call here. Whatever isn't "HS" or "IN" falls through to the breathing window, so a
    // mistyped kind in a data row isn't reported. The result is that of inWindow, which other
    // tests read as "the window was left open".
    if (kind == QLatin1String("HS"))
        return inWindow<THosesform>(id, act);
    if (kind == QLatin1String("IN"))
        return inWindow<TInventoryForm>(id, act);
    return inWindow<TBreathingForm>(id, act);
}

// The tests compare this with the whole list of messages shown, so it must match the dialog's
// wording exactly, and a second message would fail them as well.
const QString noInformation = QStringLiteral("There is no information to update");

} // namespace

// Each test seeds rows through the session's fixture, opens a window with inWindow, works it in a
// lambda and copies what it sees into locals. The comparisons wait until the window has closed,
// because QCOMPARE and QVERIFY return from the function they stand in: within a lambda they would
// leave just the lambda, with the modal window still open. After that the stored rows are read
// back from the session's database and compared as text.
class EquipmentDetailsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each test and, for a test with a _data function, around each
    // of its rows. No row therefore sees what an earlier row stored.
    void init();
    void cleanup();

    void movesFollowTheHose();
    void aMoveFromWhereTheHoseIsAloneIsRefused();
    void cancelledDestinationKeepsTheMove();
    void recordsThatHoldNothingAreRefused_data();
    void recordsThatHoldNothingAreRefused();
    void aTestWithACodeIsListed();
    void aRefusedDetailStaysInItsDialog();
    void deletingADetailRowAsksNothing();
    void leavingTheDatesGroupStoresTheApparatus();
    void aTakenApparatusNumberIsRefusedAtSave();
    void aTakenApparatusNumberLeftByTabIsRefusedAtSave_data();
    void aTakenApparatusNumberLeftByTabIsRefusedAtSave();

private:
    // Holds the database, the fixture and the recorded messages of the running test. It is set in
    // init, so scalar and locationId can be used just between init and cleanup.
    std::unique_ptr<EquipmentWindowSession> session;

    QVariant scalar(const QString& sql) { return session->scalar(sql); }
    // Gives 0 when no location has the description, as an empty result converts to 0. The
    // description goes into the SQL text as it is, so it must not contain a quote.
    int locationId(const QString& description)
    {
        return scalar(QStringLiteral("SELECT EQUIPMENT_LOCATION_ID FROM EQUIPMENT_LOCATION "
                                     "WHERE LOCATION_DESCRIPTION = '%1'")
                          .arg(description))
            .toInt();
    }
};

void EquipmentDetailsTest::init()
{
    session = std::make_unique<EquipmentWindowSession>();
}

void EquipmentDetailsTest::cleanup()
{
    // A step still waiting here means that the window it was meant for did not open. Without this
    // check its assertions would have been skipped unnoticed.
    QVERIFY2(!ModalDriver::pending(), "a window never opened");
    // The data module has to be gone with its window; one left behind would carry open queries
    // into the next test. It is checked before the session, and with it the database, is dropped.
    QVERIFY(!dmEquipment);
    // A failed check above returns before this line. The session then lives on until init assigns
    // the next one.
    session.reset();
}

void EquipmentDetailsTest::movesFollowTheHose()
{
    // The picker can choose just from stored locations, so both have to exist before the window
    // opens.
    session->fixture.location(QStringLiteral("Station 1"));
    session->fixture.location(QStringLiteral("Engine 3"));
    QString firstFrom;
    QString secondFrom;
    QStringList listed;
    // Item 0 opens the window without a record, which is why the steps begin with Insert.
    inWindow<THosesform>(0, [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        typeInto(window, "dbePartId", QStringLiteral("H-7"));
        clickInto(window, "sbLocation", pickLocation(QStringLiteral("Station 1")));
        // Apply stores the hose, and that changes what the location button does. Before it, the
        // click opened the location picker; after it, the same button opens the move dialog.
        ModalDriver::click(window, QStringLiteral("bbApply"));
        clickInto(window, "sbLocation", [&](QWidget* move) {
            firstFrom = shown(move, "dbeMovedFrom");
            clickInto(move, "sbMovedTo", pickLocation(QStringLiteral("Engine 3")));
            ModalDriver::click(move, QStringLiteral("bbOK"));
        });
        // The list belongs to the window's module, so it has to be read while the window is open.
        Query& moves = window->Module().tqVHoseTracking;
        for (moves.first(); !moves.eof(); moves.next())
            listed << text(moves, "MOVED_FROM") + QStringLiteral(" > ") + text(moves, "MOVED_TO");
        // The second dialog is opened just to read where it starts from, then cancelled. It must
        // offer Engine 3, the end of the first move, although the hose's own row still says
        // Station 1. The cancel must leave no second row.
        clickInto(window, "sbLocation", [&](QWidget* move) {
            secondFrom = shown(move, "dbeMovedFrom");
            cancelWindow(move);
        });
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QCOMPARE(session->texts(), QStringList());
    QCOMPARE(firstFrom, QStringLiteral("Station 1"));
    QCOMPARE(secondFrom, QStringLiteral("Engine 3"));
    QCOMPARE(listed, QStringList{QStringLiteral("Station 1 > Engine 3")});
    // A single row proves that the cancelled second move stored nothing. The two columns hold
    // location ids, not descriptions, so the expected text is built with locationId.
    QCOMPARE(rowsAsText(session->tdb.db(),
                        QStringLiteral("SELECT DETAIL_TYPE_CODE, TYPE_CODE, LOCATION_MOVED_FROM, "
                                       "LOCATION_MOVED_TO FROM EQUIPMENT_DETAIL")),
             QStringList{QStringLiteral("HSTR|HS|%1|%2")
                             .arg(locationId(QStringLiteral("Station 1")))
                             .arg(locationId(QStringLiteral("Engine 3")))});
    // The hose keeps its original location; it has no description, so no unit.
    QCOMPARE(scalar(QStringLiteral("SELECT EQUIPMENT_LOCATION_ID FROM EQUIPMENT")).toInt(),
             locationId(QStringLiteral("Station 1")));
    QCOMPARE(session->fixture.count(QStringLiteral("UNITS")), 0);
}

void EquipmentDetailsTest::aMoveFromWhereTheHoseIsAloneIsRefused()
{
    // The fixture's text reads as kind, number and location after the @, which may contain a
    // space. Other tests add desc= for a description and +2 HSTS for two detail rows of that type.
    const int id = session->fixture.add(QStringLiteral("HS H-7 @Station 1"));
    bool closed = false;
    inWindow<THosesform>(id, [&](TfmEquipment* window) {
        // Nothing is picked, so OK meets a move without a destination. The dialog is expected to
        // give the message and close all the same, unlike a record that the database refuses,
        // which stays open. Should it stay open, the cancel lets the test go on and fail at the
        // check instead of hanging.
        clickInto(window, "sbLocation", [&](QWidget* move) {
            ModalDriver::click(move, QStringLiteral("bbOK"));
            closed = !move->isVisible();
            if (!closed)
                cancelWindow(move);
        });
    });
    QVERIFY(closed);
    QCOMPARE(session->texts(), QStringList{noInformation});
    QCOMPARE(session->fixture.count(QStringLiteral("EQUIPMENT_DETAIL")), 0);
}

void EquipmentDetailsTest::cancelledDestinationKeepsTheMove()
{
    const int id = session->fixture.add(QStringLiteral("HS H-7 @Station 1"));
    session->fixture.location(QStringLiteral("Engine 3"));
    QString kept;
    inWindow<THosesform>(id, [&](TfmEquipment* window) {
        clickInto(window, "sbLocation", [&](QWidget* move) {
            clickInto(move, "sbMovedTo", pickLocation(QStringLiteral("Engine 3")));
            // cancelWindow is itself the step here: the second picker is closed without a choice.
            // The destination picked before must survive, both in the box and in the row that OK
            // stores.
            clickInto(move, "sbMovedTo", cancelWindow);
            kept = shown(move, "dbeMovedTo");
            ModalDriver::click(move, QStringLiteral("bbOK"));
        });
    });
    QCOMPARE(kept, QStringLiteral("Engine 3"));
    QCOMPARE(scalar(QStringLiteral("SELECT LOCATION_MOVED_TO FROM EQUIPMENT_DETAIL")).toInt(),
             locationId(QStringLiteral("Engine 3")));
}

void EquipmentDetailsTest::recordsThatHoldNothingAreRefused_data()
{
    // "box" and "typed" say what is entered, and an empty box means that OK is pressed on an
    // untouched dialog. "stored" is the expected row as type, DESCRIPTION_1 and cost. When it is
    // empty, the record must be refused with a message.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("addButton");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // The pressure ends up in DESCRIPTION_1, the same column that takes a rebuild's part number.
    // An empty column shows as "null" in the row text.
    QTest::newRow("hose test, pressure alone") << "HS H-1 @Rack"
                                               << "sbAddTest"
                                               << "dbePressure"
                                               << "250"
                                               << "HSTS|250|null";
    QTest::newRow("hose test, nothing") << "HS H-1 @Rack"
                                        << "sbAddTest"
                                        << ""
                                        << ""
                                        << "";
    // A cost is enough to make a rebuild worth storing, whereas the maintenance row below is
    // refused with nothing but a cost. What counts as empty thus differs between the kinds of
    // detail.
    QTest::newRow("rebuild, cost alone") << "BA S-1 @Rack"
                                         << "sbAddRebuild"
                                         << "dbeCost"
                                         << "45.50"
                                         << "BARB|null|45.50";
    QTest::newRow("rebuild, part number alone") << "BA S-1 @Rack"
                                                << "sbAddRebuild"
                                                << "dbePartNumber"
                                                << "P-9"
                                                << "BARB|P-9|null";
    // Typing 12.00 as the cost does not count as information for a maintenance record: the message
    // is expected and no row.
    QTest::newRow("maintenance, cost alone") << "IN B-1 @Rack"
                                             << "sbAddMaintenance"
                                             << "dbeCost"
                                             << "12.00"
                                             << "";
    QTest::newRow("apparatus test, nothing") << "BA S-1 @Rack"
                                             << "sbAddTest"
                                             << ""
                                             << ""
                                             << "";
}

void EquipmentDetailsTest::recordsThatHoldNothingAreRefused()
{
    QFETCH(QString, item);
    QFETCH(QString, addButton);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    const int id = session->fixture.add(item);
    int listed = -1;
    // The first two letters of the item text are its kind, so "HS H-1 @Rack" opens the hose
    // window.
    onItem(item.left(2), id, [&](TfmEquipment* window) {
        clickInto(window, qPrintable(addButton), [&](QWidget* dialog) {
            if (!box.isEmpty()) {
                typeInto(dialog, qPrintable(box), typed);
                // Moving to the date leaves the typed box, as a user would on the way to OK. The
                // date itself isn't changed, so it can't be what makes the record count as filled.
                focusOn(dialog, "dtpDate");
            }
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
            // Rows that store and rows that are refused share these steps. The dialog is cancelled
            // if it is still there, so that control returns to the equipment window in either
            // case.
            if (dialog->isVisible())
                cancelWindow(dialog);
        });
        const QString kind = item.left(2);
        // Picks the list that shows the new record. The breathing window has one list for rebuilds
        // and one for tests, so there the add button decides as well as the kind.
        Query& list = kind == QLatin1String("IN")   ? window->Module().tqVInventoryMaintenance
                      : kind == QLatin1String("HS") ? window->Module().tqVHoseTest
                                                    : (addButton == QLatin1String("sbAddRebuild")
                                                           ? window->Module().tqVBreathingRebuild
                                                           : window->Module().tqVBreathingTest);
        listed = list.recordCount();
    });
    QCOMPARE(session->texts(), stored.isEmpty() ? QStringList{noInformation} : QStringList());
    // The cast makes the cost arrive as text with its decimals, so 45.50 can be compared as
    // written.
    QCOMPARE(rowsAsText(session->tdb.db(), QStringLiteral("SELECT DETAIL_TYPE_CODE, DESCRIPTION_1, "
                                                          "CAST(COST AS VARCHAR(20)) "
                                                          "FROM EQUIPMENT_DETAIL")),
             stored.isEmpty() ? QStringList() : QStringList{stored});
    // Checks the window's own list as well as the table: the list must be refreshed after a store
    // and stay empty after a refusal.
    QCOMPARE(listed, stored.isEmpty() ? 0 : 1);
}

void EquipmentDetailsTest::aTestWithACodeIsListed()
{
    // The code is attached to its heading by looking the title up. If there were no such heading,
    // the SELECT would insert nothing, findText would give -1 and the test would fail on the
    // listed description.
    session->tdb.exec(
        QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                       "TITLE_ID, 'FLOW', 'Flow test' FROM FIRECODEHEADING WHERE TITLE = "
                       "'BREATHING TESTING'"));
    const int id = session->fixture.add(QStringLiteral("BA S-1 @Rack desc=Pack"));
    QString listed;
    inWindow<TBreathingForm>(id, [&](TfmEquipment* window) {
        clickInto(window, "sbAddTest", [&](QWidget* dialog) {
            auto* codes = qobject_cast<QComboBox*>(control(dialog, "dblcCode"));
            const int flow = codes->findText(QStringLiteral("Flow test"));
            codes->setCurrentIndex(flow);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user. The signal is sent by hand so that whatever listens for it takes the code
            // over.
            emit codes->activated(flow);
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
        });
        // The list shows the code's description, while the table stores the short code: "Flow
        // test" here, FLOW in ACTION_TAKEN_CODE below.
        listed = text(window->Module().tqVBreathingTest, "CODE_DESCRIPTION");
    });
    QCOMPARE(session->texts(), QStringList());
    QCOMPARE(listed, QStringLiteral("Flow test"));
    QCOMPARE(
        rowsAsText(session->tdb.db(), QStringLiteral("SELECT DETAIL_TYPE_CODE, ACTION_TAKEN_CODE "
                                                     "FROM EQUIPMENT_DETAIL")),
        QStringList{QStringLiteral("BATS|FLOW")});
}

void EquipmentDetailsTest::aRefusedDetailStaysInItsDialog()
{
    const int id = session->fixture.add(QStringLiteral("HS H-1 @Rack"));
    // Prepares the table for refusals without starting them. They are switched on by refuse
    // further down, so the hose and the dialog can be set up undisturbed.
    TestRefusals::add(session->tdb, {QStringLiteral("EQUIPMENT_DETAIL")});
    bool stayedOpen = false;
    QString kept;
    bool closedAfterwards = false;
    inWindow<THosesform>(id, [&](TfmEquipment* window) {
        clickInto(window, "sbAddTest", [&](QWidget* dialog) {
            typeInto(dialog, "dbePressure", QStringLiteral("250"));
            // Refusing starts after the pressure is typed and just before OK, so the store itself
            // is what fails.
            TestRefusals::refuse(session->tdb, QStringLiteral("EQUIPMENT_DETAIL"));
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
            stayedOpen = dialog->isVisible();
            // Reads the dialog's record rather than its box: the value must still be in the record
            // after the failed store, or the second OK would have nothing to store.
            kept = text(detailOf(dialog)->Record(), "PRESSURE");
            // Lifts the refusal. The second OK is pressed with nothing retyped and must store the
            // same record and close the dialog.
            TestRefusals::refuse(session->tdb, QString());
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
            closedAfterwards = !dialog->isVisible();
            if (!closedAfterwards)
                cancelWindow(dialog);
        });
    });
    QVERIFY(stayedOpen);
    QCOMPARE(kept, QStringLiteral("250"));
    QVERIFY(closedAfterwards);
    // One message for two presses of OK: the first reports the refusal, the second succeeds
    // silently.
    QCOMPARE(session->answerer.shown().size(), 1);
    QVERIFY2(session->answerer.shown().first().text.contains(QLatin1String("refused by the test")),
             qPrintable(session->answerer.shown().first().text));
    QCOMPARE(
        rowsAsText(session->tdb.db(), QStringLiteral("SELECT DETAIL_TYPE_CODE, DESCRIPTION_1 FROM "
                                                     "EQUIPMENT_DETAIL")),
        QStringList{QStringLiteral("HSTS|250")});
}

void EquipmentDetailsTest::deletingADetailRowAsksNothing()
{
    const int id = session->fixture.add(QStringLiteral("HS H-1 @Rack +2 HSTS +1 HSTR"));
    int listed = -1;
    inWindow<THosesform>(id, [&](TfmEquipment* window) {
        // Deletes the test that the list stands on. No answer is queued, and the empty message
        // list checked below shows that no question came up.
        ModalDriver::click(window, QStringLiteral("sbDeleteTest"));
        listed = window->Module().tqVHoseTest.recordCount();
    });
    QCOMPARE(session->texts(), QStringList());
    QCOMPARE(listed, 1);
    // Of two tests and one move, one test and the move remain, so the delete took a single row and
    // did not touch the other type. GROUP BY 1 groups by the first selected column.
    QCOMPARE(
        rowsAsText(session->tdb.db(), QStringLiteral("SELECT DETAIL_TYPE_CODE, COUNT(*) FROM "
                                                     "EQUIPMENT_DETAIL GROUP BY 1 ORDER BY 1")),
        (QStringList{QStringLiteral("HSTR|1"), QStringLiteral("HSTS|1")}));
}

void EquipmentDetailsTest::leavingTheDatesGroupStoresTheApparatus()
{
    session->fixture.location(QStringLiteral("Station 2"));
    QStringList storedMeanwhile;
    inWindow<TBreathingForm>(0, [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        typeInto(window, "dbePartId", QStringLiteral("SCBA-9"));
        typeInto(window, "dbeDescription", QStringLiteral("Pack"));
        clickInto(window, "sbLocation", pickLocation(QStringLiteral("Station 2")));
        typeInto(window, "dbeAssetNumber", QStringLiteral("A-77"));
        // Moving to the brand box leaves the group that holds the asset number, and that alone
        // must store the apparatus. The query runs right after it, before OK or Apply has been
        // pressed.
        focusOn(window, "dbeBrand");
        storedMeanwhile =
            rowsAsText(session->tdb.db(), QStringLiteral("SELECT TYPE_CODE, PART_ID, "
                                                         "MODEL_NUMBER, ASSET_NUMBER, FDID "
                                                         "FROM EQUIPMENT"));
    });
    QCOMPARE(session->texts(), QStringList());
    // The null is the model number, which was not typed. The FDID wasn't typed either; the window
    // supplies it for a new record.
    QCOMPARE(storedMeanwhile, QStringList{QStringLiteral("BA|SCBA-9|null|A-77|12345")});
}

void EquipmentDetailsTest::aTakenApparatusNumberIsRefusedAtSave()
{
    session->fixture.add(QStringLiteral("BA SCBA-1 @Station 2"));
    bool sentBack = false;
    bool leftOpen = inWindow<TBreathingForm>(0, [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        // Differs from the stored SCBA-1 in case and by a trailing blank, and still has to count
        // as the same number.
        typeInto(window, "dbePartId", QStringLiteral("scba-1 "));
        focusOn(window, "dbeRegulatorNumber");
        // Lets waiting events run before the focus is read, so that a return to the number box
        // counts even if it is posted rather than immediate.
        QCoreApplication::processEvents();
        sentBack = window->focusWidget() == control(window, "dbePartId");
        clickInto(window, "sbLocation", pickLocation(QStringLiteral("Station 2")));
        ModalDriver::click(window, QStringLiteral("bbApply"));
    });
    QVERIFY(leftOpen);
    QVERIFY(sentBack);
    // One message for both steps, leaving the box and pressing Apply, and the table keeps just the
    // fixture's row.
    QCOMPARE(session->texts(), QStringList{QStringLiteral("Part ID already in Use")});
    QCOMPARE(session->fixture.count(QStringLiteral("EQUIPMENT")), 1);
}

// As the user leaves the box: Tab, then Apply at once. The first Apply says why.
void EquipmentDetailsTest::aTakenApparatusNumberLeftByTabIsRefusedAtSave_data()
{
    QTest::addColumn<bool>("stored");
    // A new record starts without a number of its own. The second row changes SCBA-2 into a number
    // that belongs to another record.
    QTest::newRow("new apparatus") << false;
    QTest::newRow("stored apparatus renumbered") << true;
}

// As the user leaves the box: Tab, then a click on Apply. The first Apply says why.
void EquipmentDetailsTest::aTakenApparatusNumberLeftByTabIsRefusedAtSave()
{
    QFETCH(bool, stored);
    session->fixture.add(QStringLiteral("BA SCBA-1 @Station 2"));
    // Id 0 opens the window empty, and Insert starts the record. With a real id the window opens
    // on SCBA-2, which already has its location, so the Insert and location steps are left out.
    const int second = stored ? session->fixture.add(QStringLiteral("BA SCBA-2 @Station 2")) : 0;
    QStringList beforeApply;
    bool leftOpen = inWindow<TBreathingForm>(second, [&](TfmEquipment* window) {
        if (!stored)
            ModalDriver::click(window, QStringLiteral("bbInsert"));
        typeInto(window, "dbePartId", QStringLiteral("scba-1"));
        // Sends a real key event to whatever has the focus, so the box is left by the window's own
        // tab handling instead of by a direct change of focus as in the test before.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (!stored)
            clickInto(window, "sbLocation", pickLocation(QStringLiteral("Station 2")));
        // Messages from leaving the box or picking the location are set aside here. Just those
        // that come after this point are compared, so the test holds whether or not the window has
        // already spoken.
        beforeApply = session->texts();
        QTest::mouseClick(control(window, "bbApply"), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    QVERIFY(leftOpen);
    const QStringList shown = session->texts();
    QCOMPARE(shown.mid(beforeApply.size()), QStringList{QStringLiteral("Part ID already in Use")});
    // Both spellings are counted, because the typed number would be stored in lower case. The one
    // match is the fixture's SCBA-1, so neither the new nor the renumbered apparatus took the
    // number.
    QCOMPARE(session
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT WHERE PART_ID = "
                                         "'SCBA-1' OR PART_ID = 'scba-1'"))
                 .toInt(),
             1);
}

// The .moc include below brings in the meta-object code for the Q_OBJECT class declared in this
// .cpp; without it the program would not link.
FIRE_TEST_MAIN(EquipmentDetailsTest)
#include "tst_equipmentdetails.moc"
