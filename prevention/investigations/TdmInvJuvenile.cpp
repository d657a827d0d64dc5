/*
 * Edits one juvenile subject of an investigation and that subject's risk factors, both cached and
 * keyed by InvestigationId and SubjectNo. The ids are read when a query opens, so set them first;
 * adding a subject moves SubjectNo to the new key. Closing the subject saves it together with the
 * factors, while closing the factors drops what is unsaved, so the order of closing decides what
 * is kept. A separate list query numbers the investigation's subjects.
 */
#include "prevention/investigations/TdmInvJuvenile.h"

#include "core/util/Age.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvLists.h"
#include "prevention/investigations/InvRowsWriter.h"

namespace fire {

TdmInvJuvenile* dmInvJuvenile = nullptr;

namespace {

void bindSubjectKey(Query& query, int investigationId, int subjectNo)
{
    query.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(investigationId);
    query.paramByName(QStringLiteral("SUBJECTNO")).setValue(subjectNo);
}

} // namespace

TdmInvJuvenile::TdmInvJuvenile(QObject* parent)
    : QObject(parent), dsJuvenile(&tqJuvenile), dsRisks(&tqRisks)
{
    setObjectName(QStringLiteral("dmInvJuvenile"));

    defineCodeLists({{&tqRace, "tqJuvenileRace", "FIRECODESRACE"},
                     {&tqEthnicity, "tqJuvenileEthnicity", "FIRECODESETHNICITY"},
                     {&tqFamilyType, "tqFamilyType", "FIRECODESFAMILYTYPE"},
                     {&tqDisposition, "tqDisposition", "FIRECODESDISPOSITIONU18"},
                     {&tqRiskFactors, "tqRiskFactors", "FIRECODESRISKFACTORS"}},
                    "DESCRIPTION");

    define(tqJuvenile, fireDatabase, "tqJuvenile",
           QStringLiteral("SELECT * FROM INVJUVENILE WHERE (INVESTIGATIONID = :INVESTIGATIONID) "
                          "AND (SUBJECTNO = :SUBJECTNO);"),
           true);
    usqlJuvenile.describe(
        {QStringLiteral("INVJUVENILE"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("SUBJECTNO")},
         {QStringLiteral("AGE"), QStringLiteral("DOB"), QStringLiteral("GENDER"),
          QStringLiteral("RACE"), QStringLiteral("ETHNICITY"), QStringLiteral("FAMILYTYPE"),
          QStringLiteral("DISPOSITION"), QStringLiteral("ARSONSUBJECTNO")}});
    editable(tqJuvenile, usqlJuvenile);
    codeLookups(tqJuvenile, {{"RaceLookup", "RACE", &tqRace},
                             {"EthnicityLookup", "ETHNICITY", &tqEthnicity},
                             {"FamilyTypeLookup", "FAMILYTYPE", &tqFamilyType},
                             {"DispositionLookup", "DISPOSITION", &tqDisposition}});
    // The lookup columns draw on these four lists, so they are opened ahead of the subject.
    tqJuvenile.beforeOpen = [this](DataSet&) {
        for (Query* codes : {&tqRace, &tqEthnicity, &tqFamilyType, &tqDisposition})
            openIfClosed(*codes);
        bindSubjectKey(tqJuvenile, InvestigationId, SubjectNo);
    };
    // A plain close therefore writes pending changes; call CancelJuvenile first to discard them.
    tqJuvenile.beforeClose = [this](DataSet&) { SaveJuvenile(); };
    tqJuvenile.onNewRecord = [this](DataSet& row) {
        // SubjectNo moves to the new key at once. A factor query that is already open stays bound
        // to the earlier subject until it is reopened.
        SubjectNo = nextKey(fireDatabase, "GET_INVESTIGATIONID");
        field(row, "SUBJECTNO").setValue(SubjectNo);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
    };

    define(tqJuvenileList, fireDatabase, "tqJuvenileList",
           QStringLiteral("select * from INVJUVENILE WHERE INVESTIGATIONID = :INVESTIGATIONID "
                          "ORDER BY SUBJECTNO"));
    tqJuvenileList.beforeOpen = [this](DataSet&) {
        tqJuvenileList.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };
    // Subjects 41 and 57 give "1=41" and "2=57": the position is the name and the key is the
    // value. The walk ends at eof, so the query is put back on its first row.
    tqJuvenileList.afterOpen = [this](DataSet&) {
        JuvenileList.List.clear();
        int n = 0;
        for (tqJuvenileList.first(); !tqJuvenileList.eof(); tqJuvenileList.next())
            JuvenileList.List.append(
                QStringLiteral("%1=%2").arg(++n).arg(integer(tqJuvenileList, "SUBJECTNO")));
        tqJuvenileList.first();
    };

    // The left join keeps a factor whose code is not in the code table, with a null CODEDESC. That
    // column belongs to the joined table, so it is left out of the columns written below.
    define(tqRisks, fireDatabase, "tqRisks",
           QStringLiteral("SELECT R.INVESTIGATIONID, R.SUBJECTNO, R.RISKID, R.CODE, "
                          "CAST(C.DESCRIPTION AS VARCHAR(100)) AS CODEDESC FROM INVJUVENILERISK R "
                          "LEFT JOIN FIRECODESRISKFACTORS C ON C.CODE = R.CODE WHERE "
                          "(R.INVESTIGATIONID = :INVESTIGATIONID) AND (R.SUBJECTNO = :SUBJECTNO) "
                          "ORDER BY R.INVESTIGATIONID, R.SUBJECTNO, R.RISKID"),
           true);
    usqlRisks.describe(
        {QStringLiteral("INVJUVENILERISK"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("SUBJECTNO"), QStringLiteral("RISKID")},
         {QStringLiteral("CODE")}});
    editable(tqRisks, usqlRisks);
    tqRisks.beforeOpen = [this](DataSet&) { bindSubjectKey(tqRisks, InvestigationId, SubjectNo); };
    tqRisks.onNewRecord = [this](DataSet& row) {
        // Factor keys come from the same generator as subject numbers, so RISKID is no count from
        // 1 within the subject.
        field(row, "RISKID").setValue(nextKey(fireDatabase, "GET_INVESTIGATIONID"));
        field(row, "SUBJECTNO").setValue(SubjectNo);
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
    };

    RiskPicker.FieldName = QStringLiteral("CODE");
    RiskPicker.Caption = QStringLiteral("Select Motivation/Risk Factors Dialog");
    RiskPicker.SrcCaption = QStringLiteral("Risk Factors:");
    RiskPicker.DstCaption = QStringLiteral("Selected Factors:");
    RiskPicker.Sourcetq = &tqRiskFactors;
    RiskPicker.Desttq = &tqRisks;
    runRiskPicker = [](TSelectMultiCodes& picker) { return picker.Execute(); };
}

TdmInvJuvenile::~TdmInvJuvenile()
{
    // CloseQueries can save the subject and so can fail, and an exception leaving a destructor
    // would end the program.
    RunUserAction([this] { CloseQueries(); });
}

void TdmInvJuvenile::OpenJuvenileList()
{
    openIfClosed(tqJuvenileList);
}

void TdmInvJuvenile::CloseJuvenileList()
{
    tqJuvenileList.close();
}

void TdmInvJuvenile::OpenJuvenile()
{
    openIfClosed(tqJuvenile);
}

void TdmInvJuvenile::CloseJuvenile()
{
    tqJuvenile.close();
}

void TdmInvJuvenile::AddJuvenile()
{
    openIfClosed(tqJuvenile);
    tqJuvenile.insert();
}

void TdmInvJuvenile::SaveJuvenile()
{
    // Subject and factors go in one call, the subject first because the factor rows depend on it.
    InvRowsWriter::Save(this, {&tqJuvenile, &tqRisks});
}

void TdmInvJuvenile::CancelJuvenile()
{
    dropPendingChanges(tqJuvenile);
}

void TdmInvJuvenile::RemoveJuvenile()
{
    if (!onRow(tqJuvenile))
        return;
    if (tqJuvenile.state() == DataSetState::Insert) {
        tqJuvenile.cancel();
        return;
    }
    // The factors go by the cascade.
    dropPendingChanges(tqRisks);
    // With the unsaved factors dropped and their query closed, the save below has no factor rows
    // to write for a subject that is being deleted.
    tqRisks.close();
    tqJuvenile.remove();
    SaveJuvenile();
}

bool TdmInvJuvenile::JuvenileEditing() const
{
    return InvRowsWriter::Editing(tqJuvenile);
}

void TdmInvJuvenile::OpenRisks()
{
    openIfClosed(tqRiskFactors);
    openIfClosed(tqRisks);
}

void TdmInvJuvenile::CloseRisks()
{
    dropPendingChanges(tqRisks);
    tqRisks.close();
}

void TdmInvJuvenile::AddRisk()
{
    openIfClosed(tqRisks);
    tqRisks.insert();
}

void TdmInvJuvenile::SaveRisks()
{
    InvRowsWriter::Save(this, {&tqJuvenile, &tqRisks});
}

bool TdmInvJuvenile::PickRiskFactors()
{
    // Reopening drops unsaved factor edits and binds the query to the current SubjectNo, so the
    // picker starts from the stored rows.
    CloseRisks();
    OpenRisks();
    RiskPicker.ItemLimit = 3;
    if (!runRiskPicker(RiskPicker))
        return false;
    const QStringList codes = RiskPicker.Selected;
    try {
        // Each pass removes the first row until the cache is empty. The table is untouched until
        // SaveRisks writes the deletes and the new rows together.
        while (!tqRisks.isEmpty()) {
            tqRisks.first();
            tqRisks.remove();
        }
        for (const QString& code : codes) {
            AddRisk();
            field(tqRisks, "CODE").setValue(code);
            tqRisks.post();
        }
        SaveRisks();
    } catch (...) {
        // Closing drops the half-made replacement and reopening shows the stored factors again,
        // before the caller gets the error.
        CloseRisks();
        OpenRisks();
        throw;
    }
    // The added rows carry just a code; reading them again fills CODEDESC from the join.
    CloseRisks();
    OpenRisks();
    return true;
}

std::optional<int> TdmInvJuvenile::AgeInYears(const QDate& birth, const QDate& day)
{
    const std::optional<Age> age = Age::on(birth, day);
    if (!age)
        return std::nullopt;
    // An age given in a unit other than years counts as 0, so a child of seven months is 0 and not
    // 7.
    return age->unit == Age::Unit::Years ? age->value : 0;
}

// AGE is written only when there is a birth date that gives an age. An age of 12 is stored and
// disables the box; an age of 0 is stored too but leaves the box as it was. A birth after the day
// changes neither AGE nor the box.
TdmInvJuvenile::AgeBox TdmInvJuvenile::ApplyAgeFromBirth(const QDate& day)
{
    if (!onRow(tqJuvenile))
        return AgeBox::Keep;
    const Field& dob = field(tqJuvenile, "DOB");
    if (dob.isNull())
        return AgeBox::Enable;
    const std::optional<int> age = AgeInYears(dob.value().toDate(), day);
    if (!age)
        return AgeBox::Keep;
    setChanged(tqJuvenile, "AGE", *age);
    return *age > 0 ? AgeBox::Disable : AgeBox::Keep;
}

void TdmInvJuvenile::ReloadCodeLists()
{
    InvRowsWriter::ReopenOpen(
        {&tqRace, &tqEthnicity, &tqFamilyType, &tqDisposition, &tqRiskFactors});
}

void TdmInvJuvenile::CloseQueries()
{
    // The factors must close first. Closing the subject saves both sets, so in the other order
    // unsaved factors would be written instead of dropped.
    CloseRisks();
    CloseJuvenile();
    for (Query* query :
         {&tqJuvenileList, &tqRace, &tqEthnicity, &tqFamilyType, &tqDisposition, &tqRiskFactors})
        query->close();
}

} // namespace fire
