// The multi-code picker driven as a user would: the two lists as filled from the queries,
// the item limit and the NFIRS none/undetermined codes that exclude every other, and the
// result, which is the chosen codes (it used to be their descriptions, so a code whose
// description had changed came back empty and two codes of one description both became the
// first).
#include "core/codes/TfmSelectMultiCodesDlg.h"
#include "core/codes/TSelectMultiCodes.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The name must belong to a list widget of the dialog: for another kind of child the cast gives
// null, and the callers use the result at once.
QListWidget* list(QWidget* window, const char* name)
{
    return qobject_cast<QListWidget*>(ModalDriver::child(window, QLatin1String(name)));
}

// Gives the texts in display order, each as "code=description", so one comparison checks content
// and sorting together.
QStringList items(const QListWidget* l)
{
    QStringList texts;
    for (int i = 0; i < l->count(); ++i)
        texts << l->item(i)->text();
    return texts;
}

// Selects the items of these codes, as a user's clicks with Ctrl would.
void select(QListWidget* l, const QStringList& codes)
{
    l->clearSelection();
    // Matches the code kept under Qt::UserRole, not the shown text, so "N" does not also pick
    // "NN". A code without an item is passed over silently, and a code held by two items, as 14 is
    // once everything has been moved left, selects both.
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSelected(codes.contains(l->item(i)->data(Qt::UserRole).toString()));
}

// Moves items through the real button, so the selection replaces whatever was selected on the left
// before. A code that is not on the left at that moment is not moved.
void include(QWidget* window, const QStringList& codes)
{
    select(list(window, "SrcList"), codes);
    ModalDriver::click(window, QStringLiteral("IncludeBtn"));
}

bool enabled(QWidget* window, const char* button)
{
    return ModalDriver::child(window, QLatin1String(button))->isEnabled();
}

} // namespace

// Qt Test runs all functions on one object, so the tables, queries and picker are shared members
// that init() rebuilds before each function and each data row. Most tests go through run() and the
// modal picker; the last two call the dialog's own methods without showing it.
class SelectMultiCodesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsShowCodesAndStoredCodes();
    void storedItemLeavesTheLeftOnlyWhenExactlyTheSame_data();
    void storedItemLeavesTheLeftOnlyWhenExactlyTheSame();
    void itemLimit_data();
    void itemLimit();
    void noneAndUndeterminedStandAlone_data();
    void noneAndUndeterminedStandAlone();
    void theChosenCodesComeBack();
    void cancelHandsBackNothing();
    void movingItems();
    void draggingBetweenTheLists();

private:
    // Runs the picker with the actions, answering its result.
    bool run(const std::function<void(QWidget*)>& act, int limit = 3);
    // The dialog as the picker fills it, for the moves themselves.
    void fill(TfmSelectMultiCodesDlg& dialog);

    // Declared ahead of the queries, so it is also destroyed after them.
    test::WindowTestFixture fixture;
    std::unique_ptr<Query> source;
    std::unique_ptr<Query> stored;
    // Holds plain pointers to the two queries above and does not outlive a test in a usable state:
    // init() sets it up again with the new ones.
    TSelectMultiCodes picker;
};

void SelectMultiCodesTest::init()
{
    fixture.start();
    fixture.tdb->exec(
        QStringLiteral("CREATE TABLE PICK_SOURCE (CODE VARCHAR(4), DESCRIPTION VARCHAR(100))"));
    fixture.tdb->exec(
        QStringLiteral("CREATE TABLE PICK_STORED (ACTIONTAKEN VARCHAR(4), CODEDESC VARCHAR(100))"));
    // Each odd row serves a test: 11 starts in lower case for the exact comparison, 14 differs
    // from its stored description, 30 and 31 share one description, and N, NN and UU are the codes
    // that must stand alone. That makes 14 rows, on which the counts expected below depend.
    const char* codes[][2] = {{"10", "Fire control"}, {"11", "extinguishment"}, {"12", "Salvage"},
                              {"13", "Fire lines"},   {"14", "Current text"},   {"15", "Search"},
                              {"16", "Rescue"},       {"17", "Ventilate"},      {"18", "Overhaul"},
                              {"30", "Shared"},       {"31", "Shared"},         {"N", "None"},
                              {"NN", "None taken"},   {"UU", "Undetermined"}};
    // The texts go straight into the statement, so none of them may contain an apostrophe.
    for (const auto& c : codes)
        fixture.tdb->exec(QStringLiteral("INSERT INTO PICK_SOURCE VALUES ('%1', '%2')")
                              .arg(QLatin1String(c[0]), QLatin1String(c[1])));
    // Same code and description as the source row, so this item is on the right only and the left
    // list starts with 14 - 1 = 13 items.
    fixture.tdb->exec(QStringLiteral("INSERT INTO PICK_STORED VALUES ('12', 'Salvage')"));
    // Stored with the description it had then.
    fixture.tdb->exec(QStringLiteral("INSERT INTO PICK_STORED VALUES ('14', 'Old text')"));
    source = std::make_unique<Query>(QStringLiteral("FIRE"),
                                     QStringLiteral("SELECT * FROM PICK_SOURCE"));
    stored = std::make_unique<Query>(QStringLiteral("FIRE"),
                                     QStringLiteral("SELECT * FROM PICK_STORED"));
    // A fresh picker drops the Selected list and the item limit left by the previous test.
    picker = TSelectMultiCodes();
    picker.FieldName = QStringLiteral("ACTIONTAKEN");
    picker.Caption = QStringLiteral("Select Actions Taken Dialog");
    picker.SrcCaption = QStringLiteral("Actions:");
    picker.DstCaption = QStringLiteral("Selected Actions:");
    picker.Sourcetq = source.get();
    picker.Desttq = stored.get();
}

void SelectMultiCodesTest::cleanup()
{
    // A handler still waiting means that an expected dialog never opened; it would otherwise fire
    // in a later test.
    QVERIFY(!ModalDriver::pending());
    // The queries go before the fixture that set up the database they work on.
    stored.reset();
    source.reset();
    fixture.stop();
}

bool SelectMultiCodesTest::run(const std::function<void(QWidget*)>& act, int limit)
{
    picker.ItemLimit = limit;
    // The handler has to be registered before Execute, which does not return until the dialog is
    // closed. For the same reason the actions may capture a test's local variables by reference.
    ModalDriver::onNextModal([act](QWidget* window) {
        act(window);
        // A picker left open is closed, so a fault fails the test, not hangs it.
        if (window->isVisible())
            qobject_cast<QDialog*>(window)->reject();
    });
    return picker.Execute();
}

void SelectMultiCodesTest::fill(TfmSelectMultiCodesDlg& dialog)
{
    // Stands in for the picker's own preparation, without captions or an item limit. FormShow is
    // called by hand because the dialog is never shown, and it comes last because it fills the
    // lists from the queries set here.
    dialog.FieldName = picker.FieldName;
    dialog.tqSource = source.get();
    dialog.tqDest = stored.get();
    dialog.FormShow();
}

void SelectMultiCodesTest::listsShowCodesAndStoredCodes()
{
    QStringList left, right, labels;
    QString caption;
    // The starting values are the opposite of what is expected, so the checks fail if the handler
    // never runs. The checks themselves stand after run(), since a failing QVERIFY inside the
    // lambda would leave only the lambda.
    bool include = false, exclude = false, helpShown = true;
    QVERIFY(!run([&](QWidget* window) {
        caption = window->windowTitle();
        left = items(list(window, "SrcList"));
        right = items(list(window, "DstList"));
        // Reading the text as a property works without knowing the widget class of the labels.
        for (const char* label : {"SrcLabel", "DstLabel"})
            labels << ModalDriver::child(window, QLatin1String(label))->property("text").toString();
        include = enabled(window, "IncludeBtn");
        exclude = enabled(window, "ExcludeBtn");
        // isHidden() asks whether the button itself was hidden, independently of whether its
        // window is on screen.
        helpShown = !ModalDriver::child(window, QStringLiteral("HelpBtn"))->isHidden();
        ModalDriver::click(window, QStringLiteral("CancelBtn"));
    }));
    QCOMPARE(caption, QStringLiteral("Select Actions Taken Dialog"));
    QCOMPARE(labels,
             (QStringList{QStringLiteral("Actions:"), QStringLiteral("Selected Actions:")}));
    // Sorted by the item text without regard to case; a stored code leaves the left list only
    // when its item is the same, so one stored under an old description stays offered.
    QCOMPARE(left, (QStringList{"10=Fire control", "11=extinguishment", "13=Fire lines",
                                "14=Current text", "15=Search", "16=Rescue", "17=Ventilate",
                                "18=Overhaul", "30=Shared", "31=Shared", "N=None", "NN=None taken",
                                "UU=Undetermined"}));
    // The right list shows the description as stored, not the current one from the source table.
    QCOMPARE(right, (QStringList{"12=Salvage", "14=Old text"}));
    QVERIFY(include && exclude);
    QVERIFY(!helpShown);
}

void SelectMultiCodesTest::storedItemLeavesTheLeftOnlyWhenExactlyTheSame_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("offered");
    QTest::newRow("the same") << "extinguishment" << false;
    // A comparison without regard to case would take these off the left list.
    QTest::newRow("capitalised") << "Extinguishment" << true;
    QTest::newRow("upper case") << "EXTINGUISHMENT" << true;
    // The blank must survive both the database and the comparison; trimming on either side would
    // take the item off the left list.
    QTest::newRow("trailing blank") << "extinguishment " << true;
}

void SelectMultiCodesTest::storedItemLeavesTheLeftOnlyWhenExactlyTheSame()
{
    QFETCH(QString, description);
    QFETCH(bool, offered);
    fixture.tdb->exec(QStringLiteral("DELETE FROM PICK_STORED"));
    // The value is bound as a parameter, so it is stored exactly as given, with its case and
    // trailing blank.
    Query add(QStringLiteral("FIRE"), QStringLiteral("INSERT INTO PICK_STORED VALUES ('11', :D)"));
    add.paramByName(QStringLiteral("D")).setValue(description);
    add.execSql();
    QStringList left, right;
    // The actions only look; run() then rejects the dialog, and its result is of no interest here.
    run([&](QWidget* window) {
        left = items(list(window, "SrcList"));
        right = items(list(window, "DstList"));
    });
    QCOMPARE(right, QStringList{QStringLiteral("11=") + description});
    QCOMPARE(left.contains(QStringLiteral("11=extinguishment")), offered);
    // The stored table now holds a single row, so the left list has all 14 source items, or 13
    // when the stored one matches exactly.
    QCOMPARE(left.size(), offered ? 14 : 13);
}

void SelectMultiCodesTest::itemLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<bool>("clearFirst");

    // The two stored items count towards the limit: 6 added and 2 stored make 8, which is still
    // allowed.
    QTest::newRow("8 of 8") << 8 << QStringList{"10", "11", "13", "15", "16", "17"} << false;
    // 7 added and 2 stored make 9, one over the limit.
    QTest::newRow("9 of 8") << 8 << QStringList{"10", "11", "13", "15", "16", "17", "18"} << false;
    // A limit of 0 is a real limit and does not mean unlimited: the right list is emptied first,
    // and a single item is already refused.
    QTest::newRow("one of 0") << 0 << QStringList{"10"} << true;
    QTest::newRow("none of 0") << 0 << QStringList{} << true;
}

void SelectMultiCodesTest::itemLimit()
{
    QFETCH(int, limit);
    QFETCH(QStringList, added);
    QFETCH(bool, clearFirst);
    int chosen = 0;
    bool refused = false;
    const bool ok = run(
        [&](QWidget* window) {
            if (clearFirst)
                ModalDriver::click(window, QStringLiteral("ExAllBtn"));
            include(window, added);
            chosen = list(window, "DstList")->count();
            ModalDriver::click(window, QStringLiteral("OKBtn"));
            // OK closes the dialog when it accepts, so a window still visible afterwards means a
            // refusal.
            refused = window->isVisible();
            if (refused) {
                // One item fewer, and OK is granted.
                select(list(window, "DstList"), {added.first()});
                ModalDriver::click(window, QStringLiteral("ExcludeBtn"));
                ModalDriver::click(window, QStringLiteral("OKBtn"));
            }
        },
        limit);
    QCOMPARE(refused, chosen > limit);
    // For 9 of 8 the first OK is refused, one item goes back and 9 - 1 = 8 passes, so the picker
    // still ends with true.
    QCOMPARE(ok, chosen - (refused ? 1 : 0) <= limit);
    if (refused) {
        // Exactly one message: the second OK, after the item was taken off, must not add another.
        QCOMPARE(fixture.answers->shown().size(), 1);
        QCOMPARE(fixture.answers->shown().first().text,
                 QStringLiteral("You can only Select %1 Items.").arg(limit));
    } else {
        QVERIFY(fixture.answers->shown().isEmpty());
    }
}

void SelectMultiCodesTest::noneAndUndeterminedStandAlone_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("none with another") << QStringList{"N", "10"} << false;
    QTest::newRow("none alone") << QStringList{"N"} << true;
    QTest::newRow("undetermined with another") << QStringList{"UU", "10"} << false;
    QTest::newRow("undetermined alone") << QStringList{"UU"} << true;
    // Both codes are exclusive, yet they exclude each other as well, so two of them are refused
    // like one with an ordinary code.
    QTest::newRow("two none codes") << QStringList{"N", "NN"} << false;
    QTest::newRow("ordinary codes") << QStringList{"10", "11"} << true;
}

void SelectMultiCodesTest::noneAndUndeterminedStandAlone()
{
    QFETCH(QStringList, chosen);
    QFETCH(bool, accepted);
    bool stayedOpen = false;
    const bool ok = run([&](QWidget* window) {
        // The stored items 12 and 14 have to leave first, or even a code meant to stand alone
        // would have company. At most two codes are then chosen, below the default limit of 3, so
        // only the exclusion rule can refuse.
        ModalDriver::click(window, QStringLiteral("ExAllBtn"));
        include(window, chosen);
        ModalDriver::click(window, QStringLiteral("OKBtn"));
        stayedOpen = window->isVisible();
    });
    // After a refusal the dialog is still open and run() rejects it, which makes the result false.
    QCOMPARE(ok, accepted);
    QCOMPARE(stayedOpen, !accepted);
    if (accepted) {
        QVERIFY(fixture.answers->shown().isEmpty());
        QCOMPARE(picker.Selected.size(), chosen.size());
    } else {
        QCOMPARE(fixture.answers->shown().size(), 1);
        QCOMPARE(fixture.answers->shown().first().text,
                 QStringLiteral("None or Undetermined can not be selected with other codes."));
    }
}

void SelectMultiCodesTest::theChosenCodesComeBack()
{
    QVERIFY(run(
        [](QWidget* window) {
            // Taking 12 off leaves 14, and the two codes added next bring the list to exactly the
            // limit of 3.
            select(list(window, "DstList"), {QStringLiteral("12")});
            ModalDriver::click(window, QStringLiteral("ExcludeBtn"));
            // Given in reverse on purpose of the check below: the result follows the sorted right
            // list, not the order of choosing.
            include(window, {QStringLiteral("31"), QStringLiteral("30")});
            ModalDriver::click(window, QStringLiteral("OKBtn"));
        },
        3));
    // In the order of the right list; the old description and the shared one do not matter.
    QCOMPARE(picker.Selected,
             (QStringList{QStringLiteral("14"), QStringLiteral("30"), QStringLiteral("31")}));
}

void SelectMultiCodesTest::cancelHandsBackNothing()
{
    // A value from before shows that Execute clears the result on Cancel instead of leaving it
    // untouched.
    picker.Selected = QStringList{QStringLiteral("earlier")};
    QVERIFY(!run([](QWidget* window) {
        include(window, {QStringLiteral("10")});
        ModalDriver::click(window, QStringLiteral("CancelBtn"));
    }));
    QVERIFY(picker.Selected.isEmpty());
    // Moving an item in the dialog does not write to the stored table, which keeps its two rows.
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM PICK_STORED")).toInt(), 2);
}

void SelectMultiCodesTest::movingItems()
{
    TfmSelectMultiCodesDlg dialog;
    fill(dialog);
    QListWidget& left = dialog.SrcList();
    QListWidget& right = dialog.DstList();

    // A double click while nothing is selected moves nothing.
    left.clearSelection();
    dialog.SrcListDblClick();
    QCOMPARE(left.count(), 13);

    // These stand at places 2 and 4 of the left list, counted from 0. Once they are gone, place 2
    // holds code 14, which is the item expected to be selected below.
    select(&left, {QStringLiteral("13"), QStringLiteral("15")});
    dialog.SrcListDblClick();
    QCOMPARE(items(&right),
             (QStringList{"12=Salvage", "13=Fire lines", "14=Old text", "15=Search"}));
    // The list that lost items selects the item now at the first place moved from.
    QCOMPARE(left.currentItem()->text(), QStringLiteral("14=Current text"));
    QCOMPARE(left.selectedItems().size(), 1);

    ModalDriver::click(&dialog, QStringLiteral("IncAllBtn"));
    QCOMPARE(left.count(), 0);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("IncludeBtn"))->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("IncAllBtn"))->isEnabled());
    ModalDriver::click(&dialog, QStringLiteral("ExAllBtn"));
    QCOMPARE(right.count(), 0);
    // The 13 items first on the left plus the 2 stored ones; moving back does not merge items of
    // the same code.
    QCOMPARE(left.count(), 15);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("ExcludeBtn"))->isEnabled());
    // The old and the current item of code 14 are both back on the left.
    QVERIFY(items(&left).contains(QStringLiteral("14=Old text")));
    QVERIFY(items(&left).contains(QStringLiteral("14=Current text")));
}

void SelectMultiCodesTest::draggingBetweenTheLists()
{
    TfmSelectMultiCodesDlg dialog;
    fill(dialog);
    QListWidget& left = dialog.SrcList();
    QListWidget& right = dialog.DstList();
    // The first argument is the widget dragged from and the second the viewport under the mouse.
    // Only a drag from one list to the other is accepted, so the same list and a source that is no
    // list are both turned down.
    QVERIFY(dialog.ListDragOver(&left, right.viewport()));
    QVERIFY(!dialog.ListDragOver(&left, left.viewport()));
    QVERIFY(!dialog.ListDragOver(&dialog, right.viewport()));

    // Selected in the order 18, 10, but the drop has to sort them in among the items already on
    // the right.
    select(&left, {QStringLiteral("18"), QStringLiteral("10")});
    dialog.ListDragDrop(&left, right.viewport());
    QCOMPARE(items(&right),
             (QStringList{"10=Fire control", "12=Salvage", "14=Old text", "18=Overhaul"}));
    // A drop on the list dragged from changes nothing.
    select(&right, {QStringLiteral("12")});
    dialog.ListDragDrop(&right, right.viewport());
    QCOMPARE(right.count(), 4);
}

FIRE_TEST_MAIN(SelectMultiCodesTest)
#include "tst_selectmulticodes.moc"
