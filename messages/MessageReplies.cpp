#include "messages/MessageReplies.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NUV_PublicMethod.h"

namespace MessageReplies {

std::optional<platform::Value> object(const platform::Data& body) {
    auto reply = NUV_PublicMethod::JsonRes(body);
    if (!reply || !reply->isDictionary()) return std::nullopt;
    return reply;
}

std::optional<platform::Value> objectWithStatus(const platform::Data& body, int64_t& errCode,
                                                std::optional<std::string>& errMsg) {
    auto reply = object(body);
    if (!reply) {
        errCode = -1;
        errMsg = std::string();
        return std::nullopt;
    }
    errCode = UQ_SafeAccess::integerValueForKey(*reply, "errCode");
    errMsg = UQ_SafeAccess::stringForKey(*reply, "errMsg");
    return reply;
}

} // namespace MessageReplies
