#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"
#include "news/data/NUV_NewsDetailRequestParam.h"

#include <memory>

// One article; the path keeps its trailing slash (the calendar's has none).
class NUV_NewsDetailRequest : public NUV_NewsBaseRrequest {
    APP_OBJECT(NUV_NewsDetailRequest, NUV_NewsBaseRrequest)
public:
    std::shared_ptr<NUV_NewsDetailRequestParam> param;

    std::string requestURL() const override { return "/api/news20/detail/"; }
    uint64_t requestMethod() const override { return UQRequestMethodGET; }
    uint64_t requestSerializerType() const override { return UQRequestSerializerTypeJSON; }
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeJSON; }
    platform::Value requestParameters() const override { return parametersOf(param); }

protected:
    NUV_NewsDetailRequest() = default;
    void init() {}
};
