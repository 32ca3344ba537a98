#pragma once

#include "platform/core/Value.h"
#include "station/HttpMessage.h"

#include <string>

// What the JSON calls of the user, news and message stations share: reading the app's body and writing the
// answer with its status fields.
namespace station::jsoncall {

// The request's JSON object; an empty dictionary when the body is not one.
platform::Value body(const HttpRequest& request);

// The extra members with "errCode" and "errMsg".
HttpResponse answer(const std::string& code, const std::string& message,
                    platform::Value extra = platform::Value::dictionary());

} // namespace station::jsoncall
