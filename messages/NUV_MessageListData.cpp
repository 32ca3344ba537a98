#include "messages/NUV_MessageListData.h"

const platform::json::Fields<NUV_MessageListData>& NUV_MessageListData::fields() {
    using M = NUV_MessageListData;
    static const auto table = platform::json::Fields<M>()
                                  .text("content", &M::content)
                                  .text("time", &M::time)
                                  .text("typeCode", &M::typeCode)
                                  .text("typeName", &M::typeName);
    return table;
}
