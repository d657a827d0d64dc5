#pragma once

#include "incidents/handler/IncidentWindowHost.h"

#include <functional>
#include <memory>
#include <QString>

class QObject;
class QWidget;

namespace fire {

class TdmNewFireAdmin;

// The main window's E911 action: the maintenance window of this program picks a record,
// and the incident made from it is opened through the incident handler (process "Z"). The
// legacy site (SYSTEM_ID "QUELLIN FIRE DEPARTMENT OLDE911") takes this road by rule; any
// other site would call its installed E911 library, and with none installed takes the same
// road, so that the records this program keeps stay reachable everywhere.
class TE911Entry {
public:
    static const QString LegacySiteText;

    // Makes the incident window the handler drives; without it the incident cannot be shown
    // yet and the user is told so.
    std::function<std::unique_ptr<IncidentWindowHost>(QWidget* owner)> MakeIncidentWindow;

    void Execute(QWidget* owner);

    static bool IsLegacyE911Site(TdmNewFireAdmin& dm);
    // The maintenance window; true when it closed with Edit, the key of the incident shown.
    static bool RunLegacyE911(QObject* owner, QString& incidentNo, QString& exposure,
                              QString& fdid);
    // The incident made from an E911 record; false for id 0 or a record without one.
    static bool FindE911Incident(TdmNewFireAdmin& dm, int id, QString& incidentNo,
                                 QString& exposure, QString& fdid);
};

} // namespace fire
