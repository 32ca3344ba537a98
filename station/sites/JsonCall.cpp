#include "station/sites/JsonCall.h"

#include "platform/core/Json.h"

namespace station::jsoncall {

platform::Value body(const HttpRequest& request) {
    auto parsed = platform::json::parse(request.body);
    return parsed.ok() && parsed.value().isDictionary() ? parsed.value() : platform::Value::dictionary();
}

HttpResponse answer(const std::string& code, const std::string& message, platform::Value extra) {
    extra.set("errCode", code);
    extra.set("errMsg", message);
    return HttpResponse::json(extra);
}

} // namespace station::jsoncall
