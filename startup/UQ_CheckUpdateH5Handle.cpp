/*
 * Leads the user through an H5 package update, from the offer to the pages in use.
 * checkUpgradeInfo asks the upgrade helper for an offer, and handleOffer then downloads, prompts
 * or puts it off, going by the offer's category, the login state and a flag kept in the user
 * defaults. The helper's two blocks feed the progress bar and, on success, start TradeFilesSwap
 * for categories 1 and 2. Paths that finish run upgradeComplite through a delayed callback. Blocks
 * stored in the helper hold this object weakly, those posted to the main run loop strongly.
 */
#include "startup/UQ_CheckUpdateH5Handle.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "startup/NUV_InitUpgradeHelper.h"
#include "startup/NUV_h5Data.h"
#include "startup/TradeFilesSwap.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_ProgressBar.h"

#include <cstdio>

namespace {

// Null data gives 0, which matches none of the categories 1 to 3 handled below.
int64_t categoryOf(const std::shared_ptr<NUV_h5Data>& data) {
    return data ? platform::text::integerValue(data->h5UpgradeCategory.value_or("")) : 0;
}

bool nextUpdateH5() { return platform::UserDefaults::standard().boolean(UQ_CheckUpdateH5Handle::kNextUpdateH5Key); }

// The key is kept only while an update is put off; clearing the flag removes it instead of storing
// false.
void setNextUpdateH5(bool deferred) {
    auto& defaults = platform::UserDefaults::standard();
    if (deferred)
        defaults.set(UQ_CheckUpdateH5Handle::kNextUpdateH5Key, true);
    else
        defaults.remove(UQ_CheckUpdateH5Handle::kNextUpdateH5Key);
    defaults.synchronize();
}

} // namespace

UQ_CheckUpdateH5Handle::UQ_CheckUpdateH5Handle() = default;

UQ_CheckUpdateH5Handle::~UQ_CheckUpdateH5Handle() {
    if (removeTimer_) removeTimer_->invalidate();
}

void UQ_CheckUpdateH5Handle::checkUpgradeInfo(
    const std::shared_ptr<platform::ui::View>& superview,
    const std::shared_ptr<platform::ui::NavigationController>& mainSelectNav) {
    APP_ASSERT_MAIN_THREAD();
    superview_ = superview;
    selectNav_ = mainSelectNav;
    upgradeHelper = NUV_InitUpgradeHelper::create();
    if (uq_checkH5Update()) {
        uq_H5Updating(true);
        uq_H5UpdateComplete(true);
    } else {
        // Without an immediate offer the caller is told to go on; an offer that comes later still
        // reaches handleOffer.
        upgradeComplitecallback();
    }
}

bool UQ_CheckUpdateH5Handle::uq_checkH5Update() {
    // Reset first, because handleOffer sets it from inside the call below when the helper answers
    // at once. An answer that comes later leaves the result false.
    offered_ = false;
    std::weak_ptr<UQ_CheckUpdateH5Handle> weakSelf = sharedAs<UQ_CheckUpdateH5Handle>();
    upgradeHelper->checkH5UpdateInfoWithForceUpdateBlock([weakSelf](const std::shared_ptr<NUV_h5Data>& data) {
        if (auto self = weakSelf.lock()) self->handleOffer(data);
    });
    return offered_;
}

void UQ_CheckUpdateH5Handle::handleOffer(const std::shared_ptr<NUV_h5Data>& data) {
    offered_ = true;
    h5UpdateData = data;
    // An offer may arrive with the gray-release answer, after the entry has returned: its download must still
    // report to the bar, and end it.
    installCallbacks();

    const bool loggedIn = NUV_TradeEntrace::getInstance()->tradeLoginStatus();
    const bool deferred = nextUpdateH5();
    auto prompt = [this] {
        auto self = sharedAs<UQ_CheckUpdateH5Handle>();
        // The alert is shown on a later turn of the run loop, after the check has returned. The
        // offer is captured by value, so a newer h5UpdateData does not change what this prompt is
        // about.
        platform::RunLoop::main().post([self, data = h5UpdateData] { self->showUpdateH5AlertWithInfor(data); });
    };
    switch (categoryOf(data)) {
    case 1:
        // An optional update asks only a logged-in user who has not put it off before. Once put
        // off, the next offer clears the flag and downloads without asking.
        if (deferred) {
            setNextUpdateH5(false);
            downloadNow();
        } else if (loggedIn) {
            prompt();
        } else {
            downloadNow();
        }
        break;
    case 2: prompt(); break;
    case 3:
        // This category never prompts. Logged out, it downloads at once; logged in, the first
        // offer only sets the flag, and the next one downloads and clears it.
        if (!loggedIn) {
            downloadNow();
        } else if (!deferred) {
            setNextUpdateH5(true);
        } else {
            downloadNow();
            setNextUpdateH5(false);
        }
        break;
    default: break;
    }
}

void UQ_CheckUpdateH5Handle::downloadNow() {
    if (upgradeHelper) upgradeHelper->downloadH5FileWithH5Data(h5UpdateData);
}

void UQ_CheckUpdateH5Handle::installCallbacks() {
    if (callbacksInstalled_) return;
    uq_H5Updating(true);
    uq_H5UpdateComplete(true);
}

void UQ_CheckUpdateH5Handle::uq_H5Updating(bool updating) {
    if (!upgradeHelper) return;
    // Held weakly because this object owns the helper and the helper keeps the block; a strong
    // hold would be a cycle that frees neither.
    std::weak_ptr<UQ_CheckUpdateH5Handle> weakSelf = sharedAs<UQ_CheckUpdateH5Handle>();
    upgradeHelper->fileDownloadingBlock = [weakSelf, updating](int64_t received, int64_t expected,
                                                               const std::shared_ptr<NUV_h5Data>&) {
        auto self = weakSelf.lock();
        if (!self || !updating) return;
        self->updateProgressText(bitSizeFormat(received) + " / " + bitSizeFormat(expected));
        // An expected size below 1 shows 0, which avoids a division by zero. With 512 of 2048
        // bytes the text is "512 / 2.00KB" and the progress 0.25.
        self->updateProgress(expected < 1 ? 0.0 : double(received) / double(expected));
        if (received == expected) self->updateProgressBottomInfo(NUV_LocalizedText("h5_UpdateHandleInfo"));
    };
}

void UQ_CheckUpdateH5Handle::uq_H5UpdateComplete(bool) {
    if (!upgradeHelper) return;
    callbacksInstalled_ = true;
    std::weak_ptr<UQ_CheckUpdateH5Handle> weakSelf = sharedAs<UQ_CheckUpdateH5Handle>();
    upgradeHelper->fileDownloadResultBlock = [weakSelf](bool success, const std::string&,
                                                        const std::shared_ptr<NUV_h5Data>& data) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (!success) {
            // A failed download also ends the flow: the bar goes after 1 second and
            // upgradeComplite runs 2 seconds after that.
            self->delayRemoveProgressBar();
            return;
        }
        const std::string category = data ? data->h5UpgradeCategory.value_or("") : "";
        if (category == "1")
            self->downloadH5SuccessWithH5Data(data);
        else if (category == "2")
            self->forceDownloadH5SuccessWithH5Data(data);
        // Any other category waits for the next start.
    };
}

void UQ_CheckUpdateH5Handle::showUpdateH5AlertWithInfor(const std::shared_ptr<NUV_h5Data>& info) {
    if (!info) return;
    h5UpdateData = info;
    // Only categories 1 and 2 have an alert; for any other the call merely remembers the offer.
    const int64_t category = categoryOf(info);
    if (category == 2)
        showUpdateAlert_HOLV(kForcedAlertTag);
    else if (category == 1)
        showUpdateAlert_HOLV(kOptionalAlertTag);
}

double UQ_CheckUpdateH5Handle::alertImageOriginY() { return design_scale::scaled(-74); }

void UQ_CheckUpdateH5Handle::showUpdateAlert_HOLV(int64_t tag) {
    auto window = platform::ui::Application::shared()->appWindow();
    if (!window || !h5UpdateData) return;
    std::string text, title, left, right;
    const std::string message = h5UpdateData->h5UpgradeMsg.value_or("");
    switch (tag) {
    // The forced alert has a left button only, so it offers no way to decline. A left button is
    // answered in alertViewCancelWithAlertView, which is why the forced download starts there.
    case kForcedAlertTag:
        text = message;
        title = NUV_LocalizedText("nuv_WarmAlertTitle");
        left = NUV_LocalizedText("nuv_OK");
        break;
    case kOptionalAlertTag:
        text = NUV_LocalizedText("nuv_titUpdateH5");
        title = NUV_LocalizedText("nuv_ConfirmAlertTitle");
        left = NUV_LocalizedText("nuv_nextUpdate");
        right = NUV_LocalizedText("nuv_update");
        break;
    // Here the offer's message serves as the title, while the text is the fixed question.
    case kApplyNowAlertTag:
        text = NUV_LocalizedText("h5_UpdateAlertChoise");
        title = message;
        left = NUV_LocalizedText("nuv_Cancel");
        right = NUV_LocalizedText("nuv_OK");
        break;
    default: return;
    }
    auto alert = HOLV_AlertView::createAlertViewWithImageName(
        "", alertImageOriginY(), text, platform::TextAlignment::Center, title, "", left, right, tag,
        std::dynamic_pointer_cast<NUV_AlertViewDelegate>(shared_from_this()));
    alert->bAscend = false;
    alert->alertViewShow();
    window->addSubview(alert);
}

void UQ_CheckUpdateH5Handle::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    switch (alertView.tag()) {
    case kOptionalAlertTag:
        // The bar is put up before the download starts, so that the first progress report finds
        // it.
        updateTitProgress();
        downloadNow();
        break;
    case kApplyNowAlertTag:
        // The H5 screen is left before the login is cleared and the pages it shows are replaced.
        if (selectNav_) selectNav_->popToRootViewControllerAnimated(true);
        NUV_TradeEntrace::getInstance()->clearLoginInfo();
        TradeFilesSwap::shared()->handleEffectTradeFilesWithCompleteBlock(nullptr);
        updateSuccessStatusBarTip();
        break;
    default: break;
    }
}

void UQ_CheckUpdateH5Handle::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    switch (alertView.tag()) {
    case kForcedAlertTag:
        updateTitProgress();
        downloadNow();
        break;
    // Read again by handleOffer, which then downloads an optional update without another prompt.
    case kOptionalAlertTag: setNextUpdateH5(true); break;
    default: // the apply-now prompt declined: the package waits for the next start
        break;
    }
}

// Progress bar
// -------------------------------------------------------------------------------------------------------------

void UQ_CheckUpdateH5Handle::updateTitProgress() {
    if (!superview_) return;
    if (!progressbar_) {
        // Places the bar 44 points above the screen's middle with 20 points free on both sides: on
        // a screen 800 high with a superview 375 wide, y is 356 and the width 335.
        const double y = platform::ui::Screen::main().bounds().size.height * 0.5 - 44;
        progressbar_ = NUV_ProgressBar::create(platform::Rect{20, y, superview_->bounds().size.width - 40, 38});
        progressbar_->bFlat = true;
        progressbar_->setBAnimate(true);
        // The percentage lies on the light track; the line under the bar on the page, light at night.
        progressbar_->textColor = platform::Color::blackColor();
        progressbar_->bottomInfoTextColor = NUV_Skin::color("Gen_Label_Text_level2");
        progressbar_->setProgressColor(platform::Color::brownColor());
        progressbar_->boardColor = platform::Color::brownColor();
        progressbar_->progressBackgroundColor = platform::Color::lightGrayColor();
        progressbar_->bShowBottomInfo = true;
        progressbar_->bottomInfoText = NUV_LocalizedText("h5_UpdatingInfo");
    }
    if (!progressCoverView_) {
        progressCoverView_ = platform::ui::View::create(superview_->bounds());
        progressCoverView_->addSubview(progressbar_);
    }
    superview_->addSubview(progressCoverView_);
}

void UQ_CheckUpdateH5Handle::updateProgressText(const std::string& text) {
    // A download started without a prompt may have no bar; its reports are then dropped here and
    // in the two methods below.
    if (!progressbar_) return;
    progressbar_->progressText = text;
    progressbar_->setNeedsDisplay();
}

void UQ_CheckUpdateH5Handle::updateProgress(double progress) {
    if (progressbar_) progressbar_->setProgress(progress);
}

void UQ_CheckUpdateH5Handle::updateProgressBottomInfo(const std::string& text) {
    if (!progressbar_) return;
    progressbar_->bottomInfoText = text;
    progressbar_->setNeedsDisplay();
}

// The end
// -------------------------------------------------------------------------------------------------------------

void UQ_CheckUpdateH5Handle::downloadH5SuccessWithH5Data(const std::shared_ptr<NUV_h5Data>& data) {
    // Must be set before the swap is asked for, since TradeFilesSwap returns at once with false
    // while it is off.
    NUV_SettingManager::shareInstance()->bNewH5FilesEffect = true;
    takeProgressBarOff();
    auto top = selectNav_ ? selectNav_->topViewController() : nullptr;
    if (top && top->isKindOfClassNamed(kH5ScreenClass)) {
        // Replacing the pages under an open H5 screen needs the user's word.
        if (data && !data->h5UpgradeMsg.value_or("").empty()) {
            h5UpdateData = data;
            showUpdateAlert_HOLV(kApplyNowAlertTag);
        }
        return;
    }
    NUV_TradeEntrace::getInstance()->clearLoginInfo();
    // No completion is passed, so the end of the flow is scheduled without waiting for the move or
    // its result.
    TradeFilesSwap::shared()->handleEffectTradeFilesWithCompleteBlock(nullptr);
    updateSuccessStatusBarTip();
}

void UQ_CheckUpdateH5Handle::forceDownloadH5SuccessWithH5Data(const std::shared_ptr<NUV_h5Data>&) {
    NUV_SettingManager::shareInstance()->bNewH5FilesEffect = true;
    // The completion holds the object strongly, so it lives until the move has ended and the bar
    // can be taken off. The bar stays up during the move.
    auto self = sharedAs<UQ_CheckUpdateH5Handle>();
    TradeFilesSwap::shared()->handleEffectTradeFilesWithCompleteBlock([self](bool moved) {
        // A move that failed is not reported as a success; the package waits for the next start.
        if (moved) self->updateProgressBottomInfo(NUV_LocalizedText("h5_UpdateSuccessInfo"));
        self->delayRemoveProgressBar();
    });
}

void UQ_CheckUpdateH5Handle::delayRemoveProgressBar() {
    // A pending removal is replaced, so the second counts from the latest call and the bar is
    // removed once.
    if (removeTimer_) removeTimer_->invalidate();
    auto self = sharedAs<UQ_CheckUpdateH5Handle>();
    removeTimer_ = platform::RunLoop::main().postDelayed(1.0, [self] {
        self->removeTimer_.reset();
        self->removeProgressBar();
    });
}

void UQ_CheckUpdateH5Handle::removeProgressBar() {
    takeProgressBarOff();
    updateSuccessStatusBarTip();
}

void UQ_CheckUpdateH5Handle::takeProgressBarOff() {
    if (progressbar_) progressbar_->removeFromSuperview();
    if (progressCoverView_) progressCoverView_->removeFromSuperview();
}

// Shows no tip itself; it only schedules upgradeComplite, and after a failed download as well.
void UQ_CheckUpdateH5Handle::updateSuccessStatusBarTip() { upgradeComplitecallback(); }

void UQ_CheckUpdateH5Handle::upgradeComplitecallback() {
    auto self = sharedAs<UQ_CheckUpdateH5Handle>();
    platform::RunLoop::main().postDelayed(2.0, [self] {
        // Looked up when the 2 seconds are over, so a handler set after checkUpgradeInfo returned
        // is still called. Calls are not merged: each one schedules its own run.
        if (self->upgradeComplite) self->upgradeComplite();
    });
}

std::string UQ_CheckUpdateH5Handle::bitSizeFormat(int64_t bytes) {
    char text[64];
    // Up to 1023 the plain number is given without a unit; 1536 gives "1.50KB" and 1048576 gives
    // "1.00M". Just below that limit rounding shows: 1048575 gives "1024.00KB".
    if (bytes <= 1023)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(bytes));
    else if (bytes < 1048576)
        std::snprintf(text, sizeof text, "%.2fKB", double(bytes) / 1024);
    else
        std::snprintf(text, sizeof text, "%.2fM", double(bytes) / 1024 / 1024);
    return text;
}
