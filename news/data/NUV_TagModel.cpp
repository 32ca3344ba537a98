#include "news/data/NUV_TagModel.h"

const platform::json::Fields<NUV_TagModel>& NUV_TagModel::fields() {
    using M = NUV_TagModel;
    static const auto table =
        platform::json::Fields<M>().text("funName", &M::text).integer("funNum", &M::index).text("funType", &M::funType);
    return table;
}
