/*
 * Edits one duty of a duty roster and puts its person on the crew along with it. LoadDuty opens
 * the row for editing and SaveDuty writes that same row, or appends one when none is found, then
 * adds a missing crew row in the same transaction. The base class holds the roster, so
 * OpenDutyRoster comes before SaveDuty. RemoveDuty does not use the duty query at all: it deletes
 * through the rows the caller's list has read.
 */
#include "personnel/duties/TdmDutyPerformed.h"

#include "personnel/duties/DutyTables.h"
#include "personnel/duties/DutyText.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

#include <stdexcept>

namespace fire {

// The crew query given to the base class is keyed by person, not by crew row, because addCrewRow
// asks whether that person is already on the roster's crew.
TdmDutyPerformed::TdmDutyPerformed(QObject* parent)
    : DutyRecordModule("dmDutyPerformed",
                       QStringLiteral("SELECT * FROM DUTY_CREW_VIEW WHERE DUTY_ROSTER_ID = "
                                      ":DUTY_ROSTER_ID AND EMPLOYEE_ID = :EMPLOYEE_ID"),
                       parent)
{
    define(tqDutyPerformed, fireDatabase, "tqDutyPerformed",
           QStringLiteral("SELECT * FROM DUTY_PERFORMED_VIEW WHERE DUTY_ROSTER_ID = "
                          ":DUTY_ROSTER_ID AND DUTY_PERFORMED_ID = :DUTY_PERFORMED_ID"),
           true);
    DutyTable::Performed().attach(tqDutyPerformed, usqlDutyPerformed);
    tqDutyPerformed.onNewRecord = [this](DataSet& duty) {
        field(duty, "DUTY_PERFORMED_ID").setValue(nextKey(fireDatabase, "GET_DUTYPERFORMED_ID"));
        field(duty, "DUTY_ROSTER_ID").setValue(DutyRosterId());
    };
    define(tqCode, fireDatabase, "tqCode",
           QStringLiteral("SELECT DUTY_ID, DUTY_CODE, DESCRIPTION FROM STATIONDUTY_CODES WHERE "
                          "DUTY_CODE = :DUTY_CODE"));
}

TdmDutyPerformed::~TdmDutyPerformed() = default;

bool TdmDutyPerformed::LoadDuty(int dutyRosterId, int dutyId)
{
    openWith(tqDutyPerformed, {{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId},
                               {QStringLiteral("DUTY_PERFORMED_ID"), dutyId}});
    if (tqDutyPerformed.isEmpty())
        return false;
    tqDutyPerformed.edit();
    const int person = integer(tqDutyPerformed, "EMPLOYEE_ID");
    // The change stays in the row being edited, so it is stored only if the duty is saved
    // afterwards.
    if (person != 0 && !FindPersonById(person))
        field(tqDutyPerformed, "EMPLOYEE_ID").setValue(0);
    return true;
}

void TdmDutyPerformed::SaveDuty(int dutyId, int personId, double timeSpent, bool completed,
                                const QString& code)
{
    const int dutyRoster = DutyRosterId();
    // A duty still open from LoadDuty is not read again: a fresh read would replace the values
    // read then, and a change made elsewhere in between would go unnoticed.
    const bool loaded = dutyId != 0 && onRow(tqDutyPerformed) &&
                        integer(tqDutyPerformed, "DUTY_PERFORMED_ID") == dutyId &&
                        integer(tqDutyPerformed, "DUTY_ROSTER_ID") == dutyRoster;
    if (loaded) {
        if (!tqDutyPerformed.isEditing())
            tqDutyPerformed.edit();
    } else if (!LoadDuty(dutyRoster, dutyId)) {
        // LoadDuty found no row, as for a new duty, but has left the query open for the append.
        tqDutyPerformed.append();
    }
    field(tqDutyPerformed, "DUTY_CODE").setValue(Unpadded(code));
    field(tqDutyPerformed, "TIME_SPENT").setValue(timeSpent);
    field(tqDutyPerformed, "COMPLETED").setValue(completed ? 1 : 0);
    field(tqDutyPerformed, "EMPLOYEE_ID").setValue(personId);
    tqDutyPerformed.post();
    try {
        Transaction transaction(tqDutyPerformed.database());
        if (tqDutyPerformed.updatesPending())
            tqDutyPerformed.applyUpdates();
        // Written in the duty's own transaction, so a failing crew row takes the duty back too.
        // Person 0, an unassigned duty, adds no crew row.
        if (addCrewRow(dutyRoster, personId))
            applyCrew();
        transaction.commit();
    } catch (...) {
        tqDutyPerformed.cancelUpdates();
        CancelChanges();
        throw;
    }
    // The pending changes of both queries are settled only after the database commit, since until
    // then the catch block must be able to cancel them.
    tqDutyPerformed.commitUpdates();
    tqDutyCrew.commitUpdates();
    savedDutyId_ = integer(tqDutyPerformed, "DUTY_PERFORMED_ID");
}

bool TdmDutyPerformed::addCrewRow(int dutyRosterId, int personId)
{
    if (dutyRosterId == 0 || personId == 0)
        return false;
    openWith(tqDutyCrew, {{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId},
                          {QStringLiteral("EMPLOYEE_ID"), personId}});
    if (tqDutyCrew.isEmpty()) {
        tqDutyCrew.append();
        field(tqDutyCrew, "DUTY_ROSTER_ID").setValue(dutyRosterId);
        field(tqDutyCrew, "EMPLOYEE_ID").setValue(personId);
        tqDutyCrew.post();
    }
    // True says that the crew query is open for this person, not that a row was added.
    return true;
}

void TdmDutyPerformed::RemoveDuty(int dutyRosterId, int dutyId, RecordAsRead& dutiesShown)
{
    if (!OpenDutyRoster(dutyRosterId))
        throw std::runtime_error("DBDUTYPERFORMED-Duty Roster not found");
    // The rows must have been read for this same roster, otherwise dutyId would be looked for
    // among another roster's duties.
    if (!dutiesShown.isReadWith({{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId}}))
        throw std::runtime_error("DBDUTYPERFORMED-Duty Performed not found");
    // Not read again: only the duty as the list showed it goes.
    dutiesShown.removeRow({dutyId});
}

bool TdmDutyPerformed::PickDutyPerson()
{
    const int person = PickPerson();
    return person != 0 && FindPersonById(person);
}

bool TdmDutyPerformed::DutyCodeExists(const QString& code)
{
    // Trailing blanks are cut as SaveDuty cuts them before storing. The query stays open on the
    // row found, which CodeDescription reads.
    openWith(tqCode, {{QStringLiteral("DUTY_CODE"), Unpadded(code)}});
    return !tqCode.isEmpty();
}

QString TdmDutyPerformed::CodeDescription() const
{
    return onRow(tqCode) ? trimmedText(tqCode, "DESCRIPTION") : QString();
}

void TdmDutyPerformed::CancelChanges()
{
    for (Query* query : {&tqDutyPerformed, &tqDutyCrew}) {
        // Either query may not have been opened yet, as when the user cancels before any save, so
        // closed ones are passed over.
        if (!query->isOpen())
            continue;
        if (query->isEditing())
            query->cancel();
        query->cancelUpdates();
    }
}

} // namespace fire
