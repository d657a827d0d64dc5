// "Hydrant Merge Utility": which selections allow a merge, the answers to its two questions,
// the rows counted by hand, every table that references hydrants handled by the merge (a
// table added later without it fails here), a failure that undoes the whole merge, and the
// hydrant window that shows the main hydrant afterwards. Its questions used to be asked
// inside the merge's transaction, so another workstation waited while a box was up.
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "services/hydrantupkeep/HydrantMerge.h"
#include "services/hydrantupkeep/TfmMergeHydrant.h"
#include "tests/services/hydrantupkeep/HydrantWindowSteps.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The tables whose foreign keys name a hydrant, with the column, from the system tables.
QList<QPair<QString, QString>> hydrantReferences()
{
    // C is a foreign key of the referencing table, R names the unique key it points at, P is that
    // key, kept only when it belongs to HYDRANTS, and S gives the column through the index behind
    // C. TRIM takes off the blanks that pad the system names. The order by table name matters:
    // everyReferenceIsHandled compares the result with a sorted list, element by element.
    Query q(fireDatabase,
            QStringLiteral(
                "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                "FROM RDB$RELATION_CONSTRAINTS C "
                "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                "WHERE C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND P.RDB$RELATION_NAME = "
                "'HYDRANTS' ORDER BY 1"));
    q.open();
    QList<QPair<QString, QString>> references;
    for (q.first(); !q.eof(); q.next())
        references.append({q.field(0).asString(), q.field(1).asString()});
    return references;
}

// The rows of every referencing table that name the hydrant, as "TABLE=n" where n > 0.
QStringList rowsNaming(int hydrantId)
{
    QStringList naming;
    for (const auto& [table, column] : hydrantReferences()) {
        // A table or column name cannot be a query parameter, so both are put into the text, and
        // only the id is bound. The names come from the system tables, not from input.
        Query count(fireDatabase,
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :ID").arg(table, column));
        count.paramByName(QStringLiteral("ID")).setValue(hydrantId);
        count.open();
        // A table without a matching row is left out, so an empty list means that nothing names
        // the hydrant any more.
        if (count.field(0).asInteger() > 0)
            naming << table + QLatin1Char('=') + count.field(0).asString();
    }
    return naming;
}

// Fills a number box the way a user leaves it. setText alone does not emit editingFinished, so the
// signal is sent by hand; without it a window that looks up the number on that signal would never
// see it.
void typeNumber(QWidget* window, const char* box, const QString& number)
{
    auto* edit = qobject_cast<QLineEdit*>(ModalDriver::child(window, QLatin1String(box)));
    edit->setText(number);
    emit edit->editingFinished();
}

// Compared character by character with the box shown, line breaks and spaces included. S1 and M1
// are the numbers that init stores, so a change there has to be made here too.
const QString mergeQuestion = QStringLiteral(
    "This process will move all of the Hydrant Test, Outage and \nMaintenance information for "
    "secondary hydrant number S1 to\nmain hydrant number M1 . You will not have an option to "
    "reverse. Are you \ncertain that you wish to do this?");
const QString deleteQuestion = QStringLiteral(
    "The subsidiary files have been merged. You may delete the secondary\nhydrant now are "
    "maintain it in the system. Do you wish to completely \ndelete hydrant number S1 ?");

// Answers as scripted; while each box is up another workstation changes the secondary
// hydrant's outages, which the merge moves, and must not have to wait for the merge.
class OtherWorkstationAnswerer : public ScriptedAnswerer {
public:
    // Keeps only a reference to the second connection, so that connection must outlive this
    // object.
    OtherWorkstationAnswerer(Database& other, int secondaryId)
        : other_(other), secondaryId_(secondaryId)
    {
    }

    // The text of each box that came up while the merge's own connection had a transaction open.
    // The test expects none.
    QStringList transactionsOpen;
    // The error of each write that the other workstation could not make, for example after its
    // lock wait ran out. The test expects none.
    QStringList otherFailures;

    // Runs at the moment a box would be on the screen: it notes an open transaction, makes the
    // other workstation's change, and only then returns the scripted answer, so the change is
    // tried before the merge can go on.
    QMessageBox::StandardButton answer(const MessageRequest& request) override
    {
        if (Database::byName(fireDatabase).inTransaction())
            transactionsOpen << request.text;
        // The failure is kept as text instead of leaving through the window code that asked the
        // question, where it could pass for a failed merge.
        try {
            other_.run([this](fb::TransactionHandle& t) {
                other_.attachment().execute(
                    t, QStringLiteral("UPDATE HYDRANT_OUTAGES SET PROBLEM_CODE = 'OTHER' "
                                      "WHERE HYDRANT_ID = %1")
                           .arg(secondaryId_));
            });
        } catch (const std::exception& e) {
            otherFailures << QString::fromUtf8(e.what());
        }
        return ScriptedAnswerer::answer(request);
    }

private:
    Database& other_;
    int secondaryId_;
};

} // namespace

// Qt Test calls init and cleanup around each test function and each row of merging, so every case
// starts with M1 and S1 as init stores them and no case sees the merge of another.
class HydrantMergeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void merging_data();
    void merging();
    void everyReferenceIsHandled();
    void aFailureUndoesTheWholeMerge();
    void noQuestionWaitsInsideTheTransaction();
    void theHydrantWindowShowsTheMainHydrant();

private:
    test::WindowTestFixture rig;
    test::HydrantFixture fixture;
    test::StoredHydrant main;
    test::StoredHydrant secondary;

    // What each hydrant holds: tests, their data rows and curve rows, outages, maintenance
    // records, outlets, and whether its row is there.
    QStringList holdings(int id)
    {
        // The position in the list carries the meaning: last() is the hydrant's own row, "1" or
        // "0", and the tests use it to ask whether the hydrant still exists. Data and curve rows
        // are counted through their test, so they follow it when its HYDRANT_ID changes.
        QStringList held;
        for (const char* sql :
             {"SELECT COUNT(*) FROM HYDRANT_TESTS WHERE HYDRANT_ID = %1",
              "SELECT COUNT(*) FROM HYDRANT_TEST_DATA D JOIN HYDRANT_TESTS T ON "
              "T.HYDRANT_TEST_ID = D.HYDRANT_TEST_ID WHERE T.HYDRANT_ID = %1",
              "SELECT COUNT(*) FROM PSI_FLOW F JOIN HYDRANT_TESTS T ON T.HYDRANT_TEST_ID = "
              "F.HYDRANT_TEST_ID WHERE T.HYDRANT_ID = %1",
              "SELECT COUNT(*) FROM HYDRANT_OUTAGES WHERE HYDRANT_ID = %1",
              "SELECT COUNT(*) FROM HYDRANT_MAINTENANCE WHERE HYDRANT_ID = %1",
              "SELECT COUNT(*) FROM HYDRANT_OUTLETS WHERE HYDRANT_ID = %1",
              "SELECT COUNT(*) FROM HYDRANTS WHERE HYDRANT_ID = %1"})
            held << rig.tdb->scalar(QString::fromLatin1(sql).arg(id)).toString();
        return held;
    }
};

void HydrantMergeTest::init()
{
    rig.start();
    // tests=3x4x2 stands for 3 tests with 4 data rows and 2 curve rows each, which holdings counts
    // as 3, 12 and 6.
    main = fixture.store(
        QStringLiteral("no=M1; location=Oak St; outlets=1; outages=1; maintenance=2; tests=3x4x2"));
    secondary = fixture.store(
        QStringLiteral("no=S1; location=Oak Street; outlets=2; outages=2; maintenance=1; "
                       "tests=2x5x3"));
}

void HydrantMergeTest::cleanup()
{
    // A handler still waiting means that a modal window the test expected never opened, so the
    // checks inside that handler never ran.
    QVERIFY(!ModalDriver::pending());
    rig.stop();
}

void HydrantMergeTest::merging_data()
{
    QTest::addColumn<QString>("mainNo");
    QTest::addColumn<QString>("secondaryNo");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("shown");
    // tests, data rows, curve rows, outages, maintenance, outlets, hydrant row.
    QTest::addColumn<QStringList>("mainHolds");
    QTest::addColumn<QStringList>("secondaryHolds");
    // Outlets in the whole table, not of one hydrant: 1 of M1 and 2 of S1 make 3, and 1 is left
    // once S1 is deleted. Outlets moved to the wrong hydrant or left without one would show here.
    QTest::addColumn<int>("outlets");

    const QStringList mainAsStored{"3", "12", "6", "1", "2", "1", "1"};
    const QStringList secondaryAsStored{"2", "10", "6", "2", "1", "2", "1"};
    // The sums of both hydrants: 3+2 tests, 12+10 data rows, 6+6 curve rows, 1+2 outages and 2+1
    // maintenance records. The outlets stay at 1, because those of the secondary hydrant are not
    // moved.
    const QStringList mainMerged{"5", "22", "12", "3", "3", "1", "1"};
    const QList<int> none;
    QTest::newRow("the same hydrant on both sides")
        << "M1"
        << "M1" << false << none << QStringList() << mainAsStored << secondaryAsStored << 3;
    QTest::newRow("an unknown number")
        << "M1"
        << "X9" << false << none << QStringList() << mainAsStored << secondaryAsStored << 3;
    // Two boxes but one queued answer: the second is a notice that follows the No. Both hydrants
    // keep what they had.
    QTest::newRow("No at the first question")
        << "M1"
        << "S1" << true << QList<int>{QMessageBox::No}
        << QStringList{mergeQuestion, QStringLiteral("No update took place")} << mainAsStored
        << secondaryAsStored << 3;
    // The kept secondary is an emptied hydrant: its row and its 2 outlets remain, and everything
    // else has gone to M1.
    QTest::newRow("Yes, then keep the secondary")
        << "M1"
        << "S1" << true << QList<int>{QMessageBox::Yes, QMessageBox::No}
        << QStringList{mergeQuestion, deleteQuestion} << mainMerged
        << QStringList{"0", "0", "0", "0", "0", "2", "1"} << 3;
    QTest::newRow("Yes, then delete the secondary")
        << "M1"
        << "S1" << true << QList<int>{QMessageBox::Yes, QMessageBox::Yes}
        << QStringList{mergeQuestion, deleteQuestion} << mainMerged
        << QStringList{"0", "0", "0", "0", "0", "0", "0"} << 1;
}

void HydrantMergeTest::merging()
{
    QFETCH(QString, mainNo);
    QFETCH(QString, secondaryNo);
    QFETCH(bool, enabled);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, mainHolds);
    QFETCH(QStringList, secondaryHolds);
    QFETCH(int, outlets);

    TfmMergeHydrant window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* merge = qobject_cast<QPushButton*>(ModalDriver::child(&window, "bbMerge"));
    // With no hydrant chosen yet there is nothing to merge, so the button starts disabled.
    QVERIFY(!merge->isEnabled());
    typeNumber(&window, "edMainNo", mainNo);
    typeNumber(&window, "edSecondaryNo", secondaryNo);
    QCOMPARE(merge->isEnabled(), enabled);
    // A number that matches no hydrant is cleared from the box, so the window does not go on
    // showing a number it has no hydrant for.
    if (secondaryNo == QLatin1String("X9"))
        QCOMPARE(qobject_cast<QLineEdit*>(ModalDriver::child(&window, "edSecondaryNo"))->text(),
                 QString());
    // Queued before the click, because the boxes come up and are answered while the click is still
    // being handled.
    for (const int answer : answers)
        rig.answers->queue(static_cast<QMessageBox::StandardButton>(answer));
    // In the first two rows the button is disabled here, and the click must lead to no box and no
    // change.
    ModalDriver::click(&window, QStringLiteral("bbMerge"));

    QCOMPARE(test::shownTexts(*rig.answers), shown);
    QCOMPARE(holdings(main.id), mainHolds);
    QCOMPARE(holdings(secondary.id), secondaryHolds);
    QCOMPARE(rig.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANT_OUTLETS")).toInt(),
             outlets);
    // The window stays with its selection; a deleted secondary no longer allows a merge.
    QVERIFY(window.isVisible());
    QCOMPARE(window.MainHydrantId(), main.id);
    // After No, or with the secondary kept, the same pair can be merged again. Once S1 is deleted
    // its last holding is "0" and the button must be off.
    QCOMPARE(merge->isEnabled(), enabled && secondaryHolds.last() == QLatin1String("1"));
}

void HydrantMergeTest::everyReferenceIsHandled()
{
    QStringList referencing;
    for (const auto& reference : hydrantReferences())
        referencing << reference.first;
    // Outlets go with the secondary hydrant; everything else moves to the main one.
    QStringList handled = HydrantMerge::MovedTables();
    handled << QStringLiteral("HYDRANT_OUTLETS");
    handled.sort();
    QVERIFY2(referencing == handled, qPrintable(QStringLiteral("tables referencing HYDRANTS: ") +
                                                referencing.join(QLatin1Char(','))));
    // Proves that the fixture gives the secondary hydrant a row in each referencing table. Without
    // this, a table the merge skipped could look handled below merely because it was empty.
    QCOMPARE(rowsNaming(secondary.id).size(), referencing.size());

    TfmMergeHydrant window;
    window.show();
    QVERIFY(window.SetMainHydrant(main.id));
    QVERIFY(window.SetSecondaryHydrant(secondary.id));
    // MergeHydrants is called directly, so this one answer goes to the delete question: the rows
    // are moved although it is No. The first question belongs to the button.
    rig.answers->queue(QMessageBox::No);
    window.MergeHydrants();
    QCOMPARE(rowsNaming(secondary.id), QStringList{QStringLiteral("HYDRANT_OUTLETS=2")});
    // A second merge of the same pair has nothing left to move, and Yes now removes the hydrant
    // together with its 2 outlets.
    rig.answers->queue(QMessageBox::Yes);
    window.MergeHydrants();
    QCOMPARE(rowsNaming(secondary.id), QStringList());
    QCOMPARE(holdings(secondary.id).last(), QStringLiteral("0"));
}

void HydrantMergeTest::aFailureUndoesTheWholeMerge()
{
    // The trigger refuses only the delete of a hydrant row. The moves are not blocked, so
    // unchanged counts at the end show that they were rolled back along with the delete.
    rig.tdb->exec(QStringLiteral("CREATE EXCEPTION HYDRANT_KEPT 'Hydrant is kept.'"));
    rig.tdb->exec(QStringLiteral("CREATE TRIGGER HYDRANT_KEPT FOR HYDRANTS BEFORE DELETE AS BEGIN "
                                 "EXCEPTION HYDRANT_KEPT; END"));
    const QStringList mainBefore = holdings(main.id);
    const QStringList secondaryBefore = holdings(secondary.id);
    TfmMergeHydrant window;
    window.show();
    QVERIFY(window.SetMainHydrant(main.id));
    QVERIFY(window.SetSecondaryHydrant(secondary.id));
    rig.answers->queue(QMessageBox::Yes);
    rig.answers->queue(QMessageBox::Yes);
    ModalDriver::click(&window, QStringLiteral("bbMerge"));
    QCOMPARE(test::shownTexts(*rig.answers),
             (QStringList{mergeQuestion, deleteQuestion,
                          QStringLiteral("HYDRANTMERGE-Could not successfully Merge Hydrants")}));
    QCOMPARE(holdings(main.id), mainBefore);
    QCOMPARE(holdings(secondary.id), secondaryBefore);
    // The selection survives the failure, so the user can try again without typing the numbers
    // anew.
    QVERIFY(qobject_cast<QPushButton*>(ModalDriver::child(&window, "bbMerge"))->isEnabled());
}

void HydrantMergeTest::noQuestionWaitsInsideTheTransaction()
{
    // A short lock wait: a merge that held the rows would fail the other workstation soon.
    const std::unique_ptr<Database> other = rig.tdb->attachAgain(QStringLiteral("OTHER"), 1);
    // The declaration order counts: locals are destroyed in reverse, so scopedWatch lets go of
    // watching before watching ends, and watching ends before the connection it refers to.
    OtherWorkstationAnswerer watching(*other, secondary.id);
    const ScopedAnswerer scopedWatch(watching);
    TfmMergeHydrant window;
    window.show();
    QVERIFY(window.SetMainHydrant(main.id));
    QVERIFY(window.SetSecondaryHydrant(secondary.id));
    // The answers are queued on watching, not on rig.answers, because watching receives the boxes
    // while scopedWatch lives.
    watching.queue(QMessageBox::Yes);
    watching.queue(QMessageBox::No);
    ModalDriver::click(&window, QStringLiteral("bbMerge"));

    QCOMPARE(test::shownTexts(watching), (QStringList{mergeQuestion, deleteQuestion}));
    QCOMPARE(watching.transactionsOpen, QStringList());
    QCOMPARE(watching.otherFailures, QStringList());
    // The other workstation's change moved with the merge.
    QCOMPARE(rig.tdb
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANT_OUTAGES WHERE "
                                         "PROBLEM_CODE = 'OTHER' AND HYDRANT_ID = %1")
                              .arg(main.id))
                 .toInt(),
             2);
    QCOMPARE(holdings(secondary.id), (QStringList{"0", "0", "0", "0", "0", "2", "1"}));
}

void HydrantMergeTest::theHydrantWindowShowsTheMainHydrant()
{
    // The values are collected in the handlers and compared after the windows have closed, since a
    // failing QCOMPARE inside a lambda leaves only the lambda and the test would carry on. The -1
    // cannot be mistaken for a row count.
    QString presetMain;
    QString shownNumber;
    bool editable = false;
    int testsListed = -1;
    test::onHydrantWindow(main.id, [&](QWidget* window) {
        test::clickInto(window, "bbMerge", [&](QWidget* merge) {
            presetMain = qobject_cast<QLineEdit*>(ModalDriver::child(merge, "edMainNo"))->text();
            typeNumber(merge, "edSecondaryNo", QStringLiteral("S1"));
            rig.answers->queue(QMessageBox::Yes);
            rig.answers->queue(QMessageBox::Yes);
            ModalDriver::click(merge, QStringLiteral("bbMerge"));
            // Closing the merge window ends its modal loop. Only then does clickInto return and
            // the hydrant window get read.
            ModalDriver::click(merge, QStringLiteral("bbClose"));
        });
        shownNumber = qobject_cast<QLineEdit*>(ModalDriver::child(window, "dbeHydrantNo"))->text();
        editable = ModalDriver::child(window, QStringLiteral("pnlHeader"))->isEnabled();
        // The page is changed before the grid is counted, so a list that loads only when its page
        // is shown is counted too.
        qobject_cast<QTabWidget*>(ModalDriver::child(window, QStringLiteral("pcHydrant")))
            ->setCurrentIndex(1);
        testsListed = qobject_cast<QAbstractItemView*>(ModalDriver::child(window, "dbgTests"))
                          ->model()
                          ->rowCount();
    });
    QCOMPARE(presetMain, QStringLiteral("M1"));
    QCOMPARE(shownNumber.trimmed(), QStringLiteral("M1"));
    QVERIFY(editable);
    // The 3 tests of M1 and the 2 that came from S1: the open window has to show the merged list,
    // not the one it was opened with.
    QCOMPARE(testsListed, 5);
    QCOMPARE(holdings(secondary.id).last(), QStringLiteral("0"));
}

// The Q_OBJECT class is defined in a .cpp, so its generated .moc has to be included after the
// class, as below.
FIRE_TEST_MAIN(HydrantMergeTest)
#include "tst_hydrantmerge.moc"
