#pragma once

#include "platform/core/Value.h"

#include <initializer_list>
#include <string>
#include <utility>

// What the JSON calls of the user, alert and message services share when they write their bodies.
namespace RequestBodies {

// The pretty-printed JSON object of the members, in the given order; the empty text when the values cannot be
// written as JSON (the server then sees an empty body, as before).
std::string json(std::initializer_list<std::pair<const char*, platform::Value>> members);

// The user identifier as the message service takes it: 3DES-encrypted under the key shared with the service
// while the app's switch asks for it, the empty text when it cannot be encrypted, and unchanged otherwise.
std::string messageServiceIdentifier(const std::string& identifier);

} // namespace RequestBodies
