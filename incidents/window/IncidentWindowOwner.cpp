/*
 * Tells whether the incident window around a given widget is open for viewing only.
 */
#include "incidents/window/IncidentWindowOwner.h"

#include "incidents/window/TfmNewIncident.h"

namespace fire {

bool IncidentWindowOwner::ViewOnly(const QWidget* owner)
{
    const auto* window = owner ? qobject_cast<const TfmNewIncident*>(owner->window()) : nullptr;
    return window && window->ViewOnly();
}

} // namespace fire
