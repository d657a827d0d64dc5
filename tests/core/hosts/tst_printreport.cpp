// "Print a Selected Report" over one Reports.ini: the section in file order, the favourites
// through the catalogue, marks written at once, a missing section or ProgramDir, the
// launcher's checks in order, and the main window's "NFIRS Reports" to the preview and to a
// printer whose dialog is cancelled or confirmed.
#include "core/hosts/TPrintReport.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The ini section that holds the marks, keyed by report file name; the window's tick box and the
// favourites view both work from it.
const QString favorites = QStringLiteral("Favorites");

// Builds the catalogue that each test starts from, with %1 replaced by the temporary folder. The
// entries are chosen to tell rules apart: System is not in alphabetical order, Shared.rpt stands
// in two sections, the mark SHARED.rpt differs from it in case, ghost.rpt is in no section, and
// the marks 1, 2 and 0 cover listed, ticked but not listed, and neither. Changing an entry here
// means changing the expected lists below.
QByteArray reportsIni(const QString& folder)
{
    return QStringLiteral("[Default]\n"
                          "PATH=%1/Reports\n"
                          "\n"
                          "[System]\n"
                          "zeta.rpt=Zeta Listing\n"
                          "Codes.rpt=Code Lists\n"
                          "alpha.rpt=Alpha Listing\n"
                          "\n"
                          "[NFIRS]\n"
                          "Departments.rpt=Department Listing\n"
                          "\n"
                          "[Training]\n"
                          "Shared.rpt=Training Copy\n"
                          "only.rpt=Only Training\n"
                          "\n"
                          "[Administrative]\n"
                          "Shared.rpt=Admin Copy\n"
                          "\n"
                          "[Favorites]\n"
                          "zeta.rpt=1\n"
                          "SHARED.rpt=1\n"
                          "alpha.rpt=2\n"
                          "Codes.rpt=0\n"
                          "ghost.rpt=1\n"
                          "only.rpt=1\n")
        .arg(folder)
        .toUtf8();
}

// The one report file that exists on disk. Its detail band prints one text per row of the query,
// so the row 77001, Harbor gives the line "Department 77001 Harbor" that the PDF test looks for.
const char* departments = R"({"format": "fire-report", "title": "Departments",
  "query": "SELECT FDID, NAME FROM FDID ORDER BY FDID",
  "bands": {"detail": {"height": 14, "elements": [{"type": "text", "text": "Department {FDID} {NAME}"}]}}})";

// Collects the titles in the order of the list's rows, so a comparison with an expected list
// checks the order as well. The window must hold lbReports, as the pointer is used unchecked.
QStringList listed(QWidget* window)
{
    QStringList titles;
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lbReports"));
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

// Makes the row with exactly this title current, as a user's click would; the favourite box then
// shows that report's mark. With no match the check leaves this helper before first() is reached
// on an empty list.
void select(QWidget* window, const QString& title)
{
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lbReports"));
    const auto items = list->findItems(title, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(title));
    list->setCurrentItem(items.first());
}

// Reads the mark of the current report, so it means something only after select().
bool ticked(QWidget* window)
{
    return window->findChild<QCheckBox*>(QStringLiteral("cbFavorite"))->isChecked();
}

} // namespace

// Runs the report selection window against a temporary program folder. Because Execute() and the
// main window's command return only once the window is closed, each test queues its action with
// ModalDriver first, lets the action work the open window and close it, and compares the captured
// values afterwards. An action that leaves its window open would keep the test waiting. init()
// rebuilds catalogue, report file and registry value for each row, so marks written by one row do
// not reach the next.
class PrintReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsOfTheCatalogue_data();
    void listsOfTheCatalogue();
    void tickingWritesAtOnceAndStaysAfterCancel();
    void launcherChecksInOrder_data();
    void launcherChecksInOrder();
    void missingProgramDirListsAndWritesNothing();
    void aFileInAnotherEncoding_data();
    void aFileInAnotherEncoding();
    void nfirsReportsToTheWindow();
    void nfirsReportsPrinterDialogCancelled();
    void nfirsReportsToAPdfPrinter();
    void missingReportFileIsSaid();

private:
    // An empty folder removes the value instead of storing an empty text.
    void setProgramDir(const QString& folder);
    // Fills in the names the launcher insists on, leaving only the section to the test.
    TPrintReport launcher(const QString& section) const;
    // Runs the main window's NFIRS command; the action acts on "Print a Selected Report".
    void runNfirsReports(const ModalDriver::Action& action);

    // Created before everything else in init() and released last in cleanup(), so it spans the
    // fixture's whole run and the registry write.
    std::unique_ptr<test::TestSettings> settings_;
    test::WindowTestFixture fixture;
    std::unique_ptr<QTemporaryDir> folder_;
    // Path inside folder_, so it points at a file only between init() and cleanup(). Tests read
    // and overwrite the catalogue through it.
    QString iniFile_;
};

// Prepares one test. The order matters: the folder must exist before paths are taken from it,
// Reports must be made before a file is put in it, and ProgramDir is set last, when the catalogue
// it leads to is complete.
void PrintReportTest::init()
{
    settings_ = std::make_unique<test::TestSettings>();
    fixture.start();
    folder_ = std::make_unique<QTemporaryDir>();
    iniFile_ = folder_->filePath(QStringLiteral("Reports.ini"));
    test::TestFiles::write(iniFile_, reportsIni(folder_->path()));
    QDir(folder_->path()).mkdir(QStringLiteral("Reports"));
    test::TestFiles::write(folder_->filePath(QStringLiteral("Reports/Departments.rpt")),
                           departments);
    setProgramDir(folder_->path());
}

// Undoes init() in reverse. The fixture stops while its folder is still there; resetting folder_
// then deletes the directory with all that the test wrote in it.
void PrintReportTest::cleanup()
{
    fixture.stop();
    folder_.reset();
    settings_.reset();
}

void PrintReportTest::setProgramDir(const QString& folder)
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    // A missing value and a value with empty text are different cases;
    // missingProgramDirListsAndWritesNothing() needs the missing one.
    if (folder.isEmpty())
        registry.deleteValue(QStringLiteral("ProgramDir"));
    else
        registry.writeString(QStringLiteral("ProgramDir"), folder);
}

TPrintReport PrintReportTest::launcher(const QString& section) const
{
    TPrintReport reports;
    reports.ApplicationName = QStringLiteral("Tessaly");
    reports.ServerName = QStringLiteral("FireDataSource");
    reports.UserName = QStringLiteral("ORVANE");
    reports.Section = section;
    return reports;
}

// Each row gives a section, whether to switch to the favourites, and the caption and titles to
// expect.
void PrintReportTest::listsOfTheCatalogue_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("favoritesView");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");
    // Sorted titles would begin with "Alpha Listing", so this row fails if the section is ever
    // sorted.
    QTest::newRow("section in file order")
        << "System" << false << "Print a System Report"
        << QStringList{"Zeta Listing", "Code Lists", "Alpha Listing"};
    // "1" only; a file in two sections shows the catalogue's first title; a file in no section
    // an empty line; the training section is read under its name with the trailing blank.
    QTest::newRow("favourites sorted")
        << "System" << true << "Print a Favorites Report"
        << QStringList{"", "Admin Copy", "Only Training", "Zeta Listing"};
    // Shared.rpt appears here under its own section's title, "Training Copy", while the favourites
    // row above expects "Admin Copy" for the same file.
    QTest::newRow("training") << "Training" << false << "Print a Training Report"
                              << QStringList{"Training Copy", "Only Training"};
    // The catalogue has no Prevention section. That is no error: the list is empty, the caption is
    // still made from the name, and no message appears.
    QTest::newRow("missing section")
        << "Prevention" << false << "Print a Prevention Report" << QStringList{};
}

void PrintReportTest::listsOfTheCatalogue()
{
    QFETCH(QString, section);
    QFETCH(bool, favoritesView);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);
    QString shownCaption;
    QStringList shown;
    bool previewed = false;
    // Queued before Execute(), which does not return while the window is open. The captured locals
    // outlive the action, since it runs inside that call.
    ModalDriver::onNextModal([&](QWidget* window) {
        if (favoritesView)
            window->findChild<QRadioButton*>(QStringLiteral("rbFavorites"))->setChecked(true);
        // Read after the radio button is set, because the view changes the caption: "Print a
        // System Report" becomes "Print a Favorites Report".
        shownCaption = window->windowTitle();
        shown = listed(window);
        // OK with nothing selected closes with OK and prints nothing.
        ModalDriver::onNextModal(
            [&](QWidget* preview) {
                previewed = true;
                static_cast<QDialog*>(preview)->reject();
            },
            500);
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    TPrintReport reports = launcher(section);
    // True reports that the window was closed with OK, not that something was printed.
    QVERIFY(reports.Execute());
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shown, titles);
    // No preview is expected, so the action queued with 500 has to lapse by itself. Waiting for
    // that, with up to 2000 allowed, gives a late preview time to show up before previewed is
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(!ModalDriver::pending(), 2000);
    QVERIFY(!previewed);
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Checks three marks, changes one, and cancels. Alpha has 2, Zeta 1 and Codes 0, which gives the
// expected ticks true, true, false.
void PrintReportTest::tickingWritesAtOnceAndStaysAfterCancel()
{
    QList<bool> marks;
    QString writtenAtOnce;
    ModalDriver::onNextModal([&](QWidget* window) {
        select(window, QStringLiteral("Alpha Listing"));
        marks << ticked(window); // "2" reads as ticked
        select(window, QStringLiteral("Zeta Listing"));
        marks << ticked(window);
        select(window, QStringLiteral("Code Lists"));
        marks << ticked(window);
        // click() toggles the box as a user would, taking Codes.rpt from 0 to 1.
        window->findChild<QCheckBox*>(QStringLiteral("cbFavorite"))->click();
        // Read through a new IniFile while the window is still open, so the value must already be
        // in the file and cannot come from a write on closing.
        writtenAtOnce = IniFile(iniFile_).readString(favorites, QStringLiteral("Codes.rpt"));
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TPrintReport reports = launcher(QStringLiteral("System"));
    QVERIFY(!reports.Execute());
    QCOMPARE(marks, (QList<bool>{true, true, false}));
    QCOMPARE(writtenAtOnce, QStringLiteral("1"));
    // Read again after Cancel: the mark set by the click has to survive it, and the two marks that
    // were only looked at must keep their exact text.
    const IniFile ini(iniFile_);
    QCOMPARE(ini.readString(favorites, QStringLiteral("Codes.rpt")), QStringLiteral("1"));
    // Showing a mark stores nothing.
    QCOMPARE(ini.readString(favorites, QStringLiteral("alpha.rpt")), QStringLiteral("2"));
    QCOMPARE(ini.readString(favorites, QStringLiteral("zeta.rpt")), QStringLiteral("1"));
}

// The rows fix the order application, server, user. In "user only" two names are missing, yet only
// the application is reported, because the first failed check ends the call.
void PrintReportTest::launcherChecksInOrder_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "ApplicationName not found";
    QTest::newRow("application only") << "Tessaly"
                                      << ""
                                      << ""
                                      << "ServerName not found";
    QTest::newRow("no user") << "Tessaly"
                             << "FireDataSource"
                             << ""
                             << "UserName not found";
    QTest::newRow("user only") << ""
                               << ""
                               << "ORVANE"
                               << "ApplicationName not found";
}

void PrintReportTest::launcherChecksInOrder()
{
    QFETCH(QString, application);
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, text);
    TPrintReport reports;
    reports.ApplicationName = application;
    reports.ServerName = server;
    reports.UserName = user;
    // Set in all rows, so a missing section can never be the cause of the exception.
    reports.Section = QStringLiteral("System");
    try {
        reports.Execute();
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        // The whole text is compared, so an addition to the message fails here too.
        QCOMPARE(QString::fromUtf8(e.what()), text);
    }
    QVERIFY(!ModalDriver::pending());
}

// Without a program folder the window still opens, lists nothing and closes with OK, and the user
// gets exactly one message, which names ProgramDir.
void PrintReportTest::missingProgramDirListsAndWritesNothing()
{
    setProgramDir(QString());
    // An empty folder joined with the file name would give a path in the root directory. Such a
    // file may already exist on the machine, so the test compares before and after instead of
    // demanding that it is absent.
    const bool rootFileBefore = QFile::exists(QStringLiteral("/Reports.ini"));
    QStringList shown;
    ModalDriver::onNextModal([&](QWidget* window) {
        shown = listed(window);
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    TPrintReport reports = launcher(QStringLiteral("System"));
    QVERIFY(reports.Execute());
    QVERIFY(shown.isEmpty());
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY2(fixture.answers->shown().first().text.contains(QStringLiteral("ProgramDir")),
             qPrintable(fixture.answers->shown().first().text));
    QCOMPARE(QFile::exists(QStringLiteral("/Reports.ini")), rootFileBefore);
}

// message holds only what follows the file's path, as the path is not known until init() has run;
// an empty message means that none is shown.
void PrintReportTest::aFileInAnotherEncoding_data()
{
    QTest::addColumn<QStringConverter::Encoding>("encoding");
    QTest::addColumn<bool>("strayZero"); // one zero byte, the length made even
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("message");
    const QString refused = QStringLiteral(
        " cannot be read: it is no text in UTF-8, UTF-16 or Latin-1: no reports are listed.");
    QTest::newRow("UTF-16, as a Windows editor saves \"Unicode\"")
        << QStringConverter::Utf16LE << false
        << QStringList{"Zeta Listing", "Code Lists", "Alpha Listing"} << QString();
    // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 mark FF FE, so a reader
    // that looks at two bytes only would take the wrong encoding.
    QTest::newRow("UTF-32: refused, not read in part")
        << QStringConverter::Utf32LE << false << QStringList{} << refused;
    QTest::newRow("UTF-8 with one stray zero byte: refused, not taken for UTF-16")
        << QStringConverter::Utf8 << true << QStringList{} << refused;
}

void PrintReportTest::aFileInAnotherEncoding()
{
    QFETCH(QStringConverter::Encoding, encoding);
    QFETCH(bool, strayZero);
    QFETCH(QStringList, titles);
    QFETCH(QString, message);
    // The stray-zero row goes out without a byte order mark, so the encoding has to be judged from
    // the content alone.
    QStringEncoder encoder(encoding, strayZero ? QStringConverter::Flag::Default
                                               : QStringConverter::Flag::WriteBom);
    QByteArray bytes = encoder(QString::fromUtf8(reportsIni(folder_->path())));
    if (strayZero) {
        // An odd length would rule out UTF-16 by itself, so the length is made even. 400 bytes
        // become 401 with the zero and 402 with the line feed; 401 bytes become 402 and need no
        // more.
        bytes.insert(bytes.size() / 2, '\0');
        if (bytes.size() % 2 != 0)
            bytes.append('\n');
    }
    test::TestFiles::write(iniFile_, bytes);
    QStringList shown;
    ModalDriver::onNextModal([&](QWidget* window) {
        shown = listed(window);
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TPrintReport reports = launcher(QStringLiteral("System"));
    QVERIFY(!reports.Execute());
    QCOMPARE(shown, titles);
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers),
             message.isEmpty() ? QStringList() : QStringList{iniFile_ + message});
    // Byte for byte the same: neither reading nor refusing the file may rewrite it in another
    // encoding.
    QCOMPARE(test::TestFiles::read(iniFile_), bytes);
}

// Goes through the command table, so the test covers the link from the main window's command to
// the report window. The action is queued first because launcher() returns only after the window
// has closed; for the same reason actions may capture the caller's locals by reference.
void PrintReportTest::runNfirsReports(const ModalDriver::Action& action)
{
    const CommandTable commands = MainCommands();
    const Command* nfirs = commands.find(QStringLiteral("aiNFIRSReports"));
    QVERIFY(nfirs && nfirs->launcher);
    ModalDriver::onNextModal(action);
    nfirs->launcher(nullptr);
    // A command that opened no window would leave the action queued, and this check would catch
    // it.
    QVERIFY(!ModalDriver::pending());
}

void PrintReportTest::nfirsReportsToTheWindow()
{
    // Gives the department report a row to print.
    fixture.tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('77001', 'Harbor')"));
    QString caption;
    bool maximised = false;
    int pages = 0;
    bool closedWithOK = false;
    runNfirsReports([&](QWidget* window) {
        caption = window->windowTitle();
        select(window, QStringLiteral("Department Listing"));
        // The preview opens inside the click on bbOK below, so its action has to be queued from
        // within the outer action, before that click.
        ModalDriver::onNextModal([&](QWidget* preview) {
            maximised = preview->windowState().testFlag(Qt::WindowMaximized);
            pages = qobject_cast<fire::ReportPreview*>(preview)->pageCount();
            static_cast<QDialog*>(preview)->reject();
        });
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // The click has returned, so the preview is already gone. Rejecting the preview must not
        // turn the OK of the report window into a cancel.
        closedWithOK = static_cast<QDialog*>(window)->result() == QDialog::Accepted;
    });
    QCOMPARE(caption, QStringLiteral("Print a NFIRS Report"));
    QVERIFY(maximised);
    QCOMPARE(pages, 1);
    QVERIFY2(fixture.answers->shown().isEmpty(),
             qPrintable(fixture.answers->shown().value(0).text));
    QVERIFY(closedWithOK);
}

void PrintReportTest::nfirsReportsPrinterDialogCancelled()
{
    int dialogs = 0;
    bool stayedOpen = false;
    runNfirsReports([&](QWidget* window) {
        window->findChild<QRadioButton*>(QStringLiteral("rbPrinter"))->setChecked(true);
        select(window, QStringLiteral("Department Listing"));
        ModalDriver::onNextModal([&](QWidget* dialog) {
            // Adds 1 only if the window really is a print dialog, so another kind of window leaves
            // the count at 0 and fails the check for 1.
            dialogs += qobject_cast<QPrintDialog*>(dialog) != nullptr;
            static_cast<QDialog*>(dialog)->reject();
        });
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Shown once more only if it were asked again: a second cancel would count it.
        ModalDriver::onNextModal(
            [&](QWidget* dialog) {
                ++dialogs;
                static_cast<QDialog*>(dialog)->reject();
            },
            300);
        // Waits until the second action has lapsed unused; only then does a count of 1 show that
        // the dialog was not asked again.
        QTRY_VERIFY_WITH_TIMEOUT(!ModalDriver::pending(), 2000);
        stayedOpen = window->isVisible();
        // The window has stayed open after the cancelled dialog, so it must be closed here for the
        // command to return.
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    QCOMPARE(dialogs, 1);
    QVERIFY(stayedOpen);
    QVERIFY(fixture.answers->shown().isEmpty());
}

void PrintReportTest::nfirsReportsToAPdfPrinter()
{
    fixture.tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('77001', 'Harbor')"));
    const QString file = folder_->filePath(QStringLiteral("printed.pdf"));
    bool closedWithOK = false;
    runNfirsReports([&](QWidget* window) {
        window->findChild<QRadioButton*>(QStringLiteral("rbPrinter"))->setChecked(true);
        select(window, QStringLiteral("Department Listing"));
        ModalDriver::onNextModal([&](QWidget* dialog) {
            // The names "printers" and "filename" belong to Qt's own print dialog, not to a form
            // of this program.
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            printers->setCurrentIndex(printers->count() - 1); // print to a PDF file
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        ModalDriver::click(window, QStringLiteral("bbOK"));
        closedWithOK = static_cast<QDialog*>(window)->result() == QDialog::Accepted;
        // If printing failed, the window is still open; cancelling lets the command return, so
        // that the checks below report the failure instead of the test hanging.
        if (!closedWithOK)
            ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    QVERIFY2(fixture.answers->shown().isEmpty(),
             qPrintable(fixture.answers->shown().value(0).text));
    QVERIFY(closedWithOK);
    // page() gives the lines of the page, so contains() asks for a line with exactly this text.
    QVERIFY(test::PdfText::page(file, 1).contains(QStringLiteral("Department 77001 Harbor")));
}

void PrintReportTest::missingReportFileIsSaid()
{
    // The catalogue still names the report, so it is listed and can be selected; only its file is
    // gone.
    QFile::remove(folder_->filePath(QStringLiteral("Reports/Departments.rpt")));
    bool stayedOpen = false;
    runNfirsReports([&](QWidget* window) {
        select(window, QStringLiteral("Department Listing"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Taken before the cancel, to show that OK on a report without a file leaves the user in
        // the window to pick another.
        stayedOpen = window->isVisible();
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    QVERIFY(stayedOpen);
    QCOMPARE(fixture.answers->shown().size(), 1);
    const QString text = fixture.answers->shown().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("The report \"Department Listing\"")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Departments.rpt does not exist")), qPrintable(text));
}

FIRE_TEST_MAIN(PrintReportTest)
#include "tst_printreport.moc"
