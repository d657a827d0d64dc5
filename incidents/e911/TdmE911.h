#pragma once

#include "core/app/TUserPref.h"
#include "core/lookups/TLocation.h"
#include "core/lookups/TPersonName.h"
#include "core/lookups/TZipCode.h"
#include "incidents/e911/E911UpdateObject.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"

#include <functional>
#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace fire {

// One E911 record with its call details and remarks, held in client datasets read for the
// current E911 id and written back through one update object per table: the record to
// E911, each remark to E911REMARKS and then its text to SYSTEMREMARKS, each detail to
// E911DETAILS. A change the database refuses goes to the reconcile window ("Update Error").
class TdmE911 : public QObject {
    Q_OBJECT

public:
    explicit TdmE911(QObject* parent = nullptr);
    // A call with its details and remarks, read with ID.
    static void DescribeCall(RecordAsRead& call);
    ~TdmE911() override;

    // Providers: what the client datasets are read from.
    Query qryE911;
    Query qryDetails;
    Query qryRemarks;
    ClientDataSet cdsE911;
    ClientDataSet cdsDetails;
    ClientDataSet cdsRemarks;
    DataSource dsE911;
    DataSource dsDetails;
    DataSource dsRemarks;
    Query qryZip;

    E911UpdateObject updE911;
    E911UpdateObject updE911Remarks;
    E911UpdateObject updSystemRemarks;
    E911UpdateObject updE911Details;

    TPersonName PersonName;
    TLocation Location;
    TZipCode ZipCode;
    TUserPref UserPref;

    // Of the ZIP code last looked up for display.
    QString City;
    QString State;

    int CurrentE911Id() const { return currentId_; }
    void SetCurrentE911Id(int id) { currentId_ = id; }
    // Reads the record, its details and remarks for the current E911 id; nothing pending.
    void Reload();
    // A record is shown (read or started).
    bool HasRecord() const;
    bool PendingChanges() const;

    // Saves the current record (nothing when there is none), all or nothing; false when a
    // lookup refused the business or the address, or the database refused a change that the
    // reconcile form skipped or aborted: nothing is written then and every change stays
    // pending. A record DeleteE911 took goes only as it stood when Delete was pressed: when
    // another workstation changed, deleted or added to it since, this raises "The record was
    // changed or deleted by another user." and nothing is written.
    bool ApplyE911();
    // The record with its details and remark links as they were last read or saved.
    RecordAsRead& RecordShown() { return recordShown_; }
    void CancelE911();
    // Saves the record shown first; false (the record kept with its changes) when that
    // save was refused, and no new record is started then.
    bool InsertE911();
    void DeleteE911();
    // A call detail typed by hand: appended to the record shown (false when there is none),
    // or the current one deleted; written by the next ApplyE911.
    bool AppendDetail();
    void DeleteDetail();
    QString FullAddress() const;
    QStringList UnitList() const;
    // A moment absent is a null date-time.
    QDateTime UnitMoment(const QString& unit, const QString& code) const;
    QDateTime PrimaryUnitMoment(const QString& code) const;
    QDateTime LastClearMoment() const;
    QString PreferredFDID();
    // Looks the ZIP up for display: City and State of a listed ZIP, else as they were.
    void ShowZip(const QString& zip);

    // Decides each change the database refused; the reconcile window unless replaced.
    std::function<ReconcileAction(ClientDataSet&, UpdateKind, const QString&)> onReconcileError;

private:
    void loadInto(Query& provider, ClientDataSet& target);
    void postAll();
    bool resolveBusiness();
    bool resolveLocation();
    void setRecordValue(const QString& fieldName, const QVariant& value);
    void applyRemark(ClientDataSet& delta, UpdateKind kind);

    int currentId_ = 0;
    RecordAsRead recordShown_;
    // The stored record DeleteE911 took, until its deletion is saved or cancelled.
    int deletedId_ = 0;
};

// The program-wide instance of the E911 windows.
extern TdmE911* dmE911;

// Creates dmE911 unless it exists.
void CreateE911DataModule(QObject* owner);
// Runs the maintenance window modally; the outs are the incident key its NFIRS panel showed
// last. Answers the window's result (QDialog::Accepted, Rejected, or E911EditResult).
int ShowE911Maintenance(QString& incidentNo, QString& exposure, QString& fdid);
void FreeE911DataModule();

// The maintenance window's result when its Edit button closed it.
constexpr int E911EditResult = 6;

} // namespace fire
