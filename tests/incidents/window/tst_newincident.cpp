// The incident window over a stored exposure: its values, the required-field check in its
// order (text, page, red label, and the loss questions), a refused save that keeps the
// window open with every edit pending, a view-only open that writes nothing, and the page
// rules (location and aid panels, ZIP and type leave, the type picker, the aid dialog, the
// actions picker written at once, the time boxes, "Same Person?"), the read-only key boxes,
// Cancel asking only when something changed, and people and actions added without writing
// the incident's pending edits.
#include "core/codes/FireCodeExchangeFile.h"
#include "core/codes/TdmFireCodes.h"
#include "core/personnelpicker/TfmSelectPersonnel.h"
#include "incidents/audit/TfmAuditIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/print/TfmPrintIncidentDlg.h"
#include "incidents/window/TdmSubFireCodes.h"
#include "incidents/window/TfmNewIncident.h"
#include "platform/data/Field.h"
#include "platform/os/Registry.h"
#include "platform/spell/CustomDictionary.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/incidents/window/IncidentWithStreet.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace fire;

namespace {

// Works on a plain QWidget because the tests ask it about labels and about boxes alike. The colour
// comes from the palette entry for the widget's own foreground role, so it is the colour set on
// that widget and not a fixed window-text colour.
QColor colourOf(const QWidget* label)
{
    return label->palette().color(label->foregroundRole());
}

// Tables the window could write through the incident data module.
const char* const watchedTables[] = {"FIRE_INCIDENT_MASTER", "FIRE_INCIDENT_BASE_INFORMATION",
                                     "INCIDENTADDRESS",      "INCIDENTAID",
                                     "CALL_SUMMARY",         "ALARM_STATISTICS",
                                     "SPECIALSTUDIES",       "ACTION_TAKEN",
                                     "INCIDENTAPPR",         "LOCATION",
                                     "INCIDENTNARRATIVE",    "ZIP_CODE"};

// Tests compare this text whole, so the line-break characters and the indent after them have to
// match what the window asks, character for character.
const QString lossQuestion =
    QStringLiteral("The entered amount of 'Property Loss' is zero.\n\r    Is this the correct "
                   "amount?");
// Expected after the property question has been answered Yes. A No to that one ends the check
// before this text is reached.
const QString contentsQuestion =
    QStringLiteral("The entered amount of 'Contents Loss' is zero.\n\r    Is this the correct "
                   "amount?");

// Presses print and closes the print window it opens; the incident key it was handed, and
// whether it opened at all.
std::optional<IncidentKey> printWindowOpened(const std::function<void()>& press)
{
    // Stays empty unless the modal that opens is the print window. Any other dialog is closed all
    // the same, so the press returns and the caller's QVERIFY on the result fails instead of the
    // test hanging.
    std::optional<IncidentKey> handed;
    // The callback is armed before the press because a modal dialog runs its own event loop:
    // press() does not return until something closes the dialog. It writes to a local by
    // reference, so it has to fire before this function returns, which the wait further down sees
    // to.
    test::ModalDriver::onNextModal(
        [&](QWidget* shown) {
            // The key is read while the dialog is still open, before reject() lets its exec return
            // and its owner dispose of it.
            if (auto* print = qobject_cast<TfmPrintIncidentDlg*>(shown))
                handed = print->Incident();
            // The cast is unchecked, so a press passed to this helper must lead to a QDialog and
            // not to some other kind of modal widget.
            static_cast<QDialog*>(shown)->reject();
        },
        3000);
    press();
    // A callback that has not fired in time gives the same empty result as a wrong dialog, so
    // callers need to test just one thing.
    if (!QTest::qWaitFor([] { return !test::ModalDriver::pending(); }, 4000))
        return std::nullopt;
    return handed;
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after, and does so
// again for every row of a _data slot. Each row therefore gets its own database rows and its own
// window. A typical test stores an exposure and opens it with open(), acts on child widgets or
// handlers, then compares three places: the widgets, the data sets with their pending edits, and
// the database tables. Message boxes are answered from a queue and modal dialogs by a callback
// armed beforehand.
class NewIncidentTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    // The data has to be started before the ZIP row is added, since tdb is dereferenced for it.
    // Tests add their own further rows before or after calling open(), depending on whether the
    // window should find them when it opens.
    void init()
    {
        startIncidentData();
        // The street that open() stores lies on this ZIP, and the city shown in the window comes
        // from this row. Without it the ZIP 28801 would be an unlisted code.
        test::addStreetZip(*tdb);
        // Qt Test uses one object for the whole run, so prompts recorded for an earlier row would
        // otherwise still be at the front of the list when zipLeave reads asked.first().
        asked.clear();
    }
    // Takes things down in the reverse order of their setup: the armed callback, the window, then
    // the data under it.
    void cleanup()
    {
        // A callback still armed here may hold references to locals of the test that has just
        // ended, so it must have fired before anything else opens a modal.
        QTRY_VERIFY(!test::ModalDriver::pending());
        // The window is null where a test reset it itself. Some tests have already called
        // FormClose and kept the window, so it has to bear being called a second time.
        if (window)
            window->FormClose();
        // The window works on the data sets of the incident data module, so it is destroyed before
        // that data is stopped.
        window.reset();
        stopIncidentData();
    }

    void showsTheStoredExposure();
    // Qt Test pairs a test with its rows by name: the slot called like the test plus _data runs
    // first and fills the table. Renaming one without the other leaves the QFETCH calls with no
    // column to read.
    void requiredFieldOrder_data();
    void requiredFieldOrder();
    void lossQuestions_data();
    void lossQuestions();
    void refusedSaveKeepsTheWindowOpen();
    void viewOnlyWritesNothing();
    void locationTypePanel_data();
    void locationTypePanel();
    void mutualAidPanel_data();
    void mutualAidPanel();
    void zipLeave_data();
    void zipLeave();
    void invalidTypeIsCleared();
    void typePickerSetsTheType();
    void aidDialogChecksTheState();
    void actionsPickerWritesAtOnce();
    void timeBoxesAndRevert();
    void timesKeepTheirWallClock_data();
    void timesKeepTheirWallClock();
    void samePersonCopiesTheReporter();
    void specialStudyCodeChosen();
    void streetNamesListedWhileFocused();
    void printSavesAnEditedIncident();
    void aidRowEditedOrReverted_data();
    void aidRowEditedOrReverted();
    void auditListsTheErrors();
    void auditOfAnErrorFreeIncident();
    void correctingNowBringsTheErrorsAboveTheIncident();
    void okAfterTheAudit_data();
    void okAfterTheAudit();
    void codeButtonsWriteThePickedCode_data();
    void codeButtonsWriteThePickedCode();
    void customDictionaryMadeWhenMissing();
    void reportingPersonPicked_data();
    void reportingPersonPicked();
    void keyBoxesOfAStoredIncidentAreReadOnly_data();
    void keyBoxesOfAStoredIncidentAreReadOnly();
    void cancelAsksOnlyWhenSomethingChanged_data();
    void cancelAsksOnlyWhenSomethingChanged();
    void addingKeepsTheIncidentsEditsPending_data();
    void addingKeepsTheIncidentsEditsPending();
    void aCodeWrittenIsSeenByTheNextOpen_data();
    void aCodeWrittenIsSeenByTheNextOpen();

private:
    // Stores the exposure with a street location on ZIP 28801 (none with nostreet) and opens
    // it in the window as the handler would.
    void open(const QString& description, bool readOnly = false, bool withStreet = true)
    {
        // Both ways store the exposure through the fixture; the first then adds a LOCATION row and
        // points the base row at it. Its key is 9000 plus the incident id, so id 1 gives 9001,
        // which keeps it apart from the LOCATION_ID 1 that streetNamesListedWhileFocused inserts.
        stored = withStreet ? test::storeWithStreet(*tdb, description)
                            : test::IncidentFixture().store(description);
        // The data sets are opened on the stored exposure before the window is built, as the
        // window shows what they hold.
        openExposure(stored, false);
        // Assigning here builds the new window before it destroys a previous one, so a test that
        // opens twice closes and resets the first window itself.
        window = std::make_unique<TfmNewIncident>();
        // Mode and the view-only flag are set before FormShow so that they are in place when the
        // form prepares itself. FormShow is called by hand, ahead of the real show().
        window->Mode = QStringLiteral("V");
        window->SetViewOnly(readOnly);
        window->FormShow();
        window->show();
    }
    template <typename T> T* child(const char* name) const
    {
        // The base class is named because this template hides the one it inherits. It searches the
        // current window, so it cannot be used once a test has reset that window.
        return ModuleWindowHarness::child<T>(window.get(), name);
    }
    QString currentPage() const
    {
        // A page is identified by the text on its tab, so the expected pages in the data rows are
        // tab captions and change with them.
        const auto* tabs = child<QTabWidget>("pcIncident");
        return tabs->tabText(tabs->currentIndex());
    }
    QString base(const char* column) const
    {
        // Reads the current record of the data set, including edits that are pending or not yet
        // posted. What has really been stored has to be read from the tables through tdb.
        return dm->tqIncident.fieldByName(QString::fromLatin1(column)).asString();
    }
    // Replaces the content of a box as a user would and then leaves it. An empty text types
    // nothing and so leaves the old content in place, which is why zipLeave empties its box with
    // the Delete key.
    void type(const char* name, const QString& text)
    {
        auto* edit = child<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Emits the signal directly, so the leave handling runs whether or not the window really
        // has, or loses, the keyboard focus.
        QMetaObject::invokeMethod(edit, "editingFinished");
    }
    int count(const QString& sql) { return tdb->scalar(sql).toInt(); }
    // Counts every write to the watched tables in the sequence TEST_WRITES.
    void countWrites()
    {
        // A Firebird sequence stands outside transaction control, so a write that is later rolled
        // back still counts. The triggers fire per row: an UPDATE that matches no row adds
        // nothing.
        tdb->exec(QStringLiteral("CREATE SEQUENCE TEST_WRITES"));
        // Numbers the triggers, which need names of their own: TR_TEST_COUNT_1 for the first
        // table, TR_TEST_COUNT_2 for the second, and so on down the list.
        int n = 0;
        for (const char* table : watchedTables)
            tdb->exec(QStringLiteral("CREATE TRIGGER TR_TEST_COUNT_%1 FOR %2 "
                                     "AFTER INSERT OR UPDATE OR DELETE AS "
                                     "DECLARE n BIGINT; BEGIN n = GEN_ID(TEST_WRITES, 1); END")
                          .arg(++n)
                          .arg(QString::fromLatin1(table)));
    }
    // An increment of 0 reads the sequence without moving it. The figure includes rows the fixture
    // stored after countWrites(), so a test compares two readings and does not expect zero.
    qlonglong writes()
    {
        return tdb->scalar(QStringLiteral("SELECT GEN_ID(TEST_WRITES, 0) FROM RDB$DATABASE"))
            .toLongLong();
    }

    // Null until open() and after a test's own reset(); cleanup() checks for that.
    std::unique_ptr<TfmNewIncident> window;
    // The keys of the exposure opened last. A second open() overwrites them.
    test::StoredIncident stored;
    // Filled by answerBoxes with the caption, prompt and offered text of each input box, in the
    // order they came up.
    QList<test::Asked> asked;
};

void NewIncidentTest::showsTheStoredExposure()
{
    // The stored codes count from 1 and the radio buttons from 0: aid=3 is checked as
    // rgMutualAid2, detector=2 as rgDetector1 and loctype=2 as rgLocationType1. The checks below
    // follow that shift.
    open(QStringLiteral("type=111;aid=3;detector=2;loctype=2;cross=ELM"));
    QCOMPARE(window->windowTitle(), QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
    QCOMPARE(child<QLineEdit>("edIncidentNo")->text(), stored.incidentNo);
    QCOMPARE(child<QLineEdit>("edFDID")->text(), stored.fdid);
    QCOMPARE(child<QLineEdit>("edFDIDState")->text(), QStringLiteral("NC"));
    QCOMPARE(child<QLineEdit>("edIncidentType")->text(), QStringLiteral("111"));
    QCOMPARE(child<QLineEdit>("edIncidentTypeDesc")->text(), QStringLiteral("Building fire"));
    QCOMPARE(child<QComboBox>("cbStreet")->currentText(), QStringLiteral("MAIN"));
    // The city is not part of the location row. It is found through the ZIP: 28801 leads to the
    // row init() added, which says Quellin.
    QCOMPARE(child<QLineEdit>("edCity")->text(), QStringLiteral("Quellin"));
    QVERIFY(child<QRadioButton>("rgMutualAid2")->isChecked());    // "Given"
    QVERIFY(child<QRadioButton>("rgDetector1")->isChecked());     // "No"
    QVERIFY(child<QRadioButton>("rgLocationType1")->isChecked()); // "Intersection"
    QCOMPARE(child<QLineEdit>("edCrossStreet")->text(), QStringLiteral("ELM"));
    // Compares the beginning only; what follows the label is left open.
    QVERIFY(window->StatusText().startsWith(QStringLiteral("Created By:  ")));
    QCOMPARE(currentPage(), QStringLiteral("Location"));
    const auto* tabs = child<QTabWidget>("pcIncident");
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->tabText(i);
    // Comparing the whole list makes a page that is added, dropped or moved fail here. Other tests
    // rely on the same captions through currentPage().
    QCOMPARE(pages, (QStringList{"Location", "Incident Specifics", "Resources and Dollar Loss",
                                 "People and Remarks", "Required Forms"}));
    // The help number is a property looked up by name. A page without it would give an invalid
    // QVariant, which toInt() turns into 0, so a missing number fails too.
    QCOMPARE(child<QWidget>("tsLocation")->property("helpContext").toInt(), 6);
    QCOMPARE(child<QWidget>("tsSpecifics")->property("helpContext").toInt(), 7);
    QCOMPARE(child<QWidget>("tsLoss")->property("helpContext").toInt(), 8);
}

// Each row leaves a gap in an otherwise acceptable exposure and expects the check to stop at that
// gap. Where dataSet is given, the named field is cleared after opening; where it is empty, the
// description itself already leaves the gap.
void NewIncidentTest::requiredFieldOrder_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("label");

    const QString location = QStringLiteral("Location");
    const QString specifics = QStringLiteral("Incident Specifics");
    // The fixture fills in whatever the description does not mention, so this exposure passes up
    // to the field a row clears.
    const QString plain = QStringLiteral("type=321");
    // The department check brings no page forward.
    QTest::newRow("fdid") << plain << "tqFireIncidentMaster"
                          << "FDID"
                          << "'FDID' is a required field." << location << "lblFDID";
    QTest::newRow("incident number")
        << plain << "tqFireIncidentMaster"
        << "INCIDENTNO"
        << "'Incident Number' is a required field." << location << "lblIncidentNo";
    QTest::newRow("exposure") << plain << "tqFireIncidentMaster"
                              << "EXPOSURE"
                              << "'Exposure Number' is a required field." << location
                              << "lblExposure";
    QTest::newRow("street") << plain << "tqLocation"
                            << "STREET_NAME"
                            << "'Street or Highway Name' is a required field." << location
                            << "lblStreet";
    QTest::newRow("zip") << plain << "tqLocation"
                         << "ZIP_CODE"
                         << "'Zip Code' is a required field." << location << "lblZip";
    // A wildland location needs no ZIP: the check goes on to the location type.
    QTest::newRow("wildland waives the zip")
        << QStringLiteral("type=561;wildlandflag=1;loctype=") << "tqLocation"
        << "ZIP_CODE"
        << "'Location type' is a required field." << location << "rgLocationType";
    QTest::newRow("alarm") << plain << "tqAlarms"
                           << "ALARMDATE"
                           << "'Alarm Date' is a required field." << specifics << "lblAlarm";
    QTest::newRow("location type")
        << plain << "tqIncidentAddress"
        << "LOCATIONTYPE"
        << "'Location type' is a required field." << location << "rgLocationType";
    // Nothing is cleared in this row: location type 2 asks for a cross street and the description
    // gives none. The directions and grid rows work the same way with types 6 and 7.
    QTest::newRow("cross street")
        << QStringLiteral("type=321;loctype=2") << ""
        << ""
        << "'Intersection' location type requires 'Cross Street' information." << location
        << "lblCrossStreet";
    QTest::newRow("directions") << QStringLiteral("type=321;loctype=6") << ""
                                << ""
                                << "'Directions' location type requires 'Direction' information."
                                << location << "lblDirections";
    QTest::newRow("grid")
        << QStringLiteral("type=321;loctype=7") << ""
        << ""
        << "'US National Grid' location type requires 'US National Grid' information." << location
        << "lblGrid";
    QTest::newRow("incident type")
        << plain << "tqIncident"
        << "INCIDENTTYPE"
        << "'Incident Type' is a required field." << location << "gbIncidentType";
    // Runs after the empty property use became "NNN".
    QTest::newRow("mutual aid") << plain << "tqIncident"
                                << "MUTUALAID"
                                << "Was Mutual Aid given or received?" << specifics
                                << "gbMutualAid";
    // The expected text is a question here, not an error. The check fails because the test answers
    // it No, which then brings the loss page forward.
    QTest::newRow("property loss") << QStringLiteral("type=111;propertyloss=0;contentsloss=0") << ""
                                   << "" << lossQuestion << "Resources and Dollar Loss"
                                   << "lblPropertyLoss";
}

// Opens a complete exposure, empties the row's field in the data set, runs the check, and then
// compares the last message, the page in front and the red label.
void NewIncidentTest::requiredFieldOrder()
{
    QFETCH(QString, description);
    QFETCH(QString, dataSet);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, page);
    QFETCH(QString, label);

    open(description);
    if (!dataSet.isEmpty()) {
        // The location and the master are addressed directly, and the other sets are found by
        // object name among the incident's data sets. A misspelt name in a row leaves the pointer
        // null, and the QVERIFY below stops the test before it is used.
        DataSet* data = dataSet == QLatin1String("tqLocation") ? &dm->tqLocation
                        : dataSet == QLatin1String("tqFireIncidentMaster")
                            ? &dm->tqFireIncidentMaster
                            : nullptr;
        for (Query* q : dm->IncidentDataSets())
            if (q->objectName() == dataSet)
                data = q;
        QVERIFY(data);
        // A set that opening has already put into edit or insert state is left in it; only a
        // browsing one needs edit() before a field can be cleared.
        if (data->state() == DataSetState::Browse)
            data->edit();
        data->fieldByName(field).clear();
        // The master's key stays in its edit buffer: a posted empty key reopens the details.
        if (data != &dm->tqFireIncidentMaster)
            data->post();
    }
    // From here to the end of the test, message boxes are answered from the queue. The No is meant
    // for the property loss row, where it turns the question into a refusal.
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::No);
    // The result is looked at twice: as the return value and through Valid(), which must agree
    // with it after a refused check.
    QVERIFY(!window->CheckRequiredFields());
    QVERIFY(!window->Valid());
    // Takes the last message, as earlier ones may have come up on the way. value() gives an empty
    // string for index -1, so a check that said nothing fails the comparison instead of reading
    // out of range.
    QCOMPARE(texts().value(texts().size() - 1), text);
    QCOMPARE(currentPage(), page);
    // The temporary from toLatin1() lives until the end of the full expression, which is long
    // enough for the lookup by name.
    QCOMPARE(colourOf(child<QWidget>(label.toLatin1().constData())), QColor(Qt::red));
    if (QTest::currentDataTag() == QLatin1String("mutual aid"))
        QCOMPARE(base("PROPERTYUSE"), QStringLiteral("NNN"));
}

// Shows for which types zero losses are questioned, and what a Yes or a No does. Each row has
// exactly as many replies as questions expected, so no answer is left over and none is missing.
void NewIncidentTest::lossQuestions_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<int>>("replies"); // the answers to the questions, in turn
    QTest::addColumn<QStringList>("askedTexts");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("page");

    const QList<int> yesYes{QMessageBox::Yes, QMessageBox::Yes};
    QTest::newRow("100, zero losses, both confirmed")
        << "type=100;aid=N;propertyloss=0;contentsloss=0" << yesYes
        << QStringList{lossQuestion, contentsQuestion} << true << "Location";
    // The No to the first question ends the check: the contents question is not asked, although
    // that amount is zero as well.
    QTest::newRow("100, No keeps the loss page")
        << "type=100;aid=N;propertyloss=0;contentsloss=0" << QList<int>{QMessageBox::No}
        << QStringList{lossQuestion} << false << "Resources and Dollar Loss";
    // The Yes moves on to the contents question, and the No there still refuses the whole check,
    // with the loss page in front.
    QTest::newRow("172, contents refused")
        << "type=172;aid=N;propertyloss=0;contentsloss=0"
        << QList<int>{QMessageBox::Yes, QMessageBox::No}
        << QStringList{lossQuestion, contentsQuestion} << false << "Resources and Dollar Loss";
    // Type 111 is questioned when its losses are zero, as the property loss row of
    // requiredFieldOrder shows. Here the amounts 10 and 5 keep both questions away.
    QTest::newRow("111, losses given") << "type=111;aid=N;propertyloss=10;contentsloss=5"
                                       << QList<int>{} << QStringList{} << true << "Location";
    // The losses are zero as for 172, yet nothing is asked: the incident type decides as well as
    // the amount.
    QTest::newRow("173 asks none") << "type=173;aid=N;propertyloss=0;contentsloss=0" << QList<int>{}
                                   << QStringList{} << true << "Location";
    QTest::newRow("99 asks none") << "type=99;aid=N" << QList<int>{} << QStringList{} << true
                                  << "Location";
}

void NewIncidentTest::lossQuestions()
{
    QFETCH(QString, description);
    QFETCH(QList<int>, replies);
    QFETCH(QStringList, askedTexts);
    QFETCH(bool, valid);
    QFETCH(QString, page);

    // 99 is no listed type; make it one for the case.
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                             "SELECT 42, '99', 'Test type' FROM RDB$DATABASE WHERE NOT EXISTS "
                             "(SELECT 1 FROM FIRECODES WHERE TITLE_ID = 42 AND CODE = '99')"));
    // Opened after the insert, because the code lists are read once and then kept; a row put into
    // the table behind the program's back later on could go unnoticed.
    open(description);
    ScopedAnswerer scope(answers);
    for (int reply : replies)
        answers.queue(QMessageBox::StandardButton(reply));
    QCOMPARE(window->CheckRequiredFields(), valid);
    // Compares the full list of messages, so an extra one of any kind fails the row as much as a
    // missing question does.
    QCOMPARE(texts(), askedTexts);
    QCOMPARE(currentPage(), page);
    // The detector answer left empty became "Unknown".
    QCOMPARE(base("DETECTORALERTEDOCCUPANTS"), QStringLiteral("U"));
}

// Makes the database itself refuse the save. The window's own checks pass, so the failure arises
// in the middle of writing and shows what becomes of the edits.
void NewIncidentTest::refusedSaveKeepsTheWindowOpen()
{
    // The exception must exist before the trigger that names it. The trigger covers updates in
    // which SHIFT is 'X', so the fixture's insert and the update that sets LOCATION_ID both get
    // through.
    tdb->exec(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"));
    tdb->exec(QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE FOR FIRE_INCIDENT_BASE_INFORMATION "
                             "BEFORE UPDATE AS BEGIN IF (NEW.SHIFT = 'X') THEN "
                             "EXCEPTION E_TEST_REFUSED; END"));
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    // The X is what the trigger refuses. The district is harmless by itself and is there to show
    // that a refusal of one column stores neither and loses neither.
    type("edShift", QStringLiteral("X"));
    type("edDistrict", QStringLiteral("D9"));
    window->btnOKClick();
    QVERIFY(window->isVisible());
    // The edits must still count as pending after the refusal, or the second OK would have nothing
    // to write.
    QVERIFY(dm->UpdatesPending());
    QVERIFY(!answers.shown().isEmpty());
    QCOMPARE(answers.shown().last().kind, MessageKind::Warning);
    // No audit runs on rows that were not stored.
    QVERIFY(!window->AuditWindow());
    QVERIFY(!texts().contains(QStringLiteral("Would you like to Correct these Errors now?")));
    // In SQL, NULL joined to text gives NULL, hence the COALESCE. The result "/" means that both
    // columns are still empty in the table.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COALESCE(SHIFT, '') || '/' || "
                                        "COALESCE(DISTRICT, '') FROM "
                                        "FIRE_INCIDENT_BASE_INFORMATION WHERE ID = %1")
                             .arg(stored.id))
                 .toString(),
             QStringLiteral("/"));
    // Both edits are still in the window.
    QCOMPARE(base("DISTRICT"), QStringLiteral("D9"));

    // Corrected, the same window saves and closes.
    type("edShift", QStringLiteral("B"));
    // With B the trigger lets the update through, and the same OK now writes both pending edits,
    // giving B/D9. The district was not typed again.
    window->btnOKClick();
    QVERIFY(!window->isVisible());
    // Hidden alone could also mean cancelled; the result code tells the two apart.
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT SHIFT || '/' || DISTRICT FROM "
                                        "FIRE_INCIDENT_BASE_INFORMATION WHERE ID = %1")
                             .arg(stored.id))
                 .toString(),
             QStringLiteral("B/D9"));
}

// Goes through the ways a view-only window might write: opening, leaving the ZIP, printing,
// cancelling and closing.
void NewIncidentTest::viewOnlyWritesNothing()
{
    // The triggers are created before the opening, and the baseline is read further down, after
    // it. The rows the fixture stores are therefore counted but fall outside the comparison.
    countWrites();
    open(QStringLiteral("type=111;aid=1"), true);
    QCOMPARE(window->windowTitle(),
             QStringLiteral("NFIRS 5.0 Incident File Maintenance - View Incident Only"));
    // A data set left in edit state would hold a change waiting to be posted, even if nothing had
    // reached the table yet.
    for (Query* dataSet : dm->IncidentDataSets())
        QVERIFY2(dataSet->state() != DataSetState::Edit, qPrintable(dataSet->objectName()));
    // Disabling a page disables the widgets on it too, so the pages stand for their contents. The
    // remaining names are boxes and buttons checked one by one, and the failure message gives the
    // name concerned.
    for (const char* name : {"tsLocation", "tsSpecifics", "tsLoss", "tsPeople", "tsForms",
                             "cbStation", "edFDIDState", "btnOK", "sbAudit"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    QVERIFY(child<QWidget>("sbPrint")->isEnabled());
    ScopedAnswerer scope(answers);
    const qlonglong before = writes();
    // Leaving the ZIP re-resolves nothing; printing saves nothing.
    window->edZipExit();
    // Calls the handler directly. What matters is the key handed over: it must be that of the
    // stored exposure, although nothing was saved first.
    const auto handed = printWindowOpened([&] { window->sbPrintClick(); });
    QVERIFY(handed);
    QCOMPARE(handed->incidentNo, stored.incidentNo);
    // The print window may say the report folder is not set up here; nothing else is said.
    QVERIFY(!texts().contains(QStringLiteral("This feature is not yet available.")));
    // Drops whatever printing may have said, so that the check after Cancel sees messages from
    // Cancel alone.
    answers.clear();
    window->btnCancelClick();
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(!window->isVisible());
    // Closing and destroying come before the second reading, so a write made on the way out would
    // still show. cleanup() then finds a null window and skips it.
    window->FormClose();
    window.reset();
    QCOMPARE(writes(), before);
    // Still the one master row the fixture stored; opening to view must not have started another.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")).toInt(), 1);
}

void NewIncidentTest::locationTypePanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown"); // the edit of the panel shown; empty: no panel

    QTest::newRow("street address") << "rgLocationType0"
                                    << "";
    QTest::newRow("intersection") << "rgLocationType1"
                                  << "edCrossStreet";
    QTest::newRow("rear of") << "rgLocationType3"
                             << "";
    QTest::newRow("directions") << "rgLocationType5"
                                << "edDirections";
    QTest::newRow("grid") << "rgLocationType6"
                          << "edGrid";
}

void NewIncidentTest::locationTypePanel()
{
    QFETCH(QString, button);
    QFETCH(QString, shown);
    // Starts as an intersection, so the other rows have to switch the cross street box off. In the
    // intersection row the button is already checked, and what is compared is the state that
    // opening produced.
    open(QStringLiteral("type=321;loctype=2"));
    child<QRadioButton>(button.toLatin1().constData())->click();
    // isVisible() is true only if the parents are visible as well. That holds here because the
    // Location page is the one in front after opening.
    QCOMPARE(child<QWidget>("pnlLocationType")->isVisible(), !shown.isEmpty());
    const std::pair<const char*, const char*> rows[] = {{"edCrossStreet", "lblCrossStreet"},
                                                        {"edDirections", "lblDirections"},
                                                        {"edGrid", "lblGrid"}};
    for (const auto& [edit, label] : rows) {
        // At most one of the three edits matches the row, and for an empty name none does. Both
        // comparisons below work on booleans, so they also prove that the other edits are hidden
        // and their labels not blue.
        const bool on = shown == QLatin1String(edit);
        QCOMPARE(child<QWidget>(edit)->isVisible(), on);
        QCOMPARE(colourOf(child<QWidget>(label)) == QColor(Qt::blue), on);
    }
}

// The two received kinds bring up the panel and the resources box, the given kinds the panel
// alone, and no aid neither of them.
void NewIncidentTest::mutualAidPanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("resources");

    QTest::newRow("received") << "rgMutualAid0" << true << true;
    QTest::newRow("automatic received") << "rgMutualAid1" << true << true;
    QTest::newRow("given") << "rgMutualAid2" << true << false;
    QTest::newRow("other given") << "rgMutualAid4" << true << false;
    QTest::newRow("no aid") << "rgMutualAid5" << false << false;
}

void NewIncidentTest::mutualAidPanel()
{
    QFETCH(QString, button);
    QFETCH(bool, panel);
    QFETCH(bool, resources);
    open(QStringLiteral("type=321;aid=N"));
    // The page has to be in front before the click, because widgets on a hidden tab page report
    // themselves as not visible and the panel checks would fail for that reason.
    child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsSpecifics"));
    child<QRadioButton>(button.toLatin1().constData())->click();
    QCOMPARE(child<QWidget>("pnlAid")->isVisible(), panel);
    QCOMPARE(child<QWidget>("cbResources")->isVisible(), resources);
    if (resources) {
        // A tick stores '1', but removing it stores NULL and not '0'. That is why the second check
        // asks the field for isNull() and does not compare a string.
        child<QCheckBox>("cbResources")->click();
        QCOMPARE(base("RESOURCEFORMUSED"), QStringLiteral("1"));
        child<QCheckBox>("cbResources")->click();
        QVERIFY(dm->tqIncident.fieldByName(QStringLiteral("RESOURCEFORMUSED")).isNull());
    }
}

// The answers are for the state box and then the city box, in that order. A row with one answer
// expects the city box not to come up at all.
void NewIncidentTest::zipLeave_data()
{
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QStringList>("boxAnswers"); // null cancels
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("zipRows"); // ZIP_CODE rows of the typed code afterwards
    QTest::addColumn<QString>("city");        // what the window shows
    QTest::addColumn<bool>("wildland");       // a wildland type with the box ticked

    QTest::newRow("listed") << "28801" << QStringList{} << QStringList{}
                            << QStringList{"28801|Quellin|NC"} << "Quellin" << false;
    QTest::newRow("new, state and city given")
        << "29999" << QStringList{"SC", "Brava"} << QStringList{} << QStringList{"29999|Brava|SC"}
        << "Brava" << false;
    // The prompt takes what the state's column holds: "SCX" used to be refused afterwards with
    // the name of a procedure parameter.
    QTest::newRow("new, the state's box takes two letters")
        << "29998" << QStringList{"SCX", "Brava"} << QStringList{} << QStringList{"29998|Brava|SC"}
        << "Brava" << false;
    // Cancelling the first box ends the matter: no city is asked for, no ZIP row is made and the
    // city shown is empty.
    QTest::newRow("new, state cancelled")
        << "29999" << QStringList{QString()} << QStringList{} << QStringList{} << "" << false;
    // The state has already been given when the city is cancelled. Still no ZIP row may remain,
    // not even one with the state alone.
    QTest::newRow("new, city cancelled")
        << "29999" << QStringList{"SC", QString()} << QStringList{} << QStringList{} << "" << false;
    QTest::newRow("four digits") << "2999" << QStringList{}
                                 << QStringList{"A 5-digit Zip Code is required"} << QStringList{}
                                 << "" << false;
    QTest::newRow("emptied") << "" << QStringList{} << QStringList{"A 5-digit Zip Code is required"}
                             << QStringList{} << "" << false;
    // The same emptied box as in the row above, but a wildland location needs no ZIP, so there is
    // no message and the label does not turn red.
    QTest::newRow("emptied on a wildland location")
        << "" << QStringList{} << QStringList{} << QStringList{} << "" << true;
}

void NewIncidentTest::zipLeave()
{
    QFETCH(QString, zip);
    QFETCH(QStringList, boxAnswers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, zipRows);
    QFETCH(QString, city);
    QFETCH(bool, wildland);
    open(wildland ? QStringLiteral("type=561;wildlandflag=1") : QStringLiteral("type=321"));
    // Checks the starting point first: without the tick, the wildland row would be testing an
    // ordinary location.
    QCOMPARE(child<QCheckBox>("cbWildlandFlag")->isChecked(), wildland);
    ScopedAnswerer scope(answers);
    // Set up before the typing, because the boxes come up while editingFinished is being handled,
    // inside type().
    test::answerBoxes(asked, boxAnswers);
    // keyClicks with an empty string presses no key, so the selected text is removed with Delete
    // and the leave signal sent separately.
    if (zip.isEmpty()) {
        auto* edit = child<QLineEdit>("edZip");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QMetaObject::invokeMethod(edit, "editingFinished");
    } else {
        type("edZip", zip);
    }
    QTRY_VERIFY(!test::ModalDriver::pending());
    QCOMPARE(texts(), messages);
    // Read from the table although the incident has not been saved: a new ZIP is written as soon
    // as its boxes are answered and does not wait for OK.
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM "
                                             "ZIP_CODE WHERE ZIP_CODE = :Z"),
                              {{QStringLiteral("Z"), zip}}),
             zipRows);
    // The state box also comes up in the rows where it is cancelled, so its wording is checked
    // whenever an answer was prepared. The city box is checked only where two were.
    if (!boxAnswers.isEmpty()) {
        QCOMPARE(asked.first().caption, QStringLiteral("State Code"));
        QCOMPARE(asked.first().prompt,
                 QStringLiteral("Enter the two digit state code related to this Zip Code"));
        QCOMPARE(asked.first().offered, QStringLiteral("NC"));
    }
    if (boxAnswers.size() == 2) {
        QCOMPARE(asked.at(1).caption, QStringLiteral("City"));
        QCOMPARE(asked.at(1).offered, QStringLiteral("Quellin"));
    }
    QCOMPARE(child<QLineEdit>("edCity")->text(), city);
    // Red goes with a message and with nothing else. Cancelling a box leaves the ZIP unresolved
    // but does not colour the label.
    QCOMPARE(colourOf(child<QWidget>("lblZip")) == QColor(Qt::red), !messages.isEmpty());
}

// A code that is not valid is removed, not kept and not replaced by the earlier 321. The second
// part types a valid code to show that the window recovers from it.
void NewIncidentTest::invalidTypeIsCleared()
{
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    type("edIncidentType", QStringLiteral("12A"));
    QCOMPARE(texts(), QStringList{"A valid Incident Type Code is required.\n\rPlease enter a "
                                  "valid type code."});
    QVERIFY(dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).isNull());
    answers.clear();
    type("edIncidentType", QStringLiteral("111"));
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(child<QLineEdit>("edIncidentTypeDesc")->text(), QStringLiteral("Building fire"));
}

// Picks the type through the lookup dialog, then opens the dialog again and cancels it to show
// that the picked type stays.
void NewIncidentTest::typePickerSetsTheType()
{
    open(QStringLiteral("type=321"));
    QString caption;
    QStringList headers;
    // The callback runs inside the click below, while the dialog is modal. The captured locals are
    // therefore filled by the time click() returns and can be compared after it.
    test::ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        auto* grid = w->findChild<QTableView*>(QStringLiteral("grdTypes"));
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        // Finds the row by the code in column 0. Were 111 not listed, OK would take whatever row
        // was current, and the comparison of INCIDENTTYPE would show it.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == QLatin1String("111"))
                grid->setCurrentIndex(grid->model()->index(r, 0));
        test::ModalDriver::click(w, QStringLiteral("btnOK"));
    });
    child<QPushButton>("sbIncidentType")->click();
    QCOMPARE(caption, QStringLiteral("Lookup by All Incident Codes"));
    QCOMPARE(headers, (QStringList{"Type", "Incident Type"}));
    QCOMPARE(base("INCIDENTTYPE"), QStringLiteral("111"));
    // The sub-code module is expected to exist only while the picker is open, so the pointer must
    // be null again afterwards.
    QVERIFY(!dmSubFireCodes);

    // Cancel leaves the type.
    test::ModalDriver::onNextModal(
        [](QWidget* w) { test::ModalDriver::click(w, QStringLiteral("btnCancel")); });
    child<QPushButton>("sbIncidentType")->click();
    QCOMPARE(base("INCIDENTTYPE"), QStringLiteral("111"));
}

void NewIncidentTest::aidDialogChecksTheState()
{
    // Added before the window and the dialog open, so that 54321 can be found in the department
    // box.
    test::addDepartment(*tdb, QStringLiteral("54321"), QStringLiteral("Brava Fire"));
    open(QStringLiteral("type=321;aid=1"));
    ScopedAnswerer scope(answers);
    QString caption;
    QString afterBadState;
    test::ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        auto* fdid = w->findChild<QComboBox*>(QStringLiteral("cbFDID"));
        const int index = fdid->findText(QStringLiteral("54321"));
        // Setting the index in code does not emit activated(), which Qt reserves for a choice by
        // the user. It is emitted by hand so that the dialog's reaction to a picked department
        // runs.
        fdid->setCurrentIndex(index);
        emit fdid->activated(index);
        test::ModalDriver::type(w, QStringLiteral("edState"), QStringLiteral("XX"));
        test::ModalDriver::type(w, QStringLiteral("edIncidentNo"), QStringLiteral("77"));
        // This OK should be refused because of the state XX. Whether the dialog is still visible
        // is noted straight away, before the second OK with SC closes it.
        test::ModalDriver::click(w, QStringLiteral("bbOK"));
        afterBadState = w->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
        test::ModalDriver::type(w, QStringLiteral("edState"), QStringLiteral("SC"));
        test::ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    window->sbAddAidClick();
    QCOMPARE(caption, QStringLiteral("Edit Mutual Aid Department"));
    QCOMPARE(texts(), QStringList{"Entered State is not a valid 2-letter state code."});
    QCOMPARE(afterBadState, QStringLiteral("open"));
    QCOMPARE(test::TestRows::ofDataSet(dm->tqIncidentAid).size(), 1);
    QCOMPARE(dm->tqIncidentAid.fieldByName(QStringLiteral("FDIDAID")).asString(),
             QStringLiteral("54321"));
    QCOMPARE(dm->tqIncidentAid.fieldByName(QStringLiteral("FDIDSTATE")).asString(),
             QStringLiteral("SC"));
    // Aid rows wait for the save.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTAID")), 0);

    // Cancel of a new row adds nothing.
    test::ModalDriver::onNextModal(
        [](QWidget* w) { test::ModalDriver::click(w, QStringLiteral("bbCancel")); });
    window->sbAddAidClick();
    // The cancelled second row is gone from the data set and the first is untouched, so the count
    // is still one.
    QCOMPARE(dm->tqIncidentAid.recordCount(), 1);
}

// Starts from the stored action 86 and picks 32, 11 and 93. That makes four where three are
// allowed, so OK is refused; taking out 86 and 93 leaves 11 and 32, which are stored straight from
// the picker.
void NewIncidentTest::actionsPickerWritesAtOnce()
{
    open(QStringLiteral("type=321;actions=86"));
    ScopedAnswerer scope(answers);
    QString caption;
    QString refused;
    test::ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        auto* source = w->findChild<QListWidget*>(QStringLiteral("SrcList"));
        auto* include = w->findChild<QPushButton*>(QStringLiteral("IncludeBtn"));
        // Selects by the code kept in the item's user data, not by its text. The old selection is
        // cleared first, so Include moves this one item. It returns right after the click because
        // the source list has just changed under the loop.
        const auto pick = [&](const QString& code) {
            for (int r = 0; r < source->count(); ++r)
                if (source->item(r)->data(Qt::UserRole).toString() == code) {
                    source->clearSelection();
                    source->item(r)->setSelected(true);
                    source->setCurrentRow(r);
                    include->click();
                    return;
                }
            // Only reports the code: the callback runs inside the dialog, and the comparisons
            // after it fail if a pick is missing.
            qWarning("no code %s", qPrintable(code));
        };
        pick(QStringLiteral("32"));
        pick(QStringLiteral("11"));
        pick(QStringLiteral("93"));
        test::ModalDriver::click(w, QStringLiteral("OKBtn"));
        // Read now, between the two presses of OK, so that the text belongs to the refused one.
        // The test for an empty list keeps last() from being called with nothing in it.
        refused = answers.shown().isEmpty() ? QString() : answers.shown().last().text;
        // Back to two: the stored 86 goes, 32 and 11 stay.
        auto* chosen = w->findChild<QListWidget*>(QStringLiteral("DstList"));
        auto* exclude = w->findChild<QPushButton*>(QStringLiteral("ExcludeBtn"));
        // The break matters: Exclude takes the item out of the list being walked, and the row
        // numbers after it shift.
        for (const QString& code : {QStringLiteral("86"), QStringLiteral("93")})
            for (int r = 0; r < chosen->count(); ++r)
                if (chosen->item(r)->data(Qt::UserRole).toString() == code) {
                    chosen->clearSelection();
                    chosen->item(r)->setSelected(true);
                    chosen->setCurrentRow(r);
                    exclude->click();
                    break;
                }
        test::ModalDriver::click(w, QStringLiteral("OKBtn"));
    });
    child<QPushButton>("sbActions")->click();
    QCOMPARE(caption, QStringLiteral("Select Actions Taken Dialog"));
    QCOMPARE(refused, QStringLiteral("You can only Select 3 Items."));
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ACTIONTAKEN FROM ACTION_TAKEN WHERE ID = :ID "
                                             "ORDER BY ACTIONTAKEN"),
                              {{QStringLiteral("ID"), stored.id}}),
             (QStringList{"11", "32"}));
    QCOMPARE(child<QListWidget>("lbActions")->count(), 2);
    // The picker has written its rows itself, so nothing may be left waiting for the window's OK
    // to write it a second time.
    QVERIFY(!dm->tqActionsTaken.updatesPending());
}

void NewIncidentTest::timeBoxesAndRevert()
{
    // The alarm has a time while arrival and cleared are empty. Ticking either box starts it from
    // the alarm time, so both become 10:00 on that day.
    open(QStringLiteral("type=321;alarm=2013-05-01 10:00;arrival=;cleared="));
    child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsSpecifics"));
    child<QCheckBox>("cbArrival")->click();
    child<QCheckBox>("cbCleared")->click();
    const QDateTime alarm(QDate(2013, 5, 1), QTime(10, 0));
    QCOMPARE(dm->tqAlarms.fieldByName(QStringLiteral("ARRIVALDATE")).value().toDateTime(), alarm);
    QCOMPARE(dm->tqAlarms.fieldByName(QStringLiteral("CLEAREDDATE")).value().toDateTime(), alarm);
    // Reverting brings back the stored state: the two times are NULL again, not the alarm time,
    // the boxes lose their ticks, and no change remains pending.
    child<QPushButton>("sbRevertDates")->click();
    QVERIFY(dm->tqAlarms.fieldByName(QStringLiteral("ARRIVALDATE")).isNull());
    QVERIFY(dm->tqAlarms.fieldByName(QStringLiteral("CLEAREDDATE")).isNull());
    QVERIFY(!child<QCheckBox>("cbArrival")->isChecked());
    QVERIFY(!child<QCheckBox>("cbCleared")->isChecked());
    QVERIFY(!dm->tqAlarms.updatesPending());
}

// The UTC row is the control, as that zone has no gap in its day. A difference between the rows
// points to a time converted through local time.
void NewIncidentTest::timesKeepTheirWallClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("New York") << QByteArray("America/New_York");
}

void NewIncidentTest::timesKeepTheirWallClock()
{
    QFETCH(QByteArray, zone);
    // A named object, so the zone is in force before the window opens and lasts until the test
    // ends.
    const test::ScopedTimeZone local(zone.constData());
    // 02:00-03:00 did not happen in New York on 10 March 2024: clocks went on to 03:00.
    open(QStringLiteral("type=321;alarm=2024-03-10 02:30;arrival=2024-03-10 02:45;"
                        "cleared=2024-03-10 03:10"));
    ScopedAnswerer scope(answers);
    // Compares the text in the box. A time moved across the one-hour gap would read 03:30 here
    // instead of 02:30.
    QCOMPARE(child<QDateTimeEdit>("dtAlarm")->text(), QStringLiteral("03/10/2024 02:30:00"));
    QCOMPARE(child<QDateTimeEdit>("dtArrival")->text(), QStringLiteral("03/10/2024 02:45:00"));
    // The alarm typed in that hour is saved as typed; the arrival as it was read.
    child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsSpecifics"));
    auto* alarm = child<QDateTimeEdit>("dtAlarm");
    // Selects the whole box first, so the short form typed next replaces the date and the time
    // together.
    QTest::keyClick(alarm, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(alarm, QStringLiteral("3-10-24 2:40"));
    // Saves the incident first.
    QVERIFY(printWindowOpened([&] { child<QPushButton>("sbPrint")->click(); }));
    // The server turns the times into text itself, so no date conversion on the client can hide or
    // cause a shift. The 02:40 is the typed alarm, and the 02:45 is the arrival that was merely
    // read and saved again.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT CAST(ALARMDATE AS VARCHAR(24)) || ' ' || "
                                        "CAST(ARRIVALDATE AS VARCHAR(24)) FROM "
                                        "ALARM_STATISTICS WHERE ID = %1")
                             .arg(stored.id))
                 .toString(),
             QStringLiteral("2024-03-10 02:40:00.0000 2024-03-10 02:45:00.0000"));
}

void NewIncidentTest::samePersonCopiesTheReporter()
{
    open(QStringLiteral("type=321"));
    // The approval row goes in behind the open data set, hence the close and reopen after it. Both
    // %1 places take the incident id from the one arg() call; the reporter is 41 and the officer
    // starts as 0.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTAPPR (ID, INCIDENTAPPROVALID, PERSONNEL_ID, "
                             "OFFICERINCHARGE) VALUES (%1, %1, 41, 0)")
                  .arg(stored.id));
    dm->tqApproval.close();
    dm->tqApproval.open();
    child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsForms"));
    child<QCheckBox>("cbSamePerson")->click();
    QCOMPARE(dm->tqApproval.fieldByName(QStringLiteral("OFFICERINCHARGE")).asInteger(), 41);
}

void NewIncidentTest::specialStudyCodeChosen()
{
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (188, "
                             "'77', 'Smoke alarm study')"));
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsSpecifics"));
    child<QPushButton>("sbAddStudy")->click();
    auto* grid = child<DBGrid>("grdSpecialStudy");
    // The record number of the row just added is used as the grid row, which places the cell on
    // the new, still empty study.
    const QModelIndex cell = grid->model()->index(dm->tqSpecialStudies.recNo(), 0);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The combo exists only while the cell is being edited, so it is looked up after edit() and
    // not before.
    auto* combo = grid->findChild<QComboBox*>();
    QVERIFY(combo);
    // The code is the item's data, and the text joins code and description. Searching by data
    // finds the entry whatever the text looks like.
    const int index = combo->findData(QStringLiteral("77"));
    QVERIFY(index >= 0);
    QCOMPARE(combo->itemText(index), QStringLiteral("77 - Smoke alarm study"));
    combo->setCurrentIndex(index);
    grid->commitEditor();
    QCOMPARE(texts(), QStringList{});
    QCOMPARE(dm->tqSpecialStudies.fieldByName(QStringLiteral("SPECIALSTUDYCODE")).asString(),
             QStringLiteral("77"));
    // Column 1 is not edited here: it shows the description that belongs to the code picked in
    // column 0.
    QCOMPARE(grid->model()->index(cell.row(), 1).data().toString(),
             QStringLiteral("Smoke alarm study"));
    // Leaving the grid closes the list it offered.
    child<QLineEdit>("edShift")->setFocus();
    // Either outcome is fine, the query gone or still there but closed. The null test comes first
    // so that isOpen() is not called on a missing object.
    QVERIFY(!window->findChild<Query*>(QStringLiteral("tqSpecialStudyCodes")) ||
            !window->findChild<Query*>(QStringLiteral("tqSpecialStudyCodes"))->isOpen());
}

void NewIncidentTest::streetNamesListedWhileFocused()
{
    // OAK is stored first and MAIN comes with the exposure in open(). The expected order MAIN, OAK
    // is therefore not the order of insertion.
    tdb->exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, STREET_NAME) VALUES (1, 'OAK')"));
    open(QStringLiteral("type=321"));
    auto* street = child<QComboBox>("cbStreet");
    street->setFocus();
    // setFocus() alone delivers the event only if the window is active. Sending it by hand makes
    // the list fill without depending on the window system; leaving the box is done the same way
    // below.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(street, &focusIn);
    QStringList items;
    for (int i = 0; i < street->count(); ++i)
        items << street->itemText(i);
    QCOMPARE(items, (QStringList{"MAIN", "OAK"}));
    // The stored street still shows, and nothing was changed.
    QCOMPARE(street->currentText(), QStringLiteral("MAIN"));
    // Filling the list must not count as an edit, or entering the box and leaving it would make
    // Cancel ask its question.
    QVERIFY(!dm->UpdatesPending());
    QVERIFY(dmFireCodes->tqStreetName.isOpen());
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(street, &focusOut);
    QVERIFY(!dmFireCodes->tqStreetName.isOpen());
}

// The shift is typed but not saved by OK. Pressing print has to store it before the print window
// opens, so that what is printed agrees with the table, and the incident window stays open behind
// it.
void NewIncidentTest::printSavesAnEditedIncident()
{
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    type("edShift", QStringLiteral("Q"));
    const auto handed = printWindowOpened([&] { child<QPushButton>("sbPrint")->click(); });
    QVERIFY(handed);
    QCOMPARE(handed->id, stored.id);
    QCOMPARE(handed->fdid, stored.fdid);
    QCOMPARE(handed->exposure, stored.exposure);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT SHIFT FROM FIRE_INCIDENT_BASE_INFORMATION WHERE "
                                        "ID = %1")
                             .arg(stored.id))
                 .toString(),
             QStringLiteral("Q"));
    QVERIFY(window->isVisible());
}

void NewIncidentTest::aidRowEditedOrReverted_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("state");

    QTest::newRow("OK keeps the change") << "bbOK"
                                         << "GA";
    QTest::newRow("Cancel reverts it") << "bbCancel"
                                       << "SC";
}

void NewIncidentTest::aidRowEditedOrReverted()
{
    QFETCH(QString, button);
    QFETCH(QString, state);
    open(QStringLiteral("type=321;aid=3"));
    // The stored aid row is added after opening, so the data set is closed and opened again to
    // read it and stand on it.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTAID (ID, INCIDENTAIDID, FDIDAID, FDIDSTATE, "
                             "DEPARTMENTALINCIDENTNO) VALUES (%1, 1, '12345', 'SC', '7')")
                  .arg(stored.id));
    dm->tqIncidentAid.close();
    dm->tqIncidentAid.open();
    ScopedAnswerer scope(answers);
    // The button name is captured by value, so the callback does not depend on the local. Both
    // rows type GA and differ only in how the dialog is left.
    test::ModalDriver::onNextModal([button](QWidget* w) {
        test::ModalDriver::type(w, QStringLiteral("edState"), QStringLiteral("GA"));
        test::ModalDriver::click(w, button);
    });
    window->grdAidDblClick();
    QCOMPARE(texts(), QStringList{});
    // Whichever button was used, the row must not be left in edit state: OK posts the change and
    // Cancel takes it back.
    QCOMPARE(dm->tqIncidentAid.state(), DataSetState::Browse);
    QCOMPARE(dm->tqIncidentAid.fieldByName(QStringLiteral("FDIDSTATE")).asString(), state);
}

// An exposure without any action taken is the known error here. The Yes in the queue answers the
// question whether to correct now, which keeps the incident window open.
void NewIncidentTest::auditListsTheErrors()
{
    open(QStringLiteral("type=321;actions="));
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::Yes);
    child<QPushButton>("sbAudit")->click();
    QVERIFY(window->isVisible());
    TfmAuditIncident* report = window->AuditWindow();
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QCOMPARE(report->windowTitle(), QStringLiteral("Error Report for NFIRS 5.0"));
    auto* list = report->findChild<QListWidget*>(QStringLiteral("lbErrors"));
    QStringList listed;
    for (int r = 0; r < list->count(); ++r)
        listed << list->item(r)->text();
    // Looks for one line among those listed, since the fixture's other values may bring errors of
    // their own; on failure the whole list is printed.
    QVERIFY2(listed.contains(QStringLiteral("Critical : At least one 'Actions Taken' is "
                                            "required.")),
             qPrintable(listed.join(QLatin1Char('\n'))));
    QCOMPARE(texts().last(), QStringLiteral("Would you like to Correct these Errors now?"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED")), 0);

    // "Show Hidden Forms" brings the module panels forward.
    test::ModalDriver::click(report, QStringLiteral("bbViewHiddenForms"));
    QCOMPARE(currentPage(), QStringLiteral("Required Forms"));

    // A second audit refills the same report.
    answers.queue(QMessageBox::Yes);
    child<QPushButton>("sbAudit")->click();
    // The same pointer as before: the audit reuses the open report and does not put a second one
    // beside it.
    QCOMPARE(window->AuditWindow(), report);
}

// The errors opened, then the question was asked over the incident window; its closing gave
// the incident window the focus back and the list stayed behind it, out of sight.
void NewIncidentTest::correctingNowBringsTheErrorsAboveTheIncident()
{
    // Answers Yes as a user does, the box closing as under a window manager: the focus goes
    // back to the window the box was asked over.
    class AnswerOverTheIncident : public MessageAnswerer {
    public:
        explicit AnswerOverTheIncident(QWidget* incident) : incident_(incident) {}
        QMessageBox::StandardButton answer(const MessageRequest&) override
        {
            // Gives the focus back to the incident window, as closing a real box would. Without
            // this step the report would simply keep the focus it had and the test would prove
            // nothing.
            incident_->activateWindow();
            return QTest::qWaitForWindowActive(incident_) ? QMessageBox::Yes : QMessageBox::No;
        }

    private:
        QWidget* incident_;
    };
    open(QStringLiteral("type=321;actions="));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Declared before the scope that refers to it, so it is destroyed after it.
    AnswerOverTheIncident user(window.get());
    ScopedAnswerer scope(user);
    child<QPushButton>("sbAudit")->click();
    TfmAuditIncident* report = window->AuditWindow();
    QVERIFY(report);
    // The incident window as transient parent is what tells a window manager to keep the report
    // above it, whichever of the two has the focus.
    QCOMPARE(report->windowHandle()->transientParent(), window->windowHandle());
    // Activation is granted asynchronously by the window system, so the check is repeated until it
    // holds or time runs out.
    QTRY_COMPARE(QApplication::activeWindow(), report);
}

void NewIncidentTest::auditOfAnErrorFreeIncident()
{
    open(QStringLiteral("type=321;actions="));
    // An old stamp from 2001, as if the incident had once passed its audit. The first audit finds
    // an error and has to remove it.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                             "'2001-01-01 00:00:00')")
                  .arg(stored.id));
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::Yes);
    child<QPushButton>("sbAudit")->click();
    QVERIFY(window->AuditWindow());
    // An incident with errors is no longer verified.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED")), 0);

    // Corrected: one action.
    dm->tqActionsTaken.append();
    // Completes the action row appended just above. It stays in the data set until the next audit,
    // which must already see it.
    dm->tqActionsTaken.fieldByName(QStringLiteral("ACTIONTAKEN")).setAsString("32");
    dm->tqActionsTaken.post();
    answers.clear();
    child<QPushButton>("sbAudit")->click();
    QCOMPARE(texts(),
             QStringList{
                 QStringLiteral("Incident No: %1  Exp: 0 is Error Free").arg(stored.incidentNo)});
    // The earlier report is gone once the audit finds nothing; an outdated list of errors may not
    // stay open.
    QVERIFY(!window->AuditWindow());
    QVERIFY(window->isVisible());
    // The lower limit of 2020 makes sure that this is a fresh stamp and not the 2001 row from the
    // start of the test.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED WHERE ID = %1 AND "
                                  "DATE_STAMP > '2020-01-01'")
                       .arg(stored.id)),
             1);

    // OK on the same incident closes the window.
    child<QPushButton>("btnOK")->click();
    QVERIFY(!window->isVisible());
}

void NewIncidentTest::okAfterTheAudit_data()
{
    QTest::addColumn<int>("correct"); // the answer to the correction question
    QTest::addColumn<bool>("open");

    QTest::newRow("yes keeps the window") << int(QMessageBox::Yes) << true;
    QTest::newRow("no closes it") << int(QMessageBox::No) << false;
}

void NewIncidentTest::okAfterTheAudit()
{
    QFETCH(int, correct);
    QFETCH(bool, open);
    // The fetched local called open hides the method of the same name, so it is reached through
    // this.
    this->open(QStringLiteral("type=321;actions="));
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::StandardButton(correct));
    child<QPushButton>("btnOK")->click();
    QCOMPARE(window->isVisible(), open);
    // The report is there after both answers, even after No has closed the incident window.
    QVERIFY(window->AuditWindow());
}

void NewIncidentTest::codeButtonsWriteThePickedCode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code"); // picked in the code list; empty: Cancel
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("storedValue"); // the base row's value afterwards

    QTest::newRow("property use") << "sbPropertyUse"
                                  << "419"
                                  << "PROPERTYUSE"
                                  << "419";
    QTest::newRow("mixed use") << "sbMixedUse"
                               << "10"
                               << "MIXEDPROPERTYUSE"
                               << "10";
    QTest::newRow("haz mat") << "sbHazMat"
                             << "1"
                             << "HAZARDOUSMATERIALSRELEASED"
                             << "1";
    // With Cancel nothing is written. The property use was empty in the stored exposure, so it
    // must read empty afterwards.
    QTest::newRow("cancel keeps the code") << "sbPropertyUse"
                                           << ""
                                           << "PROPERTYUSE"
                                           << "";
    QTest::newRow("jurisdiction") << "sbJurisdiction"
                                  << "J1"
                                  << "JURISDICTION"
                                  << "J1";
}

void NewIncidentTest::codeButtonsWriteThePickedCode()
{
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(QString, field);
    QFETCH(QString, storedValue);
    // The heading's number is looked up by its title, so the test does not depend on it. J1 is
    // added before opening, for the jurisdiction row to find.
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                             "TITLE_ID, 'J1', 'North county' FROM FIRECODEHEADING WHERE TITLE = "
                             "'INCIDENT JURISDICTION'"));
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    // True from the start for the Cancel row, which picks nothing. For the others it becomes true
    // once the code is seen in the list, so a missing code is reported as such.
    bool found = code.isEmpty();
    test::ModalDriver::onNextModal([&](QWidget* browser) {
        auto* grid = qobject_cast<QAbstractItemView*>(
            test::ModalDriver::child(browser, QStringLiteral("dbgCodes")));
        QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (!code.isEmpty() && model->index(r, 0).data().toString() == code) {
                grid->setCurrentIndex(model->index(r, 1));
                found = true;
            }
        test::ModalDriver::click(browser, code.isEmpty() ? QStringLiteral("bbCancel")
                                                         : QStringLiteral("bbOK"));
        // If OK did not close the list, it is rejected here. Otherwise the click that opened it
        // would never return and the test would hang instead of failing.
        if (browser->isVisible())
            qobject_cast<QDialog*>(browser)->reject();
    });
    child<QPushButton>(button.toLatin1().constData())->click();
    QTRY_VERIFY(!test::ModalDriver::pending());
    QVERIFY(found);
    QCOMPARE(base(field.toLatin1().constData()), storedValue);
}

void NewIncidentTest::customDictionaryMadeWhenMissing()
{
    QTemporaryDir folder;
    // Neither the file nor the folder "words" exists yet, so both have to be made.
    const QString fileName = folder.filePath(QStringLiteral("words/Custom.vtc"));
    Registry registry(Registry::LocalMachine);
    registry.openKey(QString::fromLatin1(CustomDictionary::registryKey), true);
    // The path is stored before the window is built, as the constructor alone, without FormShow,
    // is expected to create the file.
    registry.writeString(QString::fromLatin1(CustomDictionary::registryValue), fileName);
    QVERIFY(!QFileInfo::exists(fileName));
    TfmNewIncident fresh;
    QVERIFY(QFileInfo::exists(fileName));
    // A size of 0 would also be given for a missing file, so existence is checked first.
    QCOMPARE(QFileInfo(fileName).size(), 0);
}

void NewIncidentTest::reportingPersonPicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("choice"); // "pick", "none" (Select with nobody marked), "exit"
    QTest::addColumn<QVariant>("storedValue");

    QTest::newRow("reporting person") << "sbReportingPerson"
                                      << "PERSONNEL_ID"
                                      << "pick" << QVariant(5);
    QTest::newRow("officer in charge") << "sbOfficer"
                                       << "OFFICERINCHARGE"
                                       << "pick" << QVariant(5);
    QTest::newRow("nobody marked") << "sbReportingPerson"
                                   << "PERSONNEL_ID"
                                   << "none" << QVariant();
    QTest::newRow("exit") << "sbReportingPerson"
                          << "PERSONNEL_ID"
                          << "exit" << QVariant();
}

void NewIncidentTest::reportingPersonPicked()
{
    QFETCH(QString, button);
    QFETCH(QString, column);
    QFETCH(QString, choice);
    QFETCH(QVariant, storedValue);
    // Three different values identify the same person: name 105, personnel key 5 and department
    // number P5. The approval row must store the key 5, while the window shows P5.
    tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) "
                             "VALUES (105, 'TINA', 'MAY', 'TARA')"));
    tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, "
                             "SHIFTCDE, COMPANY_ID) VALUES (5, '12345', 'P5', 105, '1', 'A', "
                             "'E1')"));
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    // The picker opens, then its search form; the list is acted on once searched.
    std::function<void(QWidget*)> onForm;
    // Two modals open one on top of the other. The callback sees the picker first, arms itself
    // again and waits for the search form, which is why it is a named std::function that can refer
    // to itself.
    onForm = [&](QWidget* form) {
        if (form->windowTitle() != QStringLiteral("Personnel Search Form")) {
            test::ModalDriver::onNextModal(onForm);
            return;
        }
        test::ModalDriver::click(form, QStringLiteral("bbOK"));
        // Deferred to the event loop so that the search form can close and the picker fill its
        // list first. The choice is copied, since the timer fires after this callback has
        // returned.
        QTimer::singleShot(0, [choice] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* picker = qobject_cast<TfmSelectPersonnel*>(w);
                // The application may have other top-level widgets, hidden pickers among them;
                // only the visible picker is acted on.
                if (!picker || !w->isVisible())
                    continue;
                if (choice == QLatin1String("exit")) {
                    picker->ExitBtn()->click();
                    return;
                }
                // For "none" this selection is skipped and Select is still pressed below, which
                // must then behave like Exit and choose nobody.
                if (choice == QLatin1String("pick"))
                    picker->DBGrid1()->selectionModel()->select(
                        picker->DBGrid1()->model()->index(0, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
                picker->SelectBtn()->click();
            }
        });
    };
    test::ModalDriver::onNextModal(onForm);
    child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsForms"));
    child<QPushButton>(button.toLatin1().constData())->click();
    QTRY_VERIFY(!test::ModalDriver::pending());
    const Query& approval = dm->tqApproval;
    // A null value stands for no choice. In that case not even an empty approval row may have been
    // started, and there is nothing to save.
    if (storedValue.isNull()) {
        // Nothing was started or changed.
        QVERIFY(approval.isEmpty());
        return;
    }
    QCOMPARE(approval.fieldByName(column).asInteger(), storedValue.toInt());
    // The person shows by the department's personnel number, not the register's key.
    const QString boxes = button == QLatin1String("sbOfficer") ? QStringLiteral("edOfficer")
                                                               : QStringLiteral("edReporting");
    QStringList shown;
    // The box names are put together from the prefix and the part, as in edOfficerNo. The middle
    // name is stored as MAY and shown by its initial M.
    for (const char* part : {"No", "First", "Middle", "Last"})
        shown << child<QLineEdit>(qPrintable(boxes + QLatin1String(part)))->text();
    QCOMPARE(shown, (QStringList{"P5", "TINA", "M", "TARA"}));
    QVERIFY(dm->SaveIncident());
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT %1 FROM INCIDENTAPPR WHERE ID = %2")
                             .arg(column)
                             .arg(this->stored.id))
                 .toInt(),
             storedValue.toInt());
}

void NewIncidentTest::keyBoxesOfAStoredIncidentAreReadOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");

    QTest::newRow("FDID") << "edFDID"
                          << "99999";
    QTest::newRow("incident number") << "edIncidentNo"
                                     << "5";
    QTest::newRow("exposure") << "edExposure"
                              << "5";
    // Block A's state is the department's, as printed; typed here it was never stored.
    QTest::newRow("department's state") << "edFDIDState"
                                        << "SC";
}

void NewIncidentTest::keyBoxesOfAStoredIncidentAreReadOnly()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    open(QStringLiteral("type=321"));
    // Noted before any typing and compared with both tables at the end.
    const QString key =
        QStringLiteral("%1|%2|%3").arg(stored.fdid, stored.incidentNo, stored.exposure);
    auto* edit = child<QLineEdit>(qPrintable(box));
    QVERIFY(edit->isReadOnly());
    const QString before = edit->text();
    edit->setFocus();
    // With the cursor at the end and nothing selected, any key that got through would lengthen the
    // text and show in the comparison.
    edit->end(false);
    QTest::keyClicks(edit, typed);
    QMetaObject::invokeMethod(edit, "editingFinished");
    QCOMPARE(edit->text(), before);
    QVERIFY(!dm->UpdatesPending());
    ScopedAnswerer scope(answers);
    QVERIFY(dm->SaveIncident());
    // The join uses all three parts of the key. If a save changed the key in just one of the two
    // tables, the rows would no longer meet and the list would come back empty.
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT M.FDID, M.INCIDENTNO, M.EXPOSURE FROM "
                                             "FIRE_INCIDENT_MASTER M JOIN "
                                             "FIRE_INCIDENT_BASE_INFORMATION B ON B.FDID = M.FDID "
                                             "AND B.INCIDENTNO = M.INCIDENTNO AND B.EXPOSURE = "
                                             "M.EXPOSURE")),
             QStringList{key});
    QVERIFY(answers.shown().isEmpty());
}

void NewIncidentTest::cancelAsksOnlyWhenSomethingChanged_data()
{
    QTest::addColumn<QString>("change"); // what is done before Cancel
    QTest::addColumn<int>("answer");     // to the cancel question
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("closed");

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    // In the rows where Cancel does not ask, the queued Yes is simply not used.
    QTest::newRow("nothing") << "" << yes << false << true;
    QTest::newRow("a page shown, a box entered and left") << "look" << yes << false << true;
    QTest::newRow("shift typed, Yes drops it") << "shift" << yes << true << true;
    QTest::newRow("shift typed, No keeps the window") << "shift" << no << true << false;
    // The box has not been left, so its text has not gone through the leave handling. Cancel still
    // has to notice it and ask.
    QTest::newRow("shift typed, not yet left") << "typing" << yes << true << true;
    QTest::newRow("status chosen") << "status" << yes << true << true;
    // Posting takes the row out of edit state without writing it to the table, so edit state alone
    // would not reveal this change.
    QTest::newRow("alarm row posted") << "posted" << yes << true << true;
    QTest::newRow("remarks typed") << "remarks" << yes << true << true;
}

void NewIncidentTest::cancelAsksOnlyWhenSomethingChanged()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(bool, closed);
    open(QStringLiteral("type=321"));
    const QString storedShift =
        QStringLiteral("SELECT COALESCE(SHIFT, '-') || '/' || COALESCE(INCIDENTSTATUS, '-') FROM "
                       "FIRE_INCIDENT_BASE_INFORMATION WHERE ID = %1");
    const QString before = tdb->scalar(storedShift.arg(stored.id)).toString();
    // Shows another page and sends the leave signal from a box whose text is unchanged. Neither
    // may count as a change.
    if (change == QLatin1String("look")) {
        child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsSpecifics"));
        auto* shift = child<QLineEdit>("edShift");
        shift->setFocus();
        QMetaObject::invokeMethod(shift, "editingFinished");
        child<QTabWidget>("pcIncident")->setCurrentWidget(child<QWidget>("tsForms"));
    } else if (change == QLatin1String("shift")) {
        type("edShift", QStringLiteral("Q"));
    } else if (change == QLatin1String("typing")) {
        QTest::keyClicks(child<QLineEdit>("edShift"), QStringLiteral("Q"));
    } else if (change == QLatin1String("status")) {
        child<QRadioButton>("rgStatus1")->click();
    } else if (change == QLatin1String("posted")) {
        type("edAlarms", QStringLiteral("3"));
        // The number typed into the alarms box belongs to the call summary row; the post leaves it
        // as a finished but unsaved change.
        dm->tqCallSummary.post();
    } else if (change == QLatin1String("remarks")) {
        QTest::keyClicks(window->findChild<QPlainTextEdit*>(QStringLiteral("meRemarks")),
                         QStringLiteral("smoke"));
    }
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::StandardButton(answer));
    child<QPushButton>("btnCancel")->click();
    const QStringList question{QStringLiteral("If you cancel the report, all changes will be "
                                              "lost. Do you want to cancel?")};
    QCOMPARE(texts(), asks ? question : QStringList());
    QCOMPARE(window->isVisible(), !closed);
    // FormClose comes before the reading, so that anything written while closing would be caught.
    // The narrative table is checked too, because of the remarks row.
    if (closed) {
        window->FormClose();
        QCOMPARE(tdb->scalar(storedShift.arg(stored.id)).toString(), before);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTNARRATIVE")), 0);
    } else {
        QCOMPARE(base("SHIFT"), QStringLiteral("Q"));
    }
}

void NewIncidentTest::addingKeepsTheIncidentsEditsPending_data()
{
    QTest::addColumn<QString>("adding");
    QTest::addColumn<QString>("people");      // INCIDENTPEOPLE rows afterwards
    QTest::addColumn<QStringList>("actions"); // ACTION_TAKEN rows afterwards

    QTest::newRow("person dialog cancelled") << "cancel"
                                             << "0" << QStringList{"86"};
    QTest::newRow("person dialog OK") << "person"
                                      << "1" << QStringList{"86"};
    QTest::newRow("actions picked") << "actions"
                                    << "0" << QStringList{"11", "86"};
}

// Adding a person or actions writes at once, while the incident's own edits wait for OK. The test
// makes two such edits, adds something, and checks that the table has the addition but not the
// edits, before and after Cancel.
void NewIncidentTest::addingKeepsTheIncidentsEditsPending()
{
    QFETCH(QString, adding);
    QFETCH(QString, people);
    QFETCH(QStringList, actions);
    open(QStringLiteral("type=321;actions=86"));
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                             "'2001-01-01 00:00:00')")
                  .arg(stored.id));
    // Joins shift, district and the verification stamps into one text, with '-' for an empty
    // value. A save would change the first two parts, and an audit would remove or renew the stamp
    // from 2001, so one comparison covers them.
    const QString snapshot = QStringLiteral(
        "SELECT COALESCE(B.SHIFT, '-') || '/' || COALESCE(B.DISTRICT, '-') || '/' || "
        "COALESCE((SELECT LIST(V.DATE_STAMP) FROM INCIDENTVERIFIED V WHERE V.ID = B.ID), '-') "
        "FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.ID = %1");
    const QString before = tdb->scalar(snapshot.arg(stored.id)).toString();
    ScopedAnswerer scope(answers);
    type("edShift", QStringLiteral("Q"));
    // Typed and not yet left: written by nobody but OK.
    QTest::keyClicks(child<QLineEdit>("edDistrict"), QStringLiteral("D9"));
    if (adding == QLatin1String("actions")) {
        test::ModalDriver::onNextModal([](QWidget* w) {
            auto* source = w->findChild<QListWidget*>(QStringLiteral("SrcList"));
            for (int r = 0; r < source->count(); ++r)
                if (source->item(r)->data(Qt::UserRole).toString() == QLatin1String("11")) {
                    source->item(r)->setSelected(true);
                    source->setCurrentRow(r);
                }
            // Include works on the selected source items. The stored 86 is already among the
            // chosen ones, so 11 joins it and the expected rows are 11 and 86.
            test::ModalDriver::click(w, QStringLiteral("IncludeBtn"));
            test::ModalDriver::click(w, QStringLiteral("OKBtn"));
        });
        child<QPushButton>("sbActions")->click();
    } else {
        const bool ok = adding == QLatin1String("person");
        test::ModalDriver::onNextModal([ok](QWidget* w) {
            if (ok) {
                auto* type = qobject_cast<QComboBox*>(
                    test::ModalDriver::child(w, QStringLiteral("dblcPersonType")));
                const int index = type->findText(QStringLiteral("Owner"));
                type->setCurrentIndex(index);
                // Emitted by hand, since setting the index in code does not count as a choice by
                // the user.
                emit type->activated(index);
                test::ModalDriver::type(w, QStringLiteral("dbeLastName"), QStringLiteral("SMITH"));
            }
            test::ModalDriver::click(w, ok ? QStringLiteral("bbOK") : QStringLiteral("bbCancel"));
        });
        test::ModalDriver::click(window.get(), QStringLiteral("sbInsertPerson"));
    }
    QTRY_VERIFY(!test::ModalDriver::pending());
    QCOMPARE(texts(), QStringList{});
    // Nothing of the incident's own edits was written: no save, no check, no audit.
    QCOMPARE(tdb->scalar(snapshot.arg(stored.id)).toString(), before);
    QCOMPARE(base("SHIFT"), QStringLiteral("Q"));
    QCOMPARE(
        tdb->scalar(
               QStringLiteral("SELECT COUNT(*) FROM INCIDENTPEOPLE WHERE ID = %1").arg(stored.id))
            .toString(),
        people);
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ACTIONTAKEN FROM ACTION_TAKEN WHERE ID = :ID "
                                             "ORDER BY ACTIONTAKEN"),
                              {{QStringLiteral("ID"), stored.id}}),
             actions);

    // "All changes will be lost": Yes drops the shift and the district; what was added stays.
    answers.queue(QMessageBox::Yes);
    child<QPushButton>("btnCancel")->click();
    QVERIFY(!window->isVisible());
    QCOMPARE(texts(), QStringList{"If you cancel the report, all changes will be lost. Do you "
                                  "want to cancel?"});
    window->FormClose();
    // The edits are dropped without a trace in the base row or the stamps, although the person or
    // action added in between stays stored.
    QCOMPARE(tdb->scalar(snapshot.arg(stored.id)).toString(), before);
}

void NewIncidentTest::aCodeWrittenIsSeenByTheNextOpen_data()
{
    QTest::addColumn<bool>("imported");
    QTest::newRow("code maintenance") << false;
    QTest::newRow("code import") << true;
}

// The code lists are read once and kept for the next openings; a code the program writes
// in between is there the next time.
void NewIncidentTest::aCodeWrittenIsSeenByTheNextOpen()
{
    QFETCH(bool, imported);
    // This first opening is there to have the code lists read and kept. Without it, the second
    // would read them fresh and find the new code in any case.
    open(QStringLiteral("type=321"));
    window->FormClose();
    window.reset();

    const QString title = QStringLiteral("INCIDENT TYPE");
    if (imported) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("codes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Uses the program's own line format, so the test does not fix the layout of the file.
        file.write(FireCodeExchangeFile::FormatLine(
            {title, QStringLiteral("99"), QStringLiteral("Test type")}));
        // Closing writes the buffered text to disk; Import opens the file by its path and would
        // otherwise find it empty.
        file.close();
        QCOMPARE(FireCodeExchangeFile::Import(QStringLiteral("FIRE"), path), 1);
    } else {
        TCodeHeadingPair& codes = *dmFireCodes;
        codes.tqFireCodeHeading.open();
        // The new code takes its place under the heading that is current, as just the code and
        // description are set below. The heading therefore has to be located before append().
        QVERIFY(codes.tqFireCodeHeading.locate(QStringLiteral("TITLE"), title));
        codes.tqFireCodes.append();
        codes.tqFireCodes.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("99"));
        codes.tqFireCodes.fieldByName(QStringLiteral("DESCRIPTION"))
            .setValue(QStringLiteral("Test type"));
        QVERIFY(codes.SaveAll());
        codes.tqFireCodes.close();
        codes.tqFireCodeHeading.close();
    }

    // Stores and opens a second exposure in a new window, within the same run of the program, so
    // the kept lists are the ones in use.
    open(QStringLiteral("type=321"));
    ScopedAnswerer scope(answers);
    type("edIncidentType", QStringLiteral("99"));
    // Silence here means the type was accepted: an unknown code would bring the message that a
    // valid type is required.
    QCOMPARE(texts(), QStringList());
    QCOMPARE(child<QLineEdit>("edIncidentTypeDesc")->text(), QStringLiteral("Test type"));
}

// Supplies the program's entry point for this test class. The .moc file after it is needed because
// the class with Q_OBJECT is declared in a source file and not in a header.
FIRE_TEST_MAIN(NewIncidentTest)
#include "tst_newincident.moc"
