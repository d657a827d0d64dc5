/*
 * Leads from a dispatch record to the incident window. Execute() chooses between the installed
 * library and the built-in maintenance window; either way the result is an incident's number,
 * exposure and FDID, or false, which ends the action. The library path hands over permissions in a
 * file, calls the entry and looks up the incident for the id it returns. Small guard classes undo
 * each step on leaving, so the order in which they are declared matters.
 */
#include "incidents/e911/TE911Entry.h"

#include "core/app/Access.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/handler/TIncidentHandler.h"
#include "platform/os/Registry.h"
#include "platform/os/UserDataFolder.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <utility>

namespace fire {

const QString TE911Entry::LegacySiteText = QStringLiteral("QUELLIN FIRE DEPARTMENT OLDE911");

namespace {

// The E911 data module brackets one run of the maintenance window.
class E911DataModuleRun {
public:
    explicit E911DataModuleRun(QObject* owner) { CreateE911DataModule(owner); }
    ~E911DataModuleRun() { FreeE911DataModule(); }
    E911DataModuleRun(const E911DataModuleRun&) = delete;
    E911DataModuleRun& operator=(const E911DataModuleRun&) = delete;
};

// The folder the library runs in: the hand-off file's folder, for the call only.
class CurrentFolder {
public:
    // The current folder belongs to the whole process, so the previous one is remembered and put
    // back as soon as the call ends.
    explicit CurrentFolder(const QString& folder) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString previous_;
};

// The hand-off file goes when the call is over, whatever happens in it.
class RemovedAfterwards {
public:
    explicit RemovedAfterwards(QString path) : path_(std::move(path)) {}
    ~RemovedAfterwards() { QFile::remove(path_); }
    RemovedAfterwards(const RemovedAfterwards&) = delete;
    RemovedAfterwards& operator=(const RemovedAfterwards&) = delete;

private:
    QString path_;
};

// The library, unloaded once its entry has answered.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString& path) : library_(path) {}
    ~LoadedLibrary()
    {
        // A QLibrary doesn't unload when it is destroyed, so this has to be done explicitly.
        if (library_.isLoaded())
            library_.unload();
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    QLibrary& operator*() { return library_; }
    QLibrary* operator->() { return &library_; }

private:
    QLibrary library_;
};

} // namespace

QString TE911Entry::LegacySite()
{
    Registry registry(Registry::LocalMachine);
    if (registry.openKey(QString::fromLatin1(registryKey), false)) {
        // A value that is missing or only blanks counts as not set and leaves LegacySiteText in
        // force.
        const QString configured =
            registry.readString(QString::fromLatin1(legacySiteValue)).trimmed();
        if (!configured.isEmpty())
            return configured;
    }
    return LegacySiteText;
}

bool TE911Entry::IsLegacyE911Site(TdmNewFireAdmin& dm)
{
    const QString legacySite = LegacySite().toUpper();
    Query& settings = dm.tqSystem;
    // Closing first makes open() read the settings afresh. Both sides are compared in capitals,
    // and an empty result means the site is not the legacy one.
    settings.close();
    settings.open();
    const bool legacy =
        !settings.isEmpty() &&
        settings.fieldByName(QStringLiteral("SYSTEM_ID")).asString().toUpper() == legacySite;
    settings.close();
    return legacy;
}

QString TE911Entry::LibraryFile()
{
    return ProgramFolder() + QString::fromLatin1(libraryPath);
}

bool TE911Entry::WriteE911Permissions(const QString& folder, int userId, QString* error)
{
    QByteArray line;
    // The order of the items is the order of the digits: access to 2 and 4 but not 3 gives "101".
    for (int item : {2, 3, 4})
        line += CheckAccess(userId, 6, item) ? '1' : '0';
    line += '\n';
    const QString path = QDir(folder).filePath(QString::fromLatin1(permissionsFile));
    // A file left behind, or put there by another, is never what the library reads.
    QFile::remove(path);
    // NewOnly makes the open fail if a file has reappeared since the removal, instead of writing
    // into it. The flush brings out write errors, such as a full disk, while they can still be
    // reported; a partly written file is removed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(line) != line.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.close();
        QFile::remove(path);
        return false;
    }
    return true;
}

bool TE911Entry::RunE911Library(TdmNewFireAdmin& dm, int userId, QString& incidentNo,
                                QString& exposure, QString& fdid)
{
    // Declared first, so it is destroyed last: the current folder is restored, then the hand-off
    // file removed, and only then the library unloaded.
    LoadedLibrary library(LibraryFile());
    if (!library->load())
        return false;
    const QString folder = UserDataFolder::ensureSubfolder(QString::fromLatin1(permissionsFolder));
    QString error;
    if (folder.isEmpty() || !WriteE911Permissions(folder, userId, &error)) {
        // The two-argument arg() fills both places in one pass, so a percent sign in the folder's
        // name is not taken for a placeholder.
        Messages::warning(
            QStringLiteral("The E911 permissions could not be written to %1%2: "
                           "the E911 interface was not started.")
                .arg(folder.isEmpty() ? UserDataFolder::path() : folder,
                     error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error)));
        return false;
    }
    const RemovedAfterwards handOff(QDir(folder).filePath(QString::fromLatin1(permissionsFile)));
    using Entry = int (*)();
    const auto entry = reinterpret_cast<Entry>(library->resolve(libraryEntry));
    int id = 0;
    // Without the entry, id stays 0 and the lookup below answers false.
    if (entry) {
        const CurrentFolder current(folder);
        id = entry();
    }
    return FindE911Incident(dm, id, incidentNo, exposure, fdid);
}

bool TE911Entry::RunLegacyE911(QObject* owner, QString& incidentNo, QString& exposure,
                               QString& fdid)
{
    // The data module must exist before the maintenance window is shown and is freed after it has
    // closed, also when an exception passes.
    E911DataModuleRun run(owner);
    return ShowE911Maintenance(incidentNo, exposure, fdid) == E911EditResult;
}

bool TE911Entry::FindE911Incident(TdmNewFireAdmin& dm, int id, QString& incidentNo,
                                  QString& exposure, QString& fdid)
{
    Query& link = dm.tqE911ToIncident;
    link.close();
    link.paramByName(QStringLiteral("ID")).setValue(id);
    link.open();
    // Id 0 means no record, so it is refused even if the query returns a row. The three output
    // strings are left untouched unless an incident is found.
    const bool found = id != 0 && !link.isEmpty();
    if (found) {
        incidentNo = link.fieldByName(QStringLiteral("INCIDENTNO")).asString().trimmed();
        exposure = link.fieldByName(QStringLiteral("EXPOSURE")).asString().trimmed();
        fdid = link.fieldByName(QStringLiteral("FDID")).asString().trimmed();
    }
    link.close();
    return found;
}

void TE911Entry::Execute(QWidget* owner)
{
    TFireAdminInstance incidents;
    QString incidentNo, exposure, fdid;
    const bool legacy = IsLegacyE911Site(incidents.dm());
    bool found = false;
    // Only a missing file leads to the maintenance window here. A library that is present but
    // fails to load makes found false, with no second attempt.
    if (!legacy && QFileInfo(LibraryFile()).isFile())
        found = RunE911Library(incidents.dm(), CurrentUserID(), incidentNo, exposure, fdid);
    else
        found = RunLegacyE911(owner, incidentNo, exposure, fdid);
    if (!found)
        return;
    if (!MakeIncidentWindow) {
        Messages::information(QStringLiteral("This feature is not yet available."));
        return;
    }
    std::unique_ptr<IncidentWindowHost> window = MakeIncidentWindow(owner);
    // The handler gets a bare pointer while window keeps ownership. Being declared last, the
    // handler is destroyed before the window, and both before incidents, whose data module the
    // handler uses.
    TIncidentHandler handler(incidents.dm(), window.get());
    handler.FormType = QStringLiteral("I");
    handler.Process = QStringLiteral("Z");
    handler.IncidentNo = incidentNo;
    handler.Exposure = exposure;
    handler.FDID = fdid;
    handler.DispatchIncident();
}

} // namespace fire
