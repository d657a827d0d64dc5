#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace fire {

// The battalion window's data, made for one run of it: the battalions, the districts of the
// current one and the stations of the current district, every district and every station of
// a department for the assignment dialogs, and the people who can be chiefs.
class TdmBatallion : public QObject {
    Q_OBJECT

public:
    explicit TdmBatallion(QObject* parent = nullptr);
    ~TdmBatallion() override;

    // BATALLION_VIEW; CHIEFNAME and CHIEFNO of its chief.
    Query tqBatallion;
    UpdateSql usqlBatallion;
    DataSource dsBatallion;
    // The districts of the current battalion; CHIEFNAME of their chief.
    Query tqDistrict;
    UpdateSql usqlDistrict;
    DataSource dsDistrict;
    // Every DISTRICT row.
    Query tqAllDistricts;
    UpdateSql usqlAllDistricts;
    // The stations of the current district.
    Query tqDistrictStation;
    UpdateSql usqlDistrictStation;
    DataSource dsDistrictStation;
    // The stations of one department (parameter FDID).
    Query tqDeptStation;
    UpdateSql usqlDeptStation;
    // PERSONNELNAME with FULLNAME.
    Query tqPersonnel;

    void OpenAll();
    void CloseAll();
    bool HasPendingChanges() const;
    // Writes the districts, then the battalion, in one transaction.
    void SaveAll();
    void CancelAll();
    void AppendBattalion(const QString& fdid);
    // Reads the current battalion's districts as its delete releases them: when the delete is
    // asked for, before its question.
    void ReadForDelete();
    // The same when their assignment is asked for, before its dialog; the districts shown are
    // read again after them.
    void ReadForAssigning();
    // The battalion goes; its districts stay, without a battalion (BATALLION_ID 0), in the
    // same transaction.
    void DeleteBattalion();
    bool LocateBattalion(int id);
    bool LocateDistrict(int id);
    bool LocateStation(const QString& companyId);
    // DistrictIdByName: reached through TfmDistrictSelect, whose list carries each district's
    // id with its name.
    //
    // CompanyIdByName: reached through TfmCompanySelect, whose list carries each station's id
    // with its name.

    // The current battalion's districts are exactly those given: the others are released,
    // in one transaction; a failure raises "Could not update District Table" and changes
    // nothing.
    void AssignDistricts(const QList<int>& districtIds);
    // The same for the stations of the current district, by COMPANYID; "Failed to update
    // company".
    void AssignStations(const QStringList& companyIds);

private:
    // Every district of the battalion as shown without one, in the open transaction; raises,
    // changing nothing, when a district was put in it or changed since it was read.
    void releaseDistricts(const QVariant& battalion);

    // The current battalion's districts, read by ReadForDelete or ReadForAssigning (or by the
    // release itself when they were not).
    RecordAsRead districtsShown_;
};

} // namespace fire
