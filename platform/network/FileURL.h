#pragma once

#include <string>
#include <string_view>

namespace platform {

// The address of a local file as the web engine loads and reports it: "file://" and the path made absolute against the
// current folder, with each byte a URL path may not hold percent-encoded (blanks, non-ASCII letters, "%", "?", "#"),
// so a resources folder named relatively or with a blank or Chinese characters still gives a page that loads.
std::string fileURLString(std::string_view path);

} // namespace platform
