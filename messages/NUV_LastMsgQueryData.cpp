#include "messages/NUV_LastMsgQueryData.h"

const platform::json::Fields<NUV_LastMsgQueryData>& NUV_LastMsgQueryData::fields() {
    using M = NUV_LastMsgQueryData;
    static const auto table = platform::json::Fields<M>()
                                  .text("typeCode", &M::typeCode)
                                  .text("typeName", &M::typeName)
                                  .text("id", &M::DataID)
                                  .text("title", &M::title)
                                  .text("time", &M::time)
                                  .text("marketid", &M::marketid)
                                  .text("content", &M::content)
                                  .text("stock_code", &M::stock_code);
    return table;
}
