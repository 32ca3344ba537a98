#include "net/NUV_SelectAllZiXuanReq.h"

#include "net/FavorCalls.h"

#include "platform/core/Json.h"

void NUV_SelectAllZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 4;
    funUrl = FavorCalls::path("select");
}

std::optional<std::string> NUV_SelectAllZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    auto text = platform::json::write(platform::Value::dictionary({{"group", group}}));
    return text.ok() ? std::optional<std::string>(text.value()) : std::nullopt;
}
