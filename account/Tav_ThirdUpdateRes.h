/*
 * Declares a reply that adds a header token to AccountRes; the unbinding screen reads its errCode
 * and errMsg.
 */
#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to a profile update (5, 27).
class Tav_ThirdUpdateRes : public AccountRes {
    APP_OBJECT(Tav_ThirdUpdateRes, AccountRes)
public:
    std::optional<std::string> sign_token;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    Tav_ThirdUpdateRes() = default;
};
