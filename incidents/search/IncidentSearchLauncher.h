#pragma once

#include <QString>

class QWidget;

namespace fire {

// The main window's incident search actions: the search loop of one form type over the
// owner. For "I" the incident window is made first and serves every incident opened from
// the loop; search and window are freed afterwards, also when an error passes.
void LaunchIncidentSearch(QWidget* owner, const QString& formType);

} // namespace fire
