// The equipment windows as a user works them: opened from the main window with and without
// the right, or by a launcher with an item; an inventory item typed in, its total cost and
// unit; the refusals of a save; Prior and Next over changed items; Cancel after Apply; and
// the delete of an item with its details.
#include "core/app/Access.h"
#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "platform/ui/Messages.h"
#include "services/equipment/InventoryTotalCost.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TfmEquipmentSearch.h"
#include "services/equipmentwindows/TBreathingForm.h"
#include "services/equipmentwindows/THosesform.h"
#include "services/equipmentwindows/TInventoryForm.h"
#include "shell/MainCommands.h"
#include "tests/services/equipmentwindows/EquipmentWindowSteps.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTimer>

using namespace fire;
using namespace fire::test;

namespace {

// The rights are granted to this user and the commands are run as this user. Both must use the
// same number, or a granted right would have no effect.
constexpr int userId = 7;

// Any modal window that opens is closed and noted.
class StrayWindows {
public:
    // Watches for a window that should not open. A modal window blocks the call that opened it,
    // but its event loop still runs timers, so the slot can reject the window and let the call
    // return. The test then fails on "seen" instead of hanging. The lambda holds this object's
    // address, and the connection ends with timer_, which is a member.
    StrayWindows()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this]() {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = true;
                // A modal window that isn't a QDialog is noted but not closed.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
        // The timer repeats, so a second window that opens after the first was rejected is caught
        // too.
        timer_.start(100);
    }
    // Stays true once set, so it can be read after the window has gone.
    bool seen = false;

private:
    QTimer timer_;
};

bool anyItemOpen()
{
    // The module may not exist, and that counts as nothing open. One of the three item queries is
    // enough for true, whichever window is being tested.
    return dmEquipment && (dmEquipment->tqHoses.isOpen() || dmEquipment->tqInventory.isOpen() ||
                           dmEquipment->tqBreathing.isOpen());
}

} // namespace

namespace {

// The two factors of an inventory item's total, the unit cost typed last or first.
void typeFactors(QWidget* window, const QString& quantity, const QString& unitCost, bool costLast)
{
    // The order matters because the total depends on both boxes. The box typed last completes the
    // product, so it is the one blamed when the total doesn't fit. The caller still has to move
    // the focus on afterwards, or that last box has not been left.
    if (costLast) {
        typeInto(window, "dbeQuantity", quantity);
        typeInto(window, "dbeUnitCost", unitCost);
    } else {
        typeInto(window, "dbeUnitCost", unitCost);
        typeInto(window, "dbeQuantity", quantity);
    }
}

} // namespace

// The tests drive real windows over the session's database. inWindow opens a window on an item, or
// empty for id 0, runs the steps and tells whether the window was still open after them. Values
// are copied out of the lambda and compared afterwards, since a failing QCOMPARE inside it would
// leave just the lambda. The session also records each message and answers questions from a queue,
// so an answer has to be queued before the click that asks.
class EquipmentWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsOpenTheirWindow_data();
    void commandsOpenTheirWindow();
    void launcherShowsOneItem_data();
    void launcherShowsOneItem();
    void newInventoryItem();
    void overLongHoseNumberIsCutToItsColumn();
    void totalCostAfterLeavingEitherBox_data();
    void totalCostAfterLeavingEitherBox();
    void negativeQuantityIsRefusedOnce();
    void negativeDeclaredValueIsRefused_data();
    void negativeDeclaredValueIsRefused();
    void aTotalTooLargeIsRefusedByName_data();
    void aTotalTooLargeIsRefusedByName();
    void totalCostRounding_data();
    void totalCostRounding();
    void refusedSaveKeepsTheWindowOpen_data();
    void refusedSaveKeepsTheWindowOpen();
    void cancelledPickerKeepsTheLocation();
    void nextAsksAboutTheChangedItem_data();
    void nextAsksAboutTheChangedItem();
    void cancelAfterApplyKeepsWhatApplySaved();
    void findWithoutChoiceEmptiesTheWindow();
    void deleteRemovesTheItemWithItsDetails_data();
    void deleteRemovesTheItemWithItsDetails();

private:
    // Made anew for each test and each data row by init, so stored items, queued answers and
    // recorded messages do not carry over.
    std::unique_ptr<EquipmentWindowSession> session;

    QVariant scalar(const QString& sql) { return session->scalar(sql); }
};

void EquipmentWindowsTest::init()
{
    session = std::make_unique<EquipmentWindowSession>();
}

void EquipmentWindowsTest::cleanup()
{
    // Fails the test if a prepared step was not used because its window did not open.
    QVERIFY2(!ModalDriver::pending(), "a window never opened");
    // Closing the window must also have released the data module. This is checked while the
    // session, and so the database, still exists.
    QVERIFY(!dmEquipment);
    session.reset();
}

void EquipmentWindowsTest::commandsOpenTheirWindow_data()
{
    // "item" is the number of the right that opens the window: 3 for hoses, 1 for inventory, 5 for
    // breathing apparatus. The caption is empty in the rows without the right, as the test ends
    // there before it compares titles.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("caption");

    QTest::newRow("hoses") << "aiHose" << 3 << true << "Hoses Maintenance";
    QTest::newRow("hoses, no right") << "aiHose" << 3 << false << "";
    QTest::newRow("inventory") << "aiEquipment" << 1 << true << "Inventory";
    QTest::newRow("inventory, no right") << "aiEquipment" << 1 << false << "";
    QTest::newRow("breathing apparatus") << "aiSCBA" << 5 << true << "Breathing Apparatus";
    QTest::newRow("breathing apparatus, no right") << "aiSCBA" << 5 << false << "";
}

void EquipmentWindowsTest::commandsOpenTheirWindow()
{
    QFETCH(QString, command);
    QFETCH(int, item);
    QFETCH(bool, granted);
    QFETCH(QString, caption);

    // Shows the denial once to learn its text, so the test doesn't repeat the wording. The record
    // is then cleared, otherwise this message would be counted with those of the command.
    ShowAccessDenied();
    const QString denial = session->answerer.shown().last().text;
    session->answerer.clear();
    // The two other rights are granted in either case. For hoses without the right, 1 and 5 are
    // given and 3 is missing, so the refusal can come just from the missing 3.
    if (granted)
        TestAccess::grant(userId, 7, item, 1);
    // The other rights of the page do not open this window.
    for (int other : {1, 3, 5})
        if (other != item)
            TestAccess::grant(userId, 7, other, 1);
    const CommandTable commands = MainCommands();
    const Command* found = commands.find(command);
    // Guards the two calls of run below, which dereference the pointer.
    QVERIFY(found && found->launcher);

    if (!granted) {
        // Has to be alive before the command runs, because a window opened in error would block
        // inside run.
        const StrayWindows stray;
        CommandTable::run(*found, userId, nullptr);
        QVERIFY(!stray.seen);
        QCOMPARE(session->texts(), QStringList{denial});
        return;
    }
    QString title;
    // These start with the values that fail, so the checks below can't pass if the step does not
    // run.
    bool dataArea = true;
    bool opened = true;
    bool barUsable = false;
    // Registered before run, because run does not return until the window closes. The step must
    // therefore end by closing the window itself.
    ModalDriver::onNextModal([&](QWidget* window) {
        title = window->windowTitle();
        dataArea = control(window, "Panel1")->isEnabled();
        barUsable =
            control(window, "paControls")->isEnabled() && control(window, "bbInsert")->isEnabled();
        opened = anyItemOpen();
        cancelWindow(window);
    });
    CommandTable::run(*found, userId, nullptr);
    QCOMPARE(title, caption);
    // Opened from the main window without an item, the data area is disabled and no item query is
    // open, but the button bar works, so the user can go on to Insert.
    QVERIFY(!dataArea);
    QVERIFY(!opened);
    QVERIFY(barUsable);
    QVERIFY(session->answerer.shown().isEmpty());
}

void EquipmentWindowsTest::launcherShowsOneItem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");
    // The wording depends on the kind: the hose window speaks of a Hose ID, the other two of an
    // Equipment ID.
    QTest::addColumn<QString>("message");

    QTest::newRow("hose") << "HS" << true << "";
    QTest::newRow("hose gone") << "HS" << false << "Hose ID was not found";
    QTest::newRow("inventory") << "IN" << true << "";
    QTest::newRow("inventory gone") << "IN" << false << "Equipment ID was not found";
    QTest::newRow("apparatus") << "BA" << true << "";
    QTest::newRow("apparatus gone") << "BA" << false << "Equipment ID was not found";
}

void EquipmentWindowsTest::launcherShowsOneItem()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QFETCH(QString, message);

    // The item is added even when it should be missing. Deleting it afterwards gives an id that
    // was valid once, as a launcher with an outdated item would pass.
    const int id = session->fixture.add(kind + QStringLiteral(" N-1 @Rack desc=Thing"));
    if (!exists)
        session->tdb.exec(QStringLiteral("DELETE FROM EQUIPMENT WHERE ID = %1").arg(id));
    bool dataArea = false;
    bool hidden = false;
    QString number;
    // One set of steps for all three windows. "hidden" is true just when Insert, Find and Delete
    // are all invisible.
    const auto look = [&](TfmEquipment* window) {
        dataArea = control(window, "Panel1")->isEnabled();
        hidden = !control(window, "bbInsert")->isVisible() &&
                 !control(window, "bbFind")->isVisible() &&
                 !control(window, "bbDelete")->isVisible();
        number = shown(window, "dbePartId");
    };
    // The window class is a template argument, so each kind needs its own call.
    if (kind == QLatin1String("HS"))
        inWindow<THosesform>(id, look);
    else if (kind == QLatin1String("IN"))
        inWindow<TInventoryForm>(id, look);
    else
        inWindow<TBreathingForm>(id, look);
    QCOMPARE(session->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dataArea, exists);
    // A launcher that finds its item ties the window to it and hides the buttons that would lead
    // away or delete it. If the item is gone, the data area is disabled and the buttons are not
    // all hidden.
    QCOMPARE(hidden, exists);
    QCOMPARE(number, exists ? QStringLiteral("N-1") : QString());
}

void EquipmentWindowsTest::newInventoryItem()
{
    // The picker offers stored locations, so this one has to exist before the window opens.
    session->fixture.location(QStringLiteral("Engine 1 - Compartment 3"));
    QString fdid;
    QString units;
    QString total;
    const bool leftOpen = inWindow<TInventoryForm>(0, [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        // Read straight after Insert, before anything is typed, so it shows what the window fills
        // in by itself.
        fdid = shown(window, "dbeFDID");
        typeInto(window, "dbePartId", QStringLiteral("BOLT38"));
        typeInto(window, "dbeDescription", QStringLiteral("Bolts 3/8"));
        clickInto(window, "sbLocation", pickLocation(QStringLiteral("Engine 1 - Compartment 3")));
        typeInto(window, "dbeQuantity", QStringLiteral("3"));
        typeInto(window, "dbeUnitCost", QStringLiteral("2.5"));
        // Leaves the unit cost box, which makes the total: 3 times 2.5 is 7.50. The unit box is
        // read as it stands, and it must already hold EA although nobody typed it.
        focusOn(window, "dbeItemUnit");
        units = shown(window, "dbeItemUnit");
        total = shown(window, "dbeTotalCost");
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QVERIFY(!leftOpen);
    QCOMPARE(session->texts(), QStringList());
    QCOMPARE(fdid, QStringLiteral("12345"));
    QCOMPARE(units, QStringLiteral("EA"));
    QCOMPARE(total, QStringLiteral("7.50"));
    // The casts bring the amounts as text with two decimals, so the typed 2.5 is expected back as
    // 2.50.
    QCOMPARE(rowsAsText(session->tdb.db(),
                        QStringLiteral("SELECT TYPE_CODE, PART_ID, DESCRIPTION, FDID, "
                                       "QUANTITY, CAST(UNIT_COST AS VARCHAR(20)), "
                                       "CAST(TOTAL_COST AS VARCHAR(20)), ITEM_UNIT "
                                       "FROM EQUIPMENT")),
             QStringList{QStringLiteral("IN|BOLT38|Bolts 3/8|12345|3|2.50|7.50|EA")});
    // Saving the item also makes a unit that carries its part number as the vehicle id and has the
    // type INVENTORY. The join would drop a unit without a valid type, and the test would then
    // fail.
    QCOMPARE(rowsAsText(session->tdb.db(),
                        QStringLiteral("SELECT U.VEHICLE_ID, T.TYPE_DESC FROM UNITS U "
                                       "JOIN UNIT_TYPES T ON T.UNIT_TYPE_ID = "
                                       "U.UNIT_TYPE_ID")),
             QStringList{QStringLiteral("BOLT38|INVENTORY")});
}

// A hose number typed past its column used to reach the engine, which refused the save with
// its raw "string right truncation".
void EquipmentWindowsTest::overLongHoseNumberIsCutToItsColumn()
{
    session->fixture.location(QStringLiteral("Station 1"));
    // The number has 35 characters and the column takes 30, so HOSE-2024-ENGINE-7-SUPPLY-LINE
    // should be stored and the final -0042 cut off.
    const QString number = QStringLiteral("HOSE-2024-ENGINE-7-SUPPLY-LINE-0042");
    const bool leftOpen = inWindow<THosesform>(0, [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        typeInto(window, "dbePartId", number);
        clickInto(window, "sbLocation", pickLocation(QStringLiteral("Station 1")));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QVERIFY(!leftOpen);
    QCOMPARE(session->texts(), QStringList());
    // TRIM takes off blanks around the stored number, so just its characters are compared.
    QCOMPARE(rowsAsText(session->tdb.db(), QStringLiteral("SELECT TRIM(PART_ID) FROM EQUIPMENT")),
             QStringList{number.left(30)});
}

void EquipmentWindowsTest::totalCostAfterLeavingEitherBox_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<bool>("costLast");
    QTest::addColumn<QString>("total");

    // The same factors are typed in both orders, since leaving either box has to produce the
    // total.
    QTest::newRow("leaving the unit cost") << "3"
                                           << "2.5" << true << "7.50";
    QTest::newRow("leaving the quantity") << "3"
                                          << "2.5" << false << "7.50";
    // A binary floating-point product of 3 and 0.10 isn't exactly 0.30, so this row keeps an eye
    // on decimal arithmetic.
    QTest::newRow("cents stay exact") << "3"
                                      << "0.10" << true << "0.30";
    // An empty factor makes the total 0.00 rather than leaving it blank.
    QTest::newRow("no quantity counts 0") << ""
                                          << "2.5" << true << "0.00";
}

void EquipmentWindowsTest::totalCostAfterLeavingEitherBox()
{
    QFETCH(QString, quantity);
    QFETCH(QString, unitCost);
    QFETCH(bool, costLast);
    QFETCH(QString, total);

    const int id = session->fixture.add(QStringLiteral("IN BOLT38 @Rack desc=Bolts"));
    QString shownTotal;
    inWindow<TInventoryForm>(id, [&](TfmEquipment* window) {
        typeFactors(window, quantity, unitCost, costLast);
        // Leaves the box typed last. Until then its text has not been taken over, and the total
        // would lack that factor.
        focusOn(window, "dbeBrand");
        shownTotal = shown(window, "dbeTotalCost");
    });
    QCOMPARE(shownTotal, total);
    // Cancel dropped it all.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT WHERE TOTAL_COST IS NOT NULL"))
                 .toInt(),
             0);
}

void EquipmentWindowsTest::negativeQuantityIsRefusedOnce()
{
    // The window's own reaction to the focus moving used to write the box again: a refused
    // quantity gave two boxes, and a negative one was stored.
    const int id = session->fixture.add(QStringLiteral("IN BOLT39 @Rack desc=Bolts"));
    // The messages are copied while the window is still open, right after the box is left, so that
    // whatever closing it may add isn't counted.
    QStringList onLeaving;
    QString field;
    inWindow<TInventoryForm>(id, [&](TfmEquipment* window) {
        typeInto(window, "dbeQuantity", QStringLiteral("-3"));
        focusOn(window, "dbeBrand");
        onLeaving = session->texts();
        field = shown(window, "dbeQuantity");
    });
    QCOMPARE(onLeaving, QStringList{QStringLiteral("Quantity cannot be negative.")});
    // The refused text stays in the box for correction instead of being replaced by the old value.
    QCOMPARE(field, QStringLiteral("-3"));
    // The negative number must not reach the table, not even through the way the window is closed.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT WHERE QUANTITY < 0")).toInt(),
             0);
}

void EquipmentWindowsTest::negativeDeclaredValueIsRefused_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    // The column name serves twice: to look for stored negatives, and to make sure the message
    // doesn't show it to the user.
    QTest::addColumn<QString>("column");
    QTest::newRow("rebuild interval") << "BA SCBA-1 @Station 2 desc=Pack"
                                      << "dbeRebuildInterval"
                                      << "REBUILD_INTERVAL";
    QTest::newRow("hose size") << "HS H-7 @Engine 1"
                               << "dbeItemSize"
                               << "ITEM_SIZE";
    QTest::newRow("hose length") << "HS H-7 @Engine 1"
                                 << "dbeItemLength"
                                 << "ITEM_LENGTH";
}

// The columns declare that they cannot be negative; the windows hold to it without a rule of
// their own.
void EquipmentWindowsTest::negativeDeclaredValueIsRefused()
{
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QString, column);
    const int id = session->fixture.add(item);
    QStringList onLeaving;
    QString field;
    // The box name varies by row, but the brand box is in both windows, so it can serve as the
    // place to move to.
    const auto look = [&](TfmEquipment* window) {
        typeInto(window, qPrintable(box), QStringLiteral("-12"));
        focusOn(window, "dbeBrand");
        onLeaving = session->texts();
        field = shown(window, qPrintable(box));
    };
    if (item.startsWith(QLatin1String("BA")))
        inWindow<TBreathingForm>(id, look);
    else
        inWindow<THosesform>(id, look);
    // Just the end of the message is fixed, as the field's label comes before it. The raw column
    // name, such as REBUILD_INTERVAL, must not appear there.
    QCOMPARE(onLeaving.size(), 1);
    QVERIFY2(onLeaving.first().endsWith(QStringLiteral(" cannot be negative.")) &&
                 !onLeaving.first().contains(column),
             qPrintable(onLeaving.first()));
    QCOMPARE(field, QStringLiteral("-12"));
    // A column name can't be bound as a parameter, so it is put into the SQL text. It comes from
    // the fixed rows above.
    QCOMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT WHERE %1 < 0").arg(column)).toInt(),
        0);
}

void EquipmentWindowsTest::aTotalTooLargeIsRefusedByName_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<bool>("costLast");
    QTest::addColumn<QString>("refusedBox"); // empty: nothing refused
    QTest::addColumn<QString>("stored");     // after Apply: quantity|unit cost|total

    // 99999999999 times 100000000 is 9999999999900000000, which is beyond a signed 64-bit integer
    // even without decimals. The factor typed last is refused, here the unit cost, and Apply then
    // leaves all three columns null, including the quantity that was acceptable on its own.
    QTest::newRow("the unit cost that overflows") << "99999999999"
                                                  << "100000000" << true << "Unit Cost"
                                                  << "null|null|null";
    // The same numbers in the other order: the unit cost is already accepted, so the quantity
    // takes the blame. In the row after this one, 99999999999 times 1.00 gives 99999999999.00,
    // which fits and must be stored to the cent.
    QTest::newRow("the quantity that overflows") << "99999999999"
                                                 << "100000000" << false << "Quantity"
                                                 << "null|null|null";
    // Its total fits its column: it used to overflow on the way and keep the quantity with a
    // total of 0.00.
    QTest::newRow("a large quantity whose total fits") << "99999999999"
                                                       << "1.00" << true << ""
                                                       << "99999999999|1.00|99999999999.00";
}

// Quantity 99999999999, then any Unit Cost answered "Arithmetic overflow" for the total, yet
// Apply stored the quantity with the unit cost 1.00 and a total of 0.00. The total is part of
// its factors' check: the box whose value gives a total out of range is refused by its own
// name, and Apply stores nothing until the window is consistent.
void EquipmentWindowsTest::aTotalTooLargeIsRefusedByName()
{
    QFETCH(QString, quantity);
    QFETCH(QString, unitCost);
    QFETCH(bool, costLast);
    QFETCH(QString, refusedBox);
    QFETCH(QString, stored);
    const int id = session->fixture.add(QStringLiteral("IN BOLT40 @Rack desc=Bolts"));
    QStringList onLeaving;
    QString refusedText;
    QString total;
    inWindow<TInventoryForm>(id, [&](TfmEquipment* window) {
        typeFactors(window, quantity, unitCost, costLast);
        focusOn(window, "dbeBrand");
        onLeaving = session->texts();
        // Looks at the box that was typed last, as that is the one expected to be refused.
        refusedText = shown(window, costLast ? "dbeUnitCost" : "dbeQuantity");
        total = shown(window, "dbeTotalCost");
        // Apply is pressed while the refused text is still in its box. The query after the window
        // closes shows whether anything got through.
        ModalDriver::click(window, QStringLiteral("bbApply"));
    });
    if (refusedBox.isEmpty()) {
        QCOMPARE(onLeaving, QStringList());
    } else {
        QCOMPARE(onLeaving.size(), 1);
        // The message has to name both the box to correct and the total that doesn't fit, each in
        // quotes and by its label.
        QVERIFY2(onLeaving.first().contains(QStringLiteral("'%1'").arg(refusedBox)) &&
                     onLeaving.first().contains(QStringLiteral("'Total Cost'")),
                 qPrintable(onLeaving.first()));
        // The refused text stays in its box for retyping; the total is made without it.
        QCOMPARE(refusedText, costLast ? unitCost : quantity);
        // The refused factor counts as empty, and an empty factor makes the total 0.00.
        QCOMPARE(total, QStringLiteral("0.00"));
    }
    // The id is bound by name, and the row is read after the window has closed, so it shows just
    // what Apply stored.
    QCOMPARE(rowsAsText(session->tdb.db(),
                        QStringLiteral("SELECT QUANTITY, CAST(UNIT_COST AS VARCHAR(30)), "
                                       "CAST(TOTAL_COST AS VARCHAR(30)) FROM EQUIPMENT "
                                       "WHERE ID = :ID"),
                        {{QStringLiteral("ID"), id}}),
             QStringList{stored});
}

void EquipmentWindowsTest::totalCostRounding_data()
{
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QVariant>("unitCost");
    QTest::addColumn<QString>("total");

    // Half a cent goes to the even neighbour: 0.5 times 0.05 is 0.025 and becomes 0.02, while 1.5
    // times 0.05 is 0.075 and becomes 0.08. The quantities 0.5 and 1.5 are exact in binary and the
    // cost is given as text, so both products really are halves.
    QTest::newRow("a half cent down to even")
        << QVariant(0.5) << QVariant(QStringLiteral("0.05")) << "0.02";
    QTest::newRow("a half cent up to even")
        << QVariant(1.5) << QVariant(QStringLiteral("0.05")) << "0.08";
    QTest::newRow("more than half rounds up")
        << QVariant(0.75) << QVariant(QStringLiteral("0.11")) << "0.08";
    // A null cost is taken as 0 instead of making the total null.
    QTest::newRow("an empty cost counts 0") << QVariant(4) << QVariant() << "0.00";
    // Decimal(1999, 2) is 19.99, and 7 times that is 139.93. The cost may thus arrive as a Decimal
    // as well as text.
    QTest::newRow("a decimal cost")
        << QVariant(7) << QVariant::fromValue(Decimal(1999, 2)) << "139.93";
}

void EquipmentWindowsTest::totalCostRounding()
{
    QFETCH(QVariant, quantity);
    QFETCH(QVariant, unitCost);
    QFETCH(QString, total);
    // Calls the calculation directly, with no window. This reaches cases such as fractional
    // quantities without depending on what the quantity box accepts.
    QCOMPARE(InventoryTotalCost(quantity, unitCost).toString(), total);
}

void EquipmentWindowsTest::refusedSaveKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("message");

    // Both rows cancel the location picker, so this one lacks the number and the location. Just
    // the Part ID message is expected, which fixes the order of the checks: number first, location
    // second, and a stop at the first failure.
    QTest::newRow("no part number") << ""
                                    << "Part ID may not be Blank";
    QTest::newRow("location picker cancelled") << "BOLT38"
                                               << "Location may not be Blank";
}

void EquipmentWindowsTest::refusedSaveKeepsTheWindowOpen()
{
    QFETCH(QString, part);
    QFETCH(QString, message);

    session->fixture.location(QStringLiteral("Rack"));
    bool editing = false;
    const bool leftOpen = inWindow<TInventoryForm>(0, [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbInsert"));
        typeInto(window, "dbePartId", part);
        typeInto(window, "dbeDescription", QStringLiteral("Bolts"));
        // The new item has no earlier location to fall back on, so cancelling the picker leaves it
        // blank.
        clickInto(window, "sbLocation", cancelWindow);
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Read after OK was refused: the record must still be in edit, so that the user can
        // correct it and lose nothing.
        editing = window->Items().isEditing();
    });
    QVERIFY(leftOpen);
    QVERIFY(editing);
    QCOMPARE(session->texts(), QStringList{message});
    // A refused item must leave neither its own row nor a unit made for it.
    QCOMPARE(session->fixture.count(QStringLiteral("EQUIPMENT")), 0);
    QCOMPARE(session->fixture.count(QStringLiteral("UNITS")), 0);
}

void EquipmentWindowsTest::cancelledPickerKeepsTheLocation()
{
    const int id = session->fixture.add(QStringLiteral("BA SCBA-1 @Station 2 desc=Pack"));
    // Gives the picker a second location, so that a window which wrongly took some entry on cancel
    // could be noticed.
    session->fixture.location(QStringLiteral("Station 9"));
    QString location;
    inWindow<TBreathingForm>(id, [&](TfmEquipment* window) {
        clickInto(window, "sbLocation", cancelWindow);
        location = shown(window, "dbeLocation");
        // OK is pressed after the cancelled picker, so the stored row is checked too and not just
        // the box.
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    QCOMPARE(location, QStringLiteral("Station 2"));
    QCOMPARE(session->texts(), QStringList());
    QCOMPARE(scalar(QStringLiteral("SELECT L.LOCATION_DESCRIPTION FROM EQUIPMENT E JOIN "
                                   "EQUIPMENT_LOCATION L ON L.EQUIPMENT_LOCATION_ID = "
                                   "E.EQUIPMENT_LOCATION_ID"))
                 .toString(),
             QStringLiteral("Station 2"));
}

void EquipmentWindowsTest::nextAsksAboutTheChangedItem_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Yes stores the change") << true;
    QTest::newRow("No drops it") << false;
}

void EquipmentWindowsTest::nextAsksAboutTheChangedItem()
{
    QFETCH(bool, save);

    // The two numbers follow each other, so Next leads from A-1 to A-2 and Prior leads back.
    const int first = session->fixture.add(QStringLiteral("IN A-1 @Rack desc=First"));
    session->fixture.add(QStringLiteral("IN A-2 @Rack desc=Second"));
    // Queued before the window opens, since the question comes up in the middle of the click on
    // Next.
    session->answerer.queue(save ? QMessageBox::Yes : QMessageBox::No);
    QString after;
    QString backAgain;
    inWindow<TInventoryForm>(first, [&](TfmEquipment* window) {
        typeInto(window, "dbeBrand", QStringLiteral("Acme"));
        ModalDriver::click(window, QStringLiteral("nvNext"));
        after = shown(window, "dbePartId");
        // Nothing was changed on A-2, so going back must not ask again. The single message
        // expected below proves it.
        ModalDriver::click(window, QStringLiteral("nvPrior"));
        backAgain = shown(window, "dbeBrand");
    });
    // The trailing blank belongs to the question's text and is part of the comparison.
    QCOMPARE(session->texts(), QStringList{QStringLiteral("Save changes to prior record? ")});
    QCOMPARE(after, QStringLiteral("A-2"));
    // The brand is read again from the record reached by Prior, so it shows what was kept and not
    // what the box last held. After No it is empty, as the fixture gave the item no brand.
    QCOMPARE(backAgain, save ? QStringLiteral("Acme") : QString());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT WHERE BRAND = 'Acme'")).toInt(),
             save ? 1 : 0);
}

void EquipmentWindowsTest::cancelAfterApplyKeepsWhatApplySaved()
{
    const int id = session->fixture.add(QStringLiteral("HS H-1 @Rack"));
    const bool leftOpen = inWindow<THosesform>(id, [&](TfmEquipment* window) {
        typeInto(window, "dbeBrand", QStringLiteral("Applied"));
        ModalDriver::click(window, QStringLiteral("bbApply"));
        // A second edit after Apply opens the record again, so that Cancel has something to drop.
        typeInto(window, "dbeBrand", QStringLiteral("Dropped"));
        // Leaves the brand box, so "Dropped" has been taken into the record and isn't just
        // unfinished typing when Cancel comes.
        focusOn(window, "dbeIdNumber");
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    // Cancel closes the window without a question, and the value stored by Apply stays.
    QVERIFY(!leftOpen);
    QCOMPARE(session->texts(), QStringList());
    QCOMPARE(scalar(QStringLiteral("SELECT BRAND FROM EQUIPMENT")).toString(),
             QStringLiteral("Applied"));
}

void EquipmentWindowsTest::findWithoutChoiceEmptiesTheWindow()
{
    const int id = session->fixture.add(QStringLiteral("HS H-1 @Rack"));
    bool hiddenMeanwhile = false;
    QString found;
    // These start with the values that fail, so they count just if the steps below really read
    // them.
    bool dataArea = true;
    bool opened = true;
    inWindow<THosesform>(0, [&](TfmEquipment* window) {
        clickInto(window, "bbFind", [&](QWidget* search) {
            // Read from inside the search, as the equipment window is hidden just while the search
            // is open.
            hiddenMeanwhile = !window->isVisible();
            // The id is set before accept, because accept ends the search and the caller goes on
            // from there. The static_cast relies on bbFind opening a TfmEquipmentSearch.
            static_cast<TfmEquipmentSearch*>(search)->SelectedId = id;
            static_cast<QDialog*>(search)->accept();
        });
        found = shown(window, "dbePartId");
        // The second search is closed without a choice while H-1 is still shown. The window must
        // not fall back to that hose: it disables the data area and closes the item query.
        clickInto(window, "bbFind",
                  [](QWidget* search) { ModalDriver::click(search, QStringLiteral("btnClose")); });
        dataArea = control(window, "Panel1")->isEnabled();
        opened = anyItemOpen();
    });
    QVERIFY(hiddenMeanwhile);
    QCOMPARE(found, QStringLiteral("H-1"));
    QVERIFY(!dataArea);
    QVERIFY(!opened);
    QCOMPARE(session->texts(), QStringList());
}

void EquipmentWindowsTest::deleteRemovesTheItemWithItsDetails_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("question");

    // Each item has at least one detail of the type whose list is read below: HSTS for hoses, INMT
    // for inventory, BATS for apparatus. The hose is asked about in its own words, and the other
    // two share one question.
    QTest::newRow("hose") << "HS H-1 @Rack desc=Hose +2 HSTS +1 HSTR"
                          << "Are you sure that you wish to delete this hose ? ";
    QTest::newRow("inventory") << "IN B-1 @Rack desc=Bolts +3 INMT"
                               << "Are you sure that you wish to delete this item ? ";
    QTest::newRow("apparatus") << "BA S-1 @Rack desc=Pack +1 BATS +1 BARB"
                               << "Are you sure that you wish to delete this item ? ";
}

void EquipmentWindowsTest::deleteRemovesTheItemWithItsDetails()
{
    QFETCH(QString, item);
    QFETCH(QString, question);

    const int id = session->fixture.add(item);
    // left(3) takes the kind and its blank, so the second item is of the same kind as the deleted
    // one, for example "HS KEEP @Rack +1 INMT". Its single detail must survive, which catches a
    // delete that isn't limited to one id.
    const int other = session->fixture.add(item.left(3) + QStringLiteral("KEEP @Rack +1 INMT"));
    // A unit that belongs to no item in the test. It has to be the one unit left at the end.
    session->tdb.exec(QStringLiteral("INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC) VALUES "
                                     "('12345', 'X1', 'Kept')"));
    const int detailsBefore = session->fixture.count(QStringLiteral("EQUIPMENT_DETAIL"));
    int rowsListed = 0;
    bool dataArea = true;
    const auto act = [&](TfmEquipment* window) {
        ModalDriver::click(window, QStringLiteral("bbDelete"));
        // After the delete the window shows no item, so its data area must be disabled.
        dataArea = control(window, "Panel1")->isEnabled();
    };
    // The delete asks first, and the Yes has to be waiting before the button is clicked.
    session->answerer.queue(QMessageBox::Yes);
    if (item.startsWith(QLatin1String("HS"))) {
        inWindow<THosesform>(id, [&](TfmEquipment* window) {
            // Counted before the delete. It shows that the window really listed the details, so
            // the empty result afterwards means something.
            rowsListed = window->Module().tqVHoseTest.recordCount();
            act(window);
        });
    } else if (item.startsWith(QLatin1String("IN"))) {
        inWindow<TInventoryForm>(id, [&](TfmEquipment* window) {
            rowsListed = window->Module().tqVInventoryMaintenance.recordCount();
            act(window);
        });
    } else {
        inWindow<TBreathingForm>(id, [&](TfmEquipment* window) {
            rowsListed = window->Module().tqVBreathingTest.recordCount();
            act(window);
        });
    }
    QVERIFY(rowsListed > 0);
    QCOMPARE(session->texts(), QStringList{question});
    QVERIFY(!dataArea);
    // The item and its details are looked up separately, since detail rows could remain after
    // their item has gone.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT WHERE ID = %1").arg(id)).toInt(),
             0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT_DETAIL WHERE ID = %1").arg(id))
                 .toInt(),
             0);
    QCOMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPMENT_DETAIL WHERE ID = %1").arg(other))
            .toInt(),
        1);
    // The total must have dropped from what was there before. For the hose that is from 4 rows,
    // three of its own and one of the kept item, to 1.
    QVERIFY(session->fixture.count(QStringLiteral("EQUIPMENT_DETAIL")) < detailsBefore);
    QCOMPARE(session->fixture.count(QStringLiteral("UNITS")), 1);
}

// The .moc include below supplies the meta-object code for the test class, which is declared in
// this .cpp and not in a header.
FIRE_TEST_MAIN(EquipmentWindowsTest)
#include "tst_equipmentwindows.moc"
