/*
 * Defines the cached queries behind the arson window: each gets its SELECT, its update statements
 * and a handler that fills the keys of a new row. The constructor opens none of them; IncidentId
 * is set first, and the beforeOpen handlers pass it on as the query parameter. New child rows copy
 * their ID from the current tqArson row, so that row has to be there before a child is added. The
 * risk rows hang on the current juvenile as well and are read again through OpenRisks.
 */
#include "incidents/arson/TdmArsonInvestigation.h"
#include "platform/data/Database.h"

#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DataSetHelpers.h"

#include <QRegularExpression>

namespace fire {

TdmArsonInvestigation* dmArsonInvestigation = nullptr;

namespace {

// The query writes its table with the statements every incident table has.
void writes(Query& query, UpdateSql& updates, const char* table, const char* columns)
{
    // The key columns come from the table's ModuleTables entry, so callers name only the other
    // columns, separated by blanks.
    const ModuleTable& described = ModuleTables::Get(QLatin1String(table));
    const IncidentTable written{QString::fromLatin1(table), described.keyColumns(),
                                IncidentTable::Names(columns)};
    written.attach(query, updates);
}

} // namespace

TdmArsonInvestigation::TdmArsonInvestigation(QObject* parent)
    : QObject(parent), dsArson(&tqArson), dsReferral(&tqReferral), dsMotivation(&tqMotivation),
      dsInvolvement(&tqInvolvement), dsOtherInfo(&tqOtherInfo), dsInitObserv(&tqInitObserv),
      dsLabUsed(&tqLabUsed), dsJuvenile(&tqJuvenile), dsJuvenileRisk(&tqJuvenileRisk),
      dsRemarks(&tqRemarks)
{
    // Set before anything else in the body; the destructor clears it only while it still points to
    // this module.
    dmArsonInvestigation = this;
    TdmFireCodes& codes = *dmFireCodes;

    define(tqArson, fireDatabase, "tqArson", QStringLiteral("SELECT * FROM ARSON WHERE ID = :ID"),
           true);
    writes(tqArson, usqlArson, "ARSON",
           "AGENCYID CASESTATUS IGNITIONSOURCE CONTAINER DELAYDEVICE ENTRYMETHOD "
           "EXTENTOFINVOLVEMENT FUEL PROPERTYOWNERSHIP");
    // Only the ARSON row takes its ID straight from IncidentId; the child sets copy it from this
    // row.
    tqArson.onNewRecord = [this](DataSet& row) { field(row, "ID").setValue(IncidentId); };

    define(tqReferral, fireDatabase, "tqReferral",
           QStringLiteral("SELECT * FROM ARSONAGENCYREFERRAL WHERE ID = :ID"), true);
    writes(tqReferral, usqlReferral, "ARSONAGENCYREFERRAL",
           "AGENCYNAME STREETNO STREETPREFIX STREETNAME STREETTYPE STREETSUFFIX APTNO CITY ST "
           "ZIP PHONENUMBER CASENUMBER ORI FID FDID");
    tqReferral.onNewRecord = [this](DataSet& row) {
        // One new key goes into two rows: if the procedure gives 57, the referral's AGENCYID and
        // the ARSON row's AGENCYID both become 57, which ties them together.
        const int agency = nextKey(fireDatabase, "GET_ARSREFAGENCYID");
        field(row, "AGENCYID").setValue(agency);
        field(row, "ID").setValue(field(tqArson, "ID").value());
        // The case names its referral.
        if (onRow(tqArson)) {
            // The assignment below changes the ARSON row, so the row is put into edit state unless
            // it is already there.
            if (!tqArson.isEditing())
                tqArson.edit();
            field(tqArson, "AGENCYID").setValue(agency);
        }
    };

    // The phone is stored as its digits, whatever the edit's mask shows around them.
    tqReferral.afterOpen = [](DataSet& rows) {
        field(rows, "PHONENUMBER").onChange = [](Field& phone) {
            QString digits = phone.asString();
            digits.remove(QRegularExpression(QStringLiteral("\\D")));
            // Text such as (555)010-0000 becomes 5550100000, and text without a digit becomes
            // null. Writing only on a difference also ends the matter should the assignment raise
            // onChange again: the second time the digits equal the text.
            if (digits != phone.asString())
                digits.isEmpty() ? phone.clear() : phone.setAsString(digits);
        };
    };

    defineList(tqMotivation, usqlMotivation, "tqMotivation", "ARSONMOTIVATION", "MOTIVATIONID",
               codes.tqFCMotivation);
    defineList(tqInvolvement, usqlInvolvement, "tqInvolvement", "ARSONINVOLVEMENT", "INVOLVID",
               codes.tqFCApparInv);
    defineList(tqOtherInfo, usqlOtherInfo, "tqOtherInfo", "ARSONOTHERINFO", "OTHERID",
               codes.tqFCOtherInfo);
    defineList(tqInitObserv, usqlInitObserv, "tqInitObserv", "ARSONINITOBSERV", "OBSERVID",
               codes.tqFCInitObserv);
    defineList(tqLabUsed, usqlLabUsed, "tqLabUsed", "ARSONLABUSED", "CODE", codes.tqFCLab);

    define(tqJuvenile, fireDatabase, "tqJuvenile",
           QStringLiteral("SELECT * FROM ARSONJUVENILE WHERE ID = :ID ORDER BY SUBJECTNO"), true);
    writes(tqJuvenile, usqlJuvenile, "ARSONJUVENILE",
           "AGE DOB GENDER RACE ETHNICITY FAMILYTYPE DISPOSITION");
    // The number from GET_ARSSUBJECTNO is also what the risk rows use, together with ID, to find
    // their juvenile.
    tqJuvenile.onNewRecord = [this](DataSet& row) {
        field(row, "SUBJECTNO").setValue(nextKey(fireDatabase, "GET_ARSSUBJECTNO"));
        field(row, "ID").setValue(field(tqArson, "ID").value());
    };
    codeLookup(tqJuvenile, "RACEDESC", "RACE", codes.tqFCRace);
    codeLookup(tqJuvenile, "DISPOSITIONDESC", "DISPOSITION", codes.tqFCDispositionU18);
    // Six characters are just enough for the longer text, Female.
    tqJuvenile.addCalculatedField(QStringLiteral("GENDERDESC"), FieldType::VarChar, 6);
    tqJuvenile.onCalcFields = [](DataSet& row) {
        // The code is trimmed before it is compared, so a padded 1 still reads as Male. Other
        // values, an empty one included, give an empty description.
        const QString gender = field(row, "GENDER").asString().trimmed();
        field(row, "GENDERDESC")
            .setValue(gender == QLatin1String("1")   ? QStringLiteral("Male")
                      : gender == QLatin1String("2") ? QStringLiteral("Female")
                                                     : QString());
    };

    define(tqJuvenileRisk, fireDatabase, "tqJuvenileRisk",
           QStringLiteral("SELECT * FROM ARSONJUVENILERISK WHERE ID = :ID AND "
                          "SUBJECTNO = :SUBJECTNO ORDER BY CODE"),
           true);
    writes(tqJuvenileRisk, usqlJuvenileRisk, "ARSONJUVENILERISK", "CODE");
    tqJuvenileRisk.beforeOpen = [this](DataSet&) {
        // Without a current juvenile both parameters are null, and since an SQL comparison with
        // null is never true, the set opens empty instead of failing.
        const bool juvenile = onRow(tqJuvenile);
        for (const char* key : {"ID", "SUBJECTNO"})
            tqJuvenileRisk.paramByName(QLatin1String(key))
                .setValue(juvenile ? field(tqJuvenile, key).value() : QVariant());
    };
    // Both keys are copied from the juvenile that is current at this moment, so tqJuvenile must
    // not be moved between OpenRisks and the adding of a risk.
    tqJuvenileRisk.onNewRecord = [this](DataSet& row) {
        field(row, "RISKID").setValue(nextKey(fireDatabase, "GET_ARSJUVRISKID"));
        for (const char* key : {"ID", "SUBJECTNO"})
            field(row, key).setValue(field(tqJuvenile, key).value());
    };
    codeLookup(tqJuvenileRisk, "CODEDESC", "CODE", codes.tqFCRiskFactors);

    define(tqRemarks, fireDatabase, "tqRemarks",
           QStringLiteral("SELECT * FROM ARSONREMARKS WHERE ID = :ID ORDER BY REMARKID"), true);
    writes(tqRemarks, usqlRemarks, "ARSONREMARKS", "REMARK");
    tqRemarks.onNewRecord = [this](DataSet& row) {
        field(row, "REMARKID").setValue(nextKey(fireDatabase, "GET_ARSREMARKID"));
        field(row, "ID").setValue(field(tqArson, "ID").value());
    };

    // Every set of the module but the risk rows is read for the incident.
    for (Query* query : QList<Query*>{&tqArson} + ArsonLists())
        query->beforeOpen = [this, query](DataSet&) {
            // Runs at each open, so IncidentId may be set after construction, as TArsonForm does.
            // The risk query is not in ArsonLists and so keeps its own handler from above.
            query->paramByName(QStringLiteral("ID")).setValue(IncidentId);
        };
}

TdmArsonInvestigation::~TdmArsonInvestigation()
{
    CloseAll();
    // A module made later may have taken the pointer over; then it stays as it is.
    if (dmArsonInvestigation == this)
        dmArsonInvestigation = nullptr;
}

// Builds one of the five code lists, which differ only in table, sort column and code list: the
// rows of the incident in the given order, CODE as the written column, a fresh key for each new
// row and a description looked up from codes.
void TdmArsonInvestigation::defineList(Query& query, UpdateSql& updates, const char* name,
                                       const char* table, const char* order, Query& codes)
{
    const ModuleTable& described = ModuleTables::Get(QLatin1String(table));
    define(query, fireDatabase, name,
           QStringLiteral("SELECT * FROM %1 WHERE ID = :ID ORDER BY %2")
               .arg(QLatin1String(table), QLatin1String(order)),
           true);
    writes(query, updates, table, "CODE");
    // The key column and the procedure name are captured as copies, because the handler runs after
    // this method has returned.
    query.onNewRecord = [this, key = described.number,
                         procedure = described.procedure](DataSet& row) {
        field(row, key).setValue(nextKey(fireDatabase, procedure));
        field(row, "ID").setValue(field(tqArson, "ID").value());
    };
    // CODEDESC is the name the multi-code picker reads a stored code's description by.
    codeLookup(query, "CODEDESC", "CODE", codes);
}

QList<Query*> TdmArsonInvestigation::ArsonLists()
{
    // tqJuvenileRisk is left out, so whoever walks this list has to handle the risk rows
    // separately, as CloseAll and TfmArson::done do.
    return {&tqReferral,  &tqJuvenile,    &tqLabUsed,    &tqInitObserv,
            &tqOtherInfo, &tqInvolvement, &tqMotivation, &tqRemarks};
}

void TdmArsonInvestigation::OpenRisks()
{
    // The keys are passed in beforeOpen, so the set is closed first to make the open read the rows
    // of the juvenile now current.
    tqJuvenileRisk.close();
    tqJuvenileRisk.open();
}

void TdmArsonInvestigation::CloseAll()
{
    tqJuvenileRisk.close();
    for (Query* query : ArsonLists())
        query->close();
    tqArson.close();
}

} // namespace fire
