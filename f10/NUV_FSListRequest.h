#pragma once

#include "f10/NUV_FSListRequestParam.h"
#include "net/request_library/UQBaseCacheRequest.h"

#include <memory>

// One stock's column page from the news station, kept for a minute. The lists load through the news list tool;
// this request serves callers that want the reply cache instead.
class NUV_FSListRequest : public UQBaseCacheRequest {
    APP_OBJECT(NUV_FSListRequest, UQBaseCacheRequest)

public:
    static constexpr int64_t kCacheSeconds = 60;

    std::shared_ptr<NUV_FSListRequestParam> param;

    std::string requestBaseURL() const override;
    std::string requestURL() const override { return "/api/news20/list"; }
    uint64_t requestSerializerType() const override { return UQRequestSerializerTypeHTTP; }
    int16_t mainFun() const override;
    platform::Value requestParameters() const override;
    int64_t cacheTimeInSeconds() const override { return kCacheSeconds; }

protected:
    NUV_FSListRequest() = default;
    void init() {}
};
