#include "platform/services/MessagingApp.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"

namespace platform {

std::shared_ptr<MessagingApp> MessagingApp::shared() { return LaunchScope::shared<MessagingApp>(); }

bool MessagingApp::registerApp(const std::string& appId) {
    APP_ASSERT_MAIN_THREAD();
    if (appId.empty()) return false;
    appId_ = appId;
    return true;
}

void MessagingApp::startLogByLevel(int64_t level, LogCallback callback) {
    APP_ASSERT_MAIN_THREAD();
    logLevel_ = level;
    logCallback_ = std::move(callback);
}

void MessagingApp::registerAppSupportContentFlag(uint64_t flags) {
    APP_ASSERT_MAIN_THREAD();
    contentFlags_ = flags;
}

bool MessagingApp::handleOpenURL(const std::string& url, const std::weak_ptr<MessagingAppDelegate>& delegate) {
    APP_ASSERT_MAIN_THREAD();
    auto colon = url.find(':');
    bool handled =
        appId_ && colon != std::string::npos && colon > 0 && text::equalsIgnoringCase(url.substr(0, colon), *appId_);
    openedURLs_.push_back({url, handled});
    if (handled)
        if (auto d = delegate.lock()) d->onResp(url);
    return handled;
}

bool MessagingApp::sendReq(const SendRequest& request) {
    APP_ASSERT_MAIN_THREAD();
    if (!installed_ || !supportsApi_) return false;
    sentRequests_.push_back(request);
    return true;
}

} // namespace platform
