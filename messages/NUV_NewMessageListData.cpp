#include "messages/NUV_NewMessageListData.h"

const platform::json::Fields<NUV_NewMessageListData>& NUV_NewMessageListData::fields() {
    using M = NUV_NewMessageListData;
    static const auto table = platform::json::Fields<M>()
                                  .text("ack", &M::ack)
                                  .text("content", &M::content)
                                  .text("createTime", &M::createTime)
                                  .text("descrip", &M::descrip)
                                  .text("detailImageUrl", &M::detailImageUrl)
                                  .text("id", &M::msgId)
                                  .text("tittle", &M::tittle)
                                  .text("destType", &M::destType)
                                  .text("topicId", &M::topicId)
                                  .text("destId", &M::destId);
    return table;
}
