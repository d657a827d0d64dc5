/*
 * Gives the shared transfer dialog its export texts, its save-file choice and the writing itself.
 * Transfer asks before it overwrites an existing file, then passes the database name, the file
 * name and a progress callback to FireCodeExchangeFile.
 */
#include "core/codes/TfmExportCodes.h"

#include "core/codes/FireCodeExchangeFile.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>

namespace fire {

TfmExportCodes::TfmExportCodes(QWidget* parent)
    : TfmFireCodeTransfer(QStringLiteral("Export Fire Codes Dialog"),
                          QStringLiteral("This procedure Selects all the Fire Codes to be "
                                         "exported to a Text file that will be imported into "
                                         "users databases."),
                          parent)
{
}

QString TfmExportCodes::ChooseFile()
{
    return FileDialogs::saveFileName(
        this, {QStringLiteral("Export Fire Codes"), ProposedFile(), Filter()});
}

bool TfmExportCodes::Transfer(const QString& fileName)
{
    // Create closes the dialog in any case: declining the overwrite only writes nothing.
    if (QFileInfo::exists(fileName) &&
        Messages::show(MessageKind::Error, {},
                       QStringLiteral("Cannot open ") + fileName +
                           QStringLiteral("File Exists. Would you like to Overwrite"),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return true;
    // Made only after the question, so it is not in force while the user answers; it lives until
    // the method ends, also when the export throws.
    const WaitCursor wait;
    FireCodeExchangeFile::Export(DataBaseName, fileName, [this](int p) { SetProgress(p); });
    return true;
}

} // namespace fire
