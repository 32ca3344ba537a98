#include "platform/core/URLQuery.h"

#include "platform/core/Text.h"

namespace platform {

std::map<std::string, std::string> urlQueryItems(std::string_view url) {
    std::map<std::string, std::string> items;
    auto mark = url.find('?');
    if (mark == std::string_view::npos) return items;
    size_t at = mark + 1;
    while (at < url.size()) {
        auto next = url.find('&', at);
        auto item = url.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
        auto equals = item.find('=');
        if (equals != std::string_view::npos)
            if (auto value = text::percentDecode(item.substr(equals + 1)))
                items[std::string(item.substr(0, equals))] = *value;
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return items;
}

} // namespace platform
