#include "messages/AppDelegate+Push.h"

#include "me/settings/NUV_MeSysSetPushSetViewController.h"
#include "messages/NUV_WarnPushManager.h"
#include "platform/core/UserDefaults.h"
#include "shell/RouterMessages.h"

namespace AppDelegatePush {

void saveDeviceToken(const platform::Data& token) {
    platform::UserDefaults::standard().set(kDeviceTokenStr, platform::Value(token));
}

std::optional<platform::Data> storedDeviceToken() { return platform::UserDefaults::standard().data(kDeviceTokenStr); }

int64_t openingMessageOf(const platform::Value& payload) {
    return NUV_WarnPushManager::isYuJing(payload) ? router_messages::kMsgStockSwitch : router_messages::kMsgPushMessage;
}

void applyStoredPushSwitch() { NUV_MeSysSetPushSetViewController::applyStoredPushSwitch(); }

} // namespace AppDelegatePush
