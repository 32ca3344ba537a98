/*
 * Turns one combined reply into what two chart panels draw. The level rows are rebuilt from
 * scratch as six parallel arrays of text, then both panels get the same colours, type size and
 * previous close, and a redraw is requested on a panel once its values are set. The reply is
 * dereferenced at once, so it must not be null.
 */
#include "stock_detail/OrderBookPanels.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FenBiView.h"
#include "foundation/NUV_LocalizedText.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cstdlib>
#include <string>

namespace {

// A skin key without a colour gives clear, so the text drawn with it turns invisible instead of
// stopping the update.
platform::Color resolved(const std::string& key) {
    return UQ_SkinCollector::currentColor(key).value_or(platform::Color::clearColor());
}

} // namespace

void showOrderBookAndTicks(NUV_BuySellFiveRangeView& five, NUV_FenBiView& ticks,
                           const std::shared_ptr<protobuf::stock_united_rep>& reply, double fontSize) {
    const auto& details = reply->details_data();
    const auto& levels = details.tradeclassify_data_arr().tradeclassify_data();
    // Ten levels give ten rows and an empty list gives five, but a list of three gives three: a
    // short list is not padded.
    const int n = levels.empty() ? 5 : levels.size();
    five.sellTitleArray.clear(), five.sellPriceArray.clear(), five.sellCountArray.clear();
    five.buyTitleArray.clear(), five.buyPriceArray.clear(), five.buyCountArray.clear();
    // Stands in for the level on the rows of an empty list; its unset fields read as their
    // defaults.
    const protobuf::stock_tradeClassify_data none;
    for (int i = 1; i <= n; ++i) {
        const auto& e = i - 1 < levels.size() ? levels.Get(i - 1) : none;
        five.buyTitleArray.push_back(NUV_LocalizedText("HQ_MMWD_Buy") + std::to_string(i));
        five.sellTitleArray.push_back(NUV_LocalizedText("HQ_MMWD_Sell") + std::to_string(i));
        five.buyPriceArray.push_back(NFloat::initWithValue(e.nbjg())->toString());
        five.buyCountArray.push_back(NFloat::initWithValue(e.nbsl())->toString());
        five.sellPriceArray.push_back(NFloat::initWithValue(e.nsjg())->toString());
        five.sellCountArray.push_back(NFloat::initWithValue(e.nssl())->toString());
    }
    const auto title = resolved("FSKLine_FontColor_BuySellTitle");
    const auto up = resolved("HangQing_Color_ZDZUp"), down = resolved("HangQing_Color_ZDZDown"),
               equal = resolved("HangQing_Color_ZDZNormal");
    // The raw field needs NFloat to decode it, so it reaches a plain double by way of its text;
    // strtod gives 0 when that text does not begin with a number.
    const double prevClose = std::strtod(NFloat::initWithValue(details.nzrsp())->toString().c_str(), nullptr);
    five.colTitle = title;
    five.fontTitle = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", fontSize);
    five.fontPrice = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", fontSize);
    five.colCount = resolved("FSKLine_FontColor_BuySellCount");
    five.fontCount = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", fontSize);
    five.setPriceColor(up, down, equal, prevClose);
    five.setNeedsDisplay();
    ticks.colorTitle = title;
    ticks.timeColor = title;
    ticks.fontTitle = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", fontSize);
    ticks.fontPrice = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", fontSize);
    ticks.fontCount = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", fontSize);
    ticks.setPriceColor(up, down, equal, prevClose);
    ticks.basefsData = reply;
    ticks.setNeedsDisplay();
}
