#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"
#include "news/data/TavGAOTimeRequestParam.h"

#include <memory>

// The outside feed's list: GET at the provider's own HTTPS address (host and access token are settings), the
// parameter as query items after the fixed ones, the reply's bytes unparsed.
class TavGAOTimeRequest : public NUV_NewsBaseRrequest {
    APP_OBJECT(TavGAOTimeRequest, NUV_NewsBaseRrequest)
public:
    static constexpr const char* kHostKey = "gaoNewsHost";
    static constexpr const char* kTokenKey = "gaoNewsToken";

    std::shared_ptr<TavGAOTimeRequestParam> param;

    std::string requestURL() const override { return gaoServiceURL("listDataAction"); }
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeHTTP; }
    platform::Value requestParameters() const override { return parametersOf(param); }

    // "https://" + host + "/gtservice?actionId=…&servicehost=30301&token=…", read from the settings anew.
    static std::string gaoServiceURL(const std::string& action);
    // The text or error with the access token's value masked: errors carry the URL, and the token must reach no
    // log or screen.
    static std::string withoutToken(const std::string& text);
    static platform::Error withoutToken(const platform::Error& error);

protected:
    TavGAOTimeRequest() = default;
    void init() {}
};
