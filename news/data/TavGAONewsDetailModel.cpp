#include "news/data/TavGAONewsDetailModel.h"

const platform::json::Fields<TavGAONewsDetailModel>& TavGAONewsDetailModel::fields() {
    using M = TavGAONewsDetailModel;
    static const auto table = platform::json::Fields<M>()
                                  .text("BT", &M::title)
                                  .text("ZY", &M::abstract)
                                  .text("ID", &M::newsID)
                                  .integer("AUDITTYPE", &M::auditType)
                                  .text("FSRQ", &M::occurTime)
                                  .text("ENTRYTIME", &M::entryTime)
                                  .text("UPDATETIME", &M::updateTime)
                                  .integer("XXLB", &M::type)
                                  .text("WB", &M::content)
                                  .text("MTLY", &M::mediumSource)
                                  .text("ZZ", &M::author)
                                  .text("tradingcodes", &M::relatedStocks);
    return table;
}

const platform::json::Fields<TavGAONewsDetailResponseResult>& TavGAONewsDetailResponseResult::fields() {
    using M = TavGAONewsDetailResponseResult;
    static const auto table =
        platform::json::Fields<M>().text("op_code", &M::opCode).object("op_info", &M::detailModel);
    return table;
}
