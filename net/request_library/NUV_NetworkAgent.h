#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPClient.h"

#include <memory>

// The older family's engine slot: a client and a record of requests, with no operations.
class NUV_NetworkAgent : public platform::Object {
    APP_OBJECT(NUV_NetworkAgent, platform::Object)
public:
    std::shared_ptr<platform::HTTPClient> manager;
    platform::ValueDictionary requestsRecorder;

protected:
    NUV_NetworkAgent() = default;
    void init() { manager = platform::HTTPClient::create(); }
};
