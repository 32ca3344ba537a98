#include "news/data/NUV_NewsListTZRLModel.h"

const platform::json::Fields<NUV_NewsListTZRLModel>& NUV_NewsListTZRLModel::fields() {
    using M = NUV_NewsListTZRLModel;
    static const auto table = platform::json::Fields<M>()
                                  .text("id", &M::newsId)
                                  .text("date", &M::date)
                                  .text("title", &M::title)
                                  .text("field", &M::field)
                                  .text("stock", &M::stocks);
    return table;
}
