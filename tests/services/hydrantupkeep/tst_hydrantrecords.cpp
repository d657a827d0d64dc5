// Outages and maintenance records as a user keeps them from the "Hydrants" page: adding one
// with its approver, the empty records that are not stored, the person picker cancelled,
// deleting without a question, a code just added that used to be missing from the
// maintenance dialog, and a record typed into a dialog whose save failed, which used to be
// lost with the dialog.
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "services/hydrants/TdmHydrant.h"
#include "tests/services/hydrantupkeep/HydrantWindowSteps.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::clickInto;
using test::ModalDriver;

namespace {

QString boxText(QWidget* dialog, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(dialog, QLatin1String(name)))->text();
}

// Picks an entry as a user would. setCurrentIndex does not emit activated, which Qt keeps for a
// user's choice, so the signal is sent by hand for code that listens to it. The description must
// match exactly, case included.
void chooseCode(QWidget* dialog, const char* name, const QString& description)
{
    auto* combo = qobject_cast<QComboBox*>(ModalDriver::child(dialog, QLatin1String(name)));
    const int index = combo->findText(description);
    // On failure this returns from the helper only: the test is marked as failed, but its
    // remaining steps still run.
    QVERIFY2(index >= 0, qPrintable(description + QStringLiteral(" is not listed")));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Needs no signal by hand, unlike chooseCode: QDateEdit reports a changed date by itself when
// setDate is called.
void setDate(QWidget* dialog, const char* name, QDate date)
{
    qobject_cast<QDateEdit*>(ModalDriver::child(dialog, QLatin1String(name)))->setDate(date);
}

void typeRemarks(QWidget* dialog, const QString& text)
{
    qobject_cast<QPlainTextEdit*>(ModalDriver::child(dialog, QStringLiteral("dbmRemarks")))
        ->setPlainText(text);
}

// Cancels the personnel picker that opens next: its criteria window, then the picker.
void cancelPicker()
{
    // Must be called before the click that opens the picker, as that click does not return until
    // the picker is closed. The second handler is registered from inside the first because the
    // criteria window opens on top of the picker.
    ModalDriver::onNextModal([](QWidget* picker) {
        ModalDriver::onNextModal([picker](QWidget* criteria) {
            qobject_cast<QDialog*>(criteria)->reject();
            // The criteria window is still inside its modal loop here. The zero timer puts off
            // closing the picker until control is back in the picker's event loop. With the picker
            // as context, the call is dropped if the picker is destroyed first.
            QTimer::singleShot(0, picker, [picker] { qobject_cast<QDialog*>(picker)->reject(); });
        });
    });
}

// Reads the model and not the painted view, so rows scrolled out of sight count too. The order is
// that of the list, top row first.
QStringList gridRows(QWidget* window, const char* grid)
{
    auto* view = qobject_cast<QAbstractItemView*>(ModalDriver::child(window, QLatin1String(grid)));
    return test::TestRows::ofModel(*view->model());
}

} // namespace

// Each test function and data row gets a database filled anew by init: hydrant H7 with one outage
// and one maintenance record, member 44, and three codes.
class HydrantRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addingAnOutage();
    void emptyRecordsAreNotStored_data();
    void emptyRecordsAreNotStored();
    void cancelledPickerKeepsThePerson();
    void deletingAsksNothing();
    void deleteKeepsWhatAnotherWorkstationWrote_data();
    void deleteKeepsWhatAnotherWorkstationWrote();
    void aCodeJustAddedCanBePicked();
    void aFailedSaveKeepsTheDialogOpen();

private:
    test::WindowTestFixture rig;
    test::HydrantFixture fixture;
    test::StoredHydrant hydrant;

    // Binds :H to the stored hydrant wherever the statement names it. A row comes back as one text
    // with its fields joined by "|" and a null written as "null".
    QStringList rows(const QString& sql)
    {
        return test::rowsAsText(rig.tdb->db(), sql, {{QStringLiteral("H"), hydrant.id}});
    }
};

void HydrantRecordsTest::init()
{
    // Has to come first, because the fixture and the inserts below write to the database it
    // starts.
    rig.start();
    hydrant = fixture.store(QStringLiteral("no=H7; location=Oak St; outages=1; maintenance=1"));
    // The id 44 and the number 0044 differ on purpose: the dialogs show the number, while
    // APPROVED_BY holds the id.
    test::storeMember(44, "0044", "DAN", "MARK", "EVANS");
    // The outage dialog lists the codes of title 36 and the maintenance dialog those of title 35,
    // so a code stored under the other title would not be found by chooseCode.
    for (const char* code :
         {"(36, 'LEAK', 'Leaking')", "(35, 'PNT', 'Painted')", "(35, 'FLSH', 'Flushed')"})
        rig.tdb->exec(
            QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES ") +
            QLatin1String(code));
}

void HydrantRecordsTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    // The global dmHydrant must be null again once the hydrant window has gone. A pointer left set
    // would carry the state of one test into the next.
    QVERIFY(!dmHydrant);
    rig.stop();
}

void HydrantRecordsTest::addingAnOutage()
{
    QString name;
    QStringList listed;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        clickInto(window, "sbAddOutage", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Hydrant Outages"));
            setDate(dialog, "dtpOutageDate", QDate(2026, 4, 2));
            chooseCode(dialog, "dblcProblem", QStringLiteral("Leaking"));
            setDate(dialog, "dtpNotifiedWater", QDate(2026, 4, 3));
            // Scripted before the click, which opens the modal picker and returns only after it
            // has closed. The name can therefore be read on the line after the click.
            test::pickPersonnel(QStringLiteral("0044"));
            ModalDriver::click(dialog, QStringLiteral("sbPickPerson"));
            name = boxText(dialog, "edName");
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
        });
        listed = gridRows(window, "dbgOutages");
    });
    QCOMPARE(name, QStringLiteral("EVANS, DAN M."));
    // The fixture's own outage has no problem code, so the last condition leaves just the new
    // record.
    const QStringList stored = rows(QStringLiteral(
        "SELECT HYDRANT_ID, CAST(OUTAGE_DATE AS DATE), PROBLEM_CODE, CAST(NOTIFIEDWATER AS DATE), "
        "DATEINSERVICE, APPROVED_BY FROM HYDRANT_OUTAGES WHERE HYDRANT_ID = :H AND PROBLEM_CODE "
        "IS NOT NULL"));
    // DATEINSERVICE was never touched in the dialog and must be stored as null, not as some
    // default date. The last field is the member's id 44, not the number 0044.
    QCOMPARE(stored,
             QStringList{QStringLiteral("%1|2026-04-02|LEAK|2026-04-03|null|44").arg(hydrant.id)});
    // GEN_ID with a step of 0 reads the generator without advancing it. Equal values mean that the
    // new record took its key from the generator, so the next insert will not meet a key already
    // in use.
    QCOMPARE(rig.tdb->scalar(QStringLiteral("SELECT MAX(HYDRANT_OUTAGE_ID) FROM HYDRANT_OUTAGES"))
                 .toInt(),
             rig.tdb
                 ->scalar(QStringLiteral("SELECT GEN_ID(HYDRANT_OUTAGES_GEN, 0) FROM "
                                         "RDB$DATABASE"))
                 .toInt());
    // Newest first: the new outage above the one of March.
    QCOMPARE(listed.size(), 2);
    QVERIFY2(listed.first().contains(QStringLiteral("Leaking")), qPrintable(listed.first()));
    QVERIFY2(listed.first().contains(QStringLiteral("0044")), qPrintable(listed.first()));
    QVERIFY(rig.answers->shown().isEmpty());
}

void HydrantRecordsTest::emptyRecordsAreNotStored_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("table");
    // How many rows the table gains: 0 when the dialog found nothing worth storing, 1 when it
    // saved.
    QTest::addColumn<int>("added");

    QTest::newRow("outage") << "sbAddOutage" << QString()
                            << QStringList{QStringLiteral("There is no information to update")}
                            << "HYDRANT_OUTAGES" << 0;
    QTest::newRow("maintenance") << "sbAddMaintenance" << QString()
                                 << QStringList{QStringLiteral("There is no infromation to update")}
                                 << "HYDRANT_MAINTENANCE" << 0;
    // A remark alone is enough for a record: no date or code is chosen, no notice comes up and one
    // row is added.
    QTest::newRow("maintenance with a remark only")
        << "sbAddMaintenance"
        << "Cap replaced" << QStringList() << "HYDRANT_MAINTENANCE" << 1;
    // Three blanks count as no remark, so the outcome is that of the untouched dialog.
    QTest::newRow("blank remark") << "sbAddOutage"
                                  << "   "
                                  << QStringList{QStringLiteral(
                                         "There is no information to update")}
                                  << "HYDRANT_OUTAGES" << 0;
}

void HydrantRecordsTest::emptyRecordsAreNotStored()
{
    QFETCH(QString, button);
    QFETCH(QString, remarks);
    QFETCH(QStringList, shown);
    QFETCH(QString, table);
    QFETCH(int, added);

    // Counts the whole table and not just this hydrant, so a record stored under a wrong hydrant
    // or under none would be noticed too.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    const int before = rig.tdb->scalar(count).toInt();
    bool closed = false;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        clickInto(window, button.toLatin1().constData(), [&](QWidget* dialog) {
            // An empty value leaves the box untouched, which keeps those rows a test of a dialog
            // in which nothing was typed at all.
            if (!remarks.isEmpty())
                typeRemarks(dialog, remarks);
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
            // Read inside the handler, while the dialog object surely still exists. OK has to
            // close the dialog even when there was nothing to store.
            closed = !dialog->isVisible();
        });
    });
    QVERIFY(closed);
    QCOMPARE(test::shownTexts(*rig.answers), shown);
    QCOMPARE(rig.tdb->scalar(count).toInt(), before + added);
}

void HydrantRecordsTest::cancelledPickerKeepsThePerson()
{
    // Done before the window opens, so that the outage is loaded with its approver already set.
    rig.tdb->exec(
        QStringLiteral("UPDATE HYDRANT_OUTAGES SET APPROVED_BY = 44 WHERE HYDRANT_ID = %1")
            .arg(hydrant.id));
    QStringList before;
    QStringList after;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        auto* grid = qobject_cast<QAbstractItemView*>(ModalDriver::child(window, "dbgOutages"));
        // Registered before the double click below, because that signal opens the modal dialog and
        // does not return until the dialog is closed.
        ModalDriver::onNextModal([&](QWidget* dialog) {
            before = {boxText(dialog, "dbePersonnelNo"), boxText(dialog, "edName")};
            cancelPicker();
            ModalDriver::click(dialog, QStringLiteral("sbPickPerson"));
            after = {boxText(dialog, "dbePersonnelNo"), boxText(dialog, "edName")};
            // Leaving with OK and not with Cancel matters: an approver lost in memory by the
            // cancelled picker would now reach the table and fail the last check.
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
        });
        emit grid->doubleClicked(grid->model()->index(0, 0));
    });
    QCOMPARE(before, (QStringList{QStringLiteral("0044"), QStringLiteral("EVANS, DAN M.")}));
    QCOMPARE(after, before);
    QCOMPARE(rows(QStringLiteral("SELECT APPROVED_BY FROM HYDRANT_OUTAGES WHERE HYDRANT_ID = :H")),
             QStringList{QStringLiteral("44")});
}

void HydrantRecordsTest::deletingAsksNothing()
{
    QStringList listed;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        // The lists hold one record each, so nothing has to be selected first. No answer is queued
        // either, since no box may come up.
        ModalDriver::click(window, QStringLiteral("sbDeleteOutage"));
        ModalDriver::click(window, QStringLiteral("sbDeleteMaintenance"));
        listed = gridRows(window, "dbgOutages") + gridRows(window, "dbgMaintenance");
    });
    QVERIFY(rig.answers->shown().isEmpty());
    QVERIFY(listed.isEmpty());
    // mid(2, 2) takes the third and fourth entries of the counts, so this line depends on the
    // order in which tableCounts lists its tables.
    QCOMPARE(test::HydrantFixture::tableCounts().mid(2, 2),
             (QStringList{QStringLiteral("HYDRANT_OUTAGES=0"),
                          QStringLiteral("HYDRANT_MAINTENANCE=0")}));
}

// B edits the outage or maintenance record A's list shows and commits; A's delete from the
// list then used to read the record again and delete B's edit with it.
void HydrantRecordsTest::deleteKeepsWhatAnotherWorkstationWrote_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("change"); // B's statement; :H is the hydrant

    QTest::newRow("outage edited")
        << "sbDeleteOutage"
        << "UPDATE HYDRANT_OUTAGES SET OUTAGE_REMARKS = 'valve seized' WHERE HYDRANT_ID = %1";
    // Here the record is already gone when A presses delete. A must still be told, instead of the
    // delete passing quietly with no row hit.
    QTest::newRow("outage deleted") << "sbDeleteOutage"
                                    << "DELETE FROM HYDRANT_OUTAGES WHERE HYDRANT_ID = %1";
    QTest::newRow("maintenance edited")
        << "sbDeleteMaintenance"
        << "UPDATE HYDRANT_MAINTENANCE SET MAINTENANCE_REMARKS = 'painted red' WHERE "
           "HYDRANT_ID = %1";
}

void HydrantRecordsTest::deleteKeepsWhatAnotherWorkstationWrote()
{
    QFETCH(QString, button);
    QFETCH(QString, change);
    const std::unique_ptr<Database> other = rig.tdb->attachAgain(QStringLiteral("OTHER"));
    // One list over both tables, marked 'O' or 'M', so the record that was not touched is checked
    // as well. COALESCE turns a missing remark into an empty text, which keeps it apart from the
    // edited one.
    const QString stored =
        QStringLiteral("SELECT 'O', HYDRANT_OUTAGE_ID, COALESCE(CAST(OUTAGE_REMARKS AS "
                       "VARCHAR(100)), '') FROM HYDRANT_OUTAGES WHERE "
                       "HYDRANT_ID = :H UNION ALL SELECT 'M', HYDRANT_MAINTENANCE_ID, "
                       "COALESCE(CAST(MAINTENANCE_REMARKS AS VARCHAR(100)), '') FROM "
                       "HYDRANT_MAINTENANCE WHERE HYDRANT_ID = :H");
    QStringList afterB;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        // The change must come after the window has loaded its lists. Made earlier, A would see
        // B's version and the delete would be a rightful one.
        test::execOn(*other, change.arg(hydrant.id));
        // Taken between B's change and A's delete, so the last comparison shows whether A's click
        // altered anything at all.
        afterB = rows(stored);
        ModalDriver::click(window, button);
    });
    QCOMPARE(test::WindowTestFixture::texts(*rig.answers),
             QStringList{QStringLiteral("The record was changed or deleted by another user.")});
    QCOMPARE(rows(stored), afterB);
}

void HydrantRecordsTest::aCodeJustAddedCanBePicked()
{
    QString stored;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        clickInto(window, "sbAddMaintenance", [&](QWidget* dialog) {
            setDate(dialog, "dtpMaintenanceDate", QDate(2026, 5, 1));
            // Someone adds the code in the code editor the button opens.
            clickInto(dialog, "sbEditCodes", [&](QWidget* codes) {
                // Written straight to the table and not through the editor, while the maintenance
                // dialog waits behind it. The dialog can learn of the code only by reading its
                // list again.
                rig.tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                                             "VALUES (35, 'GRS', 'Greased')"));
                // The editor is left by reject, so the list has to be refreshed however the editor
                // was closed, not just after an OK.
                qobject_cast<QDialog*>(codes)->reject();
            });
            chooseCode(dialog, "dblcMaintenance", QStringLiteral("Greased"));
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
        });
    });
    // The record from the fixture has no maintenance code, so the condition leaves only the one
    // just added.
    QCOMPARE(rows(QStringLiteral("SELECT MAINTENANCE_CODE FROM HYDRANT_MAINTENANCE WHERE "
                                 "HYDRANT_ID = :H AND MAINTENANCE_CODE IS NOT NULL")),
             QStringList{QStringLiteral("GRS")});
}

void HydrantRecordsTest::aFailedSaveKeepsTheDialogOpen()
{
    // Created after init has stored the fixture's outage, which the trigger would refuse as well.
    // It stops inserts only, so opening and reading the page still work.
    rig.tdb->exec(QStringLiteral("CREATE EXCEPTION OUTAGE_REFUSED 'The outage is refused.'"));
    rig.tdb->exec(QStringLiteral("CREATE TRIGGER OUTAGE_REFUSED FOR HYDRANT_OUTAGES BEFORE INSERT "
                                 "AS BEGIN EXCEPTION OUTAGE_REFUSED; END"));
    const int before =
        rig.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANT_OUTAGES")).toInt();
    bool openAfterFailure = false;
    QString kept;
    int storedWhileOpen = -1;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        clickInto(window, "sbAddOutage", [&](QWidget* dialog) {
            setDate(dialog, "dtpOutageDate", QDate(2026, 4, 2));
            typeRemarks(dialog, QStringLiteral("Cap missing"));
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
            // Visibility, remark and row count are all taken between the two presses of OK, the
            // only time at which a failed save can be told from a finished one.
            openAfterFailure = dialog->isVisible();
            kept = qobject_cast<QPlainTextEdit*>(ModalDriver::child(dialog, "dbmRemarks"))
                       ->toPlainText();
            storedWhileOpen =
                rig.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM HYDRANT_OUTAGES")).toInt();
            // With the cause removed, the second OK saves what is still in the dialog. Nothing is
            // typed again, so the stored row proves that the input survived.
            rig.tdb->exec(QStringLiteral("DROP TRIGGER OUTAGE_REFUSED"));
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
        });
    });
    QVERIFY(openAfterFailure);
    QCOMPARE(kept, QStringLiteral("Cap missing"));
    QCOMPARE(storedWhileOpen, before);
    // One box for the refused save and none for the second, successful one.
    QCOMPARE(rig.answers->shown().size(), 1);
    QVERIFY2(rig.answers->shown().first().text.contains(QStringLiteral("The outage is refused.")),
             qPrintable(rig.answers->shown().first().text));
    // The fixture's outage has no remark and drops out. The date is checked too, because it was
    // entered before the failure just like the remark.
    QCOMPARE(rows(QStringLiteral("SELECT CAST(OUTAGE_DATE AS DATE), OUTAGE_REMARKS FROM "
                                 "HYDRANT_OUTAGES WHERE HYDRANT_ID = :H AND OUTAGE_REMARKS IS NOT "
                                 "NULL")),
             QStringList{QStringLiteral("2026-04-02|Cap missing")});
}

FIRE_TEST_MAIN(HydrantRecordsTest)
#include "tst_hydrantrecords.moc"
