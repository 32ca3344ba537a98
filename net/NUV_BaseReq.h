#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace google::protobuf {
class Message;
}

// Base of every server request: which service group and call it is, where it goes below "api/", how long
// to wait and how its body is packed. The connection manager copies what it needs when the request starts.
class NUV_BaseReq : public platform::Object {
    APP_OBJECT(NUV_BaseReq, platform::Object)
public:
    int16_t mainFun = 0;
    int16_t slaveFun = 0;
    int16_t cmdVersion = 0;
    int16_t marketID = -1;
    std::optional<std::string> funUrl;
    int64_t timeoutInterval = 0; // seconds; 0 means 15 s
    int64_t reqTag = 0;

    // Packers; each subclass overrides those its body format needs.
    virtual int64_t getPackageLength() { return 2048; }
    // Writes the binary payload into buffer (getPackageLength() bytes); returns the byte count written.
    virtual int32_t package(std::span<uint8_t> buffer, int32_t version) {
        (void)buffer;
        (void)version;
        return 0;
    }
    virtual std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) { return std::nullopt; }
    virtual std::optional<platform::Data> packageBodyToDataWithVersion(int64_t) { return std::nullopt; }
    virtual std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) { return std::nullopt; }
    virtual std::optional<std::string> packageCookieToStringWithVersion(int64_t) { return std::nullopt; }
    virtual std::optional<std::string> packageParameterWithVersion(int64_t) { return std::nullopt; }

    // The protobuf message of requests that carry one (quote calls, the push address); none otherwise.
    virtual const google::protobuf::Message* protobufMessage() const { return nullptr; }

protected:
    NUV_BaseReq() = default;
};
