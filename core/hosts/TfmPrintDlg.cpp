/*
 * Lets the user pick a report by title and sends it to a printer or the preview. Open loads the
 * section's lines, the catalogue and the report folder, then fills the list; the two radio buttons
 * refill it through showAll or showFavorites. In the full list a row is an index into
 * sectionList_, while a sorted favourite has to be traced back through its title. bbOKClick turns
 * the choice into a file path, and the answer of printReport decides whether the dialog closes.
 */
#include "core/hosts/TfmPrintDlg.h"

#include "platform/report/ReportRunner.h"
#include "platform/report/ReportsIni.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TfmPrintDlg.h"

#include <algorithm>

namespace fire {

TfmPrintDlg::TfmPrintDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfmPrintDlg>())
{
    ui->setupUi(this);
    connect(ui->rbAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showAll();
    });
    connect(ui->rbFavorites, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showFavorites();
    });
    connect(ui->lbReports, &QListWidget::currentRowChanged, this, [this] { lbReportsClick(); });
    // Only the user's own ticking changes a mark, not its showing.
    connect(ui->cbFavorite, &QCheckBox::clicked, this, &TfmPrintDlg::cbFavoriteClick);
    connect(ui->lbReports, &QListWidget::itemDoubleClicked, this, [this] {
        lbReportsClick();
        bbOKClick();
    });
    connect(ui->bbOK, &QPushButton::clicked, this, &TfmPrintDlg::bbOKClick);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmPrintDlg::~TfmPrintDlg() = default;

void TfmPrintDlg::Open(const QString& section, const QString& applicationName,
                       const QString& serverName, const QString& userName, const QString& password)
{
    section_ = section;
    serverName_ = serverName;
    userName_ = userName;
    password_ = password;
    settings_.emplace(applicationName);
    reportFolder_ = settings_->folder(ReportsIni::reportFolderSection());
    sectionList_ = settings_->lines(section);
    catalogue_ = settings_->catalogue();
    // A radio button emits toggled only when its state changes. If rbAll is already on, setting it
    // again would leave the titles of the former section in the list, so showAll is called
    // directly.
    if (ui->rbAll->isChecked())
        showAll();
    else
        ui->rbAll->setChecked(true);
}

void TfmPrintDlg::showAll()
{
    ui->cbFavorite->show();
    ui->lbReports->clear();
    for (const ReportLine& line : sectionList_)
        ui->lbReports->addItem(line.title);
    ui->lbReports->setCurrentRow(-1);
    setWindowTitle(QStringLiteral("Print a ") + section_ + QStringLiteral(" Report"));
}

void TfmPrintDlg::showFavorites()
{
    // cbFavoriteClick uses the row as an index into sectionList_. The rows here follow another
    // order, so the box must stay hidden while favourites are listed.
    ui->cbFavorite->hide();
    ui->lbReports->clear();
    QStringList titles;
    if (settings_)
        for (const QString& file : settings_->favoriteFiles()) {
            // Favourites are kept as file names, so the title comes from the catalogue. Case is
            // ignored: SALES.RPT finds an entry for Sales.rpt.
            const auto found =
                std::find_if(catalogue_.cbegin(), catalogue_.cend(), [&](const ReportLine& line) {
                    return line.file.compare(file, Qt::CaseInsensitive) == 0;
                });
            titles << (found == catalogue_.cend() ? QString() : found->title);
        }
    std::stable_sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    ui->lbReports->addItems(titles);
    ui->lbReports->setCurrentRow(-1);
    setWindowTitle(QStringLiteral("Print a Favorites Report"));
}

void TfmPrintDlg::lbReportsClick()
{
    const int row = ui->lbReports->currentRow();
    // Clearing the list or setting row -1 can bring this slot a row that stands for no report. In
    // the favourites list the row would point at the wrong entry of sectionList_, hence the test
    // of rbAll.
    if (!ui->rbAll->isChecked() || row < 0 || row >= sectionList_.size() || !settings_)
        return;
    ui->cbFavorite->setChecked(settings_->isFavorite(sectionList_.at(row).file));
}

void TfmPrintDlg::cbFavoriteClick(bool checked)
{
    const int row = ui->lbReports->currentRow();
    if (row < 0 || row >= sectionList_.size() || !settings_)
        return;
    RunUserAction([&] { settings_->setFavorite(sectionList_.at(row).file, checked); });
}

void TfmPrintDlg::bbOKClick()
{
    const int row = ui->lbReports->currentRow();
    // Both lists start with no row selected, so OK without a choice closes the dialog and prints
    // nothing.
    if (row < 0) {
        accept();
        return;
    }
    const QString title = ui->lbReports->item(row)->text();
    QString file;
    if (ui->rbAll->isChecked()) {
        file = sectionList_.value(row).file;
    } else {
        // Favourite rows are sorted titles and carry no file, so the first catalogue entry with
        // exactly this title supplies it.
        const auto found =
            std::find_if(catalogue_.cbegin(), catalogue_.cend(),
                         [&](const ReportLine& line) { return line.title == title; });
        if (found != catalogue_.cend())
            file = found->file;
    }
    if (printReport(title, ReportsIni::join(reportFolder_, file)))
        accept();
}

bool TfmPrintDlg::printReport(const QString& title, const QString& path)
{
    ui->StatusBar1->showMessage(QStringLiteral("Preparing ") + title + QStringLiteral(" ......."));
    // The cursor object lives until the function returns, so it spans the connection test and the
    // run. The repaint draws the dialog now, because the calls below keep the event loop from
    // doing it.
    WaitCursor wait;
    repaint();
    // The reports run on the program's own connection: no password is handed on.
    ReportRunner runner;
    runner.setReportTitle(title);
    if (!runner.testConnection()) {
        Messages::show(MessageKind::Plain, {}, QStringLiteral("Error Connecting"), QMessageBox::Ok);
        return false;
    }
    return RunUserAction([&] {
        const ReportRunner::Outcome outcome = ui->rbPrinter->isChecked()
                                                  ? runner.toPrinter(path, nullptr, this)
                                                  : runner.toPreview(path, this);
        // An outcome other than Printed gives false, and bbOKClick then leaves the dialog open for
        // another try.
        return outcome == ReportRunner::Outcome::Printed;
    });
}

} // namespace fire
