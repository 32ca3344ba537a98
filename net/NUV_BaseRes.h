#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Base of every parsed reply that is not a protobuf message. The unpackers do nothing here.
class NUV_BaseRes : public platform::Object {
    APP_OBJECT(NUV_BaseRes, platform::Object)
public:
    int16_t nFrom = 0; // first row of a paged list reply

    virtual void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) {
        (void)payload;
        (void)length;
        (void)cmdVersion;
    }
    virtual void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) {
        (void)headers;
        (void)cmdVersion;
    }
    virtual void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) {
        (void)body;
        (void)cmdVersion;
    }

protected:
    NUV_BaseRes() = default;
};

// Replies that learn something from the address that answered them; the connection manager fills the field
// after unpacking. The older news content (6, 6003) keeps the page to share:
class NUV_ShareUrlHolder {
public:
    virtual ~NUV_ShareUrlHolder() = default;
    std::optional<std::string> shareUrl;
};

// The speed test (5, 11) keeps the station that answered, "http://" host ":" port "/":
class NUV_StationURLHolder {
public:
    virtual ~NUV_StationURLHolder() = default;
    std::optional<std::string> stationURL;
};
