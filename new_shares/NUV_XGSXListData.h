#pragma once

#include "platform/core/Object.h"

#include <optional>
#include <string>

// One row of the new-share lists, as the server sends it (every field a text, missing when not sent).
class NUV_XGSXListData : public platform::Object {
    APP_OBJECT(NUV_XGSXListData, platform::Object)

public:
    // Stock name.
    std::optional<std::string> gpmc;
    // Stock code.
    std::optional<std::string> gpdm;
    // Issue price.
    std::optional<std::string> fxjg;
    // Listing date.
    std::optional<std::string> ssrq;
    // First-day change in percent: a number or "--".
    std::optional<std::string> sssrzdf;
    // Exchange: "1" Shenzhen, anything else Shanghai.
    std::optional<std::string> jysdm;

protected:
    NUV_XGSXListData() = default;
};
