#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to binding a linked account to a number (5, 24): "-100004" the number is bound to another linked
// account, "-100003" the linked account to another number.
class Tav_ThirdBindRes : public AccountRes {
    APP_OBJECT(Tav_ThirdBindRes, AccountRes)
public:
    std::optional<std::string> sign_token;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    Tav_ThirdBindRes() = default;
};
