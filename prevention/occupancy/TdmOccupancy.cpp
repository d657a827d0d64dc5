/*
 * Sets up and drives the data of one fire-prevention occupancy: a master query over VIEWOCCUPANCY,
 * its inspections, violations and permits, and the pre-plan lists. The constructor gives the
 * queries their SQL, update statements, lookups and handlers, and registers the editable lists as
 * details. OccupancyId is the shared state: the master and several lists bind it when they open,
 * so it must hold the wanted key before that. Edits wait in the queries until SaveAll writes them
 * or CancelAllUpdates drops them, while deletes are written at once in their own step. Posting an
 * edited master or a changed permit first turns typed names, addresses and phones into keys
 * through shared lookup objects, whose results last only until the next call.
 */
#include "prevention/occupancy/TdmOccupancy.h"

#include "core/lookups/StreetParts.h"
#include "core/lookups/ZipCodeRule.h"
#include "core/util/MoneyColumns.h"
#include "core/util/TextHelpers.h"
#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/data/StoredProc.h"
#include "platform/text/RtfText.h"
#include "platform/ui/Messages.h"
#include "prevention/occupancy/NeededFireFlow.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/permits/PermitTotals.h"

#include <algorithm>
#include <QRegularExpression>

namespace fire {

// Null until it is assigned. The destructor puts it back to null if it still points at the object
// being destroyed, so code that tests the pointer does not meet a dead module.
TdmOccupancy* dmOccupancy = nullptr;

namespace {

// Built from the same describing function that ReadForDelete uses, so a table added there reaches
// both uses of the description.
const RecordKind wholeOccupancy("occupancy with its photographs and permits",
                                {QStringLiteral("OCCUP_ID")}, TdmOccupancy::DescribeOccupancy);
const RecordKind linesOfPermits("lines of an occupancy's permits", {QStringLiteral("OCCUP_ID")},
                                TdmOccupancy::DescribePermitLines);
// Applied to violationsShown_ in defineInspections. A violation is keyed by its inspection number
// and its own ID, the same pair UViolations writes by.
const RecordKind
    violationsOfAnInspection("violations of an inspection", {QStringLiteral("INSPECTIONNO")},
                             [](RecordAsRead& rows) {
                                 rows.rows(QStringLiteral("INSPECTIONVIOLATIONS"),
                                           {QStringLiteral("INSPECTIONNO"), QStringLiteral("ID")},
                                           QStringLiteral("INSPECTIONNO = :INSPECTIONNO"));
                             });
// Applied to linesShown_ in definePermits. The rows are keyed by PERMIT_LIST_ID alone, which is
// why DeletePermitLine can name the row to remove with just the line's ID.
const RecordKind
    linesOfAPermit("lines of a permit", {QStringLiteral("PERMITID")}, [](RecordAsRead& rows) {
        rows.rows(QStringLiteral("PERMITS_LIST"), {QStringLiteral("PERMIT_LIST_ID")},
                  QStringLiteral("PERMITID = :PERMITID"));
    });

// The columns an update of the master writes to OCCUPANCY. Names, streets and phones of the view
// are absent because they are stored through keys such as LOCATION_ID and BUSINESS_ID, which
// beforeMasterPost fills. The joined text is split at single blanks, so every piece but the last
// must end in one: without the blank after "FLOW100" the list would hold a column "FLOW100FLOW50".
const QStringList occupancyColumns =
    QStringLiteral(
        "LOCATION_ID BUSINESS_ID ADDRESS_ID PHONE_NUMBER_ID FAX_ID DISTRICT CENSUS PARCEL COUNTY "
        "TOWNSHIP LONGITUDE LATITUDE FIX_PROP ZONE STATION FDPROTECTION ETJ STORIES SNGL_STORY "
        "YEARCONST REMODELED STUCTTYPE COMPLEX CONSTRUCT ROOF_COVER WOOD_SHNGL CLASS SUBCLASS "
        "RESIDENCE SELF_INSP EQUIPTPE BLDLENGTH BLDWIDTH BLDHEIGHT DIST_BTWN TOTSQFT TOTCUFT "
        "FLOW100 "
        "FLOW50 FLOW25 ESTSQFOOTAGE EXITS MAXOCCUPANCY OCCUPANCYDAY OCCUPANCYNIGHT "
        "OCCUPANCYDISABLED "
        "RESCUEMETHODS DET_TYPE SPRK_TYPE SPRINKLERRISER STANDPIPE INTERIORALARMS FIREPUMP "
        "ROOFACCESS "
        "KEYBOX LOCKBOX ALARMLOCATED DOTNO HEALTH FLAMMABILITY REACTIVITY INSTRUCTIONS "
        "UTH2OSHUTOFF "
        "UTGASSSHUTOFF UTELECTRICMAINDISC UTHEATINGTYPE UTHEATINGTYPELOC UTACTYPE UTACLOC "
        "UTELEVATORSHAFTLOC UTCONTROLLROOMLOC REMARKS BUSINESSSTATUS ENTRY_BY ENTRY_DT ENTRY_TM "
        "MOD_BY MOD_DT MOD_TM")
        .split(QLatin1Char(' '));

// The edits show brackets and a dash; only the digits are kept.
const QString areaCodeMask = QStringLiteral("(999);_");
const QString phoneNumberMask = QStringLiteral("000-0000;_");

// Writes a key only when the lookup found one that differs.
void replaceKey(DataSet& master, const char* name, bool found, int id)
{
    // A lookup that found nothing leaves the stored key alone. Found with id 0 is different: it
    // overwrites the key, and FindPhone uses that for an emptied number, so a stored
    // PHONE_NUMBER_ID of 57 becomes 0 once the digits are deleted.
    if (found && integer(master, name) != id)
        field(master, name).setValue(id);
}

// The database's own message of a failed write.
void showDatabaseFailure(const std::exception& error)
{
    // The handlers catch by reference, so the real type of the error is still there to test. An
    // error of another kind falls back to its what() text.
    const auto* db = dynamic_cast<const DatabaseError*>(&error);
    Messages::error(db ? db->message() : QString::fromUtf8(error.what()));
}

// Writes a computed total only when it differs, so an unchanged total does not mark the field.
// Null counts as different even from 0: a null TOTSQFT with a computed 0 becomes 0, while a stored
// 1200 with a computed 1200 is not touched. The comparison in double is exact for whole numbers up
// to 2^53.
void replaceNumber(DataSet& master, const char* name, qint64 value)
{
    Field& f = field(master, name);
    if (f.isNull() || f.asFloat() != static_cast<double>(value))
        f.setValue(static_cast<double>(value));
}

} // namespace

// Keeps a reference to the code lists, so they must outlive this object. The handlers installed
// below capture this and are stored in member queries.
TdmOccupancy::TdmOccupancy(TdmOccupancyCodes& codes, QObject* parent)
    : QObject(parent), dsViewOccupancy(&tqViewOccupancy), codes_(codes)
{
    define(
        tqViewOccupancy, fireDatabase, "tqViewOccupancy",
        QStringLiteral("SELECT *\nFROM VIEWOCCUPANCY VIEWOCCUPANCY  WHERE OCCUP_ID = :OCCUP_ID ;"),
        true);
    // The picture folder is written by tqPath alone.
    const EditedTable occupancy{QStringLiteral("OCCUPANCY"),
                                {QStringLiteral("OCCUP_ID")},
                                occupancyColumns,
                                QString(),
                                {QStringLiteral("PICTUREPATH")}};
    // PICTUREPATH is excluded here and is the one column UPath may write. The two update objects
    // share the table and key but no written column, so saving the master cannot overwrite a path
    // written through tqPath.
    UOccupancy.describe(occupancy);
    editable(tqViewOccupancy, UOccupancy);
    dsViewOccupancy.setObjectName(QStringLiteral("dsViewOccupancy"));

    define(tqPath, fireDatabase, "tqPath",
           QStringLiteral("SELECT *\nFROM OCCUPANCY  WHERE OCCUP_ID = :OCCUP_ID ;"));
    UPath.describe(occupancy.writingOnly({QStringLiteral("PICTUREPATH")}));
    editable(tqPath, UPath);
    tqLocOccup.setObjectName(QStringLiteral("tqLocOccup"));

    // Each entry adds a description field that looks up the code held in the second column. The
    // lists come from codes_ and are opened in the beforeOpen handler below.
    codeLookups(tqViewOccupancy,
                {{"DETECTORTYPEDESC", "DET_TYPE", &codes_.tafcdetecttype},
                 {"AESTYPEDESC", "SPRK_TYPE", &codes_.tafcaestype},
                 {"CLASSIFICATIONDESC", "CLASS", &codes_.tafcClassification},
                 {"STRUCTURETYPEDESC", "STUCTTYPE", &codes_.tafcStrucType},
                 {"SUBCLASSDESC", "SUBCLASS", &codes_.tafcSubClass},
                 {"CONSTRUCTIONTYPEDESC", "CONSTRUCT", &codes_.tafcConstructionType},
                 {"ROOFINGTYPEDESC", "ROOF_COVER", &codes_.tafcRoofingType}});
    // Display copies that calcMaster refreshes as the dimensions change. The stored columns
    // TOTSQFT, TOTCUFT, FLOW100, FLOW50 and FLOW25 are separate and are brought in line when the
    // row is posted.
    for (const char* name : {"TotSquareFoot", "TotCubicFoot", "Calc100", "Calc50", "Calc25"})
        tqViewOccupancy.addCalculatedField(QLatin1String(name), FieldType::BigInt).displayFormat =
            QStringLiteral("#,##0");
    tqViewOccupancy.addCalculatedField(QStringLiteral("CITYCALC"), FieldType::VarChar, 30);
    tqViewOccupancy.addCalculatedField(QStringLiteral("STCALC"), FieldType::VarChar, 2);

    tqViewOccupancy.beforeOpen = [this](DataSet& master) {
        // The key is bound anew at each open, so showing another occupancy means setting
        // OccupancyId, closing and opening again. The cast holds because the handler is installed
        // on a Query.
        static_cast<Query&>(master).paramByName(QStringLiteral("OCCUP_ID")).setValue(OccupancyId);
        // The description lookups read these lists, so they are opened before the master's rows
        // are. A list that another window already opened is used as it is and not read again.
        for (Query* list : {&codes_.tafcdetecttype, &codes_.tafcaestype, &codes_.tafcClassification,
                            &codes_.tafcStrucType, &codes_.tafcSubClass,
                            &codes_.tafcConstructionType, &codes_.tafcRoofingType})
            if (!list->isOpen())
                list->open();
    };
    tqViewOccupancy.afterOpen = [](DataSet& master) {
        field(master, "DBA_AREA_CODE").editMask = areaCodeMask;
        field(master, "DBA_PHONE_NUMBER").editMask = phoneNumberMask;
        field(master, "DBA_FAX_NUMBER").editMask = phoneNumberMask;
    };
    tqViewOccupancy.onNewRecord = [this](DataSet& master) {
        // The new key also goes into OccupancyId. StartOccupancy relies on this when it closes and
        // reopens the master: the query then binds the new key and finds the row just written.
        OccupancyId = nextKey(fireDatabase, "GET_OCCUPID");
        field(master, "OCCUP_ID").setValue(OccupancyId);
    };
    tqViewOccupancy.beforePost = [this](DataSet& master) { beforeMasterPost(master); };
    tqViewOccupancy.onCalcFields = [this](DataSet& master) { calcMaster(master); };

    for (TLookup* lookup :
         std::initializer_list<TLookup*>{&Location, &PersonName, &PersonAddress, &PersonPhone,
                                         &PersonPhoneType, &PersonAddressType, &ZipCode1})
        lookup->DataBaseName = fireDatabase;
    // The order here sets the order in which details are registered: inspections, violations,
    // permits, then the pre-plan lists. SaveAll opens them in that order.
    defineInspections();
    definePermits();
    definePrePlan();
}

TdmOccupancy::~TdmOccupancy()
{
    tqLocOccup.close();
    // Another instance may have taken the pointer over since, and it must not be cleared by the
    // end of an older one.
    if (dmOccupancy == this)
        dmOccupancy = nullptr;
}

std::optional<double> TdmOccupancy::StoriesFactor(const DataSet& dataSet)
{
    return NeededFireFlow::StoriesFactor(field(dataSet, "STORIES").value());
}

// Scans the list by row number for an exact, case-sensitive match and returns the code of the
// first one, or a null string if there is none. A closed list is opened and stays open.
QString TdmOccupancy::CodeFromDescription(const QString& description, Query& codeList)
{
    if (!codeList.isOpen())
        codeList.open();
    const int code = field(codeList, "CODE").index();
    const int text = field(codeList, "DESCRIPTION").index();
    for (int row = 0; row < codeList.recordCount(); ++row)
        if (codeList.valueAt(row, text).toString() == description)
            return codeList.valueAt(row, code).toString();
    return QString();
}

// Looks at the master and the registered details, and skips those that are closed. It sees posted
// changes only: a row still being typed is not counted, so SaveAll tests for that separately.
// Permit lines are not registered and so are not covered.
bool TdmOccupancy::UpdatesPending() const
{
    if (tqViewOccupancy.isOpen() && tqViewOccupancy.updatesPending())
        return true;
    for (const Query* detail : details_)
        if (detail->isOpen() && detail->updatesPending())
            return true;
    return false;
}

bool TdmOccupancy::SaveAll()
{
    // Opens the details that were not visited yet, so the group passed on below holds open queries
    // throughout.
    for (Query* detail : details_)
        if (!detail->isOpen())
            detail->open();
    QList<IncidentSave::Group> groups{
        {{&tqViewOccupancy}, QStringLiteral("Cannot commit master update.")}};
    if (!details_.isEmpty())
        groups.append({details_, QStringLiteral("Cannot commit detail updates.")});
    // Worked out before the write, because afterwards the pending changes it looks for may be
    // gone. The second half catches a master row that is being edited but not posted yet.
    const bool writes =
        UpdatesPending() || (tqViewOccupancy.isEditing() && tqViewOccupancy.modified());
    const bool saved = IncidentSave::WriteGroups(groups);
    // Marks that a save has written real work to an occupancy StartOccupancy created and that is
    // still unconfirmed. A save with nothing to write leaves the mark as it was.
    if (saved && writes && unconfirmed_ != 0)
        unconfirmedWork_ = true;
    return saved;
}

void TdmOccupancy::CancelAllUpdates()
{
    // Details go before the master. In each one the row being edited is cancelled first, since it
    // is not yet among the pending updates, then the posted changes are dropped, then the query is
    // closed. The master loses its changes too but stays open.
    for (Query* detail : details_) {
        if (detail->isEditing())
            detail->cancel();
        if (detail->isOpen())
            detail->cancelUpdates();
        detail->close();
    }
    if (tqViewOccupancy.isEditing())
        tqViewOccupancy.cancel();
    if (tqViewOccupancy.isOpen())
        tqViewOccupancy.cancelUpdates();
    // These queries are not in details_, so the loop above does not reach them and they are closed
    // by name.
    tqInspectionCodes.close();
    tqPermitList.close();
    tqViewPermits.close();
}

// Writes the query's pending changes in a transaction of their own. The changes are marked as
// written only after the commit: if applying or committing throws, commitUpdates is skipped and
// they stay pending for the caller to deal with, as StartOccupancy does with cancelUpdates.
void TdmOccupancy::applyAtOnce(Query& query)
{
    if (!query.updatesPending())
        return;
    Database& db = query.database();
    Transaction transaction(db);
    query.applyUpdates();
    transaction.commit();
    query.commitUpdates();
}

// Creates an occupancy row in the database straight away, then reopens it for editing. A
// locationId of 0 or less leaves the location unset. Until it is confirmed, the new key is kept in
// unconfirmed_ so that DropUnconfirmedOccupancy can delete the row again.
void TdmOccupancy::StartOccupancy(int locationId)
{
    if (!tqViewOccupancy.isOpen())
        tqViewOccupancy.open();
    tqViewOccupancy.append();
    if (locationId > 0)
        field(tqViewOccupancy, "LOCATION_ID").setValue(locationId);
    // The row is in insert state here, so beforeMasterPost skips the name, address and phone
    // lookups and only fills the totals.
    tqViewOccupancy.post();
    try {
        applyAtOnce(tqViewOccupancy);
    } catch (...) {
        // Takes the refused row out of the pending changes, which would otherwise be written by
        // the next save, and passes the error on.
        tqViewOccupancy.cancelUpdates();
        throw;
    }
    // Set only once the row is written, so a failed insert leaves nothing to drop later.
    unconfirmed_ = OccupancyId;
    unconfirmedWork_ = false;
    // Reads the row back through the view by its new key. Leaving it in edit state means the next
    // post runs the key lookups that the insert skipped.
    tqViewOccupancy.close();
    tqViewOccupancy.open();
    tqViewOccupancy.edit();
}

void TdmOccupancy::DropUnconfirmedOccupancy()
{
    // The key is copied and cleared before the delete, so a second call does nothing even if this
    // delete fails. DeleteOccupancy shows its own message in that case.
    const int occupId = unconfirmed_;
    unconfirmed_ = 0;
    unconfirmedWork_ = false;
    if (occupId > 0)
        DeleteOccupancy(occupId);
}

void TdmOccupancy::DescribeOccupancy(RecordAsRead& occupancy)
{
    // The photographs go with their links (which cascade from the occupancy), after them.
    const QString photo = QStringLiteral("PHOTO_ID");
    // Reads from the occupancy to its photograph links and from their PHOTO_ID values to the
    // photographs. With links to photographs 5 and 6, both keys are known before the delete
    // starts; once the cascade has removed the links, nothing would tell which photographs
    // belonged to the occupancy.
    occupancy
        .rows(QStringLiteral("OCCUPANCY"), {QStringLiteral("OCCUP_ID")},
              QStringLiteral("OCCUP_ID = :OCCUP_ID"))
        .children(QStringLiteral("OCCUPANCYPHOTOGRAPHS"), {photo}, {QStringLiteral("OCCUP_ID")})
        .referenced(QStringLiteral("PHOTOGRAPHS"), {photo}, {photo}, {photo})
        .withCascades();
}

void TdmOccupancy::DescribePermitLines(RecordAsRead& lines)
{
    // The permits themselves are held by their own list; read here for their lines' keys.
    lines
        .through(QStringLiteral("PERMITS"), {QStringLiteral("PERMITID")},
                 QStringLiteral("OCCUP_ID = :OCCUP_ID"))
        .children(QStringLiteral("PERMITS_LIST"),
                  {QStringLiteral("PERMITID"), QStringLiteral("PERMIT_LIST_ID")},
                  {QStringLiteral("PERMITID")});
}

// Takes a fresh snapshot of the occupancy and what hangs from it. Called when a delete is asked
// for, it fixes what DeleteOccupancy will remove; the new RecordAsRead drops any snapshot of
// another occupancy.
void TdmOccupancy::ReadForDelete(int occupId)
{
    occupancyAsRead_ = RecordAsRead();
    DescribeOccupancy(occupancyAsRead_);
    occupancyAsRead_.read({{QStringLiteral("OCCUP_ID"), occupId}});
}

bool TdmOccupancy::DeleteOccupancy(int occupId)
{
    // The master is closed whatever the outcome, so after a failed delete the caller has to open
    // it again to show the row.
    tqViewOccupancy.close();
    try {
        // A snapshot is used only if it was read for this same key. With one of another occupancy,
        // or none, the record is read now.
        if (!occupancyAsRead_.isReadWith({{QStringLiteral("OCCUP_ID"), occupId}}))
            ReadForDelete(occupId);
        occupancyAsRead_.removeAll();
    } catch (const std::exception& error) {
        showDatabaseFailure(error);
        return false;
    }
    // Without this, DropUnconfirmedOccupancy would later try to delete the same key again.
    if (unconfirmed_ == occupId)
        unconfirmed_ = 0;
    return true;
}

// One of city or state is enough to count as known. Anything that is not five characters after
// trimming, such as an empty text or "1234", comes back as an empty pair and so is unknown.
bool TdmOccupancy::knownZip(const QString& zip)
{
    const QPair<QString, QString> place = ZipCityState(zip);
    return !place.first.isEmpty() || !place.second.isEmpty();
}

QPair<QString, QString> TdmOccupancy::ZipCityState(const QString& zip)
{
    const QString code = zip.trimmed();
    // Saves a query for a code that is still being typed or is blank. Extended forms such as
    // "12345-6789" also end here, since only the length of the whole text is tested.
    if (code.size() != 5)
        return {};
    const auto known = zips_.constFind(code);
    // The calculated fields of the master and of the permits ask for the place of a ZIP code again
    // and again, so a code found once is answered from zips_ without a query.
    if (known != zips_.constEnd())
        return *known;
    Query read(fireDatabase,
               QStringLiteral("SELECT CITY, STATE FROM ZIP_CODE WHERE ZIP_CODE = :ZIP_CODE"));
    read.paramByName(QStringLiteral("ZIP_CODE")).setAsString(code);
    read.open();
    QPair<QString, QString> found;
    if (!read.isEmpty())
        found = {trimmedText(read, "CITY"), trimmedText(read, "STATE")};
    read.close();
    // Only listed codes are kept: one added meanwhile is read again next time.
    if (!found.first.isEmpty())
        zips_.insert(code, found);
    return found;
}

// Resolves a typed ZIP code through the shared ZipCode1 lookup and returns the code that lookup
// settled on, or an empty string if it was blank or the lookup did not succeed. The result is
// cached, so ZipCityState can fill the city and state fields without a query of its own.
QString TdmOccupancy::ConfirmZip(const QString& zip)
{
    const QString code = zip.trimmed();
    if (code.isEmpty())
        return QString();
    ZipCode1.Zip = code;
    // ZipCode1 is reused from call to call, so the city and state of the previous code are cleared
    // first.
    ZipCode1.City.clear();
    ZipCode1.State.clear();
    if (!ZipCode1.Execute())
        return QString();
    zips_.insert(ZipCode1.Zip, {ZipCode1.City, ZipCode1.State});
    return ZipCode1.Zip;
}

void TdmOccupancy::calcMaster(DataSet& master)
{
    // Uses the same four columns and the same computation as beforeMasterPost, so the figures on
    // screen and those stored at the post agree.
    const NeededFireFlow flow = NeededFireFlow::Compute(
        field(master, "BLDLENGTH").value(), field(master, "BLDWIDTH").value(),
        field(master, "BLDHEIGHT").value(), field(master, "STORIES").value());
    field(master, "TotSquareFoot").setValue(flow.SquareFeet);
    field(master, "TotCubicFoot").setValue(flow.CubicFeet);
    field(master, "Calc100").setValue(flow.Flow100);
    field(master, "Calc50").setValue(flow.Flow50);
    field(master, "Calc25").setValue(flow.Flow25);
    // City and state are derived from the ZIP code in the row, so they change with it before
    // anything is saved.
    const QPair<QString, QString> place = ZipCityState(text(master, "ZIP_CODE"));
    field(master, "CITYCALC").setValue(place.first);
    field(master, "STCALC").setValue(place.second);
}

void TdmOccupancy::beforeMasterPost(DataSet& master)
{
    // An edited row has its typed text resolved to keys, in a fixed order: location first, then
    // the name, then the address and phones that belong to that name. An inserted row passes by,
    // and only the totals below are filled.
    if (master.state() == DataSetState::Edit) {
        const StreetParts street = StreetPartsOf(master);
        const QString zip = ConfirmZip(text(master, "ZIP_CODE"));

        // Assigns just the StreetParts base of Location. Its other inputs are untouched by this
        // and must be set on their own, as the next lines do.
        static_cast<StreetParts&>(Location) = street;
        Location.ZipCode = zip;
        Location.ParcelNumber = trimmedText(master, "PARCEL");
        const bool locationFound = Location.Execute();

        // With "DBA_" as prefix, FindName reads columns such as DBA_LAST_NAME. The key it finds is
        // left in PersonName.ID. If it finds none, the address and phones are searched under the
        // business already stored.
        const bool nameFound = FindName(master, QStringLiteral("DBA_"));
        // The business's address and phones go under the name this post found.
        const int businessId = nameFound ? PersonName.ID : integer(master, "BUSINESS_ID");

        // A blank business ZIP, or one equal to the occupancy's, takes over the code confirmed
        // above and saves a second lookup. With the occupancy at 12345, a blank or 12345 gives
        // 12345, while 12346 is confirmed by itself. The street is the occupancy's in either case.
        const QString businessZip = trimmedText(master, "DBA_ZIP_CODE");
        const bool addressFound = FindAddress(
            businessId, QStringLiteral("Business"), street,
            businessZip.isEmpty() || businessZip == zip.trimmed() ? zip : ConfirmZip(businessZip));

        // The view has one area code for the business, and it serves both the phone and the fax.
        const QString areaCode = DigitsOnly(text(master, "DBA_AREA_CODE"));
        const auto phone = [&](const char* numberField, const char* type, bool& found) {
            return FindPhone(businessId, areaCode, DigitsOnly(text(master, numberField)),
                             QLatin1String(type), found);
        };
        bool phoneFound = false;
        bool faxFound = false;
        // Both calls go through the one PersonPhone object, so its ID after the second call is the
        // fax's. The returned numbers are kept apart here for that reason.
        const int phoneId = phone("DBA_PHONE_NUMBER", "Business", phoneFound);
        const int faxId = phone("DBA_FAX_NUMBER", "Fax", faxFound);

        // The keys are written after the lookups have all run, so a lookup that throws leaves the
        // row's keys as they were.
        replaceKey(master, "LOCATION_ID", locationFound, Location.ID);
        replaceKey(master, "BUSINESS_ID", nameFound, PersonName.ID);
        replaceKey(master, "ADDRESS_ID", addressFound, PersonAddress.ID);
        replaceKey(master, "PHONE_NUMBER_ID", phoneFound, phoneId);
        replaceKey(master, "FAX_ID", faxFound, faxId);
    }
    // Runs for inserted and edited rows alike, so the stored totals follow the building's
    // dimensions at each post of the master.
    const NeededFireFlow flow = NeededFireFlow::Compute(
        field(master, "BLDLENGTH").value(), field(master, "BLDWIDTH").value(),
        field(master, "BLDHEIGHT").value(), field(master, "STORIES").value());
    replaceNumber(master, "TOTSQFT", flow.SquareFeet);
    replaceNumber(master, "TOTCUFT", flow.CubicFeet);
    replaceNumber(master, "FLOW100", flow.Flow100);
    replaceNumber(master, "FLOW50", flow.Flow50);
    replaceNumber(master, "FLOW25", flow.Flow25);
}

// --- Inspections and their violations ---

namespace {

const QStringList inspectionColumns =
    QStringLiteral("OCCUP_ID PERSONNELID INSP_TYPE DATEOFINSPECTION DATECOMPLETED REINSPECTFLAG "
                   "REINSPDATE LOCATION_ID NAME_ID HOURSOFINSPECTION FEE DATE_PAID NOTICE "
                   "DATE_SENT PRINTED MOD_BY_ID UPDATEDATETIME REMARKS USERINSPECTIONNUMBER")
        .split(QLatin1Char(' '));
const QStringList violationColumns =
    QStringLiteral("VIOLATIONNO NCCODE CORRECTED VIOLATIONTYPE CONTACT CORRECTIONDESC "
                   "CORRECTIONDUE FOLLOWUPDATE CODESOURCEID CORRECTEDDATE")
        .split(QLatin1Char(' '));

} // namespace

// Wires the inspections of the occupancy and, below them, the violations of the current
// inspection. Both read from views and write to their base tables.
void TdmOccupancy::defineInspections()
{
    dsInspections.setDataSet(&tqInspections);
    dsInspections.setObjectName(QStringLiteral("dsInspections"));
    dsViolations.setDataSet(&tqViolations);
    dsViolations.setObjectName(QStringLiteral("dsViolations"));

    define(tqInspections, fireDatabase, "tqInspections",
           QStringLiteral("SELECT * FROM VIEWINSPECTION WHERE OCCUP_ID = :OCCUP_ID \n"
                          "ORDER BY DATEOFINSPECTION desc;"),
           true);
    UInspections.describe({QStringLiteral("INSPECTIONS"),
                           {QStringLiteral("OCCUP_ID"), QStringLiteral("INSPECTIONNO")},
                           inspectionColumns});
    // The view names the stored hours HOURS.
    static const QRegularExpression hours(QStringLiteral(":(OLD_)?HOURSOFINSPECTION\\b"));
    // Renames parameters only. ":HOURSOFINSPECTION" becomes ":HOURS" and ":OLD_HOURSOFINSPECTION"
    // becomes ":OLD_HOURS", while the column name, which has no colon before it, stays as the
    // table needs it. This must follow describe, which builds the statements being changed.
    for (QString* sql : {&UInspections.insertSql, &UInspections.modifySql, &UInspections.deleteSql})
        sql->replace(hours, QStringLiteral(":\\1HOURS"));
    editable(tqInspections, UInspections);
    codeLookups(tqInspections, {{"TYPELOOKUP", "INSP_TYPE", &codes_.tqFCInspType},
                                {"FREQLOOKUP", "REINSPECTFLAG", &codes_.tqfcInspFreq}});
    tqInspections.beforeOpen = [this](DataSet& inspections) {
        // Binds OccupancyId, not the master's row, so a changed OccupancyId shows only after the
        // inspections are closed and opened again.
        static_cast<Query&>(inspections)
            .paramByName(QStringLiteral("OCCUP_ID"))
            .setValue(OccupancyId);
        for (Query* list : {&codes_.tqFCInspType, &codes_.tqfcInspFreq})
            if (!list->isOpen())
                list->open();
    };
    tqInspections.setDisplayLabels({{"DATEOFINSPECTION", "Inspection Date"},
                                    {"INSP_TYPEDESC", "Type of Inspection"},
                                    {"INSP_FREQDESC", "Schedule"},
                                    {"REINSPDATE", "Next Inspection"}});
    tqInspections.afterOpen = [this](DataSet& inspections) {
        MoneyColumns::mark(inspections);
        field(inspections, "HOURS").displayFormat = QStringLiteral("00.00");
        for (const char* name : {"DATEOFINSPECTION", "REINSPDATE", "DATE_PAID", "DATE_SENT"})
            field(inspections, name).displayFormat = QStringLiteral("MM/dd/yyyy");
        // Zero means no particular inspection is wanted. The handler does not reset the number, so
        // later opens return to the same inspection until it is changed.
        if (InspectionNoToLocate != 0)
            inspections.locate(QStringLiteral("INSPECTIONNO"), InspectionNoToLocate);
    };
    tqInspections.onNewRecord = [this](DataSet& inspections) {
        // The generated number is the key and also the starting value of the number shown to the
        // user, which is a separate text column.
        const int number = nextKey(fireDatabase, "GET_INSPECTIONNO");
        field(inspections, "INSPECTIONNO").setValue(number);
        field(inspections, "USERINSPECTIONNUMBER").setValue(QString::number(number));
        // Takes the occupancy from the master's current row, and falls back on OccupancyId when
        // the master is closed or has no row.
        field(inspections, "OCCUP_ID")
            .setValue(onRow(tqViewOccupancy) ? integer(tqViewOccupancy, "OCCUP_ID") : OccupancyId);
    };

    define(tqViolations, fireDatabase, "tqViolations",
           QStringLiteral("SELECT * FROM VIEWVIOLATIONS WHERE INSPECTIONNO = :INSPECTIONNO  \n"
                          "ORDER BY VIOLATIONNO;"),
           true);
    UViolations.describe({QStringLiteral("INSPECTIONVIOLATIONS"),
                          {QStringLiteral("INSPECTIONNO"), QStringLiteral("ID")},
                          violationColumns});
    editable(tqViolations, UViolations);
    codeLookup(tqViolations, "Typedesc", "VIOLATIONTYPE", codes_.tqVType);
    tqViolations.setMasterSource(&dsInspections);
    tqViolations.beforeOpen = [this](DataSet& violations) {
        // Without a current inspection the parameter is set to 0 instead of keeping the number of
        // the one bound before.
        static_cast<Query&>(violations)
            .paramByName(QStringLiteral("INSPECTIONNO"))
            .setValue(onRow(tqInspections) ? integer(tqInspections, "INSPECTIONNO") : 0);
        if (!codes_.tqVType.isOpen())
            codes_.tqVType.open();
    };
    tqViolations.setDisplayLabels({{"CATEGORY", "Category"},
                                   {"VIOLATIONNO", "Violation"},
                                   {"CODESOURCEID", "Src"},
                                   {"CORRECTIONDESC", "Correction Desc"},
                                   {"CORRECTIONDUE", "Date Due"}});
    tqViolations.afterOpen = [](DataSet& violations) {
        for (const char* name : {"CORRECTIONDUE", "FOLLOWUPDATE", "CORRECTEDDATE"})
            field(violations, name).displayFormat = QStringLiteral("MM/dd/yyyy");
    };
    tqViolations.onNewRecord = [this](DataSet& violations) {
        // A violation has its own generated ID, and its parent is taken from the current
        // inspection, so the inspections must be on a row when a violation is added.
        field(violations, "ID").setValue(nextKey(fireDatabase, "GET_VIOLATIONID"));
        field(violations, "INSPECTIONNO").setValue(integer(tqInspections, "INSPECTIONNO"));
    };

    define(tqInspectionCodes, fireDatabase, "tqInspectionCodes",
           QStringLiteral("SELECT CATEGORY, CLASS, CODE, DESCRIPT, CODESOURCEID FROM "
                          "INSPECTIONCODES WHERE ( CATEGORY = 'VIOLATION' )  AND  \n"
                          "( CODE = :VIOLATIONNO ) AND\n( CODESOURCEID = :CODESOURCEID );"));
    // The parameters VIOLATIONNO and CODESOURCEID have the names of columns in the violations, so
    // the code text is read for the violation that is current.
    tqInspectionCodes.setMasterSource(&dsViolations);
    // Read when the inspection's delete is asked for, not with every inspection made current.
    violationsOfAnInspection.describe(violationsShown_);

    // Inspections come before violations because the violations' beforeOpen handler asks for the
    // current inspection's number, which exists only once the inspections are open.
    AddDetailDataSet(&tqInspections);
    AddDetailDataSet(&tqViolations);
}

// Meant to run when the delete is asked for, so the violations read are those the user is deciding
// about. With no current inspection it does nothing, and DeleteInspection then reads for itself.
void TdmOccupancy::ReadInspectionForDelete()
{
    if (tqInspections.isOpen() && onRow(tqInspections))
        violationsShown_.read(
            {{QStringLiteral("INSPECTIONNO"), integer(tqInspections, "INSPECTIONNO")}});
}

// Deletes the current inspection together with its violations and returns false if there is no
// current row or the database refused. The closed list is opened first.
bool TdmOccupancy::DeleteInspection()
{
    if (!tqInspections.isOpen())
        tqInspections.open();
    if (!onRow(tqInspections))
        return false;
    // The name and value must be the same as in ReadInspectionForDelete, or the earlier reading
    // would not be recognised and would be replaced by a new one.
    const QVariantMap shown{
        {QStringLiteral("INSPECTIONNO"), integer(tqInspections, "INSPECTIONNO")}};
    // The violations as they were when the delete was asked for, else as they stand now.
    violationsShown_.readUnlessReadWith(shown);
    return deleteCurrentWith(tqInspections, [&] { violationsShown_.removeAll(); });
}

// Deletes the current row of a query along with rows that depend on it, in one transaction, so
// either both go or both stay. Used for inspections with their violations and for permits with
// their lines. The caller makes sure there is a current row.
bool TdmOccupancy::deleteCurrentWith(Query& rows, const std::function<void()>& dependants)
{
    rows.remove();
    try {
        Transaction transaction(rows.database());
        // Dependants go first, while their parent still exists. The following applyUpdates writes
        // whatever is pending in this query, so other posted changes to it are saved along with
        // the delete.
        dependants();
        rows.applyUpdates();
        transaction.commit();
    } catch (const std::exception& error) {
        // The transaction object has already gone out of scope when this runs. The row was taken
        // out of the query before the attempt, so it is put back to match the database.
        rows.revertDeletedRecords();
        showDatabaseFailure(error);
        return false;
    }
    // Reached only after the commit, so a failed delete is not marked as written.
    rows.commitUpdates();
    return true;
}

bool TdmOccupancy::FindName(const DataSet& row, const QString& prefix)
{
    const auto column = [&](const char* name) { return (prefix + QLatin1String(name)).toLatin1(); };
    PersonName.PrefixID = integer(row, column("PREFIX_ID").constData());
    PersonName.SuffixID = integer(row, column("SUFFIX_ID").constData());
    PersonName.LastName = trimmedText(row, column("LAST_NAME").constData());
    PersonName.FirstName = trimmedText(row, column("FIRST_NAME").constData());
    PersonName.MiddleName = trimmedText(row, column("MIDDLE_NAME").constData());
    PersonName.DBA = trimmedText(row, column("DBA").constData());
    // The rows give no value for these inputs. PersonName is shared between the master and the
    // permits, so they are set each time to keep anything from an earlier use out of the search.
    PersonName.EMailAddress.clear();
    PersonName.SocialSecurityNumber = QStringLiteral("0");
    PersonName.DriversLicenseNumber = QStringLiteral("0");
    PersonName.FederalIDNumber = QStringLiteral("0");
    PersonName.IncidentNo = 0;
    PersonName.Exposure = 0;
    return PersonName.Execute();
}

// Looks up an address of one name and leaves its key in PersonAddress.ID. The address type is
// resolved from its description first, because the address search takes the type's key; a type
// that is not found is passed as 0.
bool TdmOccupancy::FindAddress(int nameId, const QString& type, const StreetParts& street,
                               const QString& zip)
{
    PersonAddressType.Description = type;
    const bool typeFound = PersonAddressType.Execute();
    static_cast<StreetParts&>(PersonAddress) = street;
    PersonAddress.AddressTypeID = typeFound ? PersonAddressType.ID : 0;
    PersonAddress.NameID = nameId;
    PersonAddress.ZipCode = zip;
    PersonAddress.InternationalFlag = 0;
    // Neither caller has these parts of an address, and the shared object could still hold them
    // from another use, so they are emptied before the search.
    PersonAddress.AddressTwo.clear();
    PersonAddress.AddressThree.clear();
    PersonAddress.AddressFour.clear();
    PersonAddress.ZipPlusFour = 0;
    PersonAddress.CarrierRoute.clear();
    PersonAddress.DPBC.clear();
    PersonAddress.PostalCode.clear();
    return PersonAddress.Execute();
}

// Looks up a phone number of one name and returns its key, with found telling whether the key may
// be used. Mask characters are stripped first, so "555-0100" is searched as "5550100".
int TdmOccupancy::FindPhone(int nameId, const QString& areaCodeText, const QString& numberText,
                            const QString& type, bool& found)
{
    const QString areaCode = DigitsOnly(areaCodeText);
    const QString number = DigitsOnly(numberText);
    if (number.isEmpty()) {
        // An empty number is a valid answer, not a failed search: found is true with key 0, which
        // makes replaceKey clear the stored key. An area code alone also ends here.
        found = true;
        return 0;
    }
    PersonPhoneType.Description = type;
    PersonPhoneType.Execute();
    PersonPhone.NameID = nameId;
    PersonPhone.InternationalFlag = 0;
    PersonPhone.AreaCode = areaCode;
    PersonPhone.PhoneNumber = number;
    PersonPhone.Extension.clear();
    PersonPhone.InternationalNumber.clear();
    PersonPhone.PhoneTypeID = PersonPhoneType.ID;
    found = PersonPhone.Execute();
    // Returned by value because the next call reuses PersonPhone. When found is false the callers'
    // replaceKey ignores this number.
    return PersonPhone.ID;
}

// ---- Pre-plan details ---------------------------------------------------------------------

namespace {

// A detail list of the occupancy: its dataset, read and written as one table, keyed by its
// own generator.
struct PrePlanList {
    Query* query;
    UpdateSql* updates;
    DataSource* source;
    const char* name;
    // May select from a view, as the hazardous material and equipment lists do. Updates do not go
    // there but to the table named below.
    const char* sql;
    const char* table;
    const char* key;
    // Stored procedure that supplies the key for a new row.
    const char* procedure;
    // Columns written besides the key, separated by single blanks and split when the list is set
    // up.
    const char* columns;
    // Follows the master's current row; otherwise reads OccupancyId.
    bool followsMaster;
};

} // namespace

// Wires the pre-plan lists. Those that store one table are set up from a table of entries by one
// loop; photographs and diagrams need their own update handling and follow after it.
void TdmOccupancy::definePrePlan()
{
    const PrePlanList lists[] = {
        {&tqEntryPoints, &UEntryPoints, &dsEntryPoints, "tqEntryPoints",
         "SELECT * FROM OCCUPANCYENTRYPOINTS \nWHERE OCCUP_ID = :OCCUP_ID;", "OCCUPANCYENTRYPOINTS",
         "ENTRYPOINT_ID", "GET_OCCUPENTRYPOINTID", "OCCUP_ID ENTRYPOINT", true},
        {&tqFireWalls, &UFireWalls, &dsFireWalls, "tqFireWalls",
         "SELECT * FROM OCCUPANCYFIREWALLS WHERE OCCUP_ID = :OCCUP_ID", "OCCUPANCYFIREWALLS",
         "FIREWALL_ID", "GET_OCCUPFIREWALLID", "OCCUP_ID LOCATION", true},
        {&tqVentilation, &UVentilation, &dsVentilation, "tqVentilation",
         "SELECT * FROM OCCUPANCYVENTILATIONPOINTS WHERE OCCUP_ID = :OCCUP_ID",
         "OCCUPANCYVENTILATIONPOINTS", "VENTILATION_ID", "GET_OCCUPVENTILATIONID",
         "OCCUP_ID VENTILATIONPOINT", true},
        {&tqHydrants, &UHydrants, &dsHydrants, "tqHydrants",
         "SELECT * FROM OCCUPANCYHYDRANTS WHERE OCCUP_ID = :OCCUP_ID", "OCCUPANCYHYDRANTS",
         "HYDRANTINFO_ID", "GET_OCCUPHYDRANTID", "OCCUP_ID HYDRANT_ID LOCATION FLOW", true},
        {&tqHazards, &UHazards, &dsHazards, "tqHazards",
         "SELECT * FROM OCCUPANCYHAZARDS WHERE OCCUP_ID = :OCCUP_ID", "OCCUPANCYHAZARDS",
         "HAZARD_ID", "GET_OCCUPHAZARDID", "OCCUP_ID HAZARD LOCATION", true},
        {&tqHazMat, &UHazMat, &dsHazMat, "tqHazMat",
         "SELECT * FROM VIEWOCCUPANCYHAZMAT WHERE OCCUP_ID = :OCCUP_ID", "OCCUPANCYHAZMATINFO",
         "HAZMAT_ID", "GET_OCCUPHAZMATID", "OCCUP_ID CHEMICAL_ID QTYSTORED LOCATION", true},
        {&tqOccEquip, &UOccEquip, &dsOccEquip, "tqOccEquip",
         "select * from ViewOccupancyEquipment\nwhere Occup_ID = :Occup_ID;", "OCCUPANCYEQUIPMENT",
         "EQUIP_ID", "GET_OCCUPEQUIPID",
         "OCCUP_ID EQUIPTYPEID INSPECTIONDATE LOCATION INSPECTIONFREQ", false},
        {&tqOccChemCat, &UOccChemCat, &dsOccChemCat, "tqOccChemCat",
         "select * from ViewOccupancyChemicalCat\nwhere Occup_ID = :Occup_ID;", "OCCUPANCYCHEMCAT",
         "CHEMCAT_ID", "GET_OCCUPCHEMCATID",
         "OCCUP_ID CATEGORYID QUANTITY QUANTITYTYPEID INSPECTIONDATE LOCATION OTHERDESCRIPT",
         false},
    };
    for (const PrePlanList& list : lists) {
        define(*list.query, fireDatabase, list.name, QLatin1String(list.sql), true);
        list.updates->describe({QLatin1String(list.table),
                                {QLatin1String(list.key)},
                                QString::fromLatin1(list.columns).split(QLatin1Char(' '))});
        editable(*list.query, *list.updates);
        list.source->setDataSet(list.query);
        // The handlers outlive the local array, so they capture copies: the key as a string and
        // the procedure as a pointer to a literal, which stays valid for the whole run.
        const QString key = QLatin1String(list.key);
        const char* procedure = list.procedure;
        if (list.followsMaster) {
            // These lists follow the master's current row, and a new row takes its OCCUP_ID from
            // there, so the master must be open on a row when one is added.
            list.query->setMasterSource(&dsViewOccupancy);
            list.query->onNewRecord = [this, key, procedure](DataSet& row) {
                row.fieldByName(key).setValue(nextKey(fireDatabase, procedure));
                field(row, "OCCUP_ID").setValue(field(tqViewOccupancy, "OCCUP_ID").value());
            };
        } else {
            // The equipment and chemical category lists have no master source. They bind
            // OccupancyId at opening and must be closed and opened again after it changes.
            list.query->beforeOpen = [this](DataSet& rows) {
                static_cast<Query&>(rows)
                    .paramByName(QStringLiteral("OCCUP_ID"))
                    .setValue(OccupancyId);
            };
            list.query->onNewRecord = [this, key, procedure](DataSet& row) {
                row.fieldByName(key).setValue(nextKey(fireDatabase, procedure));
                field(row, "OCCUP_ID").setValue(OccupancyId);
            };
        }
    }
    // The handler set by the loop is copied before it is replaced, since it supplies the row's key
    // and occupancy. The new one calls it and then starts HYDRANT_ID at 1.
    const auto newHydrant = tqHydrants.onNewRecord;
    tqHydrants.onNewRecord = [newHydrant](DataSet& row) {
        newHydrant(row);
        field(row, "HYDRANT_ID").setValue(1);
    };

    // What the two-list picker shows for the stored codes.
    codeLookup(tqEntryPoints, "CODEDESC", "ENTRYPOINT", codes_.tafcEntryPoints);
    codeLookup(tqFireWalls, "CODEDESC", "LOCATION", codes_.tafcFireWallLocation);
    codeLookup(tqVentilation, "CODEDESC", "VENTILATIONPOINT", codes_.tafcVentilation);
    codeLookup(tqHydrants, "CODEDESC", "LOCATION", codes_.tafcLocation);
    // The chosen chemical's name and reference values, from the chemical list.
    lookup(tqHazMat, "CHEMICALLOOKUP", "CHEMICAL_ID", codes_.tqfcChemicals, "CHEMICALID",
           "CHEMICALNAME");
    lookup(tqHazMat, "UNODES", "CHEMICAL_ID", codes_.tqfcChemicals, "CHEMICALID", "UNNO");
    lookup(tqHazMat, "CASNODESC", "CHEMICAL_ID", codes_.tqfcChemicals, "CHEMICALID", "CASNO");
    codeLookup(tqOccEquip, "EquipTypeLookup", "EQUIPTYPEID", codes_.tqfcEquipType);
    codeLookup(tqOccEquip, "InspectFreqLookup", "INSPECTIONFREQ", codes_.tqfcInspFreq);
    codeLookup(tqOccChemCat, "CategoryLookup", "CATEGORYID", codes_.tqfcChemCat);
    codeLookup(tqOccChemCat, "UnitsOfMeasureLookup", "QUANTITYTYPEID", codes_.tqfcUnits_Of_Measure);
    tqOccChemCat.addCalculatedField(QStringLiteral("CalcQuantity"), FieldType::VarChar, 30);
    tqOccChemCat.onCalcFields = [](DataSet& row) {
        // Joins the quantity and the stored unit key, not the looked-up unit description: 25 with
        // the key 3 shows as "25 3".
        field(row, "CalcQuantity")
            .setValue(text(row, "QUANTITY") + QLatin1Char(' ') + text(row, "QUANTITYTYPEID"));
    };
    // The headings of the pre-plan pages' grids.
    for (Query* codes : {&tqEntryPoints, &tqFireWalls, &tqVentilation, &tqHydrants})
        codes->setDisplayLabels({{"CODEDESC", "Description"}, {"FLOW", "Flow"}});
    tqHazards.setDisplayLabels({{"HAZARD", "Hazard"}, {"LOCATION", "Location"}});
    tqHazMat.setDisplayLabels({{"CHEMICALLOOKUP", "Chemical"},
                               {"QTYSTORED", "Quantity Stored"},
                               {"LOCATION", "Location"}});
    tqOccEquip.setDisplayLabels({{"EquipTypeLookup", "Equipment"},
                                 {"LOCATION", "Location"},
                                 {"INSPECTIONDATE", "Inspection Date"},
                                 {"InspectFreqLookup", "Inspection Frequency"}});
    tqOccChemCat.setDisplayLabels({{"CategoryLookup", "Category"},
                                   {"CalcQuantity", "Quantity"},
                                   {"LOCATION", "Location"},
                                   {"INSPECTIONDATE", "Inspection Date"}});

    define(tqPhotos, fireDatabase, "tqPhotos",
           QStringLiteral("SELECT * FROM VIEWOCCUPANCYPHOTOS \nWHERE OCCUP_ID = :OCCUP_ID;"), true);
    // One row of the photograph view is stored in two tables, the picture in PHOTOGRAPHS and its
    // link with the description in OCCUPANCYPHOTOGRAPHS, so there are two update objects. Both
    // find their row by the same PHOTO_ID.
    UPhotos.describe(
        {QStringLiteral("PHOTOGRAPHS"), {QStringLiteral("PHOTO_ID")}, {QStringLiteral("DIAGRAM")}});
    UOPhotos.describe({QStringLiteral("OCCUPANCYPHOTOGRAPHS"),
                       {QStringLiteral("PHOTO_ID")},
                       {QStringLiteral("OCCUP_ID"), QStringLiteral("DESCRIPTION")}});
    tqPhotos.setMasterSource(&dsViewOccupancy);
    dsPhotos.setDataSet(&tqPhotos);
    // The link needs its picture row: written after it, removed before it.
    tqPhotos.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        Database& db = tqPhotos.database();
        if (kind == UpdateKind::Delete) {
            UOPhotos.applyCurrent(db, kind, row);
            UPhotos.applyCurrent(db, kind, row);
        } else {
            UPhotos.applyCurrent(db, kind, row);
            UOPhotos.applyCurrent(db, kind, row);
        }
        return true;
    };
    tqPhotos.onNewRecord = [this](DataSet& row) {
        field(row, "OCCUP_ID").setValue(field(tqViewOccupancy, "OCCUP_ID").value());
        // One generated key serves both tables, as the picture and its link are written from this
        // same row.
        field(row, "PHOTO_ID").setValue(nextKey(fireDatabase, "GET_PHOTOID"));
    };

    define(tqDiagrams, fireDatabase, "tqDiagrams",
           QStringLiteral("SELECT * FROM VIEWOCCUPANCYDIAGRAMS \nWHERE OCCUP_ID = :OCCUP_ID;"),
           true);
    // Saves the link between occupancy and diagram and its description, and nothing of the diagram
    // itself. DIAGRAM_ID is half of the key and is not generated in onNewRecord, so whoever adds a
    // row has to set it before it is written.
    UODiagrams.describe({QStringLiteral("OCCUPANCYDIAGRAMS"),
                         {QStringLiteral("OCCUP_ID"), QStringLiteral("DIAGRAM_ID")},
                         {QStringLiteral("DESCRIPTION")}});
    tqDiagrams.onUpdateRecord = [this](DataSet& row, UpdateKind kind) {
        UODiagrams.applyCurrent(tqDiagrams.database(), kind, row);
        return true;
    };
    tqDiagrams.setMasterSource(&dsViewOccupancy);
    dsDiagrams.setDataSet(&tqDiagrams);
    tqDiagrams.onNewRecord = [this](DataSet& row) {
        field(row, "OCCUP_ID").setValue(field(tqViewOccupancy, "OCCUP_ID").value());
    };

    // Registration is what makes SaveAll, CancelAllUpdates and UpdatesPending include these lists.
    for (Query* detail : PrePlanDataSets())
        AddDetailDataSet(detail);
}

// The one place that names the pre-plan queries. A list left out here would be neither registered
// as a detail nor opened by OpenPrePlan.
QList<Query*> TdmOccupancy::PrePlanDataSets()
{
    return {&tqEntryPoints, &tqFireWalls, &tqVentilation, &tqHydrants, &tqHazards,
            &tqHazMat,      &tqPhotos,    &tqDiagrams,    &tqOccEquip, &tqOccChemCat};
}

void TdmOccupancy::OpenPrePlan()
{
    // The code lists are opened before the details because the lookup fields of the details read
    // from them. Lists and details that are already open are left as they are, so calling this
    // again does not refresh them.
    for (Query* list : {&codes_.tafcEntryPoints, &codes_.tafcFireWallLocation,
                        &codes_.tafcVentilation, &codes_.tafcLocation, &codes_.tqfcChemicals,
                        &codes_.tqfcEquipType, &codes_.tqfcInspFreq, &codes_.tqfcChemCat,
                        &codes_.tqfcUnits_Of_Measure, &codes_.tafcdetecttype, &codes_.tafcaestype})
        if (!list->isOpen())
            list->open();
    for (Query* detail : PrePlanDataSets())
        if (!detail->isOpen())
            detail->open();
}

// ---- Permits and their lines -------------------------------------------------------------

namespace {

// Columns written to PERMITS. The holder's typed name, address and phone are missing because a
// permit stores only NAME_ID, ADDRESS_ID and PHONE_ID, which beforePermitPost finds.
const QStringList permitColumns =
    QStringLiteral("OCCUP_ID PERMITNO FDID INSPECTORNO PERMITTYPE PERMITDATE NAME_ID ADDRESS_ID "
                   "PHONE_ID PURPOSE PERMITFEE COLLECTEDBY COLLECTIONTYPE COLLECTIONAMT "
                   "COLLECTIONDATE REMARKS EXPIRATIONDATE UPDATEDATETIME")
        .split(QLatin1Char(' '));
const QStringList permitLineColumns =
    QStringLiteral("PERMITID BLANKETPERMITNO PERMITNO PERMITTYPE PERMITDATE PERMITFEE "
                   "EXPIRATIONDATE PURPOSE PERMITDESCRIPT")
        .split(QLatin1Char(' '));

// What the user types of the permit holder: keys are looked up again when any changed.
const QStringList permitHolderColumns =
    QStringLiteral("PREFIX SUFFIX LAST_NAME FIRST_NAME MIDDLE_NAME DBA PRIMARY_STREET_NUMBER "
                   "PRE_DIRECTIONAL STREET_NAME STREET_SUFFIX POST_DIRECTIONAL UNIT_DESIGNATOR "
                   "UNIT_NUMBER APT_ROOM_NO ZIP_CODE AREA_CODE PHONE_NUMBER")
        .split(QLatin1Char(' '));

// "LAST, FIRST MIDDLE" of a person's <prefix> name columns; empty without any name.
QString permitPersonName(const DataSet& row, const QString& prefix)
{
    const auto part = [&](const char* name) {
        return trimmedText(row, (prefix + QLatin1String(name)).toLatin1().constData());
    };
    const QString last = part("LAST_NAME");
    const QString first = part("FIRST_NAME");
    const QString middle = part("MIDDLE_NAME");
    // Tested first so that a row without a name shows nothing instead of a lone comma. With all
    // parts the result is "DOE, JANE Q", and without a middle name "DOE, JANE" with no blank at
    // the end.
    if (last.isEmpty() && first.isEmpty() && middle.isEmpty())
        return QString();
    // The blank only parts a first name from a middle name.
    return last + QStringLiteral(", ") + first +
           (first.isEmpty() || middle.isEmpty() ? QString() : QStringLiteral(" ")) + middle;
}

} // namespace

// Wires the permits of the occupancy, the lines of one permit and the records that guard their
// deletes. Permits are a registered detail; their lines are opened one permit at a time through
// OpenPermitLines.
void TdmOccupancy::definePermits()
{
    dsPermits.setDataSet(&tqPermits);
    dsPermits.setObjectName(QStringLiteral("dsPermits"));
    dsPermitList.setDataSet(&tqPermitList);
    dsPermitList.setObjectName(QStringLiteral("dsPermitList"));

    define(tqPermits, fireDatabase, "tqPermits",
           QStringLiteral("SELECT * FROM VIEWPERMITS WHERE OCCUP_ID = :OCCUP_ID \n"
                          "ORDER BY PERMITDATE;"),
           true);
    UPermits.describe({QStringLiteral("PERMITS"),
                       {QStringLiteral("OCCUP_ID"), QStringLiteral("PERMITID")},
                       permitColumns});
    editable(tqPermits, UPermits);
    // The sizes matter to onCalcFields below, which cuts the purpose to 100 characters and the
    // description to 50 to fit these fields.
    for (const auto& [name, size] :
         {std::pair{"Coll_FullName", 50}, std::pair{"INSP_FULLNAME", 50}, std::pair{"CityCalc", 30},
          std::pair{"StateCalc", 2}, std::pair{"CalcPurpose", 100}, std::pair{"CALCDESCRIPT", 50}})
        tqPermits.addCalculatedField(QLatin1String(name), FieldType::VarChar, size);
    tqPermits.beforeOpen = [this](DataSet& permits) {
        static_cast<Query&>(permits).paramByName(QStringLiteral("OCCUP_ID")).setValue(OccupancyId);
    };
    tqPermits.setDisplayLabels({{"PERMITNO", "Permit Number"},
                                {"PERMITDATE", "Permit Issue Date"},
                                {"PERMITTYPE", "# of Permit Types"},
                                {"PERMITFEE", "Total Fee"},
                                {"ZIP_CODE", "Zip Code"}});
    tqPermits.afterOpen = [this](DataSet& permits) {
        MoneyColumns::mark(permits);
        for (const char* name : {"PERMITDATE", "COLLECTIONDATE", "EXPIRATIONDATE"})
            field(permits, name).displayFormat = QStringLiteral("MM/dd/yyyy");
        field(permits, "AREA_CODE").editMask = areaCodeMask;
        field(permits, "PHONE_NUMBER").editMask = QStringLiteral("000-0000;_");
        // A ZIP code the permit cannot resolve is refused by its box, never stored empty.
        field(permits, "ZIP_CODE").onValidate = [this](Field& zip, const QVariant& value) {
            // An empty code and one equal to the present value pass unchecked, so a permit that
            // already holds an unlisted ZIP code can still be edited in its other fields. A new
            // value must be five characters and listed, or the exception refuses it.
            const QString code = value.toString().trimmed();
            if (code.isEmpty() || value == zip.value())
                return;
            if (!knownZip(code))
                throw DatabaseError(ZipCodeRule::Unknown(code, zip.label()));
        };
        // Zero means no particular permit is wanted. The value is not reset here, so reopening the
        // list returns to the same permit.
        if (PermitIdToLocate != 0)
            permits.locate(QStringLiteral("PERMITID"), PermitIdToLocate);
    };
    tqPermits.onNewRecord = [this](DataSet& permit) {
        const int id = nextKey(fireDatabase, "GET_PERMITID");
        field(permit, "PERMITID").setValue(id);
        // The permit number starts as the generated key in text form; it is a column of its own
        // and not the key.
        field(permit, "PERMITNO").setValue(QString::number(id));
        field(permit, "OCCUP_ID")
            .setValue(onRow(tqViewOccupancy) ? integer(tqViewOccupancy, "OCCUP_ID") : OccupancyId);
    };
    tqPermits.beforePost = [this](DataSet& permit) { beforePermitPost(permit); };
    tqPermits.onCalcFields = [this](DataSet& permit) {
        field(permit, "Coll_FullName").setValue(permitPersonName(permit, QStringLiteral("COLL_")));
        field(permit, "INSP_FULLNAME").setValue(permitPersonName(permit, QStringLiteral("INSP_")));
        const QPair<QString, QString> place = ZipCityState(text(permit, "ZIP_CODE"));
        field(permit, "CityCalc").setValue(place.first);
        field(permit, "StateCalc").setValue(place.second);
        field(permit, "CalcPurpose").setValue(text(permit, "PURPOSE").left(100));
        // The type of the permit's first line, as the view joins it.
        field(permit, "CALCDESCRIPT")
            .setValue(RtfText::plainText(text(permit, "DESCRIPT")).trimmed().left(50));
    };

    define(tqPermitList, fireDatabase, "tqPermitList",
           QStringLiteral("Select * from Permits_List\nwhere PermitID = :PermitID\n"
                          "order by PermitID, PERMIT_LIST_ID"));
    uPermitList.describe(
        {QStringLiteral("PERMITS_LIST"), {QStringLiteral("PERMIT_LIST_ID")}, permitLineColumns});
    editable(tqPermitList, uPermitList);
    linesOfAPermit.describe(linesShown_);
    // Each time the lines are opened they are also read into linesShown_ for the same PERMITID.
    // DeletePermitLine later requires that reading, so what it removes is the line the window
    // showed.
    linesShown_.readBeforeOpen(tqPermitList, {QStringLiteral("PERMITID")});
    // Read when a permit's delete is asked for, not with every occupancy's permits listed.
    DescribePermitLines(permitLinesAsRead_);
    tqPermitList.setDisplayLabels({{"PERMITTYPE", "Permit Type"},
                                   {"PERMITDATE", "Permit Date"},
                                   {"EXPIRATIONDATE", "Exp Date"},
                                   {"PERMITFEE", "Fee"}});
    tqPermitList.afterOpen = [](DataSet& lines) {
        MoneyColumns::mark(lines);
        for (const char* name : {"PERMITDATE", "EXPIRATIONDATE"})
            field(lines, name).displayFormat = QStringLiteral("MM/dd/yyyy");
    };
    tqPermitList.onNewRecord = [](DataSet& line) {
        // Only the line's own key is supplied. PERMITID is left to whoever adds the line, and
        // without it the line would not belong to the permit that is open.
        field(line, "PERMIT_LIST_ID").setValue(nextKey(fireDatabase, "GET_PERMITTYPEID"));
    };

    define(tqViewPermits, fireDatabase, "tqViewPermits",
           QStringLiteral("SELECT * FROM INSPECTIONCODES WHERE ( CATEGORY = 'PERMIT' ) AND ( "
                          "CLASS = '0')  AND  ( CODE = :CODE );"));

    // The permit lines are not registered, so UpdatesPending and SaveAll do not look at
    // tqPermitList.
    AddDetailDataSet(&tqPermits);
}

// Runs a stored procedure that takes one text and returns its key in the output ID. An empty text
// gives 0 without a call to the database.
int TdmOccupancy::textKey(const char* procedure, const char* input, const QString& value)
{
    if (value.isEmpty())
        return 0;
    StoredProc proc(fireDatabase, QLatin1String(procedure));
    proc.prepare();
    proc.paramByName(QLatin1String(input)).setAsString(value);
    proc.execProc();
    return proc.paramByName(QStringLiteral("ID")).asInteger();
}

// Finds the keys of the permit holder before a permit is stored. An inserted permit is always
// looked up, a changed one only if a holder column differs from its old value; otherwise the
// stored keys stay.
void TdmOccupancy::beforePermitPost(DataSet& permit)
{
    // A post that leaves the holder as read (a roll-up, a payment) has no keys to find.
    if (permit.state() != DataSetState::Insert &&
        std::none_of(permitHolderColumns.begin(), permitHolderColumns.end(),
                     [&](const QString& name) {
                         const Field& f = permit.fieldByName(name);
                         return f.value() != f.oldValue();
                     }))
        return;
    // Must come before FindName, which reads PREFIX_ID and SUFFIX_ID from this same row. The two
    // are not among permitColumns, so here they serve the name search and are not stored with the
    // permit.
    field(permit, "PREFIX_ID")
        .setValue(textKey("SELECT_PREFIXID", "PREFIX", trimmedText(permit, "PREFIX")));
    field(permit, "SUFFIX_ID")
        .setValue(textKey("SELECT_SUFFIXID", "SUFFIX", trimmedText(permit, "SUFFIX")));
    const bool nameFound = FindName(permit, QString());
    // The holder's address and phone go under the name this post found.
    const int holderId = nameFound ? PersonName.ID : integer(permit, "NAME_ID");
    // Checked again at the post, because the field's own check lets an unchanged code pass. The
    // exception stops the post before an address is searched with a code that is not listed; a
    // blank code is accepted.
    const QString zip = trimmedText(permit, "ZIP_CODE");
    if (!zip.isEmpty() && !knownZip(zip))
        throw DatabaseError(ZipCodeRule::Unknown(zip, field(permit, "ZIP_CODE").label()));
    const bool addressFound =
        FindAddress(holderId, QStringLiteral("Business"), StreetPartsOf(permit), zip);
    bool phoneFound = false;
    const int phoneId = FindPhone(holderId, text(permit, "AREA_CODE"), text(permit, "PHONE_NUMBER"),
                                  QStringLiteral("Business"), phoneFound);
    // As with the master, a key is replaced only if its search succeeded, and an emptied phone
    // number sets PHONE_ID to 0.
    replaceKey(permit, "NAME_ID", nameFound, PersonName.ID);
    replaceKey(permit, "ADDRESS_ID", addressFound, PersonAddress.ID);
    replaceKey(permit, "PHONE_ID", phoneFound, phoneId);
}

void TdmOccupancy::OpenPermitLines(int permitId)
{
    // Closed first so that the open reads again even for the same permit. Opening also renews
    // linesShown_.
    tqPermitList.close();
    tqPermitList.paramByName(QStringLiteral("PermitID")).setValue(permitId);
    tqPermitList.open();
}

// Recomputes the current permit's totals from the open lines, which must be the lines of that
// permit. PERMITTYPE receives the number of lines as text, so three lines store "3". The permit is
// left in edit state for the caller to post.
void TdmOccupancy::RollUpPermit()
{
    const PermitTotals totals = PermitTotals::Of(tqPermitList);
    if (!tqPermits.isEditing())
        tqPermits.edit();
    field(tqPermits, "PERMITTYPE").setValue(QString::number(totals.count));
    field(tqPermits, "PERMITFEE").setValue(QVariant::fromValue(totals.fee));
    field(tqPermits, "PERMITDATE").setValue(totals.firstDate);
}

// Deletes the lines by a direct statement, not through pending updates, so CancelAllUpdates cannot
// bring them back. If the window has this permit's lines open they are read again.
void TdmOccupancy::DeletePermitLines(int permitId)
{
    Query deletion(fireDatabase,
                   QStringLiteral("DELETE FROM PERMITS_LIST WHERE PERMITID = :PERMITID"));
    deletion.paramByName(QStringLiteral("PERMITID")).setValue(permitId);
    deletion.execSql();
    if (tqPermitList.isOpen() &&
        tqPermitList.paramByName(QStringLiteral("PermitID")).asInteger() == permitId)
        OpenPermitLines(permitId);
}

// Removes the current line and stores the permit's new totals in one transaction, so the totals
// cannot disagree with the lines in the database. Needs a current row in both lists and returns
// false without one.
bool TdmOccupancy::DeletePermitLine()
{
    if (!onRow(tqPermitList) || !onRow(tqPermits))
        return false;
    // Both keys are read before anything changes, as they are needed again for the totals and for
    // reopening the list.
    const int lineId = integer(tqPermitList, "PERMIT_LIST_ID");
    const int permitId = integer(tqPermitList, "PERMITID");
    try {
        Transaction transaction(tqPermits.database());
        // The line as the window showed it.
        linesShown_.requireReadWith({{QStringLiteral("PERMITID"), permitId}});
        // Removes the row in the database only; tqPermitList still holds the line until it is
        // reopened at the end.
        linesShown_.removeRow({lineId});
        // The line's key is passed so that it is left out of the totals, since the open list still
        // contains it. With fees of 10, 20 and 30, deleting the 20 gives a count of 2 and a fee of
        // 40.
        const PermitTotals totals = PermitTotals::Of(tqPermitList, lineId);
        if (!tqPermits.isEditing())
            tqPermits.edit();
        field(tqPermits, "PERMITTYPE").setValue(QString::number(totals.count));
        field(tqPermits, "PERMITFEE").setValue(QVariant::fromValue(totals.fee));
        field(tqPermits, "PERMITDATE").setValue(totals.firstDate);
        // Posting runs beforePermitPost, which returns early when only the totals changed. The
        // applyUpdates that follows writes anything else pending in the permits as well.
        tqPermits.post();
        tqPermits.applyUpdates();
        transaction.commit();
    } catch (const std::exception& error) {
        // The line stays: so do the totals that count it.
        if (tqPermits.isEditing())
            tqPermits.cancel();
        // If the failure came after the post, the reduced totals are already in the row and a
        // cancel no longer removes them. They are computed again from the list, which still has
        // the line, and the permit is left in edit state.
        RollUpPermit();
        showDatabaseFailure(error);
        return false;
    }
    // The permit's change is marked as written only after the commit. Reopening the lines then
    // drops the deleted one and takes a new reading for the next delete.
    tqPermits.commitUpdates();
    OpenPermitLines(permitId);
    return true;
}

// Reads by occupancy, so the snapshot covers the lines of all its permits. It is keyed by
// OCCUP_ID, and DeletePermit must ask with the same key to find it.
void TdmOccupancy::ReadPermitForDelete()
{
    if (tqPermits.isOpen() && onRow(tqPermits))
        permitLinesAsRead_.read({{QStringLiteral("OCCUP_ID"), integer(tqPermits, "OCCUP_ID")}});
}

// Deletes the current permit with its lines and returns false if there is no current row or the
// database refused, in which case the permit is put back in the list.
bool TdmOccupancy::DeletePermit()
{
    if (!tqPermits.isOpen())
        tqPermits.open();
    if (!onRow(tqPermits))
        return false;
    const int permitId = integer(tqPermits, "PERMITID");
    const QVariantMap listed{{QStringLiteral("OCCUP_ID"), integer(tqPermits, "OCCUP_ID")}};
    // The lines as they were when ReadPermitForDelete read them (else as they stand now):
    // one another workstation added or changed since keeps the permit.
    permitLinesAsRead_.readUnlessReadWith(listed);
    // The line list is closed before the delete, and stays closed if the delete fails, so the
    // caller opens it again for the permit that is then current.
    tqPermitList.close();
    // The snapshot holds lines of the occupancy's other permits too, so only those of this permit
    // are taken from it. They are removed before the permit, in the same transaction.
    return deleteCurrentWith(tqPermits, [&] { permitLinesAsRead_.removeAllOf(permitId); });
}

// ---- end of permits

} // namespace fire
