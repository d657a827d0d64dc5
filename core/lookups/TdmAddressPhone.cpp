/*
 * Holds a name with its addresses and phones as linked datasets, plus the type and ZIP lists
 * behind their display columns. LoadName points the datasets at a name; edits gather there until
 * SaveAll stores them or CancelAll drops them. SaveAll does not write the edits over the stored
 * rows: ResolveName finds or makes a NAME row that fits the edited values, and the relink callback
 * hands its key to the caller. The old name's rows thus stay as they are for other records that
 * use them.
 */
#include "core/lookups/TdmAddressPhone.h"
#include "platform/data/StoredProc.h"

#include "core/lookups/AddressLines.h"
#include "core/lookups/TLookup.h"
#include "core/lookups/TPersonName.h"
#include "core/lookups/TPersonPhone.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"

#include <algorithm>

namespace fire {

namespace {

// This list and addressNumbers name both the columns that are compared and the SELECT_ADDRESSID
// parameters that SaveAll fills, so a column added here must exist in ADDRESS, in tqAddress and in
// the procedure.
const QStringList addressTexts{QStringLiteral("ZIP_CODE"),
                               QStringLiteral("ADDRESS_ONE"),
                               QStringLiteral("ADDRESS_TWO"),
                               QStringLiteral("ADDRESS_THREE"),
                               QStringLiteral("ADDRESS_FOUR"),
                               QStringLiteral("CARRIER_ROUTE"),
                               QStringLiteral("DPBC"),
                               QStringLiteral("POSTAL_CODE"),
                               QStringLiteral("PRE_DIRECTIONAL"),
                               QStringLiteral("STREET_NAME"),
                               QStringLiteral("STREET_SUFFIX"),
                               QStringLiteral("POST_DIRECTIONAL"),
                               QStringLiteral("UNIT_DESIGNATOR"),
                               QStringLiteral("UNIT_NUMBER"),
                               QStringLiteral("APT_ROOM_NO")};
const QStringList addressNumbers{
    QStringLiteral("ADDRESS_TYPE_ID"), QStringLiteral("INTERNATIONAL_FLAG"),
    QStringLiteral("ZIP_PLUS_FOUR"), QStringLiteral("PRIMARY_STREET_NUMBER")};
// The phone lists serve the comparison only; SaveAll fills the phone procedure through
// TPersonPhone, so a new column needs a member there too.
const QStringList phoneTexts{QStringLiteral("AREA_CODE"), QStringLiteral("PHONE_NUMBER"),
                             QStringLiteral("EXTENSION"), QStringLiteral("INTERNATION_NUMBER")};
const QStringList phoneNumbers{QStringLiteral("INTERNATIONAL_FLAG"),
                               QStringLiteral("PHONE_TYPE_ID")};
// Drives both the search for equal names and the copying of a NAME row; NAME_ID is left out
// because it differs from row to row.
const QStringList nameColumns{QStringLiteral("PREFIX_ID"),
                              QStringLiteral("SUFFIX_ID"),
                              QStringLiteral("BUSINESS_FLAG"),
                              QStringLiteral("LAST_NAME"),
                              QStringLiteral("FIRST_NAME"),
                              QStringLiteral("E_MAIL_ADDRESS"),
                              QStringLiteral("SOCIAL_SECURITY_NUMBER"),
                              QStringLiteral("DRIVERS_LICENSE_NUMBER"),
                              QStringLiteral("FEDERAL_ID_NUMBER"),
                              QStringLiteral("MIDDLE_NAME"),
                              QStringLiteral("DBA")};

// A value as the lookups store it: texts trimmed, empty and 0 alike.
QString normal(const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    return text == QLatin1String("0") ? QString() : text;
}

// The rows of a dataset, each its columns' normal values, sorted: two lists are equal when
// they hold the same rows whatever their order.
QStringList rowsOf(DataSet& rows, const QStringList& columns)
{
    QStringList all;
    if (!rows.isOpen())
        return all;
    const int at = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const QString& column : columns)
            values << normal(rows.fieldByName(column).value());
        // The separator keeps the column borders: without it the values "ab", "c" and "a", "bc"
        // would join to the same text.
        all << values.join(QChar(0x1f));
    }
    // Puts the cursor back where it was; with three rows the positions 0 to 2 can be restored.
    if (at >= 0 && at < rows.recordCount())
        rows.setRecNo(at);
    all.sort();
    return all;
}

// Table and column names are joined into the SQL because parameters cannot stand for them; the
// callers pass constants, and the key is bound.
QStringList storedRows(const QString& database, const QString& table, const QStringList& columns,
                       int nameId)
{
    Query rows(database, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + table +
                             QStringLiteral(" WHERE NAME_ID = :NAME_ID"));
    rows.paramByName(QStringLiteral("NAME_ID")).setValue(nameId);
    rows.open();
    return rowsOf(rows, columns);
}

// Turns a lookup's own refusal, which is just a false result, into an exception, so that it leaves
// SaveAll before the commit as a database failure does.
void check(bool found, const TLookup& lookup)
{
    if (!found)
        throw DatabaseError(lookup.LastError);
}

} // namespace

TdmAddressPhone::TdmAddressPhone(QObject* parent)
    : QObject(parent), dsName(&tqName), dsAddress(&tqAddress), dsPhone(&tqPhone)
{
    // These objects are members, not heap objects. Each one leaves the child list when it is
    // destroyed, which happens before the QObject base deletes its remaining children, so none is
    // deleted twice.
    for (QObject* member :
         std::initializer_list<QObject*>{&tqName, &dsName, &tqAddress, &dsAddress, &tqPhone,
                                         &dsPhone, &tqAddressType, &tqPhoneType, &tqZipcode})
        member->setParent(this);
    define(tqAddressType, fireDatabase, "tqAddressType",
           QStringLiteral("SELECT ADDRESS_TYPE_ID, DESCRIPTION FROM ADDRESS_TYPE ORDER BY "
                          "DESCRIPTION"));
    define(tqPhoneType, fireDatabase, "tqPhoneType",
           QStringLiteral("SELECT PHONE_TYPE_ID, DESCRIPTION FROM PHONE_TYPE ORDER BY "
                          "DESCRIPTION"));
    define(tqZipcode, fireDatabase, "tqZipcode",
           QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM ZIP_CODE ORDER BY ZIP_CODE"));
    define(tqName, fireDatabase, "tqName",
           QStringLiteral("SELECT NAME_ID, LAST_NAME, FIRST_NAME, E_MAIL_ADDRESS, "
                          "SOCIAL_SECURITY_NUMBER, FEDERAL_ID_NUMBER, MIDDLE_NAME, PREFIX_ID, "
                          "SUFFIX_ID, BUSINESS_FLAG, DRIVERS_LICENSE_NUMBER, DBA FROM NAME "
                          "WHERE NAME_ID = :NAME_ID"),
           true);
    define(tqAddress, fireDatabase, "tqAddress",
           QStringLiteral("SELECT ADDRESS_ID, ADDRESS_TYPE_ID, NAME_ID, ZIP_CODE, ADDRESS_ONE, "
                          "ADDRESS_TWO, ADDRESS_THREE, ADDRESS_FOUR, PRIMARY_STREET_NUMBER, "
                          "PRE_DIRECTIONAL, STREET_NAME, STREET_SUFFIX, POST_DIRECTIONAL, "
                          "UNIT_DESIGNATOR, UNIT_NUMBER, APT_ROOM_NO, INTERNATIONAL_FLAG, "
                          "ZIP_PLUS_FOUR, CARRIER_ROUTE, DPBC, POSTAL_CODE FROM ADDRESS "
                          "WHERE NAME_ID = :NAME_ID ORDER BY NAME_ID, ADDRESS_ID"),
           true);
    // The detail takes its :NAME_ID from the current row of tqName, which is why LoadName sets the
    // parameter of tqName alone.
    tqAddress.setMasterSource(&dsName);
    // CITY and STATE are no columns of ADDRESS; they are looked up in tqZipcode by the row's
    // ZIP_CODE, so BuildLines depends on that list being open.
    lookup(tqAddress, "CITY", "ZIP_CODE", tqZipcode, "ZIP_CODE", "CITY");
    lookup(tqAddress, "STATE", "ZIP_CODE", tqZipcode, "ZIP_CODE", "STATE");
    lookup(tqAddress, "ZIP_CODE_LK", "ZIP_CODE", tqZipcode, "ZIP_CODE", "ZIP_CODE");
    lookup(tqAddress, "ADDRESS_TYPE", "ADDRESS_TYPE_ID", tqAddressType, "ADDRESS_TYPE_ID",
           "DESCRIPTION");
    define(tqPhone, fireDatabase, "tqPhone",
           QStringLiteral(
               "SELECT PHONE_NUMBER_ID, NAME_ID, AREA_CODE, PHONE_NUMBER, "
               "PHONE_TYPE_ID, INTERNATIONAL_FLAG, EXTENSION, INTERNATION_NUMBER "
               "FROM PHONE_NUMBER WHERE NAME_ID = :NAME_ID ORDER BY NAME_ID, PHONE_NUMBER_ID"),
           true);
    tqPhone.setMasterSource(&dsName);
    lookup(tqPhone, "PHONE_TYPE", "PHONE_TYPE_ID", tqPhoneType, "PHONE_TYPE_ID", "DESCRIPTION");
    Field& area = tqPhone.addField(QStringLiteral("AREA_CODE"), FieldType::VarChar, 3);
    area.displayLabel = QStringLiteral("Area");
    Field& phone = tqPhone.addField(QStringLiteral("PHONE_NUMBER"), FieldType::VarChar, 7);
    phone.displayLabel = QStringLiteral("Phone");
    tqPhone.fieldByName(QStringLiteral("PHONE_TYPE")).displayLabel = QStringLiteral("Type");
    tqAddress.onNewRecord = [this](DataSet&) { tqAddressNewRecord(); };
    tqPhone.onNewRecord = [this](DataSet&) { tqPhoneNewRecord(); };
    databaseName_ = fireDatabase;
}

TdmAddressPhone::~TdmAddressPhone()
{
    // The details must not follow a master that is going away.
    tqAddress.setMasterSource(nullptr);
    tqPhone.setMasterSource(nullptr);
}

void TdmAddressPhone::OpenAll()
{
    // The lists come before the datasets that look values up in them, and the name before the
    // details that follow it. CloseAll runs the same order backwards.
    for (Query* query : {&tqAddressType, &tqPhoneType, &tqZipcode, &tqName, &tqAddress, &tqPhone})
        query->open();
}

void TdmAddressPhone::CloseAll()
{
    for (Query* query : {&tqPhone, &tqAddress, &tqName, &tqZipcode, &tqPhoneType, &tqAddressType})
        query->close();
}

void TdmAddressPhone::SetDatabaseName(const QString& name)
{
    CloseAll();
    databaseName_ = name;
    for (Query* query : {&tqAddressType, &tqPhoneType, &tqZipcode, &tqName, &tqAddress, &tqPhone})
        query->setDatabaseName(name);
    OpenAll();
}

bool TdmAddressPhone::LoadName(int nameId)
{
    // The type and ZIP lists stay open from one name to the next: a panel reads a name at
    // every row its record set moves to, and the ZIP list is a whole table.
    for (Query* query : {&tqPhone, &tqAddress, &tqName})
        query->close();
    tqName.paramByName(QStringLiteral("NAME_ID")).setValue(nameId);
    // Lists still open from an earlier call are passed over; after CloseAll, as at the end of
    // SaveAll, they are read afresh.
    for (Query* query : {&tqAddressType, &tqPhoneType, &tqZipcode, &tqName, &tqAddress, &tqPhone})
        if (!query->isOpen())
            query->open();
    // False when no NAME row has the key, since NameID then reads 0.
    return NameID() > 0;
}

int TdmAddressPhone::NameID() const
{
    return integer(tqName, "NAME_ID");
}

// Lines is emptied first, so a failed call does not leave the lines of an earlier name. A name
// without an address answers True with no lines; of several addresses the one with the lowest
// ADDRESS_ID is used, as tqAddress is sorted by it.
bool TdmAddressPhone::BuildLines(int nameId)
{
    Lines.clear();
    if (!LoadName(nameId))
        return false;
    if (tqAddress.isEmpty())
        return true;
    tqAddress.first();
    AddressLines address;
    address.street.StreetNumber = integer(tqAddress, "PRIMARY_STREET_NUMBER");
    address.street.PreDirectional = text(tqAddress, "PRE_DIRECTIONAL");
    address.street.StreetName = text(tqAddress, "STREET_NAME");
    address.street.StreetSuffix = text(tqAddress, "STREET_SUFFIX");
    address.street.PostDirectional = text(tqAddress, "POST_DIRECTIONAL");
    address.street.UnitNumber = text(tqAddress, "UNIT_NUMBER");
    address.street.AptRoomNo = text(tqAddress, "APT_ROOM_NO");
    address.addressOne = text(tqAddress, "ADDRESS_ONE");
    address.addressTwo = text(tqAddress, "ADDRESS_TWO");
    address.city = text(tqAddress, "CITY");
    address.state = text(tqAddress, "STATE");
    address.zipCode = text(tqAddress, "ZIP_CODE");
    Lines = address.Build();
    return true;
}

// The key drawn here serves the row within the dataset: SaveAll neither compares ADDRESS_ID nor
// passes it to SELECT_ADDRESSID, and it replaces NAME_ID with the resolved key.
void TdmAddressPhone::tqAddressNewRecord()
{
    tqAddress.fieldByName(QStringLiteral("ADDRESS_ID"))
        .setValue(nextKey(databaseName_, "GET_ADDRESSID"));
    tqAddress.fieldByName(QStringLiteral("NAME_ID")).setValue(NameID());
}

void TdmAddressPhone::tqPhoneNewRecord()
{
    tqPhone.fieldByName(QStringLiteral("PHONE_NUMBER_ID"))
        .setValue(nextKey(databaseName_, "GET_PHONENUMBERID"));
    tqPhone.fieldByName(QStringLiteral("NAME_ID")).setValue(NameID());
}

bool TdmAddressPhone::UpdatesPending() const
{
    // An open edit counts only when something in it has changed; changes already posted count
    // through updatesPending.
    for (const Query* query : {&tqName, &tqAddress, &tqPhone})
        if (query->updatesPending() || (query->isEditing() && query->modified()))
            return true;
    return false;
}

void TdmAddressPhone::PostAll()
{
    for (Query* query : {&tqPhone, &tqAddress, &tqName})
        if (query->isEditing())
            query->post();
}

// Answers the key to link to and whether SaveAll must still write the address and phone rows under
// it. Either the lookup made a new name, or an existing name holds exactly the edited rows, or a
// copy of the name is made. SaveAll has to post the edits first, because the rows are read from
// the datasets.
TdmAddressPhone::ResolvedName TdmAddressPhone::ResolveName()
{
    const QStringList addressColumns = addressNumbers + addressTexts;
    const QStringList phoneColumns = phoneNumbers + phoneTexts;
    const QStringList addresses = rowsOf(tqAddress, addressColumns);
    const QStringList phones = rowsOf(tqPhone, phoneColumns);
    const auto holdsExactly = [&](int nameId, const QStringList& addressRows,
                                  const QStringList& phoneRows) {
        return storedRows(databaseName_, QStringLiteral("ADDRESS"), addressColumns, nameId) ==
                   addressRows &&
               storedRows(databaseName_, QStringLiteral("PHONE_NUMBER"), phoneColumns, nameId) ==
                   phoneRows;
    };

    // A step of 0 reads the generator without drawing a key, and must come before the lookup. If
    // it reads 500, a lookup answer of 501 points to a new name, while 320 is an older row.
    Query generator(databaseName_, QStringLiteral("SELECT GEN_ID(NAME_GEN, 0) FROM RDB$DATABASE"));
    generator.open();
    const int lastBefore = generator.field(0).asInteger();
    TPersonName name;
    name.DataBaseName = databaseName_;
    // tqName selects neither INCIDENTNO nor EXPOSURE, so both go in as 0, as SaveAll does for the
    // addresses.
    name.TakeValues(tqName);
    check(name.Execute(), name);
    // A key above lastBefore may also come from another session, so the name must have no
    // addresses and phones either.
    if (name.ID > lastBefore && holdsExactly(name.ID, {}, {})) {
        // Made just now: no record uses it yet, so it takes the rows below.
        return {name.ID, true};
    }
    // Every name of the same values, the one holding exactly these rows wanted.
    QStringList same;
    // IS NOT DISTINCT FROM takes two NULLs as equal; a plain = would drop every name with a NULL
    // in one of these columns, even the found one itself.
    for (const QString& column : nameColumns)
        same << QStringLiteral("N.%1 IS NOT DISTINCT FROM F.%1").arg(column);
    Query alike(databaseName_,
                QStringLiteral("SELECT N.NAME_ID FROM NAME F JOIN NAME N ON ") +
                    same.join(QStringLiteral(" AND ")) +
                    QStringLiteral(" WHERE F.NAME_ID = :NAME_ID ORDER BY N.NAME_ID"));
    alike.paramByName(QStringLiteral("NAME_ID")).setValue(name.ID);
    alike.open();
    for (alike.first(); !alike.eof(); alike.next())
        if (holdsExactly(alike.field(0).asInteger(), addresses, phones))
            return {alike.field(0).asInteger(), false};
    // No name fits. Adding the rows to name.ID would change the addresses and phones of records
    // already linked to it, so a copy gets its own key.
    const int made = nextKey(databaseName_, "GET_NAMEID");
    // Copying within the database keeps NULLs and texts just as the stored row has them.
    Query copy(databaseName_, QStringLiteral("INSERT INTO NAME (NAME_ID, ") +
                                  nameColumns.join(QStringLiteral(", ")) +
                                  QStringLiteral(") SELECT :MADE, ") +
                                  nameColumns.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM NAME WHERE NAME_ID = :NAME_ID"));
    copy.paramByName(QStringLiteral("MADE")).setValue(made);
    copy.paramByName(QStringLiteral("NAME_ID")).setValue(name.ID);
    copy.execSql();
    return {made, true};
}

void TdmAddressPhone::SaveAll(const std::function<void(int nameId)>& relink)
{
    // What is typed into a bound box reaches its row first; a row entered and left
    // unchanged is no edit.
    for (Query* query : {&tqPhone, &tqAddress, &tqName})
        if (query->isEditing())
            query->updateRecord();
    // Read before PostAll, because posting ends the edit whose modified state decides whether an
    // open row counts.
    const bool pending = UpdatesPending();
    PostAll();
    if (!pending) {
        CancelAll();
        return;
    }
    Database& db = Database::byName(databaseName_);
    // Spans the resolving, the new rows and the relink. An exception from any of them skips the
    // commit and also the CloseAll below, so the edits stay in the datasets.
    Transaction transaction(db);
    const ResolvedName resolved = ResolveName();
    const int nameId = resolved.nameId;
    if (resolved.needsRows) {
        StoredProc address(databaseName_, QStringLiteral("SELECT_ADDRESSID"));
        // Prepared once and run for each address; the inputs are all set again in each pass, so
        // none carries over from the row before.
        address.prepare();
        for (tqAddress.first(); !tqAddress.eof(); tqAddress.next()) {
            TLookup::SetNumber(address, "NAME_ID", nameId);
            for (const QString& column : addressNumbers)
                TLookup::SetNumber(address, column.toLatin1().constData(),
                                   tqAddress.fieldByName(column).asInteger());
            // ADDRESS_ONE goes in as the row holds it, whereas TPersonAddress would rebuild it
            // from the street parts.
            for (const QString& column : addressTexts)
                TLookup::SetText(address, column.toLatin1().constData(),
                                 tqAddress.fieldByName(column).asString());
            TLookup::SetNumber(address, "INCIDENTNO", 0);
            TLookup::SetNumber(address, "EXPOSURE", 0);
            address.execProc();
        }
        for (tqPhone.first(); !tqPhone.eof(); tqPhone.next()) {
            TPersonPhone phone;
            phone.DataBaseName = databaseName_;
            phone.NameID = nameId;
            phone.InternationalFlag = integer(tqPhone, "INTERNATIONAL_FLAG");
            phone.AreaCode = text(tqPhone, "AREA_CODE");
            phone.PhoneNumber = text(tqPhone, "PHONE_NUMBER");
            phone.Extension = text(tqPhone, "EXTENSION");
            phone.InternationalNumber = text(tqPhone, "INTERNATION_NUMBER");
            phone.PhoneTypeID = integer(tqPhone, "PHONE_TYPE_ID");
            check(phone.Execute(), phone);
        }
    }
    // Called before the commit, so that the caller can change its link together with the rows.
    // NameID still answers the key loaded earlier: edits of name 320 that resolve to 501 call
    // relink with 501, and a result of 320 calls nothing.
    if (relink && nameId != NameID())
        relink(nameId);
    transaction.commit();
    // A save may have added a ZIP code: the lists are read again too.
    CloseAll();
    LoadName(nameId);
}

// Ends an open edit first, then brings deleted rows back and drops what is still pending; the
// datasets stay open on the same name.
void TdmAddressPhone::CancelAll()
{
    for (Query* query : {&tqAddress, &tqPhone, &tqName}) {
        query->cancel();
        query->revertDeletedRecords();
        if (query->updatesPending())
            query->cancelUpdates();
    }
}

} // namespace fire
