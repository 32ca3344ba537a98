#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>

// The application delegate's push extension: what the delegate does with what the push service hands it.
namespace AppDelegatePush {

// The user-defaults key of the device token, kept exactly as the platform delivers it (raw bytes).
inline constexpr const char* kDeviceTokenStr = "kDeviceTokenStr";

// The delegate's answer to a successful push registration.
void saveDeviceToken(const platform::Data& token);
// The token last stored; nothing before the first registration.
std::optional<platform::Data> storedDeviceToken();

// The main controller's message that opens a notification the user tapped: a price alert carries its stock at the
// top level, not in "extras", so it opens its stock the way a custom price alert does; any other payload goes by its
// "extras" type.
int64_t openingMessageOf(const platform::Value& payload);

// Applies the user's choice on the push settings screen, as stored, to the push service.
void applyStoredPushSwitch();

} // namespace AppDelegatePush
