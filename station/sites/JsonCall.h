#pragma once

#include "platform/core/Value.h"
#include "station/HttpMessage.h"

#include <string>

// What the JSON calls of the user, news and message stations share: reading the app's body and its numbers,
// writing the answer with its status fields and its times.
namespace station::jsoncall {

// The request's JSON object; an empty dictionary when the body is not one.
platform::Value body(const HttpRequest& request);

// The extra members with "errCode" and "errMsg".
HttpResponse answer(const std::string& code, const std::string& message,
                    platform::Value extra = platform::Value::dictionary());

// A whole decimal number, or the fallback when the text is anything else.
int wholeNumber(const std::string& text, int fallback);

// The station clock's local time, moved by some seconds, as the services write times: "2026-03-02 10:30:00".
std::string clockText(double secondsFromNow = 0);

// So many random bytes as lower-case hex (secrets and session tokens); empty text when the generator fails.
std::string randomHex(size_t bytes);

} // namespace station::jsoncall
