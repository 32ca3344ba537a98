#pragma once

#include "news/data/NUV_NewsDetailModel.h"

#include <memory>

// What the detail loader hands over: the detail, from the store or the network.
class NUV_NewsDetailRequestResult : public platform::Object {
    APP_OBJECT(NUV_NewsDetailRequestResult, platform::Object)
public:
    std::shared_ptr<NUV_NewsDetailModel> detailModel;

protected:
    NUV_NewsDetailRequestResult() = default;
    void init() {}
};
