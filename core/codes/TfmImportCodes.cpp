/*
 * Turns the transfer dialog into an import: the user names an existing file, and
 * FireCodeExchangeFile::Import reads it into the database while reporting to the progress bar.
 */
#include "core/codes/TfmImportCodes.h"

#include "core/codes/FireCodeExchangeFile.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>

namespace fire {

TfmImportCodes::TfmImportCodes(QWidget* parent)
    : TfmFireCodeTransfer(QStringLiteral("Import Fire Codes Dialog"),
                          QStringLiteral("This procedure Updates all the Fire Codes to the "
                                         "current Revision of Tessaly Software"),
                          parent)
{
}

QString TfmImportCodes::ChooseFile()
{
    return FileDialogs::openFileName(
        this, {QStringLiteral("Import Fire Codes"), ProposedFile(), Filter()});
}

bool TfmImportCodes::Transfer(const QString& fileName)
{
    // A folder is not a file either, so its path gets the same message, and false keeps the dialog
    // open for another name.
    if (!QFileInfo(fileName).isFile()) {
        Messages::information(QStringLiteral("File Does not Exist"));
        return false;
    }
    const WaitCursor wait;
    FireCodeExchangeFile::Import(DataBaseName, fileName, [this](int p) { SetProgress(p); });
    return true;
}

} // namespace fire
