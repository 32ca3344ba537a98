#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"
#include "news/data/TavGAONewsDetailRequestParam.h"

#include <memory>

// One item of the outside feed in full, at the list's address with the detail action.
class TavGAONewsDetailRequest : public NUV_NewsBaseRrequest {
    APP_OBJECT(TavGAONewsDetailRequest, NUV_NewsBaseRrequest)
public:
    std::shared_ptr<TavGAONewsDetailRequestParam> param;

    std::string requestURL() const override;
    uint64_t responseSerializerType() const override { return UQResponseSerializerTypeHTTP; }
    platform::Value requestParameters() const override { return parametersOf(param); }

protected:
    TavGAONewsDetailRequest() = default;
    void init() {}
};
