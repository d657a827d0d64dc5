/*
 * Reads, writes and removes one crew row of a duty roster. LoadCrewMember keeps a copy of the row
 * in loadedAsRead_ and opens it in tqDutyCrew; SaveCrewMember checks a changed row against that
 * copy inside its transaction, so changing a row needs a load first, while adding one does not.
 * The roster worked on is the one the base class holds, so OpenDutyRoster comes before adding a
 * row or asking IsOnCrew. A failed write drops the pending row and reaches the caller as an
 * exception.
 */
#include "personnel/duties/TdmDutyCrew.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/FailureReason.h"
#include "platform/data/RecordKind.h"
#include "platform/data/UpdateSql.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <stdexcept>

namespace fire {

namespace {

const RecordKind crewRow("crew row of a duty roster",
                         {QStringLiteral("DUTY_ROSTER_ID"), QStringLiteral("DUTY_CREW_ID")},
                         [](RecordAsRead& rows) {
                             rows.rows(QStringLiteral("DUTY_CREW"),
                                       {QStringLiteral("DUTY_CREW_ID")},
                                       QStringLiteral("DUTY_ROSTER_ID = :DUTY_ROSTER_ID AND "
                                                      "DUTY_CREW_ID = :DUTY_CREW_ID"));
                         });

QVariantMap crewKeys(int dutyRosterId, int crewId)
{
    return {{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId},
            {QStringLiteral("DUTY_CREW_ID"), crewId}};
}

} // namespace

TdmDutyCrew::TdmDutyCrew(QObject* parent)
    : DutyRecordModule("dmDutyCrew",
                       QStringLiteral("SELECT * FROM DUTY_CREW_VIEW WHERE DUTY_ROSTER_ID = "
                                      ":DUTY_ROSTER_ID AND DUTY_CREW_ID = :DUTY_CREW_ID"),
                       parent)
{
    crewRow.describe(loadedAsRead_);
}

TdmDutyCrew::~TdmDutyCrew() = default;

bool TdmDutyCrew::LoadCrewMember(int dutyRosterId, int crewId)
{
    // Before the row: what the dialog shows is never older than what was read.
    loadedAsRead_.read(crewKeys(dutyRosterId, crewId));
    openWith(tqDutyCrew, crewKeys(dutyRosterId, crewId));
    if (tqDutyCrew.isEmpty())
        return false;
    FindPersonById(integer(tqDutyCrew, "EMPLOYEE_ID"));
    return true;
}

int TdmDutyCrew::loadedCrewId() const
{
    // With no current row the answer is 0, the same value SaveCrewMember takes for a new row.
    return onRow(tqDutyCrew) ? integer(tqDutyCrew, "DUTY_CREW_ID") : 0;
}

bool TdmDutyCrew::SaveCrewMember(int crewId, int personId)
{
    const int dutyRoster = DutyRosterId();
    const bool stored = crewId != 0;
    if (stored) {
        // The row as loaded, or none: a row another workstation deleted is not made anew.
        if (!onRow(tqDutyCrew) || loadedCrewId() != crewId)
            throw FailureReason::because(QStringLiteral("Failed to update DutyCrew"),
                                         DatabaseError(UpdateSql::recordChangedText()));
        tqDutyCrew.edit();
    } else {
        // Key 0 stands for a new row; the query is opened here to have somewhere to append.
        openWith(tqDutyCrew, crewKeys(dutyRoster, 0));
        tqDutyCrew.append();
    }
    // The row is already in edit or insert state here, so a refused person must cancel it before
    // the throw.
    if (!FindPersonById(personId)) {
        tqDutyCrew.cancel();
        throw std::runtime_error("DBDUTYCREW-Not a valid PersonnelNumber");
    }
    try {
        field(tqDutyCrew, "EMPLOYEE_ID").setValue(personId);
        Transaction transaction(tqDutyCrew.database());
        if (stored) {
            // The copy must have been read for this same roster and crew key. Locking it within
            // the transaction keeps other workstations from changing the row between the check and
            // the write.
            loadedAsRead_.requireReadWith(crewKeys(dutyRoster, crewId));
            loadedAsRead_.lockAsRead();
        }
        applyCrew();
        transaction.commit();
        tqDutyCrew.commitUpdates();
    } catch (const std::exception& e) {
        qCWarning(lcData) << "writing a crew row failed:" << e.what();
        if (tqDutyCrew.isEditing())
            tqDutyCrew.cancel();
        tqDutyCrew.cancelUpdates();
        throw FailureReason::because(QStringLiteral("Failed to update DutyCrew"), e);
    }
    // Taken from the row itself, because crewId is 0 for a new one.
    savedCrewId_ = loadedCrewId();
    return true;
}

// If the crew row names employee 12, the duties shown for 12 go to employee 0 and not completed,
// the duties of others keep their values, and then the crew row is removed.
void TdmDutyCrew::RemoveCrewMember(int dutyRosterId, int crewId, RecordAsRead& dutiesShown)
{
    if (!OpenDutyRoster(dutyRosterId))
        throw std::runtime_error("DBDUTYCREW-Duty Roster not found");
    if (!LoadCrewMember(dutyRosterId, crewId))
        throw std::runtime_error("DBDUTYCREW-Could not find Crew member");
    try {
        Transaction transaction(tqDutyCrew.database());
        dutiesShown.requireReadWith({{QStringLiteral("DUTY_ROSTER_ID"), dutyRosterId}});
        // Only the duties as the lists showed them are unassigned.
        dutiesShown.rewriteWhere(
            0, QStringLiteral("EMPLOYEE_ID = 0, COMPLETED = 0"),
            QStringLiteral("EMPLOYEE_ID = :EMPLOYEE_ID"),
            {{QStringLiteral("EMPLOYEE_ID"), integer(tqDutyCrew, "EMPLOYEE_ID")}});
        tqDutyCrew.remove();
        applyCrew();
        transaction.commit();
    } catch (...) {
        tqDutyCrew.cancelUpdates();
        throw;
    }
    // Stands outside the try: once the transaction is committed, cancelUpdates must not bring the
    // removed row back into the query.
    tqDutyCrew.commitUpdates();
}

bool TdmDutyCrew::IsOnCrew(int personId)
{
    openWith(tqLocCrew, {{QStringLiteral("EMPLOYEE_ID"), personId},
                         {QStringLiteral("DUTY_ROSTER_ID"), DutyRosterId()}});
    // The loaded row does not count: with crew row 5 open, its own person is no clash, but row 8
    // for the same person is. With no row loaded, any row of the person counts.
    const int loaded = loadedCrewId();
    for (tqLocCrew.first(); !tqLocCrew.eof(); tqLocCrew.next()) {
        if (integer(tqLocCrew, "DUTY_CREW_ID") != loaded) {
            Messages::show(MessageKind::Plain, QString(),
                           QStringLiteral("Employee is already rostered "), QMessageBox::Ok);
            return true;
        }
    }
    return false;
}

bool TdmDutyCrew::PickCrewMember()
{
    const int person = PickPerson();
    // Someone already on the crew counts as nobody picked; IsOnCrew has told the user by then.
    if (person == 0 || IsOnCrew(person))
        return false;
    return FindPersonById(person);
}

bool TdmDutyCrew::FindPersonByNumber(const QString& personnelNo)
{
    return DutyRecordModule::FindPersonByNumber(personnelNo, DutyRosterFDID());
}

void TdmDutyCrew::CancelChanges()
{
    if (!tqDutyCrew.isOpen())
        return;
    if (tqDutyCrew.isEditing())
        tqDutyCrew.cancel();
    tqDutyCrew.cancelUpdates();
}

} // namespace fire
