#include "news/data/NUV_NewsDetailRequestParam.h"

const platform::json::Fields<NUV_NewsDetailRequestParam>& NUV_NewsDetailRequestParam::fields() {
    using M = NUV_NewsDetailRequestParam;
    static const auto table = platform::json::Fields<M>()
                                  .text("type", &M::type)
                                  .text("id", &M::newsID)
                                  .text("topic", &M::topic)
                                  .text("funtionType", &M::funtionType);
    return table;
}
