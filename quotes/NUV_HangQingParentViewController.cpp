#include "quotes/NUV_HangQingParentViewController.h"

#include "platform/ui/BarAppearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "shell/NavigationBarIcons.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace {
constexpr const char* kQuotesBarTitleColor = "NavigationBar_Title_Color";
} // namespace

void NUV_HangQingParentViewController::viewWillAppear(bool animated) {
    // The bar first: the items the base screen adds draw their icons for the bar they stand on.
    paintQuotesNavigationBar();
    NUV_BaseViewController::viewWillAppear(animated);
    if (isNavItemLeftBack()) {
        auto button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
        button->setFrame({0, 0, 30, 30});
        UQ_Skin::uq_setImageCollector(*button, navigation_bar_icons::collector(*this, NavigationBarIcon::Back),
                                      platform::ui::ControlStateNormal);
        button->sendSubviewToBack(button->imageView().get());
        button->setImageEdgeInsets({0, -8, 0, 8});
        std::weak_ptr<NUV_HangQingParentViewController> weak = sharedAs<NUV_HangQingParentViewController>();
        button->addAction(
            [weak](platform::ui::Control& sender, const platform::ui::Event*) {
                if (auto self = weak.lock()) self->navItemClickBack(&sender);
            },
            platform::ui::ControlEventTouchUpInside);
        navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(button));
    }
}

void NUV_HangQingParentViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    paintQuotesNavigationBar();
}

void NUV_HangQingParentViewController::paintQuotesNavigationBar() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto bar = navigation->navigationBar();
    UQ_Skin::uq_setBackgroundImageFromColorCollector(
        *bar, UQ_SkinCollector::skinCollectorWithCollectorKey(navigation_bar_icons::kQuotesBarColorKey),
        platform::ui::BarMetrics::Default);
    // The base screens' title colour is for their plain bar; every screen shown on this bar, also one pushed on
    // top of the quotes screens, writes its title in the bar's own title colour.
    const auto& title = bar->titleTextAttributes();
    UQ_Skin::uq_setTitleTextAttributes(*bar, title ? std::optional<platform::TextAttributes>(*title) : std::nullopt,
                                       UQ_SkinCollector::colorCollector(kQuotesBarTitleColor));
}
