/*
 * Picks what a start shows: the logo when the settings row holds "0", otherwise the product banner
 * once a counter reaches ten. The count is kept in the database and not in this process, so it
 * carries over from one start to the next.
 */
#include "core/app/StartLogo.h"
#include "platform/data/Database.h"

#include "core/app/TdmMain.h"
#include "core/app/TfmProductAvailability.h"
#include "core/app/TfmSplash.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Messages.h"

namespace fire {

namespace {

constexpr int bannerEvery = 10;

void bannerMissing()
{
    Messages::warning(QStringLiteral("Product Banner not installed. Contact Support"));
}

} // namespace

void StartLogo::ResetProductBannerCount()
{
    try {
        Query reset(fireDatabase, QStringLiteral("SET GENERATOR SHOWNPRODUCTID_GEN TO 0;"));
        reset.execSql();
    } catch (const std::exception&) {
        // A failed reset is only reported; the start goes on.
        bannerMissing();
    }
}

int StartLogo::ShowProductBannerCount()
{
    int count = bannerEvery;
    try {
        count = StoredProc::nextId(fireDatabase, QStringLiteral("GET_SHOWNPRODUCTID"));
    } catch (const std::exception&) {
        bannerMissing();
        return bannerEvery;
    }
    // If the procedure steps by one, counts 1 to 9 pass without a banner, and 10 shows it and
    // starts over. The caller still gets the 10, read before the reset.
    if (count >= bannerEvery)
        ResetProductBannerCount();
    return count;
}

void StartLogo::Show(TdmMain& dm)
{
    dm.tqDisableLogo.open();
    const QString displayLogo =
        dm.tqDisableLogo.fieldByName(QStringLiteral("DISPLAYLOGO")).asString();
    // Starts that show the logo do not advance the counter.
    if (displayLogo == QLatin1String("0")) {
        TfmSplash splash;
        splash.exec();
    } else if (ShowProductBannerCount() >= bannerEvery) {
        TfmProductAvailability banner;
        banner.exec();
    }
    dm.tqDisableLogo.close();
}

} // namespace fire
