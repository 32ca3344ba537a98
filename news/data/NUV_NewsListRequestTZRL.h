#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"
#include "news/data/NUV_NewsListRequestParamTZRL.h"

#include <memory>

// The investment calendar; its path is the article's without the trailing slash.
class NUV_NewsListRequestTZRL : public NUV_NewsBaseRrequest {
    APP_OBJECT(NUV_NewsListRequestTZRL, NUV_NewsBaseRrequest)
public:
    std::shared_ptr<NUV_NewsListRequestParamTZRL> param;

    std::string requestURL() const override { return "/api/news20/detail"; }
    uint64_t requestMethod() const override { return UQRequestMethodGET; }
    uint64_t requestSerializerType() const override { return UQRequestSerializerTypeJSON; }
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeJSON; }
    platform::Value requestParameters() const override { return parametersOf(param); }

protected:
    NUV_NewsListRequestTZRL() = default;
    void init() {}
};
