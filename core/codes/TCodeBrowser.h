#pragma once

#include <QString>

namespace fire {

// Opens the code editor for one heading title (or the ZIP codes for "ZIP CODE") and hands
// back the row picked with OK. Editing needs the (2, 3) right, the ZIP codes (2, 4) as
// well; without them, or with ReadOnly, the editor only lets the user pick.
class TCodeBrowser {
public:
    QString CodeTitle;
    // Empty means "FIRE".
    QString DataBaseName;
    bool ReadOnly = false;
    bool Searchable = true;
    // New codes are numbered by the editor and the code column is hidden.
    bool AutomaticCode = false;

    // The picked CODE (ZIP_CODE in ZIP mode) and DESCRIPTION; CITY and STATE in ZIP mode.
    // All empty unless the editor closed with OK.
    QString Code;
    QString Description;
    QString City;
    QString State;

    // True when the editor closed with OK.
    bool Execute();
};

} // namespace fire
