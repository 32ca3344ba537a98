#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One item of the outside feed in full.
class TavGAONewsDetailModel : public platform::Object {
    APP_OBJECT(TavGAONewsDetailModel, platform::Object)
public:
    std::optional<std::string> title;        // "BT"
    std::optional<std::string> abstract;     // "ZY", as sent
    std::optional<std::string> newsID;       // "ID"
    uint64_t auditType = 0;                  // "AUDITTYPE"
    std::optional<std::string> occurTime;    // "FSRQ"
    std::optional<std::string> entryTime;    // "ENTRYTIME"
    std::optional<std::string> updateTime;   // "UPDATETIME"
    uint64_t type = 0;                       // "XXLB"
    std::optional<std::string> content;      // "WB", HTML
    std::optional<std::string> mediumSource; // "MTLY"
    std::optional<std::string> author;       // "ZZ"
    // "tradingcodes": the provider's own notation, handed to the page unchanged.
    std::optional<std::string> relatedStocks;
    bool isFavorite = false;

    static const platform::json::Fields<TavGAONewsDetailModel>& fields();

protected:
    TavGAONewsDetailModel() = default;
    void init() {}
};

// The outside feed's detail reply: the item at "op_info".
class TavGAONewsDetailResponseResult : public platform::Object {
    APP_OBJECT(TavGAONewsDetailResponseResult, platform::Object)
public:
    std::optional<std::string> opCode;
    std::shared_ptr<TavGAONewsDetailModel> detailModel;

    static const platform::json::Fields<TavGAONewsDetailResponseResult>& fields();

protected:
    TavGAONewsDetailResponseResult() = default;
    void init() {}
};
