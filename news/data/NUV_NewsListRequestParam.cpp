#include "news/data/NUV_NewsListRequestParam.h"

std::string NUV_NewsListRequestParam::storageFunctionType() const {
    if (databaseFunctionType && !databaseFunctionType->empty()) return *databaseFunctionType;
    return req_funType.value_or("");
}

const platform::json::Fields<NUV_NewsListRequestParam>& NUV_NewsListRequestParam::fields() {
    using M = NUV_NewsListRequestParam;
    static const auto table = platform::json::Fields<M>()
                                  .text("req_funType", &M::req_funType)
                                  .text("req_sinceId", &M::req_sinceId)
                                  .text("req_count", &M::req_count)
                                  .text("req_stockCode", &M::req_stockCode)
                                  .text("msgtype", &M::msgtype)
                                  .text("databaseFunctionType", &M::databaseFunctionType);
    return table;
}
