// "Print Fire Incident Forms": the boxes follow the exposure's module rows, the run prints the
// forms in the table's order to one PDF, a preview or a printer chosen once, the arson forms
// need their right, the rescue form reads the rescue rows, and a form that cannot be printed
// is named at the end of the run instead of being lost without a word.
#include "incidents/print/FormPrintRun.h"
#include "incidents/print/TfmPrintIncidentDlg.h"
#include "incidents/print/TRecordChecks.h"
#include "platform/os/Registry.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRunner.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <array>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The build has to define the macro as a string literal, since QStringLiteral takes nothing else.
// init() writes this folder into Reports.ini, and formsNotPrintedAreNamedAtTheEnd() copies its
// report files.
const QString reportsDir = QStringLiteral(FIRE_REPORTS_DIR);

// These are the object names the tests look the boxes up by, so they must match the window.
// enabledBoxes() walks them in this order, and the lists it is compared with have to follow it:
// cbApparatus comes before cbPersonnel.
const QStringList moduleBoxes{"cbBasic",   "cbFire",   "cbStructure", "cbCivilian",
                              "cbService", "cbEMS",    "cbHazMat",    "cbWildland",
                              "cbArson",   "cbRescue", "cbApparatus", "cbPersonnel"};

// A record check query with a fixed answer.
class FixedQuery : public RecordCheckQuery {
public:
    // Either answer can be set without the other, which lets recordChecks() pair rows with a field
    // value that speaks against them.
    FixedQuery(bool rows, QString text) : rows_(rows), text_(std::move(text)) {}
    bool hasRows() const override { return rows_; }
    // The field name is not looked at: the same text comes back for STATUS as for any other
    // column.
    QString fieldText(const QString&) const override { return text_; }

private:
    bool rows_;
    QString text_;
};

// The text of a page as typed: the PDF's ligatures read as their letters.
QString plain(const QStringList& lines)
{
    // Lines are joined with a line break and not a space, which titlesOf() relies on: a title
    // counts only when more text follows it on the same line.
    QString text = lines.join(QLatin1Char('\n'));
    // Each ligature is a single character, so the order of the replacements does not matter: "ffi"
    // is 0xFB03 and not 0xFB00 followed by an i. Without this step a title such as "Fire Specific
    // Form" would not be found when the font joins its f and i.
    text.replace(QChar(0xFB00), QStringLiteral("ff"));
    text.replace(QChar(0xFB01), QStringLiteral("fi"));
    text.replace(QChar(0xFB02), QStringLiteral("fl"));
    text.replace(QChar(0xFB03), QStringLiteral("ffi"));
    text.replace(QChar(0xFB04), QStringLiteral("ffl"));
    return text;
}

// The titles a PDF shows first on its pages, in page order, each once in a row.
QStringList titlesOf(const QString& file, const QStringList& known)
{
    // A page counts for a title when its text begins with that title and a space. A page that
    // begins with none of the known titles adds nothing to the result, so an unknown form shows up
    // as a gap and not as an error.
    QStringList titles;
    for (const QStringList& lines : test::PdfText::pages(file)) {
        const QString text = plain(lines);
        // The comparison with the last title folds a form of several pages into one entry. A form
        // that comes back after another one is listed again, so pages in the order A, A, B, A give
        // A, B, A and a mixed-up run does not go unseen.
        for (const QString& title : known)
            if (text.startsWith(title + QLatin1Char(' ')) &&
                (titles.isEmpty() || titles.last() != title))
                titles << title;
    }
    return titles;
}

// The order here has no effect, because titlesOf() follows the pages. There are more titles than
// module boxes, since the box for service casualties and the one for arson each print a second
// form, the equipment and the juvenile one.
const QStringList allTitles{"Basic Fire Incident",
                            "Fire Specific Form",
                            "Structure Fire Form",
                            "Civilian Casualty Form",
                            "Fire Service Casualty Form",
                            "Fire Service Casualty Equipment Form",
                            "EMS Form",
                            "Hazardous Material Form",
                            "WildLand Fire Form",
                            "Arson Form",
                            "Juvenile FireSetter Form",
                            "Rescue Information",
                            "Apparatus Response Information",
                            "Personnel Response Information"};

} // namespace

class PrintIncidentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordChecks_data();
    void recordChecks();
    void recordCheckFaults();
    void boxesFollowTheData_data();
    void boxesFollowTheData();
    void boxClicks();
    void allToOneFile();
    void cancelledFileDialogWritesNothing();
    void arsonFormsNeedTheRight_data();
    void arsonFormsNeedTheRight();
    void rescueFormPrintsItsVictims();
    void printerAskedOnce();
    void cancelledPrinterPrintsNothing();
    void formsNotPrintedAreNamedAtTheEnd();
    void auditTrailOfThisIncidentOnly();
    void basicFormCarriesEveryBlock();
    void basicFormWithoutRemarksStillPrints();
    void basicFormPrintsOnlyItsExposure();
    void moduleFormCarriesEverySection_data();
    void moduleFormCarriesEverySection();

private:
    test::StoredIncident storeFireWithCrews(int base);
    // An exposure with a value in every block of the basic form; no narrative row when the
    // remarks are empty.
    test::StoredIncident storeEveryBlock(const QString& remarks);
    // The basic form of the exposure printed to a file, its text on one line.
    QString basicFormText(const test::StoredIncident& incident);
    // What module rows point at and the fixture does not store: people, crew members and the
    // descriptions of code lists the database ships empty.
    void storeReferencedRows();
    // The form of one module box printed to a file, its text on one line.
    QString formText(const test::StoredIncident& incident, const QString& box);
    // Opens the window on the incident, ticks the boxes and runs OK to a file; the path the
    // save dialog proposed.
    QString runToFile(const test::StoredIncident& incident, const QStringList& boxes,
                      const QString& answer,
                      const std::function<void(TfmPrintIncidentDlg&)>& prepare = {});
    QStringList enabledBoxes(const test::StoredIncident& incident);
    // An empty list is what most tests ask for after a run: no message came up, so no form was
    // reported as failed.
    QStringList texts() const;

    std::unique_ptr<test::TestSettings> settings_;
    test::WindowTestFixture rig;
    std::unique_ptr<QTemporaryDir> folder_;
    // Lies inside folder_, so it goes when cleanup() drops the folder, and no test finds the PDF
    // of the one before.
    QString pdf_;
};

void PrintIncidentTest::init()
{
    // Comes before the registry is written below and is dropped last in cleanup(), so the settings
    // written by a test stay within its lifetime.
    settings_ = std::make_unique<test::TestSettings>();
    rig.start();
    folder_ = std::make_unique<QTemporaryDir>();
    // The window finds its reports in two steps: ProgramDir in the registry leads to this folder,
    // and PATH in its Reports.ini leads to the report files. A test can therefore swap the reports
    // by writing this one file again.
    test::TestFiles::write(folder_->filePath(QStringLiteral("Reports.ini")),
                           QStringLiteral("[Default]\nPATH=%1\n").arg(reportsDir).toUtf8());
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("ProgramDir"), folder_->path());
    // Only the name is set here. The file does not exist until a run writes it, which lets the
    // cancelled run check that it is still missing.
    pdf_ = folder_->filePath(QStringLiteral("forms.pdf"));
}

void PrintIncidentTest::cleanup()
{
    // The fixture stops before the folder and the settings go, the reverse of the order in init().
    rig.stop();
    folder_.reset();
    settings_.reset();
}

QStringList PrintIncidentTest::texts() const
{
    return rig.texts();
}

// Basic data, a fire, two named civilian casualties and two apparatus with two members each;
// numbers and names drawn from base so that two such incidents differ in every one.
test::StoredIncident PrintIncidentTest::storeFireWithCrews(int base)
{
    const QString b = QString::number(base);
    // Names 1 and 2 are for the casualties and 3 to 6 for the crews. With base 8 they get the keys
    // 81 to 86 and read "First8x1 Last8x1" and so on. They are stored first because the casualty
    // and personnel rows refer to them.
    for (int n = 1; n <= 6; ++n)
        rig.tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES "
                                     "(%1%2, 'Last%1x%2', 'First%1x%2')")
                          .arg(b)
                          .arg(n));
    // The two casualties are one table entry with a bar between its rows. For base 8 the text ends
    // in NAME_ID:81 and NAME_ID:82.
    const test::StoredIncident stored = test::IncidentFixture().store(
        QStringLiteral("FIRESPECIFICS=CAUSEOFIGNITION:1;"
                       "CIVILIAN_CASUALTY=CASUALTYNO:1,NAME_ID:") +
        b + QStringLiteral("1|CASUALTYNO:2,NAME_ID:") + b + QStringLiteral("2"));
    // The apparatus number is the base followed by the unit, 81 and 82 for base 8, while the
    // printed unit name has an x between them, "U8x1", so that it is not mistaken for another
    // number on the page.
    for (int unit = 1; unit <= 2; ++unit) {
        rig.tdb->exec(QStringLiteral("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, "
                                     "APPARATUSID) VALUES (%1, %2%3, '12345', 'U%2x%3')")
                          .arg(stored.id)
                          .arg(b)
                          .arg(unit));
        for (int member = 1; member <= 2; ++member) {
            // Unit 1 gets persons 3 and 4, unit 2 gets 5 and 6: for unit 2 and member 1 it is 2 *
            // 2 + 1 = 5, so with base 8 the key is 85. Numbers 1 and 2 stay with the casualties.
            const QString person = QStringLiteral("%1%2").arg(b).arg(unit * 2 + member);
            rig.tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) "
                                         "VALUES (%1, '12345', 'P%1', %1)")
                              .arg(person));
            // PERSRESPNO starts again at 1 in each unit, so the number alone does not tell two
            // crew members apart. A form that joined by it without the apparatus would mix the
            // crews.
            rig.tdb->exec(QStringLiteral("INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, "
                                         "PERSRESPNO, PERSONNELID) VALUES (%1, %2%3, %4, %5)")
                              .arg(stored.id)
                              .arg(b)
                              .arg(unit)
                              .arg(member)
                              .arg(person));
        }
    }
    return stored;
}

QString PrintIncidentTest::runToFile(const test::StoredIncident& incident, const QStringList& boxes,
                                     const QString& answer,
                                     const std::function<void(TfmPrintIncidentDlg&)>& prepare)
{
    QString proposed;
    // Answers the save dialog as long as it is in scope, so it has to be created before OK is
    // clicked and live until the run is over. An empty answer stands for Cancel.
    ScopedFileAnswerer files([&](const FileRequest& request) {
        proposed = request.proposedPath;
        return answer;
    });
    TfmPrintIncidentDlg window;
    window.SetIncident({incident.fdid, incident.incidentNo, incident.exposure, incident.id});
    // Runs before the window is shown and before a box is ticked, so a test can replace something
    // like ConnectionTest in time for the whole run.
    if (prepare)
        prepare(window);
    window.show();
    // Real clicks are used because the window reacts to them: ticking a box enables OK and changes
    // the other boxes, as boxClicks() shows.
    for (const QString& name : boxes)
        window.findChild<QCheckBox*>(name)->click();
    window.findChild<QRadioButton*>(QStringLiteral("rbFile"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    // Stays empty if the save dialog was not asked for, which is how
    // cancelledFileDialogWritesNothing() knows that there was a dialog to cancel.
    return proposed;
}

QStringList PrintIncidentTest::enabledBoxes(const test::StoredIncident& incident)
{
    TfmPrintIncidentDlg window;
    window.SetIncident({incident.fdid, incident.incidentNo, incident.exposure, incident.id});
    window.show();
    QStringList enabled;
    // cbAll is not in moduleBoxes and is put in front here, so the expected lists begin with it.
    // The names are collected in the order of the walk, and the lists are compared with that
    // order.
    for (const QString& name : QStringList{"cbAll"} + moduleBoxes)
        if (window.findChild<QCheckBox*>(name)->isEnabled())
            enabled << name;
    return enabled;
}

// With "N" the check asks whether the query has rows. With "Y" it asks whether the field differs
// from the value given to the check, which is "A" in recordChecks().
void PrintIncidentTest::recordChecks_data()
{
    QTest::addColumn<QString>("compare");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("holds");
    QTest::newRow("a row") << "N" << true << "" << true;
    QTest::newRow("no row") << "N" << false << "" << false;
    // Rows and field speak against each other on purpose: there is no row, but "B" differs from
    // "A", so the check holds. The next row is the reverse, with a row and an equal field, and
    // does not hold.
    QTest::newRow("field differs") << "Y" << false << "B" << true;
    QTest::newRow("field equals the value") << "Y" << true << "A" << false;
}

void PrintIncidentTest::recordChecks()
{
    QFETCH(QString, compare);
    QFETCH(bool, rows);
    QFETCH(QString, text);
    QFETCH(bool, holds);
    TRecordChecks checks;
    checks.AddRecordCheck(QStringLiteral("9"), QStringLiteral("tqarson"), QStringLiteral("A"),
                          QStringLiteral("STATUS"), compare);
    // The name is made from the key with an R in front, so key "9" becomes "R9".
    QCOMPARE(checks.find(QStringLiteral("9"))->Name, QStringLiteral("R9"));
    // The handler passes out a pointer to this object, so it must be declared outside the handler
    // and outlive the call to CheckRecord().
    const FixedQuery handed(rows, text);
    const TRecordCheck* seen = nullptr;
    // The query is an out parameter: the handler is told which check is running and puts in the
    // query to read. Noting the check as well proves that the handler was called with the one
    // asked for.
    checks.OnRecordCheck = [&](TRecordChecks&, const TRecordCheck& check,
                               const RecordCheckQuery*& query) {
        seen = &check;
        query = &handed;
    };
    QCOMPARE(checks.CheckRecord(QStringLiteral("9"), nullptr), holds);
    QCOMPARE(seen->DataSetName, QStringLiteral("tqarson"));
}

void PrintIncidentTest::recordCheckFaults()
{
    TRecordChecks checks;
    checks.AddRecordCheck(QStringLiteral("1"), QStringLiteral("tqincident"), {}, {},
                          QStringLiteral("N"));
    // Turns a raised error into its text. No error gives an empty string, which matches neither
    // expected message, so a check that fails to raise is noticed.
    const auto raised = [&](const QString& key) {
        try {
            checks.CheckRecord(key, nullptr);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The check for key "1" exists, so what is missing at this point is the handler alone.
    QCOMPARE(raised(QStringLiteral("1")),
             QStringLiteral("Assign the OnRecordCheck Event prior to use"));
    // The handler is set before the second call, and it does nothing. The error for key "2" can
    // then only come from the unknown key and not from a missing handler.
    checks.OnRecordCheck = [](TRecordChecks&, const TRecordCheck&, const RecordCheckQuery*&) {};
    QCOMPARE(raised(QStringLiteral("2")), QStringLiteral("Cannot find the Record Check Component"));
}

void PrintIncidentTest::boxesFollowTheData_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("enabled");
    // The basic form needs no module row, so these two boxes are enabled in each row of the table
    // and the module's own box is added behind them.
    const QStringList basic{"cbAll", "cbBasic"};
    QTest::newRow("basic data only") << "" << basic;
    // A table name with nothing after the equals sign still stores a row of that table, and the
    // row alone enables the box, whatever its fields hold.
    QTest::newRow("fire") << "FIRESPECIFICS=" << basic + QStringList{"cbFire"};
    QTest::newRow("structure") << "FIRESTRUCTURE=" << basic + QStringList{"cbStructure"};
    QTest::newRow("civilian casualty")
        << "CIVILIAN_CASUALTY=CASUALTYNO:1" << basic + QStringList{"cbCivilian"};
    QTest::newRow("service casualty")
        << "SERVICE_CASUALTY_INCIDENT=CASUALTYNO:7" << basic + QStringList{"cbService"};
    QTest::newRow("ems") << "EMS=PATIENTNUMBER:7" << basic + QStringList{"cbEMS"};
    QTest::newRow("hazmat") << "HAZMATINCIDENT=HAZMATNO:7" << basic + QStringList{"cbHazMat"};
    QTest::newRow("wildland") << "WILDLANDINCIDENT=" << basic + QStringList{"cbWildland"};
    QTest::newRow("arson") << "ARSON=" << basic + QStringList{"cbArson"};
    QTest::newRow("rescue") << "RESCUE=PATIENTNUMBER:7" << basic + QStringList{"cbRescue"};
    // One apparatus row enables two boxes. No crew member is stored here, so the personnel box
    // depends on the apparatus and not on PERSONNELRESPONSE.
    QTest::newRow("apparatus") << "APPARATUSRESPONSE=APPARATUSNO:7"
                               << basic + QStringList{"cbApparatus", "cbPersonnel"};
}

void PrintIncidentTest::boxesFollowTheData()
{
    QFETCH(QString, description);
    QFETCH(QStringList, enabled);
    const test::StoredIncident incident = test::IncidentFixture().store(description);
    QCOMPARE(enabledBoxes(incident), enabled);
}

void PrintIncidentTest::boxClicks()
{
    const test::StoredIncident incident =
        test::IncidentFixture().store(QStringLiteral("FIRESPECIFICS="));
    TfmPrintIncidentDlg window;
    window.SetIncident({incident.fdid, incident.incidentNo, incident.exposure, incident.id});
    window.show();
    const auto box = [&](const char* name) {
        return window.findChild<QCheckBox*>(QLatin1String(name));
    };
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("bbOK"));
    // Nothing is ticked when the window opens, so OK is off until the first box is clicked and
    // goes off again at the end, when cbAll is cleared and no box is left.
    QVERIFY(!ok->isEnabled());
    box("cbAll")->click();
    QVERIFY(ok->isEnabled());
    // A single form and "all" exclude each other in both directions: this click takes the tick
    // from cbAll, and the later click on cbAll takes it from cbFire and cbBasic. Single forms can
    // be ticked side by side.
    box("cbFire")->click();
    QVERIFY(!box("cbAll")->isChecked());
    box("cbBasic")->click();
    QVERIFY(box("cbFire")->isChecked() && box("cbBasic")->isChecked());
    box("cbAll")->click();
    QVERIFY(box("cbAll")->isChecked());
    QVERIFY(!box("cbFire")->isChecked() && !box("cbBasic")->isChecked());
    box("cbAll")->click();
    QVERIFY(!ok->isEnabled());
    // None of the clicks above touched the target, so this is the choice the window starts with.
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("rbWindow"))->isChecked());
}

void PrintIncidentTest::allToOneFile()
{
    // A second incident that is not printed. Its names and units carry a 7 where the printed one
    // has an 8, so a query that forgets the incident brings "Last7x" or "U7x1" onto the pages.
    const test::StoredIncident other = storeFireWithCrews(7);
    const test::StoredIncident incident = storeFireWithCrews(8);
    const QString proposed = runToFile(incident, {"cbAll"}, pdf_);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // The proposed name is made of department, incident number and exposure, and the exposure is 0
    // for an incident stored without one.
    QVERIFY(proposed.endsWith(QStringLiteral("/12345-%1-0.pdf").arg(incident.incidentNo)));
    // Ticking cbAll prints the forms that have data: the incident has a fire, casualties and
    // crews, so five of the titles appear, and the forms without rows are left out without a
    // message.
    QCOMPARE(titlesOf(pdf_, allTitles),
             (QStringList{"Basic Fire Incident", "Fire Specific Form", "Civilian Casualty Form",
                          "Apparatus Response Information", "Personnel Response Information"}));
    const QList<QStringList> pages = test::PdfText::pages(pdf_);
    QString all;
    for (const QStringList& page : pages) {
        // The incident number has to be on each page and not just the first, so that a loose sheet
        // can be matched to its incident.
        QVERIFY(page.join(QLatin1Char(' ')).contains(incident.incidentNo));
        all += page.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // Casualties are 1 and 2, the crew of U8x1 is 3 and 4, and that of U8x2 is 5 and 6. A form
    // that stopped after its first row would lack one of them.
    for (const char* text :
         {"First8x1 Last8x1", "First8x2 Last8x2", "U8x1", "U8x2", "First8x3 Last8x3",
          "First8x4 Last8x4", "First8x5 Last8x5", "First8x6 Last8x6"})
        QVERIFY2(all.contains(QLatin1String(text)), text);
    QVERIFY(!all.contains(other.incidentNo));
    QVERIFY(!all.contains(QStringLiteral("Last7x")));
    QVERIFY(!all.contains(QStringLiteral("U7x1")));
}

void PrintIncidentTest::cancelledFileDialogWritesNothing()
{
    const test::StoredIncident incident =
        test::IncidentFixture().store(QStringLiteral("FIRESPECIFICS="));
    // The path proposed is not empty, so the dialog did come up. Without this check the test would
    // also pass if the run had ended before asking.
    QVERIFY(!runToFile(incident, {"cbAll"}, QString()).isEmpty());
    QVERIFY(!QFile::exists(pdf_));
    // Looks for a PDF of any name in the folder, as a run that fell back to another file name
    // would pass the check before.
    QVERIFY(QDir(folder_->path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    QVERIFY(texts().isEmpty());
}

// The arson box brings two forms, so the right adds two titles. Without it both are missing, and
// the test also expects no message: forms left out for want of the right are not reported as
// failed.
void PrintIncidentTest::arsonFormsNeedTheRight_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QStringList>("titles");
    const QStringList withArson{"Basic Fire Incident", "Fire Specific Form", "Arson Form",
                                "Juvenile FireSetter Form"};
    const QStringList without{"Basic Fire Incident", "Fire Specific Form"};
    QTest::newRow("all, with the right") << QStringList{"cbAll"} << true << withArson;
    QTest::newRow("all, without") << QStringList{"cbAll"} << false << without;
    QTest::newRow("the boxes, with the right")
        << QStringList{"cbBasic", "cbFire", "cbArson"} << true << withArson;
    QTest::newRow("the boxes, without")
        << QStringList{"cbBasic", "cbFire", "cbArson"} << false << without;
}

void PrintIncidentTest::arsonFormsNeedTheRight()
{
    QFETCH(QStringList, boxes);
    QFETCH(bool, granted);
    QFETCH(QStringList, titles);
    // The right is given before the window is built. Without a call the right is missing, so the
    // other case needs no step of its own.
    if (granted)
        test::TestAccess::grant(0, 0, 9, 1);
    // No juveniles: the juvenile form prints all the same.
    const test::StoredIncident incident =
        test::IncidentFixture().store(QStringLiteral("FIRESPECIFICS=;ARSON="));
    runToFile(incident, boxes, pdf_);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(titlesOf(pdf_, allTitles), titles);
}

void PrintIncidentTest::rescueFormPrintsItsVictims()
{
    // The rescue row refers to this name, so it has to be stored before the incident. The form
    // prints the first name before the last, "Rona Waters".
    rig.tdb->exec(QStringLiteral(
        "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (501, 'Waters', 'Rona')"));
    const test::StoredIncident incident =
        test::IncidentFixture().store(QStringLiteral("RESCUE=PATIENTNUMBER:31,NAME_ID:501"));
    runToFile(incident, {"cbRescue"}, pdf_);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(titlesOf(pdf_, allTitles), QStringList{"Rescue Information"});
    QVERIFY(test::PdfText::page(pdf_, 1)
                .join(QLatin1Char(' '))
                .contains(QStringLiteral("Rona Waters")));
}

void PrintIncidentTest::printerAskedOnce()
{
    const test::StoredIncident incident = storeFireWithCrews(8);
    const QString printed = folder_->filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    TfmPrintIncidentDlg window;
    window.SetIncident({incident.fdid, incident.incidentNo, incident.exposure, incident.id});
    window.show();
    // Three forms are ticked so that a run asking for the printer per form would have two more
    // chances to show a dialog.
    for (const char* name : {"cbBasic", "cbFire", "cbApparatus"})
        window.findChild<QCheckBox*>(QLatin1String(name))->click();
    window.findChild<QRadioButton*>(QStringLiteral("rbPrinter"))->setChecked(true);
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // Adds 1 only if the window really is a print dialog. A message box in its place would
        // leave the count at 0 and fail the test.
        dialogs += qobject_cast<QPrintDialog*>(dialog) != nullptr;
        // The widgets are found by the object names inside Qt's own print dialog, so this step
        // depends on that dialog being used and not a native one.
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->count() - 1); // print to a PDF file
        dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(printed);
        // Any later dialog would be counted, and cancelled.
        ModalDriver::onNextModal(
            [&](QWidget* later) {
                // This second handler is set from inside the first and before accept(), because
                // printing goes on as soon as the dialog closes. A further dialog is counted and
                // rejected, so the test ends with a wrong count and does not hang.
                ++dialogs;
                static_cast<QDialog*>(later)->reject();
            },
            2000);
        static_cast<QDialog*>(dialog)->accept();
    });
    window.findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    // The second handler is not expected to fire, so the test waits until it has run out. The 4000
    // ms leave room for the 2000 it was given. It refers to local variables, so the test must not
    // return while it is still waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!ModalDriver::pending(), 4000);
    QCOMPARE(dialogs, 1);
    QVERIFY(!window.isVisible());
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Each form is a print job of its own on the one printer: the file holds the last.
    QCOMPARE(titlesOf(printed, allTitles), QStringList{"Apparatus Response Information"});
}

void PrintIncidentTest::cancelledPrinterPrintsNothing()
{
    const test::StoredIncident incident =
        test::IncidentFixture().store(QStringLiteral("FIRESPECIFICS="));
    int dialogs = 0;
    TfmPrintIncidentDlg window;
    window.SetIncident({incident.fdid, incident.incidentNo, incident.exposure, incident.id});
    window.show();
    window.findChild<QCheckBox*>(QStringLiteral("cbAll"))->click();
    window.findChild<QRadioButton*>(QStringLiteral("rbPrinter"))->setChecked(true);
    // The first dialog is rejected and another handler is left behind. If Cancel ended just the
    // one form, the next form would ask again and the count would be 2.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        ++dialogs;
        ModalDriver::onNextModal(
            [&](QWidget* later) {
                ++dialogs;
                static_cast<QDialog*>(later)->reject();
            },
            1000);
        static_cast<QDialog*>(dialog)->reject();
    });
    window.findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    // Waits for the second handler to run out, as in printerAskedOnce(), here with 3000 ms against
    // its 1000.
    QTRY_VERIFY_WITH_TIMEOUT(!ModalDriver::pending(), 3000);
    QCOMPARE(dialogs, 1);
    // Cancelling the printer closes the window just as a finished run does, and it is not reported
    // as a failure.
    QVERIFY(!window.isVisible());
    QVERIFY(texts().isEmpty());
}

void PrintIncidentTest::formsNotPrintedAreNamedAtTheEnd()
{
    // A report folder whose fire form lacks the columns its selection names.
    QTemporaryDir reports;
    // All reports are copied so that a single one can be replaced while the other forms still
    // print, which keeps the build's report folder unchanged.
    for (const QString& file : QDir(reportsDir).entryList({QStringLiteral("*.rpt")}))
        QFile::copy(reportsDir + QLatin1Char('/') + file, reports.filePath(file));
    QFile::remove(reports.filePath(QStringLiteral("ViewFireIncident.rpt")));
    // The query returns ID alone, while the selection for this form names a column of its table
    // that is then missing. The form fails with "which its query does not return", though the file
    // itself can be read.
    test::TestFiles::write(reports.filePath(QStringLiteral("ViewFireIncident.rpt")),
                           R"({"format": "fire-report", "title": "Fire",
  "query": "SELECT ID FROM FIRESPECIFICS",
  "bands": {"detail": {"height": 14, "elements": [{"type": "text", "text": "{ID}"}]}}})");
    // Writes over the file from init(), so PATH now leads to the changed copy. This has to happen
    // before runToFile() builds its window.
    test::TestFiles::write(folder_->filePath(QStringLiteral("Reports.ini")),
                           QStringLiteral("[Default]\nPATH=%1\n").arg(reports.path()).toUtf8());
    const test::StoredIncident incident = storeFireWithCrews(8);
    // Counts how often the connection is tested, once for each form. Calls 1 and 2 succeed for the
    // basic and the fire form, call 3 fails for the civilian casualties, and 4 and 5 succeed for
    // apparatus and personnel.
    int connections = 0;
    runToFile(incident, {"cbAll"}, pdf_, [&](TfmPrintIncidentDlg& window) {
        // The connection fails for the civilian casualty form, the third asked.
        window.ConnectionTest = [&] { return ++connections != 3; };
    });
    // The two failed forms are the second and third, and those behind them are still in the file:
    // a failure does not stop the run.
    QCOMPARE(titlesOf(pdf_, allTitles),
             (QStringList{"Basic Fire Incident", "Apparatus Response Information",
                          "Personnel Response Information"}));
    // Both failures come in one message, each as the form's title, a colon and the reason. A
    // message per form would give 2 here.
    QCOMPARE(texts().size(), 1);
    const QString text = texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("These forms were not printed:")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Fire Specific Form: The report \"Fire Specific Form\"")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("which its query does not return")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Civilian Casualty Form: Error Connecting")),
             qPrintable(text));
}

void PrintIncidentTest::auditTrailOfThisIncidentOnly()
{
    const test::StoredIncident incident = test::IncidentFixture().store(QString());
    rig.tdb->exec(QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME) VALUES (41, 'KESTREL')"));
    // The incident number and the user are the same in each row, so the rows differ just in
    // department, time and form name.
    const auto trail = [&](int id, const char* fdid, const char* at, const char* form) {
        rig.tdb->exec(
            QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, "
                           "USERID, DATETIME, FORMNAME, FDID) VALUES (%1, '%2', 41, "
                           "'%3', '%4', '%5')")
                .arg(id)
                .arg(incident.incidentNo, QLatin1String(at), QLatin1String(form),
                     QLatin1String(fdid)));
    };
    // The later entry gets the lower id. On paper "Created" of 1 May must stand before "Edited" of
    // 2 May, which works only if the report sorts by time and not by id.
    trail(9001, "12345", "2013-05-02 09:00:00", "Edited");
    trail(9002, "12345", "2013-05-01 10:00:00", "Created");
    // Has the same incident number but another department, so it stays off the page only if the
    // report filters by FDID as well.
    trail(9003, "99999", "2013-05-01 11:00:00", "Elsewhere");
    // The button opens the preview with no question asked.
    TfmPrintIncidentDlg window;
    window.SetIncident({incident.fdid, incident.incidentNo, incident.exposure, incident.id});
    window.show();
    bool previewed = false;
    // The preview is modal, so the handler that closes it has to be waiting before the button is
    // clicked.
    ModalDriver::onNextModal([&](QWidget* preview) {
        previewed = qobject_cast<fire::ReportPreview*>(preview) != nullptr;
        static_cast<QDialog*>(preview)->reject();
    });
    window.findChild<QPushButton*>(QStringLiteral("bbAuditTrail"))->click();
    QVERIFY(previewed);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // What it shows: the parameters the button hands over.
    ReportRunner runner;
    // The preview cannot be read as text here, so the same report is printed to a PDF with the
    // incident number and the department as its parameters. The exposure is not one of them.
    runner.setParameterValues({{QStringLiteral("INCIDENTNO"), incident.incidentNo},
                               {QStringLiteral("FDID"), incident.fdid}});
    runner.toPdf(reportsDir + QStringLiteral("/AuditTrail.rpt"), pdf_);
    const QStringList lines = test::PdfText::page(pdf_, 1);
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QStringLiteral("Elsewhere")));
    // The row stores user 41, and the page shows the name from OVUSERS. The time is printed with
    // the month first and without seconds.
    const qsizetype created = all.indexOf(QStringLiteral("05/01/2013 10:00 KESTREL Created"));
    const qsizetype edited = all.indexOf(QStringLiteral("05/02/2013 09:00 KESTREL Edited"));
    // A missing text gives -1. The first part rules that out for "Created", and "Edited" has to be
    // greater, so it cannot be missing either.
    QVERIFY2(created >= 0 && edited > created, qPrintable(all));
}

test::StoredIncident PrintIncidentTest::storeEveryBlock(const QString& remarks)
{
    // The rows the incident refers to by key, stored ahead of it: names before personnel, and the
    // zip code before the location and the address. The special study code takes its TITLE_ID from
    // the heading, so no number of the code tables is fixed here.
    for (const char* sql :
         {"INSERT INTO FDID (FDID, STATE, NAME) VALUES ('12345', 'NC', 'Quellin Fire')",
          "INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('ST9', '12345', 'Riverside')",
          "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27501', 'Quellin', 'NC')",
          "INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, PRE_DIRECTIONAL, "
          "STREET_NAME, STREET_SUFFIX, UNIT_NUMBER, APN) VALUES (641, '27501', 412, 'N', "
          "'Juniper', 'AVE', '3B', 'APN-77')",
          "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (601, 'Marsh', 'Dana')",
          "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (602, 'Ortiz', 'Lee')",
          "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (603, 'Quint', 'Harold')",
          "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES (611, '12345', 'P611', "
          "601)",
          "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES (612, '12345', 'P612', "
          "602)",
          "INSERT INTO ADDRESS (ADDRESS_ID, PRIMARY_STREET_NUMBER, STREET_NAME, ZIP_CODE) VALUES "
          "(621, 88, 'Birch', '27501')",
          "INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, AREA_CODE, PHONE_NUMBER) VALUES (631, '919', "
          "'5550123')",
          "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT TITLE_ID, '7', 'Smoke alarm "
          "study' FROM FIRECODEHEADING WHERE TITLE = 'SPECIAL STUDIES'"})
        rig.tdb->exec(QString::fromLatin1(sql));
    // Keys in small letters are the fixture's own, and a table name in capitals starts a module
    // row. Within the resources and within the casualties no two numbers are alike, so a form that
    // reads the wrong column prints a wrong figure: 3 and 11 for suppression, 1 and 2 for EMS, 4
    // and 5 for others.
    QString description = QStringLiteral(
        "type=111;aid=1;loctype=2;cross=Elm Street;actions=11,86;propertyuse=419;"
        "propertyloss=1500;contentsloss=250;propertyvalue=90000;contentsvalue=15000;"
        "civdeaths=3;civinjuries=1;fsinjuries=2;detector=1;controlled=10:30;"
        "INCIDENTAID=INCIDENTAIDID:1,FDIDAID:54321,FDIDSTATE:SC,DEPARTMENTALINCIDENTNO:0000777;"
        "CALL_SUMMARY=NOOFALARMS:2,NOOFSUPPRESSIONAPPARATUS:3,NOOFSUPPRESSIONPERSONNEL:11,"
        "NOOFEMSAPPARATUS:1,NOOFEMSPERSONNEL:2,NOOFOTHERAPPARATUS:4,NOOFOTHERPERSONNEL:5;"
        "SPECIALSTUDIES=SPECIALSTUDYSEQNO:1,SPECIALSTUDYCODE:7;"
        "INCIDENTPEOPLE=SEQUENCE:1,PERSONTYPE:O,NAME_ID:603,ADDRESS_ID:621,PHONE_NUMBER_ID:631;"
        "INCIDENTAPPR=INCIDENTAPPROVALID:1,OFFICERINCHARGE:611,PERSONNEL_ID:612,"
        "DATEAPPROVED:2013-05-03,DATEREPORTED:2013-05-02");
    // The remarks become part of the description, where a semicolon ends an entry, so the text
    // passed in has to do without one.
    if (!remarks.isEmpty())
        description +=
            QStringLiteral(";INCIDENTNARRATIVE=INCIDENTREMARKSID:9001,REMARKS:") + remarks;
    const test::StoredIncident stored = test::IncidentFixture().store(description);
    // What the fixture has no key for, as the incident window stores it.
    rig.tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET COMPANY_ID = 'ST9' WHERE "
                                 "INCIDENTNO = '%1'")
                      .arg(stored.incidentNo));
    // Each statement has the one place holder for the ID. The dispatch and en route times lie a
    // minute apart, 10:01 and 10:02, so that swapped columns are noticed.
    for (const char* sql :
         {"UPDATE FIRE_INCIDENT_BASE_INFORMATION SET LOCATION_ID = 641, SHIFT = 'B', "
          "DISTRICT = 'D4', HAZARDOUSMATERIALSRELEASED = '1', MIXEDPROPERTYUSE = '40' WHERE ID = "
          "%1",
          "UPDATE INCIDENTADDRESS SET CENSUSTRACT = '4412.1', DIRECTIONS = 'Behind the mill', "
          "USNATIONALGRID = '17SQV1234' WHERE ID = %1",
          "UPDATE ALARM_STATISTICS SET DISPATCHDATE = '2013-05-01 10:01', ENROUTEDATE = "
          "'2013-05-01 10:02' WHERE ID = %1"})
        rig.tdb->exec(QString::fromLatin1(sql).arg(stored.id));
    return stored;
}

QString PrintIncidentTest::basicFormText(const test::StoredIncident& incident)
{
    return formText(incident, QStringLiteral("cbBasic"));
}

QString PrintIncidentTest::formText(const test::StoredIncident& incident, const QString& box)
{
    // The file is written again on each call, so the text belongs to the last form printed in this
    // test.
    runToFile(incident, {box}, pdf_);
    QString all;
    for (const QStringList& page : test::PdfText::pages(pdf_))
        all += plain(page) + QLatin1Char('\n');
    // Line breaks and runs of blanks become single blanks, also between pages. An expected text
    // may therefore run over the end of a line, and the column widths of the form do not matter to
    // the tests.
    return all.simplified();
}

void PrintIncidentTest::basicFormCarriesEveryBlock()
{
    QStringList words;
    for (int i = 0; i < 12; ++i)
        words << QStringLiteral("Crews laid line %1 to the second floor").arg(i);
    const QString remarks = words.join(QLatin1Char(' ')) + QStringLiteral(" and ended the call");
    const test::StoredIncident incident = storeEveryBlock(remarks);
    const QString printed = basicFormText(incident);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Pairs of a block's name and the texts it must show. The name is used just for the failure
    // message. The texts include the label, such as "EMS Personnel 2", because a bare 2 would be
    // found in many places.
    const std::vector<std::pair<const char*, QStringList>> blocks{
        {"A key",
         {"State NC", "FDID 12345", "Incident No " + incident.incidentNo, "Exposure 0",
          "Incident Date 05/01/2013 10:00", "Station ST9 Riverside"}},
        {"B location",
         {"Location Type Intersection", "Census Tract 4412.1", "Address 412 N Juniper AVE Unit 3B",
          "City, State, Zip Quellin, NC 27501", "Cross Street Elm Street",
          "Directions Behind the mill", "US National Grid 17SQV1234", "APN-77"}},
        {"C incident type", {"Incident Type 111 Building fire"}},
        {"D aid", {"Mutual Aid Received", "Aid Departments 54321 SC Incident 0000777"}},
        {"E dates, times, shift, alarms, studies",
         {"Alarm 05/01/2013 10:00", "Dispatch 05/01/2013 10:01", "En Route 05/01/2013 10:02",
          "Arrival 05/01/2013 10:05", "Controlled 05/01/2013 10:30",
          "Last Unit Cleared 05/01/2013 11:00", "Shift B", "Alarms 2", "District D4",
          "Special Studies 7 Smoke alarm study"}},
        {"F actions taken", {"11 Extinguishment by fire service personnel", "86 Investigate"}},
        {"G resources and losses",
         {"Suppression Apparatus 3", "Suppression Personnel 11", "EMS Apparatus 1",
          "EMS Personnel 2", "Other Apparatus 4", "Other Personnel 5", "Property Loss 1500",
          "Contents Loss 250", "Property Value 90000", "Contents Value 15000"}},
        {"H casualties, detector, hazmat",
         {"Fire Service Deaths 0", "Fire Service Injuries 2", "Civilian Deaths 3",
          "Civilian Injuries 1", "Detector Alerted Yes", "HazMat Release 1 Natural gas"}},
        {"I mixed use", {"Mixed Use 40 Residential use"}},
        {"J property use", {"Property Use 419 1 or 2 family dwelling"}},
        {"K people", {"Harold Quint", "(919) 5550123", "88 Birch", "Quellin, NC 27501"}},
        {"L remarks", {"L Remarks Crews laid line 0 to the second floor", "and ended the call"}},
        {"M authorization",
         {"Officer in Charge P611 Dana Marsh", "Date 05/03/2013",
          "Member Making Report P612 Lee Ortiz", "Date 05/02/2013"}},
    };
    // Stops at the first text that is missing and prints the block, the text and the whole page,
    // so the place can be found without opening the PDF.
    for (const auto& [block, expected] : blocks)
        for (const QString& text : expected)
            QVERIFY2(
                printed.contains(text),
                qPrintable(
                    QStringLiteral("%1: \"%2\" in %3").arg(QLatin1String(block), text, printed)));
    // The whole narrative, broken into lines, not cut off at the first.
    for (const QString& sentence : words)
        QVERIFY2(printed.contains(sentence), qPrintable(sentence));
}

void PrintIncidentTest::basicFormWithoutRemarksStillPrints()
{
    // With no remarks storeEveryBlock() leaves out the narrative row, so the form has to cope with
    // a missing row and not just an empty text.
    const QString printed = basicFormText(storeEveryBlock(QString()));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // "L Remarks M Authorization" can only be found if nothing stands between the two headings. It
    // proves both that the empty block prints no text and that the form goes on after it.
    for (const char* text : {"Basic Fire Incident", "A Key", "Incident Type 111 Building fire",
                             "L Remarks M Authorization", "Officer in Charge P611 Dana Marsh"})
        QVERIFY2(printed.contains(QLatin1String(text)), qPrintable(printed));
}

void PrintIncidentTest::basicFormPrintsOnlyItsExposure()
{
    // Exposure 0 of the incident, stored only so that its values can turn up in the wrong place.
    // Its street and action differ from those of exposure 1.
    const test::StoredIncident base =
        test::IncidentFixture().store(QStringLiteral("cross=Cedar Lane;actions=11"));
    // Takes over the number of the first incident, so the two share it and differ in exposure and
    // ID. The comparison below makes sure that the fixture kept the number.
    const test::StoredIncident exposure = test::IncidentFixture().store(
        QStringLiteral("number=%1;exposure=1;cross=Walnut Court;actions=86").arg(base.incidentNo));
    QCOMPARE(exposure.incidentNo, base.incidentNo);
    const QString printed = basicFormText(exposure);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    for (const char* text : {"Exposure 1", "Walnut Court", "86 Investigate"})
        QVERIFY2(printed.contains(QLatin1String(text)), qPrintable(printed));
    // "Extinguishment" is the description of code 11, which only exposure 0 has. Code 86 of the
    // printed exposure reads "Investigate".
    for (const char* text : {"Exposure 0", "Cedar Lane", "Extinguishment"})
        QVERIFY2(!printed.contains(QLatin1String(text)), qPrintable(printed));
}

void PrintIncidentTest::moduleFormCarriesEverySection_data()
{
    // The box to tick, by its object name. cbArson comes twice: once for the arson form with its
    // lists, and once with a bare ARSON row and two juveniles for the juvenile form.
    QTest::addColumn<QString>("box");
    // A semicolon ends an entry, a bar starts another row of the same table, and commas part the
    // fields. CODE:31|CODE:54 is two rows, while the colon in a time such as 10:06 stays part of
    // the value. Rows that belong to another follow it directly: of the two juveniles, the first
    // has the risk codes 2 and 1 and the second has code 3.
    QTest::addColumn<QString>("stored"); // the exposure, as IncidentFixture describes it
    // The texts are looked up one by one, so their order in the list is not checked. The order
    // within a list on the form is checked where one text holds several codes: the motivations are
    // stored as number 902 with code 12 before 901 with code 11, and must print as "11 Extortion;
    // 12 Labor unrest".
    QTest::addColumn<QStringList>("printed");
    // Every section the fire window stores, its lists and mobile property included: the form
    // used to stop after E.
    QTest::newRow("fire")
        << "cbFire"
        << "type=111;FIRESPECIFICS=NUMBERRESIDENTIAL:3,NOTRESIDENTIALFLAG:1,NUMBERBUILDINGS:2,"
           "NOTBUILDINGFLAG:1,ACRESBURNED:12.5,LESSTHANONEACRE:1,AREAOFORIGIN:24,HEATSOURCE:12,"
           "ITEMFIRSTIGNITED:76,TYPEOFMATERIALIGNITED:47,CONFINEDTOOBJECTOFORIGIN:1,"
           "CAUSEOFIGNITION:2,EXPOSUREREPORT:1,AGEOFPERSON:47,SEXOFPERSON:2,"
           "MOBILEPROPERTYINVFLAG:3;"
           "ONSITEMATERIALS=MATERIALCODE:381,MATERIALBULDSTORAGEFLAG:1,MATERIALPROCESSINGFLAG:2,"
           "MATERIALPACKAGEDFLAG:3,MATERIALREPAIRFLAG:4;"
           "FACTORSCONTRIBUTINGTOIGNITION=CODE:31|CODE:54;HUMANFACTORS=CODE:4;"
           "EQUIPMENTINVOLVED=EQUIPMENTTYPE:211,EQUIPMENTPOWER:12,EQUIPMENTPORTABILITY:1,"
           "BRAND:Kenmore,MODEL:KX-200,SERIALNO:SN4471,EQUIPMENTYEAR:2004;"
           "SUPPRESSIONFACTORS=CODE:412;"
           "MOBILEPROPERTY=PROPERTYTYPE:12,MAKE:FO,MODEL:Ranger,MOBILEYEAR:1999,PLATE:XYZ1234,"
           "STATE:NC,VIN:1FTCR10A8VUA12345"
        << QStringList{"Residential Units 3",
                       "No Residential Units Yes",
                       "Buildings Involved 2",
                       "No Buildings Involved Yes",
                       "Acres Burned 12.5",
                       "Below One Acre Yes",
                       "C On-Site Materials Materials 381",
                       "bulk storage or warehousing",
                       "processing or manufacturing",
                       "packaged goods for sale",
                       "repair or service",
                       "Area of Origin 24",
                       "Heat Source 12",
                       "Item First Ignited 76",
                       "Type of Material 47",
                       "Confined to Object Yes",
                       "Cause 2",
                       "Exposure Report Yes",
                       "E2 Factors Contributing to Ignition Factors 31",
                       "54",
                       "E3 Human Factors Human Factors 4",
                       "Age 47",
                       "Sex Female",
                       "F Equipment Involved in Ignition Equipment 211",
                       "Power 12",
                       "Portable",
                       "Brand Kenmore",
                       "Model KX-200",
                       "Serial # SN4471",
                       "Year 2004",
                       "G Fire Suppression Factors Factors 412",
                       "H1 Mobile Property Involved Mobile Property Involved in ignition and "
                       "burned",
                       "H2 Mobile Property Mobile Property 12",
                       "Make FO",
                       "Model Ranger",
                       "Year 1999",
                       "License Plate XYZ1234",
                       "State NC",
                       "VIN 1FTCR10A8VUA12345"};
    // The structure window's detector and extinguishment dialogs and its damage counts; the
    // detector's presence used to be printed as a detector type.
    QTest::newRow("structure")
        << "cbStructure"
        << "type=111;FIRESTRUCTURE=STRUCTURETYPE:1,STRUCTURESTATUS:2,STORIESABOVEGRADE:3,"
           "STORIESBELOWGRADE:1,BUILDINGLENGTH:120,BUILDINGWIDTH:80,TOTALSQUAREFEET:9600,"
           "STORYOFFIREORIGIN:2,FIREORIGINBELOWGRADE:1,FIRESPREAD:3,NOFLAMESPREAD:0,"
           "STORIESDAMAGEDMINOR:4,STORIESDAMAGEDSIGNIFICANT:5,STORIESDAMAGEDHEAVY:6,"
           "STORIESDAMAGEDEXTREME:7,ITEMCONTRIBUTINGTOSPREAD:17,"
           "MATERIALCONTRIBUTINGTOSPREAD:71,DETECTORPRESENCE:1,DETECTORTYPE:3,"
           "DETECTORPOWER:2,DETECTOROPERATION:1,DETECTOREFFECTIVENESS:2,"
           "DETECTORFAILUREREASON:4,AESPRESENCE:2,AESTYPE:5,AESOPERATION:3,NUMBERSPRINKLERS:12,"
           "AESFAILUREREASON:6"
        << QStringList{"Structure Type 1",
                       "Building Status 2",
                       "Stories Above Grade 3",
                       "Stories Below Grade 1",
                       "Length 120",
                       "Width 80",
                       "Total Square Feet 9600",
                       "Story of Origin 2",
                       "Below Grade Yes",
                       "Fire Spread 3",
                       "No Flame Spread No",
                       "Stories Damaged Minor 4",
                       "Significant 5",
                       "Heavy 6",
                       "Extreme 7",
                       "Item Contributing 17",
                       "Material Contributing 71",
                       "Detector Present",
                       "Detector Type 3",
                       "Detector Power 2",
                       "Detector Operation 1",
                       "Effectiveness 2",
                       "Failure Reason 4",
                       "AES Partial",
                       "AES Type 5",
                       "AES Operation 3",
                       "Sprinkler Heads 12",
                       "AES Failure Reason 6"};
    // Flags are expected as words, so MONTHSFLAG 1 reads "Yes" and POSTARRIVALARREST 0 reads "No"
    // and does not stay blank. GENDER 2 becomes "Female". The patient is stored as NAME_ID 7001
    // and must appear by the name that the test stores under that key.
    QTest::newRow("EMS")
        << "cbEMS"
        << "type=321;EMS=ARRIVEDATPATIENTDATE:2013-05-01 10:06,PATIENTTRANSFERDATE:2013-05-01 "
           "10:40,PROVIDERASSESSMENT:14,AGE:7,MONTHSFLAG:1,DOB:2012-10-01,GENDER:2,RACE:W,"
           "ETHNICITY:2,CAUSEOFILLNESS:23,SAFETYEQUIPMENTUSED:Y,PREARRIVALARREST:1,"
           "POSTARRIVALARREST:0,WITNESSED:1,BYSTANDER:1,INITIALARRESTRHYTHM:V,"
           "INITIALLEVELOFPROVIDER:BA,HIGHESTLEVELOFPROVIDER:PA,PATIENTSTATUS:2,DISPOSITION:AT,"
           "NAME_ID:7001,PULSEONTRANSFERFLAG:Y,REMARKS:Splinted the left arm;"
           "EMSHUMANFACTORS=CODE:3;EMSOTHERFACTORS=CODE:5;"
           "EMSBODYSITEOFINJURY=BODYSITE:41,INJURYTYPE:12;EMSPROCEDURESUSED=CODE:27|CODE:9;"
           "EMSSAFETYEQUIPMENT=CODE:4"
        << QStringList{"Patient Patsy Quill",
                       "Arrived at Patient 05/01/2013 10:06",
                       "Patient Transfer 05/01/2013 10:40",
                       "Assessment 14",
                       "Human Factors 3",
                       "Other Factors 5",
                       "Age 7",
                       "Age in Months Yes",
                       "Date of Birth 10/01/2012",
                       "Gender Female",
                       "Race W",
                       "Ethnicity 2",
                       "Injuries 41",
                       ", 12",
                       "Cause 23",
                       "Procedures Used 27",
                       "9",
                       "Safety Equipment 4",
                       "Safety Equipment Used Y",
                       "Arrest Before Arrival Yes",
                       "Arrest After Arrival No",
                       "Witnessed Yes",
                       "Bystander CPR Yes",
                       "Initial Arrest Rhythm V",
                       "Pulse on Transfer Y",
                       "Initial Level BA",
                       "Highest Level PA",
                       "Patient Status 2",
                       "Disposition AT",
                       "Splinted the left arm"};
    // Each page of the civilian casualty window, its lists and remarks included; the form
    // used to stop at the injured person, severity, cause and disposition.
    QTest::newRow("civilian casualty")
        << "cbCivilian"
        << "type=111;CIVILIAN_CASUALTY=CASUALTYNO:4,NAME_ID:7001,GENDER:2,SEVERITY:3,RACE:W,"
           "ETHNICITY:1,AFFILIATION:2,AGE:34,AGEINMONTHSFLAG:0,DOB:1979-03-02,"
           "DATEOFINJURY:2013-05-01 10:20,LOCATIONWHENINJURED:2,FLOORATSTART:3,"
           "FLOORATSTARTBELOWGRADE:1,FLOORWHENINJURED:2,FLOORWHENINJBELOWGRADE:0,"
           "SPECIFICLOCATION:14,CAUSEOFINJURY:4,ACTIVITYWHENINJURED:5,PRIMARYSYMPTOM:21,"
           "PRIMARYBODYPART:3,DISPOSITION:1;"
           "LOCATIONATTIMEOFINCIDENT=CODE:2;HUMANFACTORSINVINCASUALTY=CODE:3;"
           "FACTORSCONTRIBUTINGTOINJURY=CODE:17|CODE:38;"
           "CIVILIANCASUALTYREMARKS=REMARKS:Carried down the east stairs"
        << QStringList{"Casualty No 4",
                       "Name Patsy Quill",
                       "Gender Female",
                       "Severity 3",
                       "Race W",
                       "Ethnicity 1",
                       "Affiliation 2",
                       "Age 34",
                       "In Months No",
                       "Date of Birth 03/02/1979",
                       "Injured 05/01/2013 10:20",
                       "Location at Time of Incident 2",
                       "Location at Time of Injury 2",
                       "Story at Start 3, Below Grade",
                       "Story at Injury 2",
                       "Specific Location 14",
                       "Cause 4",
                       "Human Factors 3",
                       "Contributing Factors 17",
                       "38",
                       "Activity When Injured 5",
                       "Primary Apparent Symptom 21",
                       "Primary Area of the Body 3",
                       "Transported to emergency care facility? Yes",
                       "Carried down the east stairs"};
    // The member, every box of the casualty window, each of its remarks and, on the equipment
    // form, each failure with the member it belongs to.
    QTest::newRow("service casualty")
        << "cbService"
        << "type=111;SERVICE_CASUALTY_INCIDENT=CASUALTYNO:9101,PERSONNEL_ID:P7101,"
           "DATETIMEOFINJURY:2013-05-01 10:25,RESPONSES:6,USUALASSIGNMENT:2,CONDITIONPRIOR:1,"
           "SEVERITY:4,TAKENTO:3,ACTIVITYATTIMEOFINJURY:12,PRIMARYAPPARENTSYMPTOM:31,"
           "PRIMARYAREAOFBODYINJURED:42,CAUSEOFFIREFIGHTERINJURY:5,"
           "FACTORCONTRIBUTINGTOINJURY:21,OBJECTINVOLVEDININJURY:61,WHEREINJURYOCCURRED:6,"
           "STORYOFINJURY:2,STORYOFINJURYBELOWGRADE:1,SPECIFICLOCATION:63,VEHICLETYPE:11,"
           "PROTECTIVEEQUIPMENTFLAG:1;"
           "SERVICE_EQUIPMENT_FAILURE=ITEM:14,PROBLEM:7,MANUFACTURER:Scottair,MODEL:AP-75,"
           "SERIALNUMBER:SC88213;"
           "SERVICE_CASUALTY_REMARKS=REMARKS:Strained a shoulder on the ladder|"
           "REMARKS:Back on duty the next shift"
        << QStringList{"Casualty No 9101",
                       "Personnel No P7101",
                       "Name Patsy Quill",
                       "DOB 04/05/1980",
                       "Sex Male",
                       "Status Volunteer",
                       "Responses 6",
                       "Severity 4",
                       "Taken To 3",
                       "Usual Assignment 2",
                       "Condition Prior 1",
                       "Activity at Time of Injury 12",
                       "Injury Date and Time 05/01/2013 10:25",
                       "Primary Apparent Symptom 31",
                       "Primary Area of Body Injured 42",
                       "Cause of Injury 5",
                       "Factor Contributing to Injury 21",
                       "Object Involved In Injury 61",
                       "Where Injury Occurred 6",
                       "Story 2, Below Grade",
                       "Specific Location 63",
                       "Vehicle Type 11",
                       "Protective Equipment Failed Yes",
                       "Strained a shoulder on the ladder",
                       "Back on duty the next shift",
                       "Member Patsy Quill",
                       "Protective Equipment Item 14",
                       "Protective Equipment Problem 7",
                       "Manufacturer Scottair",
                       "Model AP-75",
                       "Serial Number SC88213"};
    // Every tab of the chemical window: identification, container and release, evacuation,
    // the three factor lists, the equipment and the mobile property.
    QTest::newRow("hazmat")
        << "cbHazMat"
        << "type=411;HAZMATINCIDENT=CHEMICALID:CH7101,DOTCLASS:2,CONTAINERTYPE:13,"
           "CONTAINERCAPACITY:150,CAPACITYUNITS:G,ESTAMOUNTRELEASED:40,RELEASEDUNITS:G,"
           "PHYSSTATERELEASED:3,STORYOFRELEASE:2,RELEASEINSIDEOUTSIDE:1,RELEASEDINTOAIR:1,"
           "POPDENSITY:2,AREAAFFECTED:3,AREAAFFECTEDUNIT:1,AREAEVACUATED:8,AREAEVACUATEDUNIT:2,"
           "AREAEVACUATEDNONE:0,ESTNOPEOPLEEVAC:25,ESTNOBLDGEVAC:4,ESTNOBLDGNONE:0,"
           "FIREEXPFLAG:3,CAUSEOFRELEASE:2,EQUIPMENTINVOLVED:211,BRAND:ACME,MODEL:TX9,"
           "SERIALNO:S55,EQUIPYEAR:2008,MOBILEPROPERTYINVOLVED:21,MOMAKE:FO,MOYEAR:2001,"
           "MOMODEL:F350,MOLICPLATE:ABC987,MOSTATE:NC,MOVIN:1FDWF37P41EA12345,"
           "MODISPOSITION:1,HAZMATDEATHS:1,HAZMATINJURIES:2;"
           "HAZMATACTIONSTAKEN=CODE:31|CODE:52;HAZMATFACTORS=CODE:12;HAZMATMITFACTORS=CODE:23"
        << QStringList{"DOT Class 2",
                       "Chemical Chlorine",
                       "Chemical ID CH7101",
                       "UN Number 1017",
                       "CAS Number 7782-50-5",
                       "Container Type 13",
                       "Container Capacity 150 G",
                       "Amount Released 40 G",
                       "State of Release Gas",
                       "Story of Release 2",
                       "Inside or Outside Inside/On Structure",
                       "Released Into 1",
                       "Pop Density 2",
                       "Area Affected 3 Measurement 1",
                       "Area Evacuated 8 Measurement 2",
                       "No Area Evacuated No",
                       "People Evacuated 25",
                       "Bldgs Evacuated 4",
                       "No Bldgs Evacuated No",
                       "Fire or Explosion First 3",
                       "Cause of Release 2",
                       "Disposition 1",
                       "Deaths 1",
                       "Injuries 2",
                       "HazMat Actions Taken 31",
                       "52",
                       "Contributing to Release 12",
                       "Affecting Mitigation 23",
                       "Equipment Involved 211",
                       "Brand ACME",
                       "Model TX9",
                       "Serial # S55",
                       "Year 2008",
                       "Mobile Property Type 21",
                       "Mobile Property Make FO",
                       "Model F350",
                       "Year 2001",
                       "License Plate ABC987",
                       "State NC",
                       "VIN Number 1FDWF37P41EA12345"};
    // The three pages of the wildland window: location, causes and factor lists, weather,
    // property management, the person responsible and the fire behaviour.
    QTest::newRow("wildland")
        << "cbWildland"
        << "type=142;WILDLANDINCIDENT=LATITUDE:35.5,LONGITUDE:78.25,TOWNSHIP:12.5,"
           "NORTHSOUTHFLAG:N,RANGE:14,EASTWESTFLAG:W,SECTION:22,SUBSECTION:NE,MERIDIAN:20,"
           "AREATYPE:1,FIRECAUSE:2,HEATSOURCE:12,MOBILETYPE:21,EQUIPINV:130,"
           "NFDRSWEATHERID:311903,WEATHERTYPE:2,WINDDIRECTION:SW,WINDSPEED:15,AIRTEMP:88,"
           "RELHUMIDITY:23,FUELMOISTURE:9,FIREDANGERRATING:H,NOBLDGSINV:3,NOBLDGSTHREATENED:7,"
           "TOTALACRESBURNED:250.5,NFDRSFUELMODEL:C,RESPONSIBLEPERSON:1,GENDER:1,AGE:19,"
           "DOB:1994-06-07,PERSONACTIVITY:3,RIGHTOFWAYDISTANCE:40,TYPERIGHTOFWAY:2,"
           "ELEVATION:1200,RELATIVEPOSITIONSLOPE:3,ASPECT:S,FLAMELENGTH:8,RATEOFSPREAD:12,"
           "FEDERALAGENCYCODE:QF;"
           "WILDLANDHUMANFACTORS=CODE:3;WILDLANDFACTORS=CODE:14|CODE:61;"
           "WILDLANDSUPPRESSION=CODE:241;WILDLANDCROPS=CROP:WH;"
           "WILDLANDPROPERTY=OWNERSHIPFLAG:1,CODE:4,TOTALACRESPERCENTAGE:60"
        << QStringList{"Latitude 35.5",
                       "Longitude 78.25",
                       "TownShip 12.5",
                       "North/South North",
                       "Range 14 West",
                       "Section 22",
                       "SubSection NE",
                       "Meridian 20",
                       "Area Type 1",
                       "Cause 2",
                       "Heat Source 12",
                       "Mobile Property Type 21",
                       "Equipment Involved 130",
                       "Human Factors 3",
                       "Contributing to Ignition 14",
                       "61",
                       "Fire Suppression Factors 241",
                       "Primary Crops Burned WH",
                       "Weather Station 311903",
                       "Weather Type 2",
                       "Wind Direction SW",
                       "Fire Danger H",
                       "Wind Speed 15",
                       "Air Temperature 88",
                       "Humidity 23%",
                       "Fuel Moisture 9%",
                       "Involved 3",
                       "Threatened 7",
                       "Acres 250.5",
                       "Ownership 4",
                       "Owner, 60% of the acres",
                       "Federal Agency Code QF Quellin Forest",
                       "NFDRS Fuel Model at Origin C",
                       "Person Responsible 1",
                       "Gender Male",
                       "Age 19",
                       "Date of Birth 06/07/1994",
                       "Activity of Person 3",
                       "Type of Right of Way 2",
                       "Distance 40 Ft",
                       "Relative Position on Slope 3",
                       "Aspect S",
                       "Elevation 1200 Feet",
                       "Flame Length 8 Feet",
                       "Rate of Spread 12 Chains Per Hour"};
    // The arson window's three pages: the agency referral, every code beside its description
    // and every list; lists and remarks in the order their windows list them (by number, the
    // laboratories by code). The form used to print four codes of the arson row.
    QTest::newRow("arson")
        << "cbArson"
        << "type=111;ARSON=AGENCYID:601,CASESTATUS:1,IGNITIONSOURCE:2,ENTRYMETHOD:1,"
           "DELAYDEVICE:12,FUEL:11,CONTAINER:12,EXTENTOFINVOLVEMENT:1,PROPERTYOWNERSHIP:2;"
           "ARSONAGENCYREFERRAL=AGENCYID:601,AGENCYNAME:COUNTY SHERIFF,CASENUMBER:4471,"
           "ORI:NC0920000,FID:07,FDID:54321,STREETNO:220,STREETPREFIX:N,STREETNAME:MAIN,"
           "STREETTYPE:AVE,STREETSUFFIX:SW,APTNO:STE 4,ZIP:27501,CITY:QUELLIN,ST:NC,"
           "PHONENUMBER:9195550177;"
           "ARSONINVOLVEMENT=CODE:2;ARSONMOTIVATION=MOTIVATIONID:902,CODE:12|MOTIVATIONID:901,"
           "CODE:11;ARSONOTHERINFO=CODE:1;"
           "ARSONINITOBSERV=CODE:2;ARSONLABUSED=CODE:3|CODE:2;"
           "ARSONREMARKS=REMARKID:5,REMARK:Sample sent to the state lab|REMARKID:2,"
           "REMARK:Pour pattern by the rear door"
        << QStringList{"Agency Name COUNTY SHERIFF",
                       "Case No 4471",
                       "ORI NC0920000",
                       "FID 07",
                       "FDID 54321",
                       "Number 220",
                       "Prefix N North",
                       "Street or Highway MAIN",
                       "Street Type AVE Avenue",
                       "Suffix SW",
                       "Unit STE 4",
                       "Zip Code 27501",
                       "City QUELLIN",
                       "State NC",
                       "Agency Phone (919)555-0177",
                       "Case Status 1 Investigation open",
                       "Availability of Ignition Source 2 Available at scene",
                       "Entry Method 1 Door forced",
                       "Delay Device 12 Candle",
                       "Fuel 11 Ordinary combustibles",
                       "Container 12 Plastic bottle",
                       "Extent of Fire Involvement on Arrival 1 Fire in the room of origin",
                       "Apparent Involvement 2 Gang",
                       "Suspected Motivation Factors 11 Extortion; 12 Labor unrest",
                       "Other Investigative Information 1 Code violations",
                       "Initial Observations 2 Doors ajar",
                       "Laboratory Used 2 State; 3 ATF",
                       "Property Ownership 2 City, town, village, local",
                       "Remarks Pour pattern by the rear door Sample sent to the state lab"};
    // Each juvenile the juvenile window stores, with its risk factors by code as the window
    // lists them; the form used to print the gender's code and no race, ethnicity, date of
    // birth or risk factor.
    QTest::newRow("juvenile fire setter")
        << "cbArson"
        << "type=111;ARSON=;ARSONJUVENILE=SUBJECTNO:1,AGE:14,GENDER:1,RACE:1,ETHNICITY:0,"
           "FAMILYTYPE:2,DISPOSITION:1;ARSONJUVENILERISK=CODE:2|CODE:1;"
           "ARSONJUVENILE=SUBJECTNO:2,AGE:12,DOB:2001-06-15,GENDER:2,RACE:2,ETHNICITY:1,"
           "FAMILYTYPE:1,DISPOSITION:2;ARSONJUVENILERISK=CODE:3"
        << QStringList{"Subject 1 Gender Male Age 14",
                       "Race 1 White",
                       "Ethnicity 0 Non Hispanic or Latino",
                       "Family Type 2 Foster parents",
                       "Disposition 1 Handled within department",
                       "Motivation/Risk Factors 1 Mild curiosity about fire; 2 Moderate "
                       "curiosity about fire",
                       "Subject 2 Gender Female Age 12 Date of Birth 06/15/2001",
                       "Race 2 Black or African American",
                       "Ethnicity 1 Hispanic or Latino",
                       "Family Type 1 Single-parent family",
                       "Disposition 2 Referred to a counselor",
                       "Motivation/Risk Factors 3"};
    // Every box of the rescue window's four pages, its lists by number as the window lists
    // them; the form used to print six of them.
    QTest::newRow("rescue")
        << "cbRescue"
        << "type=352;RESCUE=PATIENTNUMBER:8801,NAME_ID:7802,AGE:34,DOB:1979-03-02,GENDER:1,"
           "RACE:2,ETHNICITY:1,PERSONNELRESP:6,CRASHUNITSRESP:1,ALSUNITSRESP:2,APPRESP:3,"
           "OTHERVEHRESP:4,PROPERTYINVOLVED:2,LOCATIONCONDUCTED:1,SITUATIONTYPE:1,"
           "INCIDENTCAUSE:1,MOBILEPROPERTYTYPE:11,VEHICLEPARTREMOVED:1,EXTRICATIONTIME:1,"
           "SEATBELTWORN:1,CHILDINVOLVED:2,CHILDSAFETYRESTRAINT:2,INJURY:1,AIRBAGACTIVATED:2,"
           "SEARCHINCIDENTRPT:1,VICTIMFOUND:1,AIRQUALITYMONITORED:2,SCBA:3,VICTIMSTATUS:1,"
           "TRENCHRESCUE:1,SYSTEMUSED:1,DEPTHORHEIGHT:1,BOATS:2,DIVERS:5,HOURSTORECOVERY:7,"
           "REMARKS:Lifted out of the culvert;"
           "RESCUECOMPLAINTS=COMPLAINTID:902,CODE:2|COMPLAINTID:901,CODE:1;RESCUEINJURYSITE=CODE:1;"
           "RESCUEOBSERVED=CODE:1;"
           "RESCUEEQUIPMENT=CODE:1;RESCUEACTIONS=CODE:1"
        << QStringList{"Patient Number 8801 Gender Male",
                       "Name Ray T Culver",
                       "Race 2 Black or African American",
                       "Ethnicity 1 Hispanic or Latino",
                       "Age 34",
                       "Date of Birth 03/02/1979",
                       "Personnel 6",
                       "Crash Units 1",
                       "ALS/BLS Units 2",
                       "Fire Apparatus 3",
                       "Other Vehicles 4",
                       "Property City/State",
                       "Victim Complaints 1 Chest pain; 2 Short of breath",
                       "Injury Sites 1 Left leg",
                       "Location Rescue Conducted 1 Roadside ditch",
                       "Situation Type 1 Vehicle in water",
                       "Incident Cause 1 Driver lost control",
                       "Mobile Property Type 11 Automobile, passenger car, ambulance, race car",
                       "Vehicle Part Removed 1 Roof",
                       "Time Involved in Extrication 1 Under 15 minutes",
                       "Seat Belt Worn? Yes",
                       "Child Involved No",
                       "Was Child in Restraint? No",
                       "Was there an Injury? Yes",
                       "Air Bag Activated No",
                       "Observed Condition 1 Victim trapped",
                       "Equipment Used 1 Hydraulic spreader",
                       "Actions Taken 1 Stabilized the vehicle",
                       "Search Incident Report (Distance found from last location) 1 Within 100 "
                       "feet",
                       "Search Incident Victim Found Yes",
                       "Victim Status Alive",
                       "Air Quality Monitored No",
                       "SCBA Used Not Apply",
                       "Trench or Confined Space Rescue 1 Culvert",
                       "System Used in Low or High Angle Rescue 1 Rope haul system",
                       "Depth or Height Rescue 1 Under 10 feet",
                       "Boats 2",
                       "Divers 5",
                       "Hours to Recovery 7",
                       "Remarks Lifted out of the culvert"};
    // Every box of the apparatus window: its times, use, actions and remarks; the form used
    // to print the unit and its crew only.
    QTest::newRow("apparatus")
        << "cbApparatus"
        << "type=111;APPARATUSRESPONSE=APPARATUSID:E7,APPARATUSTYPE:12,SENTFLAG:1,"
           "NUMBERPEOPLE:2,APPARATUSUSE:2,INSERVICEDATE:2013-05-01 10:01,"
           "DISPATCHDATE:2013-05-01 10:02,ENROUTEDATE:2013-05-01 10:03,"
           "ARRIVALDATE:2013-05-01 10:07,CLEARDATE:2013-05-01 10:55,"
           "REMARKS:Staged at the hydrant;APPARATUSACTION=ACTIONID:902,CODE:86|ACTIONID:901,CODE:11"
        << QStringList{"Apparatus E7 Sent ? Yes",
                       "# Personnel 2 Apparatus Use EMS",
                       "Apparatus Type 12 Truck or aerial",
                       "Alarm 05/01/2013 10:01 Dispatch 05/01/2013 10:02",
                       "Enroute 05/01/2013 10:03 Arrival 05/01/2013 10:07",
                       "Clear 05/01/2013 10:55",
                       "Apparatus Actions Taken 11 Extinguishment by fire service personnel; 86 "
                       "Investigate",
                       "Remarks Staged at the hydrant"};
    // Each crew member as the personnel response window shows it: attended or not, and the
    // actions taken; the form used to print neither.
    QTest::newRow("personnel")
        << "cbPersonnel"
        << "type=111;APPARATUSRESPONSE=APPARATUSID:E7;"
           "PERSONNELRESPONSE=PERSRESPNO:1,PERSONNELID:7803,ATTENDFLAG:1;"
           "PERSONNELACTIONTAKEN=ACTIONID:902,CODE:12|ACTIONID:901,CODE:11;"
           "PERSONNELRESPONSE=PERSRESPNO:2,PERSONNELID:7804,ATTENDFLAG:0"
        << QStringList{"Apparatus Personnel No Name Rank Attended",
                       "E7 P-703 Dale R Ember Captain Yes",
                       "Actions Taken 11 Extinguishment by fire service personnel; 12 Salvage & "
                       "overhaul",
                       "E7 P-704 Gil Fenn Captain No"};
}

void PrintIncidentTest::storeReferencedRows()
{
    // Person 7802 is the rescued one, 7803 and 7804 are the crew. Two of them have a middle
    // initial and one has none, so the form must print "Dale R Ember" but "Gil Fenn" without a
    // gap. Both crew members have the rank code CPT, whose description is added below.
    for (const char* sql :
         {"INSERT INTO NAME (NAME_ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (7802, 'Ray', "
          "'T', 'Culver')",
          "INSERT INTO NAME (NAME_ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (7803, 'Dale', "
          "'R', 'Ember')",
          "INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES (7804, 'Gil', 'Fenn')",
          "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, RANKCDE) VALUES (7803, '12345', "
          "'P-703', 7803, 'CPT')",
          "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, RANKCDE) VALUES (7804, '12345', "
          "'P-704', 7804, 'CPT')"})
        rig.tdb->exec(QString::fromLatin1(sql));
    // Code 1 in several lists, each with its own description, so that a form reading the
    // wrong list prints the wrong text.
    const std::vector<std::array<const char*, 3>> described{
        {"RANK", "CPT", "Captain"},
        {"ENTRY METHOD", "1", "Door forced"},
        {"EXTENT OF FIRE INVOLVEMENT ON ARRIVAL AT SCENE", "1", "Fire in the room of origin"},
        {"DISPOSITION OF PERSON UNDER 18", "1", "Handled within department"},
        {"DISPOSITION OF PERSON UNDER 18", "2", "Referred to a counselor"},
        {"RESCUE VICTIM COMPLAINTS", "1", "Chest pain"},
        {"RESCUE VICTIM COMPLAINTS", "2", "Short of breath"},
        {"RESCUE INJURY SITE", "1", "Left leg"},
        {"RESCUE LOCATION CONDUCTED", "1", "Roadside ditch"},
        {"RESCUE TYPE OF SITUATION", "1", "Vehicle in water"},
        {"RESCUE CAUSE OF INCIDENT", "1", "Driver lost control"},
        {"RESCUE PART OF VEHICLE REMOVED", "1", "Roof"},
        {"RESCUE TIME INVOLVED IN EXTRICATION", "1", "Under 15 minutes"},
        {"RESCUE OBSERVED CONDITION", "1", "Victim trapped"},
        {"RESCUE EQUIPMENT USED", "1", "Hydraulic spreader"},
        {"RESCUE ACTION TAKEN", "1", "Stabilized the vehicle"},
        {"RESCUE SEARCH INCIDENT REPORT", "1", "Within 100 feet"},
        {"RESCUE TRENCH OR CONFINED SPACE", "1", "Culvert"},
        {"RESCUE SYSTEM USED IN LOW OR HIGH ANGLE", "1", "Rope haul system"},
        {"RESCUE DEPTH OR HEIGHT", "1", "Under 10 feet"}};
    // The heading's title has to match exactly. A title that is not in FIRECODEHEADING adds no row
    // and raises no error, and shows up only later as a description missing from the form. The
    // three values are put in by number, although %2 stands first in the text.
    for (const auto& [list, code, description] : described)
        rig.tdb->exec(
            QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                           "TITLE_ID, '%2', '%3' FROM FIRECODEHEADING WHERE TITLE = '%1'")
                .arg(QLatin1String(list), QLatin1String(code), QLatin1String(description)));
}

// An incident with the module filled, printed: each stored value's text is on the form.
void PrintIncidentTest::moduleFormCarriesEverySection()
{
    QFETCH(QString, box);
    QFETCH(QString, stored);
    QFETCH(QStringList, printed);
    // The patient's name, the injured member, the chemical and the federal agency.
    for (const char* sql :
         {"INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES (7001, 'Patsy', 'Quill')",
          "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, DOB, SEX, STATUSCDE) VALUES "
          "(7101, '12345', 'P7101', 7001, '1980-04-05', '1', '4')",
          "INSERT INTO CHEMICALS1 (CHEMICALID, CHEMICALNAME, UNNO, CASNO) VALUES ('CH7101', "
          "'Chlorine', 1017, '7782-50-5')",
          "INSERT INTO WILDLANDFEDERALAGENCYCODES (ID, CODE, DESCRIPTION) VALUES (7101, 'QF', "
          "'Quellin Forest')"})
        rig.tdb->exec(QString::fromLatin1(sql));
    // These rows are shared by the modules and stored for each of them, whether the form needs
    // them or not. They have to be there before the incident that refers to them is stored.
    storeReferencedRows();
    test::TestAccess::grant(0, 0, 9, 1); // the arson forms' right
    // Stores the incident and prints it in one step: no check here needs the stored keys, since
    // the expected texts come from the data row.
    const QString text = formText(test::IncidentFixture().store(stored), box);
    // A form that could not be printed is reported here with its reason. Otherwise the failure
    // would look like a long list of missing texts.
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Collects the missing texts instead of stopping at the first, so one run shows how much of a
    // section is lost: a single line points to a field, a whole group to a list or block that is
    // not printed.
    QStringList missing;
    for (const QString& expected : printed)
        if (!text.contains(expected))
            missing << expected;
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not printed: %1\nin: %2").arg(missing.join(" | "), text)));
}

// The class is declared in this .cpp file, so its .moc file has to be included here, after the
// class, for the signals and slots to link.
FIRE_TEST_MAIN(PrintIncidentTest)
#include "tst_printincident.moc"
