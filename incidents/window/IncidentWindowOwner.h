#pragma once

class QWidget;

namespace fire {

// The incident window a module is opened from.
class IncidentWindowOwner {
public:
    // The owner's incident window only shows its incident (another user's): the module is
    // shown alike. False for an owner outside an incident window.
    static bool ViewOnly(const QWidget* owner);
};

} // namespace fire
