/*
 * Runs the app's life cycle as a small state machine over launched_ and state_, and carries the
 * app's requests to the services that own them. A transition sets state_ first, then tells the
 * delegate, then posts the notification, so both listeners read the new state and observers run
 * after the delegate. launch() has to come first, because the transitions return early until
 * launched_ is set. Window, status bar and URL calls are forwarded, while answers to registrations
 * and icon changes are queued on the main run loop.
 */
#include "platform/ui/Application.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/services/SystemPush.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
Data defaultDeviceToken() {
    // The bytes count 0, 1, 2 up to 31, so a launch starts with a predictable, non-empty token;
    // registration treats an empty one as a failure.
    Data token(32);
    for (size_t i = 0; i < token.size(); ++i) token[i] = static_cast<uint8_t>(i);
    return token;
}

// The stand-in push service of the launch: the token it hands out.
struct PushService {
    Data token = defaultDeviceToken();
};
} // namespace

std::shared_ptr<Application> Application::shared() { return LaunchScope::shared<Application>(); }

void Application::post(const char* name) {
    // The notification carries the app itself as its object. shared_from_this() needs the app to
    // be owned by a shared_ptr already.
    NotificationCenter::defaultCenter().post(name, std::static_pointer_cast<Object>(shared_from_this()));
}

// ---- from the system ----

bool Application::launch(const std::shared_ptr<ApplicationDelegate>& delegate, const ValueDictionary& launchOptions) {
    // Holds a reference until the method returns, so a delegate or observer that lets go of the
    // app cannot destroy it halfway through. The other transitions do the same.
    auto keep = shared_from_this();
    delegate_ = delegate;
    state_ = ApplicationState::Inactive;
    launched_ = true;
    bool finished = true;
    // What will-finish answers is dropped; the result is what did-finish answers, or true without
    // a delegate. Even a false answer does not stop the app from becoming active below.
    if (delegate_) {
        delegate_->applicationWillFinishLaunchingWithOptions(*this, launchOptions);
        finished = delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
    }
    post(kApplicationDidFinishLaunchingNotification);
    becomeActive();
    return finished;
}

int Application::main(const std::shared_ptr<ApplicationDelegate>& delegate, const ValueDictionary& launchOptions) {
    // The launch result is not looked at: the run loop starts either way, and 0 is returned once
    // the loop has stopped.
    shared()->launch(delegate, launchOptions);
    RunLoop::main().run();
    return 0;
}

void Application::becomeActive() {
    // A repeated call changes nothing, so the delegate and observers are not told twice about the
    // same activation.
    if (!launched_ || state_ == ApplicationState::Active) return;
    auto keep = shared_from_this();
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(kApplicationDidBecomeActiveNotification);
}

void Application::resignActive() {
    if (!launched_ || state_ != ApplicationState::Active) return;
    auto keep = shared_from_this();
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillResignActive(*this);
    post(kApplicationWillResignActiveNotification);
}

void Application::enterBackground() {
    if (!launched_ || state_ == ApplicationState::Background) return;
    auto keep = shared_from_this();
    // From Active this sends will-resign first; from Inactive it returns at once and the delegate
    // hears only did-enter-background.
    resignActive();
    state_ = ApplicationState::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
    post(kApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (!launched_ || state_ != ApplicationState::Background) return;
    auto keep = shared_from_this();
    // The app passes through Inactive on its way back, so the delegate's will-enter-foreground
    // does not yet see an active app. becomeActive() then makes the second step.
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    post(kApplicationWillEnterForegroundNotification);
    becomeActive();
}

void Application::terminate() {
    if (!launched_) return;
    auto keep = shared_from_this();
    if (delegate_) delegate_->applicationWillTerminate(*this);
    post(kApplicationWillTerminateNotification);
    // Cleared after the callbacks, so they still see a launched app. From here on the transitions
    // do nothing until launch() is called again.
    launched_ = false;
    RunLoop::main().stop();
}

bool Application::openURLFromSystem(const std::string& url, const std::optional<std::string>& sourceApplication,
                                    const Value& annotation) {
    if (!delegate_) return false;
    auto keep = shared_from_this();
    // Own reference to the delegate: if one of the forms calls setDelegate(), the remaining forms
    // still go to the same living object.
    auto d = delegate_;
    ValueDictionary options;
    if (sourceApplication) options["UIApplicationOpenURLOptionsSourceApplicationKey"] = *sourceApplication;
    if (!annotation.isNull()) options["UIApplicationOpenURLOptionsAnnotationKey"] = annotation;
    // An empty optional means the form is not implemented and the next one is tried. An answer of
    // false is still an answer: it ends the search and is returned.
    if (auto answer = d->applicationOpenURLOptions(*this, url, options)) return *answer;
    if (auto answer = d->applicationOpenURLSourceApplicationAnnotation(*this, url, sourceApplication, annotation))
        return *answer;
    if (auto answer = d->applicationHandleOpenURL(*this, url)) return *answer;
    return false;
}

void Application::receiveRemoteNotification(const Value& userInfo,
                                            std::function<void(BackgroundFetchResult)> completion) {
    if (!delegate_) return;
    auto keep = shared_from_this();
    if (delegate_->respondsToDidReceiveRemoteNotificationFetchCompletionHandler()) {
        // An empty completion is replaced by one that does nothing, so the delegate can call what
        // it gets without testing it.
        delegate_->applicationDidReceiveRemoteNotificationFetchCompletionHandler(
            *this, userInfo, completion ? std::move(completion) : [](BackgroundFetchResult) {});
        return;
    }
    delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
}

void Application::openRemoteNotification(const Value& userInfo, std::function<void(BackgroundFetchResult)> completion) {
    if (!launched_) return;
    auto keep = shared_from_this();
    // The steps of enterForeground() are repeated here without its final becomeActive(), which
    // would activate the app before the payload arrives. Both branches leave the app Inactive, so
    // a delegate reading applicationState() while it receives the payload can tell an opened
    // notification from one that came in while the app was active.
    if (state_ == ApplicationState::Background) {
        state_ = ApplicationState::Inactive;
        if (delegate_) delegate_->applicationWillEnterForeground(*this);
        post(kApplicationWillEnterForegroundNotification);
    } else if (state_ == ApplicationState::Active) {
        resignActive();
    }
    receiveRemoteNotification(userInfo, std::move(completion));
    becomeActive();
}

void Application::receiveLocalNotification(const Value& notification) {
    if (delegate_) delegate_->applicationDidReceiveLocalNotification(*this, notification);
}

void Application::deliverDeviceToken(const Data& token) {
    if (delegate_) delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
    // SystemPush gets the token after the delegate, and also when there is no delegate.
    SystemPush::shared()->deviceTokenDelivered(token);
}

void Application::failRemoteNotificationRegistration(const std::string& error) {
    // Cleared before the delegate is called, so isRegisteredForRemoteNotifications() already
    // answers false inside the callback.
    registeredForRemote_ = false;
    if (delegate_) delegate_->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, error);
}

const Data& Application::deviceToken() { return LaunchScope::shared<PushService>()->token; }

void Application::setDeviceToken(const Data& token) { LaunchScope::shared<PushService>()->token = token; }

// ---- the app's calls ----

std::vector<std::shared_ptr<Window>> Application::windows() const { return Window::windows(); }
std::shared_ptr<Window> Application::keyWindow() const { return Window::keyWindow(); }

std::shared_ptr<Window> Application::appWindow() const {
    if (auto d = delegate())
        if (auto window = d->window()) return window;
    return keyWindow();
}

// Only a value that reads as the number 0 gives false. No bundle, no such key or a value that is
// not a number all give true, which turns the status bar setters below into no-ops.
bool Application::viewControllerBasedStatusBarAppearance() {
    auto bundle = Bundle::main();
    if (!bundle) return true;
    auto value = bundle->objectForInfoDictionaryKey("UIViewControllerBasedStatusBarAppearance");
    if (!value) return true;
    auto number = value->number();
    return !number || *number != 0;
}

StatusBarStyle Application::statusBarStyle() const { return StatusBar::shared().style(); }

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
    if (viewControllerBasedStatusBarAppearance()) return;
    StatusBar::shared().setStyle(style);
}

bool Application::statusBarHidden() const { return StatusBar::shared().hidden(); }

void Application::setStatusBarHidden(bool hidden, bool) {
    if (viewControllerBasedStatusBarAppearance()) return;
    StatusBar::shared().setHidden(hidden);
}

InterfaceOrientation Application::statusBarOrientation() const {
    return InterfaceRotation::interfaceOrientationFor(Device::screen().orientation);
}

Rect Application::statusBarFrame() const { return StatusBar::shared().frame(); }

void Application::setAlternateIconName(const std::optional<std::string>& name,
                                       std::function<void(const std::optional<std::string>& error)> completion) {
    // When alternate icons are unsupported the current name stays as it was and the completion
    // gets the error. Otherwise an empty name counts like null and selects the primary icon.
    std::optional<std::string> error;
    if (!supportsAlternateIcons_)
        error = "alternate icons are not supported";
    else
        alternateIconName_ = name && !name->empty() ? name : std::nullopt;
    // Posted with its own copies, so the completion runs after this call has returned, when
    // alternateIconName() already gives the outcome.
    if (completion) RunLoop::main().post([completion, error] { completion(error); });
}

bool Application::openURL(const std::string& url) { return URLOpener::openURL(url); }
bool Application::canOpenURL(const std::string& url) const { return URLOpener::canOpenURL(url); }

void Application::registerUserNotificationSettings(const Value& settings) {
    notificationSettings_ = settings;
    // The queued task holds the app weakly, so it does not prolong its life. The delegate is
    // looked up when the task runs, so one set in the meantime gets the answer.
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    RunLoop::main().post([weak, settings] {
        auto app = weak.lock();
        if (app && app->delegate_) app->delegate_->applicationDidRegisterUserNotificationSettings(*app, settings);
    });
}

void Application::registerForRemoteNotifications() {
    registeredForRemote_ = true;
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    RunLoop::main().post([weak] {
        auto app = weak.lock();
        // Unregistering before this turn cancels the answer. The token too is read only now, so a
        // setDeviceToken() made after registering still counts.
        if (!app || !app->registeredForRemote_) return;
        if (deviceToken().empty())
            app->failRemoteNotificationRegistration("remote notifications are not available");
        else
            app->deliverDeviceToken(deviceToken());
    });
}

void Application::unregisterForRemoteNotifications() { registeredForRemote_ = false; }

void Application::scheduleLocalNotification(const Value& notification) { localNotifications_.push_back(notification); }

void Application::cancelAllLocalNotifications() { localNotifications_.clear(); }

} // namespace platform::ui
