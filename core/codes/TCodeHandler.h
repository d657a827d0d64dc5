#pragma once

#include "core/codes/TCodeBrowser.h"

#include <QString>

namespace fire {

// The code buttons' way to the code editor, on "FIRE": Pick only shows the list, Browse
// lets a user with the (2, 3) right edit it. Code and Description hold the row picked with
// OK, empty otherwise; callers write a non-empty Code into their field.
class TCodeHandler {
public:
    TCodeBrowser CodeBrowser;
    QString Code;
    QString Description;

    void Browse(const QString& title);
    void Pick(const QString& title);

private:
    void run(const QString& title, bool readOnly);
};

} // namespace fire
