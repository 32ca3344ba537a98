#pragma once

#include "net/request_library/UQBaseRequest.h"
#include "platform/core/JsonMapper.h"

#include <memory>

// The base of the news service's requests: every one goes to the station the server manager selected for its
// main function, read anew for each request.
class NUV_NewsBaseRrequest : public UQBaseRequest {
    APP_OBJECT(NUV_NewsBaseRrequest, UQBaseRequest)
public:
    static constexpr int16_t kNewsMainFun = 6;

    std::string requestBaseURL() const override;
    int16_t mainFun() const override { return kNewsMainFun; }

protected:
    // The parameter object's key-value pairs, none without one.
    template <class Param>
    static platform::Value parametersOf(const std::shared_ptr<Param>& param) {
        return param ? platform::json::toDictionary(*param) : platform::Value::dictionary();
    }

    NUV_NewsBaseRrequest() = default;
    void init() {}
};
