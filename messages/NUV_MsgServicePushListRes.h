#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_MsgServicePushListData;

// A page of one type's messages (1000, 7003) with the type's total on the server and the page's size, as
// received.
class NUV_MsgServicePushListRes : public NUV_BaseRes {
    APP_OBJECT(NUV_MsgServicePushListRes, NUV_BaseRes)
public:
    // 0 for a success; -1 when the body was not a JSON object, so receivers change nothing.
    int64_t errCode = 0;
    std::optional<std::string> errMsg;
    std::optional<std::string> total_num;
    std::optional<std::string> current_num;
    std::optional<std::vector<std::shared_ptr<NUV_MsgServicePushListData>>> sms; // absent when the reply has none

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_MsgServicePushListRes() = default;
};
