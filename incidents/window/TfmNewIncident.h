#pragma once

#include "incidents/handler/IncidentWindowHost.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QStatusBar;

namespace Ui {
class TfmNewIncident;
}

namespace fire {

class Query;
class RadioGroupLink;
class TfmAuditIncident;
class TCodeHandler;
class TdmNewFireAdmin;
class TfrIncidentRemarks;
class TfrmIncidentPeople;
class TModulePanels;

// "NFIRS 5.0 Incident File Maintenance": the basic module of the current exposure of
// dmNewFireAdmin, from which every other module opens. Every control is bound to the data
// module's datasets; the window keeps nothing of the incident itself. The incident handler
// opens the incident and hands it over through ShowIncident.
class TfmNewIncident : public QDialog, public IncidentWindowHost {
    Q_OBJECT

public:
    // Help contexts of the pages (Help/<context>.html).
    static constexpr int LocationHelp = 6;
    static constexpr int SpecificsHelp = 7;
    static constexpr int LossHelp = 8;
    static constexpr int FormsHelp = 32;
    static constexpr int ReportingHelp = 33;

    explicit TfmNewIncident(QWidget* parent = nullptr);
    ~TfmNewIncident() override;

    // "I" for a new incident or exposure, "V" for one opened to view or edit.
    QString Mode;

    // The handler's open: mode, editability and caption from the request, then the Show
    // steps, the modal loop and the Close steps. Cancelled when Cancel dropped a new
    // incident.
    IncidentWindowResult ShowIncident(const IncidentOpenRequest& request) override;

    // View only: pages, station, department state, memos, OK and Audit disabled, the
    // datasets never put into edit by the window.
    void SetViewOnly(bool viewOnly);
    bool ViewOnly() const { return viewOnly_; }
    // The incident window a module button of owner belongs to shows its incident only.
    static bool ViewOnlyOwner(const QWidget* owner);

    // The window's opening and closing steps, run by ShowIncident around the modal loop.
    void FormShow();
    void FormClose();

    // The required-field check; false when an entry is missing (its page, red label,
    // message and focus shown).
    bool CheckRequiredFields();
    bool Valid() const { return valid_; }

    void btnOKClick();
    void btnCancelClick();
    void btnHelpClick();
    void sbPrintClick();
    void sbAuditClick();

    // Page rules, each also reached through its control.
    void edZipExit();
    void edIncidentTypeExit();
    void sbIncidentTypeClick();
    void sbJurisdictionClick();
    void FDIDChange();
    void sbAddAidClick();
    void sbDeleteAidClick();
    void grdAidDblClick();
    void sbAddStudyClick();
    void sbDeleteStudyClick();
    void sbStudyCodeClick();
    void sbActionsClick();
    void sbLossCodeClick(const QString& title, const QString& fieldName);
    void cbSamePersonClick();
    void sbReportingPersonClick();
    void sbOfficerClick();

    TfrmIncidentPeople* People() const { return people_; }
    TfrIncidentRemarks* Remarks() const { return remarks_; }
    TModulePanels* Panels() const { return panels_; }
    // The error report of the latest audit while it is open; null otherwise.
    TfmAuditIncident* AuditWindow() const;

    // The status bar text ("Created By:  <user> - <rights>").
    QString StatusText() const;

protected:
    // The escape key and the title bar's close both ask as Cancel does.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindControls();
    void connectRules();
    void resetLabels();
    // One failed step: page forward (none when null), label red, message, focus.
    bool fail(QWidget* page, QWidget* label, QWidget* focus, const QString& text,
              bool confirmStyle = false);
    bool lossConfirmed(const QString& field, QWidget* label, QWidget* edit, const QString& text);
    void locationTypeChanged();
    void wildlandClicked();
    void mutualAidChanged();
    void resourcesClicked(bool ticked);
    void timeBoxClicked(const QString& field, bool ticked);
    void revertDates();
    void reloadActions();
    void showStatus();
    void showGridCaptions();
    // The distinct street names of the locations, listed while the street has the focus.
    void listStreets();
    void applyViewOnly();
    // FDID, number and exposure take typing only while the master row was never written:
    // a stored incident's rows hang on its key.
    void applyKeyBoxes();
    // Something typed, chosen or posted that Cancel would drop.
    bool changesPending() const;
    void putBaseInEdit();
    // What the audit of the saved exposure found.
    enum class AuditOutcome { NotRun, ErrorFree, Errors };
    // The check, then SaveIncident, the narrative, the NFIRS audit of the saved exposure and
    // its INCIDENTVERIFIED row in one transaction, committed once, as OK and Audit run them;
    // false when the check or a write stopped (its message shown, nothing written, every
    // change still pending). An audit that fails leaves the save to commit alone.
    bool saveAndAudit(AuditOutcome& outcome);
    AuditOutcome audit();
    // Tells what the audit found once the save has committed. True when the user wants to
    // correct the errors found; notRun is shown when the audit failed.
    bool presentAudit(AuditOutcome outcome, const QString& notRun);
    // Writes what is typed in the control into its field.
    static void flush(QWidget* control);
    void setBaseField(const QString& fieldName, const QString& value);
    // The personnel picker for the approval row's column; the person view then follows.
    void pickPerson(const QString& column, Query& view);

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmNewIncident> ui;
    std::unique_ptr<TCodeHandler> codeHandler_;
    DataSource dsAddress_;
    DataSource dsAlarms_;
    DataSource dsCallSummary_;
    DataSource dsLocZC_;
    DataSource dsAid_;
    DataSource dsSpecialStudies_;
    DataSource dsReporting_;
    DataSource dsOfficer_;
    RadioGroupLink* locationType_ = nullptr;
    RadioGroupLink* mutualAid_ = nullptr;
    RadioGroupLink* detector_ = nullptr;
    RadioGroupLink* status_ = nullptr;
    TfrmIncidentPeople* people_ = nullptr;
    TfrIncidentRemarks* remarks_ = nullptr;
    TModulePanels* panels_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPointer<TfmAuditIncident> auditWindow_;
    // The codes the special-study grid offers, open while the grid has the focus.
    Query tqSpecialStudyCodes;
    // Made at the first audit; its prepared statements serve every later one.
    bool viewOnly_ = false;
    bool valid_ = false;
    bool cancelledNew_ = false;
    // A rule's message box takes the focus; its own leave must not run again meanwhile.
    bool inLeaveRule_ = false;
};

// The window while it exists; null otherwise.
extern TfmNewIncident* fmNewIncident;

} // namespace fire
