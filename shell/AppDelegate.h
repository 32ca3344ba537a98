#pragma once

#include "messages/NUV_WebSocketPushDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Responder.h"
#include "shell/AppMainController.h"
#include "startup/NUV_InitViewControllerDelegate.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
struct MessagingAppResponse;
struct Notification;
class Reachability;
class Timer;
namespace ui {
class View;
class ViewController;
class Window;
} // namespace ui
} // namespace platform

// The application's delegate: runs the fixed start-up steps, shows the launch screen, swaps in the main controller
// when the launch screen has finished, and answers the application's state changes and the messaging app's URL
// hand-back. The launch and main controllers are made by their class names ("NUV_InitViewController",
// "NUV_MainViewController"), so each comes from its own subsystem. One per process; main thread only.
class AppDelegate : public platform::ui::Responder,
                    public platform::ui::ApplicationDelegate,
                    public AppMainController,
                    public NUV_InitViewControllerDelegate,
                    public NUV_AlertViewDelegate,
                    public NUV_WebSocketPushDelegate {
    APP_OBJECT(AppDelegate, platform::ui::Responder)

public:
    static constexpr const char* kInitViewControllerClass = "NUV_InitViewController";
    static constexpr const char* kMainViewControllerClass = "NUV_MainViewController";
    // The skin profile the app may ship; without it the skin engine keeps its own default.
    static constexpr const char* kSkinProfileName = "UQ_Skin_configure";
    // The version text of the build whose configuration files are in Documents.
    static constexpr const char* kAppVersionInfoKey = "nuv_AppVersionInfo";
    // Every content kind the messaging app offers (thirteen flags).
    static constexpr uint64_t kMessagingContentFlags = 8191;
    // The alert whose cancel button ends the app as well.
    static constexpr int64_t kExitOnCancelAlertTag = 200001;

    ~AppDelegate() override;

    // --- Application callbacks ---------------------------------------------------------------------------
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    bool applicationWillFinishLaunchingWithOptions(platform::ui::Application& application,
                                                   const platform::ValueDictionary& launchOptions) override;
    bool applicationDidFinishLaunchingWithOptions(platform::ui::Application& application,
                                                  const platform::ValueDictionary& launchOptions) override;
    void applicationDidBecomeActive(platform::ui::Application& application) override;
    void applicationWillEnterForeground(platform::ui::Application& application) override;
    std::optional<bool> applicationHandleOpenURL(platform::ui::Application& application,
                                                 const std::string& url) override;
    std::optional<bool>
    applicationOpenURLSourceApplicationAnnotation(platform::ui::Application& application, const std::string& url,
                                                  const std::optional<std::string>& sourceApplication,
                                                  const platform::Value& annotation) override;
    void applicationDidRegisterUserNotificationSettings(platform::ui::Application& application,
                                                        const platform::Value& settings) override;

    // --- Hand-over and the main controller ---------------------------------------------------------------
    void initViewControllerComplete() override;
    // The router the screens send to: the main controller once the hand-over made it; null before.
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override;
    const std::shared_ptr<platform::ui::ViewController>& mainViewControllerScreen() const {
        return mainViewController_;
    }
    const std::shared_ptr<platform::ui::View>& coverView() const { return coverView_; }
    // The main controller has appeared: the cover goes.
    void removeCoverView() override;
    // Loads the trade header pages into their hidden views, once per launch: their web engine starts after the
    // first screen is up instead of competing with its build.
    void mainControllerDidFirstAppear() override;
    void updateZiXuanGu() override;

    // A navigation controller, bar hidden, whose root is a new launch controller reporting to this delegate.
    std::shared_ptr<platform::ui::ViewController> launchRootViewController();

    // --- The start-up steps, in their order --------------------------------------------------------------
    virtual void pinCertificate();
    virtual void redirectLog();
    virtual void startAnalytics();
    virtual void configGlobalDefaultIP();
    virtual void handleConfigFiles();
    // Moves a waiting H5 package into place (off the main thread), then runs the completion and compareH5Version
    // on the main thread; with no package waiting, both at once.
    virtual void handleEffectTradeFilesWithCompleteBlock(std::function<void()> completion);
    virtual void registerWeChartAppID();
    virtual void configGlobalKeyboardSetting();
    virtual void skinManagerConfig();
    virtual void makeStatubarWhiteColor();
    virtual void makeWindow();
    virtual void handleRemoteNotificationInBackgroundModeWithOptions(const platform::ValueDictionary& launchOptions);
    virtual void configGlobalNetworkMonitor();
    virtual void configJPushServiceAliasWithOptions(const platform::ValueDictionary& launchOptions);

    // Opens a notification that started the app once the hand-over has finished, looking again every 3 s until
    // then: the user's unread pushes are emptied and the main controller gets message 25, then 27 with the payload.
    void showReceivePushMessage(const platform::Value& payload);
    static constexpr double kPushRetryInterval = 3;

    // --- The push channel (shell/AppDelegate+PushChannel.cpp) --------------------------------------------
    // With the push switch on: registers for notifications, gives the channel its identity and this delegate, and
    // keeps the user's alias list for the session to send.
    void registerForPushServiceWithOptions(const platform::ValueDictionary& launchOptions);
    void setForJPushServiceAlias();
    void tagsAliasCallback(int64_t result, const platform::Value& tags, const std::string& alias);
    // A failed or closed socket asks the next push station a minute later (one pending reconnect at a time); a
    // refused Hello leaves the channel down.
    void nuv_webSokcetDidFailError(int64_t kind, const std::string& text) override;
    void sendSocketConnect();
    static constexpr double kSocketReconnectSeconds = 60;
    // A message on the channel cancels a pending reconnect and goes no further. A notification's payload, once
    // the app has been active: opened by the main controller (25, then 27) when the user tapped it, only the Me
    // tab's dot while the app is in use.
    void nuv_webSocketDidReceivePushMessage(const NUV_PushNotice& message) override;
    void cleanUnReadMessage();
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::ui::Application& application,
                                                                     const platform::Data& deviceToken) override;
    void applicationDidReceiveRemoteNotification(platform::ui::Application& application,
                                                 const platform::Value& userInfo) override;
    // The form the system uses: the payload is routed, then the system hears of new data.
    bool respondsToDidReceiveRemoteNotificationFetchCompletionHandler() const override { return true; }
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        platform::ui::Application& application, const platform::Value& userInfo,
        std::function<void(platform::ui::BackgroundFetchResult)> completion) override;
    // A custom push message: its payload goes to receivePushMessage; a stock push ("extras" → "type" 1) sets the
    // user's Me dot flag.
    void networkDidReceiveMessage(const platform::Notification& notification);
    // A price alert opens its stock (24) when the user tapped it and marks the Me tab (23) while the app is in use,
    // once the app has been active; any other payload marks the Me tab. An empty payload does nothing.
    void receivePushMessage(const platform::Value& payload);

    // Chooses between the shipped and the downloaded trade pages for this run.
    void compareH5Version();
    void keyboardDidShow(const platform::Notification& notification);
    void keyboardDidHide(const platform::Notification& notification);
    void reachabilityChanged(const platform::Notification& notification);

    // The cover's tap: the cover only swallows touches.
    void tap() {}

    // --- Alerts that end the app -------------------------------------------------------------------------
    bool respondsToAlertViewOK() const override { return true; }
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;

    // --- Sharing -----------------------------------------------------------------------------------------
    // Each share hands the messaging app a media message for the scene (0 a chat, 1 the moments timeline) when it is
    // installed and takes the call; otherwise a notice says why for 1 s and nothing is sent.
    // An image message: the image as PNG with a screen-shaped JPEG thumbnail and the share text.
    void sendImage(const std::shared_ptr<platform::Image>& image, int32_t scene) override;
    static constexpr double kShareThumbWidth = 320;
    static constexpr double kShareThumbHeight = 480;
    static constexpr double kShareThumbQuality = 0.1;
    void setShareIcon(const std::shared_ptr<platform::Image>& icon) override { shareIcon = icon; }
    // A link card with title and description; its thumbnail is the kept icon (then forgotten, also when nothing is
    // sent) or the app's icon.
    void sendText(const std::string& link, const std::string& title, const std::string& description,
                  int32_t scene) override;
    // A link card with a title only and the link-share picture.
    void sendTextTitleScene(const std::string& link, const std::string& title, int32_t scene) override;
    // The thumbnail a kept icon gives: its 180 × 180 JPEG while it stays under the messaging app's limit, else the
    // app's icon.
    static platform::Data linkThumbnail(const std::shared_ptr<platform::Image>& icon);
    static platform::Data linkThumbnailOfJPEG(const platform::Data& jpeg);
    static constexpr double kLinkThumbSide = 180;
    static constexpr double kLinkThumbQuality = 0.1;
    static constexpr size_t kLinkThumbMaxBytes = 33000;
    static constexpr const char* kLinkThumbFallback = "AppIcon";
    static constexpr const char* kLinkSharePicture = "WXShare";
    static constexpr double kShareNoticeSeconds = 1;
    // A send result as an alert: "分享成功", "取消分享" or "分享失败"; other responses are not its.
    void onResp(const platform::MessagingAppResponse& response);

    // --- Fields other subsystems read and set ------------------------------------------------------------
    std::shared_ptr<platform::Image> shareIcon;
    std::shared_ptr<platform::Timer> socketTimer;
    bool bFinishInit = false;
    bool bIsBecomeActive = false;

protected:
    AppDelegate() = default;

private:
    // Writes what is kept, then ends the process with status 0.
    static void exitApp();

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::ViewController> mainViewController_;
    std::shared_ptr<platform::ui::View> coverView_;
    std::shared_ptr<platform::Reachability> hostReach_;
    std::shared_ptr<platform::Timer> pushRetry_;
    // The tab roots this launch stood in for (TabRootStandIns.h); unregistered again with the delegate.
    std::vector<std::string> tabRootStandIns_;
    bool skinConfigured_ = false;
    bool observingReachability_ = false;
    bool tradeEntriesLoaded_ = false;
};
