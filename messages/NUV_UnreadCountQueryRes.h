#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The message centre's unread counts (3, 6204): news and notices, each of two kinds, as texts of whole numbers,
// read from the reply's object "news" when it is not empty.
class NUV_UnreadCountQueryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_UnreadCountQueryRes, NUV_BaseRes)
public:
    std::optional<std::string> unReadCount_news_DB;
    std::optional<std::string> unReadCount_news_GB;
    std::optional<std::string> unReadCount_notice_DB;
    std::optional<std::string> unReadCount_notice_GB;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_UnreadCountQueryRes() = default;
};
