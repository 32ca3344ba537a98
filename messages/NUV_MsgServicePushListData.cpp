#include "messages/NUV_MsgServicePushListData.h"

const platform::json::Fields<NUV_MsgServicePushListData>& NUV_MsgServicePushListData::fields() {
    using M = NUV_MsgServicePushListData;
    static const auto table = platform::json::Fields<M>()
                                  .text("typeCode", &M::typeCode)
                                  .text("typeName", &M::typeName)
                                  .text("id", &M::DataID)
                                  .text("title", &M::title)
                                  .text("time", &M::time)
                                  .text("marketid", &M::marketid)
                                  .text("content", &M::content)
                                  .text("stock_code", &M::stock_code)
                                  .text("url", &M::url);
    return table;
}
