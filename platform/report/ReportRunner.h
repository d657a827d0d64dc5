#pragma once

#include "platform/data/Database.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPages.h"
#include "platform/report/ReportQuery.h"

#include <optional>
#include <QString>
#include <QVariantMap>

class QPrinter;
class QWidget;

namespace fire {

// Runs one report definition on the program's own connection, to a maximised preview at page
// width, to a printer or to a PDF file; one layout serves each. Every failure raises
// ReportError with a text naming the report and its file.
class ReportRunner {
public:
    enum class Outcome { Printed, Cancelled };

    explicit ReportRunner(const QString& databaseName = fireDatabase);

    // Shown in {TITLE} and in messages; the definition's own title when left empty.
    void setReportTitle(const QString& title) { title_ = title; }
    // Conditions added to the report's query.
    void setSelection(const ReportSelection& selection) { selection_ = selection; }
    // Values given for parameters; the others are asked in "Report Parameters".
    void setParameterValues(const QVariantMap& values) { given_ = values; }

    // True when the connection answers.
    bool testConnection() const;

    Outcome toPreview(const QString& fileName, QWidget* parent = nullptr);
    // Without a printer, the user chooses one (copies, page range, collation); cancelling
    // that choice prints nothing.
    Outcome toPrinter(const QString& fileName, QPrinter* printer = nullptr,
                      QWidget* parent = nullptr);
    Outcome toPdf(const QString& fileName, const QString& pdfFile, QWidget* parent = nullptr);

    // The laid-out pages of the report, or none when the parameters were cancelled.
    std::optional<ReportPages> layOut(const QString& fileName, QWidget* parent = nullptr);

    // The values of a definition's parameters: those given, those the definition fixes, the
    // others asked in "Report Parameters" under the title; none when that is cancelled.
    std::optional<QVariantMap> parameterValues(const ReportDefinition& definition,
                                               const QString& title,
                                               QWidget* parent = nullptr) const;

private:
    QString shownTitle(const ReportDefinition& definition) const;
    [[noreturn]] void fail(const QString& fileName, const QString& fault) const;

    QString databaseName_;
    QString title_;
    ReportSelection selection_;
    QVariantMap given_;
    // The title of the report last opened, for messages.
    QString lastTitle_;
};

} // namespace fire
