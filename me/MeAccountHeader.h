#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TavAccountTopView;

// The Me screen's header refresh, run on every appearance: the client's name and slogan with a trade login, the
// login prompt without, and the risk-assessment expiry mark on the sixth service button.
class MeAccountHeader {
public:
    // The service grid's sixth button, which carries the risk-assessment expiry mark.
    static constexpr int64_t kRiskButtonTag = 100000006;
    static constexpr const char* kSloganParameter = "topPersonalInfo";

    // Sets the expiry mark of the service grid's button with kRiskButtonTag (`setExpirationDate` of the
    // service shortcut button); two empty texts clear it.
    using RiskMarkSetter = std::function<void(const std::string& expiration, const std::string& serverDate)>;

    // Fills the header from the settings store. Returns the client's name when the header now shows it (the screen
    // keeps it to show the name again after masking it).
    static std::optional<std::string> setUserNameOfTopView(TavAccountTopView& topView, bool tradeLogin,
                                                           const RiskMarkSetter& setRiskMark);
};
