// Swiping to the previous or next stock of the opening list, and the first-use guide that shows how.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "platform/core/Value.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeBackGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "shell/RouterMessages.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_StockDetailOperateGuideViewController.h"
#include "widgets/UIImageView+NUV_Category.h"

#include <algorithm>

namespace ui = platform::ui;

void NUV_FSKLineVerViewController::installSwipeRecognizer() {
    if (!panRecognizer_) {
        panRecognizer_ = ui::PanGestureRecognizer::create();
        panRecognizer_->addTarget(sharedAs<NUV_FSKLineVerViewController>(),
                                  &NUV_FSKLineVerViewController::panRecognizer);
        panRecognizer_->setMinimumNumberOfTouches(1);
        panRecognizer_->setMaximumNumberOfTouches(1);
        panRecognizer_->setDelegate(
            std::static_pointer_cast<ui::GestureRecognizerDelegate>(sharedAs<NUV_FSKLineVerViewController>()));
        view()->addGestureRecognizer(panRecognizer_);
    }
    bNewPanGesture_ = true;
    waitForSwipeBack();
}

void NUV_FSKLineVerViewController::waitForSwipeBack() {
    // The swipe back from the screen's left edge goes first; the stack is known only once the screen is pushed.
    auto navigation = navigationController();
    if (!panRecognizer_ || !navigation || !navigation->viewIfLoaded()) return;
    for (const auto& recognizer : navigation->view()->gestureRecognizers()) {
        if (!std::dynamic_pointer_cast<ui::SwipeBackGestureRecognizer>(recognizer)) continue;
        if (swipeBackRecognizer_.lock() == recognizer) return;
        panRecognizer_->requireGestureRecognizerToFail(recognizer);
        swipeBackRecognizer_ = recognizer;
        return;
    }
}

void NUV_FSKLineVerViewController::panRecognizer(ui::PanGestureRecognizer& recognizer) {
    using State = ui::GestureRecognizerState;
    switch (recognizer.state()) {
    case State::Ended:
    case State::Cancelled:
    case State::Failed: bNewPanGesture_ = true; return;
    case State::Changed: break;
    default: return;
    }
    if (!bNewPanGesture_) return;
    bNewPanGesture_ = false;
    // The list may take this screen out of its stack below.
    auto self = sharedAs<NUV_FSKLineVerViewController>();
    const double velocity = recognizer.velocityInView(view().get()).x;
    auto navigation = navigationController();
    sendData(platform::Value(), router_messages::kMsgRefreshStop, router_messages::kFrameSelf);
    if (auto delegate = fsKLineVerDelegate(); delegate && delegate->respondsToTranslation())
        delegate->translationWithCurrentStockData(reqStockData(), velocity > 0, indexPath());
    // No other screen came up to start the timer again: this one keeps refreshing.
    if (!navigation || navigation->topViewController() == self)
        sendData(platform::Value(), router_messages::kMsgRefreshStart, router_messages::kFrameSelf);
}

void NUV_FSKLineVerViewController::singleTapGestureCaptured(ui::TapGestureRecognizer& recognizer) {
    auto imageView = std::dynamic_pointer_cast<ui::ImageView>(recognizer.view());
    if (!imageView) return;
    const auto& pages = imageView->animationImages();
    auto shown = std::find(pages.begin(), pages.end(), imageView->image());
    if (shown != pages.end() && shown + 1 != pages.end()) {
        imageView->setImage(*(shown + 1));
        return;
    }
    imageView->removeFromSuperview();
    if (yindaotuImageView == imageView) yindaotuImageView.reset();
}

void NUV_FSKLineVerViewController::StockDetailOperateGuideViewDismiss() { handMovementRefresh(); }

void NUV_FSKLineVerViewController::showOperateGuideIfDue() {
    // On show the screen surely sits in its stack, whenever its view was loaded.
    waitForSwipeBack();
    auto settings = NUV_SettingManager::shareInstance();
    auto support = NUV_SupportFunManager::shareInstance();
    if (settings->nFSKLineOperateGuideNum < 1 || support->bFSKLineOperateGuide) return;
    support->bFSKLineOperateGuide = true;
    settings->nFSKLineOperateGuideNum -= 1;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kFSKLineOperateGuideNum);

    std::vector<std::shared_ptr<platform::Image>> pages;
    for (const auto& name : NUV_StockDetailOperateGuideViewController::guideImageNames())
        if (auto image = platform::Image::named(name)) pages.push_back(image);
    auto window = ui::Window::keyWindow();
    if (!window) window = view()->window();
    if (pages.empty() || !window) return;
    // Over the whole device screen, above the navigation bar and the toolbar.
    auto overlay = NUV_Category::nuv_createImageViewWithFrame(ui::Screen::main().bounds(), pages.front());
    overlay->setAnimationImages(pages);
    overlay->setUserInteractionEnabled(true);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<NUV_FSKLineVerViewController>(), &NUV_FSKLineVerViewController::singleTapGestureCaptured);
    overlay->addGestureRecognizer(tap);
    window->addSubview(overlay);
    yindaotuImageView = overlay;
}

void NUV_FSKLineVerViewController::removeOperateGuide() {
    if (!yindaotuImageView) return;
    yindaotuImageView->removeFromSuperview();
    yindaotuImageView.reset();
}
