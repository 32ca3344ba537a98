#include "shell/NavigationBarIcons.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <string>

namespace navigation_bar_icons {

std::shared_ptr<UQ_SkinCollector> collector(const platform::ui::ViewController& screen, NavigationBarIcon icon) {
    bool quotesBar = false;
    if (auto navigation = screen.navigationController()) {
        // The quotes' screens bind their bar's background; a plain screen pushed on their stack keeps that bar.
        auto background = UQ_Skin::uq_backgroundImageFromColorCollector(*navigation->navigationBar(),
                                                                        platform::ui::BarMetrics::Default);
        quotesBar = background && background->collectorKey() == kQuotesBarColorKey;
    }
    const char* name = icon == NavigationBarIcon::Back     ? "Back"
                       : icon == NavigationBarIcon::Search ? "Search"
                                                           : "Refresh";
    return UQ_SkinCollector::skinCollectorWithCollectorKey(
        std::string("NavigationBar_Image_") + (quotesBar ? "HQ" : "") + name, UQ_SkinResolverTypeImage);
}

} // namespace navigation_bar_icons
