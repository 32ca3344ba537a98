#pragma once

#include "platform/core/Error.h"

#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kSafePathErrorDomain = "platform.safepath";

// The one way to turn a name from outside (an archive entry, a server's file name, a page parameter) into a
// path: base + "/" + name, where the name must stay inside base. Refused: an empty name, an absolute name, a
// ".." component, a NUL byte, and any part of the path that already exists as a symbolic link leading out of
// base. Empty and "." components are dropped ("a//./b" is "a/b"). The base itself is trusted.
Result<std::string> safeJoinPath(std::string_view base, std::string_view name);

} // namespace platform
