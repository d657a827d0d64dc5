#pragma once

#include <QString>

namespace fire {

// Where the Firebird server of this installation is found: its system service unit, the
// executables it runs as when started without the service manager, and the folder of its
// configuration (firebird.conf), which tells it from other servers running the same
// executables. Kept under the registry key below (values Unit, Guard, Engine and Folder); a
// missing value gives the default of the Debian server package, except that without Folder a
// registered database on a server folder of scripts/fire-server (<folder>/data beside
// <folder>/firebird.conf) names that folder.
struct FirebirdServiceSettings {
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly\\FirebirdService";
    // The configuration of a server started with no FIREBIRD in its environment.
    static constexpr const char* systemFolder = "/etc/firebird/3.0";

    QString unit = QStringLiteral("firebird3.0.service");
    QString guard = QStringLiteral("/usr/sbin/fbguard");
    QString engine = QStringLiteral("/usr/sbin/firebird");
    QString folder = QString::fromLatin1(systemFolder);

    static FirebirdServiceSettings load();
};

} // namespace fire
