#include "shell/NavigationBarIcons.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <string>

namespace navigation_bar_icons {

bool onQuotesBar(const platform::ui::ViewController& screen) {
    auto navigation = screen.navigationController();
    if (!navigation) return false;
    // The quotes' screens bind their bar's background; a plain screen pushed on their stack keeps that bar.
    auto background =
        UQ_Skin::uq_backgroundImageFromColorCollector(*navigation->navigationBar(), platform::ui::BarMetrics::Default);
    return background && background->collectorKey() == kQuotesBarColorKey;
}

const char* titleColorKey(const platform::ui::ViewController& screen) {
    return onQuotesBar(screen) ? "NavigationBar_FontColor_Title" : "Gen_Label_Text_level1";
}

std::shared_ptr<UQ_SkinCollector> collector(const platform::ui::ViewController& screen, NavigationBarIcon icon) {
    const bool quotesBar = onQuotesBar(screen);
    const char* name = icon == NavigationBarIcon::Back     ? "Back"
                       : icon == NavigationBarIcon::Search ? "Search"
                                                           : "Refresh";
    return UQ_SkinCollector::skinCollectorWithCollectorKey(
        std::string("NavigationBar_Image_") + (quotesBar ? "HQ" : "") + name, UQ_SkinResolverTypeImage);
}

} // namespace navigation_bar_icons
