#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_WebSocketPushDelegate;

// The push service as the application delegate sees it: class operations handed on to the push channel.
class NUV_PushService {
public:
    // The setting that holds the push application key.
    static constexpr const char* kPushAppKeySetting = "PushAppKey";

    // The channel's identity: the push application key and the bundle identifier as the channel.
    static void setupWithOption(const platform::ValueDictionary& launchOptions);
    // Replaces the socket: the open one is closed and one is opened on the address.
    static void setPushServerUrl(const std::string& url);
    static void registerDeviceToken(const std::optional<platform::Data>& token);
    static void handleRemoteNotification(const platform::Value& payload);
    // 111 (the older all-types value) is asked as 7: alert, badge and sound.
    static void registerForRemoteNotificationTypes(int64_t types, const platform::Value& categories);
    // Keeps the list as the channel's aliases, sent when the session is open; no list does nothing.
    static void setTagsWithId(const std::optional<std::vector<std::string>>& aliases);
    // The observer becomes the channel's delegate.
    static void addFNetworkDidReceiveMessageNotification(std::shared_ptr<NUV_WebSocketPushDelegate> observer);
    static std::string pushAppKey();
};
