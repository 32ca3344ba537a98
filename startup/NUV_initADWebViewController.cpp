#include "startup/NUV_initADWebViewController.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "startup/NUV_InitViewControllerDelegate.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

namespace ui = platform::ui;

namespace {
// The window's hold on the page's navigation controller while its view lies on the window.
const char kPageHoldKey = 0;
} // namespace

std::shared_ptr<ui::NavigationController>
NUV_initADWebViewController::showOnWindow(const std::shared_ptr<ui::Window>& window, const std::string& urlPath) {
    auto page = create();
    page->urlPath = urlPath;
    auto navigation = NUV_BaseNavigationController::create(page);
    if (!window) return navigation;
    window->setAttachedValue(&kPageHoldKey, std::shared_ptr<ui::NavigationController>(navigation));
    navigation->view()->setFrame(window->bounds());
    window->addSubview(navigation->view());
    return navigation;
}

void NUV_initADWebViewController::viewWillAppear(bool animated) {
    NUV_WebViewController::viewWillAppear(animated);
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({20, 0, 22, 20});
    button->setImage(platform::Image::named("navigationBack"), ui::ControlStateNormal);
    button->sendSubviewToBack(button->imageView().get());
    std::weak_ptr<NUV_initADWebViewController> weak = sharedAs<NUV_initADWebViewController>();
    button->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->navItemClickBack(&sender);
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void NUV_initADWebViewController::navItemClickBack(platform::Object*) {
    auto self = sharedAs<NUV_initADWebViewController>(); // the window's hold may be the last
    auto navigation = navigationController();
    std::shared_ptr<ui::Window> window = navigation ? navigation->view()->window() : nullptr;
    if (navigation) navigation->view()->removeFromSuperview();
    // The tap held the hand-over back; with the page gone it may install the main screen, now when start-up has
    // finished, else when it finishes (otherwise the app would stay on the launch screen for good).
    auto flags = NUV_SupportFunManager::shareInstance();
    flags->bClickAD = false;
    if (flags->binitFinish) {
        auto handOver =
            std::dynamic_pointer_cast<NUV_InitViewControllerDelegate>(ui::Application::shared()->delegate());
        if (handOver) handOver->initViewControllerComplete();
    }
    if (window) window->removeAttachedValue(&kPageHoldKey);
}
