#pragma once

#include "news/data/NUV_NewsListRequestParam.h"

// What an information list asks for: one column of one stock ("req_stockCode"), under the fields' own names.
class NUV_FSListRequestParam : public NUV_NewsListRequestParam {
    APP_OBJECT(NUV_FSListRequestParam, NUV_NewsListRequestParam)

protected:
    NUV_FSListRequestParam() = default;
    void init() {}
};
