#include "home/HomePictureAddress.h"

#include "net/NUV_ServerManager.h"
#include "platform/core/Text.h"
#include "shell/UQ_MainReciveDataVC.h"

namespace HomePictureAddress {

std::optional<std::string> assembleImageURLFrom(const std::string& path) {
    static const auto allowed = platform::text::AllowedCharacters::urlQueryAllowed().adding("#");
    // The init login hands the home adverts' pictures over as whole addresses already: joined to the base again they
    // would name nothing, and the banner would keep its placeholders.
    if (UQ_MainReciveDataVC::isWebAddress(path)) return platform::text::percentEncode(path, allowed);
    auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    if (!base || base->empty()) return std::nullopt;
    std::string joined = *base;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    joined += "/" + path.substr(start);
    return platform::text::percentEncode(joined, allowed);
}

} // namespace HomePictureAddress
