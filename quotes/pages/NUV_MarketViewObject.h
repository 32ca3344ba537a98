#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace protobuf {
class stock_details_data;
class blockRank_repeated;
} // namespace protobuf

// One section of a market page: which quote request fills it, its title, the ranking's product type, sort and
// field bitmap, the codes of a selected-stocks section, and the rows of its last reply. A plain record.
class NUV_MarketViewObject : public platform::Object {
    APP_OBJECT(NUV_MarketViewObject, platform::Object)

public:
    // Quote sub-functions that fill a section.
    static constexpr int64_t kSlaveQuota = 15;
    static constexpr int64_t kSlaveSelectedStocks = 22;
    static constexpr int64_t kSlaveBlockRank = 24;
    static constexpr int64_t kSlaveStockRank = 25;
    static constexpr int64_t kSlaveNEEQ = 2;

    // A row as a page keeps it: a quote row, a sector row or a reply record.
    using Row = std::variant<std::shared_ptr<protobuf::stock_details_data>,
                             std::shared_ptr<protobuf::blockRank_repeated>, std::shared_ptr<platform::Object>>;

    int64_t reqSlave = 0;
    // Already localised; the empty text for an untitled section, absent until set.
    std::optional<std::string> headerName;
    int64_t productType = 0;
    int64_t pxType = 0;
    // 1 descending, 0 ascending.
    int64_t pxDirect = 0;
    // Comma-separated codes of a selected-stocks section, and their markets in the same order.
    std::optional<std::string> codeString;
    std::optional<std::string> marketCodes;
    std::vector<Row> receiverArray;
    int64_t bitMap = 0;

protected:
    NUV_MarketViewObject() = default;
};
