/*
 * Reads flag and type from the JSON answer into optional texts.
 */
#include "net/NUV_GrayUpgradeRes.h"

#include "foundation/NUV_PublicMethod.h"

APP_REGISTER_CLASS(NUV_GrayUpgradeRes);

namespace {

// Lets the value come as 3 or as "3": both end up as the text "3".
std::optional<std::string> textOf(const platform::Value& value) {
    if (value.isString()) return value.asString();
    if (value.isNumber()) return value.numberDescription();
    return std::nullopt;
}

} // namespace

void NUV_GrayUpgradeRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto object = NUV_PublicMethod::JsonRes(body);
    if (!object || !object->isDictionary()) return;
    flag = textOf((*object)["flag"]);
    type = textOf((*object)["type"]);
}
