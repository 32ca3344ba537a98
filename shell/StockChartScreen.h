#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/IndexPath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace protobuf {
class stock_details_data;
}
class NUV_FSKLineVerViewControllerDelegate;
class NUV_ZiXuanData;

// What an opener sets on the portrait stock detail screen ("NUV_FSKLineVerViewController", made by class name):
// the stock it opens with or switches to, and the list it was opened from. A screen that shows no list's record
// (a stand-in) may leave the list's operations alone.
class StockChartScreen {
public:
    virtual ~StockChartScreen() = default;
    // A row of the stock-code list, as the router opens it.
    virtual void setReqStockData(const platform::Value& row) = 0;
    virtual void setCode(const std::string& code, int64_t marketId) = 0;
    // A list's quote record, or a watch-list row.
    virtual void setReqStockData(const std::shared_ptr<protobuf::stock_details_data>& /*record*/) {}
    virtual void setReqStockData(const std::shared_ptr<NUV_ZiXuanData>& /*record*/) {}
    // Opened from a news list, which shows no navigation bar: leaving, the screen hides the bar again.
    virtual void setIsFromNews(bool /*fromNews*/) {}
    // The list that pages the screen on a swipe and may take its back button, and the record's place in it.
    virtual void setFsKLineVerDelegate(const std::weak_ptr<NUV_FSKLineVerViewControllerDelegate>& /*delegate*/) {}
    virtual void setIndexPath(const platform::IndexPath& /*path*/) {}
};
