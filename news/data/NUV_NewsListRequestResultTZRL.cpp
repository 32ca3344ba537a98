#include "news/data/NUV_NewsListRequestResultTZRL.h"

const platform::json::Fields<NUV_NewsListRequestResultTZRL>& NUV_NewsListRequestResultTZRL::fields() {
    using M = NUV_NewsListRequestResultTZRL;
    static const auto table =
        platform::json::Fields<M>().array("todayNews", &M::todayNews).array("elseNews", &M::elseNews);
    return table;
}
