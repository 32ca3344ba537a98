#include "news/data/NUV_NewsListRequestResult.h"

const platform::json::Fields<NUV_NewsListRequestResult>& NUV_NewsListRequestResult::fields() {
    using M = NUV_NewsListRequestResult;
    static const auto table = platform::json::Fields<M>().array("news", &M::news);
    return table;
}
