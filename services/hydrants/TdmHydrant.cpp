/*
 * Holds the hydrant row and its outlets as cached datasets, the lists that hang on them, and the
 * rules for storing and deleting. The constructor defines queries and hooks and opens two code
 * lists; LoadHydrant then brings in one hydrant, and OpenAll opens the remaining lists and the
 * children by its key. Edits gather in the cache until SaveHydrant passes them through Refusal and
 * writes the hydrant before its outlets. DeleteHydrant works from rows read into the RecordAsRead
 * members before the user answers.
 */
#include "services/hydrants/TdmHydrant.h"

#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/ui/Messages.h"
#include "services/hydrants/HydrantDeletion.h"
#include "services/hydranttests/TdmHydrantTest.h"

#include <initializer_list>
#include <vector>

namespace fire {

TdmHydrant* dmHydrant = nullptr;

namespace {

const char* const hydrantDeleteWarning =
    "If you delete this hydrant,all testing,maintenance and outage \n"
    "information will be deleted. If you need to merge this hydrant with \n"
    "information from another select the merge option in the main screen.\n"
    "Are you sure that you wish to delete?";

bool hydrantFieldEmpty(const DataSet& dataSet, const char* name)
{
    return trimmedText(dataSet, name).isEmpty();
}

bool hydrantFieldZero(const DataSet& dataSet, const char* name)
{
    return integer(dataSet, name) == 0;
}

// Counts a changed row still in the edit buffer as well as rows already posted to the cache. Being
// in edit mode without a change is not enough on its own.
bool hydrantEditsPending(const Query& query)
{
    return query.isOpen() && ((query.isEditing() && query.modified()) || query.updatesPending());
}

void openHydrantQuery(Query& query)
{
    if (!query.isOpen())
        query.open();
}

// All four kinds below are read by this one parameter, so DeleteHydrant can hand the same
// HYDRANT_ID map to each of them.
const QStringList byHydrant{QStringLiteral("HYDRANT_ID")};
const RecordKind hydrantRow("hydrant row", byHydrant, [](RecordAsRead& rows) {
    HydrantDeletion::DescribeRows(rows, "HYDRANTS", "HYDRANT_ID");
});
const RecordKind outletsOfAHydrant("outlets of a hydrant", byHydrant, [](RecordAsRead& rows) {
    HydrantDeletion::DescribeRows(rows, "HYDRANT_OUTLETS", "HYDRANT_OUTLETS_ID");
});
const RecordKind outagesOfAHydrant("outages of a hydrant", byHydrant, [](RecordAsRead& rows) {
    HydrantDeletion::DescribeRows(rows, "HYDRANT_OUTAGES", "HYDRANT_OUTAGE_ID");
});
const RecordKind
    maintenanceOfAHydrant("maintenance records of a hydrant", byHydrant, [](RecordAsRead& rows) {
        HydrantDeletion::DescribeRows(rows, "HYDRANT_MAINTENANCE", "HYDRANT_MAINTENANCE_ID");
    });

} // namespace

// Each data source takes the address of a query declared before it in the class, so on destruction
// the source goes before the query it points to.
TdmHydrant::TdmHydrant(QObject* parent)
    : QObject(parent), dsHydrants(&tqHydrants), dsHydrantOutlets(&tqHydrantOutlets),
      dsVHydrantOutages(&tqVHydrantOutages), dsVHydrantMaintenance(&tqVHydrantMaintenance),
      dsViewTests(&tqViewTests)
{
    setObjectName(QStringLiteral("dmHydrant"));
    define(tqUnits, fireDatabase, "tqUnits",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FCUNITS_OF_MEASURE ORDER BY CODE"));
    define(tqOutageProblem, fireDatabase, "tqOutageProblem",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FCHYDRANT_OUTAGE_PROBLEM ORDER BY CODE"));
    define(tqMaintenanceCode, fireDatabase, "tqMaintenanceCode",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FCHYDRANT_MAINTENANCE ORDER BY CODE"));
    define(tqThreadType, fireDatabase, "tqThreadType",
           QStringLiteral("SELECT CODE, DESCRIPTION FROM FCHYDRANT_THREAD_TYPE ORDER BY CODE"));
    define(tqDistrict, fireDatabase, "tqDistrict",
           QStringLiteral("SELECT DISTRICT_ID, DISTRICT, FDID FROM DISTRICT_VIEW ORDER BY "
                          "DISTRICT"));
    define(tqHydrantOutletTypes, fireDatabase, "tqHydrantOutletTypes",
           QStringLiteral("SELECT * FROM HYDRANT_OUTLET_TYPES_VIEW ORDER BY OUTLET_SIZE"));

    define(tqHydrants, fireDatabase, "tqHydrants",
           QStringLiteral("SELECT * FROM HYDRANTS_VIEW WHERE HYDRANT_ID = :HYDRANT_ID"), true);
    // Rows are read from the view but written to the table, so the columns to write are listed
    // here. FDID and DISTRICT_NAME, which the district handler below fills for display, are not
    // among them.
    usqlHydrants.describe(
        {QStringLiteral("HYDRANTS"),
         {QStringLiteral("HYDRANT_ID")},
         {QStringLiteral("HYDRANT_NO"), QStringLiteral("DISTRICT_ID"), QStringLiteral("ADDRESS_ID"),
          QStringLiteral("LOCATION_DESCRIPTION"), QStringLiteral("MAIN_SIZE"),
          QStringLiteral("MAIN_UNIT_CODE"), QStringLiteral("HYDRANT_REMARKS"),
          QStringLiteral("MAKE"), QStringLiteral("THREAD_TYPE_CODE")}});
    editable(tqHydrants, usqlHydrants);
    codeLookups(tqHydrants, {{"UNIT_DESCRIPTION", "MAIN_UNIT_CODE", &tqUnits},
                             {"THREAD_TYPE", "THREAD_TYPE_CODE", &tqThreadType}});
    // The key is drawn as the row is created, not when it is stored, so outlets can carry it
    // before the first save and NumberTaken can exclude the row by it. ADDRESS_ID starts at 0,
    // which IsUntouchedNew reads as not given.
    tqHydrants.onNewRecord = [](DataSet& hydrant) {
        field(hydrant, "HYDRANT_ID").setValue(nextKey(fireDatabase, "GET_HYDRANTS_ID"));
        field(hydrant, "DISTRICT_ID").setValue(0);
        field(hydrant, "ADDRESS_ID").setValue(0);
    };
    tqHydrants.afterOpen = [this](DataSet& hydrant) {
        // The district's department and name follow the district chosen.
        field(hydrant, "DISTRICT_ID").onChange = [this, &hydrant](Field& district) {
            const QVariant id = district.value();
            // The list can still be closed here: bbInsertClick appends the new row after CloseAll
            // and before OpenAll, and the append already sets DISTRICT_ID.
            openHydrantQuery(tqDistrict);
            const QString key = QStringLiteral("DISTRICT_ID");
            field(hydrant, "FDID").setValue(tqDistrict.lookup(key, {id}, QStringLiteral("FDID")));
            field(hydrant, "DISTRICT_NAME")
                .setValue(tqDistrict.lookup(key, {id}, QStringLiteral("DISTRICT")));
        };
    };

    define(tqHydrantOutlets, fireDatabase, "tqHydrantOutlets",
           QStringLiteral("SELECT * FROM HYDRANT_OUTLETS_VIEW WHERE HYDRANT_ID = :HYDRANT_ID "
                          "ORDER BY HYDRANT_ID, HYDRANT_OUTLETS_ID"),
           true);
    usqlHydrantOutlets.describe(
        {QStringLiteral("HYDRANT_OUTLETS"),
         {QStringLiteral("HYDRANT_OUTLETS_ID")},
         {QStringLiteral("HYDRANT_ID"), QStringLiteral("HYDRANT_OUTLET_TYPE_ID"),
          QStringLiteral("QUANTITY")}});
    editable(tqHydrantOutlets, usqlHydrantOutlets);
    lookup(tqHydrantOutlets, "DESCRIPTION", "HYDRANT_OUTLET_TYPE_ID", tqHydrantOutletTypes,
           "HYDRANT_OUTLET_TYPE_ID", "SIZE_DESC");
    tqHydrantOutlets.onNewRecord = [this](DataSet& outlet) {
        field(outlet, "HYDRANT_OUTLETS_ID")
            .setValue(nextKey(fireDatabase, "GET_HYDRANT_OUTLETS_ID"));
        // The outlet takes the key of the hydrant shown at this moment, so the hydrant row must be
        // loaded or appended before an outlet is.
        field(outlet, "HYDRANT_ID").setValue(HydrantId());
    };
    // Two columns are labelled "Size" because the window's grid uses the id column, where a
    // delegate shows the description in place of the id.
    tqHydrantOutlets.setDisplayLabels(
        {{"QUANTITY", "Qty"}, {"DESCRIPTION", "Size"}, {"HYDRANT_OUTLET_TYPE_ID", "Size"}});

    define(tqVHydrantOutages, fireDatabase, "tqVHydrantOutages",
           QStringLiteral("SELECT * FROM HYDRANT_OUTAGES_VIEW WHERE HYDRANT_ID = :HYDRANT_ID "
                          "ORDER BY OUTAGE_DATE DESC"));
    tqVHydrantOutages.setDisplayLabels({{"OUTAGE_DATE", "Outage Date"},
                                        {"PROBLEM", "Problem"},
                                        {"NOTIFIEDWATER", "Water Notified"},
                                        {"DATEINSERVICE", "Date In Service"},
                                        {"PERSONNELNO", "Responding Person"}});
    // The days are what the lists tell; the stored times of day are the dialogs' matter.
    tqVHydrantOutages.afterOpen = [](DataSet& outages) {
        for (const char* name : {"OUTAGE_DATE", "NOTIFIEDWATER", "DATEINSERVICE"})
            field(outages, name).displayFormat = QStringLiteral("MM/dd/yyyy");
    };
    define(tqVHydrantMaintenance, fireDatabase, "tqVHydrantMaintenance",
           QStringLiteral("SELECT * FROM HYDRANT_MAINTENANCE_VIEW WHERE HYDRANT_ID = :HYDRANT_ID "
                          "ORDER BY MAINTENANCE_DATE DESC"));
    tqVHydrantMaintenance.setDisplayLabels({{"MAINTENANCE_DATE", "Maintenance Date"},
                                            {"MAINTENANCE_PERFORMED", "Maintenance Performed"},
                                            {"PERSONNELNO", "Responding Personnel"}});
    tqVHydrantMaintenance.afterOpen = [](DataSet& maintenance) {
        field(maintenance, "MAINTENANCE_DATE").displayFormat = QStringLiteral("MM/dd/yyyy");
    };
    define(tqViewTests, fireDatabase, "tqViewTests",
           QStringLiteral("SELECT HYDRANT_TEST_ID, TEST_DATE_TIME, TEST_GAUGE, STATIC_PRESSURE, "
                          "RESIDUAL_PRESSURE, TOTAL_TEST_FLOW FROM HYDRANT_TESTS_VIEW WHERE "
                          "HYDRANT_ID = :HYDRANT_ID ORDER BY TEST_DATE_TIME DESC"));
    tqViewTests.setDisplayLabels({{"HYDRANT_TEST_ID", "Test No"},
                                  {"TEST_DATE_TIME", "Date/Time"},
                                  {"TEST_GAUGE", "Gauge"},
                                  {"STATIC_PRESSURE", "Static"},
                                  {"RESIDUAL_PRESSURE", "Residual"},
                                  {"TOTAL_TEST_FLOW", "Flow"}});
    // The hydrant, its outlets and its tests are read when a delete is asked for, not with
    // every hydrant shown. Outages and maintenance records are deleted one at a time without
    // a question: what their lists showed is what goes.
    TdmHydrantTest::DescribeTests(TestsAsListed);
    hydrantRow.describe(HydrantAsShown);
    outletsOfAHydrant.describe(OutletsAsListed);
    outagesOfAHydrant.describe(OutagesAsListed);
    // Ties the snapshot to the list: each opening of the query renews it for that hydrant.
    // DeleteHydrant can then use the rows behind what the user saw instead of reading them again.
    OutagesAsListed.readBeforeOpen(tqVHydrantOutages, byHydrant);
    maintenanceOfAHydrant.describe(MaintenanceAsListed);
    MaintenanceAsListed.readBeforeOpen(tqVHydrantMaintenance, byHydrant);

    // One row is enough, since only the existence of another holder matters. The test on
    // HYDRANT_ID keeps a stored hydrant from colliding with its own number.
    define(tqHydrantsCheck, fireDatabase, "tqHydrantsCheck",
           QStringLiteral("SELECT FIRST 1 HYDRANT_ID, HYDRANT_NO FROM HYDRANTS WHERE HYDRANT_NO "
                          "= :HYDRANT_NO AND HYDRANT_ID <> :HYDRANT_ID"));

    // The code lists the outage and maintenance dialogs read open with the module.
    tqOutageProblem.open();
    tqMaintenanceCode.open();
}

// Strips spaces from the end only: "H12  " becomes "H12", while " H12" keeps its leading space. A
// text of spaces alone becomes empty.
QString TdmHydrant::ComparedNumber(const QString& typed)
{
    QString number = typed;
    while (number.endsWith(QLatin1Char(' ')))
        number.chop(1);
    return number;
}

TdmHydrant::~TdmHydrant()
{
    // Runs before the members are destroyed, so edits are dropped and queries closed while the
    // data sources still exist.
    CloseAll();
}

int TdmHydrant::HydrantId() const
{
    return integer(tqHydrants, "HYDRANT_ID");
}

// Brings the four child queries to the hydrant now shown. The hydrant row must be open first,
// because its key is the parameter for all of them.
void TdmHydrant::openChildren()
{
    const int id = HydrantId();
    for (Query* child :
         {&tqHydrantOutlets, &tqVHydrantOutages, &tqVHydrantMaintenance, &tqViewTests}) {
        // A child already open on this hydrant is left alone, so a repeated OpenAll keeps
        // unapplied outlets. Going from hydrant 5 to 8, the parameter 5 differs, so the child is
        // reopened with 8; a second call finds 8 and skips it. Fresh rows for the same hydrant
        // therefore need an explicit close and open.
        if (child->isOpen() && child->paramByName(QStringLiteral("HYDRANT_ID")).value() == id)
            continue;
        // Unapplied outlets of another hydrant are never carried over.
        if (child->isOpen() && child->updatesPending())
            child->cancelUpdates();
        child->close();
        child->paramByName(QStringLiteral("HYDRANT_ID")).setValue(id);
        child->open();
    }
}

// The lists come first because the lookup fields of the hydrant and its outlets draw on them. The
// children come last because they need the hydrant's key. Queries already open are not read again.
void TdmHydrant::OpenAll()
{
    for (Query* list : {&tqUnits, &tqOutageProblem, &tqMaintenanceCode, &tqThreadType, &tqDistrict,
                        &tqHydrantOutletTypes})
        openHydrantQuery(*list);
    openHydrantQuery(tqHydrants);
    openChildren();
}

// Throws away every unapplied change of the hydrant and its outlets, so a caller that wants to
// keep them must save first. The outage problem and maintenance code lists are not in the list
// below and stay open for the dialogs that read them.
void TdmHydrant::CloseAll()
{
    for (Query* query :
         {&tqHydrantOutlets, &tqVHydrantOutages, &tqVHydrantMaintenance, &tqViewTests, &tqHydrants,
          &tqHydrantsCheck, &tqUnits, &tqThreadType, &tqDistrict, &tqHydrantOutletTypes}) {
        // Two layers have to go: cancel drops the row still in the edit buffer, cancelUpdates the
        // rows already posted to the cache.
        if (query->isOpen() && query->isEditing())
            query->cancel();
        if (query->isOpen() && query->updatesPending())
            query->cancelUpdates();
        query->close();
    }
}

// Reopens the hydrant row alone; the children stay on the former hydrant until OpenAll runs. An id
// without a row leaves the query open and empty, which bbInsertClick uses with 0 to get a dataset
// to append to.
bool TdmHydrant::LoadHydrant(int id)
{
    tqHydrants.close();
    tqHydrants.paramByName(QStringLiteral("HYDRANT_ID")).setValue(id);
    tqHydrants.open();
    return !tqHydrants.isEmpty();
}

// IsUntouchedNew and Refusal call this before they look at any field. UpdatesPending is const and
// does not, so it reports only what has already reached the datasets.
void TdmHydrant::writeEdits()
{
    tqHydrants.updateRecord();
    tqHydrantOutlets.updateRecord();
}

bool TdmHydrant::UpdatesPending() const
{
    return hydrantEditsPending(tqHydrants) || hydrantEditsPending(tqHydrantOutlets);
}

// A row is new in two stages: while it is being inserted, and after it was posted to the cache,
// when the state has left Insert but the update status is still Inserted until it is written.
bool TdmHydrant::IsNew() const
{
    return tqHydrants.isOpen() &&
           (tqHydrants.state() == DataSetState::Insert ||
            (!tqHydrants.isEmpty() && tqHydrants.updateStatus() == UpdateStatus::Inserted));
}

bool TdmHydrant::IsUntouchedNew()
{
    openHydrantQuery(tqHydrants);
    writeEdits();
    if (!IsNew())
        return false;
    // A number of 0 and a text of blanks both count as not given. A new row with only a district
    // and a make is thus untouched, while one with a main size of 6 is not.
    return hydrantFieldZero(tqHydrants, "ADDRESS_ID") &&
           hydrantFieldEmpty(tqHydrants, "LOCATION_DESCRIPTION") &&
           hydrantFieldZero(tqHydrants, "MAIN_SIZE") &&
           hydrantFieldEmpty(tqHydrants, "MAIN_UNIT_CODE") &&
           hydrantFieldEmpty(tqHydrants, "HYDRANT_REMARKS") &&
           hydrantFieldEmpty(tqHydrants, "HYDRANT_NO");
}

bool TdmHydrant::NumberTaken(const QString& number)
{
    // Closed before the parameters change, so that the open below runs the search for this number
    // and not an earlier one.
    tqHydrantsCheck.close();
    tqHydrantsCheck.paramByName(QStringLiteral("HYDRANT_NO"))
        .setValue(TdmHydrant::ComparedNumber(number));
    // For a new hydrant this is the key drawn when its row was created, so the exclusion works
    // before the row is stored.
    tqHydrantsCheck.paramByName(QStringLiteral("HYDRANT_ID")).setValue(HydrantId());
    tqHydrantsCheck.open();
    const bool taken = !tqHydrantsCheck.isEmpty();
    tqHydrantsCheck.close();
    return taken;
}

bool TdmHydrant::CheckNumberTaken(const QString& number)
{
    if (!NumberTaken(number))
        return false;
    Messages::warning(QStringLiteral("Hydrant Number ") + number +
                      QStringLiteral(" already exists"));
    return true;
}

HydrantRefusal TdmHydrant::Refusal()
{
    // With no row and no insert in progress there is nothing to store, hence nothing to refuse.
    if (!onRow(tqHydrants) && tqHydrants.state() != DataSetState::Insert)
        return HydrantRefusal::None;
    writeEdits();
    // The order of the tests decides which single reason is given when several apply. The blank
    // test comes before the database search, so an empty number is never looked up.
    const QString number = trimmedText(tqHydrants, "HYDRANT_NO");
    if (number.isEmpty())
        return HydrantRefusal::BlankNumber;
    if (NumberTaken(number))
        return HydrantRefusal::TakenNumber;
    if (hydrantFieldEmpty(tqHydrants, "LOCATION_DESCRIPTION"))
        return HydrantRefusal::NoLocation;
    return HydrantRefusal::None;
}

QString TdmHydrant::RefusalText(HydrantRefusal refusal)
{
    switch (refusal) {
    case HydrantRefusal::BlankNumber:
        return QStringLiteral("Hydrant Number can not be blank");
    case HydrantRefusal::TakenNumber:
        return QStringLiteral("Hydrant Number already exists");
    case HydrantRefusal::NoLocation:
        return QStringLiteral("You must enter a location description");
    case HydrantRefusal::None:
        break;
    }
    return {};
}

// The quiet save: it shows nothing for a refusal and reports it by returning false. StoreHydrant
// in the window is the variant that tells the user why.
bool TdmHydrant::SaveHydrant(bool withOutlets)
{
    if (!tqHydrants.isOpen())
        return true;
    // IsUntouchedNew has to run first, because it calls writeEdits and the pending test then sees
    // the latest input. Without outlets only the hydrant row is looked at, so true can be returned
    // while outlet changes are still waiting.
    if (IsUntouchedNew() || !(withOutlets ? UpdatesPending() : hydrantEditsPending(tqHydrants)))
        return true;
    if (Refusal() != HydrantRefusal::None)
        return false;
    const QString failure = QStringLiteral("The hydrant could not be saved.");
    // The hydrant's group precedes the outlets', whose rows carry its key; for a new hydrant the
    // parent row must be there first.
    QList<IncidentSave::Group> groups{{{&tqHydrants}, failure}};
    if (withOutlets)
        groups.append({{&tqHydrantOutlets}, failure});
    return IncidentSave::WriteGroups(groups);
}

bool TdmHydrant::DeleteHydrant()
{
    // Children first; a list not shown goes as it stands when asked about.
    const std::vector<RecordAsRead*> shown{&TestsAsListed, &MaintenanceAsListed, &OutagesAsListed,
                                           &OutletsAsListed, &HydrantAsShown};
    // A hydrant not yet stored has no rows in the database, so both the reading and the database
    // delete are skipped. After a yes, only its pending edits are dropped.
    const bool stored = !IsNew() && onRow(tqHydrants);
    if (stored) {
        // Read before the question: the delete goes over what the user was asked about.
        const QVariantMap hydrant{{QStringLiteral("HYDRANT_ID"), HydrantId()}};
        for (RecordAsRead* rows : {&TestsAsListed, &OutletsAsListed, &HydrantAsShown})
            rows->read(hydrant);
        // These two keep the rows read when their lists were opened for this hydrant and are read
        // now only if that has not happened.
        for (RecordAsRead* rows : {&MaintenanceAsListed, &OutagesAsListed})
            rows->readUnlessReadWith(hydrant);
    }
    if (Messages::show(MessageKind::Warning, QString(), QString::fromLatin1(hydrantDeleteWarning),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (stored) {
        try {
            HydrantDeletion::DeleteHydrant(tqHydrants, shown);
        } catch (const DatabaseError& e) {
            // Leaving here skips the cancelling below, so after a failed delete the hydrant is
            // still shown with its pending edits.
            Messages::warning(e.message());
            return false;
        }
    }
    // What was shown of the hydrant is gone with it.
    for (Query* query : {&tqHydrantOutlets, &tqHydrants}) {
        // Edits left behind would still count in UpdatesPending although their hydrant no longer
        // exists.
        if (query->isOpen() && query->isEditing())
            query->cancel();
        if (query->isOpen() && query->updatesPending())
            query->cancelUpdates();
    }
    Messages::information(QStringLiteral("Hydrant was deleted."));
    // The queries are still open at this point; the window closes them through DisableEditing once
    // it sees true.
    return true;
}

} // namespace fire
