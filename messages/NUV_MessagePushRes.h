#pragma once

#include "messages/NUV_MessagePushApsData.h"
#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <optional>
#include <string>

// The record a remote notification's payload is read into. Texts are nothing when the payload lacks their key.
class NUV_MessagePushRes : public NUV_BaseRes {
    APP_OBJECT(NUV_MessagePushRes, NUV_BaseRes)

public:
    int64_t _j_msgid = 0;
    // Nothing when the payload has no "aps" dictionary.
    std::optional<NUV_MessagePushApsData> aps;
    std::optional<std::string> marketId;
    std::optional<std::string> newsTime;
    // "1" marks a price alert.
    std::optional<std::string> newsType;
    std::optional<std::string> stockCode;
    std::optional<std::string> stockName;
    std::optional<std::string> newsId;

    // Fills the record from the payload; a payload that is not a dictionary fills nothing.
    void unpackInforPushDataWithDictionary(const platform::Value& payload);

protected:
    NUV_MessagePushRes() = default;
};
