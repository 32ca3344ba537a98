#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"
#include "news/data/NUV_NewsListRequestParam.h"

#include <memory>

// The watch-list column's page: POST with the parameter as one JSON object.
class NUV_NewsList_SelfChoice_Request : public NUV_NewsBaseRrequest {
    APP_OBJECT(NUV_NewsList_SelfChoice_Request, NUV_NewsBaseRrequest)
public:
    std::shared_ptr<NUV_NewsListRequestParam> param;

    std::string requestURL() const override { return "/api/news20/select"; }
    uint64_t requestMethod() const override { return UQRequestMethodPOST; }
    uint64_t requestSerializerType() const override { return UQRequestSerializerTypeJSON; }
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeJSON; }
    platform::Value requestParameters() const override { return parametersOf(param); }

protected:
    NUV_NewsList_SelfChoice_Request() = default;
    void init() {}
};
