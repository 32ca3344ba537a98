// A remote notification the app was launched with: held until the main controller exists, then routed to it.
#include "shell/AppDelegate.h"

#include "messages/AppDelegate+Push.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ApplicationDelegate.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/RouterMessages.h"

void AppDelegate::handleRemoteNotificationInBackgroundModeWithOptions(const platform::ValueDictionary& launchOptions) {
    auto it = launchOptions.find(platform::ui::kApplicationLaunchOptionsRemoteNotificationKey);
    if (it == launchOptions.end() || it->second.isNull()) return;
    showReceivePushMessage(it->second);
}

void AppDelegate::showReceivePushMessage(const platform::Value& payload) {
    if (pushRetry_) pushRetry_->invalidate();
    pushRetry_.reset();
    auto router = mainViewController();
    if (!bFinishInit || !router) {
        // The hand-over may take as long as start-up does (or wait for the advert's page to close).
        std::weak_ptr<AppDelegate> weakSelf = sharedAs<AppDelegate>();
        pushRetry_ = platform::RunLoop::main().postDelayed(kPushRetryInterval, [weakSelf, payload] {
            if (auto self = weakSelf.lock()) self->showReceivePushMessage(payload);
        });
        return;
    }
    cleanUnReadMessage();
    router->dispatchData(platform::Value(), router_messages::kMsgMeRedDotClear, router_messages::kFrameSelf);
    router->dispatchData(payload, AppDelegatePush::openingMessageOf(payload), router_messages::kFrameSelf);
}
