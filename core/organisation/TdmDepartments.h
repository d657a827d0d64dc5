#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QStringList>

namespace fire {

// The departments and their stations, as the department and station windows edit them:
// both with cached updates, the stations a detail of the current department.
class TdmDepartments : public QObject {
    Q_OBJECT

public:
    explicit TdmDepartments(QObject* parent = nullptr);
    ~TdmDepartments() override;

    // Every FDID row; PREFIXDESC and TYPEDESC describe the street prefix and type.
    Query tqFDID;
    UpdateSql usqlFDID;
    DataSource dsFDID;
    // The STATION rows of the current department, by COMPANYID.
    Query tqCompanyInfo;
    UpdateSql usqlCompanyInfo;
    DataSource dsCompanyInfo;
    // The street prefix and street type code lists.
    Query tqStreetPrefix;
    Query tqStreetType;

    // Phones and faxes: ten digits, typed through this mask.
    static const QString PhoneMask;

    void Open();
    void Close();

    // Posts an open edit or insert of the department and writes its pending rows.
    void PostAndApplyDepartment();
    // Posts an open edit or insert of the current station and writes the pending stations.
    void PostAndApplyStation();
    // The current station back as read; a new one goes away.
    void RevertStation();
    // Drops every pending department and station change.
    void DiscardAll();

    // A new station of the current department, with its FDID, city, ZIP and county.
    void InsertStation();
    // Deletes and writes the current station, when there is one.
    void DeleteStation();

    // What still names the department: "incidents", "districts", "battalions", "personnel",
    // "user logins", in this order; empty when nothing does.
    QStringList DepartmentUses(const QString& fdid) const;
    // Reads the current department with every station its delete takes: when the delete is
    // asked for, before its question.
    void ReadForDelete();
    // Deletes the current department in one statement; its stations go with it. What still
    // names it is counted in the delete's transaction, with its row locked: when anything
    // does, nothing is deleted and the uses (as DepartmentUses) are returned; empty when
    // deleted. A failure raises and leaves the department shown and stored; so does a
    // change of the department, or a station another workstation added or changed, since
    // they were read.
    QStringList DeleteDepartment();

private:
    void applyAndCommit(Query& query);

    // The current department with every station its delete takes, read by ReadForDelete (or
    // by the delete itself when it was not).
    RecordAsRead departmentShown_;
};

} // namespace fire
