#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// What the cloud watch-list calls share: the path of an action under the app's id, and the body of a group's codes.
namespace FavorCalls {

// "system/favor/<action>/<app id>/", the id escaped for the path.
std::string path(const std::string& action);
// {"favors": ..., "group": ...} as JSON text.
std::optional<std::string> body(const std::string& favors, const std::string& group);
// A reply's text field ("errCode", "errMsg", ...) from the body's top-level JSON object, as it stands: nothing when
// the body is no object or lacks the field. A number is taken as its text, so an "errCode" of 0 reads "0".
std::optional<std::string> replyText(const platform::Data& body, const std::string& key);
// A reply's field only when it is a text: a list of stocks in any other form is no list.
std::optional<std::string> replyString(const platform::Data& body, const std::string& key);

} // namespace FavorCalls
