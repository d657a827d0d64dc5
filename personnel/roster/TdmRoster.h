#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <functional>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <vector>

class QWidget;

namespace fire {

// One company's roster of one day with its members: the lookups the window shows, saving and
// approval, and the moves of members between the rosters of that day (transfers out and in,
// undoing them, removals with their log). Member edits wait in the cache until SaveRoster;
// transfers, undoing them, removal from this roster only and approval are written at once.
class TdmRoster : public QObject {
    Q_OBJECT

public:
    explicit TdmRoster(QObject* parent = nullptr);
    ~TdmRoster() override;

    // The open roster; lookup COMPANY_NAME, calculated APPROVE_NAME and APPROVAL_NO.
    Query tqRoster;
    UpdateSql usqlRoster;
    DataSource dsRoster;
    // Its members by personnel number; FULL_NAME, PERSONNELNO_LK, RANK_DESC, TRANSFER_TO_LK,
    // TRANSFER_FROM_LK and REASON_LK.
    Query tqRosterEmployees;
    UpdateSql usqlRosterEmployees;
    DataSource dsRosterEmployees;
    Query tqCompany;
    Query tqRank;
    Query tqMethod;
    // One member row of another roster of the day.
    Query tqTransferEmp;
    UpdateSql usqlTransferEmp;
    // Another roster of the same day.
    Query tqRosterCOLK;
    Query tqPersonnelLK;
    Query tqPersonnelNoLK;
    Query tqApprover;
    Query tqTRReason;
    Query tqReasonCode;
    Query tqRosterDeletedEmployee;
    ClientDataSet cdsCompanyLK;
    StoredProc spRosterTimeStamp;

    // The transfer being prepared: the target roster of a transfer out, or the person of a
    // transfer in with his home department and company.
    struct PendingTransfer {
        int targetRoster = 0;
        int employee = 0;
        QString personnelNo;
        QString fullName;
        QString rankDescription;
        QString otherFdid;
        QString otherCompany;
        QString reason;
        QString notes;
        void clear() { *this = PendingTransfer(); }
    };
    PendingTransfer Transfer;

    // Told on every move to another member, and after a member row is posted or undone.
    std::function<void()> OnMemberCalc;

    // The company and day of the roster in the window.
    QString RosterCompany;
    QDate RosterDate;

    void openall();
    void closeall();
    // Reopens the roster of the three values; its ROSTER_ID, 0 when there is none.
    int OpenRoster(const QString& fdid, const QString& company, const QDate& date);
    // Both values are cut to 10 characters.
    bool CompanyExists(const QString& fdid, const QString& company);
    bool OpenMethod(const QString& fdid);
    // The members' changes, the roster row and the removals waiting for their log, in one
    // transaction; false after showing why it failed, with every change still pending.
    bool SaveRoster();
    // Writes the approver into the roster row at once; the members' changes stay pending.
    bool Approve(int employeeId);
    // Drops every pending change, the removals waiting for their log among them.
    void CancelAll();
    // The company chosen in "Lookup"; empty when none.
    QString PickCompany(QWidget* parent = nullptr);
    // The PERSONNEL.ID; 0 when not found.
    int FindPersonByNumber(const QString& fdid, const QString& personnelNo);
    // Opens tqPersonnelLK on the person; the personnel number, empty when not found.
    QString FindPerson(int employeeId);

    // The day of the open roster; invalid when none is open.
    QDate OpenRosterDay() const;
    // The daily start time of the open method; midnight without one.
    QTime StartTime() const;
    QString DefaultInCode() const;
    QString DefaultOutCode() const;
    // The ROSTER_ID of the roster of a company of a department on the roster day; 0 when none.
    int RosterOf(const QString& fdid, const QString& company);

    // Transfers; a refusal raises with the text the user is shown.
    bool PrepareTransferOut(const QString& fdid, const QString& company);
    // Writes the current member's row, the rest of the roster's changes and the new row on
    // the target roster in one transaction; false after showing the failure, when the
    // member's changes stay pending and the target roster is as it was.
    bool CompleteTransferOut();
    bool PrepareTransferIn(int employeeId);
    // Writes the marked home row and the new member row in one transaction.
    bool TransferIn();
    bool IsOnHomeRoster(int employeeId);
    bool HasTransferMarks() const;
    // 0 when not confirmed or a statement failed, 1 when the member row went with the
    // transfers, 2 when it is still there. The member's rows of the day go (on other
    // rosters) or are cleared (his home roster's) only as they stood when asked (or when
    // called), and the current row only as the member list read it: a row another
    // workstation changed, deleted or added since raises "The record was changed or deleted
    // by another user." and nothing is changed.
    int UndoTransfers(bool ask);
    // The removal of the member is written with the roster's save, its log row with it.
    void RemoveFromEntireRoster();
    // The member's row, only as the member list read it, and its log row, written at once
    // together.
    void RemoveFromThisRoster();

    // A member's rows on every roster of a day, read with EMPLOYEE_ID and the day's bounds
    // (DAYSTART, NEXTDAY).
    static void DescribeDayRows(RecordAsRead& rows);

    // The log rows of removals waiting for the roster's save.
    int PendingRemovals() const { return static_cast<int>(pendingLog_.size()); }

private:
    struct RemovalLog {
        int rosterId = 0;
        QString lastName;
        QString firstName;
        QDateTime when;
        QString personnelNo;
        QDate rosterDate;
        QString company;
    };

    RemovalLog removalOfCurrent() const;
    void writeLog(const RemovalLog& log);
    void openTransferEmp(int rosterId, int employeeId);
    bool onOpenRoster(int employeeId);
    int employeeRow(int employeeId) const;
    QDate rosterDay();
    void reloadMembers();
    // The member list as read again after a save of its rows that succeeded (written).
    bool membersWritten(bool written);
    void memberChanged();

    std::vector<RemovalLog> pendingLog_;
    // The member list's rows as read before each reading of the list, and the rows of the
    // day of the member whose transfers are undone.
    RecordAsRead membersAsRead_;
    RecordAsRead dayRowsAsRead_;
};

// The program's one instance while the roster window runs; null otherwise.
extern TdmRoster* dmRoster;

} // namespace fire
