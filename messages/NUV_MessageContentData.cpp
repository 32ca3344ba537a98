#include "messages/NUV_MessageContentData.h"

const platform::json::Fields<NUV_MessageContentData>& NUV_MessageContentData::fields() {
    using M = NUV_MessageContentData;
    static const auto table = platform::json::Fields<M>()
                                  .text("content", &M::content)
                                  .text("time", &M::time)
                                  .text("marketId", &M::marketId)
                                  .text("stockCode", &M::stockCode)
                                  .text("stockName", &M::stockName)
                                  .text("id", &M::newsId);
    return table;
}
