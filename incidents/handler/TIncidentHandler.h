#pragma once

#include "incidents/handler/IncidentWindowHost.h"
#include "incidents/handler/ModuleOpenRequest.h"

#include <functional>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace fire {

class TdmNewFireAdmin;

// Turns one request to open incident data into the right window: the incident window for
// form type "I" (process "V" existing, "I" new, "Z" from an E911 record), a module window
// for "A" arson, "H" HazMat, "E" EMS and "AP" apparatus and personnel response. A user edits
// an incident he created, an unowned one, or any when he holds item (0,13); others see it
// read-only, in every form type. Each incident window it opens is recorded in the audit trail.
// One handler per request: set the fields, call DispatchIncident.
class TIncidentHandler {
public:
    explicit TIncidentHandler(TdmNewFireAdmin& dm, IncidentWindowHost* window = nullptr);

    QString FormType;
    QString Process;
    QString IncidentNo;
    QString Exposure;
    QString FDID;
    int IncidentId = 0;
    QString Shift;
    QDate SelectedDate;
    QDateTime ArrivalDate;
    QDateTime ClearDate;
    QDateTime AlarmDate;
    // The current user; taken from the main data module at dispatch when one exists.
    int UserID = 0;

    // The module windows by form type ("A", "H", "E", "AP"), set as the modules land ("AP"
    // from the start: the apparatus list); a form type without one answers that the feature
    // is not yet available.
    using ModuleLauncher = std::function<void(const ModuleOpenRequest&)>;
    QHash<QString, ModuleLauncher> ModuleLaunchers;

    void DispatchIncident();

    // True when the incident's master row names the user or nobody. Opens the master on the
    // handler's key.
    bool IsIncidentOwner(int userId);

    static const QString EditableCaption;
    static const QString ViewOnlyCaption;
    static const QString NoLongerExists;

private:
    void OpenIncident();
    void NewIncident();
    void OpenFromE911();
    void OpenModule();

    // Opens the master on the handler's key; false (after saying so) when the incident is
    // no longer stored.
    bool openExistingMaster();
    bool editable();
    IncidentOpenRequest request(IncidentOpenMode mode, const QString& windowMode) const;
    QString master(const char* column) const;
    void record(const QString& text);
    // Fills the key from the base row of IncidentId when no number was given; false when
    // neither finds a stored incident.
    bool resolveModuleKey();
    void readAlarmTimes(ModuleOpenRequest& module) const;

    TdmNewFireAdmin& dm_;
    IncidentWindowHost* window_;
};

} // namespace fire
