#pragma once

#include <QList>
#include <QString>

namespace fire {

class Query;
class TdmNewFireAdmin;
class TSelectMultiCodes;

// The fire module of the current exposure as one record: the FIRESPECIFICS row and its six
// lists in the incident data module, opened, saved, cancelled and deleted together.
class FireRecord {
public:
    explicit FireRecord(TdmNewFireAdmin& dm);

    // Opens the row and its lists; starts a new row when there is none (true) or puts the
    // stored one into edit (false).
    bool Open();
    int IncidentId() const;
    // The row with its lists; the lists alone in the order they are saved.
    QList<Query*> DataSets() const;

    // Posts and writes every pending change in one transaction: the row before its lists,
    // or after them when it is being deleted. A failure rolls back, keeps every change
    // pending and shows the failing step's text.
    bool Save();
    // Brings back deleted rows and drops every pending change.
    void Cancel();
    // Deletes the row with its lists in the cache; the next save writes it.
    void Delete();
    bool Exists() const;
    // The none codes of empty lists, and "NNN" for equipment left without a type.
    void FillNoneCodes();

    // Runs the picker on one list and stores the chosen codes at once, the row first when
    // it is new; false on Cancel or a failed store.
    bool Pick(TSelectMultiCodes& picker, Query& list, const QString& codeField);
    // Writes the pending changes of one list at once, the row first when it is new, and
    // reads the list again.
    bool WriteList(Query& list);

    static const QString DetailFailure;
    static const QString RecordFailure;

private:
    bool deleting() const;
    // The row is not yet in the database.
    bool isNew() const;

    TdmNewFireAdmin& dm_;
};

} // namespace fire
