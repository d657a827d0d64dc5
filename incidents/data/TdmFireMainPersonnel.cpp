/*
 * Holds a department member's data sets: the personnel row, the name, the details and the code
 * lists that describe them. The member's row leads: the name reads NAME_ID from it, and the
 * details take the member's ID through memberId() or the master source. CommitDetails and
 * CommitMaster both go through save(), which writes the member and all details in one transaction,
 * with detailsFailed_ carrying a refusal from the first to the second. An edited name takes a
 * separate path: linkEditedName finds the row for the new values and points the member at it.
 */
#include "incidents/data/TdmFireMainPersonnel.h"

#include "core/lookups/NameWithRows.h"
#include "core/util/DataHelpers.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/data/PersonnelTables.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"

#include <QPointer>

namespace fire {

TdmFireMainPersonnel* dmFireMainPersonnel = nullptr;

namespace {
const QString detailFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.");
const QString masterFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit master updates.");

// A name row not yet known: identity numbers the department has not been told are "0".
void startName(DataSet& name)
{
    field(name, "SOCIAL_SECURITY_NUMBER").setAsString(QStringLiteral("0"));
    field(name, "DRIVERS_LICENSE_NUMBER").setAsString(QStringLiteral("0"));
}

} // namespace

// The order matters: the lists are defined before the lookups that use them, and the data sources
// have their data sets before details_ is collected from them.
TdmFireMainPersonnel::TdmFireMainPersonnel(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmFireMainPersonnel"));
    setUpLists();
    setUpPersonnel();
    setUpNames();
    setUpDetails();
    // dsName has to stay first, because details_ is built from everything after it. PostDetails
    // uses the whole list, so the name is posted like the others but never reaches the writing of
    // the details.
    detailSources_ = {
        &dsName,           &dsNameByParts,    &Innoculations.dsEdit,  &dsAllergies,
        &Physicals.dsEdit, &Emergency.dsEdit, &Assignments.dsEdit,    &Equipment.dsEdit,
        &Education.dsEdit, &Skills.dsEdit,    &Certifications.dsEdit, &Discipline.dsEdit};
    // The name is never written itself (see linkEditedName).
    for (DataSource* source : detailSources_.mid(1))
        details_ << qobject_cast<Query*>(source->dataSet());
}

TdmFireMainPersonnel::~TdmFireMainPersonnel()
{
    if (dmFireMainPersonnel == this)
        dmFireMainPersonnel = nullptr;
}

void TdmFireMainPersonnel::setUpLists()
{
    defineCodeLists({
        {&tqRank, "tqRank", "FIRECODESRANK"},
        {&tqStatus, "tqStatus", "FIRECODESSTATUS"},
        {&tqRace, "tqRace", "FIRECODESRACE"},
        {&tqPosition, "tqPosition", "FCPOSITION_ASSIGNED"},
        {&tqLicenseType, "tqLicenseType", "FCLICENSE_TYPE"},
        {&tqCertificateCodes, "tqCertificateCodes", "FIRECODESCERTIFICATE"},
        {&tqSkillCodes, "tqSkillCodes", "FIRECODESSKILLS"},
        {&tqEquipmentCodes, "tqEquipmentCodes", "FIRECODESEQUIPMENT"},
        {&tqConditionCodes, "tqConditionCodes", "FIRECODESCONDITION"},
        {&tqAllergyCodes, "tqAllergyCodes", "FCALLERGIES"},
    });

    define(tqJoinPersonneName, fireDatabase, "tqJoinPersonneName",
           QStringLiteral("SELECT * FROM PERSONNELNAME"), false);
    define(tqCompanyPersonnel, fireDatabase, "tqCompanyPersonnel",
           QStringLiteral("SELECT * FROM PERSONNELNAME WHERE COMPANY_ID = :COMPANY"));
    DefineSupervisorList(tqSupervisors);
}

void TdmFireMainPersonnel::setUpPersonnel()
{
    define(tqPersonnel, fireDatabase, "tqPersonnel",
           QStringLiteral("SELECT * FROM PERSONNEL WHERE ID = :ID"), true);
    PersonnelTables::personnel.writeStatements(usqlPersonnel);
    editable(tqPersonnel, usqlPersonnel);
    dsPersonnel.setDataSet(&tqPersonnel);
    tqPersonnel.onNewRecord = StartMember;
    codeLookup(tqPersonnel, "RankDesc", "RANKCDE", tqRank);
    codeLookup(tqPersonnel, "RACEDESC", "RACECDE", tqRace);
    codeLookup(tqPersonnel, "STATUSDESC", "STATUSCDE", tqStatus);
    codeLookup(tqPersonnel, "FIELD_OF_ASSIGNMENT", "POSITIONCDE", tqPosition);
    codeLookup(tqPersonnel, "LICENSE_TYPE", "DRIVERS_LICENSE_TYPE", tqLicenseType);
    // Matches SUPERVISOR_ID with ID in the supervisor list and shows that row's FULL NAME.
    lookup(tqPersonnel, "SUPERVISOR_NAME", "SUPERVISOR_ID", tqSupervisors, "ID", "FULL NAME");
}

void TdmFireMainPersonnel::setUpNames()
{
    // An entry buffer: its changes are never applied to the shared row (see linkEditedName).
    define(tqName, fireDatabase, "tqName",
           QStringLiteral("SELECT * FROM NAME WHERE NAME_ID = :NAME_ID"), true);
    // The name follows the member: each opening takes NAME_ID from the current personnel row, so
    // the personnel query must be open first. With no member the parameter is null.
    tqName.beforeOpen = [this](DataSet&) {
        tqName.paramByName(QStringLiteral("NAME_ID"))
            .setValue(tqPersonnel.isOpen() && !tqPersonnel.isEmpty()
                          ? field(tqPersonnel, "NAME_ID").value()
                          : QVariant());
    };
    tqName.onNewRecord = startName;
    dsName.setDataSet(&tqName);

    define(tqNameByParts, fireDatabase, "tqNameByParts",
           QStringLiteral("SELECT * FROM NAME WHERE FIRST_NAME = :FIRSTNAME AND "
                          "LAST_NAME = :LASTNAME AND MIDDLE_NAME = :MIDDLENAME"),
           true);
    PersonnelTables::name.writeStatements(usqlNameByParts);
    editable(tqNameByParts, usqlNameByParts);
    // Unlike tqName, this query writes its rows itself, so a new one needs its own NAME_ID before
    // the common starting values.
    tqNameByParts.onNewRecord = [](DataSet& ds) {
        field(ds, "NAME_ID").setValue(nextKey(fireDatabase, "GET_NAMEID"));
        startName(ds);
    };
    dsNameByParts.setDataSet(&tqNameByParts);
}

void TdmFireMainPersonnel::setUpDetails()
{
    using Rows = PersonnelDetail::Rows;
    // Each entry pairs a detail with its query name, its table, an order column (empty for none)
    // and which rows its editor holds. Assignments and Discipline edit the row chosen in the list;
    // the others edit all rows of the member.
    const struct {
        PersonnelDetail* detail;
        PersonnelDetail::Kind kind;
    } kinds[] = {
        {&Innoculations,
         {"tqInnoculations", &PersonnelTables::innoculations, "DATEOFINNOCULATION",
          Rows::AllOfMember}},
        {&Physicals, {"tqPhysical", &PersonnelTables::physicals, "", Rows::AllOfMember}},
        {&Emergency,
         {"tqEmergency", &PersonnelTables::emergency, "EMERGCONTACT1", Rows::AllOfMember}},
        {&Education, {"tqEducation", &PersonnelTables::education, "", Rows::AllOfMember}},
        {&Certifications,
         {"tqCertifications", &PersonnelTables::certifications, "", Rows::AllOfMember}},
        {&Skills, {"tqSkills", &PersonnelTables::skills, "", Rows::AllOfMember}},
        {&Assignments, {"tqAssignments", &PersonnelTables::assignments, "", Rows::ChosenInList}},
        {&Equipment, {"tqEquipment", &PersonnelTables::equipment, "", Rows::AllOfMember}},
        {&Discipline, {"tqDiscipline", &PersonnelTables::discipline, "", Rows::ChosenInList}},
    };
    // The member's ID is passed as a function, not a value, because no member is open yet while
    // the module is being built.
    for (const auto& each : kinds)
        each.detail->setUp(fireDatabase, each.kind, [this]() { return memberId(); });

    for (Query* list : {&Education.tqList, &Education.tqEdit}) {
        list->addCalculatedField(QStringLiteral("DCDesc"), FieldType::VarChar, 10);
        // Derived from the flag and not stored: 1 shows "Course", 0 shows "Degree". Both the list
        // and the edited row get the field, so they agree.
        list->onCalcFields = [](DataSet& ds) {
            field(ds, "DCDesc")
                .setValue(field(ds, "DEGREESCOURSEFLAG").asInteger() != 0
                              ? QStringLiteral("Course")
                              : QStringLiteral("Degree"));
        };
    }
    // A detail's list and its edited row show the same descriptions.
    const auto describe = [](PersonnelDetail& detail, std::initializer_list<CodeLookup> lookups) {
        for (Query* query : {&detail.tqList, &detail.tqEdit})
            codeLookups(*query, lookups);
    };
    describe(Certifications, {{"CertificateDesc", "CERTIFICATECODE", &tqCertificateCodes}});
    describe(Skills, {{"CodeDesc", "CODE", &tqSkillCodes}});
    describe(Assignments, {{"RankDesc", "RANKCDE", &tqRank}});
    // The condition when issued and when returned are two columns described from the same list.
    describe(Equipment, {{"EquipmentDesc", "EQUIPMENTCDE", &tqEquipmentCodes},
                         {"ConditionIssDesc", "CONDITIONISSUED", &tqConditionCodes},
                         {"ConditionRetDesc", "CONDITIONRETURNED", &tqConditionCodes}});

    define(tqAllergies, fireDatabase, "tqAllergies",
           QStringLiteral("SELECT * FROM ALLERGIES WHERE PERSONNELID = :ID"), true);
    // The ID parameter comes from the current row of dsPersonnel, so the allergies follow the
    // member without the callback the other details use.
    tqAllergies.setMasterSource(&dsPersonnel);
    PersonnelTables::allergies.writeStatements(usqlAllergies);
    // The statements belong to the allergy set's own apply, not to the set.
    tqAllergies.onUpdateRecord = [this](DataSet& ds, UpdateKind kind) {
        usqlAllergies.applyCurrent(tqAllergies.database(), kind, ds);
        return true;
    };
    // The key and the member's column are named by the table's description, so the handler holds
    // no column names of its own.
    tqAllergies.onNewRecord = [this](DataSet& ds) {
        const PersonnelTable& allergies = PersonnelTables::allergies;
        field(ds, allergies.key).setValue(nextKey(fireDatabase, allergies.procedure));
        field(ds, allergies.memberColumn).setValue(memberId());
    };
    codeLookup(tqAllergies, "ALLERGY", "ALLERGYCODE", tqAllergyCodes);
    dsAllergies.setDataSet(&tqAllergies);
}

// Null when the personnel query is closed or empty, so callers must allow for there being no
// member.
QVariant TdmFireMainPersonnel::memberId() const
{
    return tqPersonnel.isOpen() && !tqPersonnel.isEmpty() ? field(tqPersonnel, "ID").value()
                                                          : QVariant();
}

QList<Query*> TdmFireMainPersonnel::DetailDataSets() const
{
    return details_;
}

// Closed queries are passed over before they are asked. tqName is checked separately because it is
// not in details_, though a changed name alone must still lead to a save.
bool TdmFireMainPersonnel::UpdatesPending() const
{
    const auto pending = [](const Query& query) {
        return query.isOpen() && query.updatesPending();
    };
    if (pending(tqPersonnel) || pending(tqName))
        return true;
    for (const Query* query : details_)
        if (pending(*query))
            return true;
    return false;
}

void TdmFireMainPersonnel::PostDetails()
{
    for (DataSource* source : detailSources_)
        PostIfEditing(source);
}

void TdmFireMainPersonnel::PostMaster()
{
    PostIfEditing(&dsPersonnel);
}

// Despite the name, save() writes the member's row as well. The result is remembered for
// CommitMaster; when nothing is pending, the flag stays as it was.
bool TdmFireMainPersonnel::CommitDetails()
{
    if (!UpdatesPending())
        return true;
    detailsFailed_ = !save();
    return !detailsFailed_;
}

bool TdmFireMainPersonnel::CommitMaster()
{
    // The flag is read and cleared in one go, so a refusal counts once. If CommitDetails failed,
    // the CommitMaster after it answers false without saving again or showing a second message; a
    // further CommitMaster tries the save anew.
    const bool afterFailedDetails = detailsFailed_;
    detailsFailed_ = false;
    if (!UpdatesPending())
        return true;
    return !afterFailedDetails && save();
}

// Posts the details, links the name, writes the groups and commits, in that order. Each early
// return leaves the transaction uncommitted. PostDetails does not touch the member's row, whose
// source is not in detailSources_; PostMaster posts that one.
bool TdmFireMainPersonnel::save()
{
    Database& db = tqPersonnel.database();
    // The name's link and the rows join one transaction, so a refusal anywhere writes none.
    Transaction transaction(db);
    try {
        PostDetails();
        // Has to come before the groups are written, because it may change NAME_ID in the member's
        // row, which the first group writes.
        linkEditedName();
    } catch (const std::exception& error) {
        IncidentSave::ShowFailure(detailFailure, error);
        return false;
    }
    // The member's row goes ahead of the details that refer to it, and each group has its own
    // message for a failure.
    if (!IncidentSave::WriteGroups(
            {{{&tqPersonnel}, masterFailure}, {DetailDataSets(), detailFailure}}))
        return false;
    try {
        transaction.commit();
    } catch (const std::exception& error) {
        IncidentSave::ShowFailure(masterFailure, error);
        return false;
    }
    return true;
}

// Does nothing unless the name was really changed. The typed values are handed to
// NameWithRows::Relink, which answers the NAME_ID the member should have from now on.
void TdmFireMainPersonnel::linkEditedName()
{
    if (!tqName.isOpen() || !tqName.updatesPending())
        return;
    tqName.first();
    if (tqName.isEmpty() || tqName.updateStatus() == UpdateStatus::Unmodified)
        return;
    // The member's addresses and phones come along to the row of the new values.
    const int nameId = NameWithRows::Relink(field(tqPersonnel, "NAME_ID").asInteger(), tqName);
    // If the member has NAME_ID 12 and Relink answers 40, the member's row is changed to 40 and
    // posted for the coming write. If it answers 12, the row is left alone.
    if (field(tqPersonnel, "NAME_ID").asInteger() != nameId) {
        if (!tqPersonnel.isEditing())
            tqPersonnel.edit();
        field(tqPersonnel, "NAME_ID").setValue(nameId);
        tqPersonnel.post();
    }
    // Once written, the name shows the row the member now has.
    tqName.database().afterCommit([guarded = QPointer<Query>(&tqName)]() {
        if (!guarded)
            return;
        guarded->cancelUpdates();
        guarded->close();
        guarded->open();
    });
}

// Nothing is written to the database. Clearing the flag keeps an abandoned failure from refusing
// the next CommitMaster.
void TdmFireMainPersonnel::CancelAllUpdates()
{
    detailsFailed_ = false;
    for (Query* query : QList<Query*>{&tqPersonnel, &tqName} + details_) {
        if (!query->isOpen())
            continue;
        // A row still being edited is cancelled first, so that the cached changes are then undone
        // on a query at rest.
        if (query->isEditing())
            query->cancel();
        query->revertDeletedRecords();
        query->cancelUpdates();
    }
}

} // namespace fire
