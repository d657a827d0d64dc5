/*
 * Takes a report definition file through to a preview, a printer or a PDF file. Each of these
 * outputs first calls layOut, which reads the definition, settles the parameter values, runs the
 * query behind a progress window and turns the rows into pages; the outputs differ in what they
 * then do with the pages. An empty optional stands for a cancelled run and comes out as
 * Outcome::Cancelled, while faults are raised through fail. The two sides share lastTitle_: layOut
 * sets it, and fail reads it to name the report.
 */
#include "platform/report/ReportRunner.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/FreedMemory.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportProgress.h"
#include "platform/report/TfmReportParameters.h"

#include <QDate>
#include <QFileInfo>
#include <QPrinter>

namespace fire {

ReportRunner::ReportRunner(const QString& databaseName) : databaseName_(databaseName) {}

bool ReportRunner::testConnection() const
{
    // A null from find counts as no connection, so the query test runs only on a database that was
    // found.
    Database* db = Database::find(databaseName_);
    return db && ReportQuery::testConnection(*db);
}

QString ReportRunner::shownTitle(const ReportDefinition& definition) const
{
    return title_.isEmpty() ? definition.title : title_;
}

void ReportRunner::fail(const QString& fileName, const QString& fault) const
{
    // Until a title is known the message names the report by its bare file name:
    // "/reports/CodeLists.rpt" gives "CodeLists.rpt".
    const QString name = lastTitle_.isEmpty() ? QFileInfo(fileName).fileName() : lastTitle_;
    QString text = fault.trimmed();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    // One arg call with three texts fills the markers in a single pass, so a "%2" inside a title
    // is printed as it stands and not replaced.
    throw ReportError(
        QStringLiteral("The report \"%1\" (%2) cannot be printed: %3").arg(name, fileName, text));
}

std::optional<QVariantMap> ReportRunner::parameterValues(const ReportDefinition& definition,
                                                         const QString& title,
                                                         QWidget* parent) const
{
    QVariantMap values;
    std::vector<ReportParameter> asked;
    // A given value wins, even for a parameter that would not be asked; a given name that the
    // definition lacks is ignored.
    for (const ReportParameter& p : definition.parameters) {
        if (given_.contains(p.name))
            values.insert(p.name, given_.value(p.name));
        else if (!p.asked)
            values.insert(p.name, p.defaultValue);
        else
            asked.push_back(p);
    }
    if (!asked.empty()) {
        TfmReportParameters window(title, asked, parent);
        // Cancelling must differ from an empty map, which is the valid result for a report without
        // parameters.
        if (window.exec() != QDialog::Accepted)
            return std::nullopt;
        values.insert(window.values());
    }
    return values;
}

std::optional<ReportPages> ReportRunner::layOut(const QString& fileName, QWidget* parent)
{
    // Set before the file is read: if fromFile throws, the message must not carry the title of the
    // report run before.
    lastTitle_ = title_;
    try {
        const ReportDefinition definition = ReportDefinition::fromFile(fileName);
        lastTitle_ = shownTitle(definition);
        const std::optional<QVariantMap> asked = parameterValues(definition, lastTitle_, parent);
        if (!asked)
            return std::nullopt;
        const QVariantMap& values = *asked;
        // The window comes before the statement starts: from then on the other windows
        // paint and Cancel stops the statement in the engine.
        ReportProgress progress(lastTitle_, parent);
        Database& db = Database::byName(databaseName_);
        // The lambdas below use watch and rows by reference, so both are declared outside them and
        // must outlive whileRunning.
        ReportQuery::Watch watch;
        ReportRows rows;
        const bool read = progress.whileRunning(
            [&] { rows = ReportQuery::read(db, definition, values, selection_, &watch); },
            [&] {
                watch.stop = true;
                db.attachment().cancel();
            },
            [&] { return QStringLiteral("Reading rows (%1 read)...").arg(watch.rows.load()); });
        if (!read) {
            // The stop lambda put its cancel request on the connection's attachment, which
            // outlives this run, so the request is dropped here before returning.
            db.attachment().forgetCancel();
            return std::nullopt;
        }
        // Counted before the rows are moved into the layout, since the progress text still needs
        // the number.
        const int count = int(rows.rows.size());
        progress.setTotal(count);
        return ReportLayout(definition, std::move(rows), values, lastTitle_, QDate::currentDate())
            .run([&](int placed, int pages) {
                return progress.step(placed, QStringLiteral("Laying out page %1 (%2 of %3 rows)...")
                                                 .arg(pages)
                                                 .arg(placed)
                                                 .arg(count));
            });
    } catch (const ReportError& e) {
        // What fail throws inside a handler is not caught by the handlers beside it, so the
        // report's name and file are added just once.
        fail(fileName, e.text());
    } catch (const DatabaseError& e) {
        fail(fileName, e.message());
    } catch (const std::exception& e) {
        fail(fileName, QString::fromUtf8(e.what()));
    }
}

namespace {

// Declared before the pages, so it runs once they (and the preview's pictures of them) are
// gone, on every way out: a long report's memory goes back to the system.
struct FreedAtEnd {
    FreedAtEnd() = default;
    FreedAtEnd(const FreedAtEnd&) = delete;
    FreedAtEnd& operator=(const FreedAtEnd&) = delete;
    ~FreedAtEnd() { ReturnFreedMemory(); }
};

} // namespace

ReportRunner::Outcome ReportRunner::toPreview(const QString& fileName, QWidget* parent)
{
    // Must be a named variable: an unnamed temporary would be destroyed at the end of this
    // statement, before the pages exist.
    const FreedAtEnd freed;
    const std::optional<ReportPages> pages = layOut(fileName, parent);
    if (!pages)
        return Outcome::Cancelled;
    // Nothing the preview does is examined, so Printed here means that it was shown, whether or
    // not anything went to paper.
    pages->preview(parent);
    return Outcome::Printed;
}

ReportRunner::Outcome ReportRunner::toPrinter(const QString& fileName, QPrinter* printer,
                                              QWidget* parent)
{
    const FreedAtEnd freed;
    const std::optional<ReportPages> pages = layOut(fileName, parent);
    if (!pages)
        return Outcome::Cancelled;
    // Owns the printer made here. It is declared outside the branch because printer points to it
    // until the pages are printed and the failure text is built.
    std::unique_ptr<QPrinter> chosen;
    if (!printer) {
        chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = chosen.get();
        if (!pages->choosePrinter(*printer, parent))
            return Outcome::Cancelled;
    } else {
        // A caller's printer is used without asking the user, but it takes over the report's page
        // layout and keeps it after the call.
        printer->setPageLayout(pages->pageLayout);
    }
    const ReportPages::Printing printing = pages->printShowingProgress(*printer, parent);
    if (printing == ReportPages::Printing::Cancelled)
        return Outcome::Cancelled;
    // A printer set to write into a file is named by that file, otherwise by its printer name.
    if (printing == ReportPages::Printing::NotStarted)
        fail(fileName, QStringLiteral("the printer %1 cannot be started")
                           .arg(printer->outputFileName().isEmpty() ? printer->printerName()
                                                                    : printer->outputFileName()));
    return Outcome::Printed;
}

ReportRunner::Outcome ReportRunner::toPdf(const QString& fileName, const QString& pdfFile,
                                          QWidget* parent)
{
    const FreedAtEnd freed;
    const std::optional<ReportPages> pages = layOut(fileName, parent);
    if (!pages)
        return Outcome::Cancelled;
    if (!pages->writePdf(pdfFile))
        fail(fileName, QStringLiteral("the file %1 cannot be written").arg(pdfFile));
    return Outcome::Printed;
}

} // namespace fire
