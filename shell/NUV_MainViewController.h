#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "platform/ui/TabBarController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/RouterMessages.h"
#include "shell/UQ_ShowNoticeViewDelegate.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"

#include <cstdint>
#include <memory>

namespace platform {
class Timer;
struct Notification;
} // namespace platform
namespace platform::ui {
class NavigationController;
}
class NUV_MainHandlePush;
class UQ_AutoRefreshHandle;
class UQ_CheckUpdateH5Handle;
class UQ_UpdateGlobalData;
class UQ_ZiXuanSynchronouManager;
class UQ_MainTabbarController;
class UQ_ShowNoticeView;
class UQ_ActionAlertView;
class NUV_MainNewStrockTit;
class MainInitExchange;

// The window's root screen once launch has finished. It hosts the main tab bar as a child and is the router of
// every screen (its own router too): screens send (data, id, frame type) and it either switches to a tab and hands
// the message to that tab's top screen or acts on the id itself. From its first load it runs the network start-up;
// on its first appearance it starts the refresh timer and the start-up pop-ups; it keeps the refresh timer in step
// with the network. Main thread only.
class NUV_MainViewController : public NUV_BaseViewController,
                               public platform::ui::TabBarControllerDelegate,
                               public UQ_ShowNoticeViewDelegate,
                               public NUV_RegisterViewControllerDelegate,
                               public NUV_SMTradeWebViewControllerDelegate {
    APP_OBJECT(NUV_MainViewController, NUV_BaseViewController)

public:
    // The router's message ids and frame types (shell/RouterMessages.h), as the router's own names.
    using MsgID = router_messages::MsgID;
    using enum router_messages::MsgID;
    static constexpr int32_t kFrameSelf = router_messages::kFrameSelf;
    static constexpr const char* kUpgradeShownKey = "UpgradeAppAlertView_HomePage";
    static constexpr const char* kHideOrShowActionAlertView = "hideOrShowActionAlertView";
    static constexpr const char* kReceivePushMessage = "Notification_ReceivePushMessage";
    static constexpr int64_t kNewFeatureAlertTag = 10000112;

    ~NUV_MainViewController() override;

    // Made on first use, with its tabs routed here.
    std::shared_ptr<UQ_MainTabbarController> mainTabBarController();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    static constexpr int64_t kForcedUpgradeAlertTag = 200003;
    static constexpr int64_t kOptionalUpgradeAlertTag = 200004;
    // After the first appearance the application delegate's cover goes this much later.
    static constexpr double kCoverRemovalDelay = 0.3;
    // After a registration the trade page follows this much later.
    static constexpr double kLoginWebDelay = 0.5;

    // The network start-up, run once from the first load: waits for the network, logs in, keeps the answer and
    // offers an app upgrade through the one-alert-at-a-time shortcut.
    void startAppInitData();
    // Opens the offered upgrade's download and ends the process.
    virtual void jumpToUpgradeView();
    // The network start-up's exchange, made by startAppInitData.
    std::shared_ptr<MainInitExchange> initExchange;
    // Replies to this screen's requests: the base handling, then the exchange's (the message centre's unread counts
    // set or clear the Me dot).
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    // Takes away the cover the application delegate laid over the window at the hand-over.
    void removeCoverView();

    // Network status into the feature switches; the refresh timer runs only with a network.
    void reachabilityChanged(const platform::Notification& notification);
    void hideOrShowActionAlertView(const platform::Notification& notification);
    // The dot badge of the tab at the position; a position that is no tab is ignored.
    void setRedDotWithTabBarIndex(int64_t index, bool isShowBadge);
    // Unread messages arrived: the Me dot, the icon badge to 0, and the home page told.
    void setShowBadge();

    // Only selections made on the bar arrive here.
    void tabBarControllerDidSelectViewController(platform::ui::TabBarController& tabBarController,
                                                 platform::ui::ViewController& vc) override;

    // The router ------------------------------------------------------------------------------------------------
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const platform::Value& data, int64_t msgID, int32_t frameViewType) override;
    void toTabBarSubViewReciveData(const platform::Value& data, int64_t msgID);
    void reciveData(const platform::Value& data, int64_t msgID) override;
    void reciveDataWithTabbar(const platform::Value& data, int64_t msgID);
    // Ids 3, 17 and 19: the stock keyboard, presented over everything with the refresh stopped.
    void reciveDataWithCreateKeyBoard(const platform::Value& data, int64_t msgID);
    // Ids 13 and 27: a chart or a pushed message's screen on the current tab.
    void reciveDataWithPushVC(const platform::Value& data, int64_t msgID);
    void tabbarToNext(const platform::Value& data, int64_t msgID);
    // The new-share subscription's trade page: after the trade login when no account is logged in.
    void jumpToLoginWeb();
    void noLoginJumpToWeb();
    void loginJumpToWeb();
    // Registration opened for a pushed new-share subscription has finished: on to the trade page 0.5 s later.
    void registerViewControllerComplete() override;

    // The activity alert's target by its "functionCode"; keys outside the function list get a short toast.
    void jumpToSubViewControllersWith(const platform::Value& dic);

    // The start-up pop-up chain: each link starts the next --------------------------------------------------------
    // New-feature information, once per install, only for the version running.
    void showNewFeatureInfo();
    // The notices, at most once a day.
    void showNoticeInfor();
    void uq_completeNoticeShow() override;
    // The activity alert, once per activity.
    void sendActionMessageAlert();
    void showActionViewOnSuperViewWith(const platform::Value& actionDataDic);
    // The new-share tip, where the broker offers it.
    void sendXGMessageAlert();
    // Closing the new-feature alert goes on to the notices; the forced upgrade's button opens the download.
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    // The optional upgrade's upgrade button opens the download.
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;

    // The navigation controller of the selected tab, if any.
    std::shared_ptr<platform::ui::NavigationController> selectedNavigation() const;

    // Made at the first appearance and kept for the run.
    std::shared_ptr<UQ_ZiXuanSynchronouManager> zxgSynHandle;
    std::shared_ptr<UQ_UpdateGlobalData> updateData;
    std::shared_ptr<UQ_AutoRefreshHandle> autoRefreshHandle;
    std::shared_ptr<UQ_CheckUpdateH5Handle> checkUpdateHandle;
    std::shared_ptr<NUV_MainHandlePush> pushHandle;
    std::weak_ptr<UQ_ActionAlertView> alertView;
    std::shared_ptr<UQ_ShowNoticeView> noticeView;
    std::shared_ptr<NUV_MainNewStrockTit> newStrockTit;
    bool bFirstAppear = false;
    // The stock keyboard last presented; id 12 dismisses it.
    std::shared_ptr<platform::ui::ViewController> keyBoardVC;

protected:
    NUV_MainViewController() = default;

private:
    // The action of both activity forms.
    void armActionAlert(UQ_ActionAlertView& alert, const platform::ValueDictionary& dic);
    // Pushes the trade page screen on the current tab, bar hidden, no refresh item.
    void pushTradeWeb(const std::string& page, const std::vector<std::string>& commands, bool withDelegate);
    // Id 27 for a new-share subscription: its trade page with a user, else registration first.
    void openNewShareSubscription();

    std::shared_ptr<UQ_MainTabbarController> mainTabBarController_;
    std::shared_ptr<platform::Timer> coverTimer_;
};
