#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"
#include "news/data/NUV_NewsListRequestParam.h"

#include <memory>

// A column's page: GET with the parameter as a form query; the reply's bytes go over unparsed.
class NUV_NewsListRequest : public NUV_NewsBaseRrequest {
    APP_OBJECT(NUV_NewsListRequest, NUV_NewsBaseRrequest)
public:
    std::shared_ptr<NUV_NewsListRequestParam> param;

    std::string requestURL() const override { return "/api/news20/list"; }
    uint64_t requestMethod() const override { return UQRequestMethodGET; }
    uint64_t requestSerializerType() const override { return UQRequestSerializerTypeHTTP; }
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeHTTP; }
    platform::Value requestParameters() const override { return parametersOf(param); }

protected:
    NUV_NewsListRequest() = default;
    void init() {}
};
