// "District Maintenace": new rows take their key from the generator and their department
// from the only one there is, the chief is picked into the row, the closing question saves
// or drops, and OK answers the current row.
#include "core/organisation/TDistrictForm.h"
#include "core/organisation/TfmDistrict.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

// The one argument fills both places of the statement, since arg replaces every %1: "11001" gives
// the key 11001 and the name DEPT 11001.
void addDepartment(test::TestDatabase& tdb, const char* fdid)
{
    tdb.exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('%1', 'DEPT %1')")
                 .arg(QLatin1String(fdid)));
}

// Puts a person on file for the chief's picker. The personnel row finds its name through NAME_ID
// 900, so picking number 0042 yields key 42 and shows as "BAKER, ANN". The row names department
// 11001, which the calling test adds beforehand.
void addChief(test::TestDatabase& tdb)
{
    tdb.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                            "(900, 'ANN', 'BAKER')"));
    tdb.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE) "
                            "VALUES (42, '11001', '0042', 900, '1')"));
}

// Reads the whole table back as text, one string a row with the columns parted by pipes and a null
// written as "null", for example "5|NORTH|11001|null|0". The fixed order by key lets a test
// compare the complete list, which also catches rows that should not be there.
QStringList districts(test::TestDatabase& tdb)
{
    return test::rowsAsText(tdb.db(), QStringLiteral("SELECT DISTRICT_ID, DISTRICT, FDID, "
                                                     "DISTRICT_CHIEF, BATALLION_ID FROM DISTRICT "
                                                     "ORDER BY DISTRICT_ID"));
}

// The tests address this grid's cells by column number: 0 is the district's name, 1 its
// department, 2 its chief. A change in the column order has to be followed in every index call.
DBGrid* grid(QWidget* window)
{
    return qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("dbgDistrict")));
}

} // namespace

// Qt Test runs the private slots as tests and calls init and cleanup around each run, once for
// every data row where a _data slot supplies them.
class DistrictsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newRowTakesAKeyAndTheOnlyDepartment();
    void chiefButtonStoresThePickedPerson();
    void closingWithPendingEditsAsks_data();
    void closingWithPendingEditsAsks();
    void okAnswersTheCurrentRow();
    void theDepartmentCellEndsOnReturnAndTakesItsColumn();
    void theChiefCellTakesOnlyAPick();
    void aTypedDepartmentMustBeOnFile_data();
    void aTypedDepartmentMustBeOnFile();
    void aNewDistrictNobodyTypedIsNotStored_data();
    void aNewDistrictNobodyTypedIsNotStored();

private:
    test::WindowTestFixture fixture;
    // Set by openWindow and left as it is between tests, because one object runs them all. A test
    // has to call openWindow before using it; the test that goes through TDistrictForm gets its
    // window from the form instead.
    TfmDistrict* window = nullptr;

    void openWindow();
    // A new row of two departments, its department's picker cancelled and the cell's box
    // open with the focus, the district named first when a name is given.
    void openTheNewRowsDepartmentCell(QLineEdit*& box, const QString& district = {});
};

// The tests reuse the same keys (departments 11001 and 11002, district 5) and compare the whole
// district table, so they rely on each start giving a database without the rows of the test
// before.
void DistrictsTest::init()
{
    fixture.start();
}

void DistrictsTest::cleanup()
{
    // A handler that is still pending means the dialog a test prepared for never came up.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void DistrictsTest::openWindow()
{
    window = &fixture.makeWindow<TfmDistrict>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The box comes back through a reference because QVERIFY returns without a value and so needs a
// void function. On failure it leaves this helper only, and the caller goes on; box then stays
// null, which is why callers check it again.
void DistrictsTest::openTheNewRowsDepartmentCell(QLineEdit*& box, const QString& district)
{
    addDepartment(*fixture.tdb, "11001");
    addDepartment(*fixture.tdb, "11002");
    openWindow();
    ModalDriver::click(window, QStringLiteral("bbAddDistrict"));
    // A name makes the row count as filled in, so that OK stores it. Without one the row stays a
    // new district nobody typed.
    if (!district.isEmpty())
        window->tqDistrict.fieldByName(QStringLiteral("DISTRICT")).setValue(district);
    DBGrid* districtGrid = grid(window);
    const QModelIndex fdid = districtGrid->model()->index(0, 1);
    // Two departments: entering the cell asks for one, which is cancelled.
    ModalDriver::onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // The handler has to be in place before this move, since entering the cell is what brings up
    // the picker. The wait below lets the picker come and go before the cell is opened for typing.
    districtGrid->setCurrentIndex(fdid);
    QTRY_VERIFY(!ModalDriver::pending());
    districtGrid->edit(fdid);
    box = districtGrid->viewport()->findChild<QLineEdit*>(QStringLiteral("edCell"));
    QVERIFY(box);
    box->setFocus();
}

void DistrictsTest::newRowTakesAKeyAndTheOnlyDepartment()
{
    addDepartment(*fixture.tdb, "11001");
    // GEN_ID with a step of 0 reads the generator without advancing it, so the key the new row
    // will draw is one more: a generator standing at 7 gives 8. It is read before the window opens
    // and the row is added.
    const int next =
        fixture.tdb->scalar(QStringLiteral("SELECT GEN_ID(DISTRICT_GEN, 0) FROM RDB$DATABASE"))
            .toInt() +
        1;
    openWindow();
    ModalDriver::click(window, QStringLiteral("bbAddDistrict"));
    QCOMPARE(window->tqDistrict.fieldByName(QStringLiteral("DISTRICT_ID")).asInteger(), next);
    QVERIFY(window->tqDistrict.fieldByName(QStringLiteral("FDID")).isNull());
    // The department stays null until its cell is entered. With a single department on file the
    // move fills it in directly, so no handler for a picker is prepared here.
    grid(window)->setCurrentIndex(grid(window)->model()->index(0, 1));
    QCOMPARE(window->tqDistrict.fieldByName(QStringLiteral("FDID")).asString(),
             QStringLiteral("11001"));
    window->tqDistrict.fieldByName(QStringLiteral("DISTRICT")).setValue(QStringLiteral("NORTH"));
    ModalDriver::click(window, QStringLiteral("bbOK"));
    // The chief was never picked and stays null, while the battalion is stored as 0 although the
    // test sets no value for it.
    QCOMPARE(districts(*fixture.tdb),
             QStringList{QStringLiteral("%1|NORTH|11001|null|0").arg(next)});
}

void DistrictsTest::chiefButtonStoresThePickedPerson()
{
    addDepartment(*fixture.tdb, "11001");
    addChief(*fixture.tdb);
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                       "VALUES (5, 'NORTH', '11001', 0)"));
    openWindow();
    DBGrid* districtGrid = grid(window);
    const QModelIndex chief = districtGrid->model()->index(0, 2);
    // The cell's button is looked up only after its cell has become the current one.
    districtGrid->setCurrentIndex(chief);
    auto* button = districtGrid->viewport()->findChild<QToolButton*>(QStringLiteral("sbCell"));
    QVERIFY(button);
    // The answer to the picker is prepared before the click that opens it.
    test::pickPersonnel(QStringLiteral("0042"));
    button->click();
    QTRY_VERIFY(!ModalDriver::pending());
    QTRY_COMPARE(window->tqDistrict.fieldByName(QStringLiteral("DISTRICT_CHIEF")).asInteger(), 42);
    // The field holds the key 42, but the cell shows the person's name looked up for it.
    QCOMPARE(districtGrid->model()->index(0, 2).data().toString(), QStringLiteral("BAKER, ANN"));
    ModalDriver::click(window, QStringLiteral("bbOK"));
    QCOMPARE(districts(*fixture.tdb), QStringList{QStringLiteral("5|NORTH|11001|42|0")});
}

void DistrictsTest::closingWithPendingEditsAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("Yes saves") << int(QMessageBox::Yes)
                               << QStringList{QStringLiteral("5|SOUTH|11001|null|0")};
    QTest::newRow("No drops") << int(QMessageBox::No)
                              << QStringList{QStringLiteral("5|NORTH|11001|null|0")};
}

void DistrictsTest::closingWithPendingEditsAsks()
{
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    addDepartment(*fixture.tdb, "11001");
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                       "VALUES (5, 'NORTH', '11001', 0)"));
    openWindow();
    window->tqDistrict.edit();
    window->tqDistrict.fieldByName(QStringLiteral("DISTRICT")).setValue(QStringLiteral("SOUTH"));
    // The answer must be queued before close, which asks its question while it runs.
    fixture.answers->queue(QMessageBox::StandardButton(answer));
    window->close();
    // Both answers let the window close; they differ only in what the table holds afterwards.
    QVERIFY(!window->isVisible());
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Do You wish to save changes to District"));
    QCOMPARE(districts(*fixture.tdb), stored);
}

void DistrictsTest::okAnswersTheCurrentRow()
{
    addDepartment(*fixture.tdb, "11001");
    addDepartment(*fixture.tdb, "11002");
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                       "VALUES (5, 'NORTH', '11001', 0)"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                       "VALUES (6, 'RIVER', '11002', 0)"));
    // Execute does not return until its window is closed, so the steps inside that window are
    // handed over beforehand: move to district 6, then press OK.
    ModalDriver::onNextModal([](QWidget* w) {
        static_cast<TfmDistrict*>(w)->tqDistrict.locate(QStringLiteral("DISTRICT_ID"), 6);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    TDistrictForm form;
    // The starting department differs from that of district 6, so finding 11002 afterwards shows
    // that the answer came from the current row and is not the value put in.
    form.FDID = QStringLiteral("11001");
    QVERIFY(form.Execute());
    QCOMPARE(form.FDID, QStringLiteral("11002"));
    QCOMPARE(form.DistrictID, 6);
    QCOMPARE(form.District, QStringLiteral("RIVER"));
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Return in the department cell's box ended the dialog and stored an empty row; the box took
// twenty characters for a column of five, which the engine then refused.
void DistrictsTest::theDepartmentCellEndsOnReturnAndTakesItsColumn()
{
    QLineEdit* box = nullptr;
    openTheNewRowsDepartmentCell(box);
    QVERIFY(box);
    // Twenty characters are typed and the box keeps the first five, the width of the column.
    QTest::keyClicks(box, QStringLiteral("11002999999999999999"));
    QCOMPARE(box->text(), QStringLiteral("11002"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(window->isVisible());
    // Return hands the text to the field only. The row is still pending in the window, and nothing
    // reaches the table before OK.
    QVERIFY(districts(*fixture.tdb).isEmpty());
    QCOMPARE(window->tqDistrict.fieldByName(QStringLiteral("FDID")).asString(),
             QStringLiteral("11002"));
    QVERIFY(fixture.answers->shown().isEmpty());
}

void DistrictsTest::aTypedDepartmentMustBeOnFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: taken
    // ABC-1 is five characters long and fits the column, so its refusal comes from the department
    // lookup and not from the length.
    QTest::newRow("no department") << "ABC-1"
                                   << "'ABC-1' is not a valid value for field 'FDID': no such "
                                      "department is on file.";
    QTest::newRow("a department of the list") << "11002" << QString();
}

// A typed FDID was stored whether or not a department has it.
void DistrictsTest::aTypedDepartmentMustBeOnFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QLineEdit* box = nullptr;
    // The district is named so that OK stores a row in both cases and the department it ends up
    // with can be read back.
    openTheNewRowsDepartmentCell(box, QStringLiteral("NORTH"));
    QVERIFY(box);
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers),
             refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // A refused entry does not stay in the field, which reads as empty afterwards.
    QCOMPARE(window->tqDistrict.fieldByName(QStringLiteral("FDID")).asString(),
             refusal.isEmpty() ? typed : QString());
    ModalDriver::click(window, QStringLiteral("bbOK"));
    const QStringList stored = districts(*fixture.tdb);
    QCOMPARE(stored.size(), 1);
    // The key comes from the generator, so only the part behind it is compared. The pipes on both
    // sides pin whole columns: "|NORTH||" matches a department printed as nothing, and would not
    // match one printed as "null".
    QVERIFY2(stored.first().contains(refusal.isEmpty() ? QStringLiteral("|NORTH|11002|")
                                                       : QStringLiteral("|NORTH||")),
             qPrintable(stored.first()));
}

// The chief's cell keeps a picked key: typing into it changed nothing and was lost.
void DistrictsTest::theChiefCellTakesOnlyAPick()
{
    addDepartment(*fixture.tdb, "11001");
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                       "VALUES (5, 'NORTH', '11001', 0)"));
    openWindow();
    DBGrid* districtGrid = grid(window);
    districtGrid->setCurrentIndex(districtGrid->model()->index(0, 2));
    auto* box = districtGrid->viewport()->findChild<QLineEdit*>(QStringLiteral("edCell"));
    QVERIFY(box);
    QVERIFY(box->isReadOnly());
    const QString shown = box->text();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12"));
    // Keys sent to the grid itself are tried as well as keys sent to the box, since either could
    // otherwise begin an edit.
    QTest::keyClicks(districtGrid, QStringLiteral("34"));
    QCOMPARE(box->text(), shown);
    // The dataset must not count as changed either, because pending changes make closing the
    // window ask whether to save.
    QVERIFY(!window->tqDistrict.modified());
    QVERIFY(window->tqDistrict.fieldByName(QStringLiteral("DISTRICT_CHIEF")).isNull());
}

void DistrictsTest::aNewDistrictNobodyTypedIsNotStored_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Return in the cell") << "Return";
    QTest::newRow("Tab to the department, its picker cancelled") << "Tab";
    QTest::newRow("a double click on the new row") << "double click";
    QTest::newRow("OK with the cell open") << "OK";
}

// Return in the new row's cell used to count as typed, and a double click (OK) stored the
// row with an empty district.
void DistrictsTest::aNewDistrictNobodyTypedIsNotStored()
{
    QFETCH(QString, way);
    addDepartment(*fixture.tdb, "11001");
    addDepartment(*fixture.tdb, "11002");
    openWindow();
    ModalDriver::click(window, QStringLiteral("bbAddDistrict"));
    DBGrid* districtGrid = grid(window);
    const QModelIndex name = districtGrid->model()->index(0, 0);
    if (way == QLatin1String("double click")) {
        // The grid's double click is the window's OK.
        emit districtGrid->doubleClicked(name);
    } else {
        districtGrid->edit(name);
        // Opening the cell moves the focus into its box, so the keys below go where a user's
        // typing would.
        QWidget* box = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(box));
        if (way == QLatin1String("Return")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (way == QLatin1String("Tab")) {
            // Tab moves on to the department cell, and with two departments on file that brings up
            // the picker; the handler must therefore be set before the key is sent.
            ModalDriver::onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
            QTest::keyClick(box, Qt::Key_Tab);
            QTRY_VERIFY(!ModalDriver::pending());
        }
        QCoreApplication::processEvents();
        // The button is pressed only if the key has not already closed the window.
        if (window->isVisible())
            ModalDriver::click(window, QStringLiteral("bbOK"));
    }
    QTRY_VERIFY(!window->isVisible());
    // Dropping the untouched row is no failure: the window still ends as accepted, with no message
    // and no question.
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(districts(*fixture.tdb).isEmpty());
    QVERIFY(fixture.answers->shown().isEmpty());
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
FIRE_TEST_MAIN(DistrictsTest)
#include "tst_districts.moc"
