#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace fire {

class Database;
class RecordAsRead;

// What tells an outage from a maintenance record: its table, key, columns and code list.
struct HydrantRecordKind {
    const char* table;
    const char* keyColumn;
    const char* keyProcedure;
    // The one record, with the parameters HYDRANT_ID and the key column.
    const char* select;
    // Every column written besides the key.
    QStringList columns;
    // The PERSONNEL.ID of who approved or did the work.
    const char* personColumn;
    const char* codeColumn;
    const char* codeView;
    const char* remarksColumn;
    // The columns of which one must hold a value for the record to be worth storing.
    QStringList informationColumns;
};

// One outage or maintenance record of one hydrant, made afresh for every add, edit or
// delete. The person the record names is read by its key alone (First, Last, MI,
// PERSONNELNO), never with the whole register.
class HydrantRecordModule : public QObject {
    Q_OBJECT

public:
    HydrantRecordModule(const HydrantRecordKind& kind, const char* objectName,
                        QObject* parent = nullptr);
    ~HydrantRecordModule() override;

    const HydrantRecordKind& kind() const { return kind_; }

    int HydrantId = 0;
    // The record's key (OutageId, MaintenanceId); 0 for none.
    int RecordId() const { return recordId_; }
    void SetRecordId(int id) { recordId_ = id; }

    // The record (cached) and the code list its DESCRIPTION comes from.
    Query& Record() { return record_; }
    DataSource& RecordSource() { return source_; }
    Query& Codes() { return codes_; }

    // Opens the record of HydrantId and the record id when closed.
    void OpenRecord();
    // Posts the record when it is being edited or inserted, then writes and commits it. A
    // failure raises and leaves the record pending.
    void Save();
    // Takes the record's unsaved changes back.
    void Discard();
    // A change of the record not yet written, posted or in its edit buffer.
    bool Pending() const;
    // At least one of the kind's information columns holds a value (a non-zero person).
    bool HasInformation();
    // Deletes the record with the id (the record id becomes id) as the list showed it: one
    // another workstation changed or deleted since is refused, deleting nothing.
    void DeleteRecord(int id, RecordAsRead& listed);

    // The person the record names, as "Last, First M."; empty when none.
    QString PersonName() const;
    QString PersonnelNo() const;
    // Stores a person picked; ids of 0 and below are ignored.
    void SetPerson(int personnelId);

protected:
    int recordId_ = 0;

private:
    void readPerson();

    const HydrantRecordKind& kind_;
    Query record_;
    UpdateSql updates_;
    DataSource source_;
    Query codes_;
    Query person_;
};

} // namespace fire
