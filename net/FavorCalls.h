#pragma once

#include <optional>
#include <string>

// What the cloud watch-list calls share: the path of an action under the app's id, and the body of a group's codes.
namespace FavorCalls {

// "system/favor/<action>/<app id>/", the id escaped for the path.
std::string path(const std::string& action);
// {"favors": ..., "group": ...} as JSON text.
std::optional<std::string> body(const std::string& favors, const std::string& group);

} // namespace FavorCalls
