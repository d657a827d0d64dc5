// The hydrant data module: what counts as the blank new hydrant, the number checks, the save
// (the hydrant before its outlets, in one transaction, refusing a blank or taken number and
// an empty location) and the delete (every row that hangs on the hydrant, all or nothing).
// Saves used to write outlets before their new hydrant and to store blank and duplicate
// numbers; the delete used to commit statement by statement.
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "services/hydrants/TdmHydrant.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QTest>

using namespace fire;

namespace {

// The whole text of the question DeleteHydrant asks, compared character for character, so its
// spacing and line breaks are part of what is expected.
const QString deleteWarning =
    QStringLiteral("If you delete this hydrant,all testing,maintenance and outage \n"
                   "information will be deleted. If you need to merge this hydrant with \n"
                   "information from another select the merge option in the main screen.\n"
                   "Are you sure that you wish to delete?");

// Adds up the counts in the first entries of a list whose items read name=count: "A=3" and "B=4"
// with tables = 2 give 7. Text after the sign that is not a number counts as 0, and the list must
// hold at least as many entries as are asked for.
int total(const QStringList& counts, int tables)
{
    int sum = 0;
    for (int i = 0; i < tables; ++i)
        sum += counts.at(i).section(QLatin1Char('='), 1).toInt();
    return sum;
}

} // namespace

// Qt Test calls init and cleanup around each test function and each row of its data table, so no
// row sees what an earlier one stored. The tests work on the module's datasets directly, without a
// window, and messages go to the answerer, where they can be counted and compared.
class HydrantDataTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untouchedNewLooksAtSixFields_data();
    void untouchedNewLooksAtSixFields();
    void takenNumberNamesTheNumberAsTyped_data();
    void takenNumberNamesTheNumberAsTyped();
    void refusedSaveWritesNothingAndShowsNothing_data();
    void refusedSaveWritesNothingAndShowsNothing();
    void newHydrantIsWrittenBeforeItsOutlets();
    void failedSaveRollsBackAndKeepsEverythingPending();
    void deleteTakesEveryRowOrNone_data();
    void deleteTakesEveryRowOrNone();
    void declinedDeleteChangesNothing();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    std::unique_ptr<TdmHydrant> dm;

    void startNew();
};

void HydrantDataTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    dm = std::make_unique<TdmHydrant>();
}

// Takes down what init built in reverse: the module goes while its database still stands, and the
// scope goes before the answerer it was built on.
void HydrantDataTest::cleanup()
{
    dm.reset();
    scoped.reset();
    answerer.reset();
    tdb.reset();
}

// Brings the module to a new, still empty hydrant. The hydrant row is appended before OpenAll, so
// there is a hydrant when the rest is opened. The result of LoadHydrant is not checked for key 0,
// as it is for stored keys.
void HydrantDataTest::startNew()
{
    dm->LoadHydrant(0);
    dm->tqHydrants.append();
    dm->OpenAll();
}

// Each row sets at most one column of a fresh hydrant. The first three columns leave it untouched;
// the six from the number onward do not.
void HydrantDataTest::untouchedNewLooksAtSixFields_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("untouched");
    QTest::newRow("nothing") << QString() << QVariant() << true;
    QTest::newRow("district") << "DISTRICT_ID" << QVariant(4) << true;
    QTest::newRow("make") << "MAKE" << QVariant("ACME") << true;
    QTest::newRow("thread type") << "THREAD_TYPE_CODE" << QVariant("NST") << true;
    QTest::newRow("number") << "HYDRANT_NO" << QVariant("H9") << false;
    QTest::newRow("location id") << "ADDRESS_ID" << QVariant(12) << false;
    QTest::newRow("location") << "LOCATION_DESCRIPTION" << QVariant("Elm St") << false;
    QTest::newRow("main size") << "MAIN_SIZE" << QVariant(6) << false;
    QTest::newRow("main unit") << "MAIN_UNIT_CODE" << QVariant("IN") << false;
    QTest::newRow("remarks") << "HYDRANT_REMARKS" << QVariant("painted") << false;
}

// A true result from SaveHydrant does not prove that a row was written: an untouched hydrant gives
// true with nothing stored. The other rows give false, "H9" alone for want of a location and "Elm
// St" alone for want of a number.
void HydrantDataTest::untouchedNewLooksAtSixFields()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, untouched);
    startNew();
    if (!column.isEmpty())
        dm->tqHydrants.fieldByName(column).setValue(value);
    QCOMPARE(dm->IsUntouchedNew(), untouched);
    // The blank new hydrant is never written; any other lacks a number or a location here.
    QCOMPARE(dm->SaveHydrant(), untouched);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANTS")).toInt(), 0);
    QVERIFY(answerer->shown().isEmpty());
}

void HydrantDataTest::takenNumberNamesTheNumberAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("another's") << "H2" << QStringList{"Hydrant Number H2 already exists"};
    // The fixed-length column does not see trailing blanks; the message shows what was typed.
    QTest::newRow("another's, trailing blanks")
        << "H2  " << QStringList{"Hydrant Number H2   already exists"};
    // The loaded hydrant is H1 itself. Its own row must not count as a duplicate, or it could not
    // keep its number.
    QTest::newRow("its own") << "H1" << QStringList{};
    QTest::newRow("free") << "H3" << QStringList{};
}

// CheckNumberTaken both answers and shows the message, while Refusal and SaveHydrant detect a
// taken number silently. The expected answer follows from the list: one message means true, none
// means false. For "H2  " three blanks stand before "already", two typed and one from the message.
void HydrantDataTest::takenNumberNamesTheNumberAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    test::HydrantFixture fixture;
    const int own = fixture.store(QStringLiteral("no=H1")).id;
    fixture.store(QStringLiteral("no=H2"));
    QVERIFY(dm->LoadHydrant(own));
    QCOMPARE(dm->CheckNumberTaken(typed), !shown.isEmpty());
    QCOMPARE(test::WindowTestFixture::texts(*answerer), shown);
}

// Each row breaks one rule and keeps the other field valid, so the refusal can only come from that
// rule. Blanks count as empty: two blanks as a number and one as a location are refused just as
// empty text is.
void HydrantDataTest::refusedSaveWritesNothingAndShowsNothing_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("refusal");
    const int blank = static_cast<int>(HydrantRefusal::BlankNumber);
    const int taken = static_cast<int>(HydrantRefusal::TakenNumber);
    const int noLocation = static_cast<int>(HydrantRefusal::NoLocation);
    QTest::newRow("new, blank number") << false << "  "
                                       << "Elm St" << blank;
    QTest::newRow("new, taken number") << false << "H2"
                                       << "Elm St" << taken;
    QTest::newRow("new, taken with blanks") << false << "H2   "
                                            << "Elm St" << taken;
    QTest::newRow("new, no location") << false << "H3"
                                      << " " << noLocation;
    QTest::newRow("stored, blank number") << true << ""
                                          << "Elm St" << blank;
    QTest::newRow("stored, taken number") << true << "H2"
                                          << "Elm St" << taken;
    QTest::newRow("stored, no location") << true << "H1"
                                         << "" << noLocation;
}

void HydrantDataTest::refusedSaveWritesNothingAndShowsNothing()
{
    QFETCH(bool, existing);
    QFETCH(QString, number);
    QFETCH(QString, location);
    QFETCH(int, refusal);
    test::HydrantFixture fixture;
    const int own = fixture.store(QStringLiteral("no=H1; location=Oak St")).id;
    fixture.store(QStringLiteral("no=H2"));
    const QString sql =
        QStringLiteral("SELECT HYDRANT_NO, LOCATION_DESCRIPTION FROM HYDRANTS ORDER BY HYDRANT_ID");
    // Only H1 and H2 are stored at this point. A new hydrant that got through would show as a
    // third line, an overwritten H1 as a changed one.
    const QStringList before = test::rowsAsText(tdb->db(), sql);
    if (existing) {
        QVERIFY(dm->LoadHydrant(own));
        dm->OpenAll();
        dm->tqHydrants.edit();
    } else {
        startNew();
    }
    setChanged(dm->tqHydrants, "HYDRANT_NO", number);
    setChanged(dm->tqHydrants, "LOCATION_DESCRIPTION", location);
    QCOMPARE(static_cast<int>(dm->Refusal()), refusal);
    QVERIFY(!dm->SaveHydrant());
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(test::rowsAsText(tdb->db(), sql), before);
    // The change waits for the user to mend it.
    QVERIFY(dm->UpdatesPending());
    // The row is mended without a reload or another edit(), so the refusal must have left it open
    // for changes. H7 is free and the location is filled, so the same row now passes the checks
    // that stopped it.
    setChanged(dm->tqHydrants, "HYDRANT_NO", QStringLiteral("H7"));
    setChanged(dm->tqHydrants, "LOCATION_DESCRIPTION", QStringLiteral("Elm St"));
    QVERIFY(dm->SaveHydrant());
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANTS WHERE HYDRANT_NO = 'H7' "
                                        "AND LOCATION_DESCRIPTION = 'Elm St'"))
                 .toInt(),
             1);
}

// Both rows are pending when SaveHydrant starts, and the outlet belongs to its hydrant through
// HYDRANT_ID, so the hydrant has to go in first.
void HydrantDataTest::newHydrantIsWrittenBeforeItsOutlets()
{
    const int size = test::HydrantFixture().outletType();
    startNew();
    setChanged(dm->tqHydrants, "HYDRANT_NO", QStringLiteral("H-100"));
    setChanged(dm->tqHydrants, "LOCATION_DESCRIPTION", QStringLiteral("Main St & 1st"));
    // A new hydrant has its key before it is saved. It is read here to show later that both tables
    // received that same key.
    const int id = dm->HydrantId();
    // The test fills in only type and quantity; the HYDRANT_ID found in the stored outlet has to
    // come from the module.
    dm->tqHydrantOutlets.append();
    setChanged(dm->tqHydrantOutlets, "HYDRANT_OUTLET_TYPE_ID", size);
    setChanged(dm->tqHydrantOutlets, "QUANTITY", 2);
    QVERIFY(dm->SaveHydrant());
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT HYDRANT_ID, HYDRANT_NO FROM "
                                                        "HYDRANTS")),
             QStringList{QStringLiteral("%1|H-100").arg(id)});
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT HYDRANT_ID, "
                                                        "HYDRANT_OUTLET_TYPE_ID, QUANTITY FROM "
                                                        "HYDRANT_OUTLETS")),
             QStringList{QStringLiteral("%1|%2|2").arg(id).arg(size)});
    QVERIFY(!dm->UpdatesPending());
}

// Lets the second write of a save fail, to show that the first is undone with it and that both
// rows stay pending, so one field can be corrected and the save repeated.
void HydrantDataTest::failedSaveRollsBackAndKeepsEverythingPending()
{
    const int size = test::HydrantFixture().outletType();
    startNew();
    setChanged(dm->tqHydrants, "HYDRANT_NO", QStringLiteral("H-100"));
    setChanged(dm->tqHydrants, "LOCATION_DESCRIPTION", QStringLiteral("Main St"));
    dm->tqHydrantOutlets.append();
    // An outlet size nobody has: the outlet fails after the hydrant was written.
    setChanged(dm->tqHydrantOutlets, "HYDRANT_OUTLET_TYPE_ID", size + 1000);
    QVERIFY(!dm->SaveHydrant());
    QCOMPARE(answerer->shown().size(), 1);
    // Unlike a refusal, a database error is shown to the user. The constraint's name tells that
    // the outlet failed, not the hydrant.
    QVERIFY(answerer->shown().first().text.contains(QStringLiteral("FK_HYDRANT_OUTLETS_TYPE")));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANTS")).toInt(), 0);
    QVERIFY(dm->UpdatesPending());
    // Mended, the same changes go in.
    dm->tqHydrantOutlets.edit();
    setChanged(dm->tqHydrantOutlets, "HYDRANT_OUTLET_TYPE_ID", size);
    // Only the outlet was edited, yet the hydrant must go in as well: the rollback may not leave
    // it marked as saved.
    QVERIFY(dm->SaveHydrant());
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANTS")).toInt(), 1);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANT_OUTLETS")).toInt(), 1);
}

void HydrantDataTest::deleteTakesEveryRowOrNone_data()
{
    QTest::addColumn<QString>("trigger");
    // By another workstation while the question is read (the rows are read when Delete is
    // pressed), or, with "before Delete" in the name, just before it is pressed.
    QTest::addColumn<QString>("otherChange");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("deleted") << QString() << QString() << QString();
    // The error comes from the hydrant's own row, so rows already taken from other tables in the
    // same delete have to come back.
    QTest::newRow("the hydrant row fails")
        << "CREATE TRIGGER HYDRANT_KEEP FOR HYDRANTS BEFORE DELETE AS BEGIN EXCEPTION "
           "HYDRANT_KEPT; END"
        << QString() << "This hydrant is kept";
    QTest::newRow("the hydrant was changed before Delete was pressed")
        << QString() << "UPDATE HYDRANTS SET MAKE = 'THEIRS' WHERE HYDRANT_NO = 'H1'" << QString();
    // The delete used to take a hydrant another workstation had just changed.
    QTest::newRow("the hydrant was changed meanwhile")
        << QString() << "UPDATE HYDRANTS SET MAKE = 'THEIRS' WHERE HYDRANT_NO = 'H1'"
        << "The record was changed or deleted by another user.";
    QTest::newRow("its remarks were changed meanwhile")
        << QString() << "UPDATE HYDRANTS SET HYDRANT_REMARKS = 'THEIRS' WHERE HYDRANT_NO = 'H1'"
        << "The record was changed or deleted by another user.";
    // Its rows went by the hydrant's key, whatever another workstation had changed or added.
    const QString ofH1 =
        QStringLiteral(" WHERE HYDRANT_ID = (SELECT HYDRANT_ID FROM HYDRANTS WHERE HYDRANT_NO = "
                       "'H1') ROWS 1");
    const QString lost = QStringLiteral("The record was changed or deleted by another user.");
    // H1 has three outlets and ROWS 1 limits the change to one of them. A single changed row must
    // be enough to stop the delete.
    QTest::newRow("an outlet was changed meanwhile")
        << QString() << "UPDATE HYDRANT_OUTLETS SET QUANTITY = 5" + ofH1 << lost;
    // No row that was read has changed here; there are four outlets where three were read, and
    // that too must stop the delete.
    QTest::newRow("an outlet was added meanwhile")
        << QString()
        << "INSERT INTO HYDRANT_OUTLETS (HYDRANT_OUTLETS_ID, HYDRANT_ID, QUANTITY) SELECT "
           "GEN_ID(HYDRANT_OUTLETS_GEN, 1), HYDRANT_ID, 1 FROM HYDRANTS WHERE HYDRANT_NO = 'H1'"
        << lost;
    QTest::newRow("an outage was changed meanwhile")
        << QString() << "UPDATE HYDRANT_OUTAGES SET PROBLEM_CODE = 'LEAK'" + ofH1 << lost;
    QTest::newRow("a maintenance record was deleted meanwhile")
        << QString() << "DELETE FROM HYDRANT_MAINTENANCE" + ofH1 << lost;
    QTest::newRow("a test's data row was changed meanwhile")
        << QString()
        << "UPDATE HYDRANT_TEST_DATA SET PITOT = 30 WHERE HYDRANT_TEST_ID = (SELECT FIRST 1 "
           "T.HYDRANT_TEST_ID FROM HYDRANT_TESTS T JOIN HYDRANTS H ON H.HYDRANT_ID = "
           "T.HYDRANT_ID WHERE H.HYDRANT_NO = 'H1')"
        << lost;
}

// Loads H1, lets the other workstation act at the chosen moment, answers Yes and compares row
// counts. After a failure the counts must be equal; after a success just H1's rows may be missing.
void HydrantDataTest::deleteTakesEveryRowOrNone()
{
    QFETCH(QString, trigger);
    QFETCH(QString, otherChange);
    QFETCH(QString, refusal);
    const bool failing = !refusal.isEmpty();
    test::HydrantFixture fixture;
    const test::StoredHydrant shown = fixture.store(
        QStringLiteral("no=H1; district=North; outlets=3; outages=2; maintenance=2; tests=2x3x4"));
    // Another hydrant's rows stay whatever happens.
    fixture.store(QStringLiteral("no=H2; district=North; outlets=1; outages=1; maintenance=1; "
                                 "tests=1x1x1"));
    if (!trigger.isEmpty()) {
        tdb->exec(QStringLiteral("CREATE EXCEPTION HYDRANT_KEPT 'This hydrant is kept'"));
        tdb->exec(trigger);
    }
    QVERIFY(dm->LoadHydrant(shown.id));
    dm->OpenAll();
    // The row's name steers the test: one that gains or loses "before Delete" moves the other
    // workstation's change to the other moment.
    const bool beforeDelete = QByteArray(QTest::currentDataTag()).contains("before Delete");
    QStringList before;
    // The counts are taken after the other change, because that change is stored and stays
    // whatever the delete does. With an outlet added, H1 has four outlets in before, and after
    // must show four as well.
    const auto otherSaves = [&] {
        if (!otherChange.isEmpty()) {
            const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
            test::execOn(*other, otherChange);
        }
        before = test::HydrantFixture::tableCounts();
    };
    if (beforeDelete)
        otherSaves();
    answerer->queue(QMessageBox::Yes);
    {
        // Makes the other change while the question is open, after the module has read the rows
        // and before it deletes them. The enclosing block ends this hook before the results are
        // read.
        const test::ChangeWhileAsked whileAsked(*answerer, [&] {
            if (!beforeDelete)
                otherSaves();
        });
        QCOMPARE(dm->DeleteHydrant(), !failing);
    }
    const QStringList after = test::HydrantFixture::tableCounts();
    QCOMPARE(answerer->shown().first().text, deleteWarning);
    QCOMPARE(answerer->shown().first().kind, MessageKind::Warning);
    QCOMPARE(answerer->shown().size(), 2);
    if (failing) {
        QCOMPARE(after, before);
        QVERIFY2(answerer->shown().last().text.contains(refusal),
                 qPrintable(answerer->shown().last().text));
        return;
    }
    QCOMPARE(answerer->shown().last().text, QStringLiteral("Hydrant was deleted."));
    // Seven tables: 2 x (3 + 4) + 2 + 2 + 2 + 3 + 1 rows.
    QCOMPARE(total(before, 7) - total(after, 7), 24);
    // Outlet sizes and districts stay.
    QCOMPARE(after.mid(7), before.mid(7));
    // The totals do not say whose rows went; this shows that the hydrant row taken was H1's.
    QCOMPARE(
        tdb->scalar(
               QStringLiteral("SELECT COUNT(*) FROM HYDRANTS WHERE HYDRANT_ID = %1").arg(shown.id))
            .toInt(),
        0);
}

// The answer No ends the delete at the question: no outcome message follows, and the result is
// false, the same as for a failed delete.
void HydrantDataTest::declinedDeleteChangesNothing()
{
    const int id = test::HydrantFixture().store(QStringLiteral("no=H1; outlets=1; tests=1x1x1")).id;
    const QStringList before = test::HydrantFixture::tableCounts();
    QVERIFY(dm->LoadHydrant(id));
    answerer->queue(QMessageBox::No);
    QVERIFY(!dm->DeleteHydrant());
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{deleteWarning});
    QCOMPARE(test::HydrantFixture::tableCounts(), before);
}

FIRE_TEST_MAIN(HydrantDataTest)
#include "tst_hydrantdata.moc"
