// The E911 maintenance window and the main window's E911 entry: Edit only while a link is
// shown, Find showing the link of the record chosen; the location
// window's ZIP display, an unknown ZIP asking for its state and city on the save, and a
// cancelled location or business window dropping every pending change of the record; the
// legacy site text (31 characters) recognised in any case; every site reaching the window,
// Edit opening the linked incident through the incident handler (process "Z"), and a
// deletion Apply writes only over the record as the window read it (two workstations).
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TE911Entry.h"
#include "incidents/e911/TfmEditE911.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedIncidentWindow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The box text expected at the end of the handler test, when Edit is used on a TE911Entry that was
// given no MakeIncidentWindow.
const QString notYetAvailable = QStringLiteral("This feature is not yet available.");

// Arms the search dialog that Find opens: every record listed, the one with the CADID
// double-clicked.
void chooseOnFind(const QString& cadid)
{
    // This only arms the handler, so it has to be called before the click that opens the dialog.
    // The CADID is captured by value because the handler runs after this function has returned. A
    // QVERIFY that fails inside the lambda leaves only the lambda, and the test function goes on.
    ModalDriver::onNextModal([cadid](QWidget* w) {
        auto* dlg = qobject_cast<TfmNewE911SearchDlg*>(w);
        QVERIFY(dlg);
        ModalDriver::click(w, QStringLiteral("bbSelect"));
        // A reference to the dialog's own result set, not a copy: locate moves its cursor, and
        // recNo then tells which row the double click is for.
        DataSet& rows = dlg->Result.cdsSearch;
        QVERIFY(rows.locate(QStringLiteral("CADID"), cadid));
        auto* grid = w->findChild<DBGrid*>(QStringLiteral("grdSearch"));
        // The signal is emitted directly instead of moving a mouse. recNo is used unchanged as the
        // model row, so the grid has to list the rows in the order of the data set.
        emit grid->doubleClicked(grid->model()->index(rows.recNo(), 0));
    });
}

// The name has to be the objectName of a QLineEdit somewhere below w, since the pointer found is
// used at once. The same holds for the buttons in enabled().
QString text(QWidget* w, const char* name)
{
    return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

bool enabled(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
}

} // namespace

// The tests share two records made by init: ID 7 (CADID LINKED), tied to a stored incident, and ID
// 8 (CADID UNLINKED), which has no link. Tests that change data work on record 8. Qt Test runs
// init and cleanup around each data row, so no row sees the changes of another.
class E911WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findShowsTheLink_data();
    void findShowsTheLink();
    void locationWindowShowsAndAddsTheZip();
    void cancelledSmallWindowDropsEveryChange_data();
    void cancelledSmallWindowDropsEveryChange();
    void legacySite_data();
    void legacySite();
    void everySiteReachesTheWindow_data();
    void everySiteReachesTheWindow();
    void editOpensTheIncidentThroughTheHandler();
    void findIncidentOfARecord();
    void refusedSaveKeepsTheEdits_data();
    void refusedSaveKeepsTheEdits();
    void deletionOverAnotherWorkstationsSave_data();
    void deletionOverAnotherWorkstationsSave();

private:
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    // Owns the module that the global dmNewFireAdmin points to while a test runs.
    std::unique_ptr<TdmNewFireAdmin> incidents;
    // The keys of the stored incident, against which the window's boxes, the handler's request and
    // the lookup are compared.
    test::StoredIncident linked;
};

// The order matters: settings and database first, then the rows, then the data modules that work
// on them. dmNewFireAdmin is set before the E911 module is created.
void E911WindowTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    // The listed ZIP of the location tests. 27599, which one test also types, is deliberately not
    // added here.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27501', 'Angier', 'NC')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO FDID (FDID, NAME, STATE) VALUES ('12345', 'Quellin "
                       "Fire', 'NC')"));
    // Stored before the E911 rows because its FDID, number and exposure are written into them.
    linked = test::IncidentFixture().store(QStringLiteral("type=111"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, FDID) VALUES (7, 'LINKED', '%1')")
            .arg(linked.fdid));
    // The link is a row of its own, joined by the E911 ID. Record 8 gets none, which is all that
    // makes it unlinked.
    fixture.tdb->exec(QStringLiteral("INSERT INTO E911TOINCIDENT (ID, FDID, INCIDENTNO, EXPOSURE) "
                                     "VALUES (7, '%1', '%2', '%3')")
                          .arg(linked.fdid, linked.incidentNo, linked.exposure));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, FDID) VALUES (8, 'UNLINKED', '12345')"));
    incidents = std::make_unique<TdmNewFireAdmin>();
    dmNewFireAdmin = incidents.get();
    CreateE911DataModule(nullptr);
}

void E911WindowTest::cleanup()
{
    // Keeps the event loop running until ModalDriver has nothing pending, so that no handler is
    // left over for the windows of the next test.
    QTRY_VERIFY(!ModalDriver::pending());
    // Teardown runs in the reverse order of init, and the global is cleared before the module it
    // points to is destroyed. Tests that run TE911Entry come here with the E911 module already
    // freed, so this call has to accept that there is none.
    FreeE911DataModule();
    dmNewFireAdmin = nullptr;
    incidents.reset();
    fixture.stop();
    settings.reset();
}

void E911WindowTest::findShowsTheLink_data()
{
    QTest::addColumn<QString>("cadid");
    QTest::addColumn<bool>("isLinked");
    QTest::newRow("linked") << "LINKED" << true;
    QTest::newRow("not linked") << "UNLINKED" << false;
}

void E911WindowTest::findShowsTheLink()
{
    QFETCH(QString, cadid);
    QFETCH(bool, isLinked);
    TfmEditE911 window(*dmE911);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("E911 Interface Record Maintenance"));
    // Before any Find there is no incident to edit.
    QVERIFY(!enabled(&window, "bbCreate"));
    // Create and Edit are both off here. After a Find exactly one of them is on: Edit for a linked
    // record, Create for an unlinked one.
    QVERIFY(!enabled(&window, "bbEdit"));

    chooseOnFind(cadid);
    ModalDriver::click(&window, QStringLiteral("bbFind"));
    QCOMPARE(text(&window, "dbeCADID"), cadid);
    // Record 8 has the FDID 12345 of its own, yet this box must stay empty for it: it shows the
    // FDID of the linked incident, not that of the record.
    QCOMPARE(text(&window, "edFDID"), isLinked ? linked.fdid : QString());
    QCOMPARE(text(&window, "edIncidentNo"), isLinked ? linked.incidentNo : QString());
    QCOMPARE(text(&window, "edExposure"), isLinked ? linked.exposure : QString());
    QCOMPARE(window.IncidentNo, isLinked ? linked.incidentNo : QString());
    QCOMPARE(enabled(&window, "bbCreate"), !isLinked);
    QCOMPARE(enabled(&window, "bbEdit"), isLinked);
}

void E911WindowTest::locationWindowShowsAndAddsTheZip()
{
    TfmEditE911 window(*dmE911);
    window.show();
    chooseOnFind(QStringLiteral("UNLINKED"));
    ModalDriver::click(&window, QStringLiteral("bbFind"));

    QStringList cities;
    // The handler runs while the sbLocation click below is being handled, so capturing the local
    // list by reference is sound.
    ModalDriver::onNextModal([&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Edit Call Location"));
        ModalDriver::type(w, QStringLiteral("dbeStreetName"), QStringLiteral("main"));
        ModalDriver::type(w, QStringLiteral("dbeStreetNo"), QStringLiteral("120"));
        ModalDriver::type(w, QStringLiteral("dbeZipCode"), QStringLiteral("27501"));
        cities << text(w, "edCity") + QLatin1Char('/') + text(w, "edState");
        // An unlisted ZIP leaves the city and state shown before.
        ModalDriver::type(w, QStringLiteral("dbeZipCode"), QStringLiteral("27599"));
        // 27599 is not in ZIP_CODE, so the boxes still read Angier/NC, left over from 27501. The
        // save further down must not take these for the new ZIP.
        cities << text(w, "edCity") + QLatin1Char('/') + text(w, "edState");
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    ModalDriver::click(&window, QStringLiteral("sbLocation"));
    QCOMPARE(cities, QStringList({"Angier/NC", "Angier/NC"}));
    // The street name typed as "main" comes back in upper case, name before number. The box text
    // ends in a space, while the stored description checked below reads "MAIN 120" without it.
    QCOMPARE(text(&window, "edFullAddress"), QStringLiteral("MAIN 120 "));

    // The save asks for the state and city of the new ZIP and adds it.
    QList<test::Asked> asked;
    // The answers are used in the order of the questions, state first and then city, as the
    // captions checked below confirm.
    test::answerBoxes(asked, {QStringLiteral("SC"), QStringLiteral("Dunn")});
    ModalDriver::click(&window, QStringLiteral("bbApply"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).caption, QStringLiteral("State Code"));
    QCOMPARE(asked.at(1).caption, QStringLiteral("City"));
    // The joins go from the record through its location to the ZIP, so one row proves that all
    // three were written and tied together. Dunn and SC show that the answers were stored for
    // 27599 and not the Angier/NC still on display.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT Z.CITY, Z.STATE, "
                                             "L.LEGAL_DESCRIPTION FROM E911 E JOIN "
                                             "LOCATION L ON L.LOCATION_ID = "
                                             "E.LOCATION_ID JOIN ZIP_CODE Z ON "
                                             "Z.ZIP_CODE = L.ZIP_CODE WHERE E.ID = 8")),
             QStringList({"Dunn|SC|MAIN 120"}));
}

void E911WindowTest::cancelledSmallWindowDropsEveryChange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::newRow("location") << "sbLocation"
                              << "dbeStreetName";
    QTest::newRow("business") << "sbBusiness"
                              << "dbeBusinessName";
}

void E911WindowTest::cancelledSmallWindowDropsEveryChange()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    TfmEditE911 window(*dmE911);
    window.show();
    chooseOnFind(QStringLiteral("UNLINKED"));
    ModalDriver::click(&window, QStringLiteral("bbFind"));
    // These edits are made in the main window before the small one opens. Cancelling the small
    // window must drop them too, not just what was typed in it.
    ModalDriver::type(&window, QStringLiteral("dbeCADID"), QStringLiteral("CHANGED"));
    ModalDriver::type(&window, QStringLiteral("dbePrimaryUnit"), QStringLiteral("E9"));
    ModalDriver::onNextModal([box](QWidget* w) {
        ModalDriver::type(w, box, QStringLiteral("oak"));
        // Typed in upper case.
        QCOMPARE(text(w, qPrintable(box)), QStringLiteral("OAK"));
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    ModalDriver::click(&window, button);
    QVERIFY(!dmE911->PendingChanges());
    QCOMPARE(text(&window, "dbeCADID"), QStringLiteral("UNLINKED"));
    // Empty because init stores no primary unit for record 8, so this is the stored state again.
    QCOMPARE(text(&window, "dbePrimaryUnit"), QString());
}

void E911WindowTest::legacySite_data()
{
    QTest::addColumn<QString>("systemId");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("legacy text in lower case") << "quellin fire department olde911" << true;
    QTest::newRow("legacy text") << "QUELLIN FIRE DEPARTMENT OLDE911" << true;
    // The first 23 characters of the legacy text: a matching beginning is not enough, the whole
    // text has to match.
    QTest::newRow("another site") << "QUELLIN FIRE DEPARTMENT" << false;
    QTest::newRow("empty") << "" << false;
}

void E911WindowTest::legacySite()
{
    QFETCH(QString, systemId);
    fixture.tdb->exec(QStringLiteral("UPDATE SYSTEM SET SYSTEM_ID = '%1'").arg(systemId));
    // QTEST compares the result with the "legacy" column of the current data row.
    QTEST(TE911Entry::IsLegacyE911Site(*incidents), "legacy");
}

void E911WindowTest::everySiteReachesTheWindow_data()
{
    // Uses the same site texts as legacySite. The "legacy" column comes along but is not fetched,
    // because the outcome must be the same for every one of them.
    legacySite_data();
}

void E911WindowTest::everySiteReachesTheWindow()
{
    QFETCH(QString, systemId);
    fixture.tdb->exec(QStringLiteral("UPDATE SYSTEM SET SYSTEM_ID = '%1'").arg(systemId));
    // Removes the module made by init, so that Execute has to make its own and the last check can
    // show that it was freed again.
    FreeE911DataModule();
    QString caption;
    ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    TE911Entry entry;
    entry.Execute(nullptr);
    QCOMPARE(caption, QStringLiteral("E911 Interface Record Maintenance"));
    // No message box may come up on the way to the window, whatever the site text.
    QVERIFY(fixture.answers->shown().isEmpty());
    // The run frees the data module it made.
    QVERIFY(!dmE911);
}

void E911WindowTest::editOpensTheIncidentThroughTheHandler()
{
    FreeE911DataModule();
    QList<IncidentOpenRequest> shown;
    TE911Entry entry;
    // Puts a recording window in place of the real one; the open requests end up in shown, which
    // is declared before entry and so outlives it.
    entry.MakeIncidentWindow = [&shown](QWidget*) {
        return std::make_unique<test::RecordedIncidentWindow>(shown);
    };
    ModalDriver::onNextModal([](QWidget* w) {
        // Armed from inside the handler because the next modal at the time of Execute is the
        // maintenance window. Arming the search beforehand would have met the wrong window.
        chooseOnFind(QStringLiteral("LINKED"));
        ModalDriver::click(w, QStringLiteral("bbFind"));
        ModalDriver::click(w, QStringLiteral("bbEdit"));
    });
    entry.Execute(nullptr);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().fromE911);
    QCOMPARE(shown.first().fdid, linked.fdid);
    QCOMPARE(shown.first().incidentNo, linked.incidentNo);
    QCOMPARE(shown.first().exposure, linked.exposure);
    // Checked before the second run below, so the single audit row belongs to this one. The
    // trailing space is part of the expected text.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT FORMNAME FROM "
                                                                "INCIDENT_AUDIT_TRAIL")),
             QStringList({"Created Incident - (E911) "}));

    // Without an incident window the user is told it is still to come.
    TE911Entry plain;
    ModalDriver::onNextModal([](QWidget* w) {
        chooseOnFind(QStringLiteral("LINKED"));
        ModalDriver::click(w, QStringLiteral("bbFind"));
        ModalDriver::click(w, QStringLiteral("bbEdit"));
    });
    plain.Execute(nullptr);
    QCOMPARE(fixture.answers->shown().last().text, notYetAvailable);
}

void E911WindowTest::findIncidentOfARecord()
{
    QString no, exposure, fdid;
    // ID 0 matches no record and ID 8 has no link. Both give false, and the number is still empty
    // afterwards.
    QVERIFY(!TE911Entry::FindE911Incident(*incidents, 0, no, exposure, fdid));
    QVERIFY(!TE911Entry::FindE911Incident(*incidents, 8, no, exposure, fdid));
    QVERIFY(no.isEmpty());
    QVERIFY(TE911Entry::FindE911Incident(*incidents, 7, no, exposure, fdid));
    // The results come back in the order number, exposure, FDID, unlike the FDID-first order of
    // the link table.
    QCOMPARE(QStringList({no, exposure, fdid}),
             QStringList({linked.incidentNo, linked.exposure, linked.fdid}));
}

void E911WindowTest::refusedSaveKeepsTheEdits_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("Find choosing another record") << "find";
    QTest::newRow("Find closed without a choice") << "find closed";
    QTest::newRow("Insert") << "insert";
}

// Record 8 gets a changed CADID and an address that cannot be saved, then the user tries to move
// on in one of three ways. Whichever it is, the window must stay on record 8 with both edits
// pending.
void E911WindowTest::refusedSaveKeepsTheEdits()
{
    QFETCH(QString, then);
    TfmEditE911 window(*dmE911);
    window.show();
    chooseOnFind(QStringLiteral("UNLINKED"));
    ModalDriver::click(&window, QStringLiteral("bbFind"));
    ModalDriver::type(&window, QStringLiteral("dbeCADID"), QStringLiteral("CHANGED"));
    // An address whose description the location lookup refuses.
    ModalDriver::onNextModal([](QWidget* w) {
        // The three texts have 30, 5 and 10 characters, 45 together. The refusal needs more than
        // 50, so it depends on what the lookup puts between the parts; shortening any of them
        // could let the save through.
        ModalDriver::type(w, QStringLiteral("dbeStreetName"), QStringLiteral("M").repeated(30));
        ModalDriver::type(w, QStringLiteral("dbeStreetNo"), QStringLiteral("12345"));
        ModalDriver::type(w, QStringLiteral("dbeZipCode"), QStringLiteral("27501"));
        ModalDriver::type(w, QStringLiteral("dbeAptNo"), QStringLiteral("APARTMENT1"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    ModalDriver::click(&window, QStringLiteral("sbLocation"));

    if (then == QLatin1String("insert")) {
        ModalDriver::click(&window, QStringLiteral("bbInsert"));
    } else {
        if (then == QLatin1String("find"))
            chooseOnFind(QStringLiteral("LINKED"));
        else
            ModalDriver::onNextModal(
                [](QWidget* w) { ModalDriver::click(w, QStringLiteral("bbClose")); });
        ModalDriver::click(&window, QStringLiteral("bbFind"));
    }
    QStringList texts = fixture.texts();
    // Find saves only once a record has been chosen, so closing the search brings no message.
    // Choosing LINKED or clicking Insert tries the save and shows the refusal once.
    QCOMPARE(texts, then == QLatin1String("find closed")
                        ? QStringList()
                        : QStringList({"The value for Legal Description is longer than 50 "
                                       "characters."}));
    // The record stays shown with its changes, nothing of it written.
    QCOMPARE(dmE911->CurrentE911Id(), 8);
    // Checked together with the ID: still being on 8 would mean little if the edits had been
    // dropped.
    QVERIFY(dmE911->PendingChanges());
    QCOMPARE(text(&window, "dbeCADID"), QStringLiteral("CHANGED"));
    QCOMPARE(text(&window, "edFullAddress").left(5), QStringLiteral("MMMMM"));
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT CADID FROM E911 WHERE ID = 8")),
        QStringList({"UNLINKED"}));
    QVERIFY(window.isVisible());
}

// Two workstations: Delete asks nothing and Apply writes the deletion, only over the record
// as the window read it. Another workstation (B) saved it (even with the values it had),
// added a call detail to it or deleted it in between: Apply is refused with "The record was
// changed or deleted by another user.", the deletion stays pending and B's rows stay (they
// used to go with the record).
void E911WindowTest::deletionOverAnotherWorkstationsSave_data()
{
    QTest::addColumn<QString>("bSaves"); // empty: nothing meanwhile
    QTest::newRow("nothing meanwhile") << QString();
    // No value differs after this update, so comparing the old and new column values would not
    // notice it. The refusal has to rest on the record having been written at all.
    QTest::newRow("B saved the record as it was") << "UPDATE E911 SET CADID = CADID WHERE ID = 8";
    // The E911 row itself is untouched here; only a detail row is new, and that must be enough to
    // refuse the deletion.
    QTest::newRow("B added a call detail")
        << "INSERT INTO E911DETAILS (ID, DETAILID, UNIT) VALUES (8, 990, 'E1')";
    QTest::newRow("B deleted the record") << "DELETE FROM E911 WHERE ID = 8";
}

void E911WindowTest::deletionOverAnotherWorkstationsSave()
{
    QFETCH(QString, bSaves);
    TfmEditE911 window(*dmE911);
    window.show();
    chooseOnFind(QStringLiteral("UNLINKED"));
    ModalDriver::click(&window, QStringLiteral("bbFind"));
    ModalDriver::click(&window, QStringLiteral("bbDelete"));
    // A second connection to the same database plays workstation B. It is also used for reading
    // the rows, so the checks see what another user would see.
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // Lists the record (C) and its call details (D) in one result, so that a detail lost along
    // with the record shows up as a difference.
    const QString rows = QStringLiteral("SELECT 'C', CADID FROM E911 WHERE ID = 8 UNION ALL "
                                        "SELECT 'D', UNIT FROM E911DETAILS WHERE ID = 8");
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves);
    // Taken after B's change and before Apply, so it holds what must survive. For the row where B
    // deleted the record it is empty, and Apply must still be refused.
    const QStringList bLeft = test::rowsAsText(*other, rows);
    ModalDriver::click(&window, QStringLiteral("bbApply"));
    const QStringList texts = fixture.texts();
    if (bSaves.isEmpty()) {
        // With no change in between, Apply deletes without a message and nothing of record 8 is
        // left.
        QCOMPARE(texts, QStringList());
        QCOMPARE(test::rowsAsText(*other, rows), QStringList());
        return;
    }
    QCOMPARE(texts, QStringList{UpdateSql::recordChangedText()});
    QCOMPARE(test::rowsAsText(*other, rows), bLeft);
    QVERIFY(dmE911->PendingChanges());
    QVERIFY(window.isVisible());
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// its meta-object code, through which Qt Test finds the slots, has to be compiled after the class.
FIRE_TEST_MAIN(E911WindowTest)
#include "tst_e911window.moc"
