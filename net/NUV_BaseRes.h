#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <span>

// Base of every parsed reply that is not a protobuf message. The unpackers do nothing here.
class NUV_BaseRes : public platform::Object {
    APP_OBJECT_BASE(NUV_BaseRes, platform::Object)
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
};
