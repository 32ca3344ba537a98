#include "messages/NUV_WarnPushManager.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/UserDefaults.h"
#include "startup/NUV_SettingManager.h"

std::shared_ptr<NUV_WarnPushManager> NUV_WarnPushManager::holder() {
    return platform::LaunchScope::shared<NUV_WarnPushManager>();
}

bool NUV_WarnPushManager::isShowBadge() {
    const auto& user = NUV_SettingManager::shareInstance()->sIdentifierId();
    return !user.empty() && platform::UserDefaults::standard().boolean(user);
}

void NUV_WarnPushManager::setShowBadge(bool show) {
    APP_ASSERT_MAIN_THREAD();
    const auto& user = NUV_SettingManager::shareInstance()->sIdentifierId();
    if (user.empty()) return;
    platform::UserDefaults::standard().set(user, platform::Value(show));
}

std::optional<platform::Value> NUV_WarnPushManager::getRemoteMessageUserInfo() {
    return holder()->remoteMessageUserInfo_;
}

void NUV_WarnPushManager::setRemoteMessageUserInfo(const std::optional<platform::Value>& userInfo) {
    APP_ASSERT_MAIN_THREAD();
    holder()->remoteMessageUserInfo_ = userInfo;
}
