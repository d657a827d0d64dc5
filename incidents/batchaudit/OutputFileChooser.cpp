/*
 * Builds a proposed path, lets the user change it in a save dialog and asks before an existing
 * file is taken; it only returns a name and leaves creating the file to the caller.
 */
#include "incidents/batchaudit/OutputFileChooser.h"

#include "platform/os/UserDataFolder.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

#include <QFileInfo>

namespace fire {

QString OutputFileChooser::choose(QWidget* parent, const QString& folderName,
                                  const QString& proposedName)
{
    QString folder = UserDataFolder::ensureSubfolder(folderName);
    // Without the subfolder the proposal falls back to the data folder itself.
    if (folder.isEmpty())
        folder = UserDataFolder::path();
    SaveFileRequest request;
    request.caption = QStringLiteral("Save As");
    request.proposedPath = folder + QLatin1Char('/') + proposedName;
    request.filter = QStringLiteral("Output Files (*.txt)|*.txt");
    const QString fileName = FileDialogs::saveFileName(parent, request);
    if (fileName.isEmpty())
        return {};
    // No is the default button, and only an explicit Yes lets the existing file through.
    if (QFileInfo::exists(fileName) &&
        Messages::show(MessageKind::Warning, {},
                       QStringLiteral("Cannot open ") + fileName + QStringLiteral("File Exists.") +
                           QStringLiteral(" Would you like to Overwrite"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return {};
    return fileName;
}

} // namespace fire
