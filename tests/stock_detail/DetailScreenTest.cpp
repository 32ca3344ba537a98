#include "stock_detail/DetailScreenFixture.h"

#include "charts/NUV_FSView.h"
#include "charts/NUV_KLineView.h"
#include "platform/ui/ScrollView.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace detailtest {
namespace {

using platform::Rect;

class DetailScreen : public DetailScreenFixture {};

// Pushed above a list, the page holds the quote panel, the period bar and the chart area, and the first reply
// names the stock.
TEST_F(DetailScreen, PushedAboveAListItBuildsThePage) {
    auto detail = open(record("600000", 2));
    ASSERT_EQ(navigation->topViewController(), detail);
    ASSERT_TRUE(detail->backScrollView_);
    EXPECT_EQ(detail->backScrollView_->superview(), detail->view());
    ASSERT_TRUE(detail->stockInformationView_);
    EXPECT_EQ(detail->stockInformationView_->superview(), detail->backScrollView_);
    ASSERT_TRUE(detail->fsKLineSegment_);
    EXPECT_EQ(detail->fsKLineSegment_->frame(), Rect(0, 120, 375, 38));
    ASSERT_TRUE(detail->FSView_);
    ASSERT_TRUE(detail->KLineView_);
    ASSERT_TRUE(detail->lastStockRes);
    EXPECT_EQ(detail->lastStockRes->details_data().stock_code(), "600000");
}

} // namespace
} // namespace detailtest
