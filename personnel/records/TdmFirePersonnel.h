#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace fire {

struct PersonnelTable;

// One personnel member's whole record for "Personnel File Maintenance": the member row, the
// member's name and the eleven kinds of detail record, with the code lists they show.
//
// The name is a shared NAME row: tqName only collects what is typed, and a save links the
// member to the row holding those values and his addresses and phones (found or made),
// never changing a row others share. Every save runs in one transaction; a failure keeps every
// change pending and raises "Failed to Update Personnel" (the database's message goes to the log).
class TdmFirePersonnel : public QObject {
    Q_OBJECT

public:
    explicit TdmFirePersonnel(QObject* parent = nullptr);
    ~TdmFirePersonnel() override;

    Query tqPersonnel;
    UpdateSql usqlPersonnel;
    DataSource dsPersonnel;
    Query tqName;
    DataSource dsName;

    // The text-keyed details, then the two keyed by the integer.
    Query tqInnoculations, tqPhysical, tqEmergency, tqEducation, tqCertifications, tqSkills,
        tqAssignments, tqEquipment, tqDiscipline, tqAllergies, tqAccidents;
    UpdateSql usqlInnoculations, usqlPhysical, usqlEmergency, usqlEducation, usqlCertifications,
        usqlSkills, usqlAssignments, usqlEquipment, usqlDiscipline, usqlAllergies, usqlAccidents;
    DataSource dsInnoculations, dsPhysical, dsEmergency, dsEducation, dsCertifications, dsSkills,
        dsAssignments, dsEquipment, dsDiscipline, dsAllergies, dsAccidents;

    // Code lists.
    Query tqRank, tqRace, tqStatus, tqCertificateCodes, tqSkillCodes, tqEquipmentCodes,
        tqConditionCodes, tqPosition, tqLicenseType, tqAllergyCodes, tqCountyCodes, tqInjuryPart,
        tqAccidentType, tqActivity, tqInjuryType, tqAccidentDiscipline;
    DataSource dsCountyCodes;
    // Every member with "FULL NAME", for the supervisor's name.
    Query tqSupervisors;

    // Starts a member not yet stored, with an empty name.
    void NewPerson();
    // Loads the member; false when there is none. A member without a name row gets an empty
    // one.
    bool LocatePerson(int personnelId);
    // Reads the detail records of the current member again.
    void OpenDetails();
    void OpenAll();
    void CloseAll();

    // The member's PERSONNEL.ID; 0 without a member.
    int PersonId() const;
    // A member row started and not yet written.
    bool MemberUnstored() const;
    // Raises "Must have a valid name to Update" without a last and a first name.
    void CheckName() const;

    // Writes the member, the name link and every detail.
    void SaveAll();
    // Links the member to the row of the typed name at once; the member row stays pending.
    void SaveName();
    // Points the member at the name row an address edit resolved to, written in that edit's
    // transaction; the name shows the row once it is committed.
    void FollowName(int nameId);
    // Writes one detail set; a member not yet stored is written first, with the name check.
    void SaveDetail(Query& detail);
    // The member's skills become exactly these codes, written at once.
    void ReplaceSkills(const QStringList& codes);
    // Asks, then removes the member and every detail record; the shared name row stays.
    // False when the user said No.
    bool DeletePerson();

    // The CODE of the first row of the list whose DESCRIPTION is exactly the text.
    static QString CodeFromDescription(const QString& description, Query& codes);

    // The eleven detail sets in the order they are read.
    QList<Query*> Details() const { return details_; }

private:
    struct DetailSet {
        Query* query;
        UpdateSql* updates;
        DataSource* source;
        const PersonnelTable* table;
        const char* name;
        const char* order;
    };
    void setUpLists();
    void setUpPersonnel();
    void setUpDetails(const QList<DetailSet>& sets);
    // Posts, links the name where the member is written, applies and commits.
    void write(const QList<Query*>& sets);
    void linkName();
    // The row holding the typed name, with the addresses and phones of the member's
    // stored name, found or made.
    int resolveTypedName();
    void showLinkedNameAfterCommit();

    QList<Query*> details_;
    QList<const PersonnelTable*> tables_;
    QList<Query*> lists_;
    int detailsOf_ = -1;
};

// The module while "Personnel File Maintenance" is open; null otherwise.
extern TdmFirePersonnel* dmFirePersonnel;

} // namespace fire
