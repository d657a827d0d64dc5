#pragma once

#include <QString>

namespace fire {

// The folder holding the settings every program of the suite shares: registry.ini and
// the INI files. FIRE_CONFIG names it; otherwise it is "Fire" in the user's config folder.
class SettingsFolder {
public:
    // The folder's path, whether or not it exists yet.
    static QString path();
    // Creates the folder (owner-only) when it is missing; false when that fails.
    static bool ensure();
    // The path of a file in the folder.
    static QString filePath(const QString& fileName);
};

} // namespace fire
