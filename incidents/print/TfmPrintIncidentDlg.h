#pragma once

#include "incidents/print/IncidentForms.h"
#include "incidents/print/TRecordChecks.h"
#include "incidents/window/panels/ModuleRows.h"

#include <functional>
#include <memory>
#include <QDialog>

class QCheckBox;

namespace Ui {
class TfmPrintIncidentDlg;
}

namespace fire {

class FormPrintRun;

// "Print Fire Incident Forms": the NFIRS forms of one exposure, each offered when its module
// holds a row, to a preview, a printer or one PDF file; and the exposure's audit trail.
class TfmPrintIncidentDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfmPrintIncidentDlg(QWidget* parent = nullptr);
    ~TfmPrintIncidentDlg() override;

    // The exposure the caller hands in.
    void SetIncident(const IncidentKey& key) { key_ = key; }
    const IncidentKey& Incident() const { return key_; }

    // One form of the current run; false ends the run.
    bool PrintForm(const QString& reportFile, const QString& title,
                   const ReportSelection& selection);

    // Whether the report connection answers; the report layer's own test unless set.
    std::function<bool()> ConnectionTest;

    // The PDF name a file run proposes: <FDID>-<INCIDENTNO>-<EXPOSURE>.pdf in the documents.
    QString ProposedPdfFile() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void registerChecks();
    void enableBoxes();
    void boxClicked(QCheckBox* box);
    void updateOK();
    void bbOKClick();
    void bbAuditTrailClick();
    void runForms();
    bool printIfOffered(const IncidentForm& form, bool rightGranted);
    bool arsonRight() const;
    QCheckBox* box(const IncidentForm& form) const;
    QList<QCheckBox*> moduleBoxes() const;
    QString reportPath(const QString& file) const;

    std::unique_ptr<Ui::TfmPrintIncidentDlg> ui;
    TRecordChecks checks_;
    IncidentKey key_;
    QString reportFolder_;
    ModuleRows rows_;
    std::unique_ptr<RecordCheckQuery> answer_;
    FormPrintRun* run_ = nullptr;
};

} // namespace fire
