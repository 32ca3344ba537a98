#include "news/data/NUV_NewsListRequestParamTZRL.h"

const platform::json::Fields<NUV_NewsListRequestParamTZRL>& NUV_NewsListRequestParamTZRL::fields() {
    using M = NUV_NewsListRequestParamTZRL;
    static const auto table = platform::json::Fields<M>().text("type", &M::type).text("id", &M::newsID);
    return table;
}
