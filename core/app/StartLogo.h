#pragma once

namespace fire {

class TdmMain;

// Decided while the main window is created: the start logo, or on every tenth start the
// product banner, as the settings row asks.
class StartLogo {
public:
    static void Show(TdmMain& dm);
    // Advances the start counter; a failure counts as 10, so the banner shows.
    static int ShowProductBannerCount();
    static void ResetProductBannerCount();
};

} // namespace fire
