/*
 * Lets the user edit one code list, then closes and reopens the caller's query whatever the
 * outcome, so the list ends open on fresh rows.
 */
#include "personnel/records/CodeListEditor.h"

#include "core/codes/TCodeBrowser.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

QString EditCodeList(const char* title, Query& list)
{
    TCodeBrowser codes;
    codes.DataBaseName = fireDatabase;
    codes.CodeTitle = QString::fromLatin1(title);
    codes.Searchable = true;
    codes.Execute();
    list.close();
    list.open();
    return codes.Code;
}

} // namespace fire
