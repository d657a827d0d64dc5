#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// Where Reports.ini lies and the names its sections use. The file is in the program folder:
// the registry value ProgramDir under HKEY_LOCAL_MACHINE "SOFTWARE\Orvane\" + the program's
// name.
class ReportsIni {
public:
    static constexpr const char* fileName = "Reports.ini";
    static constexpr const char* noPath = "no path given";

    // "Default"/"PATH": the report folder; "PDF Location"/"PATH": the manuals folder.
    static QString reportFolderSection() { return QStringLiteral("Default"); }
    static QString manualFolderSection() { return QStringLiteral("PDF Location"); }
    static QString pathKey() { return QStringLiteral("PATH"); }
    static QString favoritesSection() { return QStringLiteral("Favorites"); }

    // The nine category sections in the order the catalogue reads them; the training section
    // under the name with its trailing blank, which names the same section.
    static const QStringList& catalogueSections();

    // The registry key of the program's settings.
    static QString registryKey(const QString& applicationName);
    static QString programDirValue() { return QStringLiteral("ProgramDir"); }

    // ProgramDir, empty when the key or the value is missing.
    static QString programFolder(const QString& applicationName);
    // The file in that folder; "\Reports.ini" at the root when the folder is empty.
    static QString path(const QString& applicationName);
    // A file name of a section joined to its folder.
    static QString join(const QString& folder, const QString& fileName);
};

} // namespace fire
