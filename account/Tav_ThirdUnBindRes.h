#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to unbinding a linked account from a number (5, 25).
class Tav_ThirdUnBindRes : public AccountRes {
    APP_OBJECT(Tav_ThirdUnBindRes, AccountRes)
public:
    std::optional<std::string> sign_token;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    Tav_ThirdUnBindRes() = default;
};
