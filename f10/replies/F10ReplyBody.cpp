/*
 * Parses a reply body as JSON and hands out its "news" value.
 */
#include "f10/replies/F10ReplyBody.h"

#include "foundation/NUV_PublicMethod.h"

namespace F10ReplyBody {

std::optional<platform::Value> news(const platform::Data& body) {
    auto json = NUV_PublicMethod::JsonRes(body);
    if (!json || !json->isDictionary()) return std::nullopt;
    const platform::Value* content = json->find("news");
    if (!content) return std::nullopt;
    // Returned as a copy, since content points into the local json.
    return *content;
}

} // namespace F10ReplyBody
