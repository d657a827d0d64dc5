#include "incidents/e911/TdmE911.h"

#include "core/lookups/StreetParts.h"
#include "core/util/DataHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TReconcileErrorForm.h"

namespace fire {

TdmE911* dmE911 = nullptr;

namespace {

// The value of a field on a row, without moving the cursor.
QVariant valueAt(const DataSet& dataSet, int row, const char* name)
{
    return dataSet.valueAt(row, field(dataSet, name).index());
}

bool sameUnit(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {

const RecordKind e911Call("E911 call with its details and remarks", {QStringLiteral("ID")},
                          TdmE911::DescribeCall);

} // namespace

void TdmE911::DescribeCall(RecordAsRead& call)
{
    call.rows(QStringLiteral("E911"), {QStringLiteral("ID")}, QStringLiteral("ID = :ID"))
        .withCascades();
}

TdmE911::TdmE911(QObject* parent) : QObject(parent)
{
    DescribeCall(recordShown_);
    define(qryE911, fireDatabase, "qryE911",
           QStringLiteral("SELECT * FROM VIEWE911 WHERE ID = :ID"));
    define(qryDetails, fireDatabase, "qryDetails",
           QStringLiteral("SELECT * FROM E911DETAILS WHERE ID = :ID ORDER BY DETAILID"));
    define(qryRemarks, fireDatabase, "qryRemarks",
           QStringLiteral("SELECT * FROM VIEWE911REMARKS WHERE ID = :ID ORDER BY E911REMARKID"));
    define(qryZip, fireDatabase, "qryZip",
           QStringLiteral("SELECT * FROM ZIP_CODE WHERE ZIP_CODE = :ZIP_CODE"));
    cdsE911.setObjectName(QStringLiteral("cdsE911"));
    cdsDetails.setObjectName(QStringLiteral("cdsDetails"));
    cdsRemarks.setObjectName(QStringLiteral("cdsRemarks"));
    dsE911.setDataSet(&cdsE911);
    dsDetails.setDataSet(&cdsDetails);
    dsRemarks.setDataSet(&cdsRemarks);

    updE911.describe(
        {QStringLiteral("E911"),
         {QStringLiteral("ID")},
         {QStringLiteral("CADID"), QStringLiteral("CALLCLASS"), QStringLiteral("CALLCLASSTYPE"),
          QStringLiteral("SERVICECATEGORY"), QStringLiteral("HOWCALLRECVD"),
          QStringLiteral("DISPOSITION"), QStringLiteral("RECORDAGENCY"), QStringLiteral("REPORTNO"),
          QStringLiteral("LOCATION_ID"), QStringLiteral("CROSS_STREET"),
          QStringLiteral("DISPAGENCY"), QStringLiteral("ZONEPLAN"), QStringLiteral("BUSINESS_ID"),
          QStringLiteral("PRIMARY_UNIT"), QStringLiteral("FDID"), QStringLiteral("DATEOFALARM")},
         QString(),
         {},
         // Searched copies the table's trigger takes from the location and the business.
         EditedTable::Names("CALL_STREET_NAME CALL_DBA")});
    updE911Remarks.describe({QStringLiteral("E911REMARKS"),
                             {QStringLiteral("ID"), QStringLiteral("E911REMARKID")},
                             {QStringLiteral("REMARKID")}});
    // The text is a blob: found by its key alone; a link whose text went missing gets it
    // back.
    updSystemRemarks.setStatements(
        QStringLiteral("INSERT INTO SYSTEMREMARKS (REMARKID, REMARK) VALUES (:REMARKID, :REMARK)"),
        QStringLiteral("UPDATE OR INSERT INTO SYSTEMREMARKS (REMARKID, REMARK) "
                       "VALUES (:REMARKID, :REMARK) MATCHING (REMARKID)"),
        QStringLiteral("DELETE FROM SYSTEMREMARKS WHERE REMARKID = :OLD_REMARKID"));
    updE911Details.describe({QStringLiteral("E911DETAILS"),
                             {QStringLiteral("ID"), QStringLiteral("DETAILID")},
                             {QStringLiteral("DISPOSITION"), QStringLiteral("LOCATION"),
                              QStringLiteral("UNIT"), QStringLiteral("UNITRECOMMEND"),
                              QStringLiteral("UNITTYPE"), QStringLiteral("ACTIVITYCODE"),
                              QStringLiteral("ACTIVITYDATE"), QStringLiteral("ACTIVITYAGENCY")}});

    cdsE911.onApplyRecord = [this](ClientDataSet& delta, UpdateKind kind) {
        updE911.apply(delta, kind);
    };
    cdsRemarks.onApplyRecord = [this](ClientDataSet& delta, UpdateKind kind) {
        applyRemark(delta, kind);
    };
    cdsDetails.onApplyRecord = [this](ClientDataSet& delta, UpdateKind kind) {
        updE911Details.apply(delta, kind);
    };

    cdsE911.onNewRecord = [this](DataSet& ds) {
        currentId_ = StoredProc::nextId(fireDatabase, QStringLiteral("GET_E911ID"));
        field(ds, "ID").setValue(currentId_);
    };
    cdsE911.afterScroll = [this](DataSet& ds) {
        if (!ds.isEmpty() && !field(ds, "ID").isNull())
            currentId_ = field(ds, "ID").asInteger();
    };
    cdsDetails.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(currentId_);
        field(ds, "DETAILID")
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_E911DETAILID")));
    };
    cdsRemarks.onNewRecord = [this](DataSet& ds) {
        field(ds, "ID").setValue(currentId_);
        field(ds, "E911REMARKID")
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_E911REMARKID")));
        field(ds, "REMARKID")
            .setValue(StoredProc::nextId(fireDatabase, QStringLiteral("GET_REMARKID")));
    };

    PersonName.DataBaseName = fireDatabase;
    Location.DataBaseName = fireDatabase;
    ZipCode.DataBaseName = fireDatabase;

    // Opens empty: no record has the id 0.
    Reload();
}

TdmE911::~TdmE911()
{
    for (DataSet* ds : {static_cast<DataSet*>(&cdsE911), static_cast<DataSet*>(&cdsDetails),
                        static_cast<DataSet*>(&cdsRemarks)})
        ds->close();
    if (dmE911 == this)
        dmE911 = nullptr;
}

void TdmE911::loadInto(Query& provider, ClientDataSet& target)
{
    provider.close();
    provider.paramByName(QStringLiteral("ID")).setValue(currentId_);
    provider.open();
    target.loadFrom(provider);
    provider.close();
}

void TdmE911::Reload()
{
    const int id = currentId_;
    deletedId_ = 0;
    // Before what is shown: what is shown is never older than what was read here.
    recordShown_.read({{QStringLiteral("ID"), id}});
    loadInto(qryE911, cdsE911);
    loadInto(qryDetails, cdsDetails);
    loadInto(qryRemarks, cdsRemarks);
    // A record that is not stored (a new one cancelled) keeps its id as the current one.
    currentId_ = id;
}

bool TdmE911::HasRecord() const
{
    return cdsE911.isOpen() && (!cdsE911.isEmpty() || cdsE911.isEditing());
}

bool TdmE911::PendingChanges() const
{
    for (const ClientDataSet* ds : {&cdsE911, &cdsDetails, &cdsRemarks})
        if (ds->isEditing() || ds->updatesPending())
            return true;
    return false;
}

void TdmE911::postAll()
{
    for (ClientDataSet* ds : {&cdsE911, &cdsDetails, &cdsRemarks}) {
        ds->updateRecord();
        if (ds->isEditing())
            ds->post();
    }
}

void TdmE911::setRecordValue(const QString& fieldName, const QVariant& value)
{
    if (!cdsE911.isEditing())
        cdsE911.edit();
    cdsE911.fieldByName(fieldName).setValue(value);
    cdsE911.post();
}

namespace {

// Runs a lookup whose refusal stops the save: shown with its reason, the record keeping what
// it has. answered: the lookup's own answer, when it ran.
template <typename Lookup> bool found(Lookup& lookup, bool& answered)
{
    try {
        answered = lookup.Execute();
        return true;
    } catch (const std::exception&) {
        Messages::warning(lookup.LastError);
        return false;
    }
}

template <typename Lookup> bool found(Lookup& lookup)
{
    bool answered = false;
    if (!found(lookup, answered))
        return false;
    if (!answered)
        Messages::warning(lookup.LastError);
    return answered;
}

} // namespace

bool TdmE911::resolveBusiness()
{
    const QString dba = trimmedText(cdsE911, "DBA");
    const QString lastName = trimmedText(cdsE911, "LAST_NAME");
    if (dba.isEmpty() && lastName.isEmpty())
        return true;
    PersonName.PrefixID = field(cdsE911, "PREFIX_ID").asInteger();
    PersonName.SuffixID = field(cdsE911, "SUFFIX_ID").asInteger();
    PersonName.LastName = lastName;
    PersonName.FirstName = trimmedText(cdsE911, "FIRST_NAME");
    PersonName.MiddleName = trimmedText(cdsE911, "MIDDLE_NAME");
    PersonName.DBA = dba;
    PersonName.EMailAddress.clear();
    PersonName.SocialSecurityNumber = QStringLiteral("0");
    PersonName.DriversLicenseNumber = QStringLiteral("0");
    PersonName.FederalIDNumber = QStringLiteral("0");
    PersonName.IncidentNo = 0;
    PersonName.Exposure = 0;
    // The record keeps the business it has: a failed lookup answers no row.
    if (!found(PersonName))
        return false;
    if (field(cdsE911, "BUSINESS_ID").isNull() ||
        PersonName.ID != field(cdsE911, "BUSINESS_ID").asInteger())
        setRecordValue(QStringLiteral("BUSINESS_ID"), PersonName.ID);
    return true;
}

bool TdmE911::resolveLocation()
{
    const QString zip = trimmedText(cdsE911, "ZIP_CODE");
    if (zip.isEmpty())
        return true;
    ZipCode.Zip = zip;
    ZipCode.City.clear();
    ZipCode.State.clear();
    bool zipKnown = false;
    if (!found(ZipCode, zipKnown))
        return false;
    Location.ZipCode = zipKnown ? ZipCode.Zip : QString();
    static_cast<StreetParts&>(Location) = StreetPartsOf(cdsE911);
    Location.ParcelNumber = QStringLiteral("0");
    Location.TAZ.clear();
    Location.APN.clear();
    if (!found(Location))
        return false;
    if (field(cdsE911, "LOCATION_ID").isNull() ||
        Location.ID != field(cdsE911, "LOCATION_ID").asInteger())
        setRecordValue(QStringLiteral("LOCATION_ID"), Location.ID);
    return true;
}

void TdmE911::applyRemark(ClientDataSet& delta, UpdateKind kind)
{
    updE911Remarks.apply(delta, kind);
    updSystemRemarks.apply(delta, kind);
}

bool TdmE911::ApplyE911()
{
    // A deleted record is no longer shown, but its deletion is still to be written.
    if (!HasRecord() && !PendingChanges())
        return true;
    // The names and places the save finds or makes (the business, the location) are written
    // with the record: a refused save leaves none of them stored.
    Transaction write(Database::byName(fireDatabase));
    postAll();
    if (HasRecord()) {
        if (PendingChanges() && (!resolveBusiness() || !resolveLocation()))
            return false;
        if (field(cdsE911, "DATEOFALARM").isNull()) {
            const QDateTime dispatched = PrimaryUnitMoment(QStringLiteral("D"));
            if (dispatched.isValid())
                setRecordValue(QStringLiteral("DATEOFALARM"), dispatched);
        }
        if (trimmedText(cdsE911, "FDID").isEmpty()) {
            const QString fdid = PreferredFDID();
            if (!fdid.isEmpty())
                setRecordValue(QStringLiteral("FDID"), fdid);
        }
    }
    if (!PendingChanges()) {
        write.commit();
        return true;
    }

    const auto reconcile = [this](ClientDataSet& delta, UpdateKind kind, const QString& error) {
        return onReconcileError ? onReconcileError(delta, kind, error)
                                : HandleReconcileError(delta, kind, error);
    };
    // All or nothing: a change refused (skipped or aborted in the reconcile form) rolls
    // back the others, and every change stays pending.
    const std::initializer_list<ClientDataSet*> parentsFirst{&cdsE911, &cdsRemarks, &cdsDetails};
    int failed = 0;
    try {
        // A record deleted goes only as it was shown: changed, deleted or added to by
        // another workstation since, the save is refused and nothing is written.
        if (deletedId_ != 0) {
            recordShown_.requireReadWith({{QStringLiteral("ID"), deletedId_}});
            recordShown_.lockAsRead();
        }
        // Parents first: the record, then its remark links and texts, then its details.
        for (ClientDataSet* ds : parentsFirst) {
            ds->onReconcileError = reconcile;
            failed += ds->applyChanges(-1, true);
            ds->onReconcileError = nullptr;
            if (failed > 0)
                break;
        }
        if (failed > 0) {
            write.rollback();
        } else {
            // The record as this save leaves it (locked by it until the commit) is the one
            // shown from now on.
            recordShown_.read({{QStringLiteral("ID"), currentId_}});
            write.commit();
        }
    } catch (...) {
        for (ClientDataSet* ds : parentsFirst) {
            ds->onReconcileError = nullptr;
            ds->forgetApplied();
        }
        throw;
    }
    for (ClientDataSet* ds : parentsFirst)
        failed > 0 ? ds->forgetApplied() : ds->commitApplied();
    if (failed == 0)
        deletedId_ = 0;
    return failed == 0;
}

void TdmE911::CancelE911()
{
    for (ClientDataSet* ds : {&cdsE911, &cdsDetails, &cdsRemarks})
        ds->cancelUpdates();
    // The details and remarks of a deleted record went with it: read them again.
    Reload();
}

bool TdmE911::InsertE911()
{
    // One record at a time: the one shown is saved before a new one starts.
    if (HasRecord() && PendingChanges() && !ApplyE911())
        return false;
    currentId_ = 0;
    Reload();
    cdsE911.append();
    return true;
}

void TdmE911::DeleteE911()
{
    if (!HasRecord())
        return;
    // Delete asks nothing: a stored record goes, at the next save, only as it stands now. A
    // record never written has nothing stored to go over.
    if (cdsE911.state() != DataSetState::Insert &&
        cdsE911.updateStatus() != UpdateStatus::Inserted) {
        deletedId_ = currentId_;
        recordShown_.read({{QStringLiteral("ID"), deletedId_}});
    }
    cdsE911.remove();
    // Its details and remark links go with it in the database.
    cdsDetails.emptyDataSet();
    cdsRemarks.emptyDataSet();
}

bool TdmE911::AppendDetail()
{
    if (!HasRecord())
        return false;
    if (cdsDetails.isEditing())
        cdsDetails.post();
    cdsDetails.append();
    return true;
}

void TdmE911::DeleteDetail()
{
    // A detail being appended is dropped, any other goes as a deletion.
    if (cdsDetails.isOpen() && (cdsDetails.isEditing() || !cdsDetails.isEmpty()))
        cdsDetails.remove();
}

QString TdmE911::FullAddress() const
{
    if (!cdsE911.isOpen())
        return QString();
    return OneLineAddress(StreetPartsOf(cdsE911));
}

QStringList TdmE911::UnitList() const
{
    QStringList units;
    for (int row = 0; row < cdsDetails.recordCount(); ++row) {
        const QString unit = valueAt(cdsDetails, row, "UNIT").toString().trimmed();
        if (unit.isEmpty() || units.contains(unit, Qt::CaseInsensitive))
            continue;
        units << unit;
    }
    return units;
}

QDateTime TdmE911::UnitMoment(const QString& unit, const QString& code) const
{
    for (int row = 0; row < cdsDetails.recordCount(); ++row)
        if (sameUnit(valueAt(cdsDetails, row, "UNIT").toString(), unit) &&
            valueAt(cdsDetails, row, "ACTIVITYCODE").toString().trimmed() == code)
            return valueAt(cdsDetails, row, "ACTIVITYDATE").toDateTime();
    return QDateTime();
}

QDateTime TdmE911::PrimaryUnitMoment(const QString& code) const
{
    return UnitMoment(trimmedText(cdsE911, "PRIMARY_UNIT"), code);
}

QDateTime TdmE911::LastClearMoment() const
{
    for (int row = cdsDetails.recordCount() - 1; row >= 0; --row)
        if (valueAt(cdsDetails, row, "ACTIVITYCODE").toString().trimmed() == QLatin1String("C"))
            return valueAt(cdsDetails, row, "ACTIVITYDATE").toDateTime();
    return QDateTime();
}

QString TdmE911::PreferredFDID()
{
    return UserPref.DefaultFDID();
}

void TdmE911::ShowZip(const QString& zip)
{
    qryZip.close();
    qryZip.paramByName(QStringLiteral("ZIP_CODE")).setValue(zip.trimmed());
    qryZip.open();
    if (!qryZip.isEmpty()) {
        City = qryZip.fieldByName(QStringLiteral("CITY")).asString();
        State = qryZip.fieldByName(QStringLiteral("STATE")).asString();
    }
    qryZip.close();
}

void CreateE911DataModule(QObject* owner)
{
    if (!dmE911)
        dmE911 = new TdmE911(owner);
}

void FreeE911DataModule()
{
    delete dmE911;
    dmE911 = nullptr;
}

} // namespace fire
