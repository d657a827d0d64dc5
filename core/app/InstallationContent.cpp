/*
 * Reads the contact lines from the machine-wide settings, each with a built-in text to fall back
 * on.
 */
#include "core/app/InstallationContent.h"

#include "platform/os/Registry.h"

namespace fire {

InstallationContent InstallationContent::load()
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), false);
    // An empty value counts like a missing one, so a line cannot be blanked through the settings.
    auto value = [&](const char* name, const char* fallback) {
        const QString v = registry.readString(QString::fromLatin1(name));
        return v.isEmpty() ? QString::fromLatin1(fallback) : v;
    };
    // Nothing is cached here; each call reads the values again.
    InstallationContent c;
    c.companyName = value("CompanyName", "Orvane Software");
    c.telephone = value("Telephone", "1-800-555-0147");
    c.supportMail = value("SupportMail", "support@orvane.com");
    c.salesMail = value("SalesMail", "sales@orvane.com");
    c.webAddress = value("WebAddress", "www.orvane.com");
    c.remoteSupportAddress = value("RemoteSupportAddress", "http://www.orvane.com/remote-support");
    return c;
}

} // namespace fire
