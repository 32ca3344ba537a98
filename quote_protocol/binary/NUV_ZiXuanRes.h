#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_ZiXuanData;

// The binary watch-list quote reply. Its row count is checked against the count of the last watch-list quote
// request sent (the settings store keeps it).
class NUV_ZiXuanRes : public NUV_BaseRes {
    APP_OBJECT(NUV_ZiXuanRes, NUV_BaseRes)
public:
    int16_t nZXCount = 0; // -1 when the reply claimed more rows than were asked for
    std::vector<std::shared_ptr<NUV_ZiXuanData>> arrZiXuan;
    std::optional<std::string> zxLastCasheTime; // stamped by the watch-list before it keeps a reply

    void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) override;

    static platform::Value ziXuanResToDictionary(const std::shared_ptr<NUV_ZiXuanRes>& reply, int16_t cmdVersion);
    static std::shared_ptr<NUV_ZiXuanRes> dictionaryToZiXuanRes(const platform::Value& dictionary, int16_t cmdVersion);

protected:
    NUV_ZiXuanRes() = default;
};
