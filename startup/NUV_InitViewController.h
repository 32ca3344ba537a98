#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "shell/NUV_AppOperateGuideViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "startup/InitDelegateHolder.h"
#include "startup/UQ_InitStartAdImageViewDelegate.h"
#include "startup/stations/NUV_SiteSelectHandle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Timer;
}
class NUV_InitViewControllerDelegate;
class NUV_InitUpgradeHelper;
class NUV_UpgradeInfoData;

// The first screen of every launch. A launch of a version whose guide was already shown lays the advert over the
// screen, applies the configuration kept from the last init login and hands over at once. The first launch of a
// version shows the operation guide; its dismissal runs the init login (with the station speed test when there is
// a choice), keeps and applies the answer, checks for an app upgrade and then hands over, or opens the
// registration screen first. Without network, or when the exchange fails, the kept configuration is applied and
// the hand-over follows at once.
//
// The hand-over reaches initDelegate once: after it the controller acts on nothing more (the delayed hand-over,
// the retry timer, the error alert's button), since another hand-over would install a second main screen.
// Main thread only.
class NUV_InitViewController : public NUV_BaseViewController,
                               public UQ_InitStartAdImageViewDelegate,
                               public NUV_RegisterViewControllerDelegate,
                               public NUV_AppOperateGuideViewDelegate,
                               public NUV_SiteSelectHandleDelegate,
                               public InitDelegateHolder {
    APP_OBJECT(NUV_InitViewController, NUV_BaseViewController)

public:
    static constexpr int32_t kInitErrorAlertTag = 200002;
    static constexpr int32_t kForcedUpgradeAlertTag = 200003;
    static constexpr int32_t kOptionalUpgradeAlertTag = 200004;
    // The advert's validity key, the seconds before the normal launch's second hand-over, the retry interval, the
    // pause after a declined upgrade and before the process ends for one.
    static constexpr const char* kInitADKey = "initAD";
    static constexpr double kDelayedHandOverSeconds = 0.6;
    static constexpr double kRetryIntervalSeconds = 2.0;
    static constexpr double kUpgradePauseSeconds = 0.5;

    std::weak_ptr<NUV_InitViewControllerDelegate> initDelegate;
    // How the application delegate, which made this controller by class name, hands itself over.
    void setInitDelegate(const std::weak_ptr<NUV_InitViewControllerDelegate>& delegate) override {
        initDelegate = delegate;
    }

    // Screen ---------------------------------------------------------------------------------------------------------
    // The launch decision, after the base screen's load.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }
    void createView(const platform::Rect& frame) override;

    // Launch steps ---------------------------------------------------------------------------------------------------
    void dismissAppOperateGuideView() override;
    // Start-up finished: the feature switch binitFinish goes up, then the next screen by the auth type.
    void authorisedAppLoginType(int64_t authType);
    void delayAuthorisedAppLoginType(int64_t authType);
    void jumpToRegisterViewController();
    void registerViewControllerComplete() override;
    void jumpToMainViewController();
    void delayJumpToMainViewController();
    void setInitViewAndTime();
    void uq_clickAD() override;
    void uq_jumpAD() override;

    // The init exchange ----------------------------------------------------------------------------------------------
    // The retry timer, made on first use (every 2 s it runs startInitData; it holds the controller while it runs).
    std::shared_ptr<platform::Timer> NoNetworkTimer();
    // True fires the retry timer at once; false stops and drops it.
    void startNoNetworkTimer(bool start);
    void startInitData();
    void nuv_siteSelectComplete() override;
    void siteSelectCompleteToInit(bool unused);
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                             const std::optional<platform::Error>& error) override;
    void checkAppUpgrade();
    void showUpdateAppAlertWithInfor(const std::shared_ptr<NUV_UpgradeInfoData>& info);
    void showUpgradeInfoAlert(const std::string& message, const std::string& leftButtonTitle,
                              const std::optional<std::string>& rightButtonTitle, int32_t tag);
    // Opens the upgrade's download address; the process ends half a second later.
    void jumpToUpgradeView();
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    // Reads the kept configuration, applies it and hands over.
    void readSettingInitFileInDocument();

    std::shared_ptr<NUV_SiteSelectHandle> siteSelectHandle;
    std::shared_ptr<NUV_InitUpgradeHelper> upgradeHelper;
    std::weak_ptr<NUV_UpgradeInfoData> appUpgrageInfo;

    int64_t authType() const { return nAuthType_; }
    bool hasHandedOver() const { return bHandedOver_; }

    // Whether a record offers an upgrade over the app's version: newer by plain text order and a mode not 0.
    static bool offersUpgrade(const NUV_UpgradeInfoData* info, const std::string& appVersion);
    // Hands the download page to the system (a secure address only, since it comes from the server), then ends the
    // process after a short pause with the defaults written first. Both start-up hosts go this way.
    static void openUpgradeThenExit(const NUV_UpgradeInfoData* info);
    // Whether the guide was already shown for the app's version (case-insensitive text order, not numeric).
    static bool guideShownForVersion(const std::string& shownVersion, const std::string& appVersion);

protected:
    NUV_InitViewController() = default;

private:
    static std::string appVersion();

    int64_t nAuthType_ = 0;
    std::shared_ptr<platform::Timer> noNetworkTimer_;
    bool bHandedOver_ = false;
};
