#pragma once

#include "platform/data/RecordAsRead.h"

#include <functional>
#include <QList>
#include <QString>

namespace fire {

class Query;
class RecordKind;
struct PickerEntry;

// An NFIRS module of the current exposure as one record: its row and the lists that hang
// on it, opened, saved, cancelled and deleted together. A module names its row and lists
// once (lists in save order) and the text shown when a pick follows Delete:
//
//     ModuleRecord record(dm.tqModule, {&dm.tqListA, &dm.tqListB},
//                         [&dm]() { return dm.IncidentId(); }, "This ... has been deleted.");
//
// The lists are cached datasets keyed by the row; the row's new-record handler gives it
// its key.
class ModuleRecord {
public:
    // A list left empty takes its none code.
    struct NoneCode {
        Query* list;
        QString column;
        QString code;
    };

    // kind: the kind of record it is, read before Delete asks; by default the one declared
    // for its row's module table.
    ModuleRecord(Query& row, QList<Query*> lists, std::function<int()> incidentId,
                 QString deletedText, const RecordKind* kind = nullptr);

    // Opens the row and its lists; starts a new row when there is none (true) or puts the
    // stored one into edit (false).
    bool Open();
    // The texts a failed save of the row and of a list show, where the module words them
    // otherwise than ModuleSave does.
    void SetFailureTexts(QString recordFailure, QString detailFailure);
    int IncidentId() const;
    Query& Row() const { return row_; }
    // The row with its lists; the lists alone in the order they are saved.
    QList<Query*> DataSets() const;
    const QList<Query*>& Lists() const { return lists_; }

    // The row is there (stored or new), not deleted.
    bool Exists() const;
    // Delete removed a stored row; the next save writes the removal.
    bool Deleted() const;

    // A new row nobody typed into (its boxes' text taken first), with nothing in its lists.
    bool IsUntypedNewRow() const;
    // The window's OK over such a row: "There is no information to update" is told and the
    // row given up (true); the window then closes with nothing stored, its none codes unset.
    bool RefusesUntyped();
    // Posts and writes every pending change in one transaction: the row before its lists,
    // or after them when it is being deleted (stored lists hang on it). A failure rolls
    // back, keeps every change pending and shows the failing step's text. A new row nobody
    // typed into, with nothing in its lists, is given up instead. A deletion goes only over
    // the record as it was asked about: when another workstation changed, deleted or added
    // to it since, the refusal ("The record was changed or deleted by another user.") is
    // shown and the deletion given up, the record back as it was read.
    bool Save();
    // Brings back deleted rows and drops every pending change.
    void Cancel();
    // Reads the stored record (its row with every row that goes with it) as it stands, then
    // asks (asked answers whether the user confirmed): on yes, deletes the row with its lists
    // in the cache; the next save writes it, Cancel brings both back. True when deleted.
    bool Delete(const std::function<bool()>& asked);
    // Each empty list of the table takes its none code.
    void FillNoneCodes(const QList<NoneCode>& codes);

    // Runs the picker on one of the lists and stores the chosen codes at once, the row
    // first when it is new; false on Cancel or a failed store. After Delete there is no row
    // to hang codes on: the pick is refused with the deleted text.
    bool Pick(const PickerEntry& entry);
    // Refuses, with the deleted text, what would add to the record once Delete took its
    // row; true when the row is there.
    bool RefuseWhenDeleted() const;
    // Writes the pending changes of one list at once, the row first when it is new, and
    // reads the list again.
    bool WriteList(Query& list);

private:
    const RecordKind& kindOfRow() const;

    Query& row_;
    QList<Query*> lists_;
    std::function<int()> incidentId_;
    QString deletedText_;
    QString recordFailure_;
    QString detailFailure_;
    // The stored record as it stood when its deletion was asked about.
    const RecordKind* kind_;
    RecordAsRead asked_;
    bool described_ = false;
};

} // namespace fire
