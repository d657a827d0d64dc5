/*
 * Opens an incident, or one of its module windows, after deciding whether the current user may
 * edit it. DispatchIncident picks a path from FormType and Process. Paths to a stored incident go
 * through openExistingMaster, which puts the shared master query on the handler's key, and then
 * editable, which reads USERID from that row. The incident paths write an audit row and run the
 * window with the master still open; the module path copies the key and times into a
 * ModuleOpenRequest and closes the master before launching. Helpers that read the master row need
 * it open.
 */
#include "incidents/handler/TIncidentHandler.h"
#include "platform/data/Database.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "incidents/apparatus/ApparatusLaunchers.h"
#include "incidents/arson/ArsonLaunchers.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TIncidentNumbering.h"
#include "incidents/ems/EMSLaunchers.h"
#include "incidents/handler/IncidentAuditTrail.h"
#include "incidents/hazmat/HazMatLaunchers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

namespace fire {

const QString TIncidentHandler::EditableCaption =
    QStringLiteral("NFIRS 5.0 Incident File Maintenance");
const QString TIncidentHandler::ViewOnlyCaption =
    QStringLiteral("NFIRS 5.0 Incident File Maintenance - View Incident Only");
const QString TIncidentHandler::NoLongerExists = QStringLiteral("This incident no longer exists.");

namespace {

const QString notYetAvailable = QStringLiteral("This feature is not yet available.");
// Item (0,13) of incident reporting: editing other users' incidents.
constexpr int incidentModule = 0;
constexpr int editOthersItem = 13;

// Drops an unsaved insert or edit of the master and closes it, also when an error passes.
class CloseMasterAfterwards {
public:
    explicit CloseMasterAfterwards(Query& master) : master_(master) {}
    // The cancel comes before the close, so a row still in insert or edit is given up first; a row
    // already posted is just closed.
    ~CloseMasterAfterwards()
    {
        if (master_.isEditing())
            master_.cancel();
        master_.close();
    }
    // A copy would cancel and close the same query a second time when it went out of scope.
    CloseMasterAfterwards(const CloseMasterAfterwards&) = delete;
    CloseMasterAfterwards& operator=(const CloseMasterAfterwards&) = delete;

private:
    Query& master_;
};

} // namespace

// Fills the table that OpenModule looks up by FormType. The launchers capture the data module and
// not the handler, so dm has to outlive the handler and copies of these functions. With a null
// window the incident paths still do their database work but show nothing.
TIncidentHandler::TIncidentHandler(TdmNewFireAdmin& dm, IncidentWindowHost* window)
    : dm_(dm), window_(window)
{
    ModuleLaunchers.insert(QStringLiteral("AP"), [&dm](const ModuleOpenRequest& request) {
        ApparatusLaunchers::FromHandler(dm, request);
    });
    ModuleLaunchers.insert(QStringLiteral("H"), [&dm](const ModuleOpenRequest& request) {
        HazMatLaunchers::FromHandler(dm, request);
    });
    ModuleLaunchers.insert(QStringLiteral("E"), [&dm](const ModuleOpenRequest& request) {
        EMSLaunchers::FromHandler(dm, request);
    });
    ModuleLaunchers.insert(QStringLiteral("A"), [&dm](const ModuleOpenRequest& request) {
        ArsonLaunchers::FromHandler(dm, request);
    });
}

void TIncidentHandler::DispatchIncident()
{
    // Without a main data module the UserID set by the caller stands, and the owner test and the
    // audit rows use it.
    if (dmMain)
        UserID = dmMain->UserID;
    if (FormType == QLatin1String("I")) {
        if (Process == QLatin1String("V"))
            OpenIncident();
        else if (Process == QLatin1String("I"))
            NewIncident();
        else if (Process == QLatin1String("Z"))
            OpenFromE911();
        return;
    }
    // Another form type does nothing here, just as an unknown Process does under "I" above.
    if (FormType == QLatin1String("A") || FormType == QLatin1String("H") ||
        FormType == QLatin1String("E") || FormType == QLatin1String("AP"))
        OpenModule();
}

// Closes the master, moves it to the handler's key and opens it again, so an edit pending on it
// has to be finished before the call. A missing row gives false; a null or 0 USERID counts as
// unowned. With USERID 7 stored, user 7 gets true and user 9 false. The master is left open for
// the caller.
bool TIncidentHandler::IsIncidentOwner(int userId)
{
    Query& masterQuery = dm_.tqFireIncidentMaster;
    masterQuery.close();
    dm_.CurrentFDID = FDID;
    dm_.CurrentIncidentNo = IncidentNo;
    dm_.CurrentExposure = Exposure;
    masterQuery.open();
    if (masterQuery.isEmpty())
        return false;
    const Field& owner = masterQuery.fieldByName(QStringLiteral("USERID"));
    return owner.isNull() || owner.asInteger() == 0 || owner.asInteger() == userId;
}

// False from the owner test can mean a missing row or another owner, so isEmpty decides here. On
// true the master stays open, on false it is closed again.
bool TIncidentHandler::openExistingMaster()
{
    // Opening the master is the owner test's first step; its answer is kept by editable().
    IsIncidentOwner(UserID);
    if (!dm_.tqFireIncidentMaster.isEmpty())
        return true;
    dm_.tqFireIncidentMaster.close();
    Messages::information(NoLongerExists);
    return false;
}

bool TIncidentHandler::editable()
{
    // The master is open on the incident: the owner test first, so that an owner is never
    // asked for the item's password.
    const Field& owner = dm_.tqFireIncidentMaster.fieldByName(QStringLiteral("USERID"));
    if (owner.isNull() || owner.asInteger() == 0 || owner.asInteger() == UserID)
        return true;
    // Reached only for somebody else's incident: with USERID 7 and UserID 9, item (0,13) decides
    // for user 9.
    return CheckAccess(UserID, incidentModule, editOthersItem);
}

QString TIncidentHandler::master(const char* column) const
{
    return dm_.tqFireIncidentMaster.fieldByName(QString::fromLatin1(column)).asString();
}

// The key comes from the open master row and not from the handler's fields, because a new
// incident's number is set in the row while IncidentNo keeps what the caller gave.
void TIncidentHandler::record(const QString& text)
{
    IncidentAuditTrail::Record(dm_, master("FDID"), master("INCIDENTNO"), UserID, text);
}

// Both modes for a stored incident go with window mode "V", so the window tells view-only by mode
// and caption.
IncidentOpenRequest TIncidentHandler::request(IncidentOpenMode mode,
                                              const QString& windowMode) const
{
    IncidentOpenRequest r;
    r.mode = mode;
    r.fdid = master("FDID");
    r.incidentNo = master("INCIDENTNO");
    r.exposure = master("EXPOSURE");
    r.windowMode = windowMode;
    r.caption = mode == IncidentOpenMode::ViewOnly ? ViewOnlyCaption : EditableCaption;
    return r;
}

void TIncidentHandler::OpenIncident()
{
    if (!openExistingMaster())
        return;
    // Asked once and used for both the audit text and the window mode, so the trail matches what
    // the user was given.
    const bool canEdit = editable();
    // Record raises on a database error, so the window does not open without its audit row.
    record(canEdit ? IncidentAuditTrail::ViewEdit : IncidentAuditTrail::ViewOnly);
    if (window_)
        window_->ShowIncident(
            request(canEdit ? IncidentOpenMode::ViewEdit : IncidentOpenMode::ViewOnly,
                    QStringLiteral("V")));
}

void TIncidentHandler::NewIncident()
{
    Query& masterQuery = dm_.tqFireIncidentMaster;
    masterQuery.close();
    dm_.CurrentFDID = FDID;
    dm_.CurrentIncidentNo = IncidentNo;
    dm_.CurrentExposure = Exposure;
    // Set up before the open, so that every way out below, an exception from open or insert
    // included, drops an unsaved row and closes the master.
    CloseMasterAfterwards closeMaster{masterQuery};
    masterQuery.open();
    masterQuery.insert();
    // The trail row shares the commit that takes the number. No department or no number:
    // nothing was started, so nothing is recorded.
    TIncidentNumbering::MasterNewRecord(dm_, [this] { record(IncidentAuditTrail::CreatedNew); });
    if (master("INCIDENTNO").isEmpty())
        return;
    // Numbering may leave the row out of edit state, and USERID can be set only while the row is
    // being edited. Once saved, it makes this user the owner that editable finds next time.
    if (!masterQuery.isEditing())
        masterQuery.edit();
    masterQuery.fieldByName(QStringLiteral("USERID")).setValue(UserID);
    if (!window_)
        return;
    // Read before the window runs: its Cancel drops the row the key is read from.
    const QString fdid = master("FDID");
    const QString number = master("INCIDENTNO");
    if (window_->ShowIncident(request(IncidentOpenMode::New, QStringLiteral("I"))) ==
        IncidentWindowResult::Cancelled)
        IncidentAuditTrail::Record(dm_, fdid, number, UserID, IncidentAuditTrail::CancelledNew);
}

void TIncidentHandler::OpenFromE911()
{
    if (!openExistingMaster())
        return;
    // Decided before USERID is written below, because editable reads that same column.
    const bool canEdit = editable();
    QString text;
    // An empty trail marks the first opening. The record call below adds a row, so a later opening
    // finds the trail filled and leaves the owner alone.
    if (IncidentAuditTrail::IsEmpty(dm_, master("FDID"), master("INCIDENTNO"))) {
        text = IncidentAuditTrail::CreatedE911;
        // The first to open a converted incident owns it; the window saves it with the rest.
        Query& masterQuery = dm_.tqFireIncidentMaster;
        if (!masterQuery.isEditing())
            masterQuery.edit();
        masterQuery.fieldByName(QStringLiteral("USERID")).setValue(UserID);
    } else {
        text = canEdit ? IncidentAuditTrail::ViewEditE911 : IncidentAuditTrail::ViewOnlyE911;
    }
    record(text);
    if (!window_)
        return;
    IncidentOpenRequest r = request(
        canEdit ? IncidentOpenMode::ViewEdit : IncidentOpenMode::ViewOnly, QStringLiteral("V"));
    r.fromE911 = true;
    window_->ShowIncident(r);
}

bool TIncidentHandler::resolveModuleKey()
{
    // A number given by the caller wins and the base row is not read. With an empty number and
    // IncidentId 52, the row with ID 52 supplies the three key parts; they go into the handler's
    // fields because openExistingMaster and OpenModule take the key from there.
    if (IncidentNo.isEmpty() && IncidentId != 0) {
        Query base(fireDatabase, QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE FROM "
                                                "FIRE_INCIDENT_BASE_INFORMATION WHERE ID = :ID"));
        base.paramByName(QStringLiteral("ID")).setValue(IncidentId);
        base.open();
        if (base.isEmpty()) {
            Messages::information(NoLongerExists);
            return false;
        }
        FDID = base.fieldByName(QStringLiteral("FDID")).asString();
        IncidentNo = base.fieldByName(QStringLiteral("INCIDENTNO")).asString();
        Exposure = base.fieldByName(QStringLiteral("EXPOSURE")).asString();
    }
    return openExistingMaster();
}

void TIncidentHandler::readAlarmTimes(ModuleOpenRequest& module) const
{
    Query alarm(fireDatabase,
                QStringLiteral("SELECT DISPATCHDATE, ENROUTEDATE FROM ALARM_STATISTICS "
                               "WHERE ID = :ID"));
    alarm.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    alarm.open();
    // A missing row leaves both dates null. A null column leaves just its own date null, so with
    // only DISPATCHDATE stored, enrouteDate stays null.
    if (alarm.isEmpty())
        return;
    for (auto [column, target] : {std::pair{"DISPATCHDATE", &module.dispatchDate},
                                  std::pair{"ENROUTEDATE", &module.enrouteDate}}) {
        const Field& f = alarm.fieldByName(QString::fromLatin1(column));
        if (!f.isNull())
            *target = f.value().toDateTime();
    }
}

void TIncidentHandler::OpenModule()
{
    // For a form type not in the table, value returns an empty function; testing it first answers
    // the user before a query is run.
    const ModuleLauncher launcher = ModuleLaunchers.value(FormType);
    if (!launcher) {
        Messages::information(notYetAvailable);
        return;
    }
    if (!resolveModuleKey())
        return;
    ModuleOpenRequest module;
    // Has to come before the close, since editable reads USERID from the open row.
    module.readOnly = !editable();
    dm_.tqFireIncidentMaster.close();
    module.formType = FormType;
    module.incidentId = IncidentId;
    // The fields hold the key by now, as given or as filled by resolveModuleKey; the master is
    // closed, so it cannot be read from there.
    module.fdid = FDID;
    module.incidentNo = IncidentNo;
    module.exposure = Exposure;
    if (FormType == QLatin1String("AP")) {
        module.shift = Shift;
        module.selectedDate = SelectedDate;
        module.alarmDate = AlarmDate;
        module.arrivalDate = ArrivalDate;
        module.clearDate = ClearDate;
        readAlarmTimes(module);
    }
    launcher(module);
}

} // namespace fire
