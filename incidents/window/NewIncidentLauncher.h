#pragma once

class QWidget;

namespace fire {

// The new-incident button of the main window: the incident window over the owner and a
// handler with form type "I" and process "I" for the current user, both freed afterwards.
void LaunchNewIncident(QWidget* owner);

} // namespace fire
