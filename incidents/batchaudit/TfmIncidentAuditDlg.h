#pragma once

#include "core/app/TUserPref.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

class QLabel;

namespace Ui {
class TfmIncidentAuditDlg;
}

namespace fire {

class IncidentAuditRun;

// "Audit Existing Incidents for Errors": audits every exposure of the chosen departments in
// a date range, writes the error report and opens it, and writes the no-activity file of
// each department that had no incident. Closes by itself after a run that was not stopped.
class TfmIncidentAuditDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int helpContext = 151;

    explicit TfmIncidentAuditDlg(QWidget* parent = nullptr,
                                 const QString& databaseName = fireDatabase);
    ~TfmIncidentAuditDlg() override;

    // True while Create audits.
    bool running() const { return run_ != nullptr; }
    QString statusText(int panel) const;

    Query tqluFDID;
    Query tqSetDefState;
    TUserPref UserPref;

signals:
    // Every text put into a panel of the status bar (1 or 2).
    void statusShown(int panel, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    // During a run Cancel, Escape and the close box stop the run; the window stays.
    void reject() override;

private:
    void fillDepartments();
    QStringList selectedDepartments() const;
    bool datesAreValid();
    void ckAllFDIDsClick();
    void bbCreateClick();
    void runAudit(const QStringList& departments, const QString& reportFile);
    void writeNoActivityFiles(const QStringList& departments);
    QString reportingState();
    void setStatus(int panel, const QString& text);
    void setControlsEnabled(bool enabled);
    void advance();

    std::unique_ptr<Ui::TfmIncidentAuditDlg> ui;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    QString databaseName_;
    IncidentAuditRun* run_ = nullptr;
    QElapsedTimer sinceEvents_;
    bool shownBefore_ = false;
};

} // namespace fire
