/*
 * Finds Reports.ini through the registry and supplies the section names used in it. path builds on
 * programFolder, which reads the registry afresh at each call, and on join, which puts the file
 * name behind the folder.
 */
#include "platform/report/ReportsIni.h"

#include "platform/os/Registry.h"

namespace fire {

const QStringList& ReportsIni::catalogueSections()
{
    static const QStringList sections{QStringLiteral("Administrative"),
                                      QStringLiteral("Training "),
                                      QStringLiteral("Vehicle Maintenance"),
                                      QStringLiteral("Vehicle and Equipment"),
                                      QStringLiteral("Operation"),
                                      QStringLiteral("System"),
                                      QStringLiteral("Prevention"),
                                      QStringLiteral("NFIRS"),
                                      QStringLiteral("PDF")};
    return sections;
}

QString ReportsIni::registryKey(const QString& applicationName)
{
    return QStringLiteral("SOFTWARE\\Orvane\\") + applicationName;
}

QString ReportsIni::programFolder(const QString& applicationName)
{
    Registry registry(Registry::LocalMachine);
    // A key that cannot be opened gives an empty folder, not an exception, and path then returns
    // "/Reports.ini".
    if (!registry.openKey(registryKey(applicationName), false))
        return {};
    return registry.readString(programDirValue());
}

QString ReportsIni::path(const QString& applicationName)
{
    return join(programFolder(applicationName), QString::fromLatin1(fileName));
}

QString ReportsIni::join(const QString& folder, const QString& fileName)
{
    QString joined = folder;
    // Trailing separators of both kinds are removed so that exactly one stands before the name:
    // "C:\Fire\" and "C:\Fire" both give "C:/Fire/Reports.ini".
    while (joined.endsWith(QLatin1Char('/')) || joined.endsWith(QLatin1Char('\\')))
        joined.chop(1);
    return joined + QLatin1Char('/') + fileName;
}

} // namespace fire
