#include "news/NewsBarColour.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace ui = platform::ui;

void NewsBarColour::paint(ui::NavigationController& navigation, const char* colourKey) {
    if (painted_) return;
    auto& bar = *navigation.navigationBar();
    imageBefore_ = bar.backgroundImageForBarMetrics(ui::BarMetrics::Default);
    colourBefore_ = UQ_Skin::uq_backgroundImageFromColorCollector(bar, ui::BarMetrics::Default);
    UQ_Skin::uq_setBackgroundImageFromColorCollector(bar, UQ_SkinCollector::colorCollector(colourKey),
                                                     ui::BarMetrics::Default);
    painted_ = true;
}

void NewsBarColour::restore(ui::NavigationController& navigation) {
    if (!painted_) return;
    auto& bar = *navigation.navigationBar();
    UQ_Skin::uq_setBackgroundImageFromColorCollector(bar, colourBefore_, ui::BarMetrics::Default);
    if (!colourBefore_) bar.setBackgroundImage(imageBefore_, ui::BarMetrics::Default);
    imageBefore_.reset();
    colourBefore_.reset();
    painted_ = false;
}
