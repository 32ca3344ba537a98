#include "messages/UQ_MeMessageDataModel.h"

const platform::json::Fields<UQ_MeMessageDataModel>& UQ_MeMessageDataModel::fields() {
    using M = UQ_MeMessageDataModel;
    static const auto table = platform::json::Fields<M>()
                                  .text("content", &M::content)
                                  .text("time", &M::time)
                                  .text("title", &M::title)
                                  .text("url", &M::url);
    return table;
}
