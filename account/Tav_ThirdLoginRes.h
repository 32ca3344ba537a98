#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to a login by linked account (5, 23): the token and the user's level come in headers, the bound
// number in the body. user_id is declared by the service's contract and never filled.
class Tav_ThirdLoginRes : public AccountRes {
    APP_OBJECT(Tav_ThirdLoginRes, AccountRes)
public:
    std::optional<std::string> sign_token;
    std::optional<std::string> user_lvl;
    std::optional<std::string> phone_num;
    std::optional<std::string> user_id;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    Tav_ThirdLoginRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
