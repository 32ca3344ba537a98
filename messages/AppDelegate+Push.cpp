#include "messages/AppDelegate+Push.h"

#include "platform/core/UserDefaults.h"

namespace AppDelegatePush {

void saveDeviceToken(const platform::Data& token) {
    platform::UserDefaults::standard().set(kDeviceTokenStr, platform::Value(token));
}

std::optional<platform::Data> storedDeviceToken() { return platform::UserDefaults::standard().data(kDeviceTokenStr); }

} // namespace AppDelegatePush
