/*
 * Styles the navigation bar from the skin when the view loads, and passes each question about
 * orientation to the screen on top of the stack, so the answer changes with every push and pop.
 */
#include "shell/NUV_BaseNavigationController.h"

#include "foundation/UIImage+NUV_Category.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(NUV_BaseNavigationController);

void NUV_BaseNavigationController::viewDidLoad() {
    NavigationController::viewDidLoad();
    const auto background = NUV_Skin::color("General_View_BG_Color");
    view()->setBackgroundColor(background);
    auto bar = navigationBar();
    bar->setShadowImage(nullptr);
    bar->setTranslucent(false);
    bar->setBarStyle(platform::ui::BarStyle::Default);
    platform::TextAttributes title;
    title.font = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), 18);
    title.foregroundColor = NUV_Skin::color("Gen_Label_Text_level1");
    bar->setTitleTextAttributes(title);
    // The skin may have no such colour; the bar's background image is then left alone, as there is
    // nothing to dereference.
    if (background)
        bar->setBackgroundImage(NUV_Category::nuv_imageWithColor(*background), platform::ui::BarMetrics::Default);
}

unsigned NUV_BaseNavigationController::supportedInterfaceOrientations() const {
    // back() on an empty vector is undefined, so emptiness is checked first; a null top screen
    // also ends in portrait.
    auto top = viewControllers().empty() ? nullptr : viewControllers().back();
    return top ? top->supportedInterfaceOrientations() : unsigned(platform::ui::InterfaceOrientationMaskPortrait);
}

platform::ui::InterfaceOrientation NUV_BaseNavigationController::preferredInterfaceOrientationForPresentation() const {
    auto top = viewControllers().empty() ? nullptr : viewControllers().back();
    return top ? top->preferredInterfaceOrientationForPresentation() : platform::ui::InterfaceOrientation::Portrait;
}
