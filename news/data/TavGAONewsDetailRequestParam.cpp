#include "news/data/TavGAONewsDetailRequestParam.h"

const platform::json::Fields<TavGAONewsDetailRequestParam>& TavGAONewsDetailRequestParam::fields() {
    using M = TavGAONewsDetailRequestParam;
    static const auto table = platform::json::Fields<M>().text("id", &M::newsID).text("funType", &M::funType);
    return table;
}
