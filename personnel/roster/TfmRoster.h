#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDate>
#include <QDialog>
#include <QString>
#include <QTimer>

namespace Ui {
class TfmRoster;
}

namespace fire {

class TdmRoster;

// "Fire Roster": one company's roster of one day, its members with their absences and
// transfers, a banner telling whether it is the current roster day and a count-down to the
// next roll-over. OK and "&Apply" save the members' changes; Cancel drops them.
class TfmRoster : public QDialog {
    Q_OBJECT

public:
    explicit TfmRoster(TdmRoster& dm, QWidget* parent = nullptr);
    ~TfmRoster() override;

    // The department, company and day shown; the launcher sets them and reads them back.
    QString FDID;
    QString Companyid;
    QDate Rosterdate;

    void done(int result) override;
    // Recomputes the banner and the count-down from the clock.
    void UpdateClock();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepare();
    void setDepartment(const QString& fdid);
    void loadRoster();
    // The approver's name beside his number.
    void showApprover();
    void enableRoster(bool on);
    void edCompanyIDExit();
    void sbCompanyLookupClick();
    void bbFindClick();
    void bbApproveClick();
    void build(bool reload);
    void transferIn();
    void removeFromEntireRoster();
    void removeFromThisRoster();
    void editReasons();
    void editEmployee();
    void bbOKClick();
    void bbApplyClick();
    void bbCancelClick();

    TdmRoster& dm_;
    std::unique_ptr<Ui::TfmRoster> ui;
    // The department's roster method, for its start time.
    DataSource dsMethod;
    QTimer tmRollOver;
    // Find and the lookup button load the roster themselves; the next departure from
    // "Company ID" then does not load it again.
    bool skipCompanyExit_ = false;
    bool shown_ = false;
};

} // namespace fire
