#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// An advert of the init-login reply: position "init_adv" (the launch advert), "home_adv" or "trade_adv", its
// picture and link, and in its later forms the validity days ("yyyy-MM-dd") and order.
class NUV_AdvtInfoData : public platform::Object {
    APP_OBJECT(NUV_AdvtInfoData, platform::Object)
public:
    std::optional<std::string> advtTitle;
    std::optional<std::string> advtPosition;
    int64_t advtType = 0;
    std::optional<std::string> advtContent;
    std::optional<std::string> picUrl;
    std::optional<std::string> advtLinked;
    std::optional<std::string> memo;
    std::optional<std::string> webviewloginFlag; // sent as "webViewLoginFlag"
    std::optional<std::string> titleVisibility;  // sent as "src_TitleVisibility"
    std::optional<std::string> src_TitleVisibility;
    std::optional<std::string> endtime;
    std::optional<std::string> starttime;
    std::optional<std::string> ordernum;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_AdvtInfoData() = default;
};
