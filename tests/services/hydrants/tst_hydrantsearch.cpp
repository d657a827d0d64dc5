// "Hydrant Search Dialog": each option lists what begins with the typed text (a typed %, _ or
// quote matching itself, where a LIKE used to make % a wildcard), in the option's column
// order, narrowing with every character; a district number that is not a whole number lists
// nothing and tells nothing; closing chooses nothing.
#include "platform/ui/Messages.h"
#include "services/hydrants/TfmHydrantsSearch.h"
#include "services/hydrants/THydrantLocator.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Reads the rows in the order the dialog's result holds them, so comparing the returned list
// checks the sorting as well.
QStringList numbersShown(TfmHydrantsSearch& dialog)
{
    QStringList numbers;
    PagedQueryResult& result = dialog.Result();
    for (int row = 0; row < result.rowCount(); ++row)
        numbers << result.value(row, QStringLiteral("HYDRANT_NO")).toString();
    return numbers;
}

} // namespace

// Both tests run against five hydrants that init stores anew for each row. One works the dialog's
// fields directly; the other runs it modally through THydrantLocator, as a caller would.
class HydrantSearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsWhatBeginsWithTheText_data();
    void listsWhatBeginsWithTheText();
    void closeChoosesNothingAndSelectChoosesTheRow_data();
    void closeChoosesNothingAndSelectChoosesTheRow();

private:
    test::WindowTestFixture rig;
    // Filled in by init, since the key is known only once the district is stored. The word "north"
    // in the data rows stands for it.
    int northId = 0;
};

// The hydrants are stored in neither number nor location order, so a list in stored order would
// fail. H1's location lacks the apostrophe of the three O'Neil ones, and X_1 is given no district.
void HydrantSearchTest::init()
{
    rig.start();
    test::HydrantFixture fixture;
    fixture.store(QStringLiteral("no=H10; location=O'Neil Street; district=South"));
    fixture.store(QStringLiteral("no=H2; location=Main St; district=South"));
    northId =
        fixture.store(QStringLiteral("no=H1-A; location=O'Neil%Street; district=North")).districtId;
    fixture.store(QStringLiteral("no=H1; location=ONeil Road; district=North"));
    fixture.store(QStringLiteral("no=X_1; location=O'Neil Square"));
}

void HydrantSearchTest::cleanup()
{
    rig.stop();
}

// The typed list holds successive full contents of the box, not single characters: "H1" is
// replaced by "H1-" in the narrowing row. Options 0, 1 and 2 are number, location and district.
void HydrantSearchTest::listsWhatBeginsWithTheText_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("number H1") << 0 << QStringList{"H1"} << QStringList{"H1", "H1-A", "H10"};
    QTest::newRow("number narrows") << 0 << QStringList{"H1", "H1-"} << QStringList{"H1-A"};
    QTest::newRow("number, nothing typed")
        << 0 << QStringList{} << QStringList{"H1", "H1-A", "H10", "H2", "X_1"};
    QTest::newRow("number, underscore is no wildcard")
        << 0 << QStringList{"X_"} << QStringList{"X_1"};
    // Taken as a wildcard, the underscore would have listed all four numbers that begin with H.
    QTest::newRow("number, underscore matches only itself")
        << 0 << QStringList{"H_"} << QStringList{};
    // A blank sorts before the percent sign, and Square before Street, which gives X_1, H10, H1-A.
    QTest::newRow("location, apostrophe")
        << 1 << QStringList{"O'Neil"} << QStringList{"X_1", "H10", "H1-A"};
    QTest::newRow("location, percent is no wildcard")
        << 1 << QStringList{"O'Neil%"} << QStringList{"H1-A"};
    // "1" stands inside H10, H1-A and X_1 but begins none of them.
    QTest::newRow("number, text inside is not found") << 0 << QStringList{"1"} << QStringList{};
    QTest::newRow("location, text inside is not found")
        << 1 << QStringList{"Street"} << QStringList{};
    // Kept as typed ("Main St"), found by the same text in capitals and in lower case.
    QTest::newRow("location in capitals") << 1 << QStringList{"MAIN ST"} << QStringList{"H2"};
    QTest::newRow("location in lower case") << 1 << QStringList{"main st"} << QStringList{"H2"};
    QTest::newRow("location in lower case, in the column's order")
        << 1 << QStringList{"o'neil"} << QStringList{"X_1", "H10", "H1-A"};
    QTest::newRow("number in lower case")
        << 0 << QStringList{"h1"} << QStringList{"H1", "H1-A", "H10"};
    QTest::newRow("district, not a whole number") << 2 << QStringList{"12x"} << QStringList{};
    QTest::newRow("district") << 2 << QStringList{"north"} << QStringList{"H1", "H1-A"};
}

void HydrantSearchTest::listsWhatBeginsWithTheText()
{
    QFETCH(int, option);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, listed);
    TfmHydrantsSearch dialog;
    dialog.show();
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOptions"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edSearchDescription"));
    QVERIFY(text->isEnabled());
    options->setCurrentIndex(option);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test emits it by hand.
    emit options->activated(option);
    QVERIFY(text->text().isEmpty());
    // Each new text makes the box signal a change, so the search can follow every step, but only
    // the list after the last step is compared. With no steps, it is the list shown once the
    // option is chosen.
    for (const QString& step : typed)
        text->setText(step == QLatin1String("north") ? QString::number(northId) : step);
    QStringList shown = numbersShown(dialog);
    // One district's hydrants come in no particular order.
    if (option == 2)
        shown.sort();
    QCOMPARE(shown, listed);
    QVERIFY(rig.answers->shown().isEmpty());
}

void HydrantSearchTest::closeChoosesNothingAndSelectChoosesTheRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // The text matches H1-A, so there is a row to choose, and closing must still choose nothing.
    QTest::newRow("close") << "bbClose"
                           << "H1-" << QString();
    QTest::newRow("select") << "bbSelect"
                            << "H1-"
                            << "H1-A";
    QTest::newRow("select in an empty list") << "bbSelect"
                                             << "Q" << QString();
}

void HydrantSearchTest::closeChoosesNothingAndSelectChoosesTheRow()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    // Set up before Execute, which does not return until the dialog is closed.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Hydrant Search Dialog"));
        qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QStringLiteral("edSearchDescription")))
            ->setText(typed);
        ModalDriver::click(dialog, button);
    });
    THydrantLocator locator;
    // A leftover value: finding 0 afterwards proves that Execute cleared it.
    locator.HydrantID = 99;
    // The result is true even when the dialog was closed, so a caller must look at the number or
    // the id, which are empty and 0 when nothing was chosen.
    QVERIFY(locator.Execute());
    QCOMPARE(locator.HydrantNo, chosen);
    // H1-A is the one number that a row expects to be chosen, so the query can name it outright.
    const int id = chosen.isEmpty()
                       ? 0
                       : rig.tdb
                             ->scalar(QStringLiteral("SELECT HYDRANT_ID FROM HYDRANTS WHERE "
                                                     "HYDRANT_NO = 'H1-A'"))
                             .toInt();
    QCOMPARE(locator.HydrantID, id);
}

FIRE_TEST_MAIN(HydrantSearchTest)
#include "tst_hydrantsearch.moc"
