// The evidence frame of an investigation: item numbers that never repeat (counting the
// items used to give a deleted item's successor the number of the last one again), the
// delete question with the item's number, add and edit confirmed or dropped, a failed key
// draw that starts no item, and items and photo note of a new investigation.
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "prevention/investigations/TFrameEvidence.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace fire;

// Works the evidence frame through its own buttons and fields, found by object name, and then
// reads the stored rows back by SQL. A test calls showFrame first, since child, addItem and select
// need the frame and the open dataset behind it. The frame stands on dmInvEvidence, which dm owns,
// so they are taken down in the order frame, dm, session.
class InvestigationEvidenceTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemNumbersNeverRepeat_data();
    void itemNumbersNeverRepeat();
    void deleteAsksWithTheItemNumber_data();
    void deleteAsksWithTheItemNumber();
    void editIsStoredOnlyOnOk_data();
    void editIsStoredOnlyOnOk();
    void failedKeyDrawStartsNoItem();
    void newInvestigationKeepsItemsAndPhotoNote();

private:
    std::unique_ptr<TFrameEvidence> frame;

    // Looks through the whole frame by object name. A missing name ends the run through qFatal, so
    // callers use the result without a null check.
    template <typename T> T* child(const char* name)
    {
        T* found = frame->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // The frame over the items of a stored investigation.
    void showFrame()
    {
        dm->IncidentId = incident;
        // An id that is already set is kept: the "r" step comes back to the same investigation,
        // and a new, unsaved one is not replaced by a stored one.
        if (!dm->InvestigationId)
            dm->InvestigationId = fixture->investigation(incident);
        dm->OpenInvestigation();
        // The evidence module has its own copy of the key, which is set before the frame is built
        // over it.
        dmInvEvidence->InvestigationId = dm->InvestigationId;
        frame = std::make_unique<TFrameEvidence>(*dmInvEvidence);
        frame->show();
    }
    // Add, type the item, then OK or Cancel.
    void addItem(const QString& item, bool confirmed = true)
    {
        child<QToolButton>("sbAddEvidence")->click();
        QVERIFY(child<QWidget>("pnlInput")->isVisible());
        QTest::keyClicks(child<QLineEdit>("dbeEvidenceItem"), item);
        child<QPushButton>(confirmed ? "bbOK" : "bbCancel")->click();
        QVERIFY(!child<QWidget>("pnlInput")->isVisible());
    }
    void select(int sequence)
    {
        // Moves the dataset's current row, which is the row the frame's delete button then acts
        // on.
        QVERIFY(dmInvEvidence->tqEvidence.locate(QStringLiteral("SEQUENCEID"), sequence));
    }
    QStringList stored()
    {
        return rows(QStringLiteral("SELECT SEQUENCEID, EVIDENCEITEM FROM INVEVIDENCE ORDER BY "
                                   "SEQUENCEID"));
    }
};

void InvestigationEvidenceTest::init()
{
    startSession({}, false);
    QVERIFY(dmInvEvidence);
    // This ownership is what cleanup relon when it expects dmInvEvidence to be null after dm is
    // reset.
    QCOMPARE(dmInvEvidence->parent(), dm.get());
}

void InvestigationEvidenceTest::cleanup()
{
    // The frame goes first because it was built over a module that dies with dm.
    frame.reset();
    dm.reset();
    QVERIFY(!dmInvEvidence);
    endSession();
}

void InvestigationEvidenceTest::itemNumbersNeverRepeat_data()
{
    // Steps: "a" adds and confirms an item, "c" adds and cancels, "dN" deletes item N,
    // "r" makes the frame anew.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("numbers");
    // Base case: numbering starts at 1, not 0.
    QTest::newRow("first item") << "a"
                                << "1";
    // Items 1, 2 and 3 lose number 2, so two rows are left. Their count plus one would give 3 a
    // second time; the highest number plus one gives 4.
    QTest::newRow("after a delete inside") << "a a a d2 a"
                                           << "1 3 4";
    // A cancelled add uses up no number, so the next item is 2 and not 3.
    QTest::newRow("after a cancel") << "a c a"
                                    << "1 2";
    // Only item 2 is left when the frame is rebuilt, and count plus one would again give 2. The
    // next number has to come out as 3 without help from the old frame.
    QTest::newRow("frame made anew") << "a a d1 r a"
                                     << "2 3";
}

void InvestigationEvidenceTest::itemNumbersNeverRepeat()
{
    QFETCH(QString, steps);
    QFETCH(QString, numbers);
    showFrame();
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == "a" || step == "c") {
            addItem(QStringLiteral("item"), step == "a");
        } else if (step == "r") {
            // The frame is dropped before its dataset is closed; showFrame then reopens the same
            // investigation, as InvestigationId is still set.
            frame.reset();
            dmInvEvidence->CloseEvidence();
            showFrame();
        } else {
            // "d2" without its first letter gives item number 2, which is not a row position.
            select(step.mid(1).toInt());
            // The click on delete raises the question, so the answer has to be waiting before it.
            answerer->queue(QMessageBox::Yes);
            child<QToolButton>("sbDeleteEvidence")->click();
        }
    }
    QStringList expected;
    // "1 3 4" becomes "1|item", "3|item", "4|item", the form in which stored() returns its rows.
    for (const QString& n : numbers.split(QLatin1Char(' ')))
        expected << n + QStringLiteral("|item");
    QCOMPARE(stored(), expected);
    // The open dataset has to agree with the table; a cancelled row left behind in it would make
    // the count too high.
    QCOMPARE(dmInvEvidence->tqEvidence.recordCount(), expected.size());
    QCOMPARE(frame->mode(), TFrameEvidence::Mode::None);
}

void InvestigationEvidenceTest::deleteAsksWithTheItemNumber_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << "1 2 3";
    QTest::newRow("no") << int(QMessageBox::No) << "1 2 3 4";
}

void InvestigationEvidenceTest::deleteAsksWithTheItemNumber()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    showFrame();
    for (int i = 0; i < 4; ++i)
        addItem(QStringLiteral("item"));
    select(4);
    answerer->queue(QMessageBox::StandardButton(answer));
    child<QToolButton>("sbDeleteEvidence")->click();
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().first().text, QStringLiteral("Delete evidence item number 4?"));
    QCOMPARE(answerer->shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    // The single-column rows are joined with spaces to match the test data, such as "1 2 3" once
    // item 4 is gone.
    QCOMPARE(rows(QStringLiteral("SELECT SEQUENCEID FROM INVEVIDENCE ORDER BY SEQUENCEID"))
                 .join(QLatin1Char(' ')),
             left);
}

void InvestigationEvidenceTest::editIsStoredOnlyOnOk_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("item");
    QTest::newRow("ok") << true << "1|Gas can, red";
    QTest::newRow("cancel") << false << "1|Gas can";
}

void InvestigationEvidenceTest::editIsStoredOnlyOnOk()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, item);
    showFrame();
    addItem(QStringLiteral("Gas can"));
    child<QToolButton>("sbEditEvidence")->click();
    QVERIFY(child<QWidget>("pnlInput")->isVisible());
    // The grid is locked during an edit, so the current row cannot be changed under the input
    // panel.
    QVERIFY(!child<QWidget>("dbgEvidence")->isEnabled());
    QCOMPARE(child<QLineEdit>("dbeItemNo")->text(), QStringLiteral("1"));
    QLineEdit* edit = child<QLineEdit>("dbeEvidenceItem");
    // Puts the cursor at the end with nothing selected, so the typing is appended: "Gas can"
    // becomes "Gas can, red".
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral(", red"));
    QTest::keyClicks(child<QLineEdit>("dbeStorageLocation"), QStringLiteral("Locker 4"));
    child<QPushButton>(confirmed ? "bbOK" : "bbCancel")->click();
    QCOMPARE(stored(), QStringList{item});
    // Everything after the item number is compared with the dataset, so a cancel must also bring
    // back the old text there and not just leave the table alone.
    QCOMPARE(text(dmInvEvidence->tqEvidence, "EVIDENCEITEM"), item.section(QLatin1Char('|'), 1));
    // The storage location was never filled before the edit, so after a cancel it is still NULL,
    // which rows() gives as "null".
    QCOMPARE(rows(QStringLiteral("SELECT STORAGELOCATION FROM INVEVIDENCE")),
             QStringList{confirmed ? QStringLiteral("Locker 4") : QStringLiteral("null")});
    QVERIFY(child<QWidget>("dbgEvidence")->isEnabled());
    QVERIFY(answerer->shown().isEmpty());
}

void InvestigationEvidenceTest::failedKeyDrawStartsNoItem()
{
    showFrame();
    // Dropped only after the frame is open, so that the click on add is the step that fails for
    // want of the procedure.
    tdb->exec(QStringLiteral("DROP PROCEDURE GET_INVESTIGATIONID"));
    child<QToolButton>("sbAddEvidence")->click();
    QCOMPARE(answerer->shown().size(), 1);
    QVERIFY2(answerer->shown().first().text.contains(QLatin1String("GET_INVESTIGATIONID")),
             qPrintable(answerer->shown().first().text));
    // Frame, dataset and table must all be as they were before the click, with no row left half
    // inserted that a later save could store.
    QCOMPARE(frame->mode(), TFrameEvidence::Mode::None);
    QVERIFY(!child<QWidget>("pnlInput")->isVisible());
    QCOMPARE(dmInvEvidence->tqEvidence.state(), DataSetState::Browse);
    QVERIFY(!dmInvEvidence->tqEvidence.updatesPending());
    QCOMPARE(fixture->count(QStringLiteral("INVEVIDENCE")).toInt(), 0);
}

void InvestigationEvidenceTest::newInvestigationKeepsItemsAndPhotoNote()
{
    dm->IncidentId = incident;
    dm->OpenInvestigation();
    // Sets InvestigationId, so showFrame creates no stored investigation. The insert begun here
    // has to outlast the second OpenInvestigation call in showFrame.
    dm->NewInvestigation();
    showFrame();
    child<QCheckBox>("dbcbPhotosTaken")->click();
    QTest::keyClicks(child<QLineEdit>("dbePhotos"), QStringLiteral("Rear porch"));
    addItem(QStringLiteral("Lighter"));
    const QString id = QString::number(dm->InvestigationId);
    QCOMPARE(rows(QStringLiteral("SELECT INVESTIGATIONID, SEQUENCEID, EVIDENCEITEM FROM "
                                 "INVEVIDENCE")),
             QStringList{id + QStringLiteral("|1|Lighter")});
    // The item stored the investigation by its key; the photo note waits for its OK.
    QCOMPARE(rows(QStringLiteral("SELECT INVESTIGATIONID, PHOTOSTAKEN, PHOTOS FROM "
                                 "INVESTIGATION")),
             QStringList{id + QStringLiteral("|null|null")});
    // Storing the key row must not wipe what was typed but not yet saved.
    QCOMPARE(child<QLineEdit>("dbePhotos")->text(), QStringLiteral("Rear porch"));
    dm->SaveInvestigation();
    QCOMPARE(rows(QStringLiteral("SELECT PHOTOSTAKEN, PHOTOS FROM INVESTIGATION")),
             QStringList{QStringLiteral("Y|Rear porch")});
    // The second click unticks the box, which stores "N" and does not go back to the NULL of a box
    // never touched.
    child<QCheckBox>("dbcbPhotosTaken")->click();
    dm->SaveInvestigation();
    QCOMPARE(rows(QStringLiteral("SELECT PHOTOSTAKEN FROM INVESTIGATION")),
             QStringList{QStringLiteral("N")});
}

FIRE_TEST_MAIN(InvestigationEvidenceTest)
#include "tst_evidence.moc"
