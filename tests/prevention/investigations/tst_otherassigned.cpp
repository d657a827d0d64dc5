// The frame of another person assigned to an investigation and its dialogs: a name given
// in "Edit Name" stored as a NAME row with type "4", the delete questions of addresses and
// phones, the address and phone dialogs that write once (the frame used to save again
// after the dialog, so a failed save was reported twice and the dialog could not be
// mended), entering the frame putting the person in edit, and the type's code button.
#include "core/codes/TCodeBrowser.h"
#include "platform/data/ColumnCaption.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfraOtherAssigned.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace fire;
using test::ModalDriver;

// Drives a live TfraOtherAssigned over the session's dmInvPersonnel and checks both the stored
// rows and what the user is shown. A test first stores its person through the data module, then
// builds the frame on the opened queries, then presses one of its buttons, triggers one of its
// actions or moves the focus. Answers are arranged before that step: ModalDriver holds a callback
// for the next dialog, answerer holds queued replies to message boxes and records what was asked,
// and dm->runCodeBrowser replies for the code browser. The frame is built on the data module, so
// cleanup destroys it before the session ends.
class OtherAssignedTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it for each row
    // that slot adds, so the two names must be changed together.
    void editNameStoresTheName_data();
    void editNameStoresTheName();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void dialogsWriteOnce_data();
    void dialogsWriteOnce();
    void enteringPutsThePersonInEdit();
    void typeCodeButtonWritesOnlyAChosenCode_data();
    void typeCodeButtonWritesOnlyAChosenCode();

private:
    // Owned by the test object rather than by a test function, so that cleanup also destroys it
    // when a failed check returns early.
    std::unique_ptr<TfraOtherAssigned> frame;

    template <typename T> T* child(const char* name)
    {
        // Matches on both object name and type, so a control renamed or given another class in the
        // frame ends up in the qFatal below. The helper returns a pointer and so cannot use
        // QVERIFY, which returns no value; qFatal ends the whole program instead of handing back
        // null.
        T* found = frame->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // A stored other person named Doe, with an address and a phone when asked.
    void storedPerson(bool withLinks = false)
    {
        // NewOther also gives the person type "4", which the expected rows of the tests below rely
        // on.
        dmInvPersonnel->NewOther();
        setChanged(dmInvPersonnel->tqOther, "LAST_NAME", QStringLiteral("Doe"));
        dmInvPersonnel->SaveOther();
        if (!withLinks)
            return;
        // The person is saved before the links are added. With both links stored there is exactly
        // one row in INVPERSADDRESS and one in INVPERSPHONE, which deleteAsksFirst counts on.
        dmInvPersonnel->NewOtherAddress();
        setChanged(dmInvPersonnel->tqOtherAddresses, "ADDRESS_TYPE_ID", 1);
        setChanged(dmInvPersonnel->tqOtherAddresses, "STREET_NAME", QStringLiteral("ELM"));
        setChanged(dmInvPersonnel->tqOtherAddresses, "ZIP_CODE", QStringLiteral("02134"));
        dmInvPersonnel->SaveOtherAddress();
        dmInvPersonnel->NewOtherPhone();
        setChanged(dmInvPersonnel->tqOtherPhones, "PHONE_TYPE_ID", 1);
        setChanged(dmInvPersonnel->tqOtherPhones, "AREA_CODE", QStringLiteral("919"));
        setChanged(dmInvPersonnel->tqOtherPhones, "PHONE_NUMBER", QStringLiteral("5551234"));
        dmInvPersonnel->SaveOtherPhone();
    }
    // The frame as the editor shows it: the person with the addresses and phones open.
    void showFrame()
    {
        // The three queries are opened before the frame is constructed, so it starts on the rows
        // just stored.
        dmInvPersonnel->OpenOther();
        dmInvPersonnel->OpenOtherAddresses();
        dmInvPersonnel->OpenOtherPhones();
        frame = std::make_unique<TfraOtherAssigned>(*dmInvPersonnel);
        frame->show();
    }
    void trigger(const char* action)
    {
        // Takes the action by object name. QVERIFY2 leaves just this helper when none is found;
        // the test is then already marked as failed.
        auto* item = frame->findChild<QAction*>(QLatin1String(action));
        QVERIFY2(item, action);
        item->trigger();
    }
    // Used as the failure text of checks on messages, so that a failing run prints what was shown.
    QStringList shownTexts() const
    {
        QStringList shown;
        for (const MessageRequest& request : answerer->shown())
            shown << request.text;
        return shown;
    }
};

void OtherAssignedTest::init()
{
    // The session comes first because dm, dmInvPersonnel and investigation are used right after
    // it. Pointing dmInvestigation at dm makes both names one module, so a browser callback set on
    // dm is the one the type button reaches.
    startSession();
    addTypes();
    dmInvestigation = dm.get();
    dmInvPersonnel->InvestigationId = investigation;
}

void OtherAssignedTest::cleanup()
{
    frame.reset();
    endSession();
}

void OtherAssignedTest::editNameStoresTheName_data()
{
    // "row" lists PERSONTYPE, PERSONNELID, last and first name, joined by bars with null spelled
    // out: "4|null|Smith|Ann" is a person of type 4 with no personnel number.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");
    // As "New Personnel Member" answered No leaves it: a new person of type "4".
    QTest::newRow("new person, OK") << false << "btnOK"
                                    << "4|null|Smith|Ann"
                                    << "Smith, Ann";
    // The person already has a NAME row here. The test expects a single joined row, so a second
    // person added by OK would fail it.
    QTest::newRow("stored person, OK") << true << "btnOK"
                                       << "4|null|Smith|Ann"
                                       << "Smith, Ann";
    // Smith and Ann are typed before Cancel, so the row proves they are dropped: Doe stays with a
    // null first name, and the frame shows "Doe" without a comma.
    QTest::newRow("stored person, Cancel") << true << "btnCancel"
                                           << "4|null|Doe|null"
                                           << "Doe";
}

void OtherAssignedTest::editNameStoresTheName()
{
    QFETCH(bool, stored);
    QFETCH(QString, button);
    QFETCH(QString, row);
    QFETCH(QString, shown);
    if (stored)
        storedPerson();
    else
        dmInvPersonnel->NewOther();
    showFrame();
    QString caption;
    // Registered before the click, because a modal dialog holds up the click until it closes; the
    // callback works the dialog in the meantime.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        ModalDriver::type(dialog, QStringLiteral("dbeLastName"), QStringLiteral("Smith"));
        ModalDriver::type(dialog, QStringLiteral("dbeFirstName"), QStringLiteral("Ann"));
        ModalDriver::click(dialog, button);
    });
    child<QToolButton>("sbEditName")->click();
    // Fails when no dialog came up, in which case the callback is still waiting and the caption
    // was not filled in.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Edit Name"));
    QVERIFY2(answerer->shown().isEmpty(), qPrintable(shownTexts().join('\n')));
    // The inner join drops a person whose NAME_ID leads to no NAME row, so a name that was not
    // stored shows up as an empty result.
    QCOMPARE(rows(QStringLiteral("SELECT I.PERSONTYPE, I.PERSONNELID, N.LAST_NAME, N.FIRST_NAME "
                                 "FROM INVPERSONNEL I JOIN NAME N ON N.NAME_ID = I.NAME_ID")),
             QStringList{row});
    QCOMPARE(child<QLineEdit>("edName")->text(), shown);
}

void OtherAssignedTest::deleteAsksFirst_data()
{
    // "table" is the link table that should lose its row on Yes.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("yes");
    const QString address = QStringLiteral("Are you sure that you wish to Delete this Address?");
    const QString phone = QStringLiteral("Are you sure that you wish to Delete this Phone Number?");
    QTest::newRow("address, Yes") << "actDeleteAddress" << address << "INVPERSADDRESS" << true;
    QTest::newRow("address, No") << "actDeleteAddress" << address << "INVPERSADDRESS" << false;
    QTest::newRow("phone, Yes") << "actDeletePhone" << phone << "INVPERSPHONE" << true;
    QTest::newRow("phone, No") << "actDeletePhone" << phone << "INVPERSPHONE" << false;
}

void OtherAssignedTest::deleteAsksFirst()
{
    QFETCH(QString, action);
    QFETCH(QString, question);
    QFETCH(QString, table);
    QFETCH(bool, yes);
    storedPerson(true);
    showFrame();
    // The answer must be queued before the action runs, since the question is asked inside the
    // trigger.
    answerer->queue(yes ? QMessageBox::Yes : QMessageBox::No);
    trigger(qPrintable(action));
    // Checked before at(0) below, which needs at least one message.
    QCOMPARE(answerer->shown().size(), 1);
    const MessageRequest asked = answerer->shown().at(0);
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.kind, MessageKind::Confirmation);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(count(table), yes ? 0 : 1);
    // The person and the other kind of link stay.
    QCOMPARE(count(QStringLiteral("INVPERSONNEL")), 1);
    // Both links were stored, so the sum starts at 2. Yes must leave 1, the link of the other
    // kind, and No must leave 2; a delete that took both would give 0.
    QCOMPARE(count(QStringLiteral("INVPERSADDRESS")) + count(QStringLiteral("INVPERSPHONE")),
             yes ? 1 : 2);
}

void OtherAssignedTest::dialogsWriteOnce_data()
{
    // The dialog's first OK meets a value longer than the shared row's column; the user
    // mends it in the same dialog.
    QTest::addColumn<QString>("action");
    // "tooLong" is set straight on the data set's "column", while "mended" is typed into
    // "control". "select" reads the shared row through its link, so "stored" also proves that the
    // link was written.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("tooLong");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("stored");
    // Forty letters are refused as a street name, then MAIN is accepted. The leading 2 in the
    // stored row is the type "Work" picked in the dialog.
    QTest::newRow("address") << "actInsertAddress"
                             << "Edit Address"
                             << "STREET_NAME" << QString(40, QLatin1Char('M')) << "dbeStreetName"
                             << "MAIN"
                             << "SELECT A.ADDRESS_TYPE_ID, A.STREET_NAME, A.ZIP_CODE FROM "
                                "INVPERSADDRESS L JOIN ADDRESS A ON A.ADDRESS_ID = L.ADDRESS_ID"
                             << "2|MAIN|02134";
    // Twelve digits are refused, then seven accepted. The leading 1 is the type "Home".
    QTest::newRow("phone") << "actInsertPhone"
                           << "Edit Phone Number"
                           << "PHONE_NUMBER"
                           << "555123456789"
                           << "dbePhoneNumber"
                           << "5551234"
                           << "SELECT P.PHONE_TYPE_ID, P.AREA_CODE, P.PHONE_NUMBER FROM "
                              "INVPERSPHONE L JOIN PHONE_NUMBER P ON P.PHONE_NUMBER_ID = "
                              "L.PHONE_NUMBER_ID"
                           << "1|919|5551234";
}

void OtherAssignedTest::dialogsWriteOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QString, column);
    QFETCH(QString, tooLong);
    QFETCH(QString, control);
    QFETCH(QString, mended);
    QFETCH(QString, select);
    QFETCH(QString, stored);
    const bool address = column == QLatin1String("STREET_NAME");
    Query& links = address ? dmInvPersonnel->tqOtherAddresses : dmInvPersonnel->tqOtherPhones;
    // Stored without links, so the one link counted at the end can only be the one written by the
    // dialog.
    storedPerson();
    showFrame();
    QString title;
    // Results are collected inside the callback and checked after it. A failed QVERIFY would
    // return from the callback alone and leave the modal dialog open.
    bool openAfterFailure = false;
    int messagesAfterFailure = 0;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (address) {
            auto* types = ModalDriver::child(dialog, QStringLiteral("dblcAddressType"));
            auto* list = qobject_cast<QComboBox*>(types);
            const int work = list->findText(QStringLiteral("Work"));
            list->setCurrentIndex(work);
            // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the
            // signal is sent by hand to act like a pick from the list.
            emit list->activated(work);
            ModalDriver::type(dialog, QStringLiteral("dbeZipCode"), QStringLiteral("02134"));
        } else {
            auto* list = qobject_cast<QComboBox*>(
                ModalDriver::child(dialog, QStringLiteral("dblcPhoneType")));
            const int home = list->findText(QStringLiteral("Home"));
            list->setCurrentIndex(home);
            emit list->activated(home);
            ModalDriver::type(dialog, QStringLiteral("dbeAreaCode"), QStringLiteral("919"));
        }
        // Goes to the data set instead of the edit, so the long value arrives whatever length the
        // edit accepts.
        setChanged(links, qPrintable(column), tooLong);
        ModalDriver::click(dialog, QStringLiteral("btnOK"));
        // Read between the two OKs: still visible means the failed save kept the dialog open, and
        // the message count is taken before the second OK can add to it.
        openAfterFailure = dialog->isVisible();
        messagesAfterFailure = int(answerer->shown().size());
        ModalDriver::type(dialog, control, mended);
        ModalDriver::click(dialog, QStringLiteral("btnOK"));
    });
    trigger(qPrintable(action));
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(title, caption);
    QVERIFY(openAfterFailure);
    // The failure is reported once, by the dialog, naming the value in words.
    QCOMPARE(messagesAfterFailure, 1);
    QVERIFY2(answerer->shown().at(0).text.contains(columnCaption(column)),
             qPrintable(shownTexts().join('\n')));
    // Still one message after the second OK and after the frame has carried on, so neither of them
    // reported anything more.
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(rows(select), QStringList{stored});
    // The frame reads the links again: the stored one, nothing pending.
    QVERIFY(links.isOpen());
    QCOMPARE(links.recordCount(), 1);
    QVERIFY(!links.updatesPending());
    QVERIFY(!links.isEditing());
}

void OtherAssignedTest::enteringPutsThePersonInEdit()
{
    storedPerson();
    // The editor's tree, here a box, holds the focus before the frame is entered.
    QWidget host;
    // Focus has to come from a widget outside the frame, because entering the frame is what is
    // tested.
    auto* outside = new QLineEdit(&host);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(outside);
    dmInvPersonnel->OpenOther();
    frame = std::make_unique<TfraOtherAssigned>(*dmInvPersonnel, &host);
    layout->addWidget(frame.get());
    host.show();
    // Qt gives keyboard focus to widgets of the active window, so the focus steps below need the
    // host to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    outside->setFocus();
    QVERIFY(!dmInvPersonnel->OtherEditing());
    child<QLineEdit>("dbePositionTitle")->setFocus();
    QVERIFY(dmInvPersonnel->OtherEditing());
    // Moving within the frame does not enter it again.
    dmInvPersonnel->CancelOther();
    // Focus goes from one field of the frame to another. Edit was cancelled just before, so a
    // frame that treated this as entering would turn it on again.
    child<QLineEdit>("dbeDBA")->setFocus();
    QVERIFY(!dmInvPersonnel->OtherEditing());
    QVERIFY(answerer->shown().isEmpty());
    // The host is the frame's parent and would delete it on leaving this function, while the
    // unique_ptr still held it. Resetting first removes the frame from the host, so it is deleted
    // once.
    frame.reset();
}

void OtherAssignedTest::typeCodeButtonWritesOnlyAChosenCode_data()
{
    // The person starts with type "4": a chosen "7" replaces it, and closing without a choice must
    // leave it.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a code chosen") << "7"
                                   << "7";
    QTest::newRow("closed without a choice") << ""
                                             << "4";
}

void OtherAssignedTest::typeCodeButtonWritesOnlyAChosenCode()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    storedPerson();
    showFrame();
    QString asked;
    // Answers in place of the browser window and returns whether a code was chosen. Code is
    // assigned in both cases, so the button has to go by the returned value.
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        asked = browser.CodeTitle;
        browser.Code = chosen;
        return !chosen.isEmpty();
    };
    child<QToolButton>("sbPersonType")->click();
    QCOMPARE(asked, QStringLiteral("INVESTIGATION PERSONNEL TYPE"));
    // Reads the field in the open data set; nothing is saved in this test.
    QCOMPARE(text(dmInvPersonnel->tqOther, "PERSONTYPE"), stored);
    QVERIFY(answerer->shown().isEmpty());
}

FIRE_TEST_MAIN(OtherAssignedTest)
#include "tst_otherassigned.moc"
