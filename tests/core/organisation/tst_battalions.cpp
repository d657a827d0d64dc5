// "Batallion Form" and its dialogs: a battalion inserted with its chief, districts and
// stations assigned by their keys (two of one name stay apart) all or nothing, the search
// taking a quote as text, Find without a choice, and Delete keeping the districts.
#include "core/app/TUserPref.h"
#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TfmBatallion.h"
#include "core/organisation/TfmCompanySelect.h"
#include "core/organisation/TfmDistrictSelect.h"
#include "platform/ui/Messages.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Departments 11001 and 11002; battalion 1 of 11001 with district 3; districts 1 and 2 of
// one name in the two departments; two stations of one name in 11001, E1 in district 3.
void addOrganisation(test::TestDatabase& tdb)
{
    // The hand-given battalion key 1 is followed by setting the generator to 1, so the next key
    // drawn is 2 and a battalion inserted in a test does not collide with FIRST. A link of 0
    // stands for none: districts 1 and 2 have no battalion, stations E2 and E3 no district.
    for (const char* sql : {
             "INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'TOWN')",
             "INSERT INTO FDID (FDID, NAME) VALUES ('11002', 'VILLAGE')",
             "INSERT INTO BATALLION (BATALLION_ID, BATALLION, FDID) VALUES (1, 'FIRST', '11001')",
             "SET GENERATOR BATALLION_GEN TO 1",
             "INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) VALUES "
             "(1, 'NORTH', '11001', 0)",
             "INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) VALUES "
             "(2, 'NORTH', '11002', 0)",
             "INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) VALUES "
             "(3, 'SOUTH', '11001', 1)",
             "INSERT INTO STATION (COMPANYID, FDID, NAME, DISTRICT) VALUES "
             "('E1', '11001', 'CENTRAL', 3)",
             "INSERT INTO STATION (COMPANYID, FDID, NAME, DISTRICT) VALUES "
             "('E2', '11001', 'HALL', 0)",
             "INSERT INTO STATION (COMPANYID, FDID, NAME, DISTRICT) VALUES "
             "('E3', '11001', 'HALL', 0)",
         })
        tdb.exec(QString::fromLatin1(sql));
}

// Writes a whole set of preferences in which only the default department is given. It needs the
// TestSettings object to exist first, which init sees to. The insert test depends on this value:
// nobody types a department there, yet the new battalion is expected under 11001.
void setDefaultFDID(const QString& fdid)
{
    TUserPref::Values values;
    values.defaultFDID = fdid;
    TUserPref::Write(TUserPref::Compose(values));
}

// Gives one text per district, "district|battalion" in key order, so a test compares the whole
// table and also notices a district it did not mean to touch. After addOrganisation the result is
// "1|0", "2|0", "3|1".
QStringList districtLinks(test::TestDatabase& tdb)
{
    return test::rowsAsText(
        tdb.db(), QStringLiteral("SELECT DISTRICT_ID, BATALLION_ID FROM DISTRICT ORDER BY 1"));
}

// The station counterpart of districtLinks: "E1|3" reads as station E1 in district 3. A station
// has no battalion column here; it belongs to a battalion through its district.
QStringList stationLinks(test::TestDatabase& tdb)
{
    return test::rowsAsText(tdb.db(),
                            QStringLiteral("SELECT COMPANYID, DISTRICT FROM STATION ORDER BY 1"));
}

// The name must be that of a list widget in the window: the cast gives null for another kind of
// child, and the callers use the result directly.
QListWidget* list(QWidget* window, const char* name)
{
    return qobject_cast<QListWidget*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

// Joins the text an entry shows with the key kept in its UserRole data, as in "NORTH/1". The text
// alone would not do, because two districts are called NORTH and two stations HALL.
QStringList entries(QListWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text() + QLatin1Char('/') +
                     list->item(row)->data(Qt::UserRole).toString();
    return names;
}

// Moves the left entry with that key to the right and the right entry back.
void moveByKey(QListWidget* from, const QString& key, QWidget* window, const char* button)
{
    // The row is chosen by key since the visible texts repeat. When no entry has the key, the
    // current row stays as it was and the button acts on that one, so callers must pass a key that
    // is in the list.
    for (int row = 0; row < from->count(); ++row)
        if (from->item(row)->data(Qt::UserRole).toString() == key)
            from->setCurrentRow(row);
    ModalDriver::click(window, QString::fromLatin1(button));
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so
// every case starts from the rows of addOrganisation. A test then calls openWindow, mostly
// followed by findFirst, and only after that uses dm and window.
class BattalionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertNameAndChiefAreStored();
    void selectDistrictsLinksByKey();
    void selectCompanyLinksByKey();
    void failedRelinkChangesNothing();
    void editDistrictsAfterAnotherWorkstation_data();
    void editDistrictsAfterAnotherWorkstation();
    void findWithoutChoiceLeavesPanelsDisabled();
    void searchTakesAQuoteAsText();
    void deleteKeepsTheDistricts_data();
    void deleteKeepsTheDistricts();
    void deleteKeepsWhatAnotherWorkstationWrote_data();
    void deleteKeepsWhatAnotherWorkstationWrote();

private:
    // Held by pointer so that each test gets a new object in init and gives it up in cleanup,
    // though the test class itself lives through the whole run.
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    // Both pointers refer to objects made through the fixture and are not deleted here. They are
    // set by openWindow and mean nothing before it in a test.
    TdmBatallion* dm = nullptr;
    TfmBatallion* window = nullptr;

    void openWindow();
    // Finds battalion 1 through the search dialog.
    void findFirst();
};

// The order matters: the settings object comes before the preference is written, and the fixture
// is started before its database is filled.
void BattalionsTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    addOrganisation(*fixture.tdb);
    setDefaultFDID(QStringLiteral("11001"));
}

void BattalionsTest::cleanup()
{
    // A step queued with onNextModal that never met its dialog would still be waiting and could
    // answer a dialog of the next test. Checking here puts the failure on the test that queued it.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
    // Settings go last, the reverse of init, so they outlast the fixture's windows and modules.
    settings.reset();
}

void BattalionsTest::openWindow()
{
    // The module is made first because the window is constructed on it. Tests read the module's
    // datasets through dm to see what the window has loaded.
    dm = &fixture.makeModule<TdmBatallion>();
    window = &fixture.makeWindow<TfmBatallion>(*dm);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void BattalionsTest::findFirst()
{
    // The step is queued before sbFind is clicked: the search dialog is modal, so the click does
    // not return until something has answered it.
    ModalDriver::onNextModal([](QWidget* search) {
        auto* grid = qobject_cast<QAbstractItemView*>(
            ModalDriver::child(search, QStringLiteral("dbgBatallion")));
        // The last field is empty because FIRST has no chief. Having a single row here also means
        // that sbSelect can only take battalion 1. Tests that add battalions before searching
        // therefore need their own steps.
        QCOMPARE(test::TestRows::ofModel(*grid->model()), QStringList{QStringLiteral("1|FIRST|")});
        ModalDriver::click(search, QStringLiteral("sbSelect"));
    });
    ModalDriver::click(window, QStringLiteral("sbFind"));
    QTRY_VERIFY(!ModalDriver::pending());
    // The header panel is disabled until a battalion is loaded, so its being enabled shows that
    // the choice reached the window.
    QVERIFY(ModalDriver::child(window, QStringLiteral("pnHeader"))->isEnabled());
}

// Follows a new battalion from the typed name and the picked chief to the stored row. The chief is
// seen in two forms: the box shows the personnel number 0042, the table keeps the person's key 42.
void BattalionsTest::insertNameAndChiefAreStored()
{
    // The name goes in before the person, who refers to it by NAME_ID 900.
    fixture.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                                     "(900, 'ANN', 'BAKER')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE) "
                       "VALUES (42, '11001', '0042', 900, '1')"));
    openWindow();
    QVERIFY(!ModalDriver::child(window, QStringLiteral("pnHeader"))->isEnabled());
    ModalDriver::click(window, QStringLiteral("sbInsert"));
    ModalDriver::type(window, QStringLiteral("dbeBatallion"), QStringLiteral("SECOND"));
    // Queues the answer to the personnel picker, so it has to stand before the click on sbChief
    // that opens the picker.
    test::pickPersonnel(QStringLiteral("0042"));
    ModalDriver::click(window, QStringLiteral("sbChief"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(
        qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("dbeChiefNo")))->text(),
        QStringLiteral("0042"));
    ModalDriver::click(window, QStringLiteral("bbOK"));
    QVERIFY(fixture.answers->shown().isEmpty());
    // FIRST must be unchanged with a null chief. SECOND comes after it because the rows are
    // ordered by key and the generator was left at 1. Its 11001 comes from the default department,
    // and 42 is PERSONNEL.ID, not the number shown.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT BATALLION, FDID, BATALLION_CHIEF "
                                             "FROM BATALLION ORDER BY BATALLION_ID")),
             (QStringList{QStringLiteral("FIRST|11001|null"), QStringLiteral("SECOND|11001|42")}));
}

void BattalionsTest::selectDistrictsLinksByKey()
{
    openWindow();
    findFirst();
    // The lists are copied while the dialog is up and compared after it has closed, when its
    // widgets may be gone.
    QStringList left, right;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        left = entries(list(dialog, "lbAvailable"));
        right = entries(list(dialog, "lbAssigned"));
        // Key 2 is the second of the two NORTH entries. Had the dialog looked the district up by
        // name, district 1 could have been linked instead, and the comparison below would show
        // "1|1".
        moveByKey(list(dialog, "lbAvailable"), QStringLiteral("2"), dialog, "bbRight");
        moveByKey(list(dialog, "lbAssigned"), QStringLiteral("3"), dialog, "bbLeft");
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("bbEditDistricts"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(left, (QStringList{QStringLiteral("NORTH/1"), QStringLiteral("NORTH/2")}));
    QCOMPARE(right, QStringList{QStringLiteral("SOUTH/3")});
    // District 2 went right and now has battalion 1, district 3 went left and is back to 0, and
    // district 1, with the same name as 2, keeps its 0.
    QCOMPARE(districtLinks(*fixture.tdb),
             (QStringList{QStringLiteral("1|0"), QStringLiteral("2|1"), QStringLiteral("3|0")}));
    // The window shows the battalion's districts as they now are.
    QCOMPARE(test::TestRows::ofDataSet(dm->tqDistrict, 1), QStringList{QStringLiteral("2")});
}

// A station joins the battalion by taking its district. Battalion 1 has only district 3, so
// assigning a station to it has one possible result.
void BattalionsTest::selectCompanyLinksByKey()
{
    openWindow();
    findFirst();
    QStringList left, right;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        left = entries(list(dialog, "lbAvailable"));
        right = entries(list(dialog, "lbAssigned"));
        // E3 shares the name HALL with E2, so only the key tells which of them is to move.
        moveByKey(list(dialog, "lbAvailable"), QStringLiteral("E3"), dialog, "bbRight");
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("bbEditCompany"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(left, (QStringList{QStringLiteral("HALL/E2"), QStringLiteral("HALL/E3")}));
    QCOMPARE(right, QStringList{QStringLiteral("CENTRAL/E1")});
    // E3 takes district 3, the battalion's own, while its namesake E2 stays at 0 and E1 is left
    // where it was.
    QCOMPARE(stationLinks(*fixture.tdb),
             (QStringList{QStringLiteral("E1|3"), QStringLiteral("E2|0"), QStringLiteral("E3|3")}));
}

void BattalionsTest::failedRelinkChangesNothing()
{
    // The window's connection gives up on a locked row at once.
    Database& fire = fixture.tdb->db();
    // The parameters are changed between close and open so that the new attachment is made with
    // the one-second lock timeout. This happens before openWindow, whose module works on this
    // database.
    fire.close();
    auto params = fire.params();
    params.lockTimeoutSeconds = 1;
    fire.setParams(params);
    fire.open();
    openWindow();
    findFirst();
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // This transaction on the second attachment stays open during the whole dialog. Its
    // uncommitted update of district 2 holds that row, so the window's own update of the row has
    // to fail.
    Transaction lock(*other);
    Query busy(QStringLiteral("OTHER"),
               QStringLiteral("UPDATE DISTRICT SET DISTRICT = 'BUSY' WHERE DISTRICT_ID = 2"));
    busy.execSql();
    ModalDriver::onNextModal([](QWidget* dialog) {
        // Moves districts 1 and 2 to the battalion together. District 1 is free and district 2 is
        // locked, which makes it visible whether a part of the work survives the failure.
        ModalDriver::click(dialog, QStringLiteral("bbAllRight"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        // The dialog stays open after the failure.
        if (dialog->isVisible())
            ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    ModalDriver::click(window, QStringLiteral("bbEditDistricts"));
    QTRY_VERIFY(!ModalDriver::pending());
    // Taken back without a commit, so BUSY is never stored and the row is free again before the
    // links are read.
    lock.rollback();
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Could not update District Table"));
    // The links are those of addOrganisation. District 1 at 0 is the telling one: it was not
    // locked, so a value of 1 would mean that half of the assignment had been kept.
    QCOMPARE(districtLinks(*fixture.tdb),
             (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0"), QStringLiteral("3|1")}));
}

// B puts district 1 into the battalion A shows and commits, before A presses Edit Districts
// or while its dialog is up; A presses OK without a change. The dialog lists the districts
// as they stand when it opens, so B's district stays in; one B put in while it was up is
// not released unseen.
void BattalionsTest::editDistrictsAfterAnotherWorkstation_data()
{
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<QStringList>("assigned"); // the dialog's right-hand list
    QTest::addColumn<QStringList>("messages");

    // B has committed before the dialog reads the districts, so NORTH/1 already stands on the
    // right and OK brings no message.
    QTest::newRow("before the dialog opened")
        << false << QStringList{QStringLiteral("NORTH/1"), QStringLiteral("SOUTH/3")}
        << QStringList{};
    // The list was read before B's commit and shows only SOUTH/3. OK then meets a district the
    // user never saw and is refused with the message.
    QTest::newRow("while the dialog is open")
        << true << QStringList{QStringLiteral("SOUTH/3")}
        << QStringList{QStringLiteral("Could not update District Table")};
}

void BattalionsTest::editDistrictsAfterAnotherWorkstation()
{
    QFETCH(bool, whileOpen);
    QFETCH(QStringList, assigned);
    QFETCH(QStringList, messages);
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    const auto bSaves = [&] {
        test::execOn(*other,
                     QStringLiteral("UPDATE DISTRICT SET BATALLION_ID = 1 WHERE DISTRICT_ID = 1"));
    };
    openWindow();
    findFirst();
    // B saves after findFirst, so the window has already loaded the battalion with district 3
    // alone. The dialog must read the districts again to show B's.
    if (!whileOpen)
        bSaves();
    QStringList right;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // The list is copied before B's save, so it holds what the user saw on opening the dialog
        // in both cases.
        right = entries(list(dialog, "lbAssigned"));
        if (whileOpen)
            bSaves();
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        // A refused OK leaves the dialog open. It has to be cancelled, otherwise the click on
        // bbEditDistricts would not return.
        if (dialog->isVisible())
            ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    ModalDriver::click(window, QStringLiteral("bbEditDistricts"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(right, assigned);
    QCOMPARE(fixture.texts(), messages);
    // Both cases end with the same links: B's district 1 is in the battalion, whether OK was
    // accepted or refused.
    QCOMPARE(districtLinks(*fixture.tdb),
             (QStringList{QStringLiteral("1|1"), QStringLiteral("2|0"), QStringLiteral("3|1")}));
}

void BattalionsTest::findWithoutChoiceLeavesPanelsDisabled()
{
    openWindow();
    ModalDriver::onNextModal(
        [](QWidget* search) { ModalDriver::click(search, QStringLiteral("sbClose")); });
    ModalDriver::click(window, QStringLiteral("sbFind"));
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(!ModalDriver::child(window, QStringLiteral("pnHeader"))->isEnabled());
    QVERIFY(!ModalDriver::child(window, QStringLiteral("pnDistricts"))->isEnabled());
    // Nothing was chosen, so the battalion query has not been opened at all, which is stronger
    // than the panels being disabled.
    QVERIFY(!dm->tqBatallion.isOpen());
}

// Looks for the two characters O' in the search box. The quote must reach the comparison as a
// character and neither end the SQL text nor get dropped.
void BattalionsTest::searchTakesAQuoteAsText()
{
    // The doubled quote is SQL's way of writing one, so the stored name is O'HARA. OHIO is there
    // as a counterexample: it would also be listed if the quote were lost and only O searched for.
    fixture.tdb->exec(QStringLiteral("INSERT INTO BATALLION (BATALLION_ID, BATALLION, FDID) VALUES "
                                     "(2, 'O''HARA', '11002')"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO BATALLION (BATALLION_ID, BATALLION, FDID) VALUES "
                                     "(3, 'OHIO', '11001')"));
    openWindow();
    QStringList shown;
    ModalDriver::onNextModal([&shown](QWidget* search) {
        ModalDriver::type(search, QStringLiteral("edSearch"), QStringLiteral("O'"));
        auto* grid = qobject_cast<QAbstractItemView*>(
            ModalDriver::child(search, QStringLiteral("dbgBatallion")));
        shown = test::TestRows::ofModel(*grid->model());
        ModalDriver::click(search, QStringLiteral("sbSelect"));
    });
    ModalDriver::click(window, QStringLiteral("sbFind"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(shown, QStringList{QStringLiteral("2|O'HARA|")});
    // The row chosen in the search is the one loaded. Battalion 2 belongs to 11002 although the
    // default department is 11001, so the search is not limited to the default.
    QCOMPARE(dm->tqBatallion.fieldByName(QStringLiteral("BATALLION_ID")).asInteger(), 2);
}

void BattalionsTest::deleteKeepsTheDistricts_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("battalions");
    QTest::addColumn<QStringList>("links");

    // Yes removes the battalion, and district 3 goes from 1 to 0 but keeps its row. With No,
    // district 3 still names battalion 1.
    QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList{}
                         << QStringList{"1|0", "2|0", "3|0"};
    QTest::newRow("No") << int(QMessageBox::No) << QStringList{"1"}
                        << QStringList{"1|0", "2|0", "3|1"};
}

void BattalionsTest::deleteKeepsTheDistricts()
{
    QFETCH(int, answer);
    QFETCH(QStringList, battalions);
    QFETCH(QStringList, links);
    openWindow();
    findFirst();
    // The answer is queued first because the question is asked and answered within the click on
    // sbDelete.
    fixture.answers->queue(QMessageBox::StandardButton(answer));
    ModalDriver::click(window, QStringLiteral("sbDelete"));
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT BATALLION_ID FROM BATALLION")),
        battalions);
    QCOMPARE(districtLinks(*fixture.tdb), links);
    // Station E1 names district 3, not the battalion, so its link must be there after either
    // answer.
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT COUNT(*) FROM STATION WHERE "
                                                           "DISTRICT = 3")),
        QStringList{QStringLiteral("1")});
}

// A presses Delete on the battalion it shows; while A reads the question, B puts district 1
// into it, or renames or takes out its district 3, and commits; A's delete then used to
// unassign B's district with its own (by the battalion's key alone). The districts are read
// when Delete is pressed: what B saved before that is what A was asked about, and the delete
// goes ahead.
void BattalionsTest::deleteKeepsWhatAnotherWorkstationWrote_data()
{
    QTest::addColumn<QString>("change"); // B's statement
    QTest::addColumn<bool>("beforeDelete");

    // The three statements cover a district the window has not seen, one it has seen that now
    // reads differently, and one that is no longer the battalion's.
    const QString putIn =
        QStringLiteral("UPDATE DISTRICT SET BATALLION_ID = 1 WHERE DISTRICT_ID = 1");
    const QString renamed =
        QStringLiteral("UPDATE DISTRICT SET DISTRICT = 'FAR SOUTH' WHERE DISTRICT_ID = 3");
    const QString takenOut =
        QStringLiteral("UPDATE DISTRICT SET BATALLION_ID = 0 WHERE DISTRICT_ID = 3");
    QTest::newRow("a district put in it") << putIn << false;
    QTest::newRow("its district renamed") << renamed << false;
    QTest::newRow("its district taken out") << takenOut << false;
    QTest::newRow("a district put in it before Delete was pressed") << putIn << true;
    QTest::newRow("its district renamed before Delete was pressed") << renamed << true;
}

void BattalionsTest::deleteKeepsWhatAnotherWorkstationWrote()
{
    QFETCH(QString, change);
    QFETCH(bool, beforeDelete);
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // Reads both tables in one list, with rows such as "B|1|FIRST" and "D|3|SOUTH/1". A single
    // comparison thus covers the battalion, the district names and their links.
    const QString stored = QStringLiteral(
        "SELECT 'B', BATALLION_ID, BATALLION FROM BATALLION UNION ALL SELECT 'D', DISTRICT_ID, "
        "DISTRICT || '/' || BATALLION_ID FROM DISTRICT ORDER BY 1, 2");
    openWindow();
    findFirst();
    QStringList afterB;
    // The state is read right after B's save, so comparing with it later shows that A's refused
    // delete changed nothing on top.
    const auto bSaves = [&] {
        test::execOn(*other, change);
        afterB = test::rowsAsText(fixture.tdb->db(), stored);
    };
    // Takes the moment of B's save from beforeDelete: ahead of the click, or while the question is
    // up. The question is answered Yes in both cases.
    test::ChangeWhileAsked::answerYes(*fixture.answers, beforeDelete, bSaves, [&] {
        ModalDriver::click(window, QStringLiteral("sbDelete"));
    });
    if (beforeDelete) {
        QCOMPARE(fixture.answers->shown().size(), 1);
        QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                                  QStringLiteral("SELECT BATALLION_ID FROM BATALLION")),
                 QStringList{});
        // B's district is released with the battalion's own.
        QCOMPARE(districtLinks(*fixture.tdb), (QStringList{"1|0", "2|0", "3|0"}));
        return;
    }
    // The first message is the question, the second the refusal. The battalion is still in the
    // table afterwards, as part of the comparison with afterB.
    QCOMPARE(fixture.answers->shown().size(), 2);
    QCOMPARE(fixture.answers->shown().last().text,
             QStringLiteral("The record was changed or deleted by another user."));
    QCOMPARE(test::rowsAsText(fixture.tdb->db(), stored), afterB);
}

FIRE_TEST_MAIN(BattalionsTest)
#include "tst_battalions.moc"
