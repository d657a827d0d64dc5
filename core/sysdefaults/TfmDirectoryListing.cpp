/*
 * Passes the caller's folder to the platform's folder dialog as the proposed path and overwrites
 * it only when a non-empty name comes back.
 */
#include "core/sysdefaults/TfmDirectoryListing.h"

#include "platform/ui/FileDialogs.h"

namespace fire {

bool TfmDirectoryListing::Execute(QWidget* owner, QString& folder)
{
    FileRequest request;
    request.caption = QString::fromLatin1(caption);
    request.proposedPath = folder;
    const QString chosen = FileDialogs::folderName(owner, request);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

} // namespace fire
