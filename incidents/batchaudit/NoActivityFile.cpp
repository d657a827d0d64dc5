/*
 * Puts the header and the activity line together in memory and writes them in one go, the header
 * coming from the registry when a value is set there.
 */
#include "incidents/batchaudit/NoActivityFile.h"

#include "platform/os/Registry.h"

#include <QFile>

namespace fire {

QString NoActivityFile::header()
{
    Registry registry(Registry::LocalMachine);
    if (registry.openKey(QString::fromLatin1(registryKey), false)) {
        const QString configured = registry.readString(QString::fromLatin1(registryValue));
        // An empty value counts as not set and falls through to the fixed header.
        if (!configured.isEmpty())
            return configured;
    }
    return QStringLiteral("NFIRS^NOACTIVITY^");
}

QString NoActivityFile::activityLine(const QString& fdid, const QString& state,
                                     const QDate& beginning)
{
    // FDID 01234, state XX and 1 March 2024 give "01234^XX^20240301^0000001^000^1000^^^5.0^".
    return fdid + QLatin1Char('^') + state + QLatin1Char('^') +
           beginning.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('^') +
           QStringLiteral("0000001^000^1000^^^5.0^");
}

bool NoActivityFile::write(const QString& fileName, const QString& fdid, const QString& state,
                           const QDate& beginning, QString* error)
{
    QFile file(fileName);
    const QByteArray bytes = (header() + QStringLiteral("\r\n") +
                              activityLine(fdid, state, beginning) + QStringLiteral("\r\n"))
                                 .toUtf8();
    // A short write counts as failure too; the size compared is that of the UTF-8 bytes, not of
    // the characters.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace fire
