#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_MessageListData;

// The alert-message types with their latest content (3, 6103).
class NUV_MessageListQueryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_MessageListQueryRes, NUV_BaseRes)
public:
    // 0 for a success; -1 when the body was not a JSON object, so receivers change nothing.
    int64_t errCode = 0;
    std::optional<std::string> errMsg;
    std::optional<std::vector<std::shared_ptr<NUV_MessageListData>>> sms; // absent when the reply has none

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_MessageListQueryRes() = default;
};
