#include "messages/MessageReplies.h"

#include "foundation/NUV_PublicMethod.h"

namespace MessageReplies {

std::optional<platform::Value> object(const platform::Data& body) {
    auto reply = NUV_PublicMethod::JsonRes(body);
    if (!reply || !reply->isDictionary()) return std::nullopt;
    return reply;
}

} // namespace MessageReplies
