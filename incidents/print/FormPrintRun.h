#pragma once

#include "platform/report/ReportPages.h"
#include "platform/report/ReportQuery.h"

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;
class QWidget;

namespace fire {

// One run of forms to one destination. The printer is chosen once, for the first form, and
// every later form goes to it; a file run gathers every form into one PDF. A form that cannot
// be printed does not stop the run: what was left out is told once, at its end.
class FormPrintRun {
public:
    enum class Destination { Window, Printer, File };

    FormPrintRun(Destination destination, QWidget* parent);
    ~FormPrintRun();

    // File: the PDF the run writes.
    void setPdfFile(const QString& file) { pdfFile_ = file; }
    // Whether the report connection answers; the report layer's own test unless set.
    std::function<bool()> connectionTest;

    // False when the run ends here: the printer's dialog was cancelled.
    bool print(const QString& reportFile, const QString& title, const ReportSelection& selection);
    // Writes the file of a file run and tells the forms that were not printed.
    void finish();

    const QStringList& notPrinted() const { return notPrinted_; }
    static QString notPrintedText(const QStringList& lines);

private:
    bool toPrinter(const ReportPages& pages, const QString& title);
    void leftOut(const QString& title, const QString& reason);

    Destination destination_;
    QWidget* parent_;
    QString pdfFile_;
    std::unique_ptr<QPrinter> printer_;
    std::vector<ReportPages> gathered_;
    QStringList notPrinted_;
};

} // namespace fire
