#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to the old account's switch login (5, 15): the token and the user's level come in headers.
class NUV_OldToNewAutoLoginRes : public AccountRes {
    APP_OBJECT(NUV_OldToNewAutoLoginRes, AccountRes)
public:
    std::optional<std::string> sign_token;
    std::optional<std::string> user_lvl;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    NUV_OldToNewAutoLoginRes() = default;
};
