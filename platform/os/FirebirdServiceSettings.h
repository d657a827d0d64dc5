#pragma once

#include <QString>

namespace fire {

// Where the Firebird server of this computer is found: its system service unit and the
// executables it runs as when started without the service manager. Kept under the
// registry key below (values Unit, Guard and Engine); a missing value gives the default of
// the Debian server package.
struct FirebirdServiceSettings {
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly\\FirebirdService";

    QString unit = QStringLiteral("firebird3.0.service");
    QString guard = QStringLiteral("/usr/sbin/fbguard");
    QString engine = QStringLiteral("/usr/sbin/firebird");

    static FirebirdServiceSettings load();
};

} // namespace fire
