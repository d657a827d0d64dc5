// The occupancy record: the OK checks of the occupancy window, a new occupancy written with
// its business name, business address and phones under the business found in the same save
// (they used to go under the name of before the save: none on a first save), cancelled new
// occupancies leaving nothing behind, the page modes and radio groups, the ZIP asking only
// when the Zip edit is left, deletes that take everything under an occupancy or nothing, and
// the pre-plan launcher keeping what its OK confirms (the picture folder stored at once among
// it).
#include "core/app/TdmMain.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"
#include "prevention/occupancy/TPrePlanForm.h"
#include "prevention/preplan/TOccupancyPhotosPage.h"
#include "tests/prevention/occupancy/OccupancyFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Drives the occupancy windows and their data module against a test database and reads the outcome
// back with SQL. Each test starts from location 1 (12 MAIN) with occupancy 1 and location 2 (99
// PINE) with none, which is why an untouched database counts one occupancy. A modal window holds
// up the call that opens it, so its handler is given to ModalDriver beforehand, and what the
// handler sees is kept in locals and compared after the call returns. Message boxes are answered
// from a queue filled in advance, and the texts shown are collected for comparison.
constexpr int userId = test::OccupancyFixture::userId;

// Finds a box by its object name. A name that no QLineEdit in the window bears gives null, and the
// callers use the result at once, so a box renamed in the window has to be renamed in these tests
// too.
QLineEdit* edit(QWidget* window, const char* name)
{
    return window->findChild<QLineEdit*>(QLatin1String(name));
}

// Types into a bound edit as a user does and leaves it.
void typeInto(QWidget* window, const char* name, const QString& text)
{
    QLineEdit* box = edit(window, name);
    // With the old text selected the first key replaces it; otherwise the new text would be added
    // to the old.
    box->selectAll();
    QTest::keyClicks(box, text);
    // Typed keys alone do not emit editingFinished, and the focus is not moved here, so the signal
    // that stands for leaving the box is sent by hand.
    emit box->editingFinished();
}

QStringList tabTitles(const TfmEditOccupancy& window)
{
    // count() includes tabs that are merely hidden, so a title absent from this list means that
    // the page was taken out of the tab widget. The list also keeps the order of the tabs, which
    // modes() compares.
    QStringList titles;
    for (int i = 0; i < window.Pages()->count(); ++i)
        titles << window.Pages()->tabText(i);
    return titles;
}

// Marks the grid row of an occupancy key and makes it current.
void markRow(TfmSelectOccupancyDlg& window, int occupId)
{
    OccupancySearchResult& rows = dmOccupancy->tqLocOccup;
    // rowOf() gives -1 for a key that is not among the results. Key 0 finds the row of a location
    // without an occupancy, which deleteBareLocation() relies on. QVERIFY returns from this helper
    // only: the test is marked as failed, but the caller's next lines still run.
    const int row = rows.rowOf(QStringLiteral("OCCUP_ID"), occupId);
    QVERIFY(row >= 0);
    window.DBGrid1()->selectRow(row);
}

} // namespace

class OccupancyRecordTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void okChecks_data();
    void okChecks();
    void insertCancelledLeavesNothing();
    void newOccupancyStoredUnderItsBusiness();
    void selectOnBareLocationStartsThere();
    void modes_data();
    void modes();
    void groups();
    void zipAsksOnlyWhenLeft();
    void deleteTakesEverything();
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void deleteFailureKeepsEverything();
    void deleteAsksOccupancyRight();
    void deleteBareLocation();
    void prePlan();
    void okKeepsTheFolderStoredAtOnce();
    void failedLookupKeepsWindowAndEdits();

private:
    // Declared in the order they are built: the scoped answerer is made from *answers and must not
    // outlive it.
    std::unique_ptr<test::OccupancyFixture> fixture;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

void OccupancyRecordTest::init()
{
    // The fixture comes first because it makes the data modules, and with them the dmOccupancy
    // that the tests use. init() runs before each test and before each data row, so rows share no
    // records.
    fixture = std::make_unique<test::OccupancyFixture>();
    fixture->addLocation(1, 12, QStringLiteral("MAIN"));
    fixture->addLocation(2, 99, QStringLiteral("PINE"));
    fixture->addOccupancy(1, 1, QStringLiteral("ACME HARDWARE"));
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
    // The delete tests rest on this right: deleteAsksOccupancyRight() takes the items of module 4
    // away again and is then refused.
    test::TestAccess::grant(userId, 4, 1, 1);
}

void OccupancyRecordTest::cleanup()
{
    // Taken down in reverse: the scoped answerer refers to *answers, and the fixture, with the
    // database and the modules, goes last.
    scoped.reset();
    answers.reset();
    fixture.reset();
}

void OccupancyRecordTest::okChecks_data()
{
    // An empty message stands for a check that passes, and an empty redLabel for no label to look
    // at.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("redLabel");

    const QString nameMissing =
        QStringLiteral("A valid business name is required to generate a new Occupancy record.");
    const QString zipMissing =
        QStringLiteral("A valid 5-digit zip code is required to generate a new Occupancy record.");
    QTest::newRow("empty name") << ""
                                << "27601" << nameMissing << "lblBusinessName";
    QTest::newRow("4-digit zip") << "ACME"
                                 << "1234" << zipMissing << "lblZip";
    // Name and zip are both wrong here, yet one message is expected: the check stops at the name
    // and does not go on to the zip.
    QTest::newRow("both missing: the name only") << ""
                                                 << "" << nameMissing << "lblBusinessName";
    // The zip check asks for five characters, not for digits: ABCDE passes although the message
    // speaks of a 5-digit code, while 1234 fails for its length.
    QTest::newRow("five letters pass") << "ACME"
                                       << "ABCDE"
                                       << ""
                                       << "";
}

void OccupancyRecordTest::okChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, zip);
    QFETCH(QString, message);
    QFETCH(QString, redLabel);
    dmOccupancy->StartOccupancy();
    TfmEditOccupancy window;
    window.SetEditMode(QStringLiteral("O"));
    window.show();
    // setText() does not emit editingFinished, so the questions that follow leaving the Zip edit
    // (see zipAsksOnlyWhenLeft) do not come up for a code such as ABCDE, and the messages
    // collected below are those of CheckRequired().
    edit(&window, "dbeBusinessName")->setText(name);
    edit(&window, "dbeZip")->setText(zip);
    QCOMPARE(window.CheckRequired(), message.isEmpty());
    QStringList shown;
    for (const MessageRequest& request : answers->shown())
        shown << request.text;
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    if (!redLabel.isEmpty()) {
        auto* label = window.findChild<QLabel*>(redLabel);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    window.reject();
    window.CloseOccupancyDatasets();
}

void OccupancyRecordTest::insertCancelledLeavesNothing()
{
    TfmSelectOccupancyDlg selection;
    selection.SetCriteria({}, 0);
    bool stayed = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        // The business name is still empty, so this OK is refused and the window has to stay open,
        // which `stayed` records before Cancel closes it.
        ModalDriver::click(window, QStringLiteral("bbOK"));
        stayed = window->isVisible();
        // Insert goes on to a new search.
        ModalDriver::onNextModal(
            [](QWidget* search) { ModalDriver::click(search, QStringLiteral("bbCancel")); });
        // The handler for the search has to be in place before this click, because closing the
        // window lets InsertBtnClick() go on to open the search, and that would wait for an
        // answer.
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    selection.InsertBtnClick();
    QVERIFY(!ModalDriver::pending());
    QVERIFY(stayed);
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), 1);
}

void OccupancyRecordTest::newOccupancyStoredUnderItsBusiness()
{
    dmOccupancy->StartOccupancy();
    Query& master = dmOccupancy->tqViewOccupancy;
    // StartOccupancy() has already given the new record its key. It is kept here to find the row
    // after SaveAll().
    const int occupId = dmOccupancy->OccupancyId;
    const struct {
        const char* field;
        QVariant value;
    } typed[] = {{"DBA_DBA", "ACME TOOLS"},
                 {"PRIMARY_STREET_NUMBER", 12},
                 {"STREET_NAME", "MAIN"},
                 {"ZIP_CODE", "27601"},
                 {"DBA_AREA_CODE", "919"},
                 {"DBA_PHONE_NUMBER", "5551234"},
                 {"DBA_FAX_NUMBER", "5554321"},
                 {"BLDLENGTH", 100.0},
                 {"BLDWIDTH", 60.0},
                 {"STORIES", 3}};
    for (const auto& entry : typed)
        setChanged(master, entry.field, entry.value);
    QVERIFY(dmOccupancy->SaveAll());
    QCOMPARE(dmOccupancy->Location.LastError, QString());

    // Nothing above sets the one-line address, the footage or the flows; saving has to derive
    // them. MAIN and 12 become "MAIN 12", and 100 x 60 ft on 3 stories gives 6000 square feet and
    // flows of 4757, 2378 and 1189.
    QCOMPARE(test::rowsAsText(fixture->tdb.db(),
                              QStringLiteral("SELECT L.LEGAL_DESCRIPTION, N.DBA, N.BUSINESS_FLAG, "
                                             "O.TOTSQFT, O.FLOW100, O.FLOW50, O.FLOW25 FROM "
                                             "OCCUPANCY O JOIN NAME N ON N.NAME_ID = "
                                             "O.BUSINESS_ID JOIN LOCATION L ON L.LOCATION_ID = "
                                             "O.LOCATION_ID WHERE O.OCCUP_ID = :ID"),
                              {{QStringLiteral("ID"), occupId}}),
             QStringList{"MAIN 12|ACME TOOLS|1|6000|4757|2378|1189"});
    // Reads where the address, phone and fax were filed. Each NAME_ID is compared with the
    // business by subtraction, so 0 means "under this business" whatever keys the generators gave.
    // The joins are inner ones: if the address, the phone or the fax is missing, no row comes back
    // and the comparison fails.
    const auto filedUnderBusiness = [&]() {
        return test::rowsAsText(
            fixture->tdb.db(),
            QStringLiteral("SELECT A.NAME_ID - O.BUSINESS_ID, T.DESCRIPTION, A.ZIP_CODE, "
                           "P.NAME_ID - O.BUSINESS_ID, P.AREA_CODE, P.PHONE_NUMBER, "
                           "F.NAME_ID - O.BUSINESS_ID, F.AREA_CODE, F.PHONE_NUMBER, "
                           "FT.DESCRIPTION FROM OCCUPANCY O "
                           "JOIN ADDRESS A ON A.ADDRESS_ID = O.ADDRESS_ID "
                           "JOIN ADDRESS_TYPE T ON T.ADDRESS_TYPE_ID = A.ADDRESS_TYPE_ID "
                           "JOIN PHONE_NUMBER P ON P.PHONE_NUMBER_ID = O.PHONE_NUMBER_ID "
                           "JOIN PHONE_NUMBER F ON F.PHONE_NUMBER_ID = O.FAX_ID "
                           "JOIN PHONE_TYPE FT ON FT.PHONE_TYPE_ID = F.PHONE_TYPE_ID "
                           "WHERE O.OCCUP_ID = :ID"),
            {{QStringLiteral("ID"), occupId}});
    };
    // The fax number was set without an area code of its own and is expected with the 919 of the
    // phone.
    const QStringList expected{"0|Business|27601|0|919|5551234|0|919|5554321|Fax"};
    QCOMPARE(filedUnderBusiness(), expected);

    // A renamed business takes its address and phones along.
    master.close();
    // Opened again so that the rename starts from the stored row and not from the values left by
    // the first save.
    master.open();
    setChanged(master, "DBA_DBA", QStringLiteral("ACME TOOLS AND DIES"));
    QVERIFY(dmOccupancy->SaveAll());
    // The same text is expected after the rename because it holds differences, not keys: it is
    // right whether the business kept its NAME row or got another, as long as address and phones
    // point to the same one.
    QCOMPARE(filedUnderBusiness(), expected);
    QCOMPARE(fixture->tdb
                 .scalar(QStringLiteral("SELECT N.DBA FROM OCCUPANCY O JOIN NAME N ON "
                                        "N.NAME_ID = O.BUSINESS_ID WHERE O.OCCUP_ID = %1")
                             .arg(occupId))
                 .toString(),
             QStringLiteral("ACME TOOLS AND DIES"));
}

void OccupancyRecordTest::selectOnBareLocationStartsThere()
{
    TfmSelectOccupancyDlg selection;
    OccupancySearchCriteria criteria;
    // PINE is the street of location 2, the one without an occupancy, so the selected result has a
    // location but no record to open, and Select has to start a new one there.
    criteria.StreetName = QStringLiteral("PINE");
    selection.SetCriteria(criteria, 0);
    QString street;
    QString zip;
    int location = 0;
    ModalDriver::onNextModal([&](QWidget* window) {
        street = edit(window, "dbeStreetName")->text();
        zip = edit(window, "dbeZip")->text();
        // Street, zip and location are read while the window is open, since Cancel gives the new
        // record up.
        location = integer(dmOccupancy->tqViewOccupancy, "LOCATION_ID");
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    selection.SelectBtnClick();
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(street, QStringLiteral("PINE"));
    QCOMPARE(zip, QStringLiteral("27601"));
    QCOMPARE(location, 2);
    // Cancelled before its first OK: nothing of it stays.
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), 1);
}

void OccupancyRecordTest::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("tabs");
    const QStringList all{"&Demographics",
                          "&Search and Rescue",
                          "Ha&zards",
                          "Hydrants, etc",
                          "O&wner and Occupancy Persons",
                          "&Photos",
                          "Inspections",
                          "Permits"};
    QTest::newRow("O") << "O"
                       << "Edit Occupancy Information" << all;
    QTest::newRow("I") << "I"
                       << "Edit Inspections and Violations"
                       << QStringList{"Inspections", "O&wner and Occupancy Persons", "&Photos"};
    QTest::newRow("P") << "P"
                       << "Edit Permits"
                       << QStringList{"Permits", "O&wner and Occupancy Persons", "&Photos"};
    // A mode that is none of the three leaves the window's own caption and all of its pages.
    QTest::newRow("other: as it was") << "X"
                                      << "Occupancy Record" << all;
}

void OccupancyRecordTest::modes()
{
    QFETCH(QString, mode);
    TfmEditOccupancy window;
    // Starts on the second page, so that the index 0 checked at the end shows that SetEditMode()
    // went back to the first page, for an unknown mode too.
    window.Pages()->setCurrentIndex(1);
    window.SetEditMode(mode);
    QTEST(window.windowTitle(), "caption");
    QTEST(tabTitles(window), "tabs");
    QCOMPARE(window.Pages()->currentIndex(), 0);
}

void OccupancyRecordTest::groups()
{
    dmOccupancy->OccupancyId = 1;
    Query& master = dmOccupancy->tqViewOccupancy;
    master.open();
    TfmEditOccupancy window;
    window.SetEditMode(QStringLiteral("O"));
    window.show();
    // Unset groups take their defaults when the window is activated.
    QCOMPARE(text(master, "STANDPIPE"), QStringLiteral("0"));
    // The fixture's INSERT names neither STANDPIPE, SNGL_STORY nor STORIES, so these values come
    // from opening the window. A single story also locks the box for the number of stories.
    QCOMPARE(text(master, "SNGL_STORY"), QStringLiteral("1"));
    QCOMPARE(integer(master, "STORIES"), 1);
    QVERIFY(!edit(&window, "ebStories")->isEnabled());

    // SNGL_STORY counts the buttons from one: dbrgStories0 goes with "1" (a single story) and
    // dbrgStories1 with "2" (several), which opens the box for a number.
    window.findChild<QRadioButton*>(QStringLiteral("dbrgStories1"))->click();
    QVERIFY(edit(&window, "ebStories")->isEnabled());
    typeInto(&window, "ebStories", QStringLiteral("3"));
    QCOMPARE(text(master, "SNGL_STORY"), QStringLiteral("2"));
    QCOMPARE(integer(master, "STORIES"), 3);
    // The number works back on the group: 3 leaves it at "2", while typing 1 turns it to "1"
    // without a click on a button.
    typeInto(&window, "ebStories", QStringLiteral("1"));
    QCOMPARE(text(master, "SNGL_STORY"), QStringLiteral("1"));

    window.findChild<QRadioButton*>(QStringLiteral("dbrgStories0"))->click();
    QCOMPARE(integer(master, "STORIES"), 1);
    window.reject();
    window.CloseOccupancyDatasets();
}

void OccupancyRecordTest::zipAsksOnlyWhenLeft()
{
    dmOccupancy->OccupancyId = 1;
    Query& master = dmOccupancy->tqViewOccupancy;
    master.open();
    TfmEditOccupancy window;
    window.show();
    QList<test::Asked> asked;
    // 27999 is not among the codes the fixture stores. The field is set directly, without leaving
    // the Zip edit, so nothing may be asked yet.
    setChanged(master, "ZIP_CODE", QStringLiteral("27999"));
    // Painting the city and state of an unknown code reads only.
    window.grab();
    QCOMPARE(
        fixture->count(QStringLiteral("SELECT COUNT(*) FROM ZIP_CODE WHERE ZIP_CODE = '27999'")),
        0);
    QVERIFY(answers->shown().isEmpty());

    // The answers are taken in the order of the questions, the state before the city. They have to
    // be ready before the signal below, which asks both before it returns.
    test::answerBoxes(asked, {QStringLiteral("NC"), QStringLiteral("CARY")});
    emit edit(&window, "dbeZip")->editingFinished();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).caption, QStringLiteral("State Code"));
    QCOMPARE(asked.at(1).caption, QStringLiteral("City"));
    QCOMPARE(edit(&window, "dbeCity")->text(), QStringLiteral("CARY"));
    // The answers are stored as a new ZIP_CODE row, not just shown in the window.
    QCOMPARE(test::rowsAsText(fixture->tdb.db(), QStringLiteral("SELECT CITY, STATE FROM ZIP_CODE "
                                                                "WHERE ZIP_CODE = '27999'")),
             QStringList{"CARY|NC"});
    window.reject();
    window.CloseOccupancyDatasets();
}

void OccupancyRecordTest::deleteTakesEverything()
{
    // A table that hangs on occupancies, as the pre-plan, inspection and permit tables do.
    fixture->tdb.exec(QStringLiteral("CREATE TABLE OCCUPANCYFIXTUREROWS (ROW_ID INTEGER NOT NULL "
                                     "PRIMARY KEY, OCCUP_ID INTEGER REFERENCES OCCUPANCY "
                                     "(OCCUP_ID) ON DELETE CASCADE)"));
    fixture->tdb.exec(QStringLiteral("INSERT INTO OCCUPANCYFIXTUREROWS VALUES (1, 1)"));
    TfmSelectOccupancyDlg selection;
    selection.SetCriteria({}, 0);
    markRow(selection, 1);
    // Queued before the click, because the question is put and answered inside DeleteBtnClick().
    answers->queue(QMessageBox::Yes);
    selection.DeleteBtnClick();
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), 0);
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCYFIXTUREROWS")), 0);
    // -1 means not found: the search results have to lose the row as well, not only the database.
    QCOMPARE(dmOccupancy->tqLocOccup.rowOf(QStringLiteral("OCCUP_ID"), 1), -1);
}

// Two workstations: B saves the occupancy, or a row that hangs on it, while A is asked
// whether to delete it. A's delete is refused with the shared text and B's rows stay.
void OccupancyRecordTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::newRow("the occupancy") << "UPDATE OCCUPANCY SET CENSUS = 'B' WHERE OCCUP_ID = 1";
    QTest::newRow("a hazard added") << "INSERT INTO OCCUPANCYHAZARDS (OCCUP_ID, HAZARD_ID, "
                                       "HAZARD) VALUES (1, 901, 'B')";
}

void OccupancyRecordTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    // A second connection to the same database plays workstation B, so that its change is made
    // apart from A's connection.
    const auto other = fixture->tdb.attachAgain(QStringLiteral("OTHER"));
    // The left join keeps the occupancy in the result when it has no hazard, so one query serves
    // both data rows.
    const QString rows = QStringLiteral("SELECT O.OCCUP_ID, O.CENSUS, H.HAZARD FROM OCCUPANCY O "
                                        "LEFT JOIN OCCUPANCYHAZARDS H ON H.OCCUP_ID = O.OCCUP_ID");
    TfmSelectOccupancyDlg selection;
    selection.SetCriteria({}, 0);
    markRow(selection, 1);
    answers->queue(QMessageBox::Yes);
    QStringList bLeft;
    {
        // B's change runs while A's question is open, after A has read the row and before the
        // delete is carried out. What B then sees is kept in bLeft, to compare with what is there
        // after A's attempt.
        test::ChangeWhileAsked whileAsked(*answers, [&] {
            test::execOn(*other, bSaves);
            bLeft = test::rowsAsText(*other, rows);
        });
        selection.DeleteBtnClick();
    }
    // Two messages: the question, answered with Yes, and then the refusal.
    QCOMPARE(answers->shown().size(), 2);
    QCOMPARE(answers->shown().at(1).text, UpdateSql::recordChangedText());
    QCOMPARE(test::rowsAsText(*other, rows), bLeft);
}

void OccupancyRecordTest::deleteFailureKeepsEverything()
{
    // The trigger makes the database itself refuse the delete, after the user has said Yes. The
    // exception's text has to reach the second message, and both the record and its row in the
    // search have to stay.
    fixture->tdb.exec(QStringLiteral("CREATE EXCEPTION OCCUPANCY_KEPT 'Occupancy is kept.'"));
    fixture->tdb.exec(QStringLiteral("CREATE TRIGGER OCCUPANCY_KEPT FOR OCCUPANCY BEFORE DELETE "
                                     "AS BEGIN EXCEPTION OCCUPANCY_KEPT; END"));
    TfmSelectOccupancyDlg selection;
    selection.SetCriteria({}, 0);
    markRow(selection, 1);
    answers->queue(QMessageBox::Yes);
    selection.DeleteBtnClick();
    QCOMPARE(answers->shown().size(), 2);
    QVERIFY(answers->shown().at(1).text.contains(QStringLiteral("Occupancy is kept.")));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), 1);
    QVERIFY(dmOccupancy->tqLocOccup.rowOf(QStringLiteral("OCCUP_ID"), 1) >= 0);
}

void OccupancyRecordTest::deleteAsksOccupancyRight()
{
    // Takes away the module 4 right that init() granted. The module 5 right given next does not
    // make up for it, even when the search was opened for inspections.
    fixture->tdb.exec(QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 0 WHERE MODULEID = 4"));
    test::TestAccess::grant(userId, 5, 1, 1);
    TfmSelectOccupancyDlg selection;
    selection.SetBrowseType(QStringLiteral("I"));
    selection.SetCriteria({}, 0);
    markRow(selection, 1);
    selection.DeleteBtnClick();
    // One message only: the refusal comes in place of the question, which is why no answer was
    // queued.
    QCOMPARE(answers->shown().size(), 1);
    QVERIFY(
        answers->shown().first().text.startsWith(QStringLiteral("Access to this Item is Denied.")));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), 1);
}

void OccupancyRecordTest::deleteBareLocation()
{
    TfmSelectOccupancyDlg selection;
    selection.SetCriteria({}, 0);
    // Marks the row of 99 PINE, the location without an occupancy.
    markRow(selection, 0);
    answers->queue(QMessageBox::Yes);
    selection.DeleteBtnClick();
    // The question still comes first; that there is nothing to delete is told only after the Yes.
    QCOMPARE(answers->shown().size(), 2);
    QCOMPARE(answers->shown().at(1).text,
             QStringLiteral("There is no Occupancy Record Related to this Address"));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), 1);
}

void OccupancyRecordTest::prePlan()
{
    // The launcher is to work without the modules of the program, so the fixture's are removed
    // first. Execute() makes its own and has to clear them away each time, after an exception, a
    // Cancel and an OK alike, which the checks for a null dmOccupancy show.
    fixture->modules.reset();
    TPrePlanForm form;
    form.DataBaseName = QStringLiteral("FIRE");
    try {
        form.Execute();
        // Reached only if Execute() does not throw; a missing occupancy key has to end in the
        // exception caught below.
        QFAIL("an occupancy is needed");
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Missing Occupancy Identification Number"));
    }
    QVERIFY(!dmOccupancy);

    const auto dba = [&]() {
        return fixture->tdb
            .scalar(QStringLiteral("SELECT N.DBA FROM OCCUPANCY O JOIN NAME N ON N.NAME_ID = "
                                   "O.BUSINESS_ID WHERE O.OCCUP_ID = 1"))
            .toString();
    };
    form.Occup_Id = 1;
    // Cancel has to come before OK: after it the stored name must still be ACME HARDWARE, which
    // could not be told once an OK had written ACME PLUMBING.
    for (const char* button : {"bbCancel", "bbOK"}) {
        ModalDriver::onNextModal([button](QWidget* window) {
            typeInto(window, "dbeBusinessName", QStringLiteral("ACME PLUMBING"));
            ModalDriver::click(window, QLatin1String(button));
        });
        QCOMPARE(form.Execute(), QLatin1String(button) == QLatin1String("bbOK"));
        QVERIFY(!ModalDriver::pending());
        QCOMPARE(dba(), QLatin1String(button) == QLatin1String("bbOK")
                            ? QStringLiteral("ACME PLUMBING")
                            : QStringLiteral("ACME HARDWARE"));
        QVERIFY(!dmOccupancy);
    }
}

// The picture folder is stored at once, apart from the record's other edits: the record's OK
// then writes the row with that folder as stored, not as the window first read it.
void OccupancyRecordTest::okKeepsTheFolderStoredAtOnce()
{
    fixture->modules.reset();
    TPrePlanForm form;
    form.DataBaseName = QStringLiteral("FIRE");
    form.Occup_Id = 1;
    QTemporaryDir folder;
    // Stands in for the folder dialog and answers each request with the temporary folder.
    const ScopedFileAnswerer files([&](const FileRequest&) { return folder.path(); });
    bool cameBack = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        // The census is typed but not yet saved when the button below stores the folder, so the OK
        // has an edit of its own to write on top of a row that has changed since the window read
        // it.
        typeInto(window, "dbeCensus", QStringLiteral("C7"));
        ModalDriver::click(window->findChild<TOccupancyPhotosPage*>(),
                           QStringLiteral("SpeedButton2"));
        // A refused save shows the window again.
        ModalDriver::onNextModal(
            [&](QWidget* again) {
                cameBack = true;
                ModalDriver::click(again, QStringLiteral("bbCancel"));
            },
            2000);
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    const bool saved = form.Execute();
    // When the save succeeds, the window does not come back and the handler waiting for it is not
    // used. QTRY_VERIFY handles events and repeats the check until that handler is no longer
    // pending; a plain QVERIFY would look only once.
    QTRY_VERIFY(!ModalDriver::pending());
    QStringList shown;
    for (const MessageRequest& request : answers->shown())
        shown << request.text;
    QCOMPARE(shown, QStringList());
    QVERIFY(saved && !cameBack);
    // Both values matter: C7 shows that the OK wrote the row, and the path shows that it did not
    // put the old folder back.
    QCOMPARE(
        test::rowsAsText(fixture->tdb.db(), QStringLiteral("SELECT CENSUS, PICTUREPATH "
                                                           "FROM OCCUPANCY WHERE OCCUP_ID = 1")),
        QStringList{QStringLiteral("C7|") + folder.path()});
}

// The business name's lookup used to answer False without a word when the database refused
// it (a name longer than the NAME row holds): OK closed the window and the name was lost.
// The box takes only what fits; a value that gets past it is refused with its reason, and
// the window comes back with every edit for correcting.
void OccupancyRecordTest::failedLookupKeepsWindowAndEdits()
{
    fixture->modules.reset();
    TPrePlanForm form;
    form.DataBaseName = QStringLiteral("FIRE");
    form.Occup_Id = 1;
    // 76 characters, 26 more than the box takes: typed in, only the first 50 arrive.
    const QString tooLong(76, QLatin1Char('B'));
    QStringList shownAgain;
    ModalDriver::onNextModal([&](QWidget* window) {
        typeInto(window, "dbeBusinessName", tooLong);
        QCOMPARE(edit(window, "dbeBusinessName")->text(), tooLong.left(50));
        typeInto(window, "dbeStreetName", QStringLiteral("ELM"));
        // What a box cannot hold reaching the field some other way.
        dmOccupancy->tqViewOccupancy.fieldByName(QStringLiteral("DBA_DBA")).setValue(tooLong);
        // Set up before OK is clicked, since the refused save shows the window again from within
        // the same Execute(). The field still has to hold all 76 characters and the street the
        // typed ELM; only the name is then corrected.
        ModalDriver::onNextModal([&](QWidget* again) {
            shownAgain
                << dmOccupancy->tqViewOccupancy.fieldByName(QStringLiteral("DBA_DBA")).asString()
                << edit(again, "dbeStreetName")->text();
            typeInto(again, "dbeBusinessName", QStringLiteral("ACME PLUMBING"));
            ModalDriver::click(again, QStringLiteral("bbOK"));
        });
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    // True although the first OK was refused: the result is that of the second one.
    QVERIFY(form.Execute());
    QVERIFY(!ModalDriver::pending());

    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->shown().at(0).text,
             QStringLiteral("Cannot commit master update.\n\r"
                            "The value for DBA is longer than 50 characters."));
    QCOMPARE(shownAgain, (QStringList{tooLong, QStringLiteral("ELM")}));
    QCOMPARE(fixture->tdb
                 .scalar(QStringLiteral("SELECT N.DBA FROM OCCUPANCY O JOIN NAME N ON N.NAME_ID = "
                                        "O.BUSINESS_ID WHERE O.OCCUP_ID = 1"))
                 .toString(),
             QStringLiteral("ACME PLUMBING"));
    // ELM was typed once, before the refused save, so finding it in LOCATION shows that the edit
    // outlived the refusal and was written by the second OK.
    QCOMPARE(fixture->tdb
                 .scalar(QStringLiteral("SELECT L.STREET_NAME FROM OCCUPANCY O JOIN LOCATION L "
                                        "ON L.LOCATION_ID = O.LOCATION_ID WHERE O.OCCUP_ID = 1"))
                 .toString(),
             QStringLiteral("ELM"));
}

FIRE_TEST_MAIN(OccupancyRecordTest)
#include "tst_occupancyrecord.moc"
