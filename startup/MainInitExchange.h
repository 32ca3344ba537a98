#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "shell/RouterMessages.h"
#include "startup/stations/NUV_SiteSelectHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Timer;
}
class NUV_InitUpgradeHelper;
class NUV_UpgradeInfoData;

// The main screen's run of the init exchange on every launch: it waits for the network (a retry every 2 s), lets
// the station speed test run when there is a choice, sends the init login, keeps and applies the answer and
// checks for an app upgrade. The launch has already applied the kept configuration, so failures change nothing
// and are not retried. The main controller owns one, starts it from its first load, shows its upgrade alerts
// through its one-alert-at-a-time shortcut (showAlert), hands its replies on here (the message centre's unread
// counts among them) and takes the red-dot message back through its router (sendData). Main thread only.
class MainInitExchange : public platform::Object,
                         public URLDataReceiverDelegate,
                         public NUV_SiteSelectHandleDelegate,
                         public NUV_RequestWithBaseReq {
    APP_OBJECT(MainInitExchange, platform::Object)

public:
    static constexpr int32_t kForcedUpgradeAlertTag = 200003;
    static constexpr int32_t kOptionalUpgradeAlertTag = 200004;
    static constexpr double kRetryIntervalSeconds = 2.0;
    static constexpr double kUpgradePauseSeconds = 0.5;

    // Shows an alert: title, message, left button, right button (none for one button), tag.
    using ShowAlert = std::function<void(const std::string& title, const std::string& message, const std::string& left,
                                         const std::optional<std::string>& right, int32_t tag)>;
    ShowAlert showAlert;
    // Sends (data, message id, frame type) to the main controller's router.
    using SendData = std::function<void(const platform::Value& data, int64_t msgID, int32_t frameViewType)>;
    SendData sendData;

    // Entry: one attempt with the network up, else the retry timer.
    void startAppInitData();
    // One attempt; nothing while offline (the retry timer keeps running).
    void networkRequestDataProcess();
    void sendInitLoginRequest();
    // The retry timer, made on first use; it holds this object while it runs.
    std::shared_ptr<platform::Timer> NoNetworkTimer();
    void startNoNetworkTimer(bool start);
    void nuv_siteSelectComplete() override;

    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override;
    // An init-login answer is kept, applied and checked for an upgrade; the unread counts set or clear the red
    // dot; anything else is ignored.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>&) override {}
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>&, const std::optional<platform::Error>&) override {}

    void checkAppUpgrade();
    void showUpdateAppAlertWithInfor(const std::shared_ptr<NUV_UpgradeInfoData>& info);
    // Opens the offered upgrade's https address; 0.5 s later, with the user defaults written, the process ends.
    void jumpToUpgradeView();
    // The upgrade alerts' actions by tag: confirm of 200004, cancel of 200003 open the upgrade; others nothing.
    void alertConfirmed(int64_t tag);
    void alertCancelled(int64_t tag);

    // The message centre's unread counts (notices and news, each of two kinds, as texts): their sum becomes the
    // settings' nUnreadPushNewsCount; answers the message the main controller sends itself with frame type 7 to
    // set (23, some unread) or clear (25, none) the red dot.
    static constexpr int64_t kUnreadDotMessage = router_messages::kMsgMeRedDot;
    static constexpr int64_t kNoUnreadDotMessage = router_messages::kMsgMeRedDotClear;
    static constexpr int32_t kUnreadDotFrameType = router_messages::kFrameSelf;
    static int64_t storeUnreadCounts(const std::optional<std::string>& noticeDB,
                                     const std::optional<std::string>& noticeGB,
                                     const std::optional<std::string>& newsDB,
                                     const std::optional<std::string>& newsGB);

    std::shared_ptr<NUV_SiteSelectHandle> siteSelectHandle;
    std::shared_ptr<NUV_InitUpgradeHelper> upgradeHelper;
    std::weak_ptr<NUV_UpgradeInfoData> appUpgrageInfo;

protected:
    MainInitExchange() = default;

private:
    std::shared_ptr<platform::Timer> noNetworkTimer_;
};
