/*
 * Keeps one password hash in the machine's registry and checks candidates against it. The password
 * is hashed before it is written, and both queries read the value afresh on each call, so a newly
 * stored password counts at once.
 */
#include "platform/crypto/MaintenancePassword.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/os/Registry.h"

namespace fire {

namespace {

const QString key = QStringLiteral("SOFTWARE\\Orvane\\Tessaly");
const QString valueName = QStringLiteral("MaintenancePassword");

// A key that cannot be opened reads as an empty string, which the callers take as no password set.
QString storedHash()
{
    Registry registry(Registry::LocalMachine);
    if (!registry.openKey(key, false))
        return QString();
    return registry.readString(valueName);
}

} // namespace

void MaintenancePassword::store(const QString& password)
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(key, true);
    registry.writeString(valueName, PasswordHash::hash(password));
}

bool MaintenancePassword::isSet()
{
    return !storedHash().isEmpty();
}

bool MaintenancePassword::matches(const QString& password)
{
    const QString stored = storedHash();
    return !stored.isEmpty() && PasswordHash::verify(stored, password);
}

} // namespace fire
