#pragma once

#include <QString>

namespace fire {

// The installation's contact lines, shown on the start logo, the product banner and the About box.
// Each can be set in the settings (SOFTWARE\Orvane\Tessaly, the value named below).
struct InstallationContent {
    QString companyName;          // CompanyName
    QString telephone;            // Telephone
    QString supportMail;          // SupportMail
    QString salesMail;            // SalesMail
    QString webAddress;           // WebAddress
    QString remoteSupportAddress; // RemoteSupportAddress: the remote-support download page

    static InstallationContent load();
};

} // namespace fire
