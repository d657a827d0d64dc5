/*
 * Feeds the battalion window through a chain of master and detail queries: the current battalion
 * selects the districts, and the current district selects the stations. Edits of battalions and
 * districts wait as cached updates until SaveAll writes them, while the assignments go straight to
 * the tables by UPDATE statements in a transaction of their own, after which the affected lists
 * are reopened. Deleting or assigning first releases the battalion's districts as they were last
 * read, so ReadForDelete or ReadForAssigning belongs before the user is asked.
 */
#include "core/organisation/TdmBatallion.h"

#include "core/organisation/ChiefNames.h"
#include "core/organisation/OrganisationTables.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/FailureReason.h"
#include "platform/data/RecordKind.h"
#include "platform/os/LogCategories.h"

#include <stdexcept>

namespace fire {

namespace {

// Ends an open edit so that it counts among the pending updates; a closed or merely browsing query
// is left alone.
void post(Query& query)
{
    if (query.isOpen() && query.isEditing())
        query.post();
}

const RecordKind
    districtsOfABattalion("districts of a battalion", {QStringLiteral("BATALLION_ID")},
                          [](RecordAsRead& rows) {
                              rows.rows(QStringLiteral("DISTRICT"), {QStringLiteral("DISTRICT_ID")},
                                        QStringLiteral("BATALLION_ID = :BATALLION_ID"));
                          });

} // namespace

TdmBatallion::TdmBatallion(QObject* parent)
    : QObject(parent), dsBatallion(&tqBatallion), dsDistrict(&tqDistrict),
      dsDistrictStation(&tqDistrictStation)
{
    setObjectName(QStringLiteral("dmBatallion"));
    ChiefNames::define(tqPersonnel, "tqPersonnel", 30);

    define(tqBatallion, fireDatabase, "tqBatallion", QStringLiteral("SELECT * FROM BATALLION_VIEW"),
           true);
    OrganisationTable::Battalion().attach(tqBatallion, usqlBatallion);
    ChiefNames::lookUp(tqBatallion, "CHIEFNAME", "BATALLION_CHIEF", tqPersonnel);
    lookup(tqBatallion, "CHIEFNO", "BATALLION_CHIEF", tqPersonnel, "ID", "PERSONNELNO");
    // The key is set as soon as the row is appended, so a district added under an unsaved
    // battalion can already copy it.
    tqBatallion.onNewRecord = [](DataSet& battalions) {
        field(battalions, "BATALLION_ID").setValue(nextKey(fireDatabase, "GET_BATALLION_ID"));
    };

    define(tqDistrict, fireDatabase, "tqDistrict",
           QStringLiteral("SELECT * FROM DISTRICT_VIEW WHERE BATALLION_ID = :BATALLION_ID"), true);
    OrganisationTable::District().attach(tqDistrict, usqlDistrict);
    ChiefNames::lookUp(tqDistrict, "CHIEFNAME", "DISTRICT_CHIEF", tqPersonnel);
    tqDistrict.setMasterSource(&dsBatallion);
    // A new district takes its battalion and department from the current battalion row, which ties
    // it to the master it is shown under.
    tqDistrict.onNewRecord = [this](DataSet& districts) {
        field(districts, "DISTRICT_ID").setValue(nextKey(fireDatabase, "GET_DISTRICT_ID"));
        field(districts, "BATALLION_ID").setValue(field(tqBatallion, "BATALLION_ID").value());
        field(districts, "FDID").setValue(field(tqBatallion, "FDID").value());
    };
    tqDistrict.setDisplayLabels({{"DISTRICT", "District"}, {"CHIEFNAME", "District Chief"}});
    // Read when the battalion's delete or its districts' assignment is asked for, not with
    // every battalion made current.
    districtsOfABattalion.describe(districtsShown_);

    define(tqAllDistricts, fireDatabase, "tqAllDistricts",
           QStringLiteral("SELECT * FROM DISTRICT ORDER BY DISTRICT_ID"), true);
    OrganisationTable::District().attach(tqAllDistricts, usqlAllDistricts);

    // Both parameters bear names of district columns, so the master source can fill them from the
    // current district.
    define(tqDistrictStation, fireDatabase, "tqDistrictStation",
           QStringLiteral("SELECT * FROM STATION WHERE FDID = :FDID AND DISTRICT = :DISTRICT_ID "
                          "ORDER BY COMPANYID"),
           true);
    OrganisationTable::Station().attach(tqDistrictStation, usqlDistrictStation);
    tqDistrictStation.setMasterSource(&dsDistrict);
    tqDistrictStation.setDisplayLabels({{"COMPANYID", "Company ID"}, {"NAME", "Company Name"}});

    define(tqDeptStation, fireDatabase, "tqDeptStation",
           QStringLiteral("SELECT * FROM STATION WHERE FDID = :FDID ORDER BY COMPANYID"));
    OrganisationTable::Station().attach(tqDeptStation, usqlDeptStation);
    // The department is taken at each opening only, so after a move to a battalion of another
    // department this list must be reopened. Without an open battalion query the parameter is
    // null, and FDID = NULL matches no station.
    tqDeptStation.beforeOpen = [this](DataSet&) {
        tqDeptStation.paramByName(QStringLiteral("FDID"))
            .setValue(tqBatallion.isOpen() ? field(tqBatallion, "FDID").value() : QVariant());
    };
}

// Closes the queries while all of them still exist; member destruction alone would take
// tqPersonnel before the queries that look up chiefs in it.
TdmBatallion::~TdmBatallion()
{
    CloseAll();
}

void TdmBatallion::OpenAll()
{
    // People come first for the chief lookups, then masters before details; tqDeptStation needs
    // tqBatallion open to get its department.
    for (Query* query : {&tqPersonnel, &tqBatallion, &tqDistrict, &tqAllDistricts,
                         &tqDistrictStation, &tqDeptStation})
        if (!query->isOpen())
            query->open();
}

void TdmBatallion::CloseAll()
{
    // Details before their masters, so that none reopens.
    for (Query* query : {&tqDistrictStation, &tqDistrict, &tqDeptStation, &tqAllDistricts,
                         &tqBatallion, &tqPersonnel})
        query->close();
}

bool TdmBatallion::HasPendingChanges() const
{
    if (!tqBatallion.isOpen() || !tqDistrict.isOpen())
        return false;
    return tqBatallion.updatesPending() || tqDistrict.updatesPending() || tqBatallion.isEditing() ||
           tqDistrict.isEditing();
}

void TdmBatallion::SaveAll()
{
    // Opening comes first because the pending checks below are made on both queries.
    OpenAll();
    post(tqDistrict);
    post(tqBatallion);
    if (!tqDistrict.updatesPending() && !tqBatallion.updatesPending())
        return;
    {
        Transaction transaction(tqBatallion.database());
        tqDistrict.applyUpdates();
        tqBatallion.applyUpdates();
        transaction.commit();
    }
    // The cached changes are let go only after the database commit; when a write raises, these
    // lines are not reached.
    tqDistrict.commitUpdates();
    tqBatallion.commitUpdates();
}

void TdmBatallion::ReadForDelete()
{
    if (tqBatallion.isOpen() && !tqBatallion.isEmpty())
        districtsShown_.read(
            {{QStringLiteral("BATALLION_ID"), field(tqBatallion, "BATALLION_ID").value()}});
}

// Notes the current district's id before the list is reopened and goes back to it afterwards; with
// a closed or empty list there is no place to restore.
void TdmBatallion::ReadForAssigning()
{
    ReadForDelete();
    // The list read again, so the dialog shows no older districts than those read.
    const QVariant current = tqDistrict.isOpen() && !tqDistrict.isEmpty()
                                 ? field(tqDistrict, "DISTRICT_ID").value()
                                 : QVariant();
    reopen(tqDistrict);
    if (current.isValid())
        LocateDistrict(current.toInt());
}

void TdmBatallion::CancelAll()
{
    for (Query* query : {&tqDistrict, &tqBatallion}) {
        if (!query->isOpen())
            continue;
        // Cancelling ends only the edit in progress; changes posted earlier are dropped by
        // cancelUpdates.
        if (query->isEditing())
            query->cancel();
        query->cancelUpdates();
    }
}

// Leaves the new row in insert state with its key and department set; SaveAll posts and writes it.
void TdmBatallion::AppendBattalion(const QString& fdid)
{
    OpenAll();
    tqBatallion.append();
    field(tqBatallion, "FDID").setValue(fdid);
}

void TdmBatallion::DeleteBattalion()
{
    if (!tqBatallion.isOpen() || !tqDistrict.isOpen() || tqBatallion.isEmpty())
        return;
    // Pending edits are written in a transaction of their own, so they stay stored even when the
    // delete below fails.
    SaveAll();
    const QVariant battalion = field(tqBatallion, "BATALLION_ID").value();
    try {
        Transaction transaction(tqBatallion.database());
        releaseDistricts(battalion);
        tqBatallion.remove();
        tqBatallion.applyUpdates();
        transaction.commit();
    } catch (...) {
        // Brings the removed battalion back into the list, since its delete was not committed, and
        // passes the error on.
        tqBatallion.revertDeletedRecords();
        throw;
    }
    tqBatallion.commitUpdates();
    // This list still holds the released districts with their old battalion until it is read
    // again.
    reopen(tqAllDistricts);
}

void TdmBatallion::releaseDistricts(const QVariant& battalion)
{
    const QVariantMap key{{QStringLiteral("BATALLION_ID"), battalion}};
    // An earlier read for the same battalion is kept, because a fresh one would hide what changed
    // since the user was asked.
    districtsShown_.readUnlessReadWith(key);
    districtsShown_.rewriteWhere(0, QStringLiteral("BATALLION_ID = 0"), QStringLiteral("1 = 1"));
}

bool TdmBatallion::LocateBattalion(int id)
{
    return tqBatallion.isOpen() && tqBatallion.locate(QStringLiteral("BATALLION_ID"), id);
}

bool TdmBatallion::LocateDistrict(int id)
{
    return tqDistrict.isOpen() && tqDistrict.locate(QStringLiteral("DISTRICT_ID"), id);
}

bool TdmBatallion::LocateStation(const QString& companyId)
{
    return tqDistrictStation.isOpen() &&
           tqDistrictStation.locate(QStringLiteral("COMPANYID"), companyId);
}

void TdmBatallion::AssignDistricts(const QList<int>& districtIds)
{
    const QVariant battalion = field(tqBatallion, "BATALLION_ID").value();
    try {
        Transaction transaction(tqBatallion.database());
        // Releasing all and then linking the given ones makes the list exact: if battalion 7 had
        // districts 3 and 4 and is given 3 and 5, both old ones go to 0, then 3 and 5 get 7, and 4
        // stays at 0. An empty list only releases.
        releaseDistricts(battalion);
        Query link(fireDatabase, QStringLiteral("UPDATE DISTRICT SET BATALLION_ID = :BATALLION_ID "
                                                "WHERE DISTRICT_ID = :DISTRICT_ID"));
        link.paramByName(QStringLiteral("BATALLION_ID")).setValue(battalion);
        for (int id : districtIds) {
            link.paramByName(QStringLiteral("DISTRICT_ID")).setValue(id);
            link.execSql();
        }
        transaction.commit();
    } catch (const std::exception& e) {
        // The cause goes to the log only; the caller gets one fixed message.
        qCWarning(lcData) << "linking districts failed:" << e.what();
        throw std::runtime_error("Could not update District Table");
    }
    reopen(tqAllDistricts);
    reopen(tqDistrict);
}

void TdmBatallion::AssignStations(const QStringList& companyIds)
{
    // The keys are taken before any statement runs, and the same release and link order as for
    // districts applies: with no ids given, the district ends up without stations.
    const QVariant district = field(tqDistrict, "DISTRICT_ID").value();
    const QVariant districtFdid = field(tqDistrict, "FDID").value();
    const QVariant departmentFdid = field(tqBatallion, "FDID").value();
    try {
        Transaction transaction(tqBatallion.database());
        Query release(fireDatabase, QStringLiteral("UPDATE STATION SET DISTRICT = 0 "
                                                   "WHERE FDID = :FDID AND DISTRICT = :DISTRICT"));
        release.paramByName(QStringLiteral("FDID")).setValue(districtFdid);
        release.paramByName(QStringLiteral("DISTRICT")).setValue(district);
        release.execSql();
        Query link(fireDatabase, QStringLiteral("UPDATE STATION SET DISTRICT = :DISTRICT "
                                                "WHERE FDID = :FDID AND COMPANYID = :COMPANYID"));
        link.paramByName(QStringLiteral("DISTRICT")).setValue(district);
        link.paramByName(QStringLiteral("FDID")).setValue(departmentFdid);
        for (const QString& id : companyIds) {
            link.paramByName(QStringLiteral("COMPANYID")).setValue(id);
            link.execSql();
        }
        transaction.commit();
    } catch (const std::exception& e) {
        qCWarning(lcData) << "linking stations failed:" << e.what();
        throw FailureReason::because(QStringLiteral("Failed to update company"), e);
    }
    // The UPDATE statements bypass both station queries, so each is read again to show the new
    // assignment.
    reopen(tqDeptStation);
    reopen(tqDistrictStation);
}

} // namespace fire
