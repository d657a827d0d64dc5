// The detail dialogs of the occupancy window: a contact person's city and state following
// the ZIP, the contact stored under the name, home address, phone and fax its own post
// found (they used to go under the name of before the post), deletes that ask first and go
// only over the row as it was asked about (two workstations), the
// hazard, equipment, chemical-category and HazMat dialogs storing what they edit and
// nothing else (the testing frequency used to be dropped), and a row the database refuses
// keeping its dialog open until a second OK writes it once.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/UpdateSql.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TdmOccupancyContacts.h"
#include "prevention/preplan/TOccupancyHazardsPage.h"
#include "prevention/preplan/TOccupancyHydrantsPage.h"
#include "prevention/preplan/TOccupancyOwnerPage.h"
#include "tests/prevention/preplan/PrePlanFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Types into the named box and then emits editingFinished by hand, as if the user had left it, so
// that whatever hangs on that signal has run before the caller's next line. The name has to be
// that of a QLineEdit in the dialog, as the cast is used without a check.
void typeAndLeave(QWidget* dialog, const char* name, const QString& text)
{
    ModalDriver::type(dialog, QLatin1String(name), text);
    emit qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QLatin1String(name)))
        ->editingFinished();
}

// Reads the box on the screen and not the dataset behind it, so a test compares what the user
// would see.
QString shownText(QWidget* dialog, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QLatin1String(name)))->text();
}

} // namespace

// The tests that fill in a dialog share one order: they hand a lambda to onNextModal(), then click
// the page's button. The lambda must be in place before the click, since a modal dialog holds the
// click until it closes; the lambda therefore has to end it with bbOK or bbCancel. Results wanted
// afterwards go into locals captured by reference.
class PrePlanDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void contactCityFollowsTheZip_data();
    void contactCityFollowsTheZip();
    void contactStoredUnderItsOwnName();
    void deletesAskFirst_data();
    void deletesAskFirst();
    void askedDeleteOverAnotherWorkstationsSave_data();
    void askedDeleteOverAnotherWorkstationsSave();
    void dialogsStoreWhatTheyEdit_data();
    void dialogsStoreWhatTheyEdit();
    void alternativeDescriptionFollowsTheCategory_data();
    void alternativeDescriptionFollowsTheCategory();
    void refusedRowKeepsTheDialogOpen_data();
    void refusedRowKeepsTheDialogOpen();

private:
    QWidget* pageOf(const QString& name);
    // Made anew for each data row, because Qt Test runs init() and cleanup() around every row and
    // not just around every test function.
    std::unique_ptr<test::PrePlanFixture> f;
};

// Leaves the window already open, with its datasets read. A test that inserts rows by SQL
// afterwards has to reopen the window or the dataset concerned before the page can show them.
void PrePlanDialogsTest::init()
{
    f = std::make_unique<test::PrePlanFixture>();
    f->open();
}

// Runs after a failed check too, which returns from the test early. The fixture's destructor
// closes the window's datasets before it drops the window, so the tests need no closing code of
// their own.
void PrePlanDialogsTest::cleanup()
{
    f.reset();
}

// Looks the page up on each call, because close() and open() replace the window and a page kept
// from before would dangle. Every name other than "hazards" and "hydrants" gives the owner page,
// so a misspelt name in a data row ends up there.
QWidget* PrePlanDialogsTest::pageOf(const QString& name)
{
    if (name == QLatin1String("hazards"))
        return f->pages().Hazards();
    if (name == QLatin1String("hydrants"))
        return f->pages().Hydrants();
    return f->pages().Owner();
}

// The column "asked" holds the captions of the input boxes expected, in the order they come up; an
// empty list means the ZIP is settled without asking.
void PrePlanDialogsTest::contactCityFollowsTheZip_data()
{
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("listed") << "27601"
                            << "RALEIGH"
                            << "NC" << QStringList();
    QTest::newRow("four characters: nothing") << "2760"
                                              << ""
                                              << "" << QStringList();
    // The state is asked before the city, and the test gives its answers in that order: "NC" to
    // the first box, "CARY" to the second.
    QTest::newRow("unknown: asked and added")
        << "27511"
        << "CARY"
        << "NC" << QStringList{QStringLiteral("State Code"), QStringLiteral("City")};
    // The box takes digits only: "ABCDE" used to be offered as a new ZIP.
    QTest::newRow("letters: not taken") << "ABCDE"
                                        << ""
                                        << "" << QStringList();
    // Dropping the letters of "27a6b01" leaves 27601, the listed ZIP, so the city and state fill
    // in without a question.
    QTest::newRow("letters among the digits") << "27a6b01"
                                              << "RALEIGH"
                                              << "NC" << QStringList();
}

// Leaves the ZIP box once in a new contact's dialog and takes down what the city and state boxes
// show, then cancels.
void PrePlanDialogsTest::contactCityFollowsTheZip()
{
    QFETCH(QString, zip);
    QFETCH(QString, city);
    QFETCH(QString, state);
    QFETCH(QStringList, asked);
    QList<test::Asked> boxes;
    QString shownCity;
    QString shownState;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Contact Person"));
        // The answers have to be set up before the ZIP is typed, because the boxes come up while
        // typeAndLeave() is still running.
        if (!asked.isEmpty())
            test::answerBoxes(boxes, {state, city});
        typeAndLeave(dialog, "dbeZip", zip);
        // Copied out before Cancel, since the boxes are to be read while their dialog is still up.
        shownCity = shownText(dialog, "dbeCity");
        shownState = shownText(dialog, "dbeState");
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    ModalDriver::click(pageOf(QStringLiteral("owner")), QStringLiteral("sbInsertIncidentPerson"));
    // Comes before the comparisons because shownCity and shownState start out empty: in the rows
    // that expect empty texts, a dialog that did not open would otherwise pass.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(shownCity, city);
    QCOMPARE(shownState, state);
    QStringList captions;
    for (const test::Asked& box : boxes)
        captions << box.caption;
    // Compared as a whole list, so the number of boxes and their order count as well as their
    // captions.
    QCOMPARE(captions, asked);
    // Cancel stores no contact.
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCYCONTACTS")), 0);
}

// The joins of the query do the checking. Address, phone and fax must each carry the contact's own
// NAME_ID, so one stored under another name drops the row and the result is an empty list instead
// of the one line expected. "Home" is not typed anywhere; it is the address type the dialog's post
// gives.
void PrePlanDialogsTest::contactStoredUnderItsOwnName()
{
    ModalDriver::onNextModal([&](QWidget* dialog) {
        ModalDriver::type(dialog, QStringLiteral("dbeContactType"), QStringLiteral("O"));
        ModalDriver::type(dialog, QStringLiteral("dbeLastName"), QStringLiteral("SMITH"));
        ModalDriver::type(dialog, QStringLiteral("dbeFirstName"), QStringLiteral("JANE"));
        ModalDriver::type(dialog, QStringLiteral("dbeStreetNo"), QStringLiteral("40"));
        ModalDriver::type(dialog, QStringLiteral("dbeStreetName"), QStringLiteral("ELM"));
        // The ZIP is the one box left by signal, so that its lookup runs before OK; the city and
        // state are not typed here.
        typeAndLeave(dialog, "dbeZip", QStringLiteral("27601"));
        ModalDriver::type(dialog, QStringLiteral("dbeAreaCode"), QStringLiteral("919"));
        ModalDriver::type(dialog, QStringLiteral("dbePhone"), QStringLiteral("5551234"));
        ModalDriver::type(dialog, QStringLiteral("dbeFaxAreaCode"), QStringLiteral("919"));
        ModalDriver::type(dialog, QStringLiteral("dbeFax"), QStringLiteral("5559876"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(pageOf(QStringLiteral("owner")), QStringLiteral("sbInsertIncidentPerson"));
    QVERIFY(!ModalDriver::pending());
    // A post that goes through shows no message.
    QCOMPARE(f->answers.shown().size(), 0);
    // A new name: its address and numbers hang on it, not on no name at all.
    QCOMPARE(f->rows(QStringLiteral(
                 "SELECT C.CONTACTTYPE, N.LAST_NAME, N.FIRST_NAME, A.STREET_NAME, A.ZIP_CODE, "
                 "T.DESCRIPTION, "
                 "P.AREA_CODE, P.PHONE_NUMBER, X.PHONE_NUMBER "
                 "FROM OCCUPANCYCONTACTS C JOIN NAME N ON N.NAME_ID = C.NAME_ID "
                 "JOIN ADDRESS A ON A.ADDRESS_ID = C.ADDRESS_ID AND A.NAME_ID = C.NAME_ID "
                 "JOIN ADDRESS_TYPE T ON T.ADDRESS_TYPE_ID = A.ADDRESS_TYPE_ID "
                 "JOIN PHONE_NUMBER P ON P.PHONE_NUMBER_ID = C.PHONE_NUMBER_ID AND P.NAME_ID = "
                 "C.NAME_ID "
                 "JOIN PHONE_NUMBER X ON X.PHONE_NUMBER_ID = C.FAX_ID AND X.NAME_ID = C.NAME_ID "
                 "WHERE C.OCCUP_ID = 1")),
             QStringList{QStringLiteral("O|SMITH|JANE|ELM|27601|Home|919|5551234|5559876")});
    // The grid shows the contact read back from the database.
    QCOMPARE(dmOccupancyContacts->tqViewOccupancyContacts.recordCount(), 1);
    QCOMPARE(text(dmOccupancyContacts->tqViewOccupancyContacts, "LAST_NAME"),
             QStringLiteral("SMITH"));
}

void PrePlanDialogsTest::deletesAskFirst_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    // An empty question marks a list whose button deletes at once.
    QTest::addColumn<QString>("question");
    QTest::newRow("contact")
        << "owner"
        << "sbDeleteIncidentPerson"
        << "INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID, CONTACTTYPE) VALUES (1, 1, 'O')"
        << "OCCUPANCYCONTACTS"
        << "Are you sure you wish to permanently delete this Contact Person?";
    QTest::newRow("equipment")
        << "hydrants"
        << "sbDeleteEquipment"
        << "INSERT INTO OCCUPANCYEQUIPMENT (OCCUP_ID, EQUIP_ID, EQUIPTYPEID) VALUES (1, 1, 1)"
        << "OCCUPANCYEQUIPMENT"
        << "Are you sure you wish to permanently delete this Equipment item?";
    QTest::newRow("chemical category")
        << "hazards"
        << "sbDeleteChemCat"
        << "INSERT INTO OCCUPANCYCHEMCAT (OCCUP_ID, CHEMCAT_ID, CATEGORYID) VALUES (1, 1, 1)"
        << "OCCUPANCYCHEMCAT"
        << "Are you sure you wish to permanently delete this Chemical Category?";
    QTest::newRow("hazard, without a question")
        << "hazards"
        << "sbDelHazard"
        << "INSERT INTO OCCUPANCYHAZARDS (OCCUP_ID, HAZARD_ID, HAZARD) VALUES (1, 1, 'PROPANE')"
        << "OCCUPANCYHAZARDS"
        << "";
}

// Where there is a question, the same row is tried twice: No must leave it and Yes must remove it.
// The hazard row skips the first half and goes straight to the delete.
void PrePlanDialogsTest::deletesAskFirst()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, insert);
    QFETCH(QString, table);
    QFETCH(QString, question);
    // The window from init() read its lists before this row existed, so it is closed and opened
    // again around the insert to have the row to delete.
    f->close();
    f->base.tdb.exec(insert);
    f->open();
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    if (!question.isEmpty()) {
        f->answers.queue(QMessageBox::No);
        ModalDriver::click(pageOf(page), button);
        QCOMPARE(f->answers.shown().size(), 1);
        QCOMPARE(f->answers.shown().first().text, question);
        QCOMPARE(f->count(rows), 1);
        // Forgets the question answered with No, so that the count after the second click is 1 and
        // not 2.
        f->answers.clear();
        f->answers.queue(QMessageBox::Yes);
    }
    ModalDriver::click(pageOf(page), button);
    QCOMPARE(f->answers.shown().size(), question.isEmpty() ? 0 : 1);
    QCOMPARE(f->count(rows), 0);
}

// Two workstations: another workstation (B) saved the row (with the values it had) or
// deleted it while the question was up. Yes is refused with "The record was changed or
// deleted by another user." and B's rows stay (the row used to go by its view's row, its
// values alike).
void PrePlanDialogsTest::askedDeleteOverAnotherWorkstationsSave_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("bSaves"); // %1: the table
    const struct {
        const char* name;
        const char* page;
        const char* button;
        const char* insert;
        const char* table;
    } lists[] = {
        {"contact", "owner", "sbDeleteIncidentPerson",
         "INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID, CONTACTTYPE) VALUES (1, 1, 'O')",
         "OCCUPANCYCONTACTS"},
        {"equipment", "hydrants", "sbDeleteEquipment",
         "INSERT INTO OCCUPANCYEQUIPMENT (OCCUP_ID, EQUIP_ID, EQUIPTYPEID) VALUES (1, 1, 1)",
         "OCCUPANCYEQUIPMENT"},
        {"chemical category", "hazards", "sbDeleteChemCat",
         "INSERT INTO OCCUPANCYCHEMCAT (OCCUP_ID, CHEMCAT_ID, CATEGORYID) VALUES (1, 1, 1)",
         "OCCUPANCYCHEMCAT"},
    };
    // Crosses 3 lists with 3 things B may do, giving 9 rows with names such as "equipment, B
    // deleted it". Setting OCCUP_ID to itself saves the row without changing a value, so comparing
    // values alone could not notice it.
    for (const auto& list : lists)
        for (const auto& [what, sql] :
             {std::pair{"nothing meanwhile", ""},
              std::pair{"B saved it as it was", "UPDATE %1 SET OCCUP_ID = OCCUP_ID"},
              std::pair{"B deleted it", "DELETE FROM %1"}})
            QTest::addRow("%s, %s", list.name, what)
                << list.page << list.button << list.insert << list.table << sql;
}

// The delete is started here while a second connection, playing B, runs its statement before the
// question is answered. With no statement for B, the same path must end in a plain delete.
void PrePlanDialogsTest::askedDeleteOverAnotherWorkstationsSave()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, insert);
    QFETCH(QString, table);
    QFETCH(QString, bSaves);
    f->close();
    f->base.tdb.exec(insert);
    f->open();
    const auto other = f->base.tdb.attachAgain(QStringLiteral("OTHER"));
    const QString rows = QStringLiteral("SELECT * FROM %1").arg(table);
    // An empty statement is passed on as it is, because QString::arg() warns when the text has no
    // place marker to fill.
    const QStringList bLeft = test::ChangeWhileAsked::otherSavesWhileAsked(
        f->answers, *other, bSaves.isEmpty() ? bSaves : bSaves.arg(table), rows,
        [&] { ModalDriver::click(pageOf(page), button); });
    // Only the question was shown, and the row is gone when read over the other connection, so the
    // delete reached the database and not just this window's view.
    if (bSaves.isEmpty()) {
        QCOMPARE(f->answers.shown().size(), 1);
        QCOMPARE(test::rowsAsText(*other, rows), QStringList());
        return;
    }
    // The question comes first and the refusal second. After "B deleted it" the table is empty
    // whether or not the delete was refused, so there the second message is what proves the
    // refusal.
    QCOMPARE(f->answers.shown().size(), 2);
    QCOMPARE(f->answers.shown().last().text, UpdateSql::recordChangedText());
    QCOMPARE(test::rowsAsText(*other, rows), bLeft);
}

// Each entry of "typed" is a box name, an equals sign and the text for it, typed in list order.
// "stored" holds the rows expected from "query", their columns joined by "|"; an empty list means
// that OK stored nothing.
void PrePlanDialogsTest::dialogsStoreWhatTheyEdit_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("stored");
    // OK without a hazard is no error: the dialog closes without a message and the typed location
    // is dropped with the row.
    QTest::newRow("hazard without a description: nothing")
        << "hazards"
        << "sbInsHazard" << QStringList{QStringLiteral("dbeLocation=BASEMENT")}
        << "SELECT HAZARD, LOCATION FROM OCCUPANCYHAZARDS" << QStringList();
    QTest::newRow("hazard with its description")
        << "hazards"
        << "sbInsHazard"
        << QStringList{QStringLiteral("dbeHazard=PROPANE TANKS"),
                       QStringLiteral("dbeLocation=BASEMENT")}
        << "SELECT HAZARD, LOCATION FROM OCCUPANCYHAZARDS"
        << QStringList{QStringLiteral("PROPANE TANKS|BASEMENT")};
    QTest::newRow("equipment keeps its testing frequency")
        << "hydrants"
        << "sbInsertEquipment"
        << QStringList{QStringLiteral("dbeEquipTypeId=3"), QStringLiteral("dbeLocation=LOBBY"),
                       QStringLiteral("dbeInspectionFreq=12")}
        << "SELECT EQUIPTYPEID, LOCATION, INSPECTIONFREQ FROM OCCUPANCYEQUIPMENT"
        << QStringList{QStringLiteral("3|LOBBY|12")};
    // The number is read through the join from CHEMICALS1, so a dialog that wrote the typed 9999
    // into the chemical list would give "1075|40|9999".
    QTest::newRow("UN Number is not stored")
        << "hazards"
        << "sbtInsertChemical"
        << QStringList{QStringLiteral("dbeChemicalId=1075"), QStringLiteral("dbeQtyStored=40"),
                       QStringLiteral("dbeUNNO=9999")}
        << "SELECT H.CHEMICAL_ID, H.QTYSTORED, C.UNNO FROM OCCUPANCYHAZMATINFO H "
           "JOIN CHEMICALS1 C ON C.CHEMICALID = H.CHEMICAL_ID"
        << QStringList{QStringLiteral("1075|40|1075")};
    // What is typed in dbeUnits is expected in QUANTITYTYPEID, next to the quantity it belongs to.
    QTest::newRow("chemical category with its unit")
        << "hazards"
        << "sbInsertChemCat"
        << QStringList{QStringLiteral("dbeCategoryId=12"), QStringLiteral("dbeQuantity=200"),
                       QStringLiteral("dbeUnits=EA")}
        << "SELECT CATEGORYID, QUANTITY, QUANTITYTYPEID FROM OCCUPANCYCHEMCAT"
        << QStringList{QStringLiteral("12|200|EA")};
}

void PrePlanDialogsTest::dialogsStoreWhatTheyEdit()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QStringList, typed);
    QFETCH(QString, query);
    QFETCH(QStringList, stored);
    // Goes in for every data row, though only the UN Number row picks this chemical, because the
    // last check reads the list after each dialog.
    f->base.tdb.exec(QStringLiteral("INSERT INTO CHEMICALS1 (CHEMICALID, CHEMICALNAME, UNNO, "
                                    "CASNO) VALUES ('1075', 'PROPANE', 1075, '74-98-6')"));
    // Closed and opened again so that the code list holds the chemical just inserted.
    dmOccupancyCodes->tqfcChemicals.close();
    dmOccupancyCodes->tqfcChemicals.open();
    ModalDriver::onNextModal([&](QWidget* dialog) {
        for (const QString& entry : typed) {
            // Splits at the first equals sign only: "dbeLocation=BASEMENT" gives "dbeLocation" and
            // "BASEMENT", and a text with an equals sign of its own would stay whole.
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            ModalDriver::type(dialog, name, entry.section(QLatin1Char('='), 1));
            emit qobject_cast<QLineEdit*>(ModalDriver::child(dialog, name))->editingFinished();
        }
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(pageOf(page), button);
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(f->answers.shown().size(), 0);
    QCOMPARE(f->rows(query), stored);
    // Whatever the dialog edited, the chemical list must still hold its one row with the number
    // unchanged.
    QCOMPARE(f->rows(QStringLiteral("SELECT UNNO FROM CHEMICALS1")),
             QStringList{QStringLiteral("1075")});
}

// The codes are typed one after another into the same dialog, and "shown" is the state of the
// panel after the last one.
void PrePlanDialogsTest::alternativeDescriptionFollowsTheCategory_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("other (0)") << QStringList{QStringLiteral("0")} << true;
    QTest::newRow("12") << QStringList{QStringLiteral("12")} << false;
    // The 0 brings the panel up and the empty code must take it away again; a panel that only
    // reacted to other numbers would stay.
    QTest::newRow("0, then cleared") << QStringList{QStringLiteral("0"), QString()} << false;
    QTest::newRow("00 is 0") << QStringList{QStringLiteral("00")} << true;
}

void PrePlanDialogsTest::alternativeDescriptionFollowsTheCategory()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, shown);
    // Starts as the opposite of what is expected, so the comparison fails if the lambda does not
    // get as far as reading the panel.
    bool visible = !shown;
    bool hiddenAtFirst = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Chemical Category"));
        QWidget* panel = ModalDriver::child(dialog, QStringLiteral("pnAltDescription"));
        // isHidden() asks about the panel's own state, whereas isVisible() would also be false
        // when a parent is not shown.
        hiddenAtFirst = panel->isHidden();
        for (const QString& code : codes)
            ModalDriver::type(dialog, QStringLiteral("dbeCategoryId"), code);
        visible = !panel->isHidden();
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    ModalDriver::click(pageOf(QStringLiteral("hazards")), QStringLiteral("sbInsertChemCat"));
    QVERIFY(!ModalDriver::pending());
    QVERIFY(hiddenAtFirst);
    QCOMPARE(visible, shown);
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCYCHEMCAT")), 0);
}

void PrePlanDialogsTest::refusedRowKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("byTheLookup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused by the table") << false << "CK_CONTACT_TYPE_KNOWN";
    // The name lookup used to answer False without a word, and the contact was stored
    // under the name it had before.
    QTest::newRow("refused by the name lookup")
        << true << "The value for Last Name is longer than 50 characters.";
}

// Clicks OK twice in one dialog: first with a value that is refused, then with that value put
// right. The dialog must outlive the first click, and the contact must be stored once by the
// second. The constraint refuses only type "Z", so the lookup row uses "O" to have the name as its
// single reason for refusal.
void PrePlanDialogsTest::refusedRowKeepsTheDialogOpen()
{
    QFETCH(bool, byTheLookup);
    QFETCH(QString, reason);
    f->base.tdb.exec(QStringLiteral("ALTER TABLE OCCUPANCYCONTACTS ADD CONSTRAINT "
                                    "CK_CONTACT_TYPE_KNOWN CHECK (CONTACTTYPE <> 'Z')"));
    bool openAfterRefusal = false;
    QString message;
    // Starts at -1 so that a count that was not taken cannot pass for the 0 expected.
    int storedAfterRefusal = -1;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        ModalDriver::type(dialog, QStringLiteral("dbeContactType"),
                          byTheLookup ? QStringLiteral("O") : QStringLiteral("Z"));
        ModalDriver::type(dialog, QStringLiteral("dbeLastName"), QStringLiteral("JONES"));
        // What no box takes reaching the field some other way.
        if (byTheLookup)
            dmOccupancyContacts->tqViewOccupancyContacts.fieldByName(QStringLiteral("LAST_NAME"))
                .setValue(QString(60, QLatin1Char('J')));
        // This first OK is the refused one. The window state, the message and the row count are
        // all taken before anything is corrected, while the dialog is still in the lambda's hands.
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        openAfterRefusal = dialog->isVisible();
        if (!f->answers.shown().isEmpty())
            message = f->answers.shown().first().text;
        // Counted between the two clicks, since a row stored by the refused OK could not be told
        // from the second one's afterwards.
        storedAfterRefusal = f->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCYCONTACTS"));
        if (byTheLookup)
            ModalDriver::type(dialog, QStringLiteral("dbeLastName"), QStringLiteral("JONES"));
        else
            ModalDriver::type(dialog, QStringLiteral("dbeContactType"), QStringLiteral("O"));
        // Only the refused value was typed again; the rest must have stayed in the dialog for this
        // OK to store the contact.
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(pageOf(QStringLiteral("owner")), QStringLiteral("sbInsertIncidentPerson"));
    QVERIFY(!ModalDriver::pending());
    QVERIFY(openAfterRefusal);
    // Looks for the reason inside the message, because the database's own text around a constraint
    // name may be longer; the whole message is printed if it is missing.
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(storedAfterRefusal, 0);
    // One line and no more: a second contact from the two clicks would add another, and a name
    // kept from the refused try would show its 60 letters instead of JONES.
    QCOMPARE(f->rows(QStringLiteral("SELECT C.CONTACTTYPE, N.LAST_NAME FROM OCCUPANCYCONTACTS C "
                                    "JOIN NAME N ON N.NAME_ID = C.NAME_ID")),
             QStringList{QStringLiteral("O|JONES")});
}

FIRE_TEST_MAIN(PrePlanDialogsTest)
#include "tst_preplandialogs.moc"
