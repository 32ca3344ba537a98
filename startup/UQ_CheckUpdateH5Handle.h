#pragma once

#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NUV_InitUpgradeHelper;
class NUV_ProgressBar;
class NUV_h5Data;
namespace platform::ui {
class NavigationController;
class View;
} // namespace platform::ui

// The H5 trade package check the main screen runs once it is up: asks the check object whether a newer package is
// offered and, by the package's upgrade category and whether a trade account is logged in, downloads it silently,
// defers it to the next check ("nextUpdateH5") or asks the user. Downloads after a prompt show a striped progress
// bar over the host view. A package that is in either waits for the next start or is moved into place at once,
// after asking when an H5 screen is on top. The owner keeps the handle for one check; upgradeComplite is called on
// the paths that end the check (see upgradeComplitecallback). Main thread only.
class UQ_CheckUpdateH5Handle : public platform::Object, public NUV_AlertViewDelegate {
    APP_OBJECT(UQ_CheckUpdateH5Handle, platform::Object)

public:
    // The user-defaults flag of a deferred update, downloaded at the next check.
    static constexpr const char* kNextUpdateH5Key = "nextUpdateH5";
    static constexpr int64_t kForcedAlertTag = 983141;
    static constexpr int64_t kOptionalAlertTag = 983142;
    static constexpr int64_t kApplyNowAlertTag = 136;
    // The class of every H5 screen.
    static constexpr const char* kH5ScreenClass = "NUV_BaseWebViewController";

    std::shared_ptr<NUV_InitUpgradeHelper> upgradeHelper;
    std::shared_ptr<NUV_h5Data> h5UpdateData;
    std::function<void()> upgradeComplite;

    ~UQ_CheckUpdateH5Handle() override;

    void checkUpgradeInfo(const std::shared_ptr<platform::ui::View>& superview,
                          const std::shared_ptr<platform::ui::NavigationController>& mainSelectNav);
    // True when an offer was handled during the call.
    bool uq_checkH5Update();
    // The progress callback; it moves the bar only while `updating` is true.
    void uq_H5Updating(bool updating);
    void uq_H5UpdateComplete(bool complete);
    void showUpdateH5AlertWithInfor(const std::shared_ptr<NUV_h5Data>& info);
    // The prompt of the tag for h5UpdateData, on the application window.
    void showUpdateAlert_HOLV(int64_t tag);
    // The prompts' picture offset: -74 design points on the main screen.
    static double alertImageOriginY();

    void updateTitProgress();
    void updateProgressText(const std::string& text);
    void updateProgress(double progress);
    void updateProgressBottomInfo(const std::string& text);

    void downloadH5SuccessWithH5Data(const std::shared_ptr<NUV_h5Data>& data);
    void forceDownloadH5SuccessWithH5Data(const std::shared_ptr<NUV_h5Data>& data);

    void delayRemoveProgressBar();
    void removeProgressBar();
    void updateSuccessStatusBarTip();
    void upgradeComplitecallback();

    // 512 -> "512", 2048 -> "2.00KB", 3145728 -> "3.00M".
    static std::string bitSizeFormat(int64_t bytes);

    bool respondsToAlertViewOK() const override { return true; }
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;

    const std::shared_ptr<NUV_ProgressBar>& progressbar() const { return progressbar_; }
    const std::shared_ptr<platform::ui::View>& progressCoverView() const { return progressCoverView_; }

protected:
    UQ_CheckUpdateH5Handle();

private:
    void handleOffer(const std::shared_ptr<NUV_h5Data>& data);
    void downloadNow();
    void installCallbacks();
    // Takes the bar and its cover off the screen.
    void takeProgressBarOff();

    std::shared_ptr<platform::ui::View> superview_;
    std::shared_ptr<platform::ui::NavigationController> selectNav_;
    std::shared_ptr<NUV_ProgressBar> progressbar_;
    std::shared_ptr<platform::ui::View> progressCoverView_;
    bool offered_ = false;
    bool callbacksInstalled_ = false;
    platform::TimerPtr removeTimer_;
};
