/*
 * Shows a list of manuals by title and opens the chosen one in a modal viewer. Open fills lines_
 * and the list in the same order, so the list's row number is the index showManual uses; before
 * Open, lines_ is empty and showManual returns at once. OK with no row chosen simply closes the
 * dialog.
 */
#include "core/hosts/TfmPDFDlg.h"

#include "core/hosts/TfmViewPDF.h"
#include "platform/report/ReportsIni.h"
#include "platform/ui/WaitCursor.h"
#include "ui_TfmPDFDlg.h"

namespace fire {

TfmPDFDlg::TfmPDFDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfmPDFDlg>())
{
    ui->setupUi(this);
    connect(ui->lbReports, &QListWidget::itemDoubleClicked, this, [this] { showManual(); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this] {
        showManual();
        accept();
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmPDFDlg::~TfmPDFDlg() = default;

void TfmPDFDlg::Open(const QString& section, const QString& applicationName)
{
    settings_.emplace(applicationName);
    manualFolder_ = settings_->folder(ReportsIni::manualFolderSection());
    lines_ = settings_->lines(section);
    ui->lbReports->clear();
    for (const ReportLine& line : lines_)
        ui->lbReports->addItem(line.title);
    setWindowTitle(QStringLiteral("Print a ") + section + QStringLiteral(" Report"));
}

void TfmPDFDlg::showManual()
{
    const int row = ui->lbReports->currentRow();
    if (row < 0 || row >= lines_.size())
        return;
    const ReportLine& line = lines_.at(row);
    ui->StatusBar1->showMessage(QStringLiteral("Preparing ") + line.title +
                                QStringLiteral(" ......."));
    TfmViewPDF viewer(this);
    {
        // The inner block ends the wait cursor before exec, so it covers the loading of the manual
        // but not the time the user spends reading it.
        WaitCursor wait;
        repaint();
        viewer.setSource(ReportsIni::join(manualFolder_, line.file));
    }
    emit viewerOpened(&viewer);
    viewer.exec();
    ui->StatusBar1->clearMessage();
}

} // namespace fire
