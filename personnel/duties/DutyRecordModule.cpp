/*
 * Holds the data behind the editing of a crew or duty row: one duty roster, its crew rows and the
 * person looked up last. The duty roster has to be opened first, since new crew rows take its key
 * and the picker starts on its date and department. A lookup leaves its row in tqPerson, and the
 * person getters read that row until the next lookup replaces it. Crew changes wait as pending
 * updates until applyCrew writes them in one transaction.
 */
#include "personnel/duties/DutyRecordModule.h"

#include "personnel/duties/DutyTables.h"
#include "personnel/duties/DutyText.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

DutyRecordModule::DutyRecordModule(const char* name, const QString& crewSql, QObject* parent)
    : QObject(parent), PersonnelBrowser(this)
{
    setObjectName(QString::fromLatin1(name));
    define(tqDutyRoster, fireDatabase, "tqDutyRoster",
           QStringLiteral("SELECT * FROM DUTYROSTER WHERE DUTY_ROSTER_ID = :DUTY_ROSTER_ID"));
    define(tqDutyCrew, fireDatabase, "tqDutyCrew", crewSql, true);
    DutyTable::Crew().attach(tqDutyCrew, usqlDutyCrew);
    // A new crew row gets its own key and that of the duty roster open at that moment. With none
    // open DutyRosterId gives 0, so the duty roster must be opened before a row is added.
    tqDutyCrew.onNewRecord = [this](DataSet& crew) {
        field(crew, "DUTY_CREW_ID").setValue(nextKey(fireDatabase, "GET_DUTY_CREW_ID"));
        field(crew, "DUTY_ROSTER_ID").setValue(DutyRosterId());
    };
    define(tqLocCrew, fireDatabase, "tqLocCrew",
           QStringLiteral("SELECT EMPLOYEE_ID, DUTY_CREW_ID FROM DUTY_CREW WHERE EMPLOYEE_ID = "
                          ":EMPLOYEE_ID AND DUTY_ROSTER_ID = :DUTY_ROSTER_ID"));
    // It has no statement yet, because findPerson sets one for each kind of search before opening
    // it.
    define(tqPerson, fireDatabase, "tqPerson", QString());
    PersonnelBrowser.DataBaseName = fireDatabase;
    PersonnelBrowser.ViewAll = false;
}

DutyRecordModule::~DutyRecordModule() = default;

void DutyRecordModule::openWith(Query& query, const QVariantMap& params)
{
    // Closed first, so that the open below runs the statement with the new values.
    query.close();
    for (auto it = params.begin(); it != params.end(); ++it)
        query.paramByName(it.key()).setValue(it.value());
    query.open();
}

bool DutyRecordModule::OpenDutyRoster(int dutyRosterId)
{
    openWith(tqDutyRoster, {{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId}});
    return !tqDutyRoster.isEmpty();
}

int DutyRecordModule::DutyRosterId() const
{
    return onRow(tqDutyRoster) ? integer(tqDutyRoster, "DUTY_ROSTER_ID") : 0;
}

QString DutyRecordModule::DutyRosterFDID() const
{
    return onRow(tqDutyRoster) ? Unpadded(text(tqDutyRoster, "FDID")) : QString();
}

bool DutyRecordModule::findPerson(const QString& where, const QVariantMap& params)
{
    // The condition becomes part of the statement while the values go in as parameters, so where
    // must stay a fixed text. When several people match, the order makes the one with the lowest
    // ID the current row.
    tqPerson.setSql(QStringLiteral("SELECT ID, PERSONNELNO, COMPANY_ID, LAST_NAME, FIRST_NAME "
                                   "FROM PERSONNELNAME WHERE ") +
                    where + QStringLiteral(" ORDER BY ID"));
    openWith(tqPerson, params);
    return !tqPerson.isEmpty();
}

bool DutyRecordModule::FindPersonById(int personId)
{
    return findPerson(QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), personId}});
}

bool DutyRecordModule::FindPersonByNumber(const QString& personnelNo, const QString& fdid)
{
    return findPerson(QStringLiteral("PERSONNELNO = :PERSONNELNO AND FDID = :FDID"),
                      {{QStringLiteral("PERSONNELNO"), Unpadded(personnelNo).trimmed()},
                       {QStringLiteral("FDID"), Unpadded(fdid)}});
}

int DutyRecordModule::PersonId() const
{
    return onRow(tqPerson) ? integer(tqPerson, "ID") : 0;
}

QString DutyRecordModule::PersonnelNo() const
{
    return onRow(tqPerson) ? trimmedText(tqPerson, "PERSONNELNO") : QString();
}

QString DutyRecordModule::FirstName() const
{
    return onRow(tqPerson) ? trimmedText(tqPerson, "FIRST_NAME") : QString();
}

QString DutyRecordModule::LastName() const
{
    return onRow(tqPerson) ? trimmedText(tqPerson, "LAST_NAME") : QString();
}

int DutyRecordModule::PickPerson()
{
    // Needs a duty roster row: the date is read without the onRow check the getters make.
    PersonnelBrowser.SelectedDate = field(tqDutyRoster, "DUTY_ROSTER_DATE").asDate();
    PersonnelBrowser.FDID = DutyRosterFDID();
    PersonnelBrowser.ViewAll = false;
    if (!PersonnelBrowser.Execute() || PersonnelBrowser.Selected.isEmpty())
        return 0;
    // Only the first of several chosen people counts. A key that is not a number becomes 0, the
    // same answer as a cancelled picker.
    return PersonnelBrowser.Selected.first().toInt();
}

void DutyRecordModule::applyCrew()
{
    // A row still being edited is posted first, so that its change counts among the pending ones.
    if (tqDutyCrew.isEditing())
        tqDutyCrew.post();
    if (!tqDutyCrew.updatesPending())
        return;
    // An exception from applyUpdates skips the commit and goes on to the caller.
    Transaction transaction(tqDutyCrew.database());
    tqDutyCrew.applyUpdates();
    transaction.commit();
}

} // namespace fire
