#include "core/codes/TCodeBrowser.h"
#include "platform/data/Database.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/codes/TdmBrowseCodes.h"
#include "core/codes/TfmFireCodeBrowse.h"

#include <QScopedValueRollback>

namespace fire {

bool TCodeBrowser::Execute()
{
    TdmBrowseCodes codes;
    const QScopedValueRollback running(dmBrowseCodes, &codes);
    TfmFireCodeBrowse window(codes);
    if (DataBaseName.isEmpty())
        DataBaseName = fireDatabase;
    if (CodeTitle == QLatin1String("ZIP_CODE"))
        AutomaticCode = false;
    Code.clear();
    Description.clear();
    City.clear();
    State.clear();
    window.CodeTitle = CodeTitle;
    window.DataBaseName = DataBaseName;
    window.Searchable = Searchable;
    window.AutomaticCode = AutomaticCode;
    // A read-only call asks for no right, so it never prompts for an item password. The ZIP
    // codes are edited under the ZIP code right as well.
    const int user = CurrentUserID();
    const bool zipCodes = CodeTitle.toUpper() == QLatin1String("ZIP CODE");
    window.ReadOnly =
        ReadOnly || !CheckAccess(user, 2, 3) || (zipCodes && !CheckAccess(user, 2, 4));
    if (!Searchable) {
        window.SearchPanel()->hide();
        window.resize(window.width(), window.height() - window.SearchPanel()->sizeHint().height());
    }
    const bool ok = window.exec() == QDialog::Accepted;
    if (ok) {
        Code = window.Code;
        Description = window.Description;
        City = window.City;
        State = window.State;
    }
    return ok;
}

} // namespace fire
