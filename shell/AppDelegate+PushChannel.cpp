// The application delegate's push channel: registration, the channel's identity, reconnects and what a push does.
#include "shell/AppDelegate.h"

#include "messages/AppDelegate+Push.h"
#include "messages/NUV_MainHandlePush.h"
#include "messages/NUV_ProtobufPushManager.h"
#include "messages/NUV_PushService.h"
#include "messages/NUV_WarnPushManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_MainViewController.h"
#include "shell/RouterMessages.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

namespace {

bool isActive() {
    return platform::ui::Application::shared()->applicationState() == platform::ui::ApplicationState::Active;
}

} // namespace

void AppDelegate::configJPushServiceAliasWithOptions(const platform::ValueDictionary& launchOptions) {
    // The user's choice on the push settings screen holds from the launch on, not only once that screen opens.
    AppDelegatePush::applyStoredPushSwitch();
    if (!NUV_SupportFunManager::shareInstance()->bSupportInfoPush) return;
    registerForPushServiceWithOptions(launchOptions);
    setForJPushServiceAlias();
}

void AppDelegate::registerForPushServiceWithOptions(const platform::ValueDictionary& launchOptions) {
    NUV_PushService::registerForRemoteNotificationTypes(111, platform::Value());
    NUV_PushService::setupWithOption(launchOptions);
    NUV_PushService::addFNetworkDidReceiveMessageNotification(sharedAs<AppDelegate>());
}

void AppDelegate::setForJPushServiceAlias() {
    // The socket is not open at launch: the list is kept and sent after login.
    NUV_PushService::setTagsWithId(std::vector<std::string>{NUV_SettingManager::shareInstance()->sIdentifierId()});
}

void AppDelegate::tagsAliasCallback(int64_t result, const platform::Value&, const std::string& alias) {
    NUV_SettingManager::shareInstance()->setAlias(result == 0 ? alias : "");
}

void AppDelegate::nuv_webSokcetDidFailError(int64_t kind, const std::string&) {
    if (kind != 0 && kind != 1) return;
    if (socketTimer && socketTimer->isValid()) return;
    std::weak_ptr<AppDelegate> weakSelf = sharedAs<AppDelegate>();
    socketTimer = platform::RunLoop::main().scheduleTimer(kSocketReconnectSeconds, false, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->sendSocketConnect();
    });
}

void AppDelegate::sendSocketConnect() {
    NUV_MainHandlePush::getInstance()->nuv_getPushAddressWithOtherIpAddress();
    if (socketTimer) socketTimer->invalidate();
    socketTimer.reset();
}

void AppDelegate::nuv_webSocketDidReceivePushMessage(const NUV_PushNotice& message) {
    // A message on the channel shows it is alive: no reconnect is needed. A remote notification's payload says
    // nothing about the channel, so a pending reconnect stays.
    if (std::holds_alternative<std::shared_ptr<const pbmessage::PushMessage>>(message)) {
        if (socketTimer) socketTimer->invalidate();
        socketTimer.reset();
        return;
    }
    const platform::Value& payload = std::get<platform::Value>(message);
    if (payload.isNull() || !NUV_ProtobufPushManager::isNeedJump(bIsBecomeActive, payload)) return;
    if (!isActive()) {
        auto router = mainViewController();
        if (!router) return;
        router->dispatchData(platform::Value(), router_messages::kMsgMeRedDotClear, router_messages::kFrameSelf);
        router->dispatchData(payload, AppDelegatePush::openingMessageOf(payload), router_messages::kFrameSelf);
        return;
    }
    if (auto main = std::dynamic_pointer_cast<NUV_MainViewController>(mainViewControllerScreen())) main->setShowBadge();
}

void AppDelegate::applicationDidReceiveRemoteNotification(platform::ui::Application&, const platform::Value& userInfo) {
    NUV_PushService::handleRemoteNotification(userInfo);
}

void AppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    platform::ui::Application&, const platform::Value& userInfo,
    std::function<void(platform::ui::BackgroundFetchResult)> completion) {
    nuv_webSocketDidReceivePushMessage(NUV_PushNotice(userInfo));
    if (completion) completion(platform::ui::BackgroundFetchResult::NewData);
}

void AppDelegate::networkDidReceiveMessage(const platform::Notification& notification) {
    receivePushMessage(notification.userInfo);
    if (notification.userInfo.isNull()) return;
    const platform::Value& type = notification.userInfo["extras"]["type"];
    const int64_t kind = type.isString() ? platform::text::integerValue(type.asString()) : type.asInteger();
    if (kind == 1) NUV_WarnPushManager::setShowBadge(true);
}

void AppDelegate::receivePushMessage(const platform::Value& payload) {
    if (!payload.isDictionary() || payload.empty()) return;
    auto router = mainViewController();
    if (!router) return;
    if (!NUV_WarnPushManager::isYuJing(payload)) {
        router->dispatchData(payload, router_messages::kMsgMeRedDot, router_messages::kFrameSelf);
        return;
    }
    if (!NUV_WarnPushManager::isNeedJump(bIsBecomeActive, payload)) return;
    router->dispatchData(payload, isActive() ? router_messages::kMsgMeRedDot : router_messages::kMsgStockSwitch,
                         router_messages::kFrameSelf);
}

void AppDelegate::cleanUnReadMessage() {
    auto list = NUV_ProtobufPushManager::getUnReadMessageArr();
    if (list && !list->empty()) NUV_ProtobufPushManager::saveUnReadMessageArr(platform::ValueArray{});
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::ui::Application&,
                                                                              const platform::Data& deviceToken) {
    AppDelegatePush::saveDeviceToken(deviceToken);
    NUV_PushService::registerDeviceToken(deviceToken);
}
