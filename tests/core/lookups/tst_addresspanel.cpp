// The address panel on a record and its "Address and Phone Number" dialog, as a user works
// them. Faults it guards against: an edit changed the shared ADDRESS and PHONE_NUMBER rows
// in place, so every record of the same person changed with it; a second panel used the
// module the first one freed; a failed save wrote part of the edit; and an address made by
// the address lookup showed its number and pre-directional twice ("12 N MAIN ST 12 N").
#include "core/lookups/AddressLines.h"
#include "core/lookups/TAddressPanel.h"
#include "core/lookups/TdmAddressPhone.h"
#include "core/lookups/TPersonAddress.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Must equal the 501 written out in the SQL of init(), where records 1 and 2 both point at this
// name.
constexpr int sharedName = 501;

// Two records of the same person, as two windows of the program hold them.
struct Records {
    // The source is built from the address of rows, so rows has to be declared before it. Members
    // are destroyed in reverse order, which takes the source away while the query it points at
    // still exists.
    Query rows;
    UpdateSql updates;
    DataSource source;
    Records() : source(&rows)
    {
        rows.setDatabaseName(QStringLiteral("FIRE"));
        // The order by ID fixes the positions the tests move to: the first row is record 1, the
        // next is record 2 and the last is record 3, which belongs to JONES. NAME_ID has to be
        // selected, because the panel refuses a source without it.
        rows.setSql(QStringLiteral("SELECT ID, NAME_ID FROM TEST_RECORD ORDER BY ID"));
        updates.describe({QStringLiteral("TEST_RECORD"),
                          {QStringLiteral("ID")},
                          {QStringLiteral("ID"), QStringLiteral("NAME_ID")}});
        rows.setUpdateObject(&updates);
        // Opening leaves the query on record 1, so a test that does not move works on that record.
        rows.open();
    }
};

QString lines(const TAddressPanel& panel)
{
    // The memo's lines come back joined with "\n", which lets one string compare both their text
    // and their number.
    return panel.Memo()->toPlainText();
}

QDialog* dialogOf(QWidget* window)
{
    return qobject_cast<QDialog*>(window);
}

} // namespace

class AddressPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linesOfAnAddress_data();
    void linesOfAnAddress();
    void lineOfAnAddressTheLookupMade();
    void panelFollowsTheRecord();
    void sourceWithoutNameIdIsRefused();
    void editRelinksOnlyThisRecord();
    void phoneEditIsWrittenOnOk();
    void cancelAfterAPhoneEditWritesNothing_data();
    void cancelAfterAPhoneEditWritesNothing();
    void unchangedOkKeepsTheName();
    void failedSaveWritesNothingAndStaysOpen();
    void detachingOnePanelLeavesTheOtherWorking();

private:
    test::WindowTestFixture fixture;

    // Gives one string per row with the columns joined by "|", so record 2 on name 501 reads
    // "2|501".
    QStringList table(const QString& sql) { return test::rowsAsText(fixture.tdb->db(), sql); }
    QStringList sharedRows()
    {
        // Puts three tables into one sorted list, so a single comparison covers them all. The
        // letter in front keeps equal keys of different tables apart: address 601 gives A, 601,
        // 501, MAIN ST, and name 501 gives N, 501, 0, SMITH. The 0 fills the column that a name
        // has no second key for.
        return table(QStringLiteral("SELECT 'A', ADDRESS_ID, NAME_ID, ADDRESS_ONE FROM ADDRESS "
                                    "UNION ALL SELECT 'P', PHONE_NUMBER_ID, NAME_ID, PHONE_NUMBER "
                                    "FROM PHONE_NUMBER UNION ALL SELECT 'N', NAME_ID, 0, "
                                    "LAST_NAME FROM NAME ORDER BY 1, 2"));
    }
    QStringList recordLinks()
    {
        // The records have the IDs 1 to 3 and come sorted, so record n stands at index n - 1 of
        // the list.
        return table(QStringLiteral("SELECT ID, NAME_ID FROM TEST_RECORD ORDER BY ID"));
    }
    // Opens the dialog of the panel and acts in it; closes it with Cancel if left open.
    void inDialog(TAddressPanel& panel, const std::function<void(QWidget*)>& action)
    {
        // The handler has to be in place before the dialog opens, because EditAddressPhone() comes
        // back only when the dialog has closed. The actions may therefore capture locals of the
        // test by reference: they run while inDialog() is still on the stack.
        ModalDriver::onNextModal([action](QWidget* window) {
            action(window);
            // An action that leaves the dialog open, on purpose or because a save failed, would
            // otherwise keep the modal loop running and the test would hang here.
            if (window->isVisible())
                dialogOf(window)->reject();
        });
        panel.EditAddressPhone();
    }
};

void AddressPanelTest::init()
{
    // Qt calls init() before each test function and again for each data row. The CREATE TABLE
    // below thus counts on start() providing a database that has no TEST_RECORD yet.
    fixture.start();
    fixture.tdb->exec(QStringLiteral("CREATE TABLE TEST_RECORD (ID INTEGER NOT NULL PRIMARY KEY, "
                                     "NAME_ID INTEGER)"));
    // Leaves 27701 as the one listed code, so that 99999 in linesOfAnAddress_data() is sure to be
    // unknown.
    fixture.tdb->exec(QStringLiteral("DELETE FROM ZIP_CODE"));
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'DURHAM', 'NC')"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                                     "VALUES (501, 'SMITH', 'ANN')"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                                     "VALUES (502, 'JONES', 'BOB')"));
    // Number, prefix, street line and apartment go into columns of their own. The panel has to
    // join them to "12 N MAIN ST #4B" and take DURHAM NC from ZIP_CODE.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO ADDRESS (ADDRESS_ID, NAME_ID, ZIP_CODE, "
                       "PRIMARY_STREET_NUMBER, PRE_DIRECTIONAL, ADDRESS_ONE, APT_ROOM_NO) "
                       "VALUES (601, 501, '27701', 12, 'N', 'MAIN ST', '4B')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, NAME_ID, AREA_CODE, "
                       "PHONE_NUMBER) VALUES (701, 501, '919', '5550100')"));
    // The keys above were drawn from the generators, as the program draws them.
    for (const char* generator : {"NAME_GEN", "ADDRESS_GEN", "PHONE_NUMBER_GEN"})
        fixture.tdb->exec(QStringLiteral("SET GENERATOR %1 TO 1000").arg(QLatin1String(generator)));
    // Records 1 and 2 share a name, which is what an edit must not disturb; record 3 has the name
    // without an address.
    fixture.tdb->exec(QStringLiteral("INSERT INTO TEST_RECORD (ID, NAME_ID) VALUES (1, 501)"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO TEST_RECORD (ID, NAME_ID) VALUES (2, 501)"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO TEST_RECORD (ID, NAME_ID) VALUES (3, 502)"));
}

void AddressPanelTest::cleanup()
{
    // A handler still waiting means that a dialog the test expected did not open, so its checks
    // inside that dialog were not run.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

void AddressPanelTest::linesOfAnAddress_data()
{
    // The text is put into the INSERT as it stands, so it must be six SQL values in this order:
    // ZIP code, street number, pre-directional, first line, second line, apartment.
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("expected");

    // 12, N and MAIN ST are joined with single spaces and the apartment gets a "#" in front; the
    // NULL second line adds no empty line between street and city.
    QTest::newRow("number, prefix, line and apartment")
        << "'27701', 12, 'N', 'MAIN ST', NULL, '4B'"
        << QStringList{"12 N MAIN ST #4B", "DURHAM NC 27701"};
    // With all street parts NULL there is no blank first line; the city line comes first.
    QTest::newRow("only a zip") << "'27701', NULL, NULL, NULL, NULL, NULL"
                                << QStringList{"DURHAM NC 27701"};
    // The code has no row in ZIP_CODE and so no city or state, yet it is still shown by itself.
    // The second address line gets a line of its own.
    QTest::newRow("zip nobody listed") << "'99999', NULL, NULL, 'PO BOX 7', 'SUITE 2', NULL"
                                       << QStringList{"PO BOX 7", "SUITE 2", "99999"};
    // Without a ZIP code the city line is left out altogether, not shown empty.
    QTest::newRow("no zip") << "NULL, 3, NULL, 'ELM ST', NULL, NULL" << QStringList{"3 ELM ST"};
}

void AddressPanelTest::linesOfAnAddress()
{
    QFETCH(QString, values);
    QFETCH(QStringList, expected);
    // Name 900 is free in the fixture, so the address added below is the one address
    // BuildLines(900) can find.
    fixture.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (900, 'X')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO ADDRESS (ADDRESS_ID, NAME_ID, ZIP_CODE, "
                       "PRIMARY_STREET_NUMBER, PRE_DIRECTIONAL, ADDRESS_ONE, ADDRESS_TWO, "
                       "APT_ROOM_NO) VALUES (900, 900, %1)")
            .arg(values));
    TdmAddressPhone dm;
    QVERIFY(dm.BuildLines(900));
    QCOMPARE(dm.Lines, expected);
    // A name without an address has no lines.
    fixture.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (901, 'Y')"));
    // The same module is asked again on purpose: the lines of name 900 must be gone, and true with
    // an empty list tells "no address" from "no such name".
    QVERIFY(dm.BuildLines(901));
    QVERIFY(dm.Lines.isEmpty());
    // A name that does not exist answers false.
    QVERIFY(!dm.BuildLines(999));
}

void AddressPanelTest::lineOfAnAddressTheLookupMade()
{
    // Makes the address through the lookup and then hands its result to AddressLines, so both
    // sides must agree on how the first line is composed.
    TPersonAddress made;
    made.DataBaseName = QStringLiteral("FIRE");
    made.NameID = sharedName;
    made.StreetNumber = 12;
    made.PreDirectional = QStringLiteral("N");
    made.StreetName = QStringLiteral("MAIN");
    made.StreetSuffix = QStringLiteral("ST");
    made.AptRoomNo = QStringLiteral("4B");
    made.ZipCode = QStringLiteral("27701");
    QVERIFY(made.Execute());
    // The lookup writes its line as street name, suffix, number, pre-directional. That is a
    // different order from the one shown to the user, and it already holds the number and the N.
    QCOMPARE(made.AddressOne, QStringLiteral("MAIN ST 12 N"));
    AddressLines address;
    // Build() gets the parts and the composed line side by side. Here "MAIN ST 12 N" says the same
    // as the parts, so the result has to be "12 N MAIN ST #4B" with 12 and N appearing once.
    address.street = made;
    address.addressOne = made.AddressOne;
    // No module reads ZIP_CODE in this test, so city and state are filled in by hand.
    address.city = QStringLiteral("DURHAM");
    address.state = QStringLiteral("NC");
    address.zipCode = made.ZipCode;
    QCOMPARE(address.Build(),
             (QStringList{QStringLiteral("12 N MAIN ST #4B"), QStringLiteral("DURHAM NC 27701")}));
    // A typed first line that only looks alike is shown as typed.
    address.addressOne = QStringLiteral("MAIN ST");
    // MAIN ST lacks the number and the N, so it counts as a line of its own and the parts are put
    // around it: 12 and N before it, #4B after it.
    QCOMPARE(address.Build().first(), QStringLiteral("12 N MAIN ST #4B"));
}

void AddressPanelTest::panelFollowsTheRecord()
{
    // Declared before the panel, and so destroyed after it: the panel's data source outlives the
    // panel.
    Records records;
    TAddressPanel panel;
    panel.SetDataSource(&records.source);
    QCOMPARE(lines(panel), QStringLiteral("12 N MAIN ST #4B\nDURHAM NC 27701"));
    // Moving the query is enough; the panel hears of it through the source and needs no second
    // SetDataSource().
    records.rows.last();
    // JONES has no address.
    QCOMPARE(lines(panel), QString());
    QVERIFY(fixture.answers->shown().isEmpty());
}

void AddressPanelTest::sourceWithoutNameIdIsRefused()
{
    Query other(QStringLiteral("FIRE"), QStringLiteral("SELECT ZIP_CODE FROM ZIP_CODE"));
    other.open();
    DataSource source(&other);
    TAddressPanel panel;
    // Text set beforehand shows that a refused source leaves the memo alone; an empty memo could
    // not tell that from clearing it.
    panel.Memo()->setPlainText(QStringLiteral("as it was"));
    panel.SetDataSource(&source);
    // Checked before first() is called below, as a failed QCOMPARE leaves the function and first()
    // needs a list that is not empty.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("The DataSource is not a valid source for NAME table."));
    QCOMPARE(lines(panel), QStringLiteral("as it was"));
}

void AddressPanelTest::editRelinksOnlyThisRecord()
{
    const QStringList before = sharedRows();
    Records records;
    TAddressPanel panel;
    panel.SetDataSource(&records.source);
    // Values are collected in the dialog and compared after it has closed. QCOMPARE returns from
    // the function it stands in, which inside the lambda would be the lambda and not the test.
    QStringList nameShown;
    inDialog(panel, [&](QWidget* window) {
        nameShown << qobject_cast<QLineEdit*>(
                         ModalDriver::child(window, QStringLiteral("dbeLastName")))
                         ->text();
        // Typed in small letters; the stored line is expected as ELM ST further down.
        ModalDriver::type(window, QStringLiteral("dbeAddress1"), QStringLiteral("elm st"));
        ModalDriver::click(window, QStringLiteral("btnOK"));
    });
    QCOMPARE(nameShown, QStringList{QStringLiteral("SMITH")});
    QVERIFY(fixture.answers->shown().isEmpty());
    // The old rows are as they were; the record now points at a name of its own.
    const QStringList after = sharedRows();
    // Looks for each old row instead of comparing the lists, because the edit rightly adds rows
    // for the new name, its address and its phone.
    for (const QString& row : before)
        QVERIFY2(after.contains(row), qPrintable(row));
    const QStringList links = recordLinks();
    QCOMPARE(links.at(1), QStringLiteral("2|501"));
    QCOMPARE(links.at(2), QStringLiteral("3|502"));
    // Takes what follows the first "|": "1|1001" gives 1001. Text that is no number gives 0, which
    // the check on the next line turns down.
    const int moved = links.at(0).section(QLatin1Char('|'), 1).toInt();
    QVERIFY(moved != sharedName && moved > 0);
    QCOMPARE(
        table(
            QStringLiteral("SELECT LAST_NAME, FIRST_NAME FROM NAME WHERE NAME_ID = %1").arg(moved)),
        QStringList{QStringLiteral("SMITH|ANN")});
    // The address line alone was edited, so number, prefix, apartment and ZIP code must have come
    // over from the old address unchanged.
    QCOMPARE(table(QStringLiteral("SELECT PRIMARY_STREET_NUMBER, PRE_DIRECTIONAL, ADDRESS_ONE, "
                                  "APT_ROOM_NO, ZIP_CODE FROM ADDRESS WHERE NAME_ID = %1")
                       .arg(moved)),
             QStringList{QStringLiteral("12|N|ELM ST|4B|27701")});
    QCOMPARE(
        table(QStringLiteral("SELECT AREA_CODE, PHONE_NUMBER FROM PHONE_NUMBER WHERE NAME_ID = %1")
                  .arg(moved)),
        QStringList{QStringLiteral("919|5550100")});
    // Neither the query nor the source was touched by the test, so the panel has to show the new
    // address by itself after OK.
    QCOMPARE(lines(panel), QStringLiteral("12 N ELM ST #4B\nDURHAM NC 27701"));
    QCOMPARE(panel.NameID(), moved);

    // The second record, edited the same way, finds that name instead of making another.
    records.rows.next();
    // Record 2 still points at 501 here, and the edit brings it to the same person, address and
    // phone that record 1 now has.
    inDialog(panel, [&](QWidget* window) {
        ModalDriver::type(window, QStringLiteral("dbeAddress1"), QStringLiteral("ELM ST"));
        ModalDriver::click(window, QStringLiteral("btnOK"));
    });
    QCOMPARE(recordLinks().at(1), QStringLiteral("2|%1").arg(moved));
    // The size is the same as after the first edit, so no second name, address or phone was made.
    QCOMPARE(sharedRows().size(), after.size());
}

void AddressPanelTest::phoneEditIsWrittenOnOk()
{
    Records records;
    TAddressPanel panel;
    panel.SetDataSource(&records.source);
    inDialog(panel, [&](QWidget* window) {
        auto* grid = qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("dbgPhone")));
        // Row 0 is the person's one phone and column 2 holds the number without its area code.
        test::typeIntoCell(grid, 0, 2, QStringLiteral("5550199"));
        ModalDriver::click(window, QStringLiteral("btnOK"));
    });
    const int moved = recordLinks().at(0).section(QLatin1Char('|'), 1).toInt();
    QVERIFY(moved != sharedName);
    // One row with the new number: the edit replaced the number in the copy and did not add a
    // phone beside it.
    QCOMPARE(
        table(
            QStringLiteral("SELECT PHONE_NUMBER FROM PHONE_NUMBER WHERE NAME_ID = %1").arg(moved)),
        QStringList{QStringLiteral("5550199")});
    QCOMPARE(table(QStringLiteral("SELECT PHONE_NUMBER FROM PHONE_NUMBER WHERE NAME_ID = 501")),
             QStringList{QStringLiteral("5550100")});
}

void AddressPanelTest::cancelAfterAPhoneEditWritesNothing_data()
{
    QTest::addColumn<bool>("escape");
    // Both ways out must drop the edits, so the test body runs once for each.
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void AddressPanelTest::cancelAfterAPhoneEditWritesNothing()
{
    QFETCH(bool, escape);
    const QStringList before = sharedRows();
    Records records;
    TAddressPanel panel;
    panel.SetDataSource(&records.source);
    inDialog(panel, [&](QWidget* window) {
        auto* grid = qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("dbgPhone")));
        test::typeIntoCell(grid, 0, 2, QStringLiteral("5550199"));
        // Adds a second phone, which is then row 1 of the grid. Cancel thus has both a changed row
        // and a new row to drop.
        ModalDriver::click(window, QStringLiteral("sbAddPhone"));
        test::typeIntoCell(grid, 1, 2, QStringLiteral("5550155"));
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            ModalDriver::click(window, QStringLiteral("btnCancel"));
    });
    // Compares the whole lists, unlike the test of an edit with OK, since here not even an added
    // row is allowed.
    QCOMPARE(sharedRows(), before);
    QCOMPARE(recordLinks().at(0), QStringLiteral("1|501"));
    // The next dialog starts from the stored rows.
    QStringList phones;
    // The same panel opens its dialog again, so edits left over in memory would show up here even
    // though the tables are unchanged. The action leaves the dialog open and inDialog() cancels
    // it.
    inDialog(panel, [&](QWidget* window) {
        auto* grid = qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("dbgPhone")));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            phones << grid->model()->index(r, 2).data().toString();
    });
    QCOMPARE(phones, QStringList{QStringLiteral("5550100")});
}

void AddressPanelTest::unchangedOkKeepsTheName()
{
    const QStringList before = sharedRows();
    Records records;
    TAddressPanel panel;
    panel.SetDataSource(&records.source);
    inDialog(panel, [&](QWidget* window) {
        // Entering the address boxes without typing changes nothing.
        ModalDriver::child(window, QStringLiteral("dbeAddress1"))->setFocus();
        ModalDriver::click(window, QStringLiteral("btnOK"));
    });
    // OK without a change must not copy the shared rows either, otherwise merely looking at an
    // address would give the record a name of its own.
    QCOMPARE(sharedRows(), before);
    QCOMPARE(recordLinks().at(0), QStringLiteral("1|501"));
}

void AddressPanelTest::failedSaveWritesNothingAndStaysOpen()
{
    fixture.tdb->exec(QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'phones are refused'"));
    // Created after init() has stored its own phone, which the trigger would have refused. An
    // address edit gives the new name its own phone row as well, so the save below runs into the
    // trigger although no phone was edited.
    fixture.tdb->exec(
        QStringLiteral("CREATE TRIGGER TEST_REFUSE_PHONE FOR PHONE_NUMBER BEFORE INSERT AS "
                       "BEGIN EXCEPTION TEST_REFUSED; END"));
    const QStringList before = sharedRows();
    Records records;
    TAddressPanel panel;
    panel.SetDataSource(&records.source);
    bool stayedOpen = false;
    QString typedStill;
    inDialog(panel, [&](QWidget* window) {
        ModalDriver::type(window, QStringLiteral("dbeAddress1"), QStringLiteral("ELM ST"));
        ModalDriver::click(window, QStringLiteral("btnOK"));
        // Read inside the action, because inDialog() closes a dialog that is still open as soon as
        // the action is done.
        stayedOpen = window->isVisible();
        typedStill =
            qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("dbeAddress1")))
                ->text();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(typedStill, QStringLiteral("ELM ST"));
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY2(fixture.answers->shown().first().text.contains(QLatin1String("phones are refused")),
             qPrintable(fixture.answers->shown().first().text));
    // No name and no address of the refused edit may remain, so the save has to be undone as a
    // whole and not just at the phone.
    QCOMPARE(sharedRows(), before);
    QCOMPARE(recordLinks().at(0), QStringLiteral("1|501"));
}

void AddressPanelTest::detachingOnePanelLeavesTheOtherWorking()
{
    Records records;
    TAddressPanel first;
    TAddressPanel second;
    first.SetDataSource(&records.source);
    second.SetDataSource(&records.source);
    // Two panels on one source each have a module of their own; that is what lets one be detached
    // without pulling the rows from under the other.
    QVERIFY(first.Module() != second.Module());
    first.Detach();
    QVERIFY(!first.Module());
    // Goes to the name without an address and back again, so the second panel has to rebuild its
    // lines twice after the first one is gone.
    records.rows.last();
    QCOMPARE(lines(second), QString());
    records.rows.first();
    QCOMPARE(lines(second), QStringLiteral("12 N MAIN ST #4B\nDURHAM NC 27701"));
    // The detached panel neither follows nor opens anything.
    QCOMPARE(lines(first), QStringLiteral("12 N MAIN ST #4B\nDURHAM NC 27701"));
    // No handler is registered for this call: a dialog opening here would have nobody to close it.
    first.EditAddressPhone();
    QVERIFY(fixture.answers->shown().isEmpty());
}

FIRE_TEST_MAIN(AddressPanelTest)
#include "tst_addresspanel.moc"
