// "Display Manuals": the titles of the "PDF" section, a double click shows the manual with its
// page count and keeps the list open, a missing file is said inside the viewer.
#include "core/hosts/TfmPDFDlg.h"
#include "core/hosts/TfmViewPDF.h"
#include "core/hosts/TPDFReport.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Writes a real PDF with the given number of pages, so that the viewer's page count can tell one
// manual from another.
void writeManual(const QString& file, int pages)
{
    QPdfWriter writer(file);
    // Declared after the writer, so it is destroyed first and finishes the document while the
    // writer still exists.
    QPainter painter(&writer);
    for (int p = 0; p < pages; ++p) {
        // Starting the painter already opens the first page, so 3 pages need only two calls of
        // newPage().
        if (p > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Manual page %1").arg(p + 1));
    }
}

// What one viewer showed, copied while it was open, because the checks run only after all dialogs
// have closed.
struct Viewed {
    int pages = 0;
    QString fault;
    QString caption;
    bool listStillOpen = false;
};

} // namespace

// init() builds a folder with an ini file and two manuals for each test, and the scripted answerer
// records any message box, so a test can check that none appeared.
class ManualsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickShowsEachManual();
    void withoutApplicationName();

private:
    std::unique_ptr<test::TestSettings> settings_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedAnswerer> answerer_;
    // Refers to the answerer above, so it has to be released before it.
    std::unique_ptr<ScopedAnswerer> answering_;
};

void ManualsTest::init()
{
    settings_ = std::make_unique<test::TestSettings>();
    folder_ = std::make_unique<QTemporaryDir>();
    answerer_ = std::make_unique<ScriptedAnswerer>();
    answering_ = std::make_unique<ScopedAnswerer>(*answerer_);
    // File names are the keys and titles the values. Two files share a title, and gone.pdf is
    // listed but never written, which gives the missing file.
    test::TestFiles::write(folder_->filePath(QStringLiteral("Reports.ini")),
                           QStringLiteral("[PDF Location]\nPATH=%1/Pdf\n\n[PDF]\n"
                                          "first.pdf=Pump Operations\n"
                                          "gone.pdf=Hose Testing\n"
                                          "second.pdf=Pump Operations\n")
                               .arg(folder_->path())
                               .toUtf8());
    // The folder must exist before the manuals are written, as QPdfWriter does not create it.
    QDir(folder_->path()).mkdir(QStringLiteral("Pdf"));
    writeManual(folder_->filePath(QStringLiteral("Pdf/first.pdf")), 3);
    writeManual(folder_->filePath(QStringLiteral("Pdf/second.pdf")), 2);
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("ProgramDir"), folder_->path());
}

void ManualsTest::cleanup()
{
    // Released in the reverse order of init(), the answering before the answerer it refers to.
    answering_.reset();
    answerer_.reset();
    folder_.reset();
    settings_.reset();
}

// Two lines with one title each open their own file.
void ManualsTest::doubleClickShowsEachManual()
{
    QString caption;
    QStringList titles;
    QList<Viewed> viewed;
    const CommandTable commands = MainCommands();
    const Command* manuals = commands.find(QStringLiteral("aidisplayforms"));
    QVERIFY(manuals && manuals->launcher);
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("lbReports"));
        for (int i = 0; i < list->count(); ++i)
            titles << list->item(i)->text();
        // The signal comes before the viewer's modal loop starts, so each double click can
        // register a handler for the viewer it is about to open.
        connect(static_cast<TfmPDFDlg*>(window), &TfmPDFDlg::viewerOpened, window,
                [&](TfmViewPDF* viewer) {
                    // window and viewer are copied because they are parameters of the enclosing
                    // lambdas, and this handler runs after the slot has returned.
                    ModalDriver::onNextModal([&, window, viewer](QWidget* shown) {
                        viewed << Viewed{viewer->pageCount(), viewer->fault(), shown->windowTitle(),
                                         window->isVisible()};
                        // Closing the viewer lets the double click below return, so the loop can
                        // go on to the next row.
                        static_cast<QDialog*>(shown)->reject();
                    });
                });
        for (int row : {0, 1, 2}) {
            list->setCurrentRow(row);
            emit list->itemDoubleClicked(list->item(row));
        }
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    // Returns only when the list is closed, so everything collected by the handlers is complete
    // from here on.
    manuals->launcher(nullptr);
    QCOMPARE(caption, QStringLiteral("Print a PDF Report"));
    QCOMPARE(titles, (QStringList{QStringLiteral("Pump Operations"), QStringLiteral("Hose Testing"),
                                  QStringLiteral("Pump Operations")}));
    QCOMPARE(viewed.size(), 3);
    QCOMPARE(viewed[0].pages, 3);
    QCOMPARE(viewed[0].fault, QString());
    QCOMPARE(viewed[0].caption, QStringLiteral("Kestrova (.pdf)"));
    QVERIFY(viewed[0].listStillOpen);
    // A missing file still opens the viewer, with no pages and the reason as its fault, and the
    // last check confirms that no message box appears as well.
    QCOMPARE(viewed[1].pages, 0);
    QCOMPARE(viewed[1].fault,
             QStringLiteral("The manual %1 cannot be shown: the file does not exist.")
                 .arg(folder_->filePath(QStringLiteral("Pdf/gone.pdf"))));
    // Same title as the first line but 2 pages instead of 3, so looking the file up by its title
    // would be noticed.
    QCOMPARE(viewed[2].pages, 2);
    QVERIFY(answerer_->shown().isEmpty());
}

void ManualsTest::withoutApplicationName()
{
    TPDFReport manuals;
    // Only the section is set; the application name is left out, which Execute must report by
    // throwing.
    manuals.Section = QStringLiteral("PDF");
    try {
        manuals.Execute();
        // Reached only if Execute returns normally.
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("ApplicationName not found"));
    }
}

FIRE_TEST_MAIN(ManualsTest)
#include "tst_manuals.moc"
