#pragma once

#include <QString>

namespace fire {

// A contact person as the inspection windows and report name them: "LAST, FIRST MIDDLE",
// keeping the separators where a name is missing ("DOE, " for a last name alone, "DOE, JANE "
// without a middle name).
QString ContactDisplayName(const QString& last, const QString& first, const QString& middle);

} // namespace fire
