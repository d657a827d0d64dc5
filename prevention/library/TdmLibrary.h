#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace fire {

// The publications library's data module: the one item shown (cached) with its authors and
// publishers (cached), the author, publisher and category code lists, the member a check-out
// or hold names, and the reference-number check.
class TdmLibrary : public QObject {
    Q_OBJECT

public:
    explicit TdmLibrary(QObject* parent = nullptr);
    ~TdmLibrary() override;

    Query tqLibraryPublications;
    UpdateSql usqlLibrary;
    DataSource dsLibraryPublications;
    Query tqLibAuthor;
    UpdateSql usqlLibAuthor;
    DataSource dsLibAuthor;
    Query tqLibPublisher;
    UpdateSql usqlLibPublisher;
    DataSource dsLibPublisher;
    Query tqAuthor;
    Query tqPublisher;
    Query tqCategory;
    // One member, by ID, with FULL_NAME as "Last, First M.".
    Query tqPersonnel;
    // Another item that holds a reference number.
    Query tqLibraryValidate;

    void OpenAll();
    void CloseAll();
    // The item and what hangs on it closed, its pending changes dropped; the author,
    // publisher and category lists stay open, as read when the window opened.
    void ClosePublication();
    // A change of the item, its authors or publishers not yet stored, posted or still in an
    // edit buffer.
    bool UpdatesPending() const;
    // Stores the item, then its authors and publishers, in one transaction. A new item with
    // nothing entered is dropped instead. An item without a reference number, or with one
    // another item has, is refused with the user told; a failure shows the database's
    // message. Either way every change stays pending and the answer is false.
    bool Save();
    // Drops every change not yet stored.
    void CancelAll();
    // A new item, bought (not donated), lent to nobody.
    void NewPublication();
    // Deletes the shown item with its authors and publishers in one transaction; true when
    // it is gone. A failure shows the database's message and shows the item again; so does
    // a row of it another workstation changed or added since it was read.
    bool DeletePublication();
    // Shows the item with the key; true when it was found.
    bool LocatePublication(int id);
    // The key of the item shown; 0 when none.
    int PublicationId() const;
    // The shown item is new, not yet stored.
    bool IsNew() const;
    // A stored item, or a new one with anything entered.
    bool HasContent();
    // Another item than the shown one has exactly this reference number, as stored now.
    bool ReferenceExists(const QString& text);
    // The shown item has a reference number; tells the user otherwise.
    bool ReferenceGiven();
    // HasContent with a reference number given that no other item has: Save would write.
    bool Storable();
    // "Last, First M." of the member with the ID; empty when there is none.
    QString PersonName(int id);

    // A date the library treats as none: NULL, or the zero date older data stored.
    static bool DateEmpty(const QVariant& value);

private:
    void openDetails();
    void writeEdits();

    // The item shown with every row its delete takes, read before the item opens and
    // after each save.
    RecordAsRead publicationShown_;
};

// The program's library data module while "Fire Library" is open.
extern TdmLibrary* dmLibrary;

} // namespace fire
