/*
 * Drives the start of the app as a chain of asynchronous steps that end at initDelegate.
 * viewDidLoad picks the branch: either the kept configuration is applied at once, or the guide's
 * dismissal leads to startInitData, whose answer is kept, applied and followed by the upgrade
 * check and the choice by auth type. Failed exchanges fall back to readSettingInitFileInDocument.
 * The steps share bHandedOver_, because the speed test, the login and the alerts may answer after
 * the main screen has taken over. nAuthType_ and appUpgrageInfo carry the answer across the
 * upgrade alert.
 */
#include "startup/NUV_InitViewController.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/VersionCompare.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/NUV_AppOperateGuideView.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_InitUpgradeHelper.h"
#include "startup/NUV_InitViewControllerDelegate.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_initADWebViewController.h"
#include "startup/UQ_DownLoadADImage.h"
#include "startup/UQ_InitStartAdImageView.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"
#include "widgets/HOLV_AlertView.h"

APP_REGISTER_CLASS(NUV_InitViewController);

std::string NUV_InitViewController::appVersion() {
    return platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
}

// An empty shownVersion means that no guide was recorded, so the guide is due. With "2.3" recorded
// and app version "2.4" the result is false; with "2.4" for both it is true.
bool NUV_InitViewController::guideShownForVersion(const std::string& shownVersion, const std::string& appVersion) {
    // Versions compare by segment: a guide shown for 1.9 shows again for 1.10.
    return !shownVersion.empty() && !versionIsOlder(shownVersion, appVersion, VersionCase::Insensitive);
}

// App "2.3" against a record "2.4" with mode "1" passes both tests. The same record with mode "0"
// is not offered, nor is a record of version "2.3".
bool NUV_InitViewController::offersUpgrade(const NUV_UpgradeInfoData* info, const std::string& appVersion) {
    if (!info || !info->version) return false;
    if (!versionIsOlder(appVersion, *info->version, VersionCase::Sensitive)) return false;
    return platform::text::integerValue(info->upgradeMode.value_or("")) != 0;
}

// Screen ---------------------------------------------------------------------------------------------------------

void NUV_InitViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    auto settings = NUV_SettingManager::shareInstance();
    if (guideShownForVersion(settings->sShowedOperGuideAppVersion, appVersion())) {
        setInitViewAndTime();
        UQ_KeepInitResData::settingInitFileToDocument();
        readSettingInitFileInDocument();
        std::weak_ptr<NUV_InitViewController> weak = sharedAs<NUV_InitViewController>();
        // A second chance: if readSettingInitFileInDocument found no delegate, bHandedOver_ is
        // still false and this call can hand over; otherwise it returns at its first check. The
        // weak pointer keeps the wait from prolonging the controller's life.
        platform::RunLoop::main().postDelayed(kDelayedHandOverSeconds, [weak] {
            if (auto self = weak.lock()) self->delayJumpToMainViewController();
        });
        return;
    }
    const auto screen = platform::ui::Screen::main().bounds();
    auto guide = NUV_AppOperateGuideView::create(platform::Rect{0, 0, screen.size.width, screen.size.height});
    guide->delegate = sharedAs<NUV_AppOperateGuideViewDelegate>();
    view()->addSubview(guide);
}

void NUV_InitViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    platform::ui::Application::shared()->setStatusBarHidden(true);
}

void NUV_InitViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    platform::ui::Application::shared()->setStatusBarHidden(false);
}

void NUV_InitViewController::viewDidAppear(bool animated) {
    NUV_BaseViewController::viewDidAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}

void NUV_InitViewController::createView(const platform::Rect& frame) { NUV_BaseViewController::createView(frame); }

// Launch steps ---------------------------------------------------------------------------------------------------

void NUV_InitViewController::dismissAppOperateGuideView() {
    startInitData();
    setInitViewAndTime();
    auto settings = NUV_SettingManager::shareInstance();
    // Recorded at the dismissal, whatever the init login brings, so the next launch of this
    // version takes the direct branch of viewDidLoad.
    settings->sShowedOperGuideAppVersion = appVersion();
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kShowedOperGuideAppVersion);
}

void NUV_InitViewController::authorisedAppLoginType(int64_t authType) {
    // Raised before the next screen is chosen, since uq_jumpAD hands over only while it is set.
    NUV_SupportFunManager::shareInstance()->binitFinish = true;
    delayAuthorisedAppLoginType(authType);
}

void NUV_InitViewController::delayAuthorisedAppLoginType(int64_t authType) {
    if (authType != 0)
        jumpToRegisterViewController();
    else
        jumpToMainViewController();
}

void NUV_InitViewController::jumpToRegisterViewController() {
    if (bHandedOver_) return;
    // Passing the controller as delegate brings the end of the registration back to
    // registerViewControllerComplete.
    auto screen = RegisterScreenSetup::make(sharedAs<NUV_RegisterViewControllerDelegate>());
    auto nav = navigationController();
    // Without a registration screen to show the launch would stay here for good: hand over instead.
    if (!screen || !nav) {
        jumpToMainViewController();
        return;
    }
    nav->pushViewController(screen, true);
}

void NUV_InitViewController::registerViewControllerComplete() { jumpToMainViewController(); }

void NUV_InitViewController::jumpToMainViewController() {
    // The first-open mark is cleared and written before the hand-over, so code run by the delegate
    // already finds it false. The delayed call of viewDidLoad and uq_jumpAD go straight to
    // delayJumpToMainViewController and leave the mark alone.
    auto settings = NUV_SettingManager::shareInstance();
    settings->bFisrtOpenApp = false;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kFisrtOpenApp);
    delayJumpToMainViewController();
}

void NUV_InitViewController::delayJumpToMainViewController() {
    if (bHandedOver_) return;
    // The flag is raised only with a live delegate, so a call that finds none leaves a later
    // attempt possible. It goes up before initViewControllerComplete, so a call back into this
    // controller from there cannot hand over twice.
    auto delegate = initDelegate.lock();
    if (!delegate) return;
    bHandedOver_ = true;
    startNoNetworkTimer(false);
    delegate->initViewControllerComplete();
}

void NUV_InitViewController::setInitViewAndTime() {
    auto advert = UQ_InitStartAdImageView::create(view()->frame(), std::string(kInitADKey));
    advert->uq_delegate = sharedAs<UQ_InitStartAdImageViewDelegate>();
    view()->addSubview(advert);
}

void NUV_InitViewController::uq_clickAD() {
    auto window = platform::ui::Application::shared()->appWindow();
    if (!window) return;
    auto link = platform::UserDefaults::standard().string("adLink").value_or("");
    NUV_initADWebViewController::showOnWindow(window, link);
}

void NUV_InitViewController::uq_jumpAD() {
    // Before binitFinish is set the advert's call is dropped, and the launch steps still running
    // decide when to hand over.
    if (NUV_SupportFunManager::shareInstance()->binitFinish) delayJumpToMainViewController();
}

// The init exchange ----------------------------------------------------------------------------------------------

std::shared_ptr<platform::Timer> NUV_InitViewController::NoNetworkTimer() {
    if (!noNetworkTimer_) {
        // The timer holds the controller while it runs, as the retries need it; stopping it lets go.
        auto self = sharedAs<NUV_InitViewController>();
        noNetworkTimer_ = platform::RunLoop::main().scheduleTimer(kRetryIntervalSeconds, true,
                                                                  [self](platform::Timer&) { self->startInitData(); });
    }
    return noNetworkTimer_;
}

void NUV_InitViewController::startNoNetworkTimer(bool start) {
    if (start) {
        // Firing runs startInitData without waiting for the first 2 s. If that call drops
        // noNetworkTimer_, the pointer returned by NoNetworkTimer still keeps the timer alive
        // until fire returns.
        NoNetworkTimer()->fire();
        return;
    }
    if (noNetworkTimer_) {
        // The member is emptied before invalidate, so whatever the release of the callback sets
        // off finds no timer here, and the next NoNetworkTimer call makes a fresh one.
        auto timer = std::move(noNetworkTimer_);
        timer->invalidate();
    }
}

void NUV_InitViewController::startInitData() {
    if (bHandedOver_) {
        startNoNetworkTimer(false);
        return;
    }
    UQ_KeepInitResData::settingInitFileToDocument();
    if (!NUV_PublicMethod::isNetworkEnable()) {
        // This normally ends in the hand-over, which stops the timer. Without a delegate the
        // return skips the stop below, so a running timer tries again at its next tick.
        readSettingInitFileInDocument();
        return;
    }
    // A speed test needs a choice: with no station or one the login goes out at once, with two or
    // more it waits for nuv_siteSelectComplete. The handle is a member, so it outlives this call,
    // and it gets its delegate before the test begins.
    auto stations = NUV_ServerManager::serverManager()->getServerArray();
    if (stations.size() < 2) {
        siteSelectCompleteToInit(false);
    } else {
        siteSelectHandle = NUV_SiteSelectHandle::create();
        siteSelectHandle->setDelegate(sharedAs<NUV_SiteSelectHandleDelegate>());
        siteSelectHandle->testSiteSpeed();
    }
    // The attempt is under way, so the retries stop; a further tick would start another test or
    // login beside it.
    startNoNetworkTimer(false);
}

void NUV_InitViewController::nuv_siteSelectComplete() { siteSelectCompleteToInit(false); }

void NUV_InitViewController::siteSelectCompleteToInit(bool) {
    // The speed test can end after another path has handed over; no login is sent then.
    if (bHandedOver_) return;
    auto settings = NUV_SettingManager::shareInstance();
    NUV_BaseDataControl::sendInitLoginReq(settings->sIdentifierId(), settings->sIdentifierPass(), this);
}

void NUV_InitViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) {
    auto reply = data ? data->dataAs<NUV_InitLoginRes>() : nullptr;
    if (!reply || bHandedOver_) return;
    NUV_BaseViewController::URLDataReceiverDidFinish(data);
    // An answer without a configuration would wipe the kept one.
    if (!reply->configuresTheRun()) {
        readSettingInitFileInDocument();
        return;
    }
    UQ_KeepInitResData::settingInitFileToDocumentWith(*reply);
    UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply);
    // Kept in a member because the upgrade check and its alert may answer after this method has
    // returned; both ways on from there read it back.
    nAuthType_ = platform::text::integerValue(reply->nuv_auth_type.value_or(""));
    UQ_DownLoadADImage::uq_downLoadADImage();
    checkAppUpgrade();
}

void NUV_InitViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) {
    // Placed before the check so that it runs even after the hand-over; only the alert and the
    // kept configuration are skipped then.
    stopActivity();
    if (bHandedOver_) return;
    showErrorAlertView(NUV_LocalizedText("nuv_ErrorAlertTitle"), data ? data->errorMeg : std::nullopt, nullptr, 1,
                       std::nullopt, std::nullopt, kInitErrorAlertTag);
    readSettingInitFileInDocument();
}

void NUV_InitViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>&,
                                                 const std::optional<platform::Error>&) {
    stopActivity();
    if (bHandedOver_) return;
    readSettingInitFileInDocument();
}

void NUV_InitViewController::checkAppUpgrade() {
    // Held in a member because the check may still wait for the gray-release answer when this
    // method returns. The helper has a member for the callback, so a strong pointer to the
    // controller inside it could close an ownership cycle.
    upgradeHelper = NUV_InitUpgradeHelper::create();
    std::weak_ptr<NUV_InitViewController> weak = sharedAs<NUV_InitViewController>();
    upgradeHelper->checkAppUpdateInfoWithCompletionBlock([weak](const std::shared_ptr<NUV_UpgradeInfoData>& info) {
        auto self = weak.lock();
        if (!self) return;
        // Only a weak pointer is kept. If the record is gone when the button is pressed,
        // openUpgradeThenExit gets null, opens nothing and still ends the process.
        self->appUpgrageInfo = info;
        self->showUpdateAppAlertWithInfor(info);
    });
}

// Mode "1" lets the user put the upgrade off; another non-zero mode, such as "2", shows a single
// button that leads to the upgrade. When nothing is offered, a null record included, the launch
// goes on by the stored auth type.
void NUV_InitViewController::showUpdateAppAlertWithInfor(const std::shared_ptr<NUV_UpgradeInfoData>& info) {
    if (!offersUpgrade(info.get(), appVersion())) {
        authorisedAppLoginType(nAuthType_);
        return;
    }
    const std::string message = info->upgradeMsg.value_or("");
    if (platform::text::integerValue(info->upgradeMode.value_or("")) == 1)
        showUpgradeInfoAlert(message, NUV_LocalizedText("nuv_NextUpgrade"), NUV_LocalizedText("nuv_Upgrade"),
                             kOptionalUpgradeAlertTag);
    else
        showUpgradeInfoAlert(message, NUV_LocalizedText("nuv_Upgrade"), std::nullopt, kForcedUpgradeAlertTag);
}

void NUV_InitViewController::showUpgradeInfoAlert(const std::string& message, const std::string& leftButtonTitle,
                                                  const std::optional<std::string>& rightButtonTitle, int32_t tag) {
    auto alert = HOLV_AlertView::createAlertViewWithImageName(
        "", 0, message, platform::TextAlignment::Center, NUV_LocalizedText("nuv_Upgrade_MainTitle"), "",
        leftButtonTitle, rightButtonTitle.value_or(""), tag, sharedAs<NUV_AlertViewDelegate>());
    alert->bAscend = false;
    alert->alertViewShow();
    if (auto window = platform::ui::Application::shared()->appWindow()) window->addSubview(alert);
}

// An absent address is read as empty text and is not opened. The end of the process is scheduled
// in every case, so a caller cannot go on with the launch afterwards.
void NUV_InitViewController::openUpgradeThenExit(const NUV_UpgradeInfoData* info) {
    if (info) {
        const std::string address = info->downloadAddr.value_or("");
        if (platform::URLOpener::schemeOf(address) == "https") NUV_PublicMethod::openUrlPath(address);
    }
    platform::RunLoop::main().postDelayed(kUpgradePauseSeconds, [] {
        // The settings store writes each key as it changes; what is pending in the defaults goes to disk first.
        platform::UserDefaults::standard().synchronize();
        platform::ProcessExit::exit(0);
    });
}

void NUV_InitViewController::jumpToUpgradeView() { openUpgradeThenExit(appUpgrageInfo.lock().get()); }

// Of the two upgrade alerts only the optional one has a second button, which lands here; the
// forced alert's single button arrives in alertViewCancelWithAlertView.
void NUV_InitViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    NUV_BaseViewController::alertViewOK(texts, alertView);
    if (alertView.tag() == kOptionalUpgradeAlertTag) jumpToUpgradeView();
}

void NUV_InitViewController::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    NUV_BaseViewController::alertViewCancelWithAlertView(alertView);
    switch (alertView.tag()) {
    case kOptionalUpgradeAlertTag: {
        std::weak_ptr<NUV_InitViewController> weak = sharedAs<NUV_InitViewController>();
        platform::RunLoop::main().postDelayed(kUpgradePauseSeconds, [weak] {
            if (auto self = weak.lock()) self->authorisedAppLoginType(self->nAuthType_);
        });
        break;
    }
    case kForcedUpgradeAlertTag: jumpToUpgradeView(); break;
    case kInitErrorAlertTag:
        // Still possible when the hand-over found no delegate.
        if (!bHandedOver_) startNoNetworkTimer(true);
        break;
    default: break;
    }
}

// Without a kept file the applying is skipped and the launch still goes on. The configuration is
// applied before the hand-over, so the main screen starts with it in place.
void NUV_InitViewController::readSettingInitFileInDocument() {
    auto kept = UQ_KeepInitResData::readInitFileInDocument();
    if (kept) UQ_CasheInitDataHandle::uq_casheInitLoginRes(*kept);
    jumpToMainViewController();
}
