/*
 * Keeps the station duty data in step: the duty code list, the daily defaults, and one duty roster
 * with its duties and crew. tqDutyroster is the master; the duty and crew lists take their
 * DUTY_ROSTER_ID from its current row, so moving it to another roster moves them too.
 * FindDutyRoster puts the master on a stored roster, and BuildDutyRoster creates one where needed
 * and fills it from the defaults, the schedules and the work roster. Edits wait as pending updates
 * until a save applies them in a transaction. Deletions check the rows against what the lists last
 * read.
 */
#include "personnel/duties/TdmStationDuties.h"

#include "core/util/TextHelpers.h"
#include "personnel/duties/DutySchedule.h"
#include "personnel/duties/DutyTables.h"
#include "personnel/duties/DutyText.h"
#include "personnel/duties/TdmDutyCrew.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
#include "platform/ui/Messages.h"

#include <QDateTime>
#include <QSet>
#include <vector>

namespace fire {

// Null while no module is registered. TStationdutyForm sets it to a module of its own when it
// finds it null, and the destructor resets it.
TdmStationDuties* dmStationDuties = nullptr;

namespace {

void postIfEditing(DataSet& data)
{
    if (data.isOpen() && data.isEditing())
        data.post();
}

// The values of one column over every row of a dataset, without the trailing blanks.
QSet<QString> columnTexts(const DataSet& data, const char* column)
{
    QSet<QString> texts;
    // A closed dataset gives an empty set, not an error, so callers that need the real contents
    // must open it first.
    if (!data.isOpen())
        return texts;
    // Rows are read by number, so the dataset's current row does not move.
    const int index = field(data, column).index();
    for (int row = 0; row < data.recordCount(); ++row)
        texts.insert(Unpadded(data.valueAt(row, index).toString()));
    return texts;
}

struct ColumnLabel {
    const char* name;
    const char* label;
    int width;
};

// Captions of the columns the windows show, given at once, and their widths (in
// characters), set whenever the list opens after what else its opening does.
void label(Query& data, std::initializer_list<ColumnLabel> columns)
{
    // The initializer list's storage ends with the call to label, while the handler below runs at
    // later openings, so the columns are copied.
    const std::vector<ColumnLabel> kept(columns);
    for (const ColumnLabel& c : kept)
        data.setDisplayLabel(QString::fromLatin1(c.name), QString::fromLatin1(c.label));
    // The handler set earlier is captured and run first. An afterOpen assigned after label would
    // replace this one and lose the widths, so it has to be set before.
    data.afterOpen = [kept, opened = data.afterOpen](DataSet& list) {
        if (opened)
            opened(list);
        for (const ColumnLabel& c : kept)
            field(list, c.name).displayWidth = c.width;
    };
}

// Describes the rows of one table that belong to a roster, so the roster row, its duties and its
// crew are all read, checked and removed by the same DUTY_ROSTER_ID.
RecordAsRead& ofRoster(RecordAsRead& rows, const DutyTable& table)
{
    return rows.rows(QString::fromLatin1(table.table), {QString::fromLatin1(table.key)},
                     QStringLiteral("DUTY_ROSTER_ID = :DUTY_ROSTER_ID"));
}

// Has to stand above the three record kinds: objects of one source file are initialised in the
// order they are written, and these take the list as an argument.
const QStringList byDutyRoster{QStringLiteral("DUTY_ROSTER_ID")};
const RecordKind dutyRosterRow("a day's duty roster", byDutyRoster,
                               [](RecordAsRead& rows) { ofRoster(rows, DutyTable::Roster()); });
const RecordKind dutiesOfARoster("duties performed on a duty roster", byDutyRoster,
                                 [](RecordAsRead& rows) {
                                     ofRoster(rows, DutyTable::Performed());
                                 });
const RecordKind crewOfARoster("crew of a duty roster", byDutyRoster,
                               [](RecordAsRead& rows) { ofRoster(rows, DutyTable::Crew()); });

// Sunday = 1, as the weekday names are numbered.
QString weekdayName(QDate day)
{
    // Sunday is 7 in Qt and gives 7 % 7 + 1 = 1; Monday gives 2 and Saturday 7.
    return DayName(day.dayOfWeek() % 7 + 1);
}

} // namespace

// Only defines the queries and their links; nothing is opened here. OpenQueries or the method that
// first needs a list opens it.
TdmStationDuties::TdmStationDuties(QObject* parent) : QObject(parent), dsDutyroster(&tqDutyroster)
{
    setObjectName(QStringLiteral("dmStationDuties"));

    define(wwtqDutyCodes, fireDatabase, "wwtqDutyCodes",
           QStringLiteral("SELECT * FROM STATIONDUTY_CODES_VIEW ORDER BY DUTY_ID"), true);
    DutyTable::Codes().attach(wwtqDutyCodes, usqlDutyCodes);
    wwtqDutyCodes.onNewRecord = [](DataSet& codes) {
        field(codes, "DUTY_ID").setValue(nextKey(fireDatabase, "GET_STATIONDUTYCODES_ID"));
    };
    // Assigned before label, which wraps this handler together with its own.
    wwtqDutyCodes.afterOpen = [](DataSet& codes) { field(codes, "DUTY_ID").visible = false; };
    label(wwtqDutyCodes, {{"DUTY_CODE", "Duty Code", 11},
                          {"DESCRIPTION", "Description", 47},
                          {"DUE_DATE", "Start Date", 16},
                          {"FREQUENCY", "Frequency", 10}});

    define(tqDutyroster, fireDatabase, "tqDutyroster",
           QStringLiteral("SELECT * FROM DUTYROSTER_VIEW WHERE DUTY_ROSTER_ID = :DUTY_ROSTER_ID"),
           true);
    DutyTable::Roster().attach(tqDutyroster, usqlDutyroster);
    tqDutyroster.addCalculatedField(QStringLiteral("COMPANY_NAME"), FieldType::VarChar, 30);
    tqDutyroster.addCalculatedField(QStringLiteral("DAILYDEFAULTDUTYDAY"), FieldType::VarChar, 15);
    tqDutyroster.addCalculatedField(QStringLiteral("PERSONNELNO"), FieldType::VarChar, 10);
    tqDutyroster.onNewRecord = [](DataSet& roster) {
        field(roster, "DUTY_ROSTER_ID").setValue(nextKey(fireDatabase, "GET_DUTYROSTER_ID"));
    };
    tqDutyroster.onCalcFields = [this](DataSet& roster) { calcDutyRoster(roster); };
    // Key 0 lets the query open before a roster has been chosen; FindDutyRoster puts the real key
    // in.
    tqDutyroster.paramByName(QStringLiteral("DUTY_ROSTER_ID")).setValue(0);

    define(wwtqDutyPerformed, fireDatabase, "wwtqDutyPerformed",
           QStringLiteral("SELECT * FROM DUTY_PERFORMED_VIEW WHERE DUTY_ROSTER_ID = "
                          ":DUTY_ROSTER_ID ORDER BY DUTY_ROSTER_ID, DUTY_PERFORMED_ID"),
           true);
    DutyTable::Performed().attach(wwtqDutyPerformed, usqlDutyPerformed);
    // The description is not stored with the duty but looked up by code in wwtqDutyCodes, which is
    // why that list is opened before the duty lists.
    lookup(wwtqDutyPerformed, "DESCRIPTION", "DUTY_CODE", wwtqDutyCodes, "DUTY_CODE",
           "DESCRIPTION");
    // The master link supplies DUTY_ROSTER_ID from the current duty roster row, so this list
    // follows the master without its parameter being set by hand.
    wwtqDutyPerformed.setMasterSource(&dsDutyroster);
    label(wwtqDutyPerformed, {{"DUTY_CODE", "Duty Code", 9},
                              {"DESCRIPTION", "Description", 16},
                              {"FIRST_NAME", "First Name", 16},
                              {"LAST_NAME", "Last Name", 25},
                              {"COMPLETED", "Completed", 9},
                              {"TIME_SPENT", "Time Spent", 13}});

    define(wwtqduty_Crew, fireDatabase, "wwtqduty_Crew",
           QStringLiteral("SELECT * FROM DUTY_CREW_VIEW WHERE DUTY_ROSTER_ID = :DUTY_ROSTER_ID "
                          "ORDER BY DUTY_ROSTER_ID, DUTY_CREW_ID"),
           true);
    DutyTable::Crew().attach(wwtqduty_Crew, usqlDutyCrew);
    wwtqduty_Crew.setMasterSource(&dsDutyroster);
    label(wwtqduty_Crew, {{"PERSONNELNO", "Personnel No", 10},
                          {"CALLNO", "Call No", 10},
                          {"FIRST_NAME", "First Name", 20},
                          {"LAST_NAME", "Last Name", 25},
                          {"RANK_DESCRIPTION", "Rank", 25}});

    define(wwtqIndividualDuty, fireDatabase, "wwtqIndividualDuty",
           QStringLiteral("SELECT * FROM DUTY_PERFORMED_VIEW WHERE DUTY_ROSTER_ID = "
                          ":DUTY_ROSTER_ID AND EMPLOYEE_ID = :EMPLOYEE_ID ORDER BY "
                          "DUTY_ROSTER_ID, EMPLOYEE_ID, DUTY_PERFORMED_ID"));
    lookup(wwtqIndividualDuty, "DESCRIPTION", "DUTY_CODE", wwtqDutyCodes, "DUTY_CODE",
           "DESCRIPTION");
    // Unassigned duties are stored with employee 0, so 0 would list those; -1 stands for nobody
    // chosen until SetIndividual sets a person.
    wwtqIndividualDuty.paramByName(QStringLiteral("EMPLOYEE_ID")).setValue(-1);
    wwtqIndividualDuty.setMasterSource(&dsDutyroster);
    label(wwtqIndividualDuty, {{"DUTY_CODE", "Duty Code", 15},
                               {"DESCRIPTION", "Description", 51},
                               {"COMPLETED", "Completed", 10},
                               {"TIME_SPENT", "Time Spent", 12}});

    // These three hold the rows as the lists last read them. They are read just before their lists
    // open, so a later delete can tell whether another workstation has changed anything since.
    dutyRosterRow.describe(rosterAsRead_);
    dutiesOfARoster.describe(dutiesAsRead_);
    crewOfARoster.describe(crewAsRead_);
    rosterAsRead_.readBeforeOpen(tqDutyroster, {QStringLiteral("DUTY_ROSTER_ID")});
    // The individual list shows some of the duties: the others are read with it, unseen.
    dutiesAsRead_.readBeforeOpen(wwtqDutyPerformed, {QStringLiteral("DUTY_ROSTER_ID")});
    dutiesAsRead_.readBeforeOpen(wwtqIndividualDuty, {QStringLiteral("DUTY_ROSTER_ID")});
    crewAsRead_.readBeforeOpen(wwtqduty_Crew, {QStringLiteral("DUTY_ROSTER_ID")});

    define(tqDailyDuties, fireDatabase, "tqDailyDuties",
           QStringLiteral("SELECT * FROM DAILYDEFAULTDUTIES_VIEW ORDER BY DEFAULT_ID"), true);
    DutyTable::DailyDefaults().attach(tqDailyDuties, usqlDailyDuties);
    lookup(tqDailyDuties, "DESCRIPTION", "DUTY_CODE", wwtqDutyCodes, "DUTY_CODE", "DESCRIPTION");
    tqDailyDuties.onNewRecord = [](DataSet& defaults) {
        field(defaults, "DEFAULT_ID").setValue(nextKey(fireDatabase, "GET_DAILYDEFAULTDUTIES_ID"));
    };

    // COALESCE makes a roster stored with a null shift match a blank one, which a plain comparison
    // with null would not. Of several rosters for the same day, the lowest key comes first and is
    // the one taken.
    define(tqdutyrosterLK, fireDatabase, "tqdutyrosterLK",
           QStringLiteral(
               "SELECT DUTY_ROSTER_ID FROM DUTYROSTER WHERE DUTY_ROSTER_DATE = "
               ":DUTY_ROSTER_DATE AND COMPANY_ID = :COMPANY_ID AND FDID = :FDID AND "
               "COALESCE(SHIFTCDE, '') = :SHIFTCDE ORDER BY DUTY_ROSTER_DATE, DUTY_ROSTER_ID"));
    // The upper bound is exclusive, so a roster stored with a time of day is found as well as one
    // stored at midnight.
    define(
        tqRoster, fireDatabase, "tqRoster",
        QStringLiteral("SELECT ROSTER_ID, SHIFTCDE FROM ROSTER WHERE FDID = :FDID AND COMPANY_ID = "
                       ":COMPANY_ID AND ROSTER_DATE >= :DAY_START AND ROSTER_DATE < :DAY_END "
                       "ORDER BY FDID, COMPANY_ID, ROSTER_ID"));
    define(tqRosterEmployee, fireDatabase, "tqRosterEmployee",
           QStringLiteral("SELECT EMPLOYEE_ID FROM ROSTER_EMPLOYEE WHERE ROSTER_ID = :ROSTER_ID "
                          "ORDER BY ROSTER_ID, ROSTER_EMPLOYEE_ID"));
    define(tqPersonnel, fireDatabase, "tqPersonnel",
           QStringLiteral("SELECT ID, NAME_ID, PERSONNELNO, FDID, SHIFTCDE, LAST_NAME, FIRST_NAME, "
                          "CALLNO FROM PERSONNELNAME WHERE PERSONNELNO = :PERSONNELNO AND FDID = "
                          ":FDID ORDER BY PERSONNELNO, FDID, ID"));
    define(tqPersonnelLK, fireDatabase, "tqPersonnelLK",
           QStringLiteral("SELECT PERSONNELNO, FDID FROM PERSONNELNAME WHERE ID = :ID"));
    define(tqCompany, fireDatabase, "tqCompany", QStringLiteral("SELECT * FROM COMPANY"));
}

TdmStationDuties::~TdmStationDuties()
{
    CloseDataSets();
    // Cleared only when it points here, so destroying a second module leaves the registered one in
    // place.
    if (dmStationDuties == this)
        dmStationDuties = nullptr;
}

// Queries already open are left as they are, so a repeated call neither reads again nor loses
// pending changes. The duty roster comes before the lists that depend on its row.
void TdmStationDuties::OpenQueries()
{
    // The code list first: the other lists look descriptions up in it.
    for (Query* query : {&wwtqDutyCodes, &tqCompany, &tqDailyDuties, &tqDutyroster,
                         &wwtqDutyPerformed, &wwtqduty_Crew, &wwtqIndividualDuty})
        openIfClosed(*query);
}

void TdmStationDuties::CloseDataSets()
{
    // Details before their master, so that none reopens.
    for (Query* query : {&wwtqIndividualDuty, &wwtqduty_Crew, &wwtqDutyPerformed, &tqDutyroster,
                         &tqDailyDuties, &wwtqDutyCodes, &tqCompany, &tqdutyrosterLK, &tqRoster,
                         &tqRosterEmployee, &tqPersonnel, &tqPersonnelLK})
        query->close();
}

int TdmStationDuties::dutyRosterId() const
{
    // 0 means that no duty roster is current; DeleteDutyRoster relies on it to do nothing in that
    // case.
    return onRow(tqDutyroster) ? integer(tqDutyroster, "DUTY_ROSTER_ID") : 0;
}

// Fills the fields that are not stored: the company's name, the weekday of the roster's date and
// the officer's personnel number. It moves the current row of tqCompany and may reopen
// tqPersonnel, so code that needs a row of either must not count on it staying put while a duty
// roster is calculated.
void TdmStationDuties::calcDutyRoster(DataSet& roster)
{
    openIfClosed(tqCompany);
    const QString fdid = Unpadded(text(roster, "FDID"));
    const QString company = Unpadded(text(roster, "COMPANY_ID"));
    QString name;
    // A company number is matched together with its department, since two departments may use the
    // same number. Without a match the name stays empty.
    for (tqCompany.first(); !tqCompany.eof(); tqCompany.next())
        if (SameDutyText(field(tqCompany, "FDID").value(), fdid) &&
            SameDutyText(field(tqCompany, "COMPANYID").value(), company)) {
            name = trimmedText(tqCompany, "NAME");
            break;
        }
    field(roster, "COMPANY_NAME").setValue(name);
    const QDate day = field(roster, "DUTY_ROSTER_DATE").asDate();
    field(roster, "DAILYDEFAULTDUTYDAY").setValue(day.isValid() ? weekdayName(day) : QString());
    const int officer = integer(roster, "OFFICER_IN_CHARGE");
    // Officer 0 means none. An officer no longer in the register also shows an empty number.
    field(roster, "PERSONNELNO")
        .setValue(officer != 0 && FindPersonById(officer) ? trimmedText(tqPersonnel, "PERSONNELNO")
                                                          : QString());
}

// When a roster matches, the master is reopened on it and the dependent lists follow. When none
// matches, the master stays on the row it had, so callers must go by the result and not by the
// current row.
bool TdmStationDuties::FindDutyRoster(const QString& companyId, const QString& fdid,
                                      const QString& shift, QDate day)
{
    tqdutyrosterLK.close();
    tqdutyrosterLK.paramByName(QStringLiteral("DUTY_ROSTER_DATE")).setValue(day);
    tqdutyrosterLK.paramByName(QStringLiteral("COMPANY_ID")).setValue(Unpadded(companyId));
    tqdutyrosterLK.paramByName(QStringLiteral("FDID")).setValue(Unpadded(fdid));
    tqdutyrosterLK.paramByName(QStringLiteral("SHIFTCDE")).setValue(Unpadded(shift));
    tqdutyrosterLK.open();
    if (!tqdutyrosterLK.isEmpty()) {
        // Closed before the new key is set, because the parameter takes effect when the query
        // opens.
        tqDutyroster.close();
        tqDutyroster.paramByName(QStringLiteral("DUTY_ROSTER_ID"))
            .setValue(integer(tqdutyrosterLK, "DUTY_ROSTER_ID"));
        // Opening the master can bring the duty list with it, whose descriptions are looked up in
        // the code list.
        openIfClosed(wwtqDutyCodes);
        tqDutyroster.open();
    }
    // Both conditions are needed: without the second, a roster left over from an earlier search
    // would pass as found.
    return onRow(tqDutyroster) && !tqdutyrosterLK.isEmpty();
}

// An existing roster of the same company, department, shift and day is edited instead of added a
// second time. The row is saved at once, so it has its key in the database before duties or crew
// refer to it.
void TdmStationDuties::CreateDutyRoster(const QString& companyId, const QString& fdid,
                                        const QString& shift, QDate day)
{
    // The append below needs an open query, and FindDutyRoster opens the master only when it finds
    // a roster.
    openIfClosed(tqDutyroster);
    if (FindDutyRoster(companyId, fdid, shift, day))
        tqDutyroster.edit();
    else
        tqDutyroster.append();
    field(tqDutyroster, "DUTY_ROSTER_DATE").setValue(day);
    field(tqDutyroster, "FDID").setValue(Unpadded(fdid));
    field(tqDutyroster, "COMPANY_ID").setValue(Unpadded(companyId));
    field(tqDutyroster, "SHIFTCDE").setValue(Unpadded(shift));
    tqDutyroster.post();
    SaveDutyRoster();
}

int TdmStationDuties::FindRosterId(const QString& companyId, const QString& fdid, QDate day)
{
    tqRoster.close();
    // No day, no roster: a blank date picker asks this too.
    if (!day.isValid())
        return 0;
    tqRoster.paramByName(QStringLiteral("FDID")).setValue(Unpadded(fdid));
    tqRoster.paramByName(QStringLiteral("COMPANY_ID")).setValue(Unpadded(companyId));
    // For 5 March the range runs from 5 March 00:00 up to, but not including, 6 March 00:00.
    tqRoster.paramByName(QStringLiteral("DAY_START")).setValue(QDateTime(day, QTime(0, 0)));
    tqRoster.paramByName(QStringLiteral("DAY_END"))
        .setValue(QDateTime(day.addDays(1), QTime(0, 0)));
    tqRoster.open();
    return onRow(tqRoster) ? integer(tqRoster, "ROSTER_ID") : 0;
}

QString TdmStationDuties::RosterShift(const QString& companyId, const QString& fdid, QDate day)
{
    // FindRosterId leaves tqRoster on the row it found, and the shift is read from there.
    return FindRosterId(companyId, fdid, day) > 0 ? trimmedText(tqRoster, "SHIFTCDE") : QString();
}

int TdmStationDuties::DutyRosterKey() const
{
    return dutyRosterId();
}

// Wraps buildDutyRoster, whose helpers open transactions of their own within this one. Any
// exception takes the whole build back and is passed on to the caller.
void TdmStationDuties::BuildDutyRoster(const QString& companyId, const QString& fdid,
                                       const QString& shift, QDate day)
{
    // One build, one transaction: a failure leaves no half-built duty roster.
    Transaction transaction(tqDutyroster.database());
    try {
        buildDutyRoster(companyId, fdid, shift, day);
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        // What the lists hold may be gone with the transaction.
        if (tqDutyroster.isOpen())
            tqDutyroster.cancelUpdates();
        // The key may belong to a roster that has just been rolled back, so the query is set to 0
        // and closed before anything opens it again.
        tqDutyroster.paramByName(QStringLiteral("DUTY_ROSTER_ID")).setValue(0);
        tqDutyroster.close();
        throw;
    }
}

// Works in three steps: find or create the roster, add the duties it lacks, then add the people of
// the work roster who are not on the crew. What is already there is skipped in each step, so
// building an existing roster again only completes it.
void TdmStationDuties::buildDutyRoster(const QString& companyId, const QString& fdid,
                                       const QString& shift, QDate day)
{
    if (!FindDutyRoster(companyId, fdid, shift, day))
        CreateDutyRoster(companyId, fdid, shift, day);
    // Searched again after creating, so that the master stands on the stored row and the steps
    // below read its key and date from there.
    if (!FindDutyRoster(companyId, fdid, shift, day)) {
        Messages::show(MessageKind::Plain, QString(), QStringLiteral("Build Failed"),
                       QMessageBox::Ok);
        return;
    }
    const int dutyRoster = dutyRosterId();
    const QDate rosterDay = field(tqDutyroster, "DUTY_ROSTER_DATE").asDate();
    const QString weekday = weekdayName(rosterDay);
    openIfClosed(wwtqDutyCodes);
    openIfClosed(tqDailyDuties);
    openIfClosed(wwtqDutyPerformed);
    openIfClosed(wwtqduty_Crew);

    // Each code goes on the duty roster once, whether it is a default, due, or both.
    const QSet<QString> known = columnTexts(wwtqDutyCodes, "DUTY_CODE");
    QSet<QString> onRoster = columnTexts(wwtqDutyPerformed, "DUTY_CODE");
    QStringList toAdd;
    // Takes codes that are in the code list and not yet on the roster. With A already there,
    // defaults A and B and due codes B and C, toAdd ends as B, C: the defaults come first and B
    // goes in once.
    auto addOnce = [&](const QString& code) {
        if (!known.contains(code) || onRoster.contains(code))
            return;
        onRoster.insert(code);
        toAdd << code;
    };
    for (const QString& code : DailyDefaultCodes(weekday, companyId, fdid))
        addOnce(code);
    const int codeIndex = field(wwtqDutyCodes, "DUTY_CODE").index();
    const int startIndex = field(wwtqDutyCodes, "DUE_DATE").index();
    const int frequencyIndex = field(wwtqDutyCodes, "FREQUENCY").index();
    // Code rows inserted but not yet saved are left out of the schedule check.
    for (int row = 0; row < wwtqDutyCodes.recordCount(); ++row)
        if (wwtqDutyCodes.updateStatusAt(row) != UpdateStatus::Inserted &&
            DutyFallsDue(wwtqDutyCodes.valueAt(row, startIndex),
                         wwtqDutyCodes.valueAt(row, frequencyIndex), rosterDay))
            addOnce(Unpadded(wwtqDutyCodes.valueAt(row, codeIndex).toString()));
    if (!toAdd.isEmpty()) {
        // The duties are written through a module of its own, not through the list on show, which
        // is therefore refreshed afterwards. The roster is opened first because SaveDuty takes its
        // key from the module.
        TdmDutyPerformed duties;
        duties.OpenDutyRoster(dutyRoster);
        // Key 0 makes a new duty; person 0 leaves it unassigned, so SaveDuty adds no crew row for
        // it.
        for (const QString& code : toAdd)
            duties.SaveDuty(0, 0, 0.0, false, code);
        wwtqDutyPerformed.refresh();
    }

    const int roster = FindRosterId(companyId, fdid, rosterDay);
    // Without a work roster for the day there are no people to copy, and the duties added above
    // stay.
    if (roster <= 0)
        return;
    tqRosterEmployee.close();
    tqRosterEmployee.paramByName(QStringLiteral("ROSTER_ID")).setValue(roster);
    tqRosterEmployee.open();
    // Collected from the list once, then kept up to date below, so that the crew is not queried
    // again for each member.
    QSet<int> onCrew;
    const int crewPerson = field(wwtqduty_Crew, "EMPLOYEE_ID").index();
    for (int row = 0; row < wwtqduty_Crew.recordCount(); ++row)
        onCrew.insert(wwtqduty_Crew.valueAt(row, crewPerson).toInt());
    TdmDutyCrew crew;
    crew.OpenDutyRoster(dutyRoster);
    bool added = false;
    for (tqRosterEmployee.first(); !tqRosterEmployee.eof(); tqRosterEmployee.next()) {
        const int person = integer(tqRosterEmployee, "EMPLOYEE_ID");
        // A member who has left the register since the roster was made is passed over.
        if (person == 0 || onCrew.contains(person) || !crew.FindPersonById(person))
            continue;
        crew.SaveCrewMember(0, person);
        // A person listed twice on the work roster is passed over the second time.
        onCrew.insert(person);
        added = true;
    }
    // The rows were written by another module, so the list shows them only after a refresh.
    if (added)
        wwtqduty_Crew.refresh();
}

// Leaves tqPersonnel open on the first match, where callers read the person's details. The
// department is part of the search, so the same number in another department is not found.
bool TdmStationDuties::FindPersonByNumber(const QString& personnelNo, const QString& fdid)
{
    tqPersonnel.close();
    tqPersonnel.paramByName(QStringLiteral("PERSONNELNO")).setValue(Unpadded(personnelNo));
    tqPersonnel.paramByName(QStringLiteral("FDID")).setValue(Unpadded(fdid));
    tqPersonnel.open();
    return !tqPersonnel.isEmpty();
}

// Works in two steps: the id gives the personnel number and department, and these find the person
// in tqPersonnel. When the id is unknown, tqPersonnel is not touched and may still show someone
// found earlier.
bool TdmStationDuties::FindPersonById(int personId)
{
    tqPersonnelLK.close();
    tqPersonnelLK.paramByName(QStringLiteral("ID")).setValue(personId);
    tqPersonnelLK.open();
    if (tqPersonnelLK.isEmpty())
        return false;
    return FindPersonByNumber(text(tqPersonnelLK, "PERSONNELNO"), text(tqPersonnelLK, "FDID"));
}

// Both parameters are set before the query opens. With no duty roster current, the roster key is
// 0.
void TdmStationDuties::SetIndividual(int employeeId)
{
    wwtqIndividualDuty.close();
    wwtqIndividualDuty.paramByName(QStringLiteral("EMPLOYEE_ID")).setValue(employeeId);
    wwtqIndividualDuty.paramByName(QStringLiteral("DUTY_ROSTER_ID")).setValue(dutyRosterId());
    wwtqIndividualDuty.open();
}

void TdmStationDuties::PostDutyRoster()
{
    postIfEditing(tqDutyroster);
}

// Looks at the code list and the daily defaults as well as the duty roster, so true does not mean
// that SaveDutyRoster has a roster to write. A row still being edited has to be posted first.
bool TdmStationDuties::HasPendingUpdates() const
{
    for (const Query* query : {&wwtqDutyCodes, &tqDailyDuties, &tqDutyroster})
        if (query->isOpen() && query->updatesPending())
            return true;
    return false;
}

void TdmStationDuties::SaveDutyRoster()
{
    if (!HasPendingUpdates())
        return;
    if (tqDutyroster.isOpen() && tqDutyroster.updatesPending()) {
        Transaction transaction(tqDutyroster.database());
        // The update, the fresh copy for later checks and the commit belong to one transaction;
        // without that copy, a later delete would compare the roster with values from before this
        // save.
        tqDutyroster.applyUpdates();
        // The row as this save wrote it (locked by it until the commit) is the one read.
        rosterAsRead_.read({{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId()}});
        transaction.commit();
    }
    // The database already holds the row at this point; what can fail here is settling the query's
    // own pending changes. The user is told and the exception still goes on.
    try {
        tqDutyroster.commitUpdates();
    } catch (...) {
        Messages::error(QStringLiteral("Cannot commit master update."));
        throw;
    }
}

void TdmStationDuties::SaveChanges()
{
    if (!tqDutyroster.isOpen())
        return;
    // Posting comes first: a row still in edit state has to become a pending update before it can
    // be applied.
    PostDutyRoster();
    SaveDutyRoster();
}

// An open edit is cancelled before the posted changes are dropped, so neither kind is left behind.
void TdmStationDuties::CancelChanges()
{
    if (!tqDutyroster.isOpen())
        return;
    if (tqDutyroster.isEditing())
        tqDutyroster.cancel();
    tqDutyroster.revertDeletedRecords();
    tqDutyroster.cancelUpdates();
}

void TdmStationDuties::DeleteDutyRoster()
{
    const int dutyRoster = dutyRosterId();
    if (dutyRoster == 0)
        return;
    // Unposted input is dropped, since the row it belongs to is about to go.
    if (tqDutyroster.isEditing())
        tqDutyroster.cancel();
    {
        const QVariantMap key{{QStringLiteral("DUTY_ROSTER_ID"), dutyRoster}};
        Transaction transaction(tqDutyroster.database());
        // The duties and crew go before the roster row they belong to. Each set must have been
        // read for this key, so the lists have to have been opened on this roster; a refusal on
        // any of them leaves all three in place.
        for (RecordAsRead* rows : {&dutiesAsRead_, &crewAsRead_, &rosterAsRead_}) {
            rows->requireReadWith(key);
            rows->removeAll();
        }
        transaction.commit();
    }
    tqDutyroster.cancelUpdates();
    // The rows were removed without going through this query, so it has to read again to stop
    // showing the deleted roster.
    tqDutyroster.refresh();
    SaveChanges();
}

// Besides answering, it moves the code list to the row found, which DescriptionOfCode depends on.
// When nothing matches, the current row stays where it was. Trailing blanks do not count, so a
// padded code from the table equals the typed one.
bool TdmStationDuties::DutyCodeExists(const QString& code)
{
    openIfClosed(wwtqDutyCodes);
    const int index = field(wwtqDutyCodes, "DUTY_CODE").index();
    for (int row = 0; row < wwtqDutyCodes.recordCount(); ++row)
        if (SameDutyText(wwtqDutyCodes.valueAt(row, index), code)) {
            wwtqDutyCodes.setRecNo(row);
            return true;
        }
    return false;
}

QString TdmStationDuties::DescriptionOfCode(const QString& code)
{
    return DutyCodeExists(code) ? trimmedText(wwtqDutyCodes, "DESCRIPTION") : QString();
}

// Filters the loaded rows instead of querying again, and reads them by number, so the current row
// does not move. The codes come back without trailing blanks, ready to be compared or stored, in
// the order of their default keys.
QStringList TdmStationDuties::DailyDefaultCodes(const QString& weekday, const QString& companyId,
                                                const QString& fdid)
{
    openIfClosed(tqDailyDuties);
    const int day = field(tqDailyDuties, "DAILYDEFAULTDUTYDAY").index();
    const int company = field(tqDailyDuties, "COMPANY_ID").index();
    const int department = field(tqDailyDuties, "FDID").index();
    const int code = field(tqDailyDuties, "DUTY_CODE").index();
    QStringList codes;
    for (int row = 0; row < tqDailyDuties.recordCount(); ++row)
        if (SameDutyText(tqDailyDuties.valueAt(row, day), weekday) &&
            SameDutyText(tqDailyDuties.valueAt(row, company), companyId) &&
            SameDutyText(tqDailyDuties.valueAt(row, department), fdid))
            codes << Unpadded(tqDailyDuties.valueAt(row, code).toString());
    return codes;
}

bool TdmStationDuties::DailyDefaultExists(const QString& code, const QString& weekday,
                                          const QString& companyId, const QString& fdid)
{
    return DailyDefaultCodes(weekday, companyId, fdid).contains(Unpadded(code));
}

// Does nothing when the weekday already has the code, so a repeated code gives one row. The new
// row is left unposted; ReplaceDailyDefaults posts the last one before it applies the changes.
void TdmStationDuties::AddDailyDefault(const QString& code, const QString& weekday,
                                       const QString& companyId, const QString& fdid)
{
    if (DailyDefaultExists(code, weekday, companyId, fdid))
        return;
    tqDailyDuties.append();
    field(tqDailyDuties, "DAILYDEFAULTDUTYDAY").setValue(Unpadded(weekday));
    field(tqDailyDuties, "DUTY_CODE").setValue(Unpadded(code));
    field(tqDailyDuties, "COMPANY_ID").setValue(Unpadded(companyId));
    field(tqDailyDuties, "FDID").setValue(Unpadded(fdid));
}

void TdmStationDuties::DeleteDailyDefaults(const QString& weekday, const QString& companyId,
                                           const QString& fdid)
{
    openIfClosed(tqDailyDuties);
    // A row still being edited is posted first, so the walk below meets it like the others.
    postIfEditing(tqDailyDuties);
    // The loop steps forward only past rows it keeps: after a removal the following row has become
    // current, and a further step would skip it. With rows 1 and 2 both matching, row 2 would
    // otherwise survive.
    for (tqDailyDuties.first(); !tqDailyDuties.eof();) {
        if (SameDutyText(field(tqDailyDuties, "DAILYDEFAULTDUTYDAY").value(), weekday) &&
            SameDutyText(field(tqDailyDuties, "COMPANY_ID").value(), companyId) &&
            SameDutyText(field(tqDailyDuties, "FDID").value(), fdid))
            tqDailyDuties.remove();
        else
            tqDailyDuties.next();
    }
}

// Deletes the weekday's defaults and adds the given codes, so an empty list simply clears the
// weekday. The old rows must go first, or AddDailyDefault would find the codes there and skip
// them.
void TdmStationDuties::ReplaceDailyDefaults(const QString& weekday, const QString& companyId,
                                            const QString& fdid, const QStringList& codes)
{
    // The new keys are drawn in the same transaction: one commit for the whole weekday.
    try {
        Transaction transaction(tqDailyDuties.database());
        DeleteDailyDefaults(weekday, companyId, fdid);
        for (const QString& code : codes)
            AddDailyDefault(code, weekday, companyId, fdid);
        // Posts the last row added, which would otherwise be missing from the updates applied
        // next.
        postIfEditing(tqDailyDuties);
        if (tqDailyDuties.updatesPending())
            tqDailyDuties.applyUpdates();
        transaction.commit();
    } catch (...) {
        // Opening the list may itself have failed, so it is checked before cancelling. Cancelling
        // puts the old defaults back into the list, matching the database after the failed
        // transaction.
        if (tqDailyDuties.isOpen()) {
            if (tqDailyDuties.isEditing())
                tqDailyDuties.cancel();
            tqDailyDuties.cancelUpdates();
        }
        throw;
    }
    // Comes after the commit and outside the try, so the pending changes are not settled before
    // the database has stored them.
    tqDailyDuties.commitUpdates();
}

} // namespace fire
