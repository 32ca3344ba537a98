/*
 * Builds the path and body of the watch-list calls and reads single fields from their JSON
 * replies, with an empty result for whatever does not fit.
 */
#include "net/FavorCalls.h"

#include "net/RequestBodies.h"
#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Json.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace FavorCalls {

std::string path(const std::string& action) {
    // The action goes in unescaped, so it must already be fit for a path. Action "x" with id
    // "app1" gives "system/favor/x/app1/".
    return "system/favor/" + action + "/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) +
           "/";
}

std::optional<std::string> body(const std::string& favors, const std::string& group) {
    return RequestBodies::json({{"favors", favors}, {"group", group}});
}

namespace {

// The field of the body's top-level object; null when the body is no object or lacks it.
platform::Value replyField(const platform::Data& body, const std::string& key) {
    // An empty body, broken JSON and a top level that is no object all end in a null value, which
    // the type checks of the callers below turn into nothing.
    if (body.empty()) return {};
    auto object = platform::json::parseData(body);
    if (!object.ok() || !object.value().isDictionary()) return {};
    return object.value()[key];
}

} // namespace

std::optional<std::string> replyText(const platform::Data& body, const std::string& key) {
    const platform::Value field = replyField(body, key);
    if (field.isString()) return field.asString();
    if (field.isInteger()) return std::to_string(field.asInteger());
    return std::nullopt;
}

std::optional<std::string> replyString(const platform::Data& body, const std::string& key) {
    const platform::Value field = replyField(body, key);
    if (field.isString()) return field.asString();
    return std::nullopt;
}

std::optional<platform::Value> replyDictionary(const platform::Data& body, const std::string& key) {
    platform::Value field = replyField(body, key);
    // A field of another type counts as absent.
    if (field.isDictionary()) return field;
    return std::nullopt;
}

} // namespace FavorCalls
