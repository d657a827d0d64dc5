/*
 * Takes a run of report forms to one destination: a preview for each, one printer, or a single
 * PDF. The caller hands over the forms one by one through print and then calls finish, which
 * writes the gathered PDF and shows one message for everything left out. A form that fails does
 * not stop the run; its title and reason are kept in notPrinted_ until then. The printer chosen
 * for the first form is kept for the later ones.
 */
#include "incidents/print/FormPrintRun.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportRunner.h"
#include "platform/ui/Messages.h"

#include <QAbstractPrintDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace fire {

namespace {

// Every form of the run in one file, each page in its own form's page layout.
bool writeOnePdf(const std::vector<ReportPages>& forms, const QString& file)
{
    QPdfWriter writer(file);
    writer.setCreator(QStringLiteral("Fire"));
    if (!forms.empty()) {
        // The file has one title, taken from the first form, and its layout must be set before the
        // painter begins, because that starts the first page.
        writer.setTitle(forms.front().title);
        writer.setPageLayout(forms.front().pageLayout);
    }
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    bool firstPage = true;
    for (const ReportPages& form : forms)
        for (int page = 0; page < form.pageCount(); ++page) {
            // The first page exists once the painter has begun. Forms of two and one pages
            // therefore call newPage twice, not three times; the layout is set before each call
            // because it applies to the page being started.
            if (!firstPage) {
                writer.setPageLayout(form.pageLayout);
                writer.newPage();
            }
            firstPage = false;
            form.paintPage(painter, page);
        }
    return painter.end();
}

} // namespace

FormPrintRun::FormPrintRun(Destination destination, QWidget* parent)
    : destination_(destination), parent_(parent)
{
}

FormPrintRun::~FormPrintRun() = default;

void FormPrintRun::leftOut(const QString& title, const QString& reason)
{
    notPrinted_ << title + QStringLiteral(": ") + reason;
}

// False comes back only when the user cancels the print dialog. A form that could not be
// connected, laid out or printed still gives true, so the caller can go on with the next.
bool FormPrintRun::print(const QString& reportFile, const QString& title,
                         const ReportSelection& selection)
{
    ReportRunner runner;
    runner.setReportTitle(title);
    runner.setSelection(selection);
    // A connectionTest that has been set takes the place of the runner's own test.
    const bool connected = connectionTest ? connectionTest() : runner.testConnection();
    if (!connected) {
        leftOut(title, QStringLiteral("Error Connecting"));
        return true;
    }
    try {
        if (destination_ == Destination::Window) {
            runner.toPreview(reportFile, parent_);
            return true;
        }
        std::optional<ReportPages> pages = runner.layOut(reportFile, parent_);
        // No pages and no error: the form is passed over without an entry in the closing message.
        if (!pages)
            return true;
        if (destination_ == Destination::File) {
            // Only kept here; nothing is written to the file until finish.
            gathered_.push_back(std::move(*pages));
            return true;
        }
        return toPrinter(*pages, title);
    } catch (const ReportError& e) {
        leftOut(title, e.text());
        return true;
    }
}

bool FormPrintRun::toPrinter(const ReportPages& pages, const QString& title)
{
    // The dialog appears for the first form only. The printer is stored after the user accepts, so
    // a cancel leaves printer_ empty and a further call would ask again.
    if (!printer_) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(pages.pageLayout);
        printer->setDocName(pages.title);
        QPrintDialog dialog(printer.get(), parent_);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        printer_ = std::move(printer);
    } else {
        // Later forms keep the chosen printer and its settings but bring their own page layout and
        // document name.
        printer_->setPageLayout(pages.pageLayout);
        printer_->setDocName(pages.title);
    }
    // The message names the output file when printing goes to one, otherwise the printer.
    if (!pages.print(*printer_))
        leftOut(title, QStringLiteral("the printer %1 cannot be started")
                           .arg(printer_->outputFileName().isEmpty() ? printer_->printerName()
                                                                     : printer_->outputFileName()));
    return true;
}

QString FormPrintRun::notPrintedText(const QStringList& lines)
{
    return QStringLiteral("These forms were not printed:\n\n") + lines.join(QLatin1Char('\n'));
}

void FormPrintRun::finish()
{
    // The file is written before the message is built, so a failed write is listed with the forms
    // left out earlier. With nothing gathered, no file is created.
    if (destination_ == Destination::File && !gathered_.empty() &&
        !writeOnePdf(gathered_, pdfFile_))
        leftOut(QStringLiteral("All forms"),
                QStringLiteral("the file %1 cannot be written").arg(pdfFile_));
    if (!notPrinted_.isEmpty())
        Messages::warning(notPrintedText(notPrinted_));
}

} // namespace fire
