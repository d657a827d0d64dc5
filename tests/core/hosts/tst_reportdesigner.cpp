// The report designer as staff use it: the views it offers (also views added later), a
// report built from the main window's command, saved, listed in a category and printed with
// its asked dates; file names that would leave the report folder; a shipped report copied
// under a new name; a report whose view or column is gone; the first rows in the grid.
#include "core/hosts/TfmReportDesigner.h"
#include "core/hosts/TPrintReport.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRunner.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace fire;
using test::ModalDriver;

namespace {

// Caption of a designer that has neither opened nor saved a report; a refused save has to leave it
// as it is.
const QString designerCaption = QStringLiteral("Report Designer - Untitled");

// Finds a control by object name and ends the program with that name if there is none. Callers can
// therefore use the result without a check, also in helpers that return a value, where QVERIFY
// does not compile.
template <typename T> T* child(QWidget* w, const char* name)
{
    auto* found = w->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Chooses the view as a click in the list would, which fills lvViewColumns; it must come before
// addColumns().
void pickView(QWidget* w, const QString& view)
{
    auto* list = child<QListWidget>(w, "lbViews");
    const auto items = list->findItems(view, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(view));
    list->setCurrentItem(items.first());
}

// Selects the columns one after another and adds them with a single click. The order of names
// decides their order in the report, not the order in the view: gridShowsTheFirstRows() adds
// AMOUNT before N and gets AMOUNT as the first column.
void addColumns(QWidget* w, const QStringList& names)
{
    auto* columns = child<QTreeWidget>(w, "lvViewColumns");
    // Drops an earlier selection, which would otherwise be added along with the names given.
    columns->clearSelection();
    for (const QString& name : names) {
        const auto items = columns->findItems(name, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(name));
        items.first()->setSelected(true);
    }
    ModalDriver::click(w, QStringLiteral("btnAddColumn"));
}

// Sets a cell that holds a combo box. The text must be among the choices offered, since findText()
// gives -1 for an unknown one and the check stops there, before the index is used.
void setCombo(QTableWidget* t, int row, int column, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(t->cellWidget(row, column));
    QVERIFY(box);
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// For cells edited as text. The designer must already have put an item there, as the pointer is
// used unchecked.
void setCell(QTableWidget* t, int row, int column, const QString& text)
{
    t->item(row, column)->setText(text);
}

// For cells with a tick box; it changes the item's check state and leaves its text alone.
void check(QTableWidget* t, int row, int column, bool on)
{
    t->item(row, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// The list's titles from top to bottom, used for the designer's views as well as for the reports
// of the selection window.
QStringList listed(QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The design of the incident report the department asks for: three columns, alarm dates
// asked at print time, grouped by type with a count, in order of the number.
void designIncidentsByType(QWidget* w)
{
    pickView(w, QStringLiteral("VIEWINCIDENT"));
    addColumns(w, {QStringLiteral("INCIDENTNO"), QStringLiteral("INCIDENTTYPE"),
                   QStringLiteral("ALARMDATE")});
    auto* columns = child<QTableWidget>(w, "tvColumns");
    // One row for each column, in the order added; the headings set next rely on rows 0, 1 and 2
    // being number, type and alarm.
    QCOMPARE(columns->rowCount(), 3);
    setCell(columns, 0, 1, QStringLiteral("Number"));
    setCell(columns, 1, 1, QStringLiteral("Type"));
    setCell(columns, 2, 1, QStringLiteral("Alarm"));
    ModalDriver::click(w, QStringLiteral("btnAddCondition"));
    auto* conditions = child<QTableWidget>(w, "tvConditions");
    setCombo(conditions, 0, 0, QStringLiteral("ALARMDATE"));
    // "between" needs two values, so the cells after the tick in column 4 come in two pairs: a
    // parameter name and the words that ask for it, first for the lower date and then for the
    // upper.
    setCombo(conditions, 0, 1, QStringLiteral("between"));
    check(conditions, 0, 4, true);
    setCell(conditions, 0, 5, QStringLiteral("FROMDATE"));
    setCell(conditions, 0, 6, QStringLiteral("Alarms from"));
    setCell(conditions, 0, 7, QStringLiteral("TODATE"));
    setCell(conditions, 0, 8, QStringLiteral("Alarms to"));
    // Row 0 is filled without an add button, unlike conditions and order, whose rows are added
    // first.
    auto* groups = child<QTableWidget>(w, "tvGroups");
    setCombo(groups, 0, 0, QStringLiteral("INCIDENTTYPE"));
    // Asks for the count per group, printed later as "Type: 111 Count: 2".
    check(groups, 0, 1, true);
    ModalDriver::click(w, QStringLiteral("btnAddOrder"));
    setCombo(child<QTableWidget>(w, "tvOrder"), 0, 0, QStringLiteral("INCIDENTNO"));
    child<QLineEdit>(w, "edTitle")->setText(QStringLiteral("Incidents by type and date"));
}

// Answers the category box with the section given.
void answerCategory(const QString& section)
{
    // The section is captured by value because the box opens only after this helper has returned;
    // a reference could be dangling by then.
    ModalDriver::onNextModal([section](QWidget* box) {
        auto* combo = box->findChild<QComboBox*>();
        QVERIFY(combo);
        combo->setCurrentText(section);
        static_cast<QDialog*>(box)->accept();
    });
}

} // namespace

// Drives the designer through its controls and checks what reaches the disk, the catalogue, the
// PDF and the preview grid. Most tests share one design, made by designIncidentsByType(), so its
// columns, prompts and title are the basis of many expected texts. Input boxes and modal windows
// are answered by actions queued beforehand, because the calls that open them wait for an answer.
// init() supplies a temporary program folder with a catalogue and a Reports folder, and cleanup()
// fails a test that leaves an action unused.
class ReportDesignerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void viewsOffered_data();
    void viewsOffered();
    void incidentsByTypeBuiltSavedListedAndPrinted();
    void cancelledParametersPrintNothing();
    void fileNamesStayInTheReportFolder_data();
    void fileNamesStayInTheReportFolder();
    void shippedReportIsSavedUnderANewName();
    void missingViewOrColumnIsRemovedOnOpening_data();
    void missingViewOrColumnIsRemovedOnOpening();
    void gridShowsTheFirstRows();

private:
    // Must be the same folder as PATH in Reports.ini, which init() writes from this function.
    QString reportsFolder() const { return folder_->filePath(QStringLiteral("Reports")); }
    QStringList filesOfTheFolder() const;
    // Builds the incident report in a designer and saves it as the name given.
    QString saveIncidentsByType(const QString& name);
    // Stores five incidents around May 2013, three inside the month and two just outside it.
    void storeIncidents();

    // Made first and released last, around the fixture and the temporary folder.
    std::unique_ptr<test::TestSettings> settings_;
    test::WindowTestFixture fixture;
    std::unique_ptr<QTemporaryDir> folder_;
};

void ReportDesignerTest::init()
{
    settings_ = std::make_unique<test::TestSettings>();
    fixture.start();
    folder_ = std::make_unique<QTemporaryDir>();
    QDir(folder_->path()).mkdir(QStringLiteral("Reports"));
    // The NFIRS section starts with an entry for a report that has no file. It serves only to show
    // where a newly added report goes in the list.
    test::TestFiles::write(folder_->filePath(QStringLiteral("Reports.ini")),
                           QStringLiteral("[Default]\nPATH=%1\n\n[NFIRS]\nOther.rpt=Other "
                                          "Listing\n")
                               .arg(reportsFolder())
                               .toUtf8());
    // Done last, when the folder and its catalogue are in place, since ProgramDir is how they are
    // found.
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("ProgramDir"), folder_->path());
}

void ReportDesignerTest::cleanup()
{
    // Checked before anything is torn down, so a leftover action is charged to the test that
    // queued it and not to the next one.
    QVERIFY2(!ModalDriver::pending(), "an expected window never opened");
    fixture.stop();
    folder_.reset();
    settings_.reset();
}

// Lists the whole program folder, not just Reports, so a file written one level up, as "../x"
// would be, shows as a difference too. Paths are relative to the temporary folder, whose name
// changes with each run.
QStringList ReportDesignerTest::filesOfTheFolder() const
{
    QStringList files;
    const QDir root(folder_->path());
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes two listings comparable.
    files.sort();
    return files;
}

// The dates sit on the edges of May: one alarm on 1 May and one on 31 May belong to it, those of
// 30 April and 1 June do not. Inside the month that leaves type 111 twice and type 321 once.
void ReportDesignerTest::storeIncidents()
{
    test::IncidentFixture incidents;
    incidents.store(QStringLiteral("type=111;alarm=2013-05-01 10:00"));
    incidents.store(QStringLiteral("type=321;alarm=2013-05-02 23:50;arrival=23:55;cleared=23:59"));
    // At 08:00 on the last day: an upper limit of 31 May read as midnight would lose this
    // incident.
    incidents.store(QStringLiteral("type=111;alarm=2013-05-31 08:00;arrival=08:05;cleared=09:00"));
    incidents.store(QStringLiteral("type=611;alarm=2013-06-01 08:00;arrival=08:05;cleared=09:00"));
    incidents.store(QStringLiteral("type=321;alarm=2013-04-30 08:00;arrival=08:05;cleared=09:00"));
}

// The designer lives only in this function, so what a test does next depends on the saved file and
// not on a design still in memory. The result is the path of that file.
QString ReportDesignerTest::saveIncidentsByType(const QString& name)
{
    TfmReportDesigner designer;
    designIncidentsByType(&designer);
    QList<test::Asked> asked;
    // The answer has to be waiting before saveAs(), which asks for the name.
    test::answerBoxes(asked, {name});
    designer.saveAs();
    return designer.fileName();
}

// Pairs views that must be offered with views that must be left out. The "later" rows name views
// that viewsOffered() creates itself, so no fixed list of names can satisfy them.
void ReportDesignerTest::viewsOffered_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("offered");
    QTest::newRow("incidents") << "VIEWINCIDENT" << true;
    QTest::newRow("every code") << "VIEWCODES" << true;
    QTest::newRow("one code list") << "FIRECODESSPECLOCATINJURY" << false;
    QTest::newRow("another code list") << "FCACCIDENTSACTIVITY" << false;
    QTest::newRow("the search") << "VIEWSEARCHINCIDENT" << false;
    QTest::newRow("a search module view") << "VIEWFULLEMS" << false;
    QTest::newRow("added later") << "VIEWLATERDEPARTMENTS" << true;
    QTest::newRow("code list added later") << "FCLATERLIST" << false;
    QTest::newRow("search view added later") << "VIEWLATERSEARCH" << false;
}

void ReportDesignerTest::viewsOffered()
{
    QFETCH(QString, view);
    QFETCH(bool, offered);
    fixture.tdb->exec(QStringLiteral("CREATE VIEW VIEWLATERDEPARTMENTS (FDID, NAME) AS "
                                     "SELECT FDID, NAME FROM FDID"));
    // Has the four columns of a code list: title number, title, code and description. The name
    // FCLATERLIST is new, but the view must still be left out.
    fixture.tdb->exec(
        QStringLiteral("CREATE VIEW FCLATERLIST (TITLE_ID, TITLE, CODE, DESCRIPTION) AS "
                       "SELECT H.TITLE_ID, H.TITLE, C.CODE, C.DESCRIPTION FROM FIRECODEHEADING H "
                       "JOIN FIRECODES C ON C.TITLE_ID = H.TITLE_ID WHERE H.TITLE = 'LATER'"));
    // Built on VIEWFULLEMS, which is itself one of the views not offered.
    fixture.tdb->exec(
        QStringLiteral("CREATE VIEW VIEWLATERSEARCH AS SELECT V.* FROM VIEWFULLEMS V"));
    // Built after the three views exist, because the test takes the list straight from a new
    // designer and never refreshes it.
    TfmReportDesigner designer;
    QCOMPARE(designer.windowTitle(), designerCaption);
    const QStringList views = listed(child<QListWidget>(&designer, "lbViews"));
    QCOMPARE(views.contains(view), offered);
    if (offered) {
        pickView(&designer, view);
        // An offered view must also be usable: picking it has to show more than one column.
        QVERIFY(child<QTreeWidget>(&designer, "lvViewColumns")->topLevelItemCount() > 1);
    }
}

// Follows one report through all its stages: designed from the main window's command, saved, put
// in a category, listed there and printed. Each stage uses the result of the one before, so the
// order cannot be changed.
void ReportDesignerTest::incidentsByTypeBuiltSavedListedAndPrinted()
{
    storeIncidents();
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiAdHocReports"));
    QVERIFY(command && command->launcher);
    QString opened, saved;
    bool modal = false;
    QList<test::Asked> asked;
    ModalDriver::onNextModal([&](QWidget* w) {
        opened = w->windowTitle();
        modal = w->isModal();
        designIncidentsByType(w);
        auto* designer = qobject_cast<TfmReportDesigner*>(w);
        QVERIFY(designer);
        // Queued before saveAs(), and the category answer before addToCategory(), since each call
        // opens its box at once.
        test::answerBoxes(asked, {QStringLiteral("Incidents by type and date")});
        QVERIFY(designer->saveAs());
        saved = w->windowTitle();
        answerCategory(QStringLiteral("NFIRS"));
        QVERIFY(designer->addToCategory());
        ModalDriver::click(w, QStringLiteral("bbClose"));
    });
    command->launcher(nullptr);
    // Shows that the designer did open and used up the action.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(opened, designerCaption);
    QVERIFY(modal);
    QCOMPARE(saved, QStringLiteral("Report Designer - Incidents by type and date.rpt"));
    const QString file =
        QDir(reportsFolder()).filePath(QStringLiteral("Incidents by type and date.rpt"));
    QVERIFY(QFile::exists(file));
    // A catalogue entry has the file name as its key and the report's title as its value.
    QCOMPARE(
        IniFile(folder_->filePath(QStringLiteral("Reports.ini")))
            .readString(QStringLiteral("NFIRS"), QStringLiteral("Incidents by type and date.rpt")),
        QStringLiteral("Incidents by type and date"));
    QCOMPARE(fixture.answers->shown().size(), 1); // the category's confirmation
    QVERIFY(fixture.answers->shown().first().text.contains(QStringLiteral("NFIRS")));

    // "Print a Selected Report" lists it in its category.
    QStringList titles;
    ModalDriver::onNextModal([&](QWidget* w) {
        titles = listed(child<QListWidget>(w, "lbReports"));
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    TPrintReport reports;
    reports.ApplicationName = QStringLiteral("Tessaly");
    reports.ServerName = QStringLiteral("FireDataSource");
    reports.UserName = QStringLiteral("ORVANE");
    reports.Section = QStringLiteral("NFIRS");
    reports.Execute();
    // The new report comes after the entry that was already there: additions go to the end of the
    // section and are not sorted in.
    QCOMPARE(titles, (QStringList{"Other Listing", "Incidents by type and date"}));

    // Printed with the dates typed in the parameter window: May 2013 only.
    const QString pdf = folder_->filePath(QStringLiteral("printed.pdf"));
    ModalDriver::onNextModal([](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Report Parameters"));
        // The lower date comes first, in the order of the condition's two prompts.
        const QList<QDateEdit*> dates = w->findChildren<QDateEdit*>();
        QCOMPARE(dates.size(), 2);
        dates[0]->setDate(QDate(2013, 5, 1));
        dates[1]->setDate(QDate(2013, 5, 31));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    ReportRunner runner;
    QCOMPARE(runner.toPdf(file, pdf), ReportRunner::Outcome::Printed);
    const QStringList lines = test::PdfText::page(pdf, 1);
    const QString text = lines.join(QLatin1Char('\n'));
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("Incidents by type and date")),
             qPrintable(text));
    // The dates asked for are printed on the page with their prompts, in the form month/day/year.
    QVERIFY2(text.contains(QStringLiteral("Alarms from: 05/01/2013 Alarms to: 05/31/2013")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Number Type Alarm")), qPrintable(text));
    // Exactly one line per group. 111 counts the alarms of 1 and 31 May, 321 only that of 2 May,
    // as its other incident falls on 30 April.
    QCOMPARE(lines.filter(QStringLiteral("Type: 111 Count: 2")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Type: 321 Count: 1")).size(), 1);
    // Type 611 occurs only on 1 June, so its number anywhere on the page would mean that the upper
    // date was ignored.
    QVERIFY2(!text.contains(QStringLiteral("611")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("04/30/2013")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("06/01/2013")), qPrintable(text));
    // The last day counts in full: an alarm at 08:00 on the upper date is printed.
    QVERIFY2(text.contains(QStringLiteral("05/31/2013 08:00")), qPrintable(text));
    // The two groups together, 2 and 1.
    QVERIFY2(text.contains(QStringLiteral("Rows in all: 3")), qPrintable(text));
}

// No incidents are stored, as the run is to end at the parameter window before it gets to any
// rows.
void ReportDesignerTest::cancelledParametersPrintNothing()
{
    const QString file = saveIncidentsByType(QStringLiteral("Incidents"));
    QVERIFY(QFile::exists(file));
    const QString pdf = folder_->filePath(QStringLiteral("printed.pdf"));
    bool asked = false;
    ModalDriver::onNextModal([&](QWidget* w) {
        asked = w->windowTitle() == QLatin1String("Report Parameters");
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    ReportRunner runner;
    // Cancelling is an outcome of its own and not an error, so no exception is expected.
    QCOMPARE(runner.toPdf(file, pdf), ReportRunner::Outcome::Cancelled);
    QVERIFY(asked);
    // Not even an empty PDF may be left behind.
    QVERIFY(!QFile::exists(pdf));
}

// Only letters, digits, blanks, hyphens and underscores make a name. "x.y" is refused for its dot,
// yet "Runs.rpt" is taken, because the report's own extension may be typed and is not added a
// second time.
void ReportDesignerTest::fileNamesStayInTheReportFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file"); // empty: refused
    QTest::newRow("up and out") << "../x"
                                << "";
    QTest::newRow("a sub-folder") << "a/b"
                                  << "";
    QTest::newRow("a backslash") << "a\\b"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("a dot") << "x.y"
                           << "";
    QTest::newRow("an absolute path") << "/tmp/x"
                                      << "";
    QTest::newRow("letters, digits, blanks, - and _") << "Runs 2013 - east_side"
                                                      << "Runs 2013 - east_side.rpt";
    QTest::newRow("the extension typed") << "Runs.rpt"
                                         << "Runs.rpt";
}

void ReportDesignerTest::fileNamesStayInTheReportFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    // Taken before the designer is used, so any file that appears can only come from the save.
    const QStringList before = filesOfTheFolder();
    TfmReportDesigner designer;
    designIncidentsByType(&designer);
    QList<test::Asked> asked;
    test::answerBoxes(asked, {typed}, test::EmptyAnswer::ClearsBox);
    const bool saved = designer.saveAs();
    QCOMPARE(saved, !file.isEmpty());
    if (file.isEmpty()) {
        QCOMPARE(fixture.answers->shown().size(), 1);
        // A refusal is told as an error, once, and leaves both the files and the caption as they
        // were.
        QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Error);
        QCOMPARE(filesOfTheFolder(), before);
        QCOMPARE(designer.windowTitle(), designerCaption);
    } else {
        QVERIFY2(fixture.answers->shown().isEmpty(),
                 qPrintable(fixture.answers->shown().value(0).text));
        // Exactly one file more, and inside Reports. Sorted like the listing it is compared with:
        // for "Runs.rpt" the result is "Reports.ini", "Reports/Runs.rpt".
        QStringList after = before + QStringList{QStringLiteral("Reports/") + file};
        after.sort();
        QCOMPARE(filesOfTheFolder(), after);
        QCOMPARE(designer.windowTitle(), QStringLiteral("Report Designer - ") + file);
    }
}

// A shipped report opens read-only: save() asks for a name instead of overwriting the file, and
// once a new name is accepted the designer works on the copy, which can be changed.
void ReportDesignerTest::shippedReportIsSavedUnderANewName()
{
    const QString shipped = QDir(reportsFolder()).filePath(QStringLiteral("IncidentsByType.rpt"));
    // The macro is a string literal, joined with the file name by the compiler. A copy is used so
    // that the report in the source folder stays out of reach.
    QVERIFY(QFile::copy(QStringLiteral(FIRE_REPORTS_DIR "/IncidentsByType.rpt"), shipped));
    const QByteArray original = test::TestFiles::read(shipped);
    QList<FileRequest> requests;
    // Answers the file dialog with the shipped report and keeps the request for the checks below.
    // It must be in place before openReport().
    ScopedFileAnswerer files([&](const FileRequest& request) {
        requests << request;
        return shipped;
    });
    TfmReportDesigner designer;
    QVERIFY(designer.openReport());
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().kind, FileDialogKind::Open);
    // Both sides go through absolutePath(), so that a trailing slash or similar difference in
    // spelling does not count.
    QCOMPARE(QDir(requests.first().proposedPath).absolutePath(),
             QDir(reportsFolder()).absolutePath());
    QCOMPARE(designer.windowTitle(), QStringLiteral("Report Designer - IncidentsByType.rpt"));
    QVERIFY(designer.isReadOnly());
    QCOMPARE(child<QLineEdit>(&designer, "edTitle")->text(), QStringLiteral("Incidents by Type"));

    // Its own name is refused, then a new one is taken.
    QList<test::Asked> asked;
    test::answerBoxes(asked, {QStringLiteral("IncidentsByType")});
    QVERIFY(!designer.save());
    QCOMPARE(fixture.answers->shown().size(), 1);
    test::answerBoxes(asked, {QStringLiteral("My incidents")});
    QVERIFY(designer.save());
    // One question per save(): the refused name was not asked for again within the same call.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(designer.windowTitle(), QStringLiteral("Report Designer - My incidents.rpt"));
    QVERIFY(!designer.isReadOnly());
    QCOMPARE(test::TestFiles::read(shipped), original);
    const QString copy = QDir(reportsFolder()).filePath(QStringLiteral("My incidents.rpt"));
    // Nothing was changed in the designer, so opening and saving must give back the same bytes; a
    // setting lost or rewritten on the way would show here.
    QCOMPARE(test::TestFiles::read(copy), original);
}

// Without ALARMDATE the third column and the date condition go, while the order by INCIDENTNO
// stays, hence 0 and 1. Without its view the design keeps no columns, conditions or order at all.
void ReportDesignerTest::missingViewOrColumnIsRemovedOnOpening_data()
{
    QTest::addColumn<QString>("key");     // what the edit renames in the design
    QTest::addColumn<QString>("renamed"); // and the name it gets
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("orders");
    QTest::addColumn<bool>("serverRefuses"); // the file's own query
    QTest::newRow("a column the view lacks")
        << "column"
        << "NOSUCHCOLUMN" << QStringList{"INCIDENTNO", "INCIDENTTYPE"} << 0 << 1 << true;
    QTest::newRow("a view that is gone") << "view"
                                         << "VIEWGONE" << QStringList{} << 0 << 0 << true;
    // This view does exist in the database and is merely not offered, so the server has no reason
    // to refuse the query and the last part of the test is left out.
    QTest::newRow("a view not offered") << "view"
                                        << "VIEWSEARCHINCIDENT" << QStringList{} << 0 << 0 << false;
}

void ReportDesignerTest::missingViewOrColumnIsRemovedOnOpening()
{
    QFETCH(QString, key);
    QFETCH(QString, renamed);
    QFETCH(QStringList, columns);
    QFETCH(int, conditions);
    QFETCH(int, orders);
    QFETCH(bool, serverRefuses);
    const QString file = saveIncidentsByType(QStringLiteral("Edited"));
    // Edited by hand: ALARMDATE, or the view, renamed everywhere in the file.
    QByteArray content = test::TestFiles::read(file);
    // Replaces each occurrence, so the design and the query stored in the same file change
    // together.
    content.replace(key == QLatin1String("view") ? QByteArray("VIEWINCIDENT")
                                                 : QByteArray("ALARMDATE"),
                    renamed.toUtf8());
    test::TestFiles::write(file, content);

    TfmReportDesigner designer;
    QVERIFY(designer.openFile(file));
    // Opening succeeds in spite of the loss, with a single message that names what is missing and
    // says that it was removed.
    QCOMPARE(fixture.answers->shown().size(), 1);
    const QString text = fixture.answers->shown().first().text;
    QVERIFY2(text.contains(renamed), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("removed")), qPrintable(text));
    const ReportDesign design = designer.design();
    QStringList shown;
    for (const ReportDesignColumn& c : design.columns)
        shown << c.name;
    QCOMPARE(shown, columns);
    QCOMPARE(int(design.conditions.size()), conditions);
    QCOMPARE(int(design.order.size()), orders);
    // A lost view leaves the name empty; a lost column leaves the view chosen.
    QCOMPARE(design.view,
             key == QLatin1String("view") ? QString() : QStringLiteral("VIEWINCIDENT"));

    if (!serverRefuses)
        return;
    // The file as it stands prints nothing: the server refuses its query before a page.
    const QString pdf = folder_->filePath(QStringLiteral("half.pdf"));
    ReportRunner runner;
    // Both dates are given beforehand, since no action is queued to answer a parameter window.
    runner.setParameterValues({{QStringLiteral("FROMDATE"), QDate(2013, 1, 1)},
                               {QStringLiteral("TODATE"), QDate(2013, 12, 31)}});
    // The designer above only cleaned the design it holds in memory; the file still has the
    // renamed query, and running it must raise an error and leave no PDF.
    QVERIFY_THROWS_EXCEPTION(ReportError, runner.toPdf(file, pdf));
    QVERIFY(!QFile::exists(pdf));
}

// Uses 250 rows, more than the grid shows, in descending order, so that the limit and the sorting
// can both be read from the cells.
void ReportDesignerTest::gridShowsTheFirstRows()
{
    fixture.tdb->exec(QStringLiteral("CREATE TABLE T_ROWS (N INTEGER, AMOUNT NUMERIC(9,2))"));
    // Fills N with 0 to 249 and AMOUNT with N times 1000.5, all in one statement on the server.
    fixture.tdb->exec(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 250) DO "
                       "BEGIN INSERT INTO T_ROWS VALUES (:I, :I * 1000.5); I = I + 1; END "
                       "END"));
    fixture.tdb->exec(
        QStringLiteral("CREATE VIEW VIEWROWS (N, AMOUNT) AS SELECT N, AMOUNT FROM T_ROWS"));
    TfmReportDesigner designer;
    pickView(&designer, QStringLiteral("VIEWROWS"));
    // The reverse of the view's own order, to show that the grid follows the design.
    addColumns(&designer, {QStringLiteral("AMOUNT"), QStringLiteral("N")});
    ModalDriver::click(&designer, QStringLiteral("btnAddOrder"));
    auto* order = child<QTableWidget>(&designer, "tvOrder");
    setCombo(order, 0, 0, QStringLiteral("N"));
    // The tick in column 1 turns the order round, so the highest N comes first.
    check(order, 0, 1, true);
    ModalDriver::click(&designer, QStringLiteral("btnShowRows"));
    QVERIFY2(fixture.answers->shown().isEmpty(),
             qPrintable(fixture.answers->shown().value(0).text));
    const QAbstractItemModel* grid = child<QTableView>(&designer, "grdPreview")->model();
    // The preview stops at 200 rows although the view has 250.
    QCOMPARE(grid->rowCount(), 200);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("AMOUNT"));
    QCOMPARE(grid->data(grid->index(0, 1)).toString(), QStringLiteral("249"));
    // 249 times 1000.5 is 249124.5, shown with a thousands separator and the two decimals of the
    // column.
    QCOMPARE(grid->data(grid->index(0, 0)).toString(), QStringLiteral("249,124.50"));
    // Row 199 is the last one shown: 249 less 199 is 50. If the limit were applied before the
    // sorting, other numbers would stand here.
    QCOMPARE(grid->data(grid->index(199, 1)).toString(), QStringLiteral("50"));
}

FIRE_TEST_MAIN(ReportDesignerTest)
#include "tst_reportdesigner.moc"
