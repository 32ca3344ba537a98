#pragma once

#include "news/data/TavGAONewsListItemModel.h"

#include <memory>
#include <vector>

// The outside feed's list reply: its items sit at "op_info.rows".
class TavGAONewsListModel : public platform::Object {
    APP_OBJECT(TavGAONewsListModel, platform::Object)
public:
    std::optional<std::string> opCode; // "op_code", not examined
    std::vector<std::shared_ptr<TavGAONewsListItemModel>> newsList;

    static const platform::json::Fields<TavGAONewsListModel>& fields();

protected:
    TavGAONewsListModel() = default;
    void init() {}
};
