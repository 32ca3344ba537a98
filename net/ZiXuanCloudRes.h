#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// What the cloud watch-list's answers share (select, replace, add, delete, portfolio upload and download): "errCode"
// and "errMsg" from the body's top-level JSON object, each a text as it stands or an integer as its digits; a body
// that is empty or no object leaves both empty.
class ZiXuanCloudRes : public NUV_BaseRes {
    APP_OBJECT(ZiXuanCloudRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;

    // Whether the cloud accepted the call: errCode "0" (the text or the number), nothing else. A missing code, a
    // body that is no JSON object or any other form is a refusal, so that no damaged answer passes for a yes.
    bool accepted() const { return errCode == "0"; }

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    ZiXuanCloudRes() = default;
};
