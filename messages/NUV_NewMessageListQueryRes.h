#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_NewMessageListData;

// The new-message list (3, 6203), read from the reply's array "news". The service sends no code for it:
// errCode and errMsg stay as they start unless the body is not a JSON object (-1).
class NUV_NewMessageListQueryRes : public NUV_BaseRes {
    APP_OBJECT(NUV_NewMessageListQueryRes, NUV_BaseRes)
public:
    int64_t errCode = 0;
    std::optional<std::string> errMsg;
    std::optional<std::vector<std::shared_ptr<NUV_NewMessageListData>>> sms; // absent when the reply has none

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_NewMessageListQueryRes() = default;
};
