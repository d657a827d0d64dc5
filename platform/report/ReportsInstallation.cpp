#include "platform/report/ReportsInstallation.h"

#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/report/ReportsIni.h"

#include <QDir>
#include <QList>

namespace fire {

namespace {

struct ShippedReport {
    const char* section;
    const char* file;
    const char* title;
};

// The reports in the project's reports/ folder, which the build copies to Reports/.
const ShippedReport shipped[] = {
    {"System", "CodeLists.rpt", "Code Lists"},
    {"System", "UserAccounts.rpt", "User Accounts"},
    {"NFIRS", "IncidentsByType.rpt", "Incidents by Type"},
};

} // namespace

bool ReportsInstallation::ships(const QString& fileName)
{
    for (const ShippedReport& report : shipped)
        if (fileName.compare(QLatin1String(report.file), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ReportsInstallation::install(const QString& programFolder)
{
    const QString folder = QDir(programFolder).absolutePath();
    Registry registry(Registry::LocalMachine);
    registry.openKey(ReportsIni::registryKey(QString::fromLatin1(applicationName)), true);
    registry.writeString(ReportsIni::programDirValue(), QDir::toNativeSeparators(folder));

    IniFile ini(ReportsIni::join(folder, QString::fromLatin1(ReportsIni::fileName)));
    const auto folderSection = [&](const QString& section, const char* subFolder) {
        if (!ini.sectionExists(section))
            ini.writeString(section, ReportsIni::pathKey(),
                            ReportsIni::join(folder, QString::fromLatin1(subFolder)));
    };
    folderSection(ReportsIni::reportFolderSection(), "Reports");
    folderSection(ReportsIni::manualFolderSection(), "Pdf");
    // A report that ships later reaches a file written before it; the department's own
    // lines, and its own titles of shipped reports, stay.
    for (const QString& name : ReportsIni::catalogueSections()) {
        const QString section = name.trimmed();
        if (!ini.sectionExists(section))
            ini.addSection(section);
        // File names are matched without regard to case, as the report list reads them.
        const QStringList listed = ini.readSection(section);
        for (const ShippedReport& report : shipped)
            if (section == QLatin1String(report.section) &&
                !listed.contains(QLatin1String(report.file), Qt::CaseInsensitive))
                ini.writeString(section, QString::fromLatin1(report.file),
                                QString::fromLatin1(report.title));
    }
}

} // namespace fire
