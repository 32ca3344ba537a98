#include "messages/NUV_PushService.h"

#include "messages/NUV_WebSocketPushManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"

void NUV_PushService::setupWithOption(const platform::ValueDictionary& launchOptions) {
    std::string channel;
    if (auto identifier = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleIdentifier"))
        channel = identifier->asString();
    NUV_WebSocketPushManager::setupWithOption(launchOptions, pushAppKey(), channel, false);
}

void NUV_PushService::setPushServerUrl(const std::string& url) {
    auto manager = NUV_WebSocketPushManager::shareInstance();
    manager->closeWebSocket();
    NUV_WebSocketPushManager::setServerUrl(url);
    manager->openWebSocket();
}

void NUV_PushService::registerDeviceToken(const std::optional<platform::Data>& token) {
    NUV_WebSocketPushManager::registerDeviceToken(token);
}

void NUV_PushService::handleRemoteNotification(const platform::Value& payload) {
    NUV_WebSocketPushManager::handleRemoteNotification(payload);
}

void NUV_PushService::registerForRemoteNotificationTypes(int64_t types, const platform::Value& categories) {
    NUV_WebSocketPushManager::registerForRemoteNotificationTypes(types == 111 ? 7 : types, categories);
}

void NUV_PushService::setTagsWithId(const std::optional<std::vector<std::string>>& aliases) {
    if (aliases) NUV_WebSocketPushManager::shareInstance()->setPushAlias(*aliases);
}

void NUV_PushService::addFNetworkDidReceiveMessageNotification(std::shared_ptr<NUV_WebSocketPushDelegate> observer) {
    NUV_WebSocketPushManager::setWebSocketDelegate(std::move(observer));
}

std::string NUV_PushService::pushAppKey() {
    return platform::UserDefaults::standard().string(kPushAppKeySetting).value_or("");
}
