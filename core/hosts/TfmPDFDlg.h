#pragma once

#include "core/hosts/ReportsSettings.h"

#include <memory>
#include <optional>
#include <QDialog>

namespace Ui {
class TfmPDFDlg;
}

namespace fire {

class TfmViewPDF;

// The manuals of a section of Reports.ini; a double click shows one and keeps the list open.
class TfmPDFDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfmPDFDlg(QWidget* parent = nullptr);
    ~TfmPDFDlg() override;

    void Open(const QString& section, const QString& applicationName);

signals:
    // The viewer of a manual, just before it is shown; tests look at it here.
    void viewerOpened(TfmViewPDF* viewer);

private:
    void showManual();

    std::unique_ptr<Ui::TfmPDFDlg> ui;
    std::optional<ReportsSettings> settings_;
    QString manualFolder_;
    QList<ReportLine> lines_;
};

} // namespace fire
