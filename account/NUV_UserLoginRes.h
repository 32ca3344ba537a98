#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to a login by number and code (5, 3): sign_token (a header) is the account's login token; the
// login cookie was saved by the connection manager before this unpacks.
class NUV_UserLoginRes : public AccountRes {
    APP_OBJECT(NUV_UserLoginRes, AccountRes)
public:
    std::optional<std::string> sign_token;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    NUV_UserLoginRes() = default;
};
