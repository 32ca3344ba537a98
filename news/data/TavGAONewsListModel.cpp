#include "news/data/TavGAONewsListModel.h"

const platform::json::Fields<TavGAONewsListModel>& TavGAONewsListModel::fields() {
    using M = TavGAONewsListModel;
    static const auto table =
        platform::json::Fields<M>().text("op_code", &M::opCode).array("op_info.rows", &M::newsList);
    return table;
}
