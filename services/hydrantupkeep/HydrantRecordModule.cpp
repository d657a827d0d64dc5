/*
 * Holds one record with cached updates, together with its code list and a one-row query for the
 * person it names. The HydrantRecordKind supplies the SQL, table and column names, so the same
 * code serves each kind of record. HydrantId and the record id must be set before OpenRecord,
 * which uses them as parameters. Edits collect in the record's cache until Save writes them in a
 * transaction or Discard drops them. Each scroll, open or change of the person column refreshes
 * the person query that the name lookups read from.
 */
#include "services/hydrantupkeep/HydrantRecordModule.h"

#include "core/util/TextHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordAsRead.h"
#include "platform/ui/EmptyRecord.h"

namespace fire {

// The kind is kept by reference, so the object passed in must live as long as the module.
HydrantRecordModule::HydrantRecordModule(const HydrantRecordKind& kind, const char* objectName,
                                         QObject* parent)
    : QObject(parent), kind_(kind), source_(&record_)
{
    setObjectName(QString::fromLatin1(objectName));
    define(codes_, fireDatabase, "tqCodes",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM %1 ORDER BY CODE")
               .arg(QLatin1String(kind_.codeView)));
    define(person_, fireDatabase, "tqPerson",
           QStringLiteral("SELECT PERSONNELID, PERSONNELNO, CALLNO, FIRST_NAME, LAST_NAME, "
                          "MIDDLE_NAME FROM VIEWPERSONNEL WHERE PERSONNELID = :PERSONNELID"));
    define(record_, fireDatabase, "tqRecord", QString::fromLatin1(kind_.select), true);
    updates_.describe(
        {QString::fromLatin1(kind_.table), {QString::fromLatin1(kind_.keyColumn)}, kind_.columns});
    editable(record_, updates_);
    codeLookup(record_, "DESCRIPTION", kind_.codeColumn, codes_);
    // Each pair maps a lookup field of the record to a column of the person query, matched on
    // PERSONNELID.
    for (const auto& [name, column] :
         {std::pair{"First", "FIRST_NAME"}, std::pair{"Last", "LAST_NAME"},
          std::pair{"MI", "MIDDLE_NAME"}, std::pair{"PERSONNELNO", "PERSONNELNO"}})
        lookup(record_, name, kind_.personColumn, person_, "PERSONNELID", column);
    // The key is fetched when the record is appended, not when it is saved, so it is already there
    // when Save reads it back.
    record_.onNewRecord = [this](DataSet& record) {
        field(record, kind_.keyColumn).setValue(nextKey(fireDatabase, kind_.keyProcedure));
        field(record, "HYDRANT_ID").setValue(HydrantId);
    };
    // The change handler is attached on each open, and the person is then read once for the row
    // just loaded.
    record_.afterOpen = [this](DataSet& record) {
        field(record, kind_.personColumn).onChange = [this](Field&) { readPerson(); };
        readPerson();
    };
    record_.afterScroll = [this](DataSet&) { readPerson(); };
}

HydrantRecordModule::~HydrantRecordModule()
{
    // Members are destroyed in reverse order, so person_ would go before record_, whose handlers
    // use it. Closing here happens while both exist.
    record_.close();
}

void HydrantRecordModule::readPerson()
{
    const int id = integer(record_, kind_.personColumn);
    // Moving to a record with the same person costs no query: if 42 is already loaded, a second 42
    // returns here.
    if (person_.isOpen() && person_.paramByName(QStringLiteral("PERSONNELID")).value() == id)
        return;
    person_.close();
    person_.paramByName(QStringLiteral("PERSONNELID")).setValue(id);
    person_.open();
}

void HydrantRecordModule::OpenRecord()
{
    if (!codes_.isOpen())
        codes_.open();
    // An open record is kept even if HydrantId or the record id has changed since; it must be
    // closed before new ids take effect.
    if (record_.isOpen())
        return;
    record_.paramByName(QStringLiteral("HYDRANT_ID")).setValue(HydrantId);
    record_.paramByName(QString::fromLatin1(kind_.keyColumn)).setValue(recordId_);
    record_.open();
}

bool HydrantRecordModule::Pending() const
{
    return record_.isOpen() &&
           ((record_.isEditing() && record_.modified()) || record_.updatesPending());
}

void HydrantRecordModule::Save()
{
    if (!record_.isOpen())
        return;
    // An untouched edit is cancelled, but an insert is posted even when nothing was typed, so
    // callers check HasInformation first.
    if (record_.isEditing()) {
        // A record put into edit and left alone is nothing to write.
        if (record_.state() == DataSetState::Edit && !record_.modified())
            record_.cancel();
        else
            record_.post();
    }
    if (!record_.updatesPending())
        return;
    Database& db = record_.database();
    // If applyUpdates or commit throws, commitUpdates is not reached and the cache still holds the
    // changes for another try.
    Transaction transaction(db);
    record_.applyUpdates();
    transaction.commit();
    record_.commitUpdates();
    // After an add this replaces the old id with the new key, for example 0 with 57.
    recordId_ = integer(record_, kind_.keyColumn);
}

void HydrantRecordModule::Discard()
{
    if (!record_.isOpen())
        return;
    // The edit buffer goes first, then the changes already posted to the cache.
    if (record_.isEditing())
        record_.cancel();
    if (record_.updatesPending())
        record_.cancelUpdates();
}

bool HydrantRecordModule::HasInformation()
{
    // Brings the record up to date before its columns are tested, which is why this method is not
    // const.
    record_.updateRecord();
    return EmptyRecord::holdsInformation(record_, kind_.informationColumns);
}

void HydrantRecordModule::DeleteRecord(int id, RecordAsRead& listed)
{
    // An open record with another id would no longer match recordId_, so it is closed; the same
    // record stays open.
    if (recordId_ != id)
        record_.close();
    recordId_ = id;
    // Not read again here: what the list read is what goes.
    listed.removeRow({id});
}

QString HydrantRecordModule::PersonName() const
{
    if (!record_.isOpen() || integer(record_, kind_.personColumn) == 0)
        return {};
    return FormatPersonName(text(record_, "First"), text(record_, "MI"), text(record_, "Last"));
}

QString HydrantRecordModule::PersonnelNo() const
{
    if (!record_.isOpen() || integer(record_, kind_.personColumn) == 0)
        return {};
    return text(record_, "PERSONNELNO").trimmed();
}

void HydrantRecordModule::SetPerson(int personnelId)
{
    if (personnelId <= 0)
        return;
    // Makes sure there is an open record to write to. Setting the column then fires onChange,
    // which reads the new person.
    OpenRecord();
    setChanged(record_, kind_.personColumn, personnelId);
}

} // namespace fire
