/*
 * Shows a report's laid-out pages in a dialog and prints from those same pages. The buttons ask
 * the page view for pages counted from one, and the view's signal brings the current page back to
 * the label, so the label follows the view rather than the buttons. The dialog keeps a reference
 * to the caller's pages and hands the view their address, so the pages must outlive the dialog.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportPages.h"
#include "platform/report/ReportPageView.h"
#include "platform/ui/Messages.h"
#include "ui_ReportPreview.h"

#include <QPrinter>

namespace fire {

ReportPreview::ReportPreview(const ReportPages& pages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ReportPreview>()), pages_(pages)
{
    ui->setupUi(this);
    setWindowTitle(pages.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ReportPageView* view = ui->pvPages;
    connect(view, &ReportPageView::currentPageChanged, this, &ReportPreview::showPageNumber);
    connect(ui->bbFirst, &QPushButton::clicked, this, [view] { view->showPage(1); });
    connect(ui->bbPrevious, &QPushButton::clicked, this,
            [view] { view->showPage(view->currentPage() - 1); });
    connect(ui->bbNext, &QPushButton::clicked, this,
            [view] { view->showPage(view->currentPage() + 1); });
    connect(ui->bbLast, &QPushButton::clicked, this, [view] { view->showPage(view->pageCount()); });
    connect(ui->bbPrint, &QPushButton::clicked, this, &ReportPreview::print);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the connections, so a page change signalled while the pages are being set
    // already reaches the label.
    view->setPages(&pages);
    view->setFocus();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return ui->pvPages->pageCount();
}

ReportPageView* ReportPreview::pageView() const
{
    return ui->pvPages;
}

void ReportPreview::showPageNumber(int page)
{
    ui->laPage->setText(QStringLiteral("Page %1 of %2").arg(page).arg(pageCount()));
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled printer dialog ends the condition before anything is printed, and a job given up
    // under the progress bar ends quietly too: only NotStarted brings a message.
    if (pages_.choosePrinter(printer, this) &&
        pages_.printShowingProgress(printer, this) == ReportPages::Printing::NotStarted)
        Messages::error(QStringLiteral("The report \"%1\" cannot be printed: the printer %2 "
                                       "cannot be started.")
                            .arg(pages_.title, printer.printerName()));
}

} // namespace fire
