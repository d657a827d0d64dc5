// The frames of an investigation's people: phones saved on leaving a field once complete and
// changed (they used to be saved only when all three fields changed), addresses deleted and
// listed with their type, code buttons that write only a picked code and then show codes
// added in the picker, the name shown again after the name panel closes, the people recorded
// before, shown only for the investigation they belong to (they used to be those of one
// fixed investigation, in every case), and a person's remark.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TfmInvOtherPeople.h"
#include "prevention/investigations/TframEditAddress.h"
#include "prevention/investigations/TframEditName.h"
#include "prevention/investigations/TframPeopleInvolved.h"
#include "prevention/investigations/TframPeopleRemarks.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace fire;

// Exercises the frames of an investigation's people on a real data module and database, typing
// into their controls and then comparing stored rows, listed cells and edit states. A test opens a
// stored person first and builds the frame after it, because the frame works on the module's open
// queries. Panels and windows that would need a user are played by the test: it writes the values
// through the module and emits the panel's closed signal, or sets a callback such as
// runCodeBrowser or runWindow. Those callbacks refer to variables of the running test, so they are
// set again by each test that needs them.
class PeopleFramesTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leavingAPhoneFieldSavesACompleteChangedPhone_data();
    void leavingAPhoneFieldSavesACompleteChangedPhone();
    void newPhoneIsSavedOnceComplete();
    void addressesAreListedWithTheirTypeAndDeleted();
    void codeButtonsWriteOnlyAPickedCode_data();
    void codeButtonsWriteOnlyAPickedCode();
    void detailsAreStored_data();
    void detailsAreStored();
    void nameIsShownAgainAfterTheNamePanelCloses();
    void enteringTheFrameEditsThePerson();
    void otherPeopleAreThoseOfTheInvestigation();
    void remarkIsTypedAndItsTypesMaintained();

private:
    // A stored person, opened with its addresses and phones as the editor opens them.
    int openPerson(const QString& last = {})
    {
        // The returned id lets a test check that link rows carry the right PERSONID.
        const int person = storedPerson(last);
        dmInvPeople->OpenAddresses();
        dmInvPeople->OpenPhones();
        return person;
    }
    // A stored phone, read again as the editor does.
    void openPhone()
    {
        // The phone stored is type 1, 919, 5551234. The data rows of the phone test are written
        // against these values.
        storedPhone();
        dmInvPeople->ClosePhones();
        dmInvPeople->OpenPhones();
    }
    QStringList storedPhones()
    {
        // Reads through the link table, so a shared phone row without a link is not listed.
        // Ordering by id keeps the result stable.
        return rows(QStringLiteral("SELECT P.PHONE_TYPE_ID, P.AREA_CODE, P.PHONE_NUMBER FROM "
                                   "INVPEOPLEPHONE L JOIN PHONE_NUMBER P ON P.PHONE_NUMBER_ID = "
                                   "L.PHONE_NUMBER_ID ORDER BY P.PHONE_NUMBER_ID"));
    }
    // Replaces the edit's text as typed and leaves it, as tabbing away does.
    static void typeAndLeave(QLineEdit* edit, const QString& text)
    {
        // The old text is removed first, so the typed text replaces it instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        // Sent directly, so leaving the field is handled at once and does not depend on the window
        // being active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    static void choose(QComboBox* list, const QString& entry)
    {
        const int index = list->findText(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        list->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, the signal of a user's pick, so it is
        // emitted here.
        emit list->activated(index);
    }
    static QAction* action(QWidget* frame, const QString& text)
    {
        // Searches by the text the user sees and returns null when none matches, which callers
        // check before triggering.
        for (QAction* a : frame->findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    int titleId(const QString& title)
    {
        return tdb
            ->scalar(QStringLiteral("SELECT TITLE_ID FROM FIRECODEHEADING WHERE TITLE = '%1'")
                         .arg(title))
            .toInt();
    }
    // A code of the title added while the picker is open, then picked (or nothing picked).
    void pickerAdds(const QString& title, bool picks, QString& asked)
    {
        // Looked up now and captured by value. The caller's "asked" is captured by reference and
        // must live until the button has been clicked.
        const int heading = titleId(title);
        dm->runCodeBrowser = [this, heading, picks, &asked](TCodeBrowser& browser) {
            asked = browser.CodeTitle;
            // The code is inserted whether or not it is picked, so a test can tell that the frame
            // reads its list again even after nothing was chosen.
            tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
                                     "(%1, '9', 'Added in the picker')")
                          .arg(heading));
            if (picks)
                browser.Code = QStringLiteral("9");
            return picks;
        };
    }
};

void PeopleFramesTest::init()
{
    startSession();
    addTypes();
    // The code buttons ask the investigation module the editor runs on.
    dmInvestigation = dm.get();
    // Stops here if the session left no people module, before the next line uses it.
    QVERIFY(dmInvPeople);
    dmInvPeople->InvestigationId = investigation;
}

void PeopleFramesTest::cleanup()
{
    // runWindow is static and outlives the test, while the callback put there refers to the test's
    // local variables, so it is cleared after each run.
    TfmInvOtherPeople::runWindow = nullptr;
    // Cleared before endSession and just when it still points at this session's module, so a
    // pointer set elsewhere is left alone.
    if (dmInvestigation == dm.get())
        dmInvestigation = nullptr;
    endSession();
}

void PeopleFramesTest::leavingAPhoneFieldSavesACompleteChangedPhone_data()
{
    // The stored phone is 1|919|5551234, and both fields are typed again in each row. Retyping the
    // same value must not count as a change.
    QTest::addColumn<QString>("areaCode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("only the number changed") << "919"
                                             << "5559876" << QStringList{"1|919|5559876"};
    // The area code differs as soon as its field is left and the stored number is complete, so the
    // phone can be saved before the number is retyped.
    QTest::newRow("only the area code changed") << "704"
                                                << "5551234" << QStringList{"1|704|5551234"};
    // The number is complete and changed, yet the two digits of the area code must hold back the
    // save, leaving the stored row as it was.
    QTest::newRow("a 2-digit area code") << "91"
                                         << "5559876" << QStringList{"1|919|5551234"};
    QTest::newRow("a 6-digit number") << "919"
                                      << "555987" << QStringList{"1|919|5551234"};
}

void PeopleFramesTest::leavingAPhoneFieldSavesACompleteChangedPhone()
{
    QFETCH(QString, areaCode);
    QFETCH(QString, number);
    QFETCH(QStringList, stored);
    openPerson(QStringLiteral("Doe"));
    openPhone();
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    auto* area = frame.findChild<QLineEdit*>("dbeAreaCode");
    auto* phone = frame.findChild<QLineEdit*>("dbePhoneNumber");
    // Confirms that the frame shows the stored phone before anything is typed over it.
    QCOMPARE(area->text(), QStringLiteral("919"));
    typeAndLeave(area, areaCode);
    typeAndLeave(phone, number);
    QCOMPARE(storedPhones(), stored);
    QCOMPARE(count(QStringLiteral("INVPEOPLEPHONE")), 1);
    // Derived from the expected row: if it differs from the stored phone, a save was due. For "91"
    // the row is unchanged, so saved is false.
    const bool saved = stored.value(0) != QLatin1String("1|919|5551234");
    // A held back phone must stay in edit so that the user can complete it; a saved one must have
    // left edit.
    QCOMPARE(dmInvPeople->tqPhones.isEditing(), !saved);
    QVERIFY2(answerer->shown().isEmpty(), qPrintable(answerer->shown().value(0).text));
}

void PeopleFramesTest::newPhoneIsSavedOnceComplete()
{
    const int person = openPerson(QStringLiteral("Doe"));
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    QAction* insert = action(&frame, QStringLiteral("Insert New Phone Number"));
    QVERIFY(insert);
    insert->trigger();
    // The action only opens a new row in the data set; the database still has no phone.
    QCOMPARE(dmInvPeople->tqPhones.state(), DataSetState::Insert);
    auto* area = frame.findChild<QLineEdit*>("dbeAreaCode");
    auto* phone = frame.findChild<QLineEdit*>("dbePhoneNumber");
    typeAndLeave(area, QStringLiteral("919"));
    typeAndLeave(phone, QStringLiteral("5551234"));
    // Without a type the phone is not complete.
    QCOMPARE(count(QStringLiteral("INVPEOPLEPHONE")), 0);
    // The type is the last of the three parts. Picking it and leaving the list completes the
    // phone, which shows that the fields may be filled in any order that ends complete.
    auto* type = frame.findChild<QComboBox*>("dblcPhoneType");
    choose(type, QStringLiteral("Home"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(type, &out);
    QCOMPARE(storedPhones(), QStringList{"1|919|5551234"});
    QCOMPARE(rows(QStringLiteral("SELECT PERSONID FROM INVPEOPLEPHONE")),
             QStringList{QString::number(person)});
    // The list shows the type the phone was saved with.
    auto* list = frame.findChild<DBGrid*>("dbgPhones");
    QCOMPARE(list->model()->rowCount(), 1);
    // The cell holds the description "Home", not the stored type id 1.
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Home"));

    QAction* remove = action(&frame, QStringLiteral("Delete Current Phone Number"));
    QVERIFY(remove);
    // The single phone is the current one, so the link table must be empty afterwards.
    remove->trigger();
    QCOMPARE(count(QStringLiteral("INVPEOPLEPHONE")), 0);
}

void PeopleFramesTest::addressesAreListedWithTheirTypeAndDeleted()
{
    const int person = openPerson(QStringLiteral("Doe"));
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    auto* list = frame.findChild<DBGrid*>("dbgAddresses");
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Address"));

    QAction* insert = action(&frame, QStringLiteral("Insert New Address"));
    QVERIFY(insert);
    insert->trigger();
    // Looked up after the trigger, since the action is what brings up the panel.
    auto panels = frame.findChildren<TframEditAddress*>();
    QCOMPARE(panels.size(), 1);
    QVERIFY(panels[0]->isVisible());
    QCOMPARE(dmInvPeople->tqAddresses.state(), DataSetState::Insert);
    // What the address panel does: the values typed, then OK.
    setChanged(dmInvPeople->tqAddresses, "ADDRESS_TYPE_ID", 2);
    setChanged(dmInvPeople->tqAddresses, "PRIMARY_STREET_NUMBER", 120);
    setChanged(dmInvPeople->tqAddresses, "STREET_NAME", QStringLiteral("MAIN"));
    setChanged(dmInvPeople->tqAddresses, "ZIP_CODE", QStringLiteral("02134"));
    // Follows the panel's order: save, hide, then closed. The frame's list is checked after that
    // signal.
    dmInvPeople->SaveAddresses();
    panels[0]->hide();
    emit panels[0]->closed();
    QCOMPARE(rows(QStringLiteral("SELECT PERSONID FROM INVPEOPLEADDRESS")),
             QStringList{QString::number(person)});
    QCOMPARE(list->model()->rowCount(), 1);
    // The street name comes before the number, so MAIN and 120 read "MAIN 120".
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("MAIN 120"));
    // The test set just the ZIP code 02134, so the city and state in the cell are looked up from
    // it.
    QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("BOSTON, MA 02134"));
    QCOMPARE(list->model()->index(0, 2).data().toString(), QStringLiteral("Work"));

    // Editing shows a fresh panel in place of the one before.
    QAction* edit = action(&frame, QStringLiteral("Edit Current Address"));
    QVERIFY(edit);
    edit->trigger();
    // Lets pending events run, so that the count below sees the panels that remain.
    QCoreApplication::processEvents();
    panels = frame.findChildren<TframEditAddress*>();
    QCOMPARE(panels.size(), 1);
    QVERIFY(panels[0]->isVisible());
    QVERIFY(dmInvPeople->tqAddresses.isEditing());
    // Takes the address out of edit before the panel closes, as a cancel would, so the delete
    // below starts from a row that is not being changed.
    dmInvPeople->CancelAddresses();
    panels[0]->hide();
    emit panels[0]->closed();

    QAction* remove = action(&frame, QStringLiteral("Delete Current Address"));
    QVERIFY(remove);
    remove->trigger();
    // Counts links, not addresses: the person's link goes, while the ADDRESS row is checked
    // further down.
    QCOMPARE(count(QStringLiteral("INVPEOPLEADDRESS")), 0);
    QCOMPARE(list->model()->rowCount(), 0);
    // The shared address stays for whoever else points to it.
    QCOMPARE(count(QStringLiteral("ADDRESS")), 1);
    QVERIFY(answerer->shown().isEmpty());
}

void PeopleFramesTest::codeButtonsWriteOnlyAPickedCode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("picks");
    // Five buttons, with and without a pick, give ten rows. "title" is both the code heading to
    // look up and the title the picker must be opened with.
    for (const auto& [button, list, title, column] :
         {std::tuple{"sbHair", "dblcHair", "HAIR COLOR", "HAIR"},
          std::tuple{"sbEye", "dblcEye", "EYE COLOR", "EYE"},
          std::tuple{"sbRace", "dblcRace", "RACE", "RACE"},
          std::tuple{"sbEthnicity", "dblcEthnicity", "ETHNICITY", "ETHNICITY"},
          std::tuple{"sbCitizenship", "dblcCitizenship", "CITIZENSHIP", "CITIZENSHIP"}})
        for (const bool picks : {true, false})
            QTest::addRow("%s, %s", title, picks ? "picked" : "nothing picked")
                << button << list << title << column << picks;
}

void PeopleFramesTest::codeButtonsWriteOnlyAPickedCode()
{
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(QString, title);
    QFETCH(QString, column);
    QFETCH(bool, picks);
    const int person = openPerson(QStringLiteral("Doe"));
    // Puts a known '1' in the column, so a button that wrote something without a pick would be
    // noticed: picked must end as 9, not picked as 1.
    tdb->exec(QStringLiteral("UPDATE INVESTIGATIONPEOPLE SET %1 = '1' WHERE PERSONID = %2")
                  .arg(column)
                  .arg(person));
    // The update went around the module, so the person is read again before the frame is built.
    dmInvPeople->ClosePerson();
    dmInvPeople->OpenPerson();
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    QString asked;
    pickerAdds(title, picks, asked);
    frame.findChild<QToolButton*>(button)->click();
    QCOMPARE(asked, title);
    // Codes added in the picker are offered at once.
    QVERIFY(frame.findChild<QComboBox*>(list)->findText(QStringLiteral("Added in the picker")) >=
            0);
    // Saved in both cases, so a value wrongly left in the data set would reach the table and fail
    // the check below.
    dmInvPeople->SavePerson();
    // TRIM keeps padding of the column out of the comparison.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(%1) FROM INVESTIGATIONPEOPLE").arg(column)),
             QStringList{picks ? "9" : "1"});
    QVERIFY(answerer->shown().isEmpty());
}

void PeopleFramesTest::detailsAreStored_data()
{
    // The first two rows sit on either side of the turn of the century for two-digit years: 49
    // becomes 2049 and 50 becomes 1950. Four digits are taken as typed, so 1948 stays 1948.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("born");
    QTest::newRow("a year of 49") << "06/15/49" << QDate(2049, 6, 15);
    QTest::newRow("a year of 50") << "06/15/50" << QDate(1950, 6, 15);
    QTest::newRow("four digits") << "06/15/1948" << QDate(1948, 6, 15);
}

void PeopleFramesTest::detailsAreStored()
{
    QFETCH(QString, typed);
    QFETCH(QDate, born);
    openPerson(QStringLiteral("Doe"));
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    QTest::keyClicks(frame.findChild<QLineEdit*>("dbeHeight"), QStringLiteral("5'10\""));
    QTest::keyClicks(frame.findChild<QLineEdit*>("dbeWeight"), QStringLiteral("180"));
    frame.findChild<QRadioButton*>("rbFemale")->click();
    auto* dob = frame.findChild<QDateEdit*>("dtpDOB");
    dob->setFocus();
    // Selects the whole date first, so the typed text replaces it instead of going into one
    // section.
    QTest::keyClick(dob, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dob, typed);
    // Applies the typed text directly rather than by leaving the field, and fails at once if it is
    // not accepted as a date.
    QVERIFY(TypedDateReader::on(dob)->apply());
    dmInvPeople->SavePerson();
    // The last value, 1, is what the Female button stores in GENDER.
    QCOMPARE(rows(QStringLiteral("SELECT HEIGHT, WEIGHT, GENDER FROM INVESTIGATIONPEOPLE")),
             QStringList{"5'10\"|180|1"});
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT DOB FROM INVESTIGATIONPEOPLE")).toDate(), born);
    QVERIFY(answerer->shown().isEmpty());
}

void PeopleFramesTest::nameIsShownAgainAfterTheNamePanelCloses()
{
    openPerson();
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    auto* name = frame.findChild<QLineEdit*>("edPersonName");
    // The person was opened without a name, so any text seen later comes from the values set
    // below.
    QVERIFY(name->text().isEmpty());
    auto* panel = frame.findChild<TframEditName*>();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    frame.findChild<QToolButton*>("sbEditName")->click();
    QVERIFY(panel->isVisible());
    QVERIFY(dmInvPeople->PersonEditing());
    // What the name panel does: the name typed, then OK.
    setChanged(dmInvPeople->tqPerson, "NONAME", 0);
    setChanged(dmInvPeople->tqPerson, "LAST_NAME", QStringLiteral("Doe"));
    setChanged(dmInvPeople->tqPerson, "FIRST_NAME", QStringLiteral("Jane"));
    setChanged(dmInvPeople->tqPerson, "MIDDLE_NAME", QStringLiteral("Q"));
    dmInvPeople->SavePerson();
    // Saving alone does not refresh the edit; the name appears after the panel's closed signal.
    // This check keeps the two steps apart.
    QVERIFY(name->text().isEmpty());
    panel->hide();
    emit panel->closed();
    // Last name, comma, first name, then the middle name.
    QCOMPARE(name->text(), QStringLiteral("Doe, Jane Q"));
}

void PeopleFramesTest::enteringTheFrameEditsThePerson()
{
    openPerson(QStringLiteral("Doe"));
    QWidget outside;
    auto* before = new QLineEdit(&outside);
    // Owned by the outside widget, which deletes it at the end of the test, so there is no delete
    // here.
    auto* frame = new TframPeopleInvolved(*dmInvPeople, &outside);
    auto* layout = new QVBoxLayout(&outside);
    layout->addWidget(before);
    layout->addWidget(frame);
    outside.show();
    outside.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outside));
    // Puts the focus outside the frame first; otherwise setting it on dbeScars might not count as
    // entering.
    before->setFocus();
    QVERIFY(!dmInvPeople->PersonEditing());
    frame->findChild<QLineEdit*>("dbeScars")->setFocus();
    QVERIFY(dmInvPeople->PersonEditing());
    QVERIFY(answerer->shown().isEmpty());
}

void PeopleFramesTest::otherPeopleAreThoseOfTheInvestigation()
{
    // Two more investigations of the same incident: one gets a person of its own, the other none.
    // A list chosen by incident instead of investigation would therefore show C. Brown as well.
    const int other = fixture->investigation(incident);
    const int without = fixture->investigation(incident);
    for (const auto& [inv, id, name] :
         {std::tuple{investigation, 1, "A. Smith"}, std::tuple{investigation, 2, "B. Jones"},
          std::tuple{other, 3, "C. Brown"}})
        tdb->exec(QStringLiteral("INSERT INTO INVOTHERPEOPLE (INVESTIGATIONID, INVOTHERPEOPLEID, "
                                 "PERSONTYPE, NAME, ADDRESS, CSZ, SSN, NOTESFLAG) VALUES (%1, %2, "
                                 "'W', '%3', '12 ELM', 'BOSTON, MA 02134', '123-45-6789', 'Y')")
                      .arg(inv)
                      .arg(id)
                      .arg(QLatin1String(name)));
    openPerson(QStringLiteral("Doe"));
    {
        TframPeopleInvolved frame(*dmInvPeople);
        frame.show();
        auto* button = frame.findChild<QPushButton*>("btnOtherPeople");
        QVERIFY(button->isVisible());
        QStringList listed;
        QString caption;
        QStringList headers;
        QString ssn;
        int help = 0;
        // Runs in place of showing the window modally and copies out what it displays, because the
        // window is reached only through this callback. Returning Accepted ends the click as if
        // the user had closed it.
        TfmInvOtherPeople::runWindow = [&](TfmInvOtherPeople& window) {
            caption = window.windowTitle();
            help = window.property("helpContext").toInt();
            auto* grid = window.findChild<DBGrid*>("dbgOtherPeople");
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                headers << grid->model()->headerData(c, Qt::Horizontal).toString();
            // Column 1 is the name, as the expected headers Type, Name, Address, Notes show.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                listed << grid->model()->index(r, 1).data().toString();
            // All three people have the same number, so this checks that the detail field is
            // filled from the data, not which person is current.
            ssn = window.findChild<QLineEdit*>("dbeSSN")->text();
            return int(QDialog::Accepted);
        };
        button->click();
        QCOMPARE(caption, QStringLiteral("Other People Involved"));
        QCOMPARE(help, 650);
        QCOMPARE(headers, (QStringList{"Type", "Name", "Address", "Notes"}));
        QCOMPARE(listed, (QStringList{"A. Smith", "B. Jones"}));
        QCOMPARE(ssn, QStringLiteral("123-45-6789"));
    }
    // The inner block has already destroyed the first frame. The queries are closed before the
    // investigation changes, so the person opened next is read for the new one.
    dmInvPeople->CloseQueries();
    dmInvPeople->InvestigationId = without;
    openPerson(QStringLiteral("Roe"));
    TframPeopleInvolved frame(*dmInvPeople);
    frame.show();
    // This investigation has no such people, so the button stays hidden even though others of the
    // same incident do.
    QVERIFY(!frame.findChild<QPushButton*>("btnOtherPeople")->isVisible());
    QVERIFY(answerer->shown().isEmpty());
}

void PeopleFramesTest::remarkIsTypedAndItsTypesMaintained()
{
    openPerson(QStringLiteral("Doe"));
    // Adds the remark and saves it, so the frame opens on an existing remark that is not in edit.
    dmInvPeople->AddPeopleRemark();
    dmInvPeople->SavePerson();
    TframPeopleRemarks frame(*dmInvPeople);
    frame.show();
    QVERIFY(!dmInvPeople->tqPeopleRemark.isEditing());
    QString asked;
    // The picker returns a picked code here, yet the remark's type must stay null: this button
    // ignores the pick, unlike the hair or eye color buttons.
    pickerAdds(QStringLiteral("INVESTIGATION PERSON REMARK TYPE"), true, asked);
    frame.findChild<QToolButton*>("sbRemarkType")->click();
    QCOMPARE(asked, QStringLiteral("INVESTIGATION PERSON REMARK TYPE"));
    // Pressing the button has put the remark in edit, although no type was written.
    QVERIFY(dmInvPeople->tqPeopleRemark.isEditing());
    // The picker only maintains the types: the type is chosen in the list.
    QVERIFY(field(dmInvPeople->tqPeopleRemark, "REMARKTYPE").isNull());
    auto* types = frame.findChild<QComboBox*>("dblcRemarkType");
    // Finding the entry also proves that the list was read again after the picker added the code.
    choose(types, QStringLiteral("Added in the picker"));
    QTest::keyClicks(frame.findChild<QTextEdit*>("dbmRemarks"), QStringLiteral("Seen leaving"));
    dmInvPeople->SavePerson();
    // The type is in INVPEOPLEREMARKS and the text in SYSTEMREMARKS, joined by REMARKID, so one
    // row shows that SavePerson stored both parts and linked them.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(R.REMARKTYPE), S.REMARK FROM INVPEOPLEREMARKS R "
                                 "JOIN SYSTEMREMARKS S ON S.REMARKID = R.REMARKID")),
             QStringList{"9|Seen leaving"});
    QVERIFY(answerer->shown().isEmpty());
}

FIRE_TEST_MAIN(PeopleFramesTest)
#include "tst_peopleframes.moc"
