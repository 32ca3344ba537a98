#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// The percent-decoded items of a URL's query (after "?"); an item whose value does not decode is left out.
std::map<std::string, std::string> urlQueryItems(std::string_view url);

} // namespace platform
