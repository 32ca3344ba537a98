#include "quotes/NUV_HangQingParentViewController.h"

#include "platform/graphics/Image.h"
#include "platform/ui/BarAppearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace {
constexpr const char* kQuotesBarColor = "NavigationBar_Color_HQBackground";
}

void NUV_HangQingParentViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    if (isNavItemLeftBack()) {
        auto button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
        button->setFrame({0, 0, 30, 30});
        button->setImage(platform::Image::named("navigationBack.png"), platform::ui::ControlStateNormal);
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
    paintQuotesNavigationBar();
}

void NUV_HangQingParentViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    paintQuotesNavigationBar();
}

void NUV_HangQingParentViewController::paintQuotesNavigationBar() {
    auto navigation = navigationController();
    if (!navigation) return;
    UQ_Skin::uq_setBackgroundImageFromColorCollector(*navigation->navigationBar(),
                                                     UQ_SkinCollector::skinCollectorWithCollectorKey(kQuotesBarColor),
                                                     platform::ui::BarMetrics::Default);
}
