#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>

// Class operations over the price-alert push state: whether the Me tab shows a red dot for the signed-in user (a
// user-defaults flag stored under the user identifier itself), and the last remote message kept for the main
// controller (for the launch). Main thread only.
class NUV_WarnPushManager : public platform::Object {
    APP_OBJECT(NUV_WarnPushManager, platform::Object)

public:
    // NO without a user identifier, else the stored flag (NO when never stored).
    static bool isShowBadge();
    // Nothing without a user identifier.
    static void setShowBadge(bool show);
    static std::optional<platform::Value> getRemoteMessageUserInfo();
    static void setRemoteMessageUserInfo(const std::optional<platform::Value>& userInfo);

protected:
    NUV_WarnPushManager() = default;

private:
    static std::shared_ptr<NUV_WarnPushManager> holder();
    std::optional<platform::Value> remoteMessageUserInfo_;
};
