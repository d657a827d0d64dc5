/*
 * Keeps code headings and the codes below them as master and detail, with changes held in a cache
 * until they are saved. An edit is first posted into the cache, then applied with the others in
 * one transaction, and the caches are cleared only after the commit. Deleting a heading takes an
 * extra path: the heading and its codes are remembered as they were read, and that record is
 * locked when the delete is applied. Changing the database closes the datasets, so they have to be
 * opened again afterwards.
 */
#include "core/codes/TCodeHeadingPair.h"

#include "core/util/DataHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/FailureReason.h"
#include "platform/data/RecordKind.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QPointer>

namespace fire {

namespace {

// Posting is meant for a dataset in an edit or insert; the others are left alone, so callers need
// not know the state.
void postIfEditing(DataSet& dataSet)
{
    if (dataSet.isEditing())
        dataSet.post();
}

const RecordKind headingWithCodes("code heading with its codes", {QStringLiteral("TITLE_ID")},
                                  RecordKind::rowWithCascades("FIRECODEHEADING", "TITLE_ID",
                                                              "TITLE_ID"));

} // namespace

void RevertDeletedRecords(DataSet& dataSet)
{
    dataSet.revertDeletedRecords();
}

// A new row counts as pending while it is still being typed, so one is taken off in the insert
// state: a count of 1 then means nothing posted, a count of 2 one posted change.
bool HasPostedUpdates(const DataSet& dataSet)
{
    const int unposted = dataSet.state() == DataSetState::Insert ? 1 : 0;
    return dataSet.pendingCount() > unposted;
}

// Parenting the members does not lead to a double delete: they are destroyed before the QObject
// base and leave its child list as they go. SetDatabaseName comes last because it reaches the
// datasets through that list.
TCodeHeadingPair::TCodeHeadingPair(const QString& codesOrder, QObject* parent)
    : QObject(parent), dsFireCodeHeading(&tqFireCodeHeading), dsFireCodes(&tqFireCodes)
{
    tqFireCodeHeading.setObjectName(QStringLiteral("tqFireCodeHeading"));
    UFireCodeHeading.setObjectName(QStringLiteral("UFireCodeHeading"));
    spFireCodeHeading.setObjectName(QStringLiteral("spFireCodeHeading"));
    dsFireCodeHeading.setObjectName(QStringLiteral("dsFireCodeHeading"));
    tqFireCodes.setObjectName(QStringLiteral("tqFireCodes"));
    UFireCodes.setObjectName(QStringLiteral("UFireCodes"));
    dsFireCodes.setObjectName(QStringLiteral("dsFireCodes"));
    // Owned as members, parented so that the dataset helpers find them.
    for (QObject* member : std::initializer_list<QObject*>{&tqFireCodeHeading, &UFireCodeHeading,
                                                           &spFireCodeHeading, &dsFireCodeHeading,
                                                           &tqFireCodes, &UFireCodes, &dsFireCodes})
        member->setParent(this);

    tqFireCodeHeading.setSql(QStringLiteral("SELECT * FROM FIRECODEHEADING ORDER BY TITLE"));
    tqFireCodeHeading.setCachedUpdates(true);
    tqFireCodeHeading.setUpdateObject(&UFireCodeHeading);
    UFireCodeHeading.describe({QStringLiteral("FIRECODEHEADING"),
                               {QStringLiteral("TITLE_ID")},
                               {QStringLiteral("TITLE_ID"), QStringLiteral("TITLE")}});
    spFireCodeHeading.setStoredProcName(QStringLiteral("GET_TITLEID"));
    tqFireCodeHeading.onNewRecord = [this](DataSet&) { tqFireCodeHeadingNewRecord(); };

    QString codes = QStringLiteral("SELECT * FROM FIRECODES WHERE TITLE_ID = :TITLE_ID");
    if (!codesOrder.isEmpty())
        // By the heading first, so that the engine reads the heading's codes alone.
        codes += QStringLiteral(" ORDER BY TITLE_ID, ") + codesOrder;
    tqFireCodes.setSql(codes);
    tqFireCodes.setMasterSource(&dsFireCodeHeading);
    tqFireCodes.setCachedUpdates(true);
    tqFireCodes.setUpdateObject(&UFireCodes);
    tqFireCodes.addField(QStringLiteral("TITLE_ID"), FieldType::Integer).required = true;
    Field& code = tqFireCodes.addField(QStringLiteral("CODE"), FieldType::VarChar, 4);
    code.required = true;
    code.displayLabel = QStringLiteral("Code");
    tqFireCodes.addField(QStringLiteral("DESCRIPTION"), FieldType::VarChar, 100).displayLabel =
        QStringLiteral("Description");
    UFireCodes.describe(
        {QStringLiteral("FIRECODES"),
         {QStringLiteral("TITLE_ID"), QStringLiteral("CODE")},
         {QStringLiteral("TITLE_ID"), QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")}});
    tqFireCodes.onNewRecord = [this](DataSet&) { tqFireCodesNewRecord(); };

    SetDatabaseName(fireDatabase);
}

TCodeHeadingPair::~TCodeHeadingPair()
{
    // The detail must not follow a master that is going away.
    tqFireCodes.setMasterSource(nullptr);
}

// Starts over on another database. Headings remembered for deletion belong to the old one and are
// dropped, and the datasets are closed before their database name changes.
void TCodeHeadingPair::SetDatabaseName(const QString& name)
{
    databaseName_ = name;
    headingShown_ = RecordAsRead(name);
    headingWithCodes.describe(headingShown_);
    headingsDeleted_.clear();
    CloseAllDataSets(this);
    SetDataSetsDatabaseName(this, name);
}

bool TCodeHeadingPair::UpdatesPending() const
{
    if (HasPostedUpdates(tqFireCodeHeading))
        return true;
    // The cast is needed only because codeQueries is not const; the queries are just looked at
    // here.
    for (Query* query : const_cast<TCodeHeadingPair*>(this)->codeQueries())
        if (HasPostedUpdates(*query))
            return true;
    return false;
}

void TCodeHeadingPair::PostCodes()
{
    for (Query* query : codeQueries())
        postIfEditing(*query);
}

void TCodeHeadingPair::PostHeadings()
{
    postIfEditing(tqFireCodeHeading);
}

bool TCodeHeadingPair::ApplyCodes()
{
    return applyTogether(codeQueries());
}

bool TCodeHeadingPair::ApplyHeadings()
{
    return applyTogether({&tqFireCodeHeading});
}

// A failing post stops the save before anything is written. The headings lead the list, so a new
// heading's row is written ahead of the codes that carry its TITLE_ID.
bool TCodeHeadingPair::SaveAll()
{
    const bool posted = RunUserAction([this] {
        PostCodes();
        PostHeadings();
    });
    return posted && applyTogether(QList<Query*>{&tqFireCodeHeading} + codeQueries());
}

// True means saved or nothing to save; false means the user has already been told. An exception
// while applying leaves before the commit, and the caches keep the edits because only the hook
// below clears them.
bool TCodeHeadingPair::applyTogether(const QList<Query*>& queries)
{
    if (!UpdatesPending())
        return true;
    // The module's own database, whatever connection the program opened first.
    Database& db = Database::byName(databaseName_);
    try {
        Transaction transaction(db);
        // A heading's delete takes its codes: only those read, as read.
        if (queries.contains(&tqFireCodeHeading))
            for (RecordAsRead& heading : headingsDeleted_)
                heading.lockAsRead();
        for (Query* query : queries)
            if (query->isOpen() && query->updatesPending())
                query->applyUpdates();
        // Forgotten only once committed, also when this joined a caller's transaction.
        QList<QPointer<Query>> applied;
        for (Query* query : queries)
            applied << query;
        const bool headings = queries.contains(&tqFireCodeHeading);
        // When this save joined a caller's transaction, the hook may run long after this method,
        // so the object and its queries are held by pointers that turn null when they are
        // destroyed.
        QPointer<TCodeHeadingPair> self(this);
        // Has to be registered before the commit that sets it off. The data is already stored when
        // it runs, so a failure inside gets its own warning and is not reported as a failed save.
        db.afterCommit([applied, headings, self]() {
            try {
                for (const QPointer<Query>& query : applied)
                    if (query)
                        query->commitUpdates();
                if (self)
                    self->afterSave(headings);
            } catch (const std::exception&) {
                Messages::warning(QStringLiteral("Cannot commit detail updates."));
            }
        });
        transaction.commit();
    } catch (const std::exception& e) {
        applyFailed(e);
        return false;
    }
    return true;
}

void TCodeHeadingPair::applyFailed(const std::exception& error)
{
    qCWarning(lcCodes) << "saving codes failed:" << error.what();
    Messages::warning(
        FailureReason::text(QStringLiteral("Cannot commit database updates."), error));
}

void TCodeHeadingPair::afterSave(bool headings)
{
    // Saving the codes alone leaves the remembered headings in place, as their deletes are still
    // waiting.
    if (headings)
        headingsDeleted_.clear();
}

// Reads the heading as the user sees it before a delete is confirmed or carried out. A heading
// still being inserted has no row in the database, so there is nothing to read.
void TCodeHeadingPair::ReadForDelete()
{
    if (tqFireCodeHeading.isOpen() && !tqFireCodeHeading.isEmpty() &&
        tqFireCodeHeading.state() != DataSetState::Insert)
        headingShown_.read({{QStringLiteral("TITLE_ID"),
                             tqFireCodeHeading.fieldByName(QStringLiteral("TITLE_ID")).value()}});
}

// Gives up the edits of the current heading, detail first. cancel already discards a new heading
// that was never posted; the status test then restores a posted change, while a posted new heading
// stays.
void TCodeHeadingPair::DropHeadingEdits()
{
    tqFireCodes.cancel();
    RevertDeletedRecords(tqFireCodes);
    if (tqFireCodes.updatesPending())
        tqFireCodes.cancelUpdates();
    tqFireCodeHeading.cancel();
    if (tqFireCodeHeading.updateStatus() == UpdateStatus::Modified)
        tqFireCodeHeading.revertRecord();
}

void TCodeHeadingPair::RemoveHeading()
{
    // The key is taken before the removal, since afterwards the dataset no longer stands on this
    // heading.
    const QVariantMap key{{QStringLiteral("TITLE_ID"),
                           tqFireCodeHeading.fieldByName(QStringLiteral("TITLE_ID")).value()}};
    if (tqFireCodeHeading.state() != DataSetState::Insert) {
        // Uses what ReadForDelete read if it was this key, and reads now otherwise. A copy goes
        // into the list, so headingShown_ is free for the next heading.
        headingShown_.readUnlessReadWith(key);
        headingsDeleted_.push_back(headingShown_);
    }
    tqFireCodeHeading.remove();
}

void TCodeHeadingPair::CancelAllUpdates()
{
    headingsDeleted_.clear();
    const QList<Query*> queries = QList<Query*>{&tqFireCodeHeading} + codeQueries();
    // Two passes: first every dataset leaves its open edit and gets its deleted records back, and
    // only then is whatever is still pending thrown away.
    for (Query* query : queries) {
        query->cancel();
        RevertDeletedRecords(*query);
    }
    for (Query* query : queries)
        if (query->updatesPending())
            query->cancelUpdates();
}

// The codes depend on the heading's TITLE_ID, so they close first and open last, when the heading
// that supplies the parameter is there.
void TCodeHeadingPair::ReopenCodes()
{
    tqFireCodes.close();
    tqFireCodeHeading.close();
    tqFireCodeHeading.open();
    tqFireCodes.open();
}

// Fetches the key as soon as the heading is begun, not when it is saved, so that codes can be
// entered below it while both are only in the cache.
void TCodeHeadingPair::tqFireCodeHeadingNewRecord()
{
    spFireCodeHeading.paramByName(QStringLiteral("STEP")).setValue(1);
    spFireCodeHeading.execProc();
    tqFireCodeHeading.fieldByName(QStringLiteral("TITLE_ID"))
        .setValue(spFireCodeHeading.paramByName(QStringLiteral("ID")).value());
}

// Fills the required key field from the current heading, so the user enters only the code and its
// description.
void TCodeHeadingPair::tqFireCodesNewRecord()
{
    tqFireCodes.fieldByName(QStringLiteral("TITLE_ID"))
        .setValue(tqFireCodeHeading.fieldByName(QStringLiteral("TITLE_ID")).value());
}

} // namespace fire
