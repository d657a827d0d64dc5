#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>
#include <stdexcept>
#include <vector>

namespace fire {

// The editable heading/code pair of the code tables, shared by the code data module and the
// code editor's own module: the headings, the codes of the current heading, their update
// statements and the key procedure, with cached updates on both.
//
// A heading's codes reach the database with the heading itself: the table deletes them with
// their heading, so nothing is written before the save that writes the heading.
class TCodeHeadingPair : public QObject {
    Q_OBJECT

public:
    // codesOrder: the ORDER BY of the code query, empty for none.
    explicit TCodeHeadingPair(const QString& codesOrder, QObject* parent = nullptr);
    ~TCodeHeadingPair() override;

    Query tqFireCodeHeading;
    UpdateSql UFireCodeHeading;
    StoredProc spFireCodeHeading;
    DataSource dsFireCodeHeading;
    Query tqFireCodes;
    UpdateSql UFireCodes;
    DataSource dsFireCodes;

    const QString& DatabaseName() const { return databaseName_; }
    // Stores the name and sets it on every dataset of the module, closing each.
    void SetDatabaseName(const QString& name);

    // True when a query of the pair holds posted changes not yet written.
    bool UpdatesPending() const;
    void PostCodes();
    void PostHeadings();
    // Each writes its pending changes in one transaction. A failure is rolled back, is shown
    // (applyFailed) and keeps every change pending; false then.
    bool ApplyCodes();
    bool ApplyHeadings();
    // Posts and writes headings and codes together: new headings first, so their codes
    // find them, all in one transaction. A row that cannot be posted is reported; false.
    bool SaveAll();
    // Every query back to its state as last read.
    void CancelAllUpdates();
    // Closes both queries of the pair and opens them again, headings first.
    void ReopenCodes();
    // Reads the current heading with its codes as its delete takes them: when the delete is
    // asked for, before its question.
    void ReadForDelete();
    // Drops what was typed into the current heading and its codes and not yet written: its
    // confirmed delete takes them as ReadForDelete read them.
    void DropHeadingEdits();
    // Marks the current heading deleted; the save deletes it, with its codes, only as read:
    // a code another workstation changed or added under it since ReadForDelete (or since
    // now, when it was not read) refuses the save.
    void RemoveHeading();

protected:
    // The queries saved with the codes (the code editor adds its ZIP codes).
    virtual QList<Query*> codeQueries() { return {&tqFireCodes}; }
    virtual void tqFireCodeHeadingNewRecord();
    virtual void tqFireCodesNewRecord();
    // Writes the queries' pending changes in one transaction of the module's database; the
    // caches forget them only once committed.
    bool applyTogether(const QList<Query*>& queries);
    // Tells the user that a save failed, after its rollback: "Cannot commit database
    // updates." here; the database's own message is logged.
    virtual void applyFailed(const std::exception& error);

private:
    // After a commit: the deleted headings gone (when headings were written).
    void afterSave(bool headings);

    // The current heading with its codes, read by ReadForDelete.
    RecordAsRead headingShown_;
    // The headings marked deleted, as read, until the save that deletes them.
    std::vector<RecordAsRead> headingsDeleted_;
    QString databaseName_;
};

// Raised to stop the action that asked for a save when that save failed and its failure
// has been shown to the user already.
class SaveRefused : public std::runtime_error {
public:
    SaveRefused() : std::runtime_error("Cannot commit database updates.") {}
};

// Restores the rows that a dataset with cached updates holds as deleted, leaving inserted
// and modified rows as they are. Followed by a cancel of all pending updates, it returns a
// dataset to its state as last read.
void RevertDeletedRecords(DataSet& dataSet);

// Whether the dataset holds changes that a save would write: an insert not yet posted is
// still the user's, not a change.
bool HasPostedUpdates(const DataSet& dataSet);

} // namespace fire
