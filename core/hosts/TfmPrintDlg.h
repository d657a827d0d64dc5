#pragma once

#include "core/hosts/ReportsSettings.h"

#include <memory>
#include <optional>
#include <QDialog>

namespace Ui {
class TfmPrintDlg;
}

namespace fire {

// "Print a Selected Report": the reports of one category of Reports.ini, or the user's
// favourites, printed to the preview or a printer.
class TfmPrintDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfmPrintDlg(QWidget* parent = nullptr);
    ~TfmPrintDlg() override;

    // What the launcher hands over; reads Reports.ini and fills the list.
    void Open(const QString& section, const QString& applicationName, const QString& serverName,
              const QString& userName, const QString& password);

private:
    void showAll();
    void showFavorites();
    void lbReportsClick();
    void cbFavoriteClick(bool checked);
    void bbOKClick();
    // True when the window may close: the report was printed or none was chosen.
    bool printReport(const QString& title, const QString& path);

    std::unique_ptr<Ui::TfmPrintDlg> ui;
    std::optional<ReportsSettings> settings_;
    QString section_;
    QString serverName_, userName_, password_;
    QString reportFolder_;
    QList<ReportLine> sectionList_;
    QList<ReportLine> catalogue_;
};

} // namespace fire
