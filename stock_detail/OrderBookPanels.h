#pragma once

#include <memory>

namespace protobuf {
class stock_united_rep;
}
class NUV_BuySellFiveRangeView;
class NUV_FenBiView;

// Shows a combined reply on a chart screen's two side panels: its order-book levels titled "HQ_MMWD_Sell" and
// "HQ_MMWD_Buy" with their numbers (five rows of zero values when the reply has none) and its ticks, both coloured
// against the previous close, in the given type size. Both detail screens, portrait and landscape, use it.
void showOrderBookAndTicks(NUV_BuySellFiveRangeView& five, NUV_FenBiView& ticks,
                           const std::shared_ptr<protobuf::stock_united_rep>& reply, double fontSize);
