#pragma once

#include "platform/core/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class Application;
class Window;

// What the fetch-completion form of a remote notification reports to the system.
enum class BackgroundFetchResult { NewData = 0, NoData = 1, Failed = 2 };

// Launch-option keys (the toolkit's names).
inline constexpr const char* kApplicationLaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";
inline constexpr const char* kApplicationLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline constexpr const char* kApplicationLaunchOptionsSourceApplicationKey =
    "UIApplicationLaunchOptionsSourceApplicationKey";

// The application's delegate: launch, state changes, URLs handed to the app, and push registration and messages.
// Every callback is optional. The open-URL forms are tried newest first and only the first one the delegate
// implements is called: a form answers nothing (std::nullopt) when the delegate does not implement it.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The app's main window, when the delegate keeps one.
    virtual std::shared_ptr<Window> window() const { return nullptr; }

    virtual bool applicationWillFinishLaunchingWithOptions(Application& /*application*/,
                                                           const ValueDictionary& /*launchOptions*/) {
        return true;
    }
    virtual bool applicationDidFinishLaunchingWithOptions(Application& /*application*/,
                                                          const ValueDictionary& /*launchOptions*/) {
        return true;
    }
    virtual void applicationDidBecomeActive(Application& /*application*/) {}
    virtual void applicationWillResignActive(Application& /*application*/) {}
    virtual void applicationDidEnterBackground(Application& /*application*/) {}
    virtual void applicationWillEnterForeground(Application& /*application*/) {}
    virtual void applicationWillTerminate(Application& /*application*/) {}

    virtual std::optional<bool> applicationOpenURLOptions(Application& /*application*/, const std::string& /*url*/,
                                                          const ValueDictionary& /*options*/) {
        return std::nullopt;
    }
    virtual std::optional<bool>
    applicationOpenURLSourceApplicationAnnotation(Application& /*application*/, const std::string& /*url*/,
                                                  const std::optional<std::string>& /*sourceApplication*/,
                                                  const Value& /*annotation*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> applicationHandleOpenURL(Application& /*application*/, const std::string& /*url*/) {
        return std::nullopt;
    }

    // Notification settings the app asked for (alert, badge, sound types as the toolkit's flags) were granted.
    virtual void applicationDidRegisterUserNotificationSettings(Application& /*application*/,
                                                                const Value& /*settings*/) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& /*application*/,
                                                                             const Data& /*deviceToken*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& /*application*/,
                                                                             const std::string& /*error*/) {}
    virtual void applicationDidReceiveRemoteNotification(Application& /*application*/, const Value& /*userInfo*/) {}
    // The fetch-completion form: when the delegate has it (respondsTo... answers true), the application calls it in
    // place of the plain form above, as the phone system does; the delegate runs the completion when done.
    virtual bool respondsToDidReceiveRemoteNotificationFetchCompletionHandler() const { return false; }
    virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        Application& /*application*/, const Value& /*userInfo*/,
        std::function<void(BackgroundFetchResult)> completion) {
        if (completion) completion(BackgroundFetchResult::NoData);
    }
    virtual void applicationDidReceiveLocalNotification(Application& /*application*/, const Value& /*notification*/) {}
};

} // namespace platform::ui
