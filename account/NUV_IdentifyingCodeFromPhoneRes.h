#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The answer to a voice-code request (5, 20): sec_code is a code the server may hand back.
class NUV_IdentifyingCodeFromPhoneRes : public AccountRes {
    APP_OBJECT(NUV_IdentifyingCodeFromPhoneRes, AccountRes)
public:
    std::optional<std::string> sec_code;

protected:
    NUV_IdentifyingCodeFromPhoneRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
