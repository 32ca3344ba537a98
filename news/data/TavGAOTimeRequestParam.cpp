#include "news/data/TavGAOTimeRequestParam.h"

const platform::json::Fields<TavGAOTimeRequestParam>& TavGAOTimeRequestParam::fields() {
    using M = TavGAOTimeRequestParam;
    static const auto table = platform::json::Fields<M>()
                                  .integer("page", &M::pageID)
                                  .integer("rows", &M::pageCount)
                                  .text("audittype", &M::auditType)
                                  .text("sort", &M::sortID)
                                  .text("order", &M::orderID);
    return table;
}
