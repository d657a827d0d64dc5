// The name and address frames below a person involved in an investigation: "Unknown Name"
// that clears and greys the name and stores no NAME row, a typed name that is found or made
// in NAME, an address whose unknown ZIP code is asked for and whose link takes the ADDRESS
// row of the chosen type, a known ZIP code completing city and state, failed saves that
// keep the frame open with the row pending, and street code buttons that write only a
// chosen code.
#include "core/codes/TCodeBrowser.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TframEditAddress.h"
#include "prevention/investigations/TframEditName.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace fire;

// One set of helpers serves two frames, the name frame and the address frame, both working on the
// pending rows of dmInvPeople. Tests type into the controls or write to the row, press OK or
// Cancel, and then check the closed signal, the messages and the NAME, ADDRESS and link tables
// together, since a save may touch several of them.
class NameAddressTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nameFollowsUnknownName_data();
    void nameFollowsUnknownName();
    void newAddressAsksForAnUnknownZip_data();
    void newAddressAsksForAnUnknownZip();
    void failedSaveKeepsTheFrameOpen_data();
    void failedSaveKeepsTheFrameOpen();
    void streetCodeButtonsWriteOnlyAChosenCode_data();
    void streetCodeButtonsWriteOnlyAChosenCode();

private:
    // Held as a plain QWidget so that it can be either the name frame or the address frame.
    std::unique_ptr<QWidget> frame;

    // Ends the program when the open frame has no such control of that type, so the result is
    // never null.
    template <typename T> T* child(const char* name)
    {
        T* found = frame->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // A stored person without a name, in edit as the person frame's "..." leaves it.
    int editedPerson()
    {
        // Saved once so that the person exists in the table, then put back into edit, because the
        // name frame changes the pending person row and does not begin an edit itself here.
        dmInvPeople->AddPerson();
        dmInvPeople->SavePerson();
        dmInvPeople->EditPerson();
        return dmInvPeople->PersonId;
    }
    // The person's stored name: "Last|First", or "null" without a NAME row.
    QString storedName(int person)
    {
        // The LEFT JOIN keeps a person without a NAME row, who reads as "null|null" and is
        // shortened to "null". A person who is not stored at all gives an empty string, so the two
        // cases stay apart.
        return rows(QStringLiteral("SELECT N.LAST_NAME, N.FIRST_NAME FROM INVESTIGATIONPEOPLE P "
                                   "LEFT JOIN NAME N ON N.NAME_ID = P.NAME_ID WHERE P.PERSONID = "
                                   "%1")
                        .arg(person))
            .value(0)
            .replace(QStringLiteral("null|null"), QStringLiteral("null"));
    }
    // The frame of a new address of a named person, entered as the user clicks into it.
    void newAddressFrame()
    {
        // The person is stored with a last name and NONAME at 0 before the addresses are opened,
        // so the address is added to a person who already exists in the table.
        dmInvPeople->AddPerson();
        setChanged(dmInvPeople->tqPerson, "NONAME", 0);
        setChanged(dmInvPeople->tqPerson, "LAST_NAME", QStringLiteral("Doe"));
        dmInvPeople->SavePerson();
        dmInvPeople->OpenAddresses();
        dmInvPeople->AddAddress();
        frame = std::make_unique<TframEditAddress>(*dmInvPeople);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // The focus is set once the window is exposed, since a widget in a window not yet shown
        // cannot hold it.
        child<QLineEdit>("dbeStreetName")->setFocus();
    }
    void type(const char* name, const QString& text)
    {
        auto* edit = child<QLineEdit>(name);
        edit->setFocus();
        // Sends single key presses, so whatever the frame does while typing, such as completing a
        // city, happens as it would for a user. The keys go to the cursor; text already in the box
        // is not cleared.
        QTest::keyClicks(edit, text);
    }
    void chooseAddressType(const QString& description)
    {
        auto* types = child<QComboBox>("dblcAddressType");
        const int index = types->findText(description);
        QVERIFY(index >= 0);
        types->setCurrentIndex(index);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand to let the frame take the type.
        emit types->activated(index);
    }
    QStringList shownTexts() const
    {
        QStringList shown;
        for (const MessageRequest& request : answerer->shown())
            shown << request.text;
        return shown;
    }
};

void NameAddressTest::init()
{
    startSession();
    addTypes();
    dmInvestigation = dm.get();
    dmInvPeople->InvestigationId = investigation;
}

void NameAddressTest::cleanup()
{
    // The frame is destroyed before the session whose module it was built on ends.
    frame.reset();
    endSession();
}

void NameAddressTest::nameFollowsUnknownName_data()
{
    // Steps: "u" clicks "Unknown Name", "t" types Doe, Jane; then "ok" or "cancel".
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("unknownAfter");
    // "Unknown Name" starts ticked, so the first "u" unticks it and opens the name boxes for
    // typing.
    QTest::newRow("a typed name") << "u t ok"
                                  << "Doe|Jane" << false;
    // The second click ticks the box again after the name was typed, and OK must then store no
    // name.
    QTest::newRow("ticked again after typing") << "u t u ok"
                                               << "null" << true;
    // Cancel drops the typed name and puts the box back to ticked, as the person was before.
    QTest::newRow("cancelled") << "u t cancel"
                               << "null" << true;
}

void NameAddressTest::nameFollowsUnknownName()
{
    QFETCH(QString, steps);
    QFETCH(QString, stored);
    QFETCH(bool, unknownAfter);
    const int person = editedPerson();
    frame = std::make_unique<TframEditName>(*dmInvPeople);
    // The signal is named as a string because the frame is held as a QWidget, and that class has
    // no closed signal to point to.
    QSignalSpy closed(frame.get(), SIGNAL(closed()));
    frame->show();
    auto* unknown = child<QCheckBox>("cbUnknownName");
    auto* group = child<QGroupBox>("gbNameEntry");
    auto* last = child<QLineEdit>("dbeLastName");
    // A new person has no name.
    QVERIFY(unknown->isChecked());
    QVERIFY(!group->isEnabled());
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == "u") {
            unknown->click();
            // Checked after each click: the group is enabled, and the last name box white, exactly
            // while "Unknown Name" is unticked.
            QCOMPARE(group->isEnabled(), !unknown->isChecked());
            QCOMPARE(last->palette().color(QPalette::Base) == QColor(Qt::white),
                     !unknown->isChecked());
        } else if (step == "t") {
            type("dbeLastName", QStringLiteral("Doe"));
            type("dbeFirstName", QStringLiteral("Jane"));
            // storedName does not read the middle name; it is typed so that the check further down
            // can show it is cleared along with the others.
            type("dbeMiddleName", QStringLiteral("Q"));
        } else {
            // A step that is neither "u" nor "t" is the closing button: "ok", or else Cancel.
            child<QPushButton>(step == "ok" ? "btnOK" : "btnCancel")->click();
        }
    }
    QVERIFY(answerer->shown().isEmpty());
    // OK and Cancel must both close the frame, and just once.
    QCOMPARE(closed.count(), 1);
    QVERIFY(frame->isHidden());
    QCOMPARE(storedName(person), stored);
    QCOMPARE(unknown->isChecked(), unknownAfter);
    QCOMPARE(group->isEnabled(), !unknownAfter);
    if (unknownAfter) {
        // Nothing of the name is left to store.
        for (const char* column : {"LAST_NAME", "FIRST_NAME", "MIDDLE_NAME"})
            QVERIFY2(text(dmInvPeople->tqPerson, column).isEmpty(), column);
        QCOMPARE(last->text(), QString());
        // The link to a name has to be NULL as well; empty name fields alone would not show that
        // the person has no NAME row.
        QVERIFY(field(dmInvPeople->tqPerson, "NAME_ID").isNull());
    }
    // Counts the whole table, so a blank name row left behind by an unknown or cancelled name
    // would be found even if no person pointed to it.
    QCOMPARE(count(QStringLiteral("NAME")), unknownAfter ? 0 : 1);
}

void NameAddressTest::newAddressAsksForAnUnknownZip_data()
{
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("cityWhileTyping");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("stored");
    // Nothing is stored for 27999, so the city stays empty while typing, and OK asks for the state
    // and then the city. The leading 2 in the stored text is the id of the type "Work".
    QTest::newRow("unknown ZIP: asked for") << "27999"
                                            << "" << 2 << "2|MAIN|27999|CARY|NC";
    // 02134 is already known: BOSTON appears while the code is typed, and OK has nothing to ask.
    QTest::newRow("known ZIP: completed") << "02134"
                                          << "BOSTON" << 0 << "2|MAIN|02134|BOSTON|MA";
}

void NameAddressTest::newAddressAsksForAnUnknownZip()
{
    QFETCH(QString, zip);
    QFETCH(QString, cityWhileTyping);
    QFETCH(int, questions);
    QFETCH(QString, stored);
    newAddressFrame();
    QSignalSpy closed(frame.get(), SIGNAL(closed()));
    QVERIFY(dmInvPeople->AddressEditing());
    chooseAddressType(QStringLiteral("Work"));
    QCOMPARE(child<QLineEdit>("dbeAddressTypeId")->text(), QStringLiteral("2"));
    type("dbeStreetNo", QStringLiteral("120"));
    type("dbeStreetName", QStringLiteral("MAIN"));
    type("dbeZipCode", zip);
    // Read before OK is clicked, so a city found here came from the typing and not from the save.
    QCOMPARE(child<QLineEdit>("dbeCity")->text(), cityWhileTyping);
    QList<test::Asked> asked;
    if (questions)
        test::answerBoxes(asked, {QStringLiteral("NC"), QStringLiteral("CARY")});
    child<QPushButton>("btnOK")->click();
    QCOMPARE(asked.size(), questions);
    if (questions) {
        QCOMPARE(asked.at(0).caption, QStringLiteral("State Code"));
        QCOMPARE(asked.at(1).caption, QStringLiteral("City"));
    }
    QVERIFY2(answerer->shown().isEmpty(), qPrintable(shownTexts().join('\n')));
    QCOMPARE(closed.count(), 1);
    QVERIFY(frame->isHidden());
    // These are inner joins, so a row comes back only if the link, the address and the ZIP code
    // are all stored. For 27999 that also proves that the new ZIP code was added with the city and
    // state answered.
    QCOMPARE(rows(QStringLiteral("SELECT A.ADDRESS_TYPE_ID, A.STREET_NAME, A.ZIP_CODE, Z.CITY, "
                                 "Z.STATE FROM INVPEOPLEADDRESS L JOIN ADDRESS A ON A.ADDRESS_ID "
                                 "= L.ADDRESS_ID JOIN ZIP_CODE Z ON Z.ZIP_CODE = A.ZIP_CODE "
                                 "WHERE L.PERSONID = %1")
                      .arg(dmInvPeople->PersonId)),
             QStringList{stored});
}

void NameAddressTest::failedSaveKeepsTheFrameOpen_data()
{
    QTest::addColumn<bool>("address");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("named");
    QTest::newRow("address: street name too long") << true << "STREET_NAME"
                                                   << "Address One";
    QTest::newRow("name: last name too long") << false << "LAST_NAME"
                                              << "Last Name";
}

void NameAddressTest::failedSaveKeepsTheFrameOpen()
{
    QFETCH(bool, address);
    QFETCH(QString, column);
    const QString tooLong(60, QLatin1Char('M'));
    // Points to whichever pending row the case uses, so that the failure and the repair below are
    // written once for both frames.
    Query* row = nullptr;
    if (address) {
        newAddressFrame();
        row = &dmInvPeople->tqAddresses;
        setChanged(*row, "ADDRESS_TYPE_ID", 1);
    } else {
        editedPerson();
        frame = std::make_unique<TframEditName>(*dmInvPeople);
        frame->show();
        // Unticks "Unknown Name"; while it is ticked no name would be stored, and the long name
        // would never be refused.
        child<QCheckBox>("cbUnknownName")->click();
        row = &dmInvPeople->tqPerson;
    }
    // Counted before the failed save, because in the address case the person's own name is already
    // stored.
    const int names = count(QStringLiteral("NAME"));
    // Longer than the shared row's column: its lookup refuses it.
    setChanged(*row, qPrintable(column), tooLong);
    QSignalSpy closed(frame.get(), SIGNAL(closed()));
    child<QPushButton>("btnOK")->click();
    QCOMPARE(answerer->shown().size(), 1);
    QFETCH(QString, named);
    // The message has to name the field by its caption, for example "Last Name" and not LAST_NAME.
    QVERIFY2(answerer->shown().at(0).text.contains(named), qPrintable(shownTexts().join('\n')));
    QCOMPARE(closed.count(), 0);
    QVERIFY(frame->isVisible());
    // The row must still be in edit after the refusal, so the user can correct it instead of
    // entering it again.
    QVERIFY(row->isEditing());
    // A refused save must leave nothing half done: no link, no address and no further name.
    QCOMPARE(count(QStringLiteral("INVPEOPLEADDRESS")), 0);
    QCOMPARE(count(QStringLiteral("ADDRESS")), 0);
    QCOMPARE(count(QStringLiteral("NAME")), names);
    // Mended, the same row is stored.
    setChanged(*row, qPrintable(column), QStringLiteral("MAIN"));
    child<QPushButton>("btnOK")->click();
    QCOMPARE(closed.count(), 1);
    // The repaired address adds one link and no name; the repaired name adds one NAME row and no
    // link.
    QCOMPARE(count(QStringLiteral("INVPEOPLEADDRESS")), address ? 1 : 0);
    QCOMPARE(count(QStringLiteral("NAME")), address ? names : names + 1);
}

void NameAddressTest::streetCodeButtonsWriteOnlyAChosenCode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("chosen");
    // "Dir before" and "Dir after" open the browser with the same title, so only the column tells
    // whether the code went to the right side of the street name.
    QTest::newRow("Dir before") << "sbPreDirectional"
                                << "STREET PREFIX"
                                << "PRE_DIRECTIONAL"
                                << "N";
    QTest::newRow("Suffix") << "sbStreetSuffix"
                            << "STREET TYPE"
                            << "STREET_SUFFIX"
                            << "AVE";
    QTest::newRow("Dir after") << "sbPostDirectional"
                               << "STREET PREFIX"
                               << "POST_DIRECTIONAL"
                               << "SW";
    // An empty code here means that the browser is closed without a choice.
    QTest::newRow("closed without a choice") << "sbStreetSuffix"
                                             << "STREET TYPE"
                                             << "STREET_SUFFIX"
                                             << "";
}

void NameAddressTest::streetCodeButtonsWriteOnlyAChosenCode()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, column);
    QFETCH(QString, chosen);
    newAddressFrame();
    // The column starts as "ST", which no row chooses, so a kept value and a written one cannot be
    // confused.
    setChanged(dmInvPeople->tqAddresses, qPrintable(column), QStringLiteral("ST"));
    QString asked;
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        asked = browser.CodeTitle;
        // Set even when nothing is chosen. A frame that ignored the return value would then blank
        // the column, and the comparison below would catch it.
        browser.Code = chosen;
        return !chosen.isEmpty();
    };
    child<QToolButton>(qPrintable(button))->click();
    QCOMPARE(asked, title);
    // Looks at the pending row, not the table: the button fills in the edit, and nothing is saved
    // in this test.
    QCOMPARE(text(dmInvPeople->tqAddresses, qPrintable(column)),
             chosen.isEmpty() ? QStringLiteral("ST") : chosen);
    QVERIFY(answerer->shown().isEmpty());
}

FIRE_TEST_MAIN(NameAddressTest)
#include "tst_nameaddress.moc"
