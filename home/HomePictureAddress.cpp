#include "home/HomePictureAddress.h"

#include "net/NUV_ServerManager.h"
#include "platform/core/Text.h"

namespace HomePictureAddress {

std::optional<std::string> assembleImageURLFrom(const std::string& path) {
    auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    if (!base || base->empty()) return std::nullopt;
    std::string joined = *base;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    joined += "/" + path.substr(start);
    static const auto allowed = platform::text::AllowedCharacters::urlQueryAllowed().adding("#");
    return platform::text::percentEncode(joined, allowed);
}

} // namespace HomePictureAddress
