// The people of an incident, driven as a user does through the "K - People Involved in
// Incident" group and the "Incident People " dialog: adding a person to a new incident stores
// the incident first, then the person and the shared name, address and phone rows; an
// identical person reuses them (they are searched with the very values they were stored
// with, defaults included); a refused store writes nothing; OK's checks keep the dialog open;
// a new ZIP code is added only when both its prompts are answered; deleting a person keeps
// the shared rows.
#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/people/TfrmIncidentPeople.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::Asked;
using test::ModalDriver;

namespace {

// The department row made in init() and the incident made in newIncident() both carry this FDID,
// so changing it in one place only would leave the incident without its department.
const QString fdid = QStringLiteral("12345");
const QString number = QStringLiteral("0000042");

// What a user types for one person; empty entries are left alone.
struct Person {
    // The order of these fields matters: two tests fill a Person by position, so a field moved or
    // put in between would send a street number into a name without an error from the compiler.
    QString type; // the description chosen in the type list
    QString lastName;
    QString firstName;
    QString streetNumber;
    QString streetName;
    QString areaCode;
    QString phone;
};

// A person with a type and a last name only.
Person named(const QString& type, const QString& lastName)
{
    // The fields not set here stay empty, and fill() skips them, so such a person reaches OK with
    // no address and no phone.
    Person p;
    p.type = type;
    p.lastName = lastName;
    return p;
}

// Picks an entry by its visible text, not by its code. A text that is not in the list fails the
// test and leaves this helper, but the caller's handler carries on.
void choose(QWidget* root, const QString& name, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(ModalDriver::child(root, name));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand for handlers that listen to it.
    emit combo->activated(index);
}

void fill(QWidget* dialog, const Person& p)
{
    // An empty type leaves the list untouched, which is how a dialog without a chosen type can be
    // tried.
    if (!p.type.isEmpty())
        choose(dialog, QStringLiteral("dblcPersonType"), p.type);
    // Pairs each edit's object name with the text for it. Loose pairs keep the edits in a fixed
    // order, last name first and phone last, and a renamed widget has to be changed here too.
    const std::initializer_list<std::pair<const char*, QString>> edits{
        {"dbeLastName", p.lastName},         {"dbeFirstName", p.firstName},
        {"dbeStreetNumber", p.streetNumber}, {"dbeStreetName", p.streetName},
        {"dbeAreaCode", p.areaCode},         {"dbePhoneNumber", p.phone}};
    for (const auto& [name, text] : edits)
        if (!text.isEmpty())
            ModalDriver::type(dialog, QString::fromLatin1(name), text);
}

// Leaving the ZIP edit, as the tab key does.
void leaveZip(QWidget* dialog)
{
    // sendEvent() delivers the event before it returns, so whatever the dialog does on leaving the
    // edit, its prompts included, has finished when leaveZip() comes back. Answers for those
    // prompts must therefore be set up before the call.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(ModalDriver::child(dialog, QStringLiteral("dbeZipCode")), &out);
}

} // namespace

class PeopleTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so rows,
    // triggers and messages of one case do not reach the next. The data module is made after the
    // fixture has started and its department exists.
    void init()
    {
        fixture.start();
        test::addDepartment(*fixture.tdb, fdid, QStringLiteral("Quellin Fire"),
                            {QStringLiteral("E1")});
        dm = std::make_unique<TdmNewFireAdmin>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of making: the frame was built on a reference to the
        // data module, and the data module works on the fixture's database.
        frame.reset();
        dm.reset();
        fixture.stop();
    }

    void addingPeopleStoresTheIncidentFirstAndSharesRows();
    void noStreetNoAddressNoPhoneNoPhoneRow();
    void refusedIncidentStoreWritesNothing();
    void okChecksShowEachTextAndStayOpen();
    void newZipCode_data();
    void newZipCode();
    void sameAsIncidentCopiesTheLocation();
    void deleteAsksAndKeepsSharedRows();
    void editingLinksAnotherNameAndKeepsTheOld();
    void stateNotInTheStateList();
    void refusedPersonRollsBackItsSharedRows();
    void personTypeButtonWritesThePickedCode();

private:
    // A new incident as the window holds it before its first save: nothing stored.
    void newIncident()
    {
        // The three current keys are set before the data sets are opened, and they match the
        // values written into the master row below. EXPOSURE 0 is used for both.
        dm->CurrentFDID = fdid;
        dm->CurrentIncidentNo = number;
        dm->CurrentExposure = QStringLiteral("0");
        dm->tqFireIncidentMaster.open();
        dm->OpenIncidentDataSets();
        Query& master = dm->tqFireIncidentMaster;
        master.append();
        field(master, "INCIDENTNO").setAsString(number);
        field(master, "EXPOSURE").setAsString(QStringLiteral("0"));
        field(master, "FDID").setAsString(fdid);
        // This post stays in the data set: the first test counts 0 master rows in the database
        // right after newIncident(), and 1 after a person was added.
        master.post();
        dm->tqIncident.append();
        // The ID is already there after append(), before the post. It is kept because the tests
        // look for the stored base row and the person's rows under this very number.
        baseId = field(dm->tqIncident, "ID").asInteger();
        dm->tqIncident.post();
        // Built last, on a data module that already holds the new incident.
        frame = std::make_unique<TfrmIncidentPeople>(*dm);
    }
    // Inserts a person through the group's button and OK.
    void addPerson(const Person& p)
    {
        // Adds one person and expects OK to accept it. The handler must be registered before the
        // click, because the click runs the dialog and returns when it has closed; for the same
        // reason the handler may hold references to p and stayedOpen.
        bool stayedOpen = false;
        ModalDriver::onNextModal([&](QWidget* dialog) {
            fill(dialog, p);
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
            stayedOpen = dialog->isVisible();
            // A dialog that refused OK is cancelled, otherwise its modal loop would never end and
            // the test would hang instead of failing below.
            if (stayedOpen)
                ModalDriver::click(dialog, QStringLiteral("bbCancel"));
        });
        frame->sbInsertPersonClick();
        // A handler still pending means that no dialog opened at all. The next check covers the
        // other failure, a refused OK, and prints the messages shown so that the reason can be
        // read in the test log.
        QVERIFY(!ModalDriver::pending());
        QVERIFY2(!stayedOpen, qPrintable(shownTexts().join(QLatin1Char('\n'))));
    }
    // Reads the single value of a query as a number. Besides counts it serves for a key, as in the
    // editing test, where one person exists and its NAME_ID is read.
    int count(const QString& sql) { return fixture.tdb->scalar(sql).toInt(); }
    // One string per row with the columns joined by a bar, and NULL written as null: a person
    // without address and phone reads C|null|null.
    QStringList rows(const QString& sql) { return test::rowsAsText(fixture.tdb->db(), sql); }
    QStringList shownTexts() const { return fixture.texts(); }

    // Declared before the data module and the frame, so that it is destroyed after them if
    // cleanup() did not get to reset them.
    test::WindowTestFixture fixture;
    std::unique_ptr<TdmNewFireAdmin> dm;
    std::unique_ptr<TfrmIncidentPeople> frame;
    int baseId = 0;
};

void PeopleTest::addingPeopleStoresTheIncidentFirstAndSharesRows()
{
    newIncident();
    // The incident is posted in the data sets but not yet in the database. This is the starting
    // point that gives the later count of 1 its meaning.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 0);
    const Person smith{QStringLiteral("Owner"),  QStringLiteral("SMITH"), QStringLiteral("JOHN"),
                       QStringLiteral("120"),    QStringLiteral("MAIN"),  QStringLiteral("919"),
                       QStringLiteral("5551234")};
    addPerson(smith);

    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION "
                                  "WHERE ID = %1")
                       .arg(baseId)),
             1);
    // The inner joins let a person through only when name, address and phone are all linked. The
    // two subtractions avoid fixed key values: 0 means that the address or phone belongs to the
    // same name as the person.
    const QStringList people = rows(QStringLiteral(
        "SELECT P.ID, P.PERSONTYPE, N.LAST_NAME, N.FIRST_NAME, N.PREFIX_ID, N.SUFFIX_ID, "
        "A.ADDRESS_ONE, A.STREET_NAME, A.PRIMARY_STREET_NUMBER, A.ADDRESS_TYPE_ID, "
        "A.NAME_ID - P.NAME_ID, T.AREA_CODE, T.PHONE_NUMBER, T.PHONE_TYPE_ID, "
        "T.NAME_ID - P.NAME_ID FROM INCIDENTPEOPLE P JOIN NAME N ON N.NAME_ID = P.NAME_ID "
        "JOIN ADDRESS A ON A.ADDRESS_ID = P.ADDRESS_ID "
        "JOIN PHONE_NUMBER T ON T.PHONE_NUMBER_ID = P.PHONE_NUMBER_ID"));
    // Nobody typed the two 5s (prefix and suffix) or the 1s (address and phone type); they are
    // defaults filled in on storing. ADDRESS_ONE puts the street name before the number, so MAIN
    // and 120 give MAIN 120, and the type Owner is stored as its code O.
    QCOMPARE(people, QStringList{QStringLiteral("%1|O|SMITH|JOHN|5|5|MAIN 120|MAIN|120|1|0|919|"
                                                "5551234|1|0")
                                     .arg(baseId)});
    // The list shows the new person under its headings.
    QAbstractItemModel* model = frame->findChild<QAbstractItemView*>()->model();
    QCOMPARE(model->rowCount(), 1);
    QStringList headings;
    // All columns of the model are gathered and compared as one list, so an extra column or a
    // changed order fails as well as a wrong heading.
    for (int c = 0; c < model->columnCount(); ++c)
        headings << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{QStringLiteral("Type Person"), QStringLiteral("Last Name"),
                                    QStringLiteral("First Name"), QStringLiteral("MI")}));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Owner"));

    // The same person again: the rows made for the first are found, not made anew.
    addPerson(smith);
    // Two people but one distinct name, address and phone: the second person links to the rows of
    // the first. If the search left out or changed one default, a new row would be made and a 1
    // would become 2.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT NAME_ID), "
                                 "COUNT(DISTINCT ADDRESS_ID), COUNT(DISTINCT PHONE_NUMBER_ID) "
                                 "FROM INCIDENTPEOPLE")),
             QStringList{QStringLiteral("2|1|1|1")});
    // Counts the tables themselves, which also catches a row that was made and then linked to
    // nobody. RDB$DATABASE is Firebird's system table with one row, so the three counts come back
    // as a single row.
    QCOMPARE(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM NAME), (SELECT COUNT(*) FROM "
                                 "ADDRESS), (SELECT COUNT(*) FROM PHONE_NUMBER) FROM "
                                 "RDB$DATABASE")),
             QStringList{QStringLiteral("1|1|1")});
    // The model pointer was taken after the first person, so the list is expected to refresh this
    // same model when another one is added.
    QCOMPARE(model->rowCount(), 2);
}

void PeopleTest::noStreetNoAddressNoPhoneNoPhoneRow()
{
    newIncident();
    // The type and last name satisfy OK's checks. Without a street or phone the person must link
    // to nothing, shown as null, and no blank address or phone row may be left in the tables.
    addPerson(named(QStringLiteral("Civilian Casualty"), QStringLiteral("DOE")));
    QCOMPARE(rows(QStringLiteral("SELECT PERSONTYPE, ADDRESS_ID, PHONE_NUMBER_ID FROM "
                                 "INCIDENTPEOPLE")),
             QStringList{QStringLiteral("C|null|null")});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ADDRESS")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PHONE_NUMBER")), 0);
}

void PeopleTest::refusedIncidentStoreWritesNothing()
{
    newIncident();
    // The exception gives the refusal a text that can be recognised in the message. The trigger
    // that raises it is set after newIncident(), which writes nothing to the database itself.
    fixture.tdb->exec(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"));
    fixture.tdb->exec(
        QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE FOR FIRE_INCIDENT_BASE_INFORMATION "
                       "BEFORE INSERT AS BEGIN EXCEPTION E_TEST_REFUSED; END"));
    // No dialog handler is registered, since storing the incident comes before the dialog and its
    // failure has to stop the insert there.
    frame->sbInsertPersonClick();
    // No dialog opened, the save's warning shown, and no row of any kind written.
    QVERIFY(!fixture.answers->shown().isEmpty());
    // The list was checked for being empty just before, because last() needs at least one element.
    QVERIFY(fixture.answers->shown().last().text.contains(QStringLiteral("refused by the test")));
    // The trigger refuses the base information row, yet the master count must be 0 too: the
    // incident's rows are stored together or not at all.
    QCOMPARE(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER), "
                                 "(SELECT COUNT(*) FROM INCIDENTPEOPLE), (SELECT COUNT(*) FROM "
                                 "NAME) FROM RDB$DATABASE")),
             QStringList{QStringLiteral("0|0|0")});
}

void PeopleTest::okChecksShowEachTextAndStayOpen()
{
    newIncident();
    bool stayedOpen = false;
    QStringList afterFirstOk;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // With just a first name, the type, the last name and the business name are all missing,
        // so one OK has to report two problems.
        ModalDriver::type(dialog, QStringLiteral("dbeFirstName"), QStringLiteral("JOHN"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        stayedOpen = dialog->isVisible();
        // The messages are copied here, before the second OK, so that the comparison after the
        // dialog covers the first attempt alone.
        afterFirstOk = shownTexts();
        const QColor red(Qt::red);
        // Last name and business name both turn red although either one would do, because the
        // dialog cannot know which of them the user means to fill.
        for (const char* label : {"laPersonType", "laLastName", "laBusinessName"})
            QCOMPARE(ModalDriver::child(dialog, QString::fromLatin1(label))
                         ->palette()
                         .color(QPalette::WindowText),
                     red);
        // Corrected, the same OK goes through.
        choose(dialog, QStringLiteral("dblcPersonType"), QStringLiteral("Rescue Victim"));
        // A business name alone is enough for the second check; the last name stays empty.
        ModalDriver::type(dialog, QStringLiteral("dbeBusinessName"), QStringLiteral("ACME"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    frame->sbInsertPersonClick();
    QVERIFY(stayedOpen);
    QCOMPARE(afterFirstOk, (QStringList{QStringLiteral("Person Type is a required field."),
                                        QStringLiteral("Last Name or Business Name is a "
                                                       "required Field.")}));
    // The business name is stored in DBA and sets BUSINESS_FLAG to 1, while the first name typed
    // before the refused OK is still there and is saved with it.
    QCOMPARE(rows(QStringLiteral("SELECT P.PERSONTYPE, N.DBA, N.BUSINESS_FLAG, N.FIRST_NAME "
                                 "FROM INCIDENTPEOPLE P JOIN NAME N ON N.NAME_ID = P.NAME_ID")),
             QStringList{QStringLiteral("V|ACME|1|JOHN")});
}

void PeopleTest::newZipCode_data()
{
    // Each row gives the ZIP typed, the answers to the boxes in their order, the captions
    // expected, the ZIP_CODE rows expected and the messages expected. A list of captions shorter
    // than two shows where the questions stopped.
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QStringList>("boxAnswers");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("zipRows");
    QTest::addColumn<QStringList>("messages");

    const QString stateBox = QStringLiteral("State");
    const QString cityBox = QStringLiteral("City");
    QTest::newRow("answered") << QStringLiteral("29201")
                              << QStringList{QStringLiteral("SC"), QStringLiteral("Columbia")}
                              << QStringList{stateBox, cityBox}
                              << QStringList{QStringLiteral("29201|Columbia|SC")} << QStringList{};
    // Both boxes are accepted without typing, so the values they offer are stored: state NC and
    // city Quellin.
    QTest::newRow("offered values taken")
        << QStringLiteral("27501") << QStringList{QString(""), QString("")}
        << QStringList{stateBox, cityBox} << QStringList{QStringLiteral("27501|Quellin|NC")}
        << QStringList{};
    // A null QString stands for Cancel in the box. Cancelling the state must stop the sequence:
    // the city is not asked and no ZIP row is written.
    QTest::newRow("cancel at state") << QStringLiteral("29201") << QStringList{QString()}
                                     << QStringList{stateBox} << QStringList{} << QStringList{};
    // The state was answered, but a ZIP code with a state and no city must not be stored, so the
    // table stays empty here as well.
    QTest::newRow("cancel at city")
        << QStringLiteral("29201") << QStringList{QStringLiteral("SC"), QString()}
        << QStringList{stateBox, cityBox} << QStringList{} << QStringList{};
    // A code of the wrong length is refused with a message before any question is asked.
    QTest::newRow("four characters")
        << QStringLiteral("2920") << QStringList{} << QStringList{} << QStringList{}
        << QStringList{QStringLiteral("Zip Code must be 5 characters..... Please re-enter")};
}

void PeopleTest::newZipCode()
{
    QFETCH(QString, zip);
    QFETCH(QStringList, boxAnswers);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, zipRows);
    QFETCH(QStringList, messages);

    newIncident();
    QList<Asked> asked;
    QString cityShown;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        ModalDriver::type(dialog, QStringLiteral("dbeZipCode"), zip);
        // The answers must be in place before leaveZip(), as the boxes open inside that call. What
        // each box showed is collected in asked.
        test::answerBoxes(asked, boxAnswers);
        leaveZip(dialog);
        // Read after leaving the ZIP edit and before Cancel, while the dialog still shows what the
        // ZIP lookup filled in.
        cityShown =
            qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QStringLiteral("dbeCity")))->text();
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    frame->sbInsertPersonClick();
    QVERIFY(!ModalDriver::pending());

    QStringList captions;
    for (const Asked& a : asked)
        captions << a.caption;
    QCOMPARE(captions, prompts);
    // Rows that ask nothing have no first box to look at. In the others the state is asked first,
    // with NC offered.
    if (!asked.isEmpty()) {
        QCOMPARE(asked.first().prompt,
                 QStringLiteral("Enter the two digit state code related to this Zip Code"));
        QCOMPARE(asked.first().offered, QStringLiteral("NC"));
    }
    // The dialog was cancelled, yet the ZIP row is expected in the answered cases: it is stored on
    // its own and does not depend on the person being saved.
    QCOMPARE(rows(QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM ZIP_CODE")), zipRows);
    QCOMPARE(shownTexts(), messages);
    // The city is the middle part of the expected row: 29201|Columbia|SC gives Columbia. Where no
    // ZIP row was made, the city edit must stay empty.
    QCOMPARE(cityShown, zipRows.isEmpty() ? QString() : zipRows.first().section('|', 1, 1));
    // Cancel wrote no person.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTPEOPLE")), 0);
}

void PeopleTest::sameAsIncidentCopiesTheLocation()
{
    // The ZIP code is known beforehand, so the city can be looked up and no prompt opens.
    fixture.tdb->exec(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) "
                                     "VALUES ('27601', 'Raleigh', 'NC')"));
    newIncident();
    Query& location = dm->tqLocation;
    // The location is put into edit and not posted by the test, as when the user opens the people
    // dialog in the middle of typing the incident's address.
    location.edit();
    field(location, "PRIMARY_STREET_NUMBER").setAsInteger(7);
    field(location, "PRE_DIRECTIONAL").setAsString(QStringLiteral("N"));
    field(location, "STREET_NAME").setAsString(QStringLiteral("ELM"));
    field(location, "STREET_SUFFIX").setAsString(QStringLiteral("ST"));
    field(location, "POST_DIRECTIONAL").setAsString(QStringLiteral("SW"));
    field(location, "APT_ROOM_NO").setAsString(QStringLiteral("2B"));
    field(location, "ZIP_CODE").setAsString(QStringLiteral("27601"));
    QString cityShown;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        fill(dialog, named(QStringLiteral("Owner"), QStringLiteral("JONES")));
        // The box is ticked after the name is filled in. Raleigh is not among the location fields
        // set above, so the city seen next must come from the ZIP code row.
        ModalDriver::click(dialog, QStringLiteral("cbSameAsIncident"));
        cityShown =
            qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QStringLiteral("dbeCity")))->text();
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    frame->sbInsertPersonClick();
    QCOMPARE(cityShown, QStringLiteral("Raleigh"));
    // The parts are copied one by one, and ADDRESS_ONE is built as street, suffix, direction
    // after, number, direction before: ELM, ST, SW, 7, N. The apartment 2B does not go into that
    // line.
    QCOMPARE(rows(QStringLiteral("SELECT A.PRIMARY_STREET_NUMBER, A.PRE_DIRECTIONAL, "
                                 "A.STREET_NAME, A.STREET_SUFFIX, A.POST_DIRECTIONAL, "
                                 "A.APT_ROOM_NO, A.ZIP_CODE, A.ADDRESS_ONE FROM INCIDENTPEOPLE P "
                                 "JOIN ADDRESS A ON A.ADDRESS_ID = P.ADDRESS_ID")),
             QStringList{QStringLiteral("7|N|ELM|ST|SW|2B|27601|ELM ST SW 7 N")});
    QCOMPARE(shownTexts(), QStringList{});
}

void PeopleTest::deleteAsksAndKeepsSharedRows()
{
    newIncident();
    addPerson({QStringLiteral("Owner"),
               QStringLiteral("SMITH"),
               {},
               QStringLiteral("1"),
               QStringLiteral("OAK"),
               QStringLiteral("919"),
               QStringLiteral("5550000")});
    // BROWN has neither address nor phone, which is why the shared counts below are 2 names but 1
    // address and 1 phone.
    addPerson(named(QStringLiteral("Owner"), QStringLiteral("BROWN")));
    const QString shared =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM NAME), (SELECT COUNT(*) FROM ADDRESS), "
                       "(SELECT COUNT(*) FROM PHONE_NUMBER) FROM RDB$DATABASE");
    QCOMPARE(rows(shared), QStringList{QStringLiteral("2|1|1")});
    // Delete works on the current record. Moving to the first one selects SMITH, the person whose
    // address and phone rows must survive.
    dm->tqPeople.first();

    // The answer has to be queued before the click, since the question is asked and answered
    // inside it. No must leave both people in place.
    fixture.answers->queue(QMessageBox::No);
    frame->sbDeletePersonClick();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTPEOPLE")), 2);

    fixture.answers->queue(QMessageBox::Yes);
    frame->sbDeletePersonClick();
    QCOMPARE(fixture.answers->shown().last().text,
             QStringLiteral("Are you sure you wish to delete this Person?"));
    QCOMPARE(rows(QStringLiteral("SELECT N.LAST_NAME FROM INCIDENTPEOPLE P "
                                 "JOIN NAME N ON N.NAME_ID = P.NAME_ID")),
             QStringList{QStringLiteral("BROWN")});
    // The same counts as before the deletion: the link is gone, but SMITH's name, address and
    // phone rows remain for others who may share them.
    QCOMPARE(rows(shared), QStringList{QStringLiteral("2|1|1")});
    // The data set behind the list must drop the person too, not just the table.
    QCOMPARE(dm->tqPeople.recordCount(), 1);
}

void PeopleTest::editingLinksAnotherNameAndKeepsTheOld()
{
    newIncident();
    addPerson(named(QStringLiteral("Owner"), QStringLiteral("SMITH")));
    // Kept so that the query after the edit can subtract it: a difference of 1 shows that the
    // person now points at the next name row made, where 0 would mean that the old row had been
    // changed in place.
    const int oldName = count(QStringLiteral("SELECT NAME_ID FROM INCIDENTPEOPLE"));
    QString shownName;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        auto* last =
            qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QStringLiteral("dbeLastName")));
        // Read before the text is cleared, to prove that the dialog opened with the stored person
        // and not with an empty one.
        shownName = last->text();
        last->selectAll();
        // Selecting all and deleting makes room first; the keys typed next would otherwise have to
        // replace or extend SMITH.
        last->del();
        QTest::keyClicks(last, QStringLiteral("SMYTH"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    frame->sbViewPersonClick();
    QCOMPARE(shownName, QStringLiteral("SMITH"));
    // The person now points at the new spelling; the old row is still there, unchanged.
    QCOMPARE(rows(QStringLiteral("SELECT P.PERSONTYPE, N.LAST_NAME, P.NAME_ID - %1 FROM "
                                 "INCIDENTPEOPLE P JOIN NAME N ON N.NAME_ID = P.NAME_ID")
                      .arg(oldName)),
             QStringList{QStringLiteral("O|SMYTH|1")});
    QCOMPARE(rows(QStringLiteral("SELECT LAST_NAME FROM NAME ORDER BY NAME_ID")),
             (QStringList{QStringLiteral("SMITH"), QStringLiteral("SMYTH")}));
}

void PeopleTest::stateNotInTheStateList()
{
    // The state comes from a ZIP code row already stored, so it reaches the dialog without a
    // prompt, and OK is the place where it is checked.
    fixture.tdb->exec(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) "
                                     "VALUES ('99999', 'Nowhere', 'QQ')"));
    newIncident();
    bool stayedOpen = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        fill(dialog, named(QStringLiteral("Owner"), QStringLiteral("SMITH")));
        ModalDriver::type(dialog, QStringLiteral("dbeZipCode"), QStringLiteral("99999"));
        // Without leaving the edit the lookup would not run, and the state QQ would not get into
        // the dialog.
        leaveZip(dialog);
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        stayedOpen = dialog->isVisible();
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    frame->sbInsertPersonClick();
    QVERIFY(stayedOpen);
    QCOMPARE(shownTexts(),
             QStringList{QStringLiteral("Entered State is not a valid 2-letter state code.")});
    // The check runs before anything is written, so neither the person nor the name that was
    // filled in may be found.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTPEOPLE")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM NAME")), 0);
}

void PeopleTest::refusedPersonRollsBackItsSharedRows()
{
    newIncident();
    // The incident is stored first, and the trigger is set afterwards on the person's table alone.
    // The refusal then hits the person's own row, after the shared rows have been looked up or
    // made.
    QVERIFY(dm->EnsureIncidentStored());
    fixture.tdb->exec(
        QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'person refused by the test'"));
    fixture.tdb->exec(QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE FOR INCIDENTPEOPLE "
                                     "BEFORE INSERT AS BEGIN EXCEPTION E_TEST_REFUSED; END"));
    bool stayedOpen = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        Person p = named(QStringLiteral("Owner"), QStringLiteral("SMITH"));
        // A street name and a phone are given so that an address and a phone row would be made;
        // otherwise their counts of 0 would prove nothing.
        p.streetName = QStringLiteral("MAIN");
        p.phone = QStringLiteral("5551234");
        fill(dialog, p);
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        stayedOpen = dialog->isVisible();
        ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    frame->sbInsertPersonClick();
    QVERIFY(stayedOpen);
    // One message for one refused OK: the same error must not be reported again on the way out
    // through Cancel.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY(fixture.answers->shown().first().text.contains(
        QStringLiteral("person refused by the test")));
    // The name, address and phone found for the person went with it.
    QCOMPARE(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM INCIDENTPEOPLE), (SELECT COUNT(*) "
                                 "FROM NAME), (SELECT COUNT(*) FROM ADDRESS), (SELECT COUNT(*) "
                                 "FROM PHONE_NUMBER) FROM RDB$DATABASE")),
             QStringList{QStringLiteral("0|0|0|0")});
    // The refused person must not stay behind as a pending change, where a later save of the data
    // set could send it again.
    QVERIFY(!dm->tqIncidentPeople.updatesPending());
}

void PeopleTest::personTypeButtonWritesThePickedCode()
{
    newIncident();
    QString typeShown;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // The second handler is registered inside the first, before the button is clicked, because
        // the code browser opens on top of the dialog that is still running.
        ModalDriver::onNextModal([](QWidget* browser) {
            auto* grid = qobject_cast<QAbstractItemView*>(
                ModalDriver::child(browser, QStringLiteral("dbgCodes")));
            QAbstractItemModel* model = grid->model();
            // Looks for the code in column 0 and makes the cell beside it current, so the choice
            // must work from the whole row and not just from the code's own cell.
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->index(r, 0).data().toString() == QStringLiteral("V"))
                    grid->setCurrentIndex(model->index(r, 1));
            ModalDriver::click(browser, QStringLiteral("bbOK"));
            // Closes a browser that refused OK, since its modal loop would otherwise keep the
            // dialog below waiting for ever.
            if (browser->isVisible())
                qobject_cast<QDialog*>(browser)->reject();
        });
        ModalDriver::click(dialog, QStringLiteral("sbPersonType"));
        // The list shows the description while the button picked a code: V has to appear as Rescue
        // Victim, and V is what the table must hold at the end.
        typeShown =
            qobject_cast<QComboBox*>(ModalDriver::child(dialog, QStringLiteral("dblcPersonType")))
                ->currentText();
        // Needed for OK to pass, as a last name or a business name is required.
        ModalDriver::type(dialog, QStringLiteral("dbeLastName"), QStringLiteral("ROE"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        if (dialog->isVisible())
            ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    frame->sbInsertPersonClick();
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(typeShown, QStringLiteral("Rescue Victim"));
    QCOMPARE(rows(QStringLiteral("SELECT PERSONTYPE FROM INCIDENTPEOPLE")),
             QStringList{QStringLiteral("V")});
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc file has to be included after
// it, on the next line.
FIRE_TEST_MAIN(PeopleTest)
#include "tst_people.moc"
