#pragma once

#include <QString>

namespace fire {

// The folder holding the settings every program of the suite shares: registry.ini and
// the INI files. FIRE_CONFIG names it; otherwise it is "Fire" in the user's config folder.
class SettingsFolder {
public:
    // The folder's path, whether or not it exists yet.
    static QString path();
    // Creates the folder when it is missing and makes it owner-only (an existing one of the
    // user's too; one of another user is named in a warning). False when it cannot be made
    // or written.
    static bool ensure();
    // Makes a settings file of the user's owner-only (read and write).
    static void makeFilePrivate(const QString& filePath);
    // The path of a file in the folder.
    static QString filePath(const QString& fileName);
};

} // namespace fire
