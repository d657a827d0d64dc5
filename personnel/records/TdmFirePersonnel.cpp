/*
 * Holds one member in cached datasets and writes them in transactions. LocatePerson or NewPerson
 * puts a row in tqPersonnel, whose afterScroll rereads the details when the member's ID differs
 * from detailsOf_. Edits and deletions gather in the caches until a save hands its sets to write,
 * which posts them, links the name if the member is among them, applies them and commits. tqName
 * is never applied itself: linkName turns what was typed into a NAME_ID on the member row.
 * details_ and tables_ run in parallel, one index serving both.
 */
#include "personnel/records/TdmFirePersonnel.h"

#include "core/lookups/NameWithRows.h"
#include "incidents/data/PersonnelTables.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/FailureReason.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <QPointer>
#include <stdexcept>

namespace fire {

TdmFirePersonnel* dmFirePersonnel = nullptr;

namespace {

const char* const saveFailure = "Failed to Update Personnel";

// Closed sets and sets not in edit are passed over, so callers need not check the state first.
void postIfEditing(Query& query)
{
    if (query.isOpen() && query.isEditing())
        query.post();
}

} // namespace

TdmFirePersonnel::TdmFirePersonnel(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmFirePersonnel"));
    setUpLists();
    setUpPersonnel();
    // The order OpenDetails reads them in.
    setUpDetails({
        {&tqAssignments, &usqlAssignments, &dsAssignments, &PersonnelTables::assignments,
         "tqAssignments", ""},
        {&tqCertifications, &usqlCertifications, &dsCertifications,
         &PersonnelTables::certifications, "tqCertifications", ""},
        {&tqDiscipline, &usqlDiscipline, &dsDiscipline, &PersonnelTables::discipline,
         "tqDiscipline", ""},
        {&tqEducation, &usqlEducation, &dsEducation, &PersonnelTables::education, "tqEducation",
         ""},
        {&tqEmergency, &usqlEmergency, &dsEmergency, &PersonnelTables::emergency, "tqEmergency",
         ""},
        {&tqEquipment, &usqlEquipment, &dsEquipment, &PersonnelTables::equipment, "tqEquipment",
         ""},
        {&tqPhysical, &usqlPhysical, &dsPhysical, &PersonnelTables::physicals, "tqPhysical",
         "PHYSICALDATE DESC"},
        {&tqInnoculations, &usqlInnoculations, &dsInnoculations, &PersonnelTables::innoculations,
         "tqInnoculations", ""},
        {&tqSkills, &usqlSkills, &dsSkills, &PersonnelTables::skills, "tqSkills", ""},
        {&tqAllergies, &usqlAllergies, &dsAllergies, &PersonnelTables::allergies, "tqAllergies",
         ""},
        {&tqAccidents, &usqlAccidents, &dsAccidents, &PersonnelTables::accidents, "tqAccidents",
         ""},
    });
}

TdmFirePersonnel::~TdmFirePersonnel()
{
    // The global may already point to a newer module, which must stay registered when an older one
    // is destroyed.
    if (dmFirePersonnel == this)
        dmFirePersonnel = nullptr;
}

void TdmFirePersonnel::setUpLists()
{
    defineCodeLists({
        {&tqRank, "tqRank", "FIRECODESRANK"},
        {&tqRace, "tqRace", "FIRECODESRACE"},
        {&tqStatus, "tqStatus", "FIRECODESSTATUS"},
        {&tqCertificateCodes, "tqCertificateCodes", "FIRECODESCERTIFICATE"},
        {&tqSkillCodes, "tqSkillCodes", "FIRECODESSKILLS"},
        {&tqEquipmentCodes, "tqEquipmentCodes", "FIRECODESEQUIPMENT"},
        {&tqConditionCodes, "tqConditionCodes", "FIRECODESCONDITION"},
        {&tqPosition, "tqPosition", "FCPOSITION_ASSIGNED"},
        {&tqLicenseType, "tqLicenseType", "FCLICENSE_TYPE"},
        {&tqAllergyCodes, "tqAllergyCodes", "FCALLERGIES"},
        {&tqCountyCodes, "tqCountyCodes", "FCCOUNTYCODES"},
        {&tqInjuryPart, "tqInjuryPart", "FCACCIDENTSINJURYPART"},
        {&tqAccidentType, "tqAccidentType", "FCACCIDENTSACTIVITYTYPE"},
        {&tqActivity, "tqActivity", "FCACCIDENTSACTIVITY"},
        {&tqInjuryType, "tqInjuryType", "FCACCIDENTSINJURYTYPE"},
        {&tqAccidentDiscipline, "tqAccidentDiscipline", "FCACCIDENTSDISCPLINARY"},
    });
    // OpenAll and CloseAll work from lists_, so a list defined above but not added here would be
    // left out of both.
    lists_ << &tqRank << &tqRace << &tqStatus << &tqCertificateCodes << &tqSkillCodes
           << &tqEquipmentCodes << &tqConditionCodes << &tqPosition << &tqLicenseType
           << &tqAllergyCodes << &tqCountyCodes << &tqInjuryPart << &tqAccidentType << &tqActivity
           << &tqInjuryType << &tqAccidentDiscipline;
    dsCountyCodes.setDataSet(&tqCountyCodes);

    DefineSupervisorList(tqSupervisors);
    lists_ << &tqSupervisors;
}

void TdmFirePersonnel::setUpPersonnel()
{
    define(tqPersonnel, fireDatabase, "tqPersonnel",
           QStringLiteral("SELECT * FROM PERSONNEL WHERE ID = :ID"), true);
    PersonnelTables::personnel.writeStatements(usqlPersonnel);
    editable(tqPersonnel, usqlPersonnel);
    dsPersonnel.setDataSet(&tqPersonnel);
    tqPersonnel.onNewRecord = StartMember;
    // The IDs are compared so that a scroll which stays on the same member does not close and
    // reopen the detail sets, with edits possibly pending in them.
    tqPersonnel.afterScroll = [this](DataSet&) {
        if (PersonId() != detailsOf_)
            OpenDetails();
    };
    codeLookups(tqPersonnel, {{"RankDesc", "RANKCDE", &tqRank},
                              {"RACEDESC", "RACECDE", &tqRace},
                              {"STATUSDESC", "STATUSCDE", &tqStatus},
                              {"FIELD_OF_ASSIGNMENT", "POSITIONCDE", &tqPosition},
                              {"LICENSE_TYPE", "DRIVERS_LICENSE_TYPE", &tqLicenseType}});
    lookup(tqPersonnel, "SUPERVISOR_NAME", "SUPERVISOR_ID", tqSupervisors, "ID", "FULL NAME");

    // What is typed here is never applied: a save links the member to the matching row.
    define(tqName, fireDatabase, "tqName",
           QStringLiteral("SELECT * FROM NAME where NAME_ID=:NAME_ID"), true);
    // The parameter is taken from the member row at each open, so reopening tqName is enough to
    // show the name he is now linked to. Without a member it is null and no row is found.
    tqName.beforeOpen = [this](DataSet&) {
        tqName.paramByName(QStringLiteral("NAME_ID"))
            .setValue(onRow(tqPersonnel) ? field(tqPersonnel, "NAME_ID").value() : QVariant());
    };
    // The key is drawn as soon as the row is started, because NewPerson and LocatePerson copy it
    // to the member before anything is saved.
    tqName.onNewRecord = [](DataSet& ds) {
        field(ds, "NAME_ID").setValue(nextKey(fireDatabase, PersonnelTables::name.procedure));
        field(ds, "SOCIAL_SECURITY_NUMBER").setAsString(QStringLiteral("0"));
        field(ds, "DRIVERS_LICENSE_NUMBER").setAsString(QStringLiteral("0"));
    };
    dsName.setDataSet(&tqName);
}

void TdmFirePersonnel::setUpDetails(const QList<DetailSet>& sets)
{
    for (const DetailSet& set : sets) {
        const PersonnelTable& table = *set.table;
        // The member column also names the parameter: a column X gives "WHERE X = :X". OpenDetails
        // relies on this when it sets the parameter by the column's name.
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2")
                          .arg(QLatin1String(table.table), QLatin1String(table.memberColumn));
        // No ordering is given as an empty string, never as null, since the pointer is
        // dereferenced here.
        if (*set.order)
            sql += QStringLiteral(" ORDER BY ") + QLatin1String(set.order);
        define(*set.query, fireDatabase, set.name, sql, true);
        table.writeStatements(*set.updates);
        editable(*set.query, *set.updates);
        // The capture refers to the table description itself and not to the loop's set, so the
        // description must outlive this module. The member's ID is read when a row is added, not
        // when the handler is set up.
        set.query->onNewRecord = [this, &table](DataSet& ds) {
            field(ds, table.memberColumn).setValue(table.memberValue(PersonId()));
            field(ds, table.key).setValue(nextKey(fireDatabase, table.procedure));
        };
        set.source->setDataSet(set.query);
        details_ << set.query;
        tables_ << set.table;
    }
    codeLookup(tqCertifications, "CertificateDesc", "CERTIFICATECODE", tqCertificateCodes);
    codeLookup(tqSkills, "CodeDesc", "CODE", tqSkillCodes);
    codeLookup(tqAssignments, "RankDesc", "RANKCDE", tqRank);
    codeLookups(tqEquipment, {{"EquipmentDesc", "EQUIPMENTCDE", &tqEquipmentCodes},
                              {"ConditionIssDesc", "CONDITIONISSUED", &tqConditionCodes},
                              {"ConditionRetDesc", "CONDITIONRETURNED", &tqConditionCodes}});
    codeLookup(tqAllergies, "ALLERGY", "ALLERGYCODE", tqAllergyCodes);
    codeLookups(tqAccidents, {{"ACCIDENT_TYPE_LK", "ACCIDENT_TYPE", &tqAccidentType},
                              {"INJURY_PART_LK", "INJURY_PART", &tqInjuryPart},
                              {"INJURY_TYPE_LK", "INJURY_TYPE", &tqInjuryType}});
    tqEducation.addCalculatedField(QStringLiteral("COURSETYPE"), FieldType::VarChar, 10);
    tqEducation.onCalcFields = [](DataSet& ds) {
        field(ds, "COURSETYPE").setValue(CourseType(field(ds, "DEGREESCOURSEFLAG").value()));
    };
}

int TdmFirePersonnel::PersonId() const
{
    return onRow(tqPersonnel) ? field(tqPersonnel, "ID").asInteger() : 0;
}

bool TdmFirePersonnel::MemberUnstored() const
{
    // A nonzero PersonId does not prove that the member is stored, as his key is drawn when the
    // row is appended; the cached row's status does tell.
    return onRow(tqPersonnel) && tqPersonnel.updateStatus() == UpdateStatus::Inserted;
}

void TdmFirePersonnel::CheckName() const
{
    // Both names are trimmed first, so one made of spaces alone counts as missing.
    if (trimmedText(tqName, "LAST_NAME").isEmpty() || trimmedText(tqName, "FIRST_NAME").isEmpty())
        throw std::runtime_error("Must have a valid name to Update");
}

void TdmFirePersonnel::OpenAll()
{
    // The order matters: the code lists come before the rows that look values up in them, and the
    // member before the name, whose beforeOpen reads his NAME_ID. Sets already open are left
    // alone, which keeps their pending changes.
    for (Query* query : lists_)
        if (!query->isOpen())
            query->open();
    if (!tqPersonnel.isOpen())
        tqPersonnel.open();
    if (!tqName.isOpen())
        tqName.open();
    for (Query* query : details_)
        if (!query->isOpen())
            query->open();
}

void TdmFirePersonnel::CloseAll()
{
    tqPersonnel.close();
    tqName.close();
    for (Query* query : details_ + lists_)
        query->close();
    // PersonId answers 0 without a member, and -1 differs from that too, so the next scroll
    // rereads the details even when it lands on no row.
    detailsOf_ = -1;
}

void TdmFirePersonnel::NewPerson()
{
    OpenAll();
    // Each append raises when its key cannot be drawn, so no member is left pointing at the
    // name of the one shown before.
    tqPersonnel.append();
    // Text typed for the previous member is dropped before the empty name is started.
    tqName.cancelUpdates();
    tqName.append();
    // This link is provisional: at the save linkName replaces it if the typed values resolve to
    // another row.
    field(tqPersonnel, "NAME_ID").setValue(field(tqName, "NAME_ID").value());
}

bool TdmFirePersonnel::LocatePerson(int personnelId)
{
    tqPersonnel.close();
    tqPersonnel.paramByName(QStringLiteral("ID")).setValue(personnelId);
    tqPersonnel.open();
    if (tqPersonnel.isEmpty())
        return false;
    // The reopening makes beforeOpen take the NAME_ID of the member just loaded. When no member
    // was found this is not reached, and tqName keeps its former row.
    tqName.close();
    tqName.open();
    if (tqName.isEmpty()) {
        tqName.append();
        // The member is left in edit with the new NAME_ID, which reaches the database only with a
        // later save.
        tqPersonnel.edit();
        field(tqPersonnel, "NAME_ID").setValue(field(tqName, "NAME_ID").value());
    }
    return true;
}

void TdmFirePersonnel::OpenDetails()
{
    const int id = PersonId();
    detailsOf_ = id;
    for (qsizetype i = 0; i < details_.size(); ++i) {
        Query& query = *details_[i];
        const PersonnelTable& table = *tables_[i];
        query.close();
        // Without a member the value handed on is null and not 0; nothing equals null in SQL, so
        // the detail sets open empty.
        query.paramByName(QString::fromLatin1(table.memberColumn))
            .setValue(table.memberValue(id ? QVariant(id) : QVariant()));
        query.open();
    }
}

int TdmFirePersonnel::resolveTypedName()
{
    return NameWithRows::Relink(field(tqPersonnel, "NAME_ID").asInteger(), tqName);
}

void TdmFirePersonnel::showLinkedNameAfterCommit()
{
    // Cancelling throws the typed text away, so it waits for the commit: after a rollback the text
    // is still there for another try. The guard covers a module destroyed before the commit comes.
    tqName.database().afterCommit([guarded = QPointer<Query>(&tqName)]() {
        if (!guarded)
            return;
        guarded->cancelUpdates();
        reopen(*guarded);
    });
}

void TdmFirePersonnel::linkName()
{
    if (!onRow(tqName) || !onRow(tqPersonnel))
        return;
    const bool typed = tqName.updatesPending() || tqName.isEditing();
    // With nothing typed and a link in place there is nothing to resolve. A member whose NAME_ID
    // is null goes on regardless, so that he gets a name row.
    if (!typed && !field(tqPersonnel, "NAME_ID").isNull())
        return;
    postIfEditing(tqName);
    const int nameId = resolveTypedName();
    // For a member on name 7 whose typed values resolve to row 9, NAME_ID becomes 9 and the row is
    // posted for the caller to apply. If they resolve to 7, the member row is not touched.
    if (field(tqPersonnel, "NAME_ID").asInteger() != nameId) {
        if (!tqPersonnel.isEditing())
            tqPersonnel.edit();
        field(tqPersonnel, "NAME_ID").setValue(nameId);
        tqPersonnel.post();
    }
    // Once written, the name shows the row the member now has.
    showLinkedNameAfterCommit();
}

void TdmFirePersonnel::FollowName(int nameId)
{
    if (!onRow(tqPersonnel) || field(tqPersonnel, "NAME_ID").asInteger() == nameId)
        return;
    if (!tqPersonnel.isEditing())
        tqPersonnel.edit();
    field(tqPersonnel, "NAME_ID").setValue(nameId);
    try {
        // NAME_ID is already the new one when write calls linkName, so text still pending in
        // tqName is resolved starting from nameId.
        write({&tqPersonnel});
    } catch (...) {
        // The edit's transaction rolls back, so the member keeps the name he had.
        tqPersonnel.revertRecord();
        throw;
    }
    // linkName asks for this only when it had a name to resolve, so it is asked for here to cover
    // a member with nothing typed.
    showLinkedNameAfterCommit();
}

void TdmFirePersonnel::write(const QList<Query*>& sets)
{
    try {
        // Edits under way are posted into the caches first, so that the test for pending updates
        // below takes them in.
        for (Query* query : sets)
            postIfEditing(*query);
        postIfEditing(tqName);
        Database& db = tqPersonnel.database();
        Transaction transaction(db);
        // The link may change NAME_ID on the member row, so it has to come before the loop that
        // applies that row. Sets without the member leave his name link alone.
        if (sets.contains(&tqPersonnel))
            linkName();
        // The sets are applied in the order given; callers that include tqPersonnel put it first,
        // so a new member's row is written before the details that refer to it.
        for (Query* query : sets) {
            if (!query->isOpen() || !query->updatesPending())
                continue;
            query->applyUpdates();
            // A cache counts as written only after the commit. Clearing it straight after
            // applyUpdates would lose the changes if a later set failed and the transaction rolled
            // back.
            db.afterCommit([guarded = QPointer<Query>(query)]() {
                if (guarded)
                    guarded->commitUpdates();
            });
        }
        transaction.commit();
    } catch (const std::exception& error) {
        qCWarning(lcData).noquote() << saveFailure << ":" << error.what();
        // A lost update says so: the user must reread the member, not retry.
        if (UpdateSql::isRecordChanged(error))
            throw std::runtime_error(UpdateSql::recordChangedText().toStdString());
        throw FailureReason::because(QString::fromLatin1(saveFailure), error);
    }
}

void TdmFirePersonnel::SaveAll()
{
    write({&tqPersonnel, &tqAllergies, &tqAssignments, &tqCertifications, &tqDiscipline,
           &tqEducation, &tqEmergency, &tqEquipment, &tqPhysical, &tqInnoculations, &tqAccidents});
}

void TdmFirePersonnel::SaveName()
{
    if (!onRow(tqName))
        return;
    postIfEditing(tqName);
    if (!tqName.updatesPending())
        return;
    // The transaction covers what resolving the name writes. The member row is only posted by
    // linkName, not applied, so its new NAME_ID waits in the cache for a save.
    Transaction transaction(tqName.database());
    linkName();
    transaction.commit();
}

void TdmFirePersonnel::SaveDetail(Query& detail)
{
    // Detail rows carry the member's ID, so an unstored member is written in the same transaction,
    // and CheckName raises before anything is posted. For a stored member, pending changes to his
    // own row stay pending.
    if (MemberUnstored()) {
        CheckName();
        write({&tqPersonnel, &detail});
    } else {
        write({&detail});
    }
}

void TdmFirePersonnel::ReplaceSkills(const QStringList& codes)
{
    if (!tqSkills.isOpen())
        tqSkills.open();
    // Each pass returns to the first row, so the loop ends with an empty set wherever a removal
    // leaves the cursor.
    while (!tqSkills.isEmpty()) {
        tqSkills.first();
        tqSkills.remove();
    }
    // Codes the member already had are added anew as well: going from A, B to B, C makes two
    // deletions and two insertions with new keys. A code listed twice gives two rows.
    for (const QString& code : codes) {
        tqSkills.append();
        field(tqSkills, "CODE").setAsString(code);
        tqSkills.post();
    }
    SaveDetail(tqSkills);
}

bool TdmFirePersonnel::DeletePerson()
{
    if (Messages::confirm(QStringLiteral(
            "Are you sure that you wish to delete all information for this person?")) !=
        QMessageBox::Yes)
        return false;
    OpenAll();
    // The removals only gather in the caches here; the database is untouched until write applies
    // them together.
    for (Query* query : details_)
        while (!query->isEmpty()) {
            query->first();
            query->remove();
        }
    // The details' deletions stay in their caches when the member row goes.
    detailsOf_ = 0;
    // Once his row is gone PersonId answers 0, which equals detailsOf_, so afterScroll does not
    // reopen the details and discard their deletions.
    if (onRow(tqPersonnel))
        tqPersonnel.remove();
    // The name row is shared; only the typed, never-applied entry is dropped.
    tqName.cancelUpdates();
    // linkName returns at once in this call because no member row is left, so no name is looked up
    // or made for a deleted member.
    write(QList<Query*>{&tqPersonnel} + details_);
    CloseAll();
    return true;
}

QString TdmFirePersonnel::CodeFromDescription(const QString& description, Query& codes)
{
    if (!codes.isOpen())
        codes.open();
    // The search moves the caller's cursor: it stays on the matching row, or at the end when
    // nothing matches and the answer is empty.
    for (codes.first(); !codes.eof(); codes.next())
        if (text(codes, "DESCRIPTION") == description)
            return text(codes, "CODE");
    return {};
}

} // namespace fire
