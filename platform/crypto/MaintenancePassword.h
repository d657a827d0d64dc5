#pragma once

#include <QString>

namespace fire {

// The installation's maintenance password, which opens the item catalogue to the
// ADMINISTRATOR account. Only its salted hash is kept, as the setting MaintenancePassword
// under SOFTWARE\Orvane\Tessaly; without the setting no password matches.
class MaintenancePassword {
public:
    static void store(const QString& password);
    static bool isSet();
    static bool matches(const QString& password);
};

} // namespace fire
