#include "messages/NUV_ProtobufPushManager.h"

#include "platform/core/UserDefaults.h"
#include "startup/settings/store/NUV_SettingManager.h"

std::string NUV_ProtobufPushManager::unreadKey() {
    return "protobufPush_" + NUV_SettingManager::shareInstance()->sIdentifierId();
}

int64_t NUV_ProtobufPushManager::getUnReadMessageNum() {
    auto stored = platform::UserDefaults::standard().object(unreadKey());
    return stored && stored->isArray() ? int64_t(stored->size()) : 0;
}

void NUV_ProtobufPushManager::saveUnReadMessage(const platform::Value& message) {
    auto list = getUnReadMessageArr().value_or(platform::ValueArray{});
    list.push_back(message);
    platform::UserDefaults::standard().set(unreadKey(), platform::Value(std::move(list)));
}

std::optional<platform::ValueArray> NUV_ProtobufPushManager::getUnReadMessageArr() {
    auto stored = platform::UserDefaults::standard().object(unreadKey());
    if (!stored || !stored->isArray()) return std::nullopt;
    return *stored->arrayPtr();
}

void NUV_ProtobufPushManager::saveUnReadMessageArr(const std::optional<platform::ValueArray>& messages) {
    if (!messages) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(unreadKey());
    defaults.set(unreadKey(), platform::Value(*messages));
}

bool NUV_ProtobufPushManager::isNeedJump(bool flag, const std::optional<platform::Value>& message) {
    return flag && message.has_value();
}
