#include "messages/NUV_MsgServicePushCountData.h"

const platform::json::Fields<NUV_MsgServicePushCountData>& NUV_MsgServicePushCountData::fields() {
    using M = NUV_MsgServicePushCountData;
    static const auto table = platform::json::Fields<M>()
                                  .text("typeCode", &M::typeCode)
                                  .text("typeName", &M::typeName)
                                  .text("total_num", &M::total_num);
    return table;
}
