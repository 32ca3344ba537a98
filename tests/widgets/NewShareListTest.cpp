#include "widgets/Tav_AlertView.h"

#include "new_shares/Tav_UpxgAlertMiddleCell.h"
#include "new_shares/Tav_UpxgAlertMiddleView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Rect;
namespace ui = platform::ui;

namespace {

std::vector<NewShareItem> items(size_t n) {
    std::vector<NewShareItem> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back({"新股" + std::to_string(i + 1), "7010" + std::to_string(10 + i), "12.5"});
    return out;
}

class NewShareListTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
};

} // namespace

TEST_F(NewShareListTest, ListSizeByScreenWidthAndItemCount) {
    struct Case {
        double screenWidth;
        size_t count;
        double width, height;
    };
    for (const Case& c :
         {Case{375, 0, 275, 85}, Case{375, 1, 275, 85}, Case{375, 2, 275, 85}, Case{375, 3, 275, 120},
          Case{375, 6, 275, 240}, Case{375, 7, 275, 250}, Case{375, 30, 275, 250}, Case{414, 2, 304, 93},
          Case{414, 3, 304, 120}, Case{414, 7, 304, 276}, Case{320, 2, 220, 85}, Case{320, 7, 220, 250}}) {
        platform::Device::setScreen({c.screenWidth, 736, 2});
        const platform::Size size = Tav_AlertView::listSize(c.count);
        EXPECT_EQ(size.width, c.width) << c.screenWidth << " " << c.count;
        EXPECT_EQ(size.height, c.height) << c.screenWidth << " " << c.count;
        auto list = Tav_AlertView::createListView(items(c.count));
        EXPECT_EQ(list->frame(), (Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(list->tableView()->frame(), (Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), int64_t(c.count));
    }
}

TEST_F(NewShareListTest, ListBuildsRowsAndTheBottomBar) {
    platform::Device::setScreen({414, 736, 2});
    auto list = Tav_UpxgAlertMiddleView::create();
    list->createUpgradeAlertMiddleView({0, 0, 304, 120}, items(2));
    // A second call appends, as the list keeps its items.
    list->createUpgradeAlertMiddleView({0, 0, 304, 120}, {{"乙", "2", "3"}});
    EXPECT_EQ(list->dataSource().size(), 3u);
    EXPECT_EQ(list->gradientBar()->frame(), (Rect{0, 104, 304, 16}));
    EXPECT_TRUE(list->gradientBar()->image());
    EXPECT_FALSE(list->tableView()->showsVerticalScrollIndicator());

    list->tableView()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<Tav_UpxgAlertMiddleCell>(
        list->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().size.height, 40);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->nameLa->text(), "新股1(701010)");
    EXPECT_EQ(cell->priceLa->text(), "12.50元");
    EXPECT_EQ(cell->nameLa->textAlignment(), platform::TextAlignment::Left);
    EXPECT_EQ(cell->priceLa->textAlignment(), platform::TextAlignment::Right);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->nameLa->frame().origin.x, 22);
    EXPECT_EQ(cell->priceLa->frame().maxX(), 304 - 22);
}

TEST_F(NewShareListTest, PriceTextReadsTheLeadingNumber) {
    struct Case {
        const char* price;
        const char* text;
    };
    for (const Case& c : {Case{"12.5", "12.50元"}, Case{"8.006", "8.01元"}, Case{"", "0.00元"}, Case{"--", "0.00元"},
                          Case{"6.3元", "6.30元"}}) {
        EXPECT_EQ(Tav_UpxgAlertMiddleView::priceText({"a", "1", c.price}), c.text) << c.price;
    }
}
