#pragma once

#include "platform/ui/TabBarController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/UQ_ShowNoticeViewDelegate.h"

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

// The window's root screen once launch has finished. It hosts the main tab bar as a child and is the router of
// every screen (its own router too): screens send (data, id, frame type) and it either switches to a tab and hands
// the message to that tab's top screen or acts on the id itself. On its first appearance it starts the refresh
// timer and the start-up pop-ups; it keeps the refresh timer in step with the network. Main thread only.
class NUV_MainViewController : public NUV_BaseViewController,
                               public platform::ui::TabBarControllerDelegate,
                               public UQ_ShowNoticeViewDelegate {
    APP_OBJECT(NUV_MainViewController, NUV_BaseViewController)

public:
    // Message ids the router acts on (frame types 7 and above).
    enum MsgID : int64_t {
        kMsgKeyBoard = 3,
        kMsgHome = 4,
        kMsgHangQing = 5,
        kMsgTrade = 6,
        kMsgNews = 7,
        kMsgMe = 8,
        kMsgZiXuan = 9,
        kMsgKeyBoardDismiss = 12,
        kMsgStockChart = 13,
        kMsgRefreshRestart = 14,
        kMsgRefreshStart = 15,
        kMsgRefreshStop = 16,
        kMsgKeyBoardTrade = 17,
        kMsgStockPicked = 18,
        kMsgKeyBoardTradeGGT = 19,
        kMsgMeRedDot = 23,
        kMsgStockSwitch = 24,
        kMsgMeRedDotClear = 25,
        kMsgPushMessage = 27,
    };
    // The first frame type the main controller handles itself.
    static constexpr int32_t kFrameSelf = 7;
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

    // The network start-up's entry and the app upgrade's download; both live with the launch code.
    virtual void startAppInitData() {}
    virtual void jumpToUpgradeView() {}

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

    std::shared_ptr<UQ_MainTabbarController> mainTabBarController_;
    std::shared_ptr<platform::Timer> coverTimer_;
};
