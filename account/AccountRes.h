#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// What the account service's replies share: "errCode" ("0" on success) and "errMsg" in a JSON body, and a few
// fields in the HTTP headers. A body that is empty or no JSON object leaves every field empty, so callers that
// compare errCode with "0" take it for a failure.
class AccountRes : public NUV_BaseRes {
    APP_OBJECT(AccountRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

    // A body field as text: a JSON text as it stands, an integer as its digits; nothing otherwise.
    static std::optional<std::string> bodyText(const platform::Value& body, const std::string& key);
    // A header field by its name in any case.
    static std::optional<std::string> headerText(const platform::Value& headers, const std::string& name);

protected:
    AccountRes() = default;
    // The reply's own body fields, from the parsed object (null when the body was none).
    virtual void unpackBodyFields(const platform::Value& body) { (void)body; }
};
