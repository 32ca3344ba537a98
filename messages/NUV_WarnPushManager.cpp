#include "messages/NUV_WarnPushManager.h"

#include "messages/NUV_MessagePushRes.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "startup/settings/store/NUV_SettingManager.h"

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

bool NUV_WarnPushManager::isYuJing(const platform::Value& payload) {
    auto record = NUV_MessagePushRes::create();
    record->unpackInforPushDataWithDictionary(payload);
    return record->newsType && platform::text::integerValue(*record->newsType) == 1;
}

bool NUV_WarnPushManager::isNeedJump(bool flag, const std::optional<platform::Value>& payload) {
    return flag && payload.has_value();
}

std::string NUV_WarnPushManager::unreadKey() { return "id_" + NUV_SettingManager::shareInstance()->sIdentifierId(); }

int64_t NUV_WarnPushManager::getUnReadMessageNum() {
    auto stored = platform::UserDefaults::standard().object(unreadKey());
    return stored && stored->isArray() ? int64_t(stored->size()) : 0;
}

void NUV_WarnPushManager::saveUnReadMessage(const platform::Value& message) {
    auto list = getUnReadMessageArr().value_or(platform::ValueArray{});
    list.push_back(message);
    platform::UserDefaults::standard().set(unreadKey(), platform::Value(std::move(list)));
}

std::optional<platform::ValueArray> NUV_WarnPushManager::getUnReadMessageArr() {
    auto stored = platform::UserDefaults::standard().object(unreadKey());
    if (!stored || !stored->isArray()) return std::nullopt;
    return *stored->arrayPtr();
}

void NUV_WarnPushManager::saveUnReadMessageArr(const std::optional<platform::ValueArray>& messages) {
    if (!messages) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(unreadKey());
    defaults.set(unreadKey(), platform::Value(*messages));
}

void NUV_WarnPushManager::clearReadMessageNum() { platform::UserDefaults::standard().remove(unreadKey()); }

std::shared_ptr<platform::Object> NUV_WarnPushManager::getMeHeaderBtn() { return holder()->meHeaderBtn_; }

void NUV_WarnPushManager::setMeHeaderBtn(const std::shared_ptr<platform::Object>& button) {
    holder()->meHeaderBtn_ = button;
}
