#pragma once

#include <QString>

class QWidget;

namespace fire {

// Picks a company of any department in "Select Company Dialog". The properties preset the
// search and receive the company chosen with OK; Cancel leaves them as they were.
class TCompanyBrowser {
public:
    QString DataBaseName;
    QString CompanyName;
    QString FDID;
    QString Companyid;

    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
