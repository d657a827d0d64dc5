#pragma once

#include "incidents/data/PersonnelDetail.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>

namespace fire {

// One personnel member's record with its detail records, for editing, and read-only lists
// of the department's personnel with their names. Opens nothing by itself: its users open
// what they show.
//
// The member's name is a shared NAME row: tqName is where it is edited, and a save links the
// member to the row that holds the edited values (found or made), never changing the row
// others share. A save writes the member row, then its details, in one transaction.
class TdmFireMainPersonnel : public QObject {
    Q_OBJECT

public:
    explicit TdmFireMainPersonnel(QObject* parent = nullptr);
    ~TdmFireMainPersonnel() override;

    // The member: set the ID parameter, then open.
    Query tqPersonnel;
    UpdateSql usqlPersonnel;
    DataSource dsPersonnel;
    // The member's NAME row, read by the member's NAME_ID when it opens; never written.
    Query tqName;
    DataSource dsName;
    // NAME rows by first, last and middle name; a new row is a name of its own.
    Query tqNameByParts;
    UpdateSql usqlNameByParts;
    DataSource dsNameByParts;

    // The detail kinds.
    PersonnelDetail Innoculations;
    PersonnelDetail Physicals;
    PersonnelDetail Emergency;
    PersonnelDetail Education;
    PersonnelDetail Certifications;
    PersonnelDetail Skills;
    PersonnelDetail Assignments;
    PersonnelDetail Equipment;
    PersonnelDetail Discipline;
    // The member's allergies, following the member row; written by their own apply.
    Query tqAllergies;
    UpdateSql usqlAllergies;
    DataSource dsAllergies;

    // Every member with the name parts (PERSONNELNAME).
    Query tqJoinPersonneName;
    // The members of one company: set COMPANY, then open.
    Query tqCompanyPersonnel;
    // Every member with "FULL NAME", for the supervisor lookup.
    Query tqSupervisors;

    // Code lists of the lookups.
    Query tqRank;
    Query tqStatus;
    Query tqRace;
    Query tqPosition;
    Query tqLicenseType;
    Query tqCertificateCodes;
    Query tqSkillCodes;
    Query tqEquipmentCodes;
    Query tqConditionCodes;
    Query tqAllergyCodes;

    // True when the member, the name or any detail set holds cached changes.
    bool UpdatesPending() const;
    // Post the detail sets (name first) or the member row where being edited or inserted.
    void PostDetails();
    void PostMaster();
    // Each writes what is pending, the member row first and its details after it, in one
    // transaction; the member's edited name is linked first, in the same transaction. A
    // failure rolls back, keeps every change pending and shows "A database error has
    // occurred.\n\rCannot commit detail updates." (or "... master updates." when the member
    // row failed) with the database's message; the answer is false. After a failed
    // CommitDetails, CommitMaster writes nothing, so that the member row is not written
    // without its details.
    bool CommitDetails();
    bool CommitMaster();
    // Every set: rows deleted in the cache come back, then every cached change is dropped.
    void CancelAllUpdates();

    // The sets a save writes after the member row, in the order they are written.
    QList<Query*> DetailDataSets() const;

private:
    void setUpPersonnel();
    void setUpNames();
    void setUpDetails();
    void setUpLists();
    QVariant memberId() const;
    bool save();
    // Links the member to the NAME row holding the edited name; raises when there is none.
    void linkEditedName();

    // The detail sets in the order they are posted, and those of them a save writes.
    QList<DataSource*> detailSources_;
    QList<Query*> details_;
    bool detailsFailed_ = false;
};

// The program's personnel data module while a session runs; null otherwise.
extern TdmFireMainPersonnel* dmFireMainPersonnel;

} // namespace fire
