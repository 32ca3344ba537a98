#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to a verification-code request (5, 2): sec_code is a code the server may hand back.
class NUV_IdentifyingCodeRes : public AccountRes {
    APP_OBJECT(NUV_IdentifyingCodeRes, AccountRes)
public:
    std::optional<std::string> sec_code;

protected:
    NUV_IdentifyingCodeRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
