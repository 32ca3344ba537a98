#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <optional>
#include <string>

// The answer to clearing one type's messages (1000, 7007).
class NUV_ClearMsgListRes : public NUV_BaseRes {
    APP_OBJECT(NUV_ClearMsgListRes, NUV_BaseRes)
public:
    // 0 for a success; -1 when the body was not a JSON object, so receivers change nothing.
    int64_t errCode = 0;
    std::optional<std::string> errMsg;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_ClearMsgListRes() = default;
};
