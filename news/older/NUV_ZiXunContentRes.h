#pragma once

#include "net/NUV_BaseRes.h"

#include <string>

// The content of one older news item (6, 6003); a missing or non-text field is the empty text. The connection
// manager sets the page to share (shareUrl) from the answering address.
class NUV_ZiXunContentRes : public NUV_BaseRes, public NUV_ShareUrlHolder {
    APP_OBJECT(NUV_ZiXunContentRes, NUV_BaseRes)
public:
    std::string time;
    std::string title;
    std::string titleID;
    std::string content;
    std::string source;
    std::string categoryCode;
    std::string categoryName;
    std::string stockCode;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_ZiXunContentRes() = default;
    void init() {}
};
