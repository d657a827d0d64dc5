// The three equipment searches: a typed beginning lists the items that begin with it in the
// option's order and narrows with each character, a quote is text, a blank option lists every
// item, the Help button follows the kind, and the picked ID is 0 from an empty list and kept
// when the window is closed.
#include "services/equipment/TfmEquipmentSearch.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace fire;

namespace {

// Runs the hose, inventory and breathing searches over one small set of items that init stores in
// a fresh database for each data row. dialogOf makes the dialog for a kind, chooseOption sets the
// search option, key clicks fill the search box, and listed reads back the first column of the
// current result. The dialogs are shown without a modal loop, so a test can type, click and then
// read result() and SelectedId directly. The expected lists depend on exactly the items stored in
// init, so adding one there changes them.
std::unique_ptr<TfmEquipmentSearch> dialogOf(const QString& kind)
{
    if (kind == QLatin1String("hoses"))
        return std::make_unique<TfmHoseSearch>();
    if (kind == QLatin1String("inventory"))
        return std::make_unique<TfmInventorySearch>();
    return std::make_unique<TfmBreathingSearch>();
}

QLineEdit* searchBox(QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("edSearch"));
}

void chooseOption(QWidget* dialog, int index)
{
    auto* options = dialog->findChild<QComboBox*>(QStringLiteral("cbSearchOptions"));
    options->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made by the
    // user. It is emitted by hand so the dialog reacts even when the index is already the current
    // one.
    emit options->activated(index);
}

// The first column of the list in front.
QStringList listed(TfmEquipmentSearch& dialog)
{
    // The result may hand out its rows in batches, so it is fetched to the end first. Otherwise a
    // long list would be compared only in part.
    while (dialog.CurrentResult().canFetchMore({}))
        dialog.CurrentResult().fetchMore({});
    QStringList first;
    // The last argument limits each row to its first column, and trimmed() below drops padding
    // blanks.
    for (const QString& row : test::TestRows::ofModel(dialog.CurrentResult(), QLatin1Char('|'), 1))
        first << row.trimmed();
    return first;
}

} // namespace

class EquipmentSearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void search_data();
    void search();
    void eachCharacterNarrows();
    void helpFollowsTheKind_data();
    void helpFollowsTheKind();
    void picking_data();
    void picking();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    // Key of hose H-10, stored by init and so renewed for every data row.
    int h10 = 0;
};

void EquipmentSearchTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    test::EquipmentFixture fixture(*tdb);
    // The items go in out of order, H-2 before H-1 and SCBA-2 before SCBA-1, so a sorted list
    // can't come from the order of insertion. Each kind also has one number with a quote in it.
    for (const char* line :
         {"HS H-2 @Rack", "HS H-1 @Rack", "HS O'NEIL-1 @Rack", "IN BOLT @Shed desc=Bolt cutter",
          "IN AXE @Rack desc=Axe", "IN O'RING @Rack desc=O-ring", "BA SCBA-2 @Rack desc=MSA G1",
          "BA SCBA-1 @Engine desc=Scott X3", "BA O'B-1 @Rack desc=Spare"})
        fixture.add(QString::fromLatin1(line));
    // Added apart from the others because its key is needed by the picking test.
    h10 = fixture.add(QStringLiteral("HS H-10 @Engine"));
}

void EquipmentSearchTest::cleanup()
{
    tdb.reset();
}

void EquipmentSearchTest::search_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    // The list's first column; a blank option's rows sorted, since it keeps no order.
    QTest::addColumn<QStringList>("expected");

    // Numbers sort as text: H-10 comes before H-2 because "1" is less than "2".
    const QStringList hoses{"H-1", "H-10", "H-2", "O'NEIL-1"};
    QTest::newRow("hoses: every one by number") << "hoses" << 0 << "" << hoses;
    // A beginning is not an exact match, so H-10 is listed along with H-1.
    QTest::newRow("hoses: a beginning") << "hoses" << 0 << "H-1" << QStringList{"H-1", "H-10"};
    QTest::newRow("hoses: a quote is text") << "hoses" << 0 << "O'" << QStringList{"O'NEIL-1"};
    QTest::newRow("hoses: nothing begins so") << "hoses" << 0 << "Z" << QStringList{};
    // With this option the first column is the location. There is one row for each hose and not
    // one for each location, so "Rack" appears three times.
    QTest::newRow("hoses: by location")
        << "hoses" << 2 << "" << QStringList{"Engine", "Rack", "Rack", "Rack"};
    QTest::newRow("hoses: location beginning") << "hoses" << 2 << "En" << QStringList{"Engine"};
    QTest::newRow("hoses: the blank option") << "hoses" << 4 << "" << hoses;
    QTest::newRow("inventory: by part number")
        << "inventory" << 0 << "" << QStringList{"AXE", "BOLT", "O'RING"};
    QTest::newRow("inventory: a quote is text")
        << "inventory" << 0 << "O'" << QStringList{"O'RING"};
    QTest::newRow("inventory: by description")
        << "inventory" << 1 << "" << QStringList{"Axe", "Bolt cutter", "O-ring"};
    // The typed text leaves out O'B-1, and the other two come back in order of number.
    QTest::newRow("breathing: by number")
        << "breathing" << 0 << "SCBA" << QStringList{"SCBA-1", "SCBA-2"};
    QTest::newRow("breathing: a quote is text") << "breathing" << 0 << "O'" << QStringList{"O'B-1"};
    QTest::newRow("breathing: by location")
        << "breathing" << 3 << "" << QStringList{"Engine", "Rack", "Rack"};
    QTest::newRow("breathing: the first blank option")
        << "breathing" << 9 << "" << QStringList{"O'B-1", "SCBA-1", "SCBA-2"};
    QTest::newRow("breathing: the second blank option")
        << "breathing" << 10 << "" << QStringList{"O'B-1", "SCBA-1", "SCBA-2"};
}

void EquipmentSearchTest::search()
{
    QFETCH(QString, kind);
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    auto dialog = dialogOf(kind);
    dialog->show();
    chooseOption(dialog.get(), option);
    // Works out which options are blank: 4 and up for hoses, 9 and up for breathing, none for
    // inventory. Breathing option 3 fails the first test, and options 4 to 8 would pass it but
    // fail the last one.
    const bool blank = option >= 4 && kind != QLatin1String("inventory") &&
                       (kind == QLatin1String("hoses") || option >= 9);
    // A blank option disables the search box, which is why the rows for blank options type
    // nothing.
    QCOMPARE(searchBox(dialog.get())->isEnabled(), !blank);
    if (!typed.isEmpty())
        QTest::keyClicks(searchBox(dialog.get()), typed);
    QStringList rows = listed(*dialog);
    if (blank)
        rows.sort();
    QCOMPARE(rows, expected);
}

void EquipmentSearchTest::eachCharacterNarrows()
{
    TfmHoseSearch dialog;
    dialog.show();
    // The characters add up in the box, so the searches are for "H", "H-", "H-1" and "H-10".
    // O'NEIL-1 drops out with the first one.
    const QList<QPair<QChar, QStringList>> steps{
        {QLatin1Char('H'), {"H-1", "H-10", "H-2"}},
        {QLatin1Char('-'), {"H-1", "H-10", "H-2"}},
        {QLatin1Char('1'), {"H-1", "H-10"}},
        {QLatin1Char('0'), {"H-10"}},
    };
    for (const auto& [typed, expected] : steps) {
        QTest::keyClicks(searchBox(&dialog), QString(typed));
        QCOMPARE(listed(dialog), expected);
    }
    // Another option clears the text and lists every hose again in its order.
    chooseOption(&dialog, 2);
    // Had "H-10" stayed in the box, the search by location would find nothing, since no location
    // begins with it. The four hoses below confirm that the search was run again without it.
    QVERIFY(searchBox(&dialog)->text().isEmpty());
    QCOMPARE(listed(dialog).size(), 4);
}

void EquipmentSearchTest::helpFollowsTheKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("help");

    QTest::newRow("hoses") << "hoses"
                           << "Hoses Search Dialog" << true;
    QTest::newRow("inventory") << "inventory"
                               << "Inventory Search Dialog" << true;
    QTest::newRow("breathing") << "breathing"
                               << "Breathing Search Dialog" << false;
}

void EquipmentSearchTest::helpFollowsTheKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(bool, help);

    auto dialog = dialogOf(kind);
    QCOMPARE(dialog->windowTitle(), title);
    // The help context is the same for all three kinds, including breathing, whose Help button is
    // hidden.
    QCOMPARE(dialog->property("helpContext").toInt(), 106);
    // The dialog is not shown in this test, so isVisible() would be false for every button.
    // isHidden() tells whether the button itself was hidden.
    QCOMPARE(!dialog->findChild<QPushButton*>(QStringLiteral("btnHelp"))->isHidden(), help);
}

void EquipmentSearchTest::picking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    // -1: the ID of hose H-10.
    QTest::addColumn<int>("selected");

    QTest::newRow("the current item") << "H-10"
                                      << "btnSelect" << true << -1;
    // No hose begins with "Z". Select still accepts the dialog, and the 77 set beforehand is
    // replaced by 0.
    QTest::newRow("from an empty list") << "Z"
                                        << "btnSelect" << true << 0;
    QTest::newRow("closing keeps what was there") << "H-10"
                                                  << "btnClose" << false << 77;
}

void EquipmentSearchTest::picking()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    QFETCH(int, selected);

    TfmHoseSearch dialog;
    // A preset other than 0, so that a kept value can be told from one that was cleared.
    dialog.SelectedId = 77;
    dialog.show();
    QTest::keyClicks(searchBox(&dialog), typed);
    dialog.findChild<QPushButton*>(button)->click();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // Qt Test calls picking_data before init has stored the hose, so the data row can't hold the
    // real key. It carries -1, which is exchanged for h10 here.
    QCOMPARE(dialog.SelectedId, selected == -1 ? h10 : selected);
}

FIRE_TEST_MAIN(EquipmentSearchTest)
#include "tst_equipmentsearch.moc"
