#pragma once

#include <QString>

class QWidget;

namespace fire {

// Picks a company of one department in a pop-up under the caller's box: the department in
// a box, its companies by name in a list.
class TCompanySearch {
public:
    QString FDID;
    // Screen position of the pop-up; 0 keeps the pop-up's own.
    int Left = 0;
    int Top = 0;

    // The company chosen by the last Execute; Found is true when its id is not empty.
    QString CompanyID;
    bool Found = false;

    // True when a company was chosen (FDID then names its department); false leaves FDID
    // and CompanyID as they were.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
