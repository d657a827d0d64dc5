#include "core/codes/TCodeHandler.h"
#include "platform/data/Database.h"

namespace fire {

// The browser itself grants editing only to users with the (2, 3) right.
void TCodeHandler::Browse(const QString& title)
{
    run(title, false);
}

void TCodeHandler::Pick(const QString& title)
{
    run(title, true);
}

void TCodeHandler::run(const QString& title, bool readOnly)
{
    Code.clear();
    Description.clear();
    CodeBrowser.CodeTitle = title;
    CodeBrowser.DataBaseName = fireDatabase;
    CodeBrowser.ReadOnly = readOnly;
    if (!CodeBrowser.Execute())
        return;
    Code = CodeBrowser.Code;
    Description = CodeBrowser.Description;
}

} // namespace fire
