/*
 * Checks, builds and deletes a department's rosters of one day, the last two through stored
 * procedures. Days go to the database as date and time at midnight, and department ids are trimmed
 * before they are used as a parameter or a search value. No transaction is started here, so a
 * caller that needs a delete and a build to stand or fall together has to open one around both
 * calls.
 */
#include "personnel/roster/TdmRosterBuild.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/FailureReason.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <stdexcept>

namespace fire {

TdmRosterBuild* dmRosterBuild = nullptr;

namespace {

QDateTime midnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

TdmRosterBuild::TdmRosterBuild(QObject* parent)
    : QObject(parent), spBuildRoster(fireDatabase, QStringLiteral("BUILD_ROSTER")),
      spDeleteRoster(fireDatabase, QStringLiteral("DELETE_ROSTER"))
{
    setObjectName(QStringLiteral("dmRosterBuild"));
    spBuildRoster.setObjectName(QStringLiteral("spBuildRoster"));
    spDeleteRoster.setObjectName(QStringLiteral("spDeleteRoster"));
    define(tqCompany, fireDatabase, "tqCompany", QStringLiteral("SELECT * FROM STATION"));
    // Rosters are whole days; a roster stored with a time of day still counts for its day.
    define(tqRosterDay, fireDatabase, "tqRosterDay",
           QStringLiteral("SELECT FIRST 1 ROSTER_ID FROM ROSTER WHERE ROSTER_DATE >= :DAYSTART "
                          "AND ROSTER_DATE < :NEXTDAY AND FDID = :FDID AND ROSTER_ID <> 0"));
}

TdmRosterBuild::~TdmRosterBuild()
{
    tqCompany.close();
    tqRosterDay.close();
    // Cleared only when it still points at this instance, so destroying an older instance does not
    // wipe out the pointer to a newer one.
    if (dmRosterBuild == this)
        dmRosterBuild = nullptr;
}

// The day is a half-open span: for 5 March, DAYSTART is 5 March 00:00 and NEXTDAY is 6 March
// 00:00, so a roster stored at 5 March 18:30 counts and one at 6 March 00:00 does not. A row with
// ROSTER_ID 0 never counts as a roster.
bool TdmRosterBuild::RosterExists(const QString& fdid, const QDate& date)
{
    Query& rosters = tqRosterDay;
    rosters.close();
    rosters.paramByName(QStringLiteral("DAYSTART")).setValue(midnight(date));
    rosters.paramByName(QStringLiteral("NEXTDAY")).setValue(midnight(date.addDays(1)));
    rosters.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
    rosters.open();
    // Has to be read before the close below, which gives up the result.
    const bool found = !rosters.isEmpty();
    rosters.close();
    return found;
}

void TdmRosterBuild::BuildRoster(const QString& fdid, const QString& shift, const QDate& date)
{
    try {
        spBuildRoster.paramByName(QStringLiteral("ROSTER_DATE")).setValue(midnight(date));
        spBuildRoster.paramByName(QStringLiteral("SHIFT")).setValue(shift);
        spBuildRoster.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
        spBuildRoster.execProc();
    } catch (const std::exception& e) {
        qCWarning(lcData) << "building the rosters failed:" << e.what();
        // Raised again after logging, so a caller's commit is skipped and the day is not reported
        // as built.
        throw FailureReason::because(QStringLiteral("Failed to Build Roster for") + DateText(date) +
                                         QStringLiteral(" shift") + shift,
                                     e);
    }
}

void TdmRosterBuild::DeleteRoster(const QString& fdid, const QDate& date)
{
    spDeleteRoster.paramByName(QStringLiteral("ROSTER_DATE")).setValue(midnight(date));
    spDeleteRoster.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
    spDeleteRoster.execProc();
}

bool TdmRosterBuild::HasStations(const QString& fdid)
{
    // Opened on first use and closed by this class only in the destructor, so later calls just
    // search the open list.
    if (!tqCompany.isOpen())
        tqCompany.open();
    if (tqCompany.locate(QStringLiteral("FDID"), fdid.trimmed()))
        return true;
    Messages::information(QStringLiteral("FDID ") + fdid +
                          QStringLiteral(" was not found in the Company Table"));
    return false;
}

QString TdmRosterBuild::DateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace fire
