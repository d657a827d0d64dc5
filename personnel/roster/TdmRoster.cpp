/*
 * Holds the queries behind the roster window and carries out the changes to a day's roster:
 * approval, transfers between companies and removals. The constructor ties the queries together,
 * so that opening a roster opens its members and posting a member stamps the roster and notifies
 * OnMemberCalc. Ordinary edits stay pending in the queries until a save writes them in groups,
 * while UndoTransfers and RemoveFromThisRoster write at once in transactions of their own. A
 * transfer is prepared by one call and completed by another, with Transfer carrying its details in
 * between. Refusals meant for the user are thrown as exceptions.
 */
#include "personnel/roster/TdmRoster.h"

#include "core/lookups/TfmLookupDialog.h"
#include "core/util/TextHelpers.h"
#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <stdexcept>

namespace fire {

TdmRoster* dmRoster = nullptr;

namespace {

constexpr int rosterLookupHelp = 107;

const RecordKind memberOnADay("member's rows on a day's rosters",
                              {QStringLiteral("EMPLOYEE_ID"), QStringLiteral("DAYSTART"),
                               QStringLiteral("NEXTDAY")},
                              TdmRoster::DescribeDayRows);

// The columns written back for a member's row, shared by the open roster's list and by the single
// row handled on another roster. Names, rank and personnel number are read for display and are not
// among them.
const QStringList memberColumns{QStringLiteral("ROSTER_ID"),
                                QStringLiteral("EMPLOYEE_ID"),
                                QStringLiteral("REASON"),
                                QStringLiteral("TRANSFER_TO_FDID"),
                                QStringLiteral("TRANSFER_TO_COMPANY"),
                                QStringLiteral("TRANSFER_FROM_FDID"),
                                QStringLiteral("TRANSFER_FROM_COMPANY"),
                                QStringLiteral("ABSENT"),
                                QStringLiteral("NOTES")};

// One non-blank column of these is enough for a row to count as marked. They are the same six
// columns that UndoTransfers sets to null, so the two lists have to change together; a mark
// missing there would survive the undo.
const char* const transferMarks[] = {"REASON",
                                     "ABSENT",
                                     "TRANSFER_TO_FDID",
                                     "TRANSFER_FROM_FDID",
                                     "TRANSFER_TO_COMPANY",
                                     "TRANSFER_FROM_COMPANY"};

const QString rosterSaveFailure = QStringLiteral("The roster could not be saved.");
const QString transferSaveFailure = QStringLiteral("The transfer could not be saved.");

// Ends the calling method with an exception that carries the user's message. Callers rely on it
// not returning: the code after a failed check has no else branch.
[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QDateTime rosterDayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// Rosters are whole days; a roster stored with a time of day still counts for its day.
void setRosterParams(Query& query, const QString& fdid, const QString& company, const QDate& day)
{
    // The two day parameters form a half-open range. For a roster day of the 5th they run from the
    // 5th at 00:00 up to, but not including, the 6th at 00:00, so a roster stored at 07:00 on the
    // 5th is found and one stored at the next midnight is not.
    query.close();
    query.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
    query.paramByName(QStringLiteral("COMPANY_ID")).setValue(company.trimmed());
    query.paramByName(QStringLiteral("DAYSTART")).setValue(rosterDayStart(day));
    query.paramByName(QStringLiteral("NEXTDAY")).setValue(rosterDayStart(day.addDays(1)));
}

// Discards unsaved work and leaves the query open; a closed query is left alone. An edit still in
// progress is cancelled first, because it has not yet been posted into the updates that
// cancelUpdates drops.
void dropPending(Query& query)
{
    if (!query.isOpen())
        return;
    if (query.isEditing())
        query.cancel();
    query.cancelUpdates();
}

const RecordKind
    membersOfARoster("members of a roster", {QStringLiteral("ROSTER_ID")}, [](RecordAsRead& rows) {
        rows.rows(QStringLiteral("ROSTER_EMPLOYEE"), {QStringLiteral("ROSTER_EMPLOYEE_ID")},
                  QStringLiteral("ROSTER_ID = :ROSTER_ID"));
    });

} // namespace

// Sets up the queries, their derived fields and their handlers. The rows come later: openall
// brings the code lists and companies, OpenRoster the roster with its members, and OpenMethod the
// department's start time and default transfer codes.
TdmRoster::TdmRoster(QObject* parent)
    : QObject(parent), dsRoster(&tqRoster), dsRosterEmployees(&tqRosterEmployees),
      spRosterTimeStamp(fireDatabase, QStringLiteral("ROSTER_TIME_STAMP"))
{
    setObjectName(QStringLiteral("dmRoster"));
    spRosterTimeStamp.setObjectName(QStringLiteral("spRosterTimeStamp"));
    const QString rosterSql = QStringLiteral(
        "SELECT * FROM ROSTER_VIEW WHERE FDID = :FDID AND COMPANY_ID = :COMPANY_ID AND "
        "ROSTER_DATE >= :DAYSTART AND ROSTER_DATE < :NEXTDAY");
    define(tqCompany, fireDatabase, "tqCompany", QStringLiteral("SELECT * FROM COMPANY"));
    defineCodeLists({{&tqRank, "tqRank", "FIRECODESRANK"},
                     {&tqTRReason, "tqTRReason", "FCTRANSFERREASON"},
                     {&tqReasonCode, "tqReasonCode", "FCTRANSFERREASON"}});

    // LAST_UPDATED belongs to ROSTER_TIME_STAMP: the roster row's own writes neither set
    // nor compare it, since every member post moves it on.
    define(tqRoster, fireDatabase, "tqRoster", rosterSql, true);
    usqlRoster.describe(
        {QStringLiteral("ROSTER"),
         {QStringLiteral("ROSTER_ID")},
         {QStringLiteral("FDID"), QStringLiteral("COMPANY_ID"), QStringLiteral("SHIFTCDE"),
          QStringLiteral("APROVAL"), QStringLiteral("ROSTER_DATE")},
         QString(),
         {},
         // Stamped by ROSTER_TIME_STAMP when the roster's members change.
         EditedTable::Names("LAST_UPDATED")});
    editable(tqRoster, usqlRoster);
    lookup(tqRoster, "COMPANY_NAME", "FDID;COMPANY_ID", tqCompany, "FDID;COMPANYID", "NAME");
    tqRoster.addCalculatedField(QStringLiteral("APPROVE_NAME"), FieldType::VarChar, 30);
    tqRoster.addCalculatedField(QStringLiteral("APPROVAL_NO"), FieldType::VarChar, 10);
    define(tqApprover, fireDatabase, "tqApprover",
           QStringLiteral("SELECT * FROM PERSONNELNAME WHERE ID = :ID"));
    tqRoster.onCalcFields = [this](DataSet& roster) {
        const int approver = integer(roster, "APROVAL");
        // Without a positive APROVAL there is nobody to look up, so both calculated fields stay
        // unset and no query is run.
        if (approver < 1)
            return;
        tqApprover.close();
        tqApprover.paramByName(QStringLiteral("ID")).setValue(approver);
        tqApprover.open();
        if (tqApprover.isEmpty())
            return;
        field(roster, "APPROVE_NAME")
            .setValue(trimmedText(tqApprover, "FIRST_NAME") + QLatin1Char(' ') +
                      trimmedText(tqApprover, "LAST_NAME"));
        field(roster, "APPROVAL_NO").setValue(trimmedText(tqApprover, "PERSONNELNO"));
    };
    tqRoster.afterOpen = [this](DataSet& roster) {
        field(roster, "LAST_UPDATED").displayFormat = QStringLiteral("MM/dd/yyyy hh:mm AP");
        // The members follow the roster. When the day has no roster, they are opened for id 0, the
        // value this module uses for "none", so the list is open with its fields in place and not
        // left closed.
        tqRosterEmployees.close();
        tqRosterEmployees.paramByName(QStringLiteral("ROSTER_ID"))
            .setValue(onRow(roster) ? integer(roster, "ROSTER_ID") : 0);
        tqRosterEmployees.open();
    };
    tqRoster.afterClose = [this](DataSet&) { tqRosterEmployees.close(); };

    define(tqRosterEmployees, fireDatabase, "tqRosterEmployees",
           QStringLiteral("SELECT * FROM ROSTER_EMPLOYEE_VIEW WHERE ROSTER_ID = :ROSTER_ID "
                          "ORDER BY PERSONNELNO"),
           true);
    usqlRosterEmployees.describe(
        {QStringLiteral("ROSTER_EMPLOYEE"), {QStringLiteral("ROSTER_EMPLOYEE_ID")}, memberColumns});
    editable(tqRosterEmployees, usqlRosterEmployees);
    tqRosterEmployees.addCalculatedField(QStringLiteral("FULL_NAME"), FieldType::VarChar, 45);
    tqRosterEmployees.addCalculatedField(QStringLiteral("PERSONNELNO_LK"), FieldType::VarChar, 10);
    codeLookup(tqRosterEmployees, "RANK_DESC", "RANKCDE", tqRank);
    lookup(tqRosterEmployees, "TRANSFER_TO_LK", "TRANSFER_TO_FDID;TRANSFER_TO_COMPANY", tqCompany,
           "FDID;COMPANYID", "NAME");
    lookup(tqRosterEmployees, "TRANSFER_FROM_LK", "TRANSFER_FROM_FDID;TRANSFER_FROM_COMPANY",
           tqCompany, "FDID;COMPANYID", "NAME");
    codeLookup(tqRosterEmployees, "REASON_LK", "REASON", tqReasonCode);
    tqRosterEmployees.onCalcFields = [](DataSet& members) {
        field(members, "FULL_NAME")
            .setValue(FormatPersonName(text(members, "FIRST_NAME"), text(members, "MIDDLE_NAME"),
                                       text(members, "LAST_NAME")));
        field(members, "PERSONNELNO_LK").setValue(trimmedText(members, "PERSONNELNO"));
    };
    tqRosterEmployees.onNewRecord = [this](DataSet& members) {
        // A new member belongs to the roster now open. The key is drawn here, before the row is
        // posted, so it is already known while the row is still pending.
        field(members, "ROSTER_ID").setValue(integer(tqRoster, "ROSTER_ID"));
        field(members, "ROSTER_EMPLOYEE_ID")
            .setValue(nextKey(fireDatabase, "GET_ROSTER_EMPLOYEE_ID"));
    };
    tqRosterEmployees.afterPost = [this](DataSet&) {
        // The stamp needs a current roster row for its id; the listener is notified with or
        // without one.
        if (onRow(tqRoster)) {
            spRosterTimeStamp.paramByName(QStringLiteral("ROSTER_ID"))
                .setValue(integer(tqRoster, "ROSTER_ID"));
            spRosterTimeStamp.execProc();
        }
        memberChanged();
    };
    // Moving to another member and cancelling an edit change what is shown just as a post does, so
    // both notify the listener too.
    tqRosterEmployees.afterScroll = [this](DataSet&) { memberChanged(); };
    tqRosterEmployees.afterCancel = [this](DataSet&) { memberChanged(); };

    define(tqMethod, fireDatabase, "tqMethod",
           QStringLiteral("SELECT * FROM ROSTER_METHOD WHERE FDID = :FDID"));
    // As the method window writes it: "07:00AM".
    tqMethod.addCalculatedField(QStringLiteral("START_TIME"), FieldType::Time).displayFormat =
        QStringLiteral("hh:mmAP");
    tqMethod.onCalcFields = [](DataSet& method) {
        // Only the time of day of SHIFT_START_DATE is used, its date is ignored. An invalid value
        // leaves START_TIME unset, the case for which StartTime falls back to midnight.
        const QDateTime start = field(method, "SHIFT_START_DATE").asDateTime();
        if (start.isValid())
            field(method, "START_TIME").setValue(start.time());
    };

    // One person's row on a roster other than the open one: TransferIn marks the home row through
    // this query, and CompleteTransferOut appends the row on the receiving roster.
    define(tqTransferEmp, fireDatabase, "tqTransferEmp",
           QStringLiteral("SELECT * FROM ROSTER_EMPLOYEE WHERE ROSTER_ID = :ROSTER_ID AND "
                          "EMPLOYEE_ID = :EMPLOYEE_ID"),
           true);
    usqlTransferEmp.describe(
        {QStringLiteral("ROSTER_EMPLOYEE"), {QStringLiteral("ROSTER_EMPLOYEE_ID")}, memberColumns});
    editable(tqTransferEmp, usqlTransferEmp);
    // Unlike a new row in the open roster's list, this one gets only its key. ROSTER_ID is left to
    // the caller, since the row goes to a different roster.
    tqTransferEmp.onNewRecord = [](DataSet& row) {
        field(row, "ROSTER_EMPLOYEE_ID").setValue(nextKey(fireDatabase, "GET_ROSTER_EMPLOYEE_ID"));
    };

    // The same SQL as tqRoster in a separate query, so looking for another company's roster does
    // not disturb the roster on show or reload its members.
    define(tqRosterCOLK, fireDatabase, "tqRosterCOLK", rosterSql);
    // A person whose rank has no description is still found.
    define(tqPersonnelLK, fireDatabase, "tqPersonnelLK",
           QStringLiteral("SELECT A.PERSONNELNO, A.FIRST_NAME, A.MIDDLE_NAME, A.LAST_NAME, "
                          "A.FDID, A.COMPANY_ID, A.RANKCDE, B.DESCRIPTION FROM PERSONNELNAME A "
                          "LEFT JOIN FIRECODESRANK B ON A.RANKCDE = B.CODE WHERE A.ID = :ID"));
    tqPersonnelLK.addCalculatedField(QStringLiteral("FULL_NAME"), FieldType::VarChar, 45);
    tqPersonnelLK.onCalcFields = [](DataSet& person) {
        field(person, "FULL_NAME")
            .setValue(FormatPersonName(text(person, "FIRST_NAME"), text(person, "MIDDLE_NAME"),
                                       text(person, "LAST_NAME")));
    };
    define(tqPersonnelNoLK, fireDatabase, "tqPersonnelNoLK",
           QStringLiteral("SELECT ID, PERSONNELNO, FIRST_NAME, MIDDLE_NAME, LAST_NAME, FDID, "
                          "COMPANY_ID, RANKCDE FROM PERSONNELNAME WHERE FDID = :FDID AND "
                          "PERSONNELNO = :PERSONNELNO"));
    define(tqRosterDeletedEmployee, fireDatabase, "tqRosterDeletedEmployee",
           QStringLiteral("INSERT INTO ROSTER_DELETED_EMPLOYEE (ID, ROSTER_ID, LAST_NAME, "
                          "FIRST_NAME, DATETIME, PERSONNELNO, ROSTER_DATE, COMPANY_ID) VALUES "
                          "(:ID, :ROSTER_ID, :LAST_NAME, :FIRST_NAME, :DATETIME, :PERSONNELNO, "
                          ":ROSTER_DATE, :COMPANY_ID)"));
    membersOfARoster.describe(membersAsRead_);
    // Each opening of the list also reads its rows into membersAsRead_ for the same roster id,
    // which gives later locks and removals the state to work from.
    membersAsRead_.readBeforeOpen(tqRosterEmployees, {QStringLiteral("ROSTER_ID")});
    DescribeDayRows(dayRowsAsRead_);
    cdsCompanyLK.setObjectName(QStringLiteral("cdsCompanyLK"));
}

TdmRoster::~TdmRoster()
{
    // Cleared before the queries are closed, so that a handler set off by the closing cannot call
    // a listener that is already gone: TRosterBrowser destroys its window before the module.
    OnMemberCalc = nullptr;
    closeall();
    // Another module may have taken over the pointer by now; only this object's own address is
    // cleared.
    if (dmRoster == this)
        dmRoster = nullptr;
}

void TdmRoster::memberChanged()
{
    if (OnMemberCalc)
        OnMemberCalc();
}

void TdmRoster::openall()
{
    // Lists already open are kept. A repeated call, such as the one in PickCompany, therefore
    // costs no query, but it also does not pick up codes or companies changed since.
    for (Query* list : {&tqCompany, &tqRank, &tqTRReason, &tqReasonCode})
        if (!list->isOpen())
            list->open();
    if (!cdsCompanyLK.isOpen()) {
        Query companies(fireDatabase, QStringLiteral("SELECT COMPANYID, NAME, FDID FROM COMPANY "
                                                     "ORDER BY COMPANYID, FDID"));
        companies.open();
        cdsCompanyLK.loadFrom(companies);
    }
}

void TdmRoster::closeall()
{
    for (Query* query : {&tqRoster, &tqRosterEmployees, &tqTransferEmp, &tqRosterCOLK,
                         &tqPersonnelLK, &tqPersonnelNoLK, &tqApprover, &tqMethod, &tqCompany,
                         &tqRank, &tqTRReason, &tqReasonCode})
        query->close();
    cdsCompanyLK.close();
    // The logs belong to removals still pending in the member list just closed, so they are not
    // carried over to the next roster.
    pendingLog_.clear();
}

// Returns the id of the roster found, or 0 when the company has none that day. RosterCompany and
// RosterDate are set in both cases, so the day asked for is known even without a roster. The
// members are closed and opened along with tqRoster by its handlers.
int TdmRoster::OpenRoster(const QString& fdid, const QString& company, const QDate& date)
{
    setRosterParams(tqRoster, fdid, company, date);
    tqRoster.open();
    RosterCompany = company.trimmed();
    RosterDate = date;
    return onRow(tqRoster) ? integer(tqRoster, "ROSTER_ID") : 0;
}

bool TdmRoster::CompanyExists(const QString& fdid, const QString& company)
{
    Query found(fireDatabase, QStringLiteral("SELECT COMPANYID FROM COMPANY WHERE FDID = :FDID "
                                             "AND COMPANYID = :COMPANYID"));
    // Both ids are trimmed and cut to ten characters, so a longer entry is looked up by its first
    // ten. A company stored with a blank id counts as not found.
    found.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed().left(10));
    found.paramByName(QStringLiteral("COMPANYID")).setValue(company.trimmed().left(10));
    found.open();
    return !found.isEmpty() && !trimmedText(found, "COMPANYID").isEmpty();
}

bool TdmRoster::OpenMethod(const QString& fdid)
{
    tqMethod.close();
    tqMethod.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
    tqMethod.open();
    return !tqMethod.isEmpty();
}

QDate TdmRoster::OpenRosterDay() const
{
    return onRow(tqRoster) ? field(tqRoster, "ROSTER_DATE").asDateTime().date() : QDate();
}

QTime TdmRoster::StartTime() const
{
    if (!onRow(tqMethod))
        return QTime(0, 0);
    const QTime start = field(tqMethod, "START_TIME").asTime();
    return start.isValid() ? start : QTime(0, 0);
}

// The two default codes describe one move from its two sides: this one is for the roster a member
// joins, DefaultOutCode for the one he leaves. The transfers swap one for the other when they fill
// in the second row. Both come from the method row, so OpenMethod has to run first.
QString TdmRoster::DefaultInCode() const
{
    return trimmedText(tqMethod, "DEF_DET_IN_CODE");
}

QString TdmRoster::DefaultOutCode() const
{
    return trimmedText(tqMethod, "DEF_DET_OUT_CODE");
}

bool TdmRoster::SaveRoster()
{
    // The members are written ahead of the roster row, and the callback adds the logs of removed
    // members to the same save, so a removal and its log are stored together.
    return membersWritten(IncidentSave::WriteGroups(
        {{{&tqRosterEmployees}, rosterSaveFailure}, {{&tqRoster}, rosterSaveFailure}},
        [this](Database& db) {
            for (const RemovalLog& log : pendingLog_)
                writeLog(log);
            // The logs are forgotten only after the commit. A save that fails keeps them, and the
            // next SaveRoster writes them again with the removals they describe.
            db.afterCommit([this] { pendingLog_.clear(); });
        }));
}

// Hands the result of a save straight through, so it can wrap the call. After a success the open
// roster's member rows are read again; otherwise a later lock or removal would start from the
// state before this module's own write and take that write for a change by somebody else.
bool TdmRoster::membersWritten(bool written)
{
    // What this module wrote stands as read.
    if (written && tqRosterEmployees.isOpen())
        membersAsRead_.read({{QStringLiteral("ROSTER_ID"),
                              tqRosterEmployees.paramByName(QStringLiteral("ROSTER_ID")).value()}});
    return written;
}

bool TdmRoster::Approve(int employeeId)
{
    if (!onRow(tqRoster))
        return false;
    tqRoster.edit();
    field(tqRoster, "APROVAL").setValue(employeeId);
    tqRoster.post();
    // Only the roster row is in this save; member edits still pending wait for SaveRoster. False
    // therefore means either that no roster is open or that this write failed.
    return IncidentSave::WriteGroups({{{&tqRoster}, rosterSaveFailure}});
}

void TdmRoster::CancelAll()
{
    // The queries stay open and lose only their pending changes. Setting targetRoster to 0 further
    // down also voids a prepared transfer out, so CompleteTransferOut then returns false, and a
    // transaction still under way is rolled back.
    for (Query* query : {&tqTransferEmp, &tqRosterEmployees, &tqRoster})
        dropPending(*query);
    pendingLog_.clear();
    Transfer.targetRoster = 0;
    if (Database* db = Database::find(fireDatabase); db && db->inTransaction())
        db->rollback();
}

QString TdmRoster::PickCompany(QWidget* parent)
{
    openall();
    TfmLookupDialog lookup(QStringLiteral("Lookup"), cdsCompanyLK,
                           {{QStringLiteral("COMPANYID"), 10},
                            {QStringLiteral("FDID"), 5},
                            {QStringLiteral("NAME"), 30}},
                           false, rosterLookupHelp, parent);
    // An empty result covers both a cancelled dialog and a list with no current row. Only the
    // company id is returned, not its department.
    if (lookup.exec() != QDialog::Accepted || !onRow(cdsCompanyLK))
        return {};
    return trimmedText(cdsCompanyLK, "COMPANYID");
}

// The number is searched within one department, so the same number in another department does not
// match. 0 means that nobody was found.
int TdmRoster::FindPersonByNumber(const QString& fdid, const QString& personnelNo)
{
    tqPersonnelNoLK.close();
    tqPersonnelNoLK.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
    tqPersonnelNoLK.paramByName(QStringLiteral("PERSONNELNO")).setValue(personnelNo.trimmed());
    tqPersonnelNoLK.open();
    return onRow(tqPersonnelNoLK) ? integer(tqPersonnelNoLK, "ID") : 0;
}

// Leaves tqPersonnelLK on the person, and callers go on to read his home department, company, rank
// and name from it. An empty result alone does not mean that nobody was found, since a person may
// have no personnel number; callers also test onRow(tqPersonnelLK) before they give up.
QString TdmRoster::FindPerson(int employeeId)
{
    tqPersonnelLK.close();
    tqPersonnelLK.paramByName(QStringLiteral("ID")).setValue(employeeId);
    tqPersonnelLK.open();
    return onRow(tqPersonnelLK) ? trimmedText(tqPersonnelLK, "PERSONNELNO") : QString();
}

// Describes two levels, counted from 0: the day's rosters, then the member's rows on them.
// UndoTransfers passes 1 to address the second level, so adding or reordering levels here would
// change which table it deletes from. A read has to supply DAYSTART, NEXTDAY and EMPLOYEE_ID.
void TdmRoster::DescribeDayRows(RecordAsRead& rows)
{
    // The day's rosters by the date's index, then the member's rows of them by theirs. The
    // member's own index stays unused ("+ 0"): it holds every day he ever served.
    rows.through(QStringLiteral("ROSTER"), {QStringLiteral("ROSTER_ID")},
                 QStringLiteral("ROSTER_DATE >= :DAYSTART AND ROSTER_DATE < :NEXTDAY"))
        .children(QStringLiteral("ROSTER_EMPLOYEE"), {QStringLiteral("ROSTER_EMPLOYEE_ID")},
                  {QStringLiteral("ROSTER_ID")})
        .where(QStringLiteral("EMPLOYEE_ID + 0 = :EMPLOYEE_ID"));
}

// Brings RosterDate in line with the open roster row before returning it. Without a row, the day
// last given to OpenRoster stays in force.
QDate TdmRoster::rosterDay()
{
    if (onRow(tqRoster))
        RosterDate = OpenRosterDay();
    return RosterDate;
}

// Looks on the same day as the open roster and returns 0 when the company has none. The query is
// closed again, so only the id remains.
int TdmRoster::RosterOf(const QString& fdid, const QString& company)
{
    setRosterParams(tqRosterCOLK, fdid, company, rosterDay());
    tqRosterCOLK.open();
    const int id = onRow(tqRosterCOLK) ? integer(tqRosterCOLK, "ROSTER_ID") : 0;
    tqRosterCOLK.close();
    return id;
}

void TdmRoster::openTransferEmp(int rosterId, int employeeId)
{
    tqTransferEmp.close();
    tqTransferEmp.paramByName(QStringLiteral("ROSTER_ID")).setValue(rosterId);
    tqTransferEmp.paramByName(QStringLiteral("EMPLOYEE_ID")).setValue(employeeId);
    tqTransferEmp.open();
}

// Scans by row number instead of using locate, so the current member does not move and afterScroll
// does not fire. The query must be open; -1 means that the person is not listed.
int TdmRoster::employeeRow(int employeeId) const
{
    const Field& employee = field(tqRosterEmployees, "EMPLOYEE_ID");
    for (int row = 0; row < tqRosterEmployees.recordCount(); ++row)
        if (tqRosterEmployees.valueAt(row, employee.index()).toInt() == employeeId)
            return row;
    return -1;
}

bool TdmRoster::onOpenRoster(int employeeId)
{
    return tqRosterEmployees.isOpen() && employeeRow(employeeId) >= 0;
}

// First half of a transfer out: it checks the target and fills Transfer, but changes no row.
// Before CompleteTransferOut is called, the member's own row has to carry TRANSFER_TO_FDID,
// TRANSFER_TO_COMPANY and REASON, because the second half reads them from there and not from
// Transfer. Every refusal is thrown, so a normal return is true.
bool TdmRoster::PrepareTransferOut(const QString& fdid, const QString& company)
{
    Transfer.clear();
    const int target = RosterOf(fdid, company);
    if (target == 0)
        refuse(QStringLiteral("There is no Roster for Company ") + company.trimmed());
    if (target == integer(tqRoster, "ROSTER_ID"))
        refuse(QStringLiteral("Cannot Transfer to Current Roster"));
    openTransferEmp(target, integer(tqRosterEmployees, "EMPLOYEE_ID"));
    const bool already = !tqTransferEmp.isEmpty();
    // The query served only as a test and is closed before either outcome, so no row of the target
    // roster stays open.
    tqTransferEmp.close();
    if (already)
        refuse(QStringLiteral("Employee is already in this roster"));
    Transfer.targetRoster = target;
    Transfer.otherFdid = fdid.trimmed();
    Transfer.otherCompany = company.trimmed();
    Transfer.reason = DefaultOutCode();
    return true;
}

bool TdmRoster::CompleteTransferOut()
{
    // A nonzero targetRoster is the sign that a transfer was prepared. It is reset after success
    // and by CancelAll, but kept when the save fails, so the same transfer can be tried again.
    if (Transfer.targetRoster == 0)
        return false;
    const QString fdid = trimmedText(tqRosterEmployees, "TRANSFER_TO_FDID");
    const QString company = trimmedText(tqRosterEmployees, "TRANSFER_TO_COMPANY");
    QString reason = trimmedText(tqRosterEmployees, "REASON");
    if (reason.isEmpty())
        refuse(QStringLiteral("You must enter a reason for Transfer"));
    // The target is looked up again from the member's row, and the test for a duplicate is
    // repeated, since the chosen company and the other roster may both have changed since the
    // preparation.
    const int target = RosterOf(fdid, company);
    if (target == 0)
        refuse(QStringLiteral("There is no Roster for Company ") + company);
    const int employee = integer(tqRosterEmployees, "EMPLOYEE_ID");
    openTransferEmp(target, employee);
    if (!tqTransferEmp.isEmpty())
        refuse(QStringLiteral("Employee is already in this roster"));
    // The new row shows the move from the receiving side. If the default out code is X and the
    // default in code is Y, a member who leaves with X arrives with Y; a reason other than the
    // default is copied unchanged.
    if (reason == DefaultOutCode())
        reason = DefaultInCode();
    tqTransferEmp.append();
    field(tqTransferEmp, "ROSTER_ID").setValue(target);
    field(tqTransferEmp, "EMPLOYEE_ID").setValue(employee);
    field(tqTransferEmp, "TRANSFER_FROM_FDID").setValue(trimmedText(tqRoster, "FDID"));
    field(tqTransferEmp, "TRANSFER_FROM_COMPANY").setValue(trimmedText(tqRoster, "COMPANY_ID"));
    field(tqTransferEmp, "REASON").setValue(reason);
    tqTransferEmp.post();
    // The member's own row goes with the new row, or neither does.
    const bool written = IncidentSave::WriteGroups({{{&tqRosterEmployees}, transferSaveFailure},
                                                    {{&tqRoster}, transferSaveFailure},
                                                    {{&tqTransferEmp}, transferSaveFailure}});
    if (!membersWritten(written)) {
        // Only the row appended for the other roster is dropped, as the next attempt appends it
        // afresh. The member's own edit stays pending.
        dropPending(tqTransferEmp);
        return false;
    }
    Transfer.targetRoster = 0;
    return true;
}

bool TdmRoster::PrepareTransferIn(int employeeId)
{
    if (onOpenRoster(employeeId))
        refuse(QStringLiteral("Employee is already in this Roster"));
    Transfer.clear();
    const QString personnelNo = FindPerson(employeeId);
    if (personnelNo.isEmpty() && !onRow(tqPersonnelLK))
        refuse(QStringLiteral("Employee not Found"));
    Transfer.employee = employeeId;
    Transfer.personnelNo = personnelNo;
    Transfer.otherFdid = trimmedText(tqPersonnelLK, "FDID");
    Transfer.otherCompany = trimmedText(tqPersonnelLK, "COMPANY_ID");
    Transfer.rankDescription = trimmedText(tqPersonnelLK, "DESCRIPTION");
    Transfer.fullName = text(tqPersonnelLK, "FULL_NAME");
    // The default in code is proposed only if it is set and tqTRReason is open and lists it.
    // Otherwise a reason has to be chosen, because TransferIn refuses a blank one.
    if (tqTRReason.isOpen() &&
        tqTRReason.lookup(QStringLiteral("CODE"), {DefaultInCode()}, QStringLiteral("CODE"))
            .isValid() &&
        !DefaultInCode().isEmpty())
        Transfer.reason = DefaultInCode();
    return true;
}

// Adds the prepared person to the open roster and marks his row on his home roster. If the home
// company has no roster that day, or he is not on it, only the new row is made. A home row that
// already shows him absent or transferred stops the transfer.
bool TdmRoster::TransferIn()
{
    if (Transfer.employee == 0)
        refuse(QStringLiteral("No Employee Selected"));
    if (Transfer.reason.trimmed().isEmpty())
        refuse(QStringLiteral("You must enter a reason for Transfer"));
    if (onOpenRoster(Transfer.employee))
        refuse(QStringLiteral("Employee is already in this Roster"));
    const QString rosterFdid = trimmedText(tqRoster, "FDID");
    const QString rosterCompany = trimmedText(tqRoster, "COMPANY_ID");
    const int home = RosterOf(Transfer.otherFdid, Transfer.otherCompany);
    // Closed before the home roster is considered, so that without one the save below does not
    // meet a row left from an earlier transfer.
    tqTransferEmp.close();
    if (home != 0) {
        openTransferEmp(home, Transfer.employee);
        if (onRow(tqTransferEmp)) {
            // Absence, or either half of the destination, means that he is away already; marking
            // the row again would overwrite where he went.
            if (trimmedText(tqTransferEmp, "ABSENT") == QLatin1String("Y") ||
                !trimmedText(tqTransferEmp, "TRANSFER_TO_FDID").isEmpty() ||
                !trimmedText(tqTransferEmp, "TRANSFER_TO_COMPANY").isEmpty())
                refuse(QStringLiteral("Employee is already transferred out"));
            // The mirror of the swap in CompleteTransferOut: the home row is the side he leaves,
            // so the default in code becomes the default out code there.
            const QString homeReason =
                Transfer.reason == DefaultInCode() ? DefaultOutCode() : Transfer.reason;
            tqTransferEmp.edit();
            field(tqTransferEmp, "TRANSFER_TO_FDID").setValue(rosterFdid);
            field(tqTransferEmp, "TRANSFER_TO_COMPANY").setValue(rosterCompany);
            field(tqTransferEmp, "REASON").setValue(homeReason);
            field(tqTransferEmp, "ABSENT").setValue(QStringLiteral("Y"));
            // The home row keeps notes of its own when the transfer has none.
            if (!Transfer.notes.isEmpty())
                field(tqTransferEmp, "NOTES").setValue(Transfer.notes);
            tqTransferEmp.post();
        }
    }
    // An edit in progress on another member is posted first, so it is settled before append moves
    // to a new row.
    if (tqRosterEmployees.isEditing())
        tqRosterEmployees.post();
    tqRosterEmployees.append();
    // The key is kept to find exactly this row again if the save fails.
    const int added = integer(tqRosterEmployees, "ROSTER_EMPLOYEE_ID");
    field(tqRosterEmployees, "EMPLOYEE_ID").setValue(Transfer.employee);
    field(tqRosterEmployees, "TRANSFER_FROM_FDID").setValue(Transfer.otherFdid);
    field(tqRosterEmployees, "TRANSFER_FROM_COMPANY").setValue(Transfer.otherCompany);
    field(tqRosterEmployees, "REASON").setValue(Transfer.reason);
    if (!Transfer.notes.isEmpty())
        field(tqRosterEmployees, "NOTES").setValue(Transfer.notes);
    tqRosterEmployees.post();
    // The home row is marked only together with the new row.
    const bool written = IncidentSave::WriteGroups(
        {{{&tqTransferEmp}, transferSaveFailure}, {{&tqRosterEmployees}, transferSaveFailure}});
    // Only this transfer is taken back: the marks on the home row are dropped and the added row
    // alone is reverted, so other pending edits in the member list are not lost.
    if (!written) {
        dropPending(tqTransferEmp);
        if (tqRosterEmployees.locate(QStringLiteral("ROSTER_EMPLOYEE_ID"), added))
            tqRosterEmployees.revertRecord();
        return false;
    }
    tqTransferEmp.close();
    const int employee = Transfer.employee;
    // The new row was filled with ids only; reopening brings its name and rank from the view and
    // also reads the rows into membersAsRead_ again. The cursor is then put back on the person by
    // his employee id.
    reloadMembers();
    tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), employee);
    // With 0 here, a second call without a new preparation is refused and cannot add him twice.
    Transfer.employee = 0;
    return true;
}

// Asks the database, not the list on show, so a row that is still pending does not count. The
// search goes from the person to his home company, to its roster for the day, to his row on it,
// and a gap at any step gives false. tqPersonnelLK is left on the person.
bool TdmRoster::IsOnHomeRoster(int employeeId)
{
    if (FindPerson(employeeId).isEmpty() && !onRow(tqPersonnelLK))
        return false;
    const int home =
        RosterOf(trimmedText(tqPersonnelLK, "FDID"), trimmedText(tqPersonnelLK, "COMPANY_ID"));
    if (home == 0)
        return false;
    Query row(fireDatabase,
              QStringLiteral("SELECT ROSTER_EMPLOYEE_ID FROM ROSTER_EMPLOYEE WHERE "
                             "ROSTER_ID = :ROSTER_ID AND EMPLOYEE_ID = :EMPLOYEE_ID"));
    row.paramByName(QStringLiteral("ROSTER_ID")).setValue(home);
    row.paramByName(QStringLiteral("EMPLOYEE_ID")).setValue(employeeId);
    row.open();
    return !row.isEmpty();
}

bool TdmRoster::HasTransferMarks() const
{
    if (!onRow(tqRosterEmployees))
        return false;
    for (const char* mark : transferMarks)
        if (!trimmedText(tqRosterEmployees, mark).isEmpty())
            return true;
    return false;
}

void TdmRoster::reloadMembers()
{
    // Pending member edits are thrown away here, so they must have been saved, or be meant to go,
    // before this is called.
    dropPending(tqRosterEmployees);
    reopen(tqRosterEmployees);
}

// Returns 0 when the user declines or the database work fails, 1 when the undo took the member's
// row off the open roster, and 2 when the row is still there without its marks. On his home roster
// the result is 2, on a roster he was lent to it is 1. A row changed by somebody else is reported
// by an exception. Success reloads the list and so drops other pending member edits.
int TdmRoster::UndoTransfers(bool ask)
{
    // The day's rows as they stand while the user is asked.
    const bool onMember = onRow(tqRosterEmployees);
    const int employee = onMember ? integer(tqRosterEmployees, "EMPLOYEE_ID") : 0;
    const QDate day = onMember ? rosterDay() : QDate();
    // EMPLOYEE_ID, DAYSTART and NEXTDAY serve the conditions in DescribeDayRows; ROSTER_DATE is
    // for the home condition below, which compares calendar dates.
    const QVariantMap person{{QStringLiteral("EMPLOYEE_ID"), employee},
                             {QStringLiteral("ROSTER_DATE"), day},
                             {QStringLiteral("DAYSTART"), day.startOfDay()},
                             {QStringLiteral("NEXTDAY"), day.addDays(1).startOfDay()}};
    if (onMember)
        dayRowsAsRead_.read(person);
    // RemoveFromEntireRoster has put its own question already and passes false.
    if (ask && Messages::confirm(QStringLiteral(
                   "Are you sure that you wish to undo all Transfers for this Employee?")) !=
                   QMessageBox::Yes)
        return 0;
    try {
        const int memberRow = integer(tqRosterEmployees, "ROSTER_EMPLOYEE_ID");
        if (!onMember || (FindPerson(employee).isEmpty() && !onRow(tqPersonnelLK)))
            refuse(QStringLiteral("Could not undo transfer"));
        // The person's rows on the day's other rosters go, then the marks of his home row.
        const QString home = QStringLiteral(
            "ROSTER_ID IN (SELECT R.ROSTER_ID FROM ROSTER R WHERE CAST(R.ROSTER_DATE AS DATE) = "
            "CAST(:ROSTER_DATE AS DATE) AND R.FDID IS NOT DISTINCT FROM :FDID AND R.COMPANY_ID "
            "IS NOT DISTINCT FROM :COMPANY_ID)");
        const QVariantMap homeRoster{
            {QStringLiteral("FDID"), trimmedText(tqPersonnelLK, "FDID")},
            {QStringLiteral("COMPANY_ID"), trimmedText(tqPersonnelLK, "COMPANY_ID")}};
        try {
            Transaction transaction(Database::byName(fireDatabase));
            // The member's row on show is locked as it was read before anything is deleted or
            // cleared.
            membersAsRead_.lockRowAsRead({memberRow});
            // The same condition, with and without NOT, splits the day's rows into two groups that
            // cannot overlap. For a member of company 1 lent to company 2, the row at company 2 is
            // deleted here and the one at company 1 only loses its marks in the next step.
            dayRowsAsRead_.removeWhere(1, QStringLiteral("NOT ") + home, homeRoster);
            // A cleared row reads as one never marked.
            dayRowsAsRead_.rewriteWhere(1,
                                        QStringLiteral("TRANSFER_TO_FDID = NULL, "
                                                       "TRANSFER_FROM_FDID = NULL, "
                                                       "TRANSFER_TO_COMPANY = NULL, "
                                                       "TRANSFER_FROM_COMPANY = NULL, ABSENT = "
                                                       "NULL, REASON = NULL"),
                                        home, homeRoster);
            transaction.commit();
        } catch (const std::exception& e) {
            qCWarning(lcData) << "undoing the transfers failed:" << e.what();
            // A row changed by somebody else has to reach the caller as such; other failures of
            // the database work are logged and become 0.
            if (UpdateSql::isRecordChanged(e))
                throw;
            return 0;
        }
        reloadMembers();
        return tqRosterEmployees.locate(QStringLiteral("ROSTER_EMPLOYEE_ID"), memberRow) ? 2 : 1;
    } catch (const std::exception& e) {
        qCWarning(lcData) << "undoing the transfers failed:" << e.what();
        // The exception for a changed row, rethrown above, passes through here as well and goes on
        // unaltered. Anything else, such as an unknown person or a failing reload, ends in the one
        // general message.
        if (UpdateSql::isRecordChanged(e))
            throw;
        refuse(QStringLiteral("Could not undo transfer"));
    }
}

// Copies the member's details while his row can still be read, since the log may be written after
// the row is gone. RosterDate is taken as it stands, so callers run rosterDay first.
TdmRoster::RemovalLog TdmRoster::removalOfCurrent() const
{
    RemovalLog log;
    log.rosterId = integer(tqRosterEmployees, "ROSTER_ID");
    log.lastName = trimmedText(tqRosterEmployees, "LAST_NAME");
    log.firstName = trimmedText(tqRosterEmployees, "FIRST_NAME");
    log.when = QDateTime::currentDateTime();
    log.personnelNo = trimmedText(tqRosterEmployees, "PERSONNELNO");
    log.rosterDate = RosterDate;
    log.company = trimmedText(tqRoster, "COMPANY_ID");
    return log;
}

// Opens no transaction of its own, so inside a caller's transaction the entry is stored or lost
// with the rest. The roster's day is stored as midnight, without a time.
void TdmRoster::writeLog(const RemovalLog& log)
{
    Query& insert = tqRosterDeletedEmployee;
    insert.paramByName(QStringLiteral("ID"))
        .setValue(nextKey(fireDatabase, "GET_ROSTER_DELETED_EMPLOYEE_ID"));
    insert.paramByName(QStringLiteral("ROSTER_ID")).setValue(log.rosterId);
    insert.paramByName(QStringLiteral("LAST_NAME")).setValue(log.lastName);
    insert.paramByName(QStringLiteral("FIRST_NAME")).setValue(log.firstName);
    insert.paramByName(QStringLiteral("DATETIME")).setValue(log.when);
    insert.paramByName(QStringLiteral("PERSONNELNO")).setValue(log.personnelNo);
    insert.paramByName(QStringLiteral("ROSTER_DATE")).setValue(rosterDayStart(log.rosterDate));
    insert.paramByName(QStringLiteral("COMPANY_ID")).setValue(log.company);
    insert.execSql();
}

void TdmRoster::RemoveFromEntireRoster()
{
    // A row without a positive key, or one added and not yet saved, is left alone and no question
    // is asked.
    if (!onRow(tqRosterEmployees) || integer(tqRosterEmployees, "ROSTER_EMPLOYEE_ID") <= 0 ||
        tqRosterEmployees.updateStatus() == UpdateStatus::Inserted)
        return;
    if (Messages::confirm(QStringLiteral("Are you sure you wish to remove this employee ?")) !=
        QMessageBox::Yes)
        return;
    rosterDay();
    const RemovalLog log = removalOfCurrent();
    const int memberRow = integer(tqRosterEmployees, "ROSTER_EMPLOYEE_ID");
    // Only a marked member needs the undo. Result 1 means that the deletion is already committed,
    // so the log cannot wait for SaveRoster, which might not follow.
    if (HasTransferMarks() && UndoTransfers(false) == 1) {
        // Undoing took the row away at once: the removal has happened, and so is its log.
        writeLog(log);
        return;
    }
    // The undo may have reloaded the list, so the row is found again by its key. This removal is
    // only pending, and its log waits with it until SaveRoster; CancelAll drops both.
    if (tqRosterEmployees.locate(QStringLiteral("ROSTER_EMPLOYEE_ID"), memberRow)) {
        tqRosterEmployees.remove();
        pendingLog_.push_back(log);
    }
}

// Deletes the member's row at once, without asking and without touching his rows on other rosters.
// The log and the deletion share one transaction, so neither is stored without the other. The list
// on show is not reloaded here.
void TdmRoster::RemoveFromThisRoster()
{
    if (!onRow(tqRosterEmployees))
        return;
    rosterDay();
    const RemovalLog log = removalOfCurrent();
    Transaction transaction(Database::byName(fireDatabase));
    writeLog(log);
    membersAsRead_.removeRow({integer(tqRosterEmployees, "ROSTER_EMPLOYEE_ID")});
    transaction.commit();
}

} // namespace fire
