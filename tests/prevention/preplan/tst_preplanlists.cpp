// The picked lists of an occupancy (entry points, fire walls, ventilation points, hydrant
// locations): a second pick keeps the rows still picked, their keys and hydrant flows with
// them (every pick used to delete and re-insert the whole list outside a transaction, losing
// the flows), Cancel and a failed store change nothing, and codes sharing a description stay
// apart. Deleting an occupancy takes every pre-plan row and photograph with it and leaves
// its drawing.
#include "platform/data/Database.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TOccupancyHydrantsPage.h"
#include "tests/prevention/preplan/PrePlanFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/TestRegistry.h"

#include <QListWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Runs a pick button with the picker answered: codes taken out of the right list, codes put
// in, then OK (or Cancel).
QString pick(QWidget* page, const QString& button, const QStringList& dropped,
             const QStringList& added, bool ok = true)
{
    // Stays empty if no picker opens, so comparing the returned caption also proves that the
    // dialog appeared. The handler has to be set before the button is clicked, because the click
    // does not return until the modal picker has been answered.
    QString caption;
    ModalDriver::onNextModal([&](QWidget* picker) {
        caption = picker->windowTitle();
        auto* right =
            qobject_cast<QListWidget*>(ModalDriver::child(picker, QStringLiteral("DstList")));
        // The selection is cleared for each code, so that one click of ExcludeBtn moves one code.
        // Rows read as code=description and are matched up to the equals sign: "A=" finds A but
        // neither a longer code such as AB nor another code with the same description.
        for (const QString& code : dropped) {
            right->clearSelection();
            for (int i = 0; i < right->count(); ++i)
                if (right->item(i)->text().startsWith(code + QLatin1Char('=')))
                    right->item(i)->setSelected(true);
            ModalDriver::click(picker, QStringLiteral("ExcludeBtn"));
        }
        if (!added.isEmpty())
            test::includeCodes(picker, added);
        // Cancel is pressed after the same edits as OK, so a cancelled pick has changes to throw
        // away.
        ModalDriver::click(picker, ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"));
    });
    ModalDriver::click(page, button);
    return caption;
}

} // namespace

// Qt Test runs init and cleanup around every data row of every test, so each row works on a
// fixture of its own, with codes A, B and C in all four code lists and the window already open.
class PrePlanListsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void repickKeepsWhatIsStillPicked_data();
    void repickKeepsWhatIsStillPicked();
    void hydrantFlowSurvivesRepick();
    void cancelAndFailureChangeNothing_data();
    void cancelAndFailureChangeNothing();
    void codesSharingADescriptionStayApart();
    void deleteTakesThePrePlanAndKeepsTheDrawing();

private:
    // Owns the database and the window; cleanup destroys it.
    std::unique_ptr<test::PrePlanFixture> f;
    // Not owned: it belongs to the window opened by the fixture and is set again by init. It must
    // not be used once the fixture has been closed or reset.
    QWidget* page = nullptr;
};

// The codes go in before the window opens, so that the lists it loads already hold them. A test
// that adds a code later has to reopen the code list itself, as codesSharingADescriptionStayApart
// does.
void PrePlanListsTest::init()
{
    f = std::make_unique<test::PrePlanFixture>();
    for (const char* title : {"OCCUPANCY ENTRY POINTS", "OCCUPANCY FIRE WALL LOCATION",
                              "OCCUPANCY VENTILATION POINTS", "OCCUPANCY LOCATION"}) {
        f->addCode(QLatin1String(title), QStringLiteral("A"), QStringLiteral("ALPHA"));
        f->addCode(QLatin1String(title), QStringLiteral("B"), QStringLiteral("BRAVO"));
        f->addCode(QLatin1String(title), QStringLiteral("C"), QStringLiteral("CHARLIE"));
    }
    f->open();
    // All four pick buttons (sbtEP, sbtFW, sbtVL and sbtHL) are on this page.
    page = f->pages().Hydrants();
}

void PrePlanListsTest::cleanup()
{
    f.reset();
}

// One row for each of the four lists. The column named by "key" holds the row's own key and the
// one named by "code" holds the picked code; the caption is compared letter for letter.
void PrePlanListsTest::repickKeepsWhatIsStillPicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code");
    QTest::newRow("entry points") << "sbtEP"
                                  << "Selected Entry Points"
                                  << "OCCUPANCYENTRYPOINTS"
                                  << "ENTRYPOINT_ID"
                                  << "ENTRYPOINT";
    QTest::newRow("fire walls") << "sbtFW"
                                << "Fire Walls Location Dialogg"
                                << "OCCUPANCYFIREWALLS"
                                << "FIREWALL_ID"
                                << "LOCATION";
    QTest::newRow("ventilation") << "sbtVL"
                                 << "Ventilation Point Dialog"
                                 << "OCCUPANCYVENTILATIONPOINTS"
                                 << "VENTILATION_ID"
                                 << "VENTILATIONPOINT";
    QTest::newRow("hydrant locations") << "sbtHL"
                                       << "Hydrant Location Dialog"
                                       << "OCCUPANCYHYDRANTS"
                                       << "HYDRANTINFO_ID"
                                       << "LOCATION";
}

// Picks A and B, then takes B out and puts C in. Comparing codes alone would not tell a kept row
// from one deleted and inserted again, so the keys are compared as well.
void PrePlanListsTest::repickKeepsWhatIsStillPicked()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, code);
    // The first arg call fills %1 to %3 and leaves %4 for the code given later. For entry points,
    // asking for A gives SELECT ENTRYPOINT_ID FROM OCCUPANCYENTRYPOINTS WHERE ENTRYPOINT = 'A'.
    const QString keyOf = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(key, table, code);

    QCOMPARE(pick(page, button, {}, {QStringLiteral("A"), QStringLiteral("B")}), caption);
    // A handler still waiting here would answer the next dialog in place of the one meant for it.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 2);
    // The query selects one key instead of a COUNT(*), so count returns the key itself.
    const int keptKey = f->count(keyOf.arg(QStringLiteral("A")));
    const int droppedKey = f->count(keyOf.arg(QStringLiteral("B")));

    pick(page, button, {QStringLiteral("B")}, {QStringLiteral("C")});
    QCOMPARE(f->rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(code, table)),
             (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(f->count(keyOf.arg(QStringLiteral("A"))), keptKey);
    // The key of the deleted row must not be given out again. If A had 1 and B had 2, C needs 3 or
    // more; taking the highest remaining key plus one would give 2 and fail here.
    QVERIFY(f->count(keyOf.arg(QStringLiteral("C"))) > droppedKey);
    // Nothing is left pending for the window's own save.
    QVERIFY(!dmOccupancy->UpdatesPending());
}

// The flow is not part of what the picker shows, so it survives a second pick only if the row of A
// is left in place.
void PrePlanListsTest::hydrantFlowSurvivesRepick()
{
    pick(page, QStringLiteral("sbtHL"), {}, {QStringLiteral("A")});
    f->base.tdb.exec(QStringLiteral("UPDATE OCCUPANCYHYDRANTS SET FLOW = 1500"));
    // The UPDATE went past the dataset, so it is closed and opened to read the 1500 before the
    // next pick works with it.
    dmOccupancy->tqHydrants.close();
    dmOccupancy->tqHydrants.open();
    pick(page, QStringLiteral("sbtHL"), {}, {QStringLiteral("B")});
    // A row comes back as its columns joined by bars, with null spelled out. A keeps its 1500,
    // while B is new and has no flow yet.
    QCOMPARE(f->rows(QStringLiteral(
                 "SELECT LOCATION, FLOW, HYDRANT_ID FROM OCCUPANCYHYDRANTS ORDER BY LOCATION")),
             (QStringList{QStringLiteral("A|1500|1"), QStringLiteral("B|null|1")}));
}

// The flag also decides the button: false presses Cancel, true presses OK and lets the database
// refuse the insert.
void PrePlanListsTest::cancelAndFailureChangeNothing_data()
{
    QTest::addColumn<bool>("failing");
    QTest::newRow("cancel") << false;
    QTest::newRow("failed store") << true;
}

void PrePlanListsTest::cancelAndFailureChangeNothing()
{
    QFETCH(bool, failing);
    pick(page, QStringLiteral("sbtEP"), {}, {QStringLiteral("A"), QStringLiteral("B")});
    // The keys are read along with the codes, so a list deleted and put back under new keys would
    // count as changed.
    const QStringList before = f->rows(
        QStringLiteral("SELECT ENTRYPOINT_ID, ENTRYPOINT FROM OCCUPANCYENTRYPOINTS ORDER BY 1"));
    if (failing) {
        // Created after the first pick, which still has to insert A and B. The exception comes
        // before the trigger that names it. The trigger stops inserts but not deletes, so B can be
        // deleted before C is refused, and B is back afterwards only if both steps share one
        // transaction.
        f->base.tdb.exec(QStringLiteral("CREATE EXCEPTION ENTRY_REFUSED 'Entry point refused.'"));
        f->base.tdb.exec(QStringLiteral("CREATE TRIGGER ENTRY_REFUSED FOR OCCUPANCYENTRYPOINTS "
                                        "BEFORE INSERT AS BEGIN EXCEPTION ENTRY_REFUSED; END"));
    }
    // B dropped and C added: the deletion would come first.
    pick(page, QStringLiteral("sbtEP"), {QStringLiteral("B")}, {QStringLiteral("C")}, failing);
    QCOMPARE(f->rows(QStringLiteral(
                 "SELECT ENTRYPOINT_ID, ENTRYPOINT FROM OCCUPANCYENTRYPOINTS ORDER BY 1")),
             before);
    const QList<MessageRequest>& shown = f->answers.shown();
    // Cancelling is silent; a refused store gives exactly one message, which must carry the
    // database's own text.
    QCOMPARE(shown.size(), failing ? 1 : 0);
    if (failing)
        QVERIFY(shown.first().text.contains(QStringLiteral("Entry point refused.")));
    // The list shows what is stored, and nothing waits for the window's save.
    QCOMPARE(dmOccupancy->tqEntryPoints.recordCount(), 2);
    QVERIFY(!dmOccupancy->UpdatesPending());
}

// D gets the description ALPHA, which A already has. A pick that looked codes up by description
// would store one of them twice or lose one.
void PrePlanListsTest::codesSharingADescriptionStayApart()
{
    f->addCode(QStringLiteral("OCCUPANCY ENTRY POINTS"), QStringLiteral("D"),
               QStringLiteral("ALPHA"));
    // The list was loaded when init opened the window, before D existed, so it is read again.
    dmOccupancyCodes->tafcEntryPoints.close();
    dmOccupancyCodes->tafcEntryPoints.open();
    pick(page, QStringLiteral("sbtEP"), {}, {QStringLiteral("A"), QStringLiteral("D")});
    QCOMPARE(
        f->rows(QStringLiteral("SELECT ENTRYPOINT FROM OCCUPANCYENTRYPOINTS ORDER BY ENTRYPOINT")),
        (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
}

// Fills every table that hangs on the occupancy directly by SQL, deletes the occupancy through
// dmOccupancy and then counts what is left.
void PrePlanListsTest::deleteTakesThePrePlanAndKeepsTheDrawing()
{
    // The window is closed first, so that the rows are inserted and deleted without it holding the
    // occupancy open.
    f->close();
    test::TestDatabase& db = f->base.tdb;
    // Photographs and diagrams are inserted before the links that name them. There are two
    // photographs, so a deletion that stopped after the first would be noticed.
    for (const char* sql : {
             "INSERT INTO OCCUPANCYENTRYPOINTS (OCCUP_ID, ENTRYPOINT_ID, ENTRYPOINT) VALUES (1, 1, "
             "'A')",
             "INSERT INTO OCCUPANCYFIREWALLS (OCCUP_ID, FIREWALL_ID, LOCATION) VALUES (1, 1, 'A')",
             "INSERT INTO OCCUPANCYVENTILATIONPOINTS (OCCUP_ID, VENTILATION_ID, VENTILATIONPOINT) "
             "VALUES (1, 1, 'A')",
             "INSERT INTO OCCUPANCYHYDRANTS (OCCUP_ID, HYDRANTINFO_ID, HYDRANT_ID, LOCATION) "
             "VALUES (1, 1, 1, 'A')",
             "INSERT INTO OCCUPANCYHAZARDS (OCCUP_ID, HAZARD_ID, HAZARD) VALUES (1, 1, 'PROPANE')",
             "INSERT INTO OCCUPANCYHAZMATINFO (OCCUP_ID, HAZMAT_ID, CHEMICAL_ID) VALUES (1, 1, "
             "'X')",
             "INSERT INTO OCCUPANCYEQUIPMENT (OCCUP_ID, EQUIP_ID, EQUIPTYPEID) VALUES (1, 1, 1)",
             "INSERT INTO OCCUPANCYCHEMCAT (OCCUP_ID, CHEMCAT_ID, CATEGORYID) VALUES (1, 1, 1)",
             "INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID, CONTACTTYPE) VALUES (1, 1, 'O')",
             "INSERT INTO PHOTOGRAPHS (PHOTO_ID) VALUES (1)",
             "INSERT INTO PHOTOGRAPHS (PHOTO_ID) VALUES (2)",
             "INSERT INTO OCCUPANCYPHOTOGRAPHS (OCCUP_ID, PHOTO_ID) VALUES (1, 1)",
             "INSERT INTO OCCUPANCYPHOTOGRAPHS (OCCUP_ID, PHOTO_ID) VALUES (1, 2)",
             "INSERT INTO DIAGRAMS (DIAGRAM_ID) VALUES (1)",
             "INSERT INTO OCCUPANCYDIAGRAMS (OCCUP_ID, DIAGRAM_ID) VALUES (1, 1)",
         })
        db.exec(QLatin1String(sql));
    QVERIFY(dmOccupancy->DeleteOccupancy(1));
    // The table name is passed as the failure message, since the check is the same line for all of
    // them.
    for (const char* table :
         {"OCCUPANCY", "OCCUPANCYENTRYPOINTS", "OCCUPANCYFIREWALLS", "OCCUPANCYVENTILATIONPOINTS",
          "OCCUPANCYHYDRANTS", "OCCUPANCYHAZARDS", "OCCUPANCYHAZMATINFO", "OCCUPANCYEQUIPMENT",
          "OCCUPANCYCHEMCAT", "OCCUPANCYCONTACTS", "OCCUPANCYPHOTOGRAPHS", "PHOTOGRAPHS",
          "OCCUPANCYDIAGRAMS"})
        QVERIFY2(f->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) == 0,
                 table);
    // The link in OCCUPANCYDIAGRAMS is gone by now, but the drawing it pointed to stays.
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM DIAGRAMS")), 1);
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
FIRE_TEST_MAIN(PrePlanListsTest)
#include "tst_preplanlists.moc"
