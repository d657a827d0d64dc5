#include "core/organisation/TdmDepartments.h"

#include "core/organisation/OrganisationTables.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"

namespace fire {

namespace {

void describeStreet(Query& query, Query& prefixes, Query& types)
{
    codeLookups(query,
                {{"PREFIXDESC", "STREETPREFIX", &prefixes}, {"TYPEDESC", "STREETTYPE", &types}});
}

// Phones and faxes are edited through the mask (and stored as digits only).
void maskPhones(DataSet& query)
{
    for (const char* name : {"PHONE", "FAX"})
        field(query, name).editMask = TdmDepartments::PhoneMask;
}

// Why a department is still needed: each use is one table naming its FDID.
struct Use {
    const char* what;
    const char* sql;
};

// clang-format off
const Use uses[] = {
    {"incidents", "SELECT FIRST 1 1 FROM FIRE_INCIDENT_MASTER WHERE FDID = :FDID"},
    {"districts", "SELECT FIRST 1 1 FROM DISTRICT WHERE FDID = :FDID"},
    {"battalions", "SELECT FIRST 1 1 FROM BATALLION WHERE FDID = :FDID"},
    {"personnel", "SELECT FIRST 1 1 FROM PERSONNEL WHERE FDID = :FDID"},
    {"user logins", "SELECT FIRST 1 1 FROM OVFDID WHERE FDID = :FDID"},
};
// clang-format on

const RecordKind departmentWithStations("department with its stations", {QStringLiteral("FDID")},
                                        RecordKind::rowWithCascades("FDID", "FDID", "FDID"));

} // namespace

const QString TdmDepartments::PhoneMask = QStringLiteral("(999)000-0000;_");

TdmDepartments::TdmDepartments(QObject* parent)
    : QObject(parent), dsFDID(&tqFDID), dsCompanyInfo(&tqCompanyInfo)
{
    setObjectName(QStringLiteral("dmDepartments"));
    define(tqStreetPrefix, fireDatabase, "tqStreetPrefix",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FIRECODESSTREETPREFIX ORDER BY CODE"));
    define(tqStreetType, fireDatabase, "tqStreetType",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FIRECODESSTREETTYPE ORDER BY CODE"));

    define(tqFDID, fireDatabase, "tqFDID", QStringLiteral("SELECT * FROM FDID"), true);
    OrganisationTable::Department().attach(tqFDID, usqlFDID);
    describeStreet(tqFDID, tqStreetPrefix, tqStreetType);
    tqFDID.afterOpen = maskPhones;
    dsFDID.setObjectName(QStringLiteral("dsFDID"));

    define(tqCompanyInfo, fireDatabase, "tqCompanyInfo",
           QStringLiteral("SELECT * FROM STATION WHERE FDID = :FDID ORDER BY COMPANYID"), true);
    OrganisationTable::Station().attach(tqCompanyInfo, usqlCompanyInfo);
    describeStreet(tqCompanyInfo, tqStreetPrefix, tqStreetType);
    tqCompanyInfo.afterOpen = maskPhones;
    tqCompanyInfo.setDisplayLabels({{"COMPANYID", "Company ID"}, {"NAME", "Company Name"}});
    tqCompanyInfo.setMasterSource(&dsFDID);
    // Read when its delete is asked for, not with every department the list makes current.
    departmentWithStations.describe(departmentShown_);
    // The insert writes every column, so the table's default would not reach a new station.
    tqCompanyInfo.onNewRecord = [](DataSet& stations) { field(stations, "DISTRICT").setValue(0); };
    dsCompanyInfo.setObjectName(QStringLiteral("dsCompanyInfo"));
}

TdmDepartments::~TdmDepartments()
{
    Close();
}

void TdmDepartments::Open()
{
    if (!tqStreetPrefix.isOpen())
        tqStreetPrefix.open();
    if (!tqStreetType.isOpen())
        tqStreetType.open();
    if (!tqFDID.isOpen())
        tqFDID.open();
    tqFDID.first();
    if (!tqCompanyInfo.isOpen())
        tqCompanyInfo.open();
}

void TdmDepartments::Close()
{
    // The detail first, so that closing the master does not reopen it.
    tqCompanyInfo.close();
    tqFDID.close();
    tqStreetType.close();
    tqStreetPrefix.close();
}

void TdmDepartments::applyAndCommit(Query& query)
{
    if (query.isEditing())
        query.post();
    if (!query.updatesPending())
        return;
    Transaction transaction(query.database());
    query.applyUpdates();
    transaction.commit();
    query.commitUpdates();
}

void TdmDepartments::PostAndApplyDepartment()
{
    if (tqFDID.isOpen())
        applyAndCommit(tqFDID);
}

void TdmDepartments::PostAndApplyStation()
{
    if (tqCompanyInfo.isOpen())
        applyAndCommit(tqCompanyInfo);
}

void TdmDepartments::RevertStation()
{
    if (!tqCompanyInfo.isOpen())
        return;
    if (tqCompanyInfo.isEditing())
        tqCompanyInfo.cancel();
    if (!tqCompanyInfo.isEmpty() && tqCompanyInfo.updateStatus() != UpdateStatus::Unmodified)
        tqCompanyInfo.revertRecord();
}

void TdmDepartments::DiscardAll()
{
    for (Query* query : {&tqCompanyInfo, &tqFDID}) {
        if (!query->isOpen())
            continue;
        if (query->isEditing())
            query->cancel();
        if (query->updatesPending())
            query->cancelUpdates();
    }
}

void TdmDepartments::InsertStation()
{
    PostAndApplyDepartment();
    if (!tqCompanyInfo.isOpen())
        tqCompanyInfo.open();
    tqCompanyInfo.append();
    for (const char* name : {"FDID", "CITY", "ZIP", "COUNTY"})
        field(tqCompanyInfo, name).setValue(field(tqFDID, name).value());
}

void TdmDepartments::DeleteStation()
{
    if (!onRow(tqCompanyInfo))
        return;
    tqCompanyInfo.remove();
    try {
        PostAndApplyStation();
    } catch (...) {
        tqCompanyInfo.revertDeletedRecords();
        throw;
    }
}

QStringList TdmDepartments::DepartmentUses(const QString& fdid) const
{
    QStringList found;
    for (const Use& use : uses) {
        Query probe(fireDatabase, QString::fromLatin1(use.sql));
        probe.paramByName(QStringLiteral("FDID")).setValue(fdid);
        probe.open();
        if (!probe.isEmpty())
            found << QString::fromLatin1(use.what);
    }
    return found;
}

void TdmDepartments::ReadForDelete()
{
    if (onRow(tqFDID))
        departmentShown_.read({{QStringLiteral("FDID"), field(tqFDID, "FDID").value()}});
}

QStringList TdmDepartments::DeleteDepartment()
{
    if (!onRow(tqFDID))
        return {};
    const QVariant fdid = field(tqFDID, "FDID").value();
    const bool stored = tqFDID.updateStatus() != UpdateStatus::Inserted;
    // The department and the stations the delete cascades to go only as read: locked before
    // the row leaves the list (the list then moves on to another department's stations).
    // Locked, the department is counted: whatever names it locks its row as it is saved, so
    // nothing saved meanwhile escapes the count, and nothing is saved under it once gone.
    Transaction transaction(tqFDID.database());
    QStringList used;
    if (stored) {
        departmentShown_.readUnlessReadWith({{QStringLiteral("FDID"), fdid}});
        try {
            departmentShown_.lockAsRead();
        } catch (const DatabaseError&) {
            // A row saved naming it since the question changed it: the rule says why.
            used = DepartmentUses(fdid.toString());
            if (used.isEmpty())
                throw;
        }
        if (used.isEmpty())
            used = DepartmentUses(fdid.toString());
        if (!used.isEmpty())
            return used;
    }
    tqFDID.remove();
    try {
        PostAndApplyDepartment();
        transaction.commit();
    } catch (...) {
        tqFDID.revertDeletedRecords();
        throw;
    }
    tqCompanyInfo.close();
    tqCompanyInfo.open();
    return {};
}

} // namespace fire
