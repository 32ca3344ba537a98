#pragma once

#include "platform/core/Value.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/StatusBar.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ApplicationDelegate;
enum class BackgroundFetchResult;
class Window;

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

// Notification names the application posts (the toolkit's own), after telling its delegate.
inline constexpr const char* kApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
// Posted around a turn of the interface; the user info holds the new orientation (will) or the old one (did) under
// the key, as a number.
inline constexpr const char* kApplicationWillChangeStatusBarOrientationNotification =
    "UIApplicationWillChangeStatusBarOrientationNotification";
inline constexpr const char* kApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
inline constexpr const char* kApplicationStatusBarOrientationUserInfoKey =
    "UIApplicationStatusBarOrientationUserInfoKey";

// The running app, one per launch: its delegate (reachable from anywhere through shared()), its state, the icon
// badge, the idle timer, the status bar, URLs to other apps, and push and local notifications. The system's side
// (launch, going to the background and back, URLs and push messages arriving, the device token) comes in through
// the calls under "From the system", which the app runner and the test drivers make.
class Application : public Responder {
    APP_OBJECT(Application, Responder, "UIApplication")

public:
    static std::shared_ptr<Application> shared();

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(const std::shared_ptr<ApplicationDelegate>& delegate) { delegate_ = delegate; }
    ApplicationState applicationState() const { return state_; }
    bool isLaunched() const { return launched_; }

    // --- From the system ---------------------------------------------------------------------------
    // Launches with the delegate: will-finish and did-finish launching with the options, then the app becomes
    // active. Answers what did-finish answered.
    bool launch(const std::shared_ptr<ApplicationDelegate>& delegate, const ValueDictionary& launchOptions = {});
    // Launches and runs the main run loop until terminate(); the process's exit status.
    static int main(const std::shared_ptr<ApplicationDelegate>& delegate, const ValueDictionary& launchOptions = {});
    // Active → inactive (an incoming call, the notification centre pulled down) and back.
    void resignActive();
    void becomeActive();
    // The home button: resign active, then enter the background; and back: enter the foreground, become active.
    void enterBackground();
    void enterForeground();
    // The system ends the app: will-terminate, then the main run loop stops.
    void terminate();
    // Another app opens a URL of this app: the delegate's newest open-URL form it implements; false when none.
    bool openURLFromSystem(const std::string& url, const std::optional<std::string>& sourceApplication = std::nullopt,
                           const Value& annotation = {});
    // A remote notification for the app: the delegate's fetch-completion form when it has one (the completion gets
    // what the delegate reports), else its plain form.
    void receiveRemoteNotification(const Value& userInfo,
                                   std::function<void(BackgroundFetchResult)> completion = nullptr);
    // The user opened a notification shown by the system: from the background the app enters the foreground, the
    // delegate receives the payload while the app is inactive, then the app becomes active.
    void openRemoteNotification(const Value& userInfo, std::function<void(BackgroundFetchResult)> completion = nullptr);
    void receiveLocalNotification(const Value& notification);
    // The push service's answer to registerForRemoteNotifications (the default answer is deviceToken()).
    void deliverDeviceToken(const Data& token);
    void failRemoteNotificationRegistration(const std::string& error);
    // The token the stand-in push service hands out in this launch; an empty token makes registration fail.
    static const Data& deviceToken();
    static void setDeviceToken(const Data& token);

    // --- The app's calls ---------------------------------------------------------------------------
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    // The application delegate's window, else the key window: where app-wide views (alerts, pop-ups) go.
    std::shared_ptr<Window> appWindow() const;

    int64_t applicationIconBadgeNumber() const { return iconBadgeNumber_; }
    void setApplicationIconBadgeNumber(int64_t number) { iconBadgeNumber_ = number; }
    bool idleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
    bool networkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }

    // The status bar. With per-screen status-bar appearance on (the Info key "UIViewControllerBasedStatusBarAppearance"
    // absent or not 0), the screens decide and these setters change nothing, as on the phone.
    static bool viewControllerBasedStatusBarAppearance();
    StatusBarStyle statusBarStyle() const;
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    bool statusBarHidden() const;
    void setStatusBarHidden(bool hidden, bool animated = false);
    Rect statusBarFrame() const;
    // The interface's orientation: the way the screen's bounds are turned.
    InterfaceOrientation statusBarOrientation() const;

    // The app's icon among its alternate icons (recorded; nothing is shown here). Null is the primary icon. The
    // completion runs on the next turn of the run loop with no error.
    bool supportsAlternateIcons() const { return supportsAlternateIcons_; }
    void setSupportsAlternateIcons(bool supports) { supportsAlternateIcons_ = supports; }
    const std::optional<std::string>& alternateIconName() const { return alternateIconName_; }
    void setAlternateIconName(const std::optional<std::string>& name,
                              std::function<void(const std::optional<std::string>& error)> completion = nullptr);

    // URLs for other apps go through the platform's URL opener (its scheme allow-list).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;

    // Notification settings are granted at once and reported to the delegate on the next turn of the run loop;
    // registration for push answers with the device token (or a failure) on the next turn too.
    void registerUserNotificationSettings(const Value& settings);
    const Value& currentUserNotificationSettings() const { return notificationSettings_; }
    void registerForRemoteNotifications();
    void unregisterForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    void scheduleLocalNotification(const Value& notification);
    const std::vector<Value>& scheduledLocalNotifications() const { return localNotifications_; }
    void cancelAllLocalNotifications();

protected:
    Application() = default;

private:
    void post(const char* name);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    bool launched_ = false;
    int64_t iconBadgeNumber_ = 0;
    bool idleTimerDisabled_ = false;
    bool networkActivityIndicatorVisible_ = false;
    Value notificationSettings_;
    bool registeredForRemote_ = false;
    std::vector<Value> localNotifications_;
    bool supportsAlternateIcons_ = true;
    std::optional<std::string> alternateIconName_;
};

} // namespace platform::ui
