#include "news/lists/NUV_NewsBaseViewController.h"

#include "net/NUV_NetworkMonitor.h"
#include "news/data/NUV_NoPictureModeManager.h"
#include "platform/core/URLOpener.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "widgets/NUV_NoNetToastView.h"

namespace {

// The bar among the view's own subviews (a row deeper down may carry the same tag).
std::shared_ptr<platform::ui::View> noNetworkBar(platform::ui::View& view) {
    for (auto& subview : view.subviews())
        if (subview->tag() == NUV_NewsBaseViewController::kNoNetworkBarTag) return subview;
    return nullptr;
}

} // namespace

NUV_NewsBaseViewController::NUV_NewsBaseViewController() = default;
NUV_NewsBaseViewController::~NUV_NewsBaseViewController() = default;

void NUV_NewsBaseViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    isLoading = canReachNetwork();
    view()->setBackgroundColor(platform::Color::clearColor());
}

bool NUV_NewsBaseViewController::canReachNetwork() { return NUV_NetworkMonitor::canReachNetwork(); }

const std::shared_ptr<platform::ui::ActivityIndicatorView>& NUV_NewsBaseViewController::indicatorView() {
    if (!indicatorView_) {
        indicatorView_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::Gray);
        auto bounds = view()->bounds();
        indicatorView_->setCenter(platform::Point(bounds.midX(), bounds.midY() - 30));
        view()->addSubview(indicatorView_);
    }
    return indicatorView_;
}

void NUV_NewsBaseViewController::showLoadingActivityIndicatorView() {
    if (!isLoading || indicatorView()->isAnimating()) return;
    indicatorView()->startAnimating();
    view()->bringSubviewToFront(indicatorView().get());
}

void NUV_NewsBaseViewController::hiddenLoadingActivityIndicatorView() { indicatorView()->stopAnimating(); }

void NUV_NewsBaseViewController::showNoNetworkPlacard() {
    if (canReachNetwork())
        hiddeNoNetworkToastBar();
    else
        showNoNetworkToastBar();
}

void NUV_NewsBaseViewController::showNoNetworkToastBar() {
    if (notShowNetworkSettingBar) return;
    auto bar = noNetworkBar(*view());
    if (!bar) {
        bar = NUV_NoNetToastView::create([] {
            // The app's own page in the system settings, where the user can let it use the network.
            const std::string settings = platform::URLOpener::kOpenSettingsURLString;
            if (platform::URLOpener::canOpenURL(settings)) platform::URLOpener::openURL(settings);
        });
        bar->setTag(kNoNetworkBarTag);
        view()->addSubview(bar);
    }
    view()->bringSubviewToFront(bar.get());
}

void NUV_NewsBaseViewController::hiddeNoNetworkToastBar() {
    if (notShowNetworkSettingBar) return;
    if (auto bar = noNetworkBar(*view())) bar->removeFromSuperview();
}

void NUV_NewsBaseViewController::alertViewClickedButtonAtIndex(platform::ui::AlertView&, int64_t buttonIndex) {
    isNoPictureMode = buttonIndex == 1;
    if (isNoPictureMode) switchToNoPictureMode();
    NUV_NoPictureModeManager::handleAlertAnswer(buttonIndex);
}
