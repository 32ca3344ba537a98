/*
 * Tests the toolbar at the foot of the stock detail: the tables from tags to titles and images,
 * the split of items between the bar and its popup lists, and the touches that open, use and close
 * those lists. showBar() builds items from tags and hands them to the bar; buttons() and rows()
 * read the outcome back as tags and titles, and taps end in a Listener that records them. The
 * "more" list and the two margin lists share one table view, whose tag says which of them it
 * shows. Lists move with an animation, so settle() has to run before frames or alpha are checked.
 */
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "stock_detail/NUV_Toolbar.h"
#include "stock_detail/StockToolBarKind.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Keeps the tags of the reported items in the order of the taps.
struct Listener : NUV_StockInfoToolBarDelegate {
    std::vector<int64_t> tapped;
    void NUV_StockInfoToolBarDidClick(const std::shared_ptr<NUV_ToolBarItem>& item) override {
        tapped.push_back(item->tag());
    }
};

// Says it does not answer clicks but still records them, so a call made in spite of that would be
// noticed.
struct Deaf : Listener {
    bool respondsToDidClick() const override { return false; }
};

class StockInfoToolBarTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // A fixed time of day, so that no result depends on when the tests run.
        clock.setLocal(2026, 12, 16, 10, 30, 0);
    }

    // An empty name means an item without a picture and gives null without asking the skin.
    static std::shared_ptr<platform::Image> skinImage(const std::string& name) {
        if (name.empty()) return nullptr;
        return UQ_SkinCollector::skinCollectorWithCollectorKey(name, 1)->uq_image();
    }

    // Items as the detail screen makes them: a fifth of the screen wide (or shared out among fewer), image and
    // title from the tag tables.
    std::shared_ptr<NUV_StockInfoToolBar> showBar(const std::vector<int64_t>& tags, int64_t limit, bool margin,
                                                  std::shared_ptr<Listener> listener = nullptr) {
        // The bar sits on the bottom edge of the screen and reaches 20 points past its right side:
        // 395 wide on a 375-point screen. Places meant for the visible edge are therefore counted
        // from 375.
        const double W = ui::Screen::main().bounds().size.width, H = ui::Screen::main().bounds().size.height;
        auto bar = NUV_StockInfoToolBar::create(Rect{0, H - 50, W + 20, 50});
        bar->delegate = listener ? listener : this->listener;
        bar->backColor = UQ_SkinCollector::currentColor("NavigationBar_Color_Background");
        bar->titleColor = UQ_SkinCollector::currentColor("HangQing_FontColor_StockInfoToolBar");
        bar->titlefont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14);
        // The margin flag and the limit decide how the items are split, so they are set before
        // setItemsData().
        bar->bTypeRZRQ = margin;
        bar->maxToolBarItemCount = limit;
        const auto titles = NUV_StockInfoToolBar::getStockInfoToolBarTitleArray(tags);
        const auto images = NUV_StockInfoToolBar::getStockInfoToolBarImgNameArray(tags);
        // Four tags on a 375-point screen give 93.75 points each. Six or more give 75, as if there
        // were five.
        const double width = tags.size() < 6 ? W / double(tags.size()) : W / 5;
        std::vector<std::shared_ptr<ui::View>> items;
        for (size_t i = 0; i < tags.size(); ++i) {
            auto item = NUV_ToolBarItem::create(Rect{0, 3, width, 50});
            // Both tables return one entry per tag in the same order, so one index serves all
            // three lists.
            item->image = skinImage(images[i]);
            item->title = titles[i];
            item->titleColor = bar->titleColor;
            item->titlefont = bar->titlefont;
            item->setTag(tags[i]);
            items.push_back(item);
        }
        bar->setItemsData(items);
        window->addSubview(bar);
        settle();
        return bar;
    }

    void settle() {
        // Three steps of 0.25 s rather than one of 0.75 s, so that work started in one turn of the
        // run loop can finish in a later one.
        for (int i = 0; i < 3; ++i) {
            clock.advance(0.25);
            platform::RunLoop::main().runOnce();
        }
    }

    // Tags of the buttons on the bar (the "more" button as -1), in order.
    static std::vector<int64_t> buttons(NUV_StockInfoToolBar& bar) {
        std::vector<int64_t> tags;
        for (const auto& item : bar.toolbar()->items()) {
            // Bar items without a custom view hold no button and are passed over.
            if (!item->customView()) continue;
            auto button = std::dynamic_pointer_cast<NUV_ToolBarItem>(item->customView());
            // The "more" button has no tag of its own to go by and is known by its title 更多.
            const bool more = button && button->title == std::optional<std::string>("更多");
            tags.push_back(more ? -1 : button->tag());
        }
        return tags;
    }

    // The titles the open list shows, row by row.
    static std::vector<std::string> rows(NUV_StockInfoToolBar& bar) {
        std::vector<std::string> titles;
        for (int64_t r = 0; r < bar.moreTableView->numberOfRowsInSection(0); ++r) {
            // The cell is asked from the bar directly, so a row counts even if the table has not
            // brought it on screen.
            auto cell = bar.tableViewCellForRowAtIndexPath(*bar.moreTableView, platform::IndexPath::forRow(r, 0));
            auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(10000));
            // Without a label the row becomes "?", which makes the comparison fail and not the
            // test crash.
            titles.push_back(label ? label->text() : "?");
        }
        return titles;
    }

    static std::vector<std::string> titlesOf(const std::vector<int64_t>& tags) {
        return NUV_StockInfoToolBar::getStockInfoToolBarTitleArray(tags);
    }

    // Null when the bar has no such button, so callers dereference it just where they expect a
    // list.
    std::shared_ptr<ui::View> moreButton(NUV_StockInfoToolBar& bar) {
        for (const auto& item : bar.toolbar()->items())
            if (auto b = std::dynamic_pointer_cast<NUV_ToolBarItem>(item->customView());
                b && b->title == std::optional<std::string>("更多"))
                return b;
        return nullptr;
    }

    platform::TestClock clock;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// A margin stock's items in their fixed order. The last five belong to the margin lists, 4 and 16
// to buying and 5, 19 and 20 to selling; the six before them are for the bar and its "more" list.
// The split goes by position, so the order matters.
const std::vector<int64_t> kMarginTags{6, 7, 3, 8, 10, 14, 4, 16, 5, 19, 20};

} // namespace

TEST_F(StockInfoToolBarTest, TagTablesGiveTitlesAndImageNames) {
    EXPECT_EQ(titlesOf({1, 2, 3, 8, 10}),
              (std::vector<std::string>{NUV_LocalizedText("HQ_GGXQ_Buy"), NUV_LocalizedText("HQ_GGXQ_Sell"),
                                        NUV_LocalizedText("HQ_GGXQ_Withdraw"), NUV_LocalizedText("HQ_GGXQ_AddZiXuan"),
                                        NUV_LocalizedText("HQ_GGXQ_Share")}));
    // The titles written out, so that a changed localized text is noticed as well.
    EXPECT_EQ(titlesOf({1, 3, 14}), (std::vector<std::string>{"买入", "撤单", "切换成普通交易"}));
    // Buying and selling have a title but no picture, so their names are empty.
    EXPECT_EQ(NUV_StockInfoToolBar::getStockInfoToolBarImgNameArray({1, 2, 3, 8, 10}),
              (std::vector<std::string>{"", "", "hangqing_toolBar_Chedan", "hangqing_toolBar_AddZiXuan",
                                        "hangqing_toolBar_Share"}));
    // The empty slot, an image-only tag and tags outside the tables.
    EXPECT_EQ(titlesOf({0, 12, 22, -1}), (std::vector<std::string>{"0", "", "", ""}));
    EXPECT_EQ(NUV_StockInfoToolBar::getStockInfoToolBarImgNameArray({0, 12, 21, 22}),
              (std::vector<std::string>{"0", "stockDetail_ZhenDuan", "news_un_collect", ""}));
    // Every image the tables and the toolbar name exists in both skins.
    for (const std::string style : {"DAY", "NIGHT"}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        for (const char* name : {"hangqing_toolBar_Chedan", "hangqing_toolBar_AddZiXuan", "hangqing_toolBar_Warming",
                                 "hangqing_toolBar_Share", "hangqing_toolBar_More", "hangqing_toolBar_DeleteZiXuan",
                                 "stockDetail_ZhenDuan", "news_un_collect"}) {
            auto image = skinImage(name);
            ASSERT_TRUE(image) << style << " " << name;
            // 24 points square is the size the toolbar item lays its picture out with.
            EXPECT_EQ(image->size(), (platform::Size{24, 24})) << style << " " << name;
        }
    }
}

// A bar that reaches under a notch screen's home indicator (the older news page's 83 points) keeps its buttons in
// the 49 points above that strip; the detail's 50-point bar above the strip keeps its whole height.
TEST_F(StockInfoToolBarTest, ABarUnderTheHomeIndicatorKeepsItsButtonsAboveIt) {
    ui::Screen::main().setProfile(ui::ScreenProfiles::iPhoneXR());
    // The home indicator's strip is 34 points high, so of 83 points 83 - 34 = 49 are left for
    // buttons. A 50-point bar keeps its 50.
    for (const auto& [height, band] : {std::pair{83.0, 49.0}, std::pair{50.0, 50.0}}) {
        SCOPED_TRACE(height);
        auto bar = NUV_StockInfoToolBar::create(Rect{0, 896 - height, 414, height});
        bar->backColor = platform::Color::darkGrayColor();
        std::vector<std::shared_ptr<ui::View>> items;
        for (int64_t tag : {21, 10}) {
            auto item = NUV_ToolBarItem::create(Rect{0, 3, 414.0 / 4, 49});
            item->setTag(tag);
            items.push_back(item);
        }
        bar->setItemsData(items);
        window->addSubview(bar);
        bar->layoutIfNeeded();
        EXPECT_EQ(bar->toolbar()->frame().size.height, band);
        for (const auto& item : bar->toolbar()->items()) {
            if (!item->customView()) continue;
            // A button's frame is relative to its own container, so it is converted to the bar
            // before its lower edge is compared with the band.
            const Rect f = item->customView()->convertRectToView(item->customView()->bounds(), bar.get());
            EXPECT_LE(f.origin.y + f.size.height, band + 0.5) << item->customView()->tag();
        }
        bar->removeFromSuperview();
    }
}

TEST_F(StockInfoToolBarTest, ButtonsMoreButtonAndListRowsFollowTheLimit) {
    struct Case {
        std::vector<int64_t> tags;
        int64_t limit;
        bool margin;
        std::vector<int64_t> buttons; // -1: "more"
        std::vector<int64_t> moreRows;
    };
    // Exactly as many items as the limit still fit. With one more, the last place goes to "more":
    // six items at limit 5 leave four buttons and two rows. For a margin stock the last five items
    // are taken off the list first: 11 items leave 11 - 5 = 6, of which four are buttons and two
    // are rows.
    const Case cases[] = {
        {{1, 2, 3, 8}, 5, false, {1, 2, 3, 8}, {}},
        {{1, 2, 3, 8, 10}, 5, false, {1, 2, 3, 8, 10}, {}},
        {{1, 2, 3, 8, 10, 9}, 5, false, {1, 2, 3, 8, -1}, {10, 9}},
        // A limit of 0 shows everything.
        {{1, 2, 3, 8, 10, 9, 11}, 0, false, {1, 2, 3, 8, 10, 9, 11}, {}},
        // The last five items of a margin stock belong to its margin lists.
        {kMarginTags, 5, true, {6, 7, 3, 8, -1}, {10, 14}},
        {{1, 2, 3, 8, 10, 4, 16, 5, 19, 20}, 5, true, {1, 2, 3, 8, -1}, {10}},
        // Nothing left for the "more" list: the bar keeps its four buttons and no "more".
        {{1, 2, 3, 8, 10, 4, 16, 5, 19}, 5, true, {1, 2, 3, 8}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tags) + " limit " + std::to_string(c.limit));
        auto bar = showBar(c.tags, c.limit, c.margin);
        EXPECT_EQ(buttons(*bar), c.buttons);
        // The buttons meet edge to edge from the bar's left edge.
        double x = 0;
        for (const auto& item : bar->toolbar()->items()) {
            auto button = std::dynamic_pointer_cast<NUV_ToolBarItem>(item->customView());
            if (!button || button == moreButton(*bar)) continue;
            // Positions are rounded from the running sum and not from one another, so rounding
            // does not add up. Buttons 93.75 wide start at 0, 94, 188 and 281.
            EXPECT_DOUBLE_EQ(button->frame().origin.x, std::round(x));
            x += button->frame().size.width;
        }
        // The number of rows is right before the list has been opened.
        EXPECT_EQ(bar->tableViewItemCount(), int64_t(c.moreRows.size()));
        if (!c.moreRows.empty()) {
            ASSERT_TRUE(drive::tap(*moreButton(*bar)));
            settle();
            EXPECT_TRUE(bar->bShowingMoreMenu());
            EXPECT_EQ(rows(*bar), titlesOf(c.moreRows));
        }
        bar->removeFromSuperview();
    }
}

TEST_F(StockInfoToolBarTest, MoreButtonRaisesTheListAtTheRightEdgeAndLowersIt) {
    auto bar = showBar({1, 2, 3, 8, 10, 9}, 5, false);
    // Set by hand to show that opening the "more" list ends the state of an open margin list.
    bar->bShowingMeltBuy = true;
    ASSERT_TRUE(drive::tap(*moreButton(*bar)));
    settle();
    EXPECT_FALSE(bar->bShowingMeltBuy);
    EXPECT_EQ(bar->moreTableView->tag(), NUV_StockInfoToolBar::kMoreList);
    // The frame is relative to the bar, so a negative y lies above it: two rows of 50 points give
    // -100. The list ends at the screen's right edge and starts at 375 - 127 = 248.
    EXPECT_EQ(bar->popupView()->frame(), (Rect{375 - 127, -100, 127, 100}));
    EXPECT_EQ(bar->popupView()->alpha(), 1);
    // The items' images and titles, the alert row in its own font.
    auto cell = bar->tableViewCellForRowAtIndexPath(*bar->moreTableView, platform::IndexPath::forRow(1, 0));
    // Inside a cell the picture has tag 9999 and the title tag 10000, which is how they are found
    // here and in rows().
    auto image = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(9999));
    ASSERT_TRUE(image && image->image());
    EXPECT_EQ(image->frame(), (Rect{15, 13, 24, 24}));
    auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(10000));
    EXPECT_EQ(label->frame().origin.x, 15 + 24 + 15);
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_EQ(label->numberOfLines(), 2);
    ASSERT_TRUE(drive::tap(*moreButton(*bar)));
    settle();
    EXPECT_FALSE(bar->bShowingMoreMenu());
    // Lowered, the list lies at the bar's own top, fully transparent. It also goes back to three
    // eighths of the width: x 234.375 and width 140.625.
    EXPECT_EQ(bar->popupView()->frame(), (Rect{375.0 * 5 / 8, 0, 375.0 * 3 / 8, 100}));
    EXPECT_EQ(bar->popupView()->alpha(), 0);
}

TEST_F(StockInfoToolBarTest, MarginListsShowTheirItemsAboveTheirSlots) {
    struct Case {
        int64_t list, cellNumber;
        double limit;
        std::vector<int64_t> rows;
        double x;
    };
    // The buy list starts at the left edge. The sell list is centred on the second slot: at limit
    // 5 a slot is 75 wide, so the centre is 375 / 10 * 3 = 112.5, and less 63, about half of the
    // list's 127, that gives 49.5.
    const Case cases[] = {
        {NUV_StockInfoToolBar::kMeltBuyList, 2, 5, {4, 16}, 0},
        {NUV_StockInfoToolBar::kMeltSellList, 4, 5, {5, 19, 20}, 375.0 / 10 * 3 - 63},
    };
    for (const auto& c : cases) {
        auto bar = showBar(kMarginTags, int64_t(c.limit), true);
        const bool buy = c.list == NUV_StockInfoToolBar::kMeltBuyList;
        // The flags, the table's tag and cellNumber are set before the call below, as the screen
        // would do after a touch on a margin button.
        bar->bShowingMeltBuy = buy;
        bar->bShowingMeltSell = !buy;
        bar->moreTableView->setTag(c.list);
        bar->cellNumber = c.cellNumber;
        // Despite its name this call works both ways: with one of the two flags set it raises the
        // list, with both cleared it lowers it.
        bar->hideMeltBuyAndSellMenu();
        settle();
        const double height = 50.0 * double(c.rows.size());
        EXPECT_EQ(rows(*bar), titlesOf(c.rows));
        EXPECT_EQ(bar->popupView()->frame(), (Rect{c.x, -height, 127, height}));
        EXPECT_EQ(bar->moreTableView->frame(), (Rect{0, 0, 127, height}));
        // A row tap reports the item it shows.
        const Point inRow = bar->convertPointToView({c.x + 60, -height + 75}, window.get());
        drive::tapAt(window, inRow);
        settle();
        EXPECT_EQ(listener->tapped, std::vector<int64_t>{c.rows[1]});
        listener->tapped.clear();
        // The screen lowers it again.
        bar->bShowingMeltBuy = bar->bShowingMeltSell = false;
        bar->hideMeltBuyAndSellMenu();
        settle();
        EXPECT_EQ(bar->popupView()->frame().origin.y, 0);
        EXPECT_EQ(bar->popupView()->alpha(), 0);
        EXPECT_FALSE(bar->bShowingMoreMenu());
        bar->removeFromSuperview();
    }
    // A limit of 0 places the sell list as if it were 1 instead of dividing by zero.
    auto bar = showBar(kMarginTags, 0, true);
    bar->bShowingMeltSell = true;
    bar->moreTableView->setTag(NUV_StockInfoToolBar::kMeltSellList);
    bar->hideMeltBuyAndSellMenu();
    settle();
    // With 1 in place of the limit this is 375 / 2 * 3 - 63 = 499.5.
    EXPECT_EQ(bar->popupView()->frame().origin.x, 375.0 / 2 * 3 - 63);
}

TEST_F(StockInfoToolBarTest, TouchesAboveTheBarArmAndCloseTheOpenList) {
    auto bar = showBar({1, 2, 3, 8, 10, 9, 11}, 5, false);
    const double barTop = bar->frame().origin.y;
    // Nothing open: a touch above the bar falls through to what is behind it, and arms the next close.
    EXPECT_EQ(drive::hitView(window, {100, barTop - 200}), window);
    EXPECT_TRUE(bar->bHiddenBounce);
    ASSERT_TRUE(drive::tap(*moreButton(*bar)));
    settle();
    ASSERT_TRUE(bar->bShowingMoreMenu());
    // Inside the raised list the list takes the touch: the third row is the seventh item.
    drive::tapAt(window, {375 - 60, barTop - 150 + 125});
    settle();
    EXPECT_EQ(listener->tapped, std::vector<int64_t>{11});
    EXPECT_FALSE(bar->bShowingMoreMenu());
    EXPECT_EQ(bar->popupView()->frame().origin.y, 0);
    // Closing the list takes the arming back, so the next opening starts afresh.
    EXPECT_FALSE(bar->bHiddenBounce);

    // Opened again: the first touch above the bar only arms, the next closes the list.
    ASSERT_TRUE(drive::tap(*moreButton(*bar)));
    settle();
    // Outside the list on both counts: 200 points above the bar is higher than its 150, and x = 40
    // lies left of its edge at 248.
    drive::tapAt(window, {40, barTop - 200});
    settle();
    EXPECT_TRUE(bar->bShowingMoreMenu());
    EXPECT_TRUE(bar->bHiddenBounce);
    drive::tapAt(window, {40, barTop - 200});
    settle();
    EXPECT_FALSE(bar->bShowingMoreMenu());
    EXPECT_EQ(bar->popupView()->frame().origin.y, 0);

    // A button tap reports its item.
    listener->tapped.clear();
    // Items keep their order, so index 2 is the item with tag 3.
    ASSERT_TRUE(drive::tap(*std::dynamic_pointer_cast<ui::View>(bar->itemsData()[2])));
    EXPECT_EQ(listener->tapped, std::vector<int64_t>{3});
}

TEST_F(StockInfoToolBarTest, ADelegateThatDoesNotAnswerIsNotCalled) {
    auto deaf = std::make_shared<Deaf>();
    auto bar = showBar({1, 2, 3, 8, 10}, 5, false, deaf);
    ASSERT_TRUE(drive::tap(*bar->itemsData()[0]));
    EXPECT_TRUE(deaf->tapped.empty());
    // Hiding items by index; indexes outside the items do nothing.
    bar->setItemVisibleWithIndex(1, false);
    // With five items the last index is 4, so 5 is the first one past the end and -1 the first one
    // before the start.
    bar->setItemVisibleWithIndex(5, false);
    bar->setItemVisibleWithIndex(-1, false);
    EXPECT_TRUE(bar->itemsData()[1]->hidden());
    EXPECT_FALSE(bar->itemsData()[4]->hidden());
}

TEST_F(StockInfoToolBarTest, ItemPutsImageAndTitleSideBySideCentred) {
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14);
    auto item = NUV_ToolBarItem::create(Rect{0, 3, 75, 50});
    item->image = skinImage("hangqing_toolBar_Share");
    item->title = std::string("分享");
    item->titlefont = font;
    item->setBImgItemLeftLine(true);
    item->layoutIfNeeded();
    const double t = NUV_Manage::nuv_stringSize(std::string("分享"), font).width, g = 5;
    // Picture, gap and title are centred as one block in the 75-point item. For a title 28 wide, x
    // is (75 - 24 - 28 - 5) / 2 = 9 and the title starts at 9 + 24 + 5 = 38. The picture's y is
    // (50 - 24) / 2 = 13.
    const double x = (75 - 24 - t - g) / 2;
    EXPECT_EQ(item->imageView->frame(), (Rect{x, 13, 24, 24}));
    EXPECT_EQ(item->label->frame(), (Rect{x + 24 + g, 0, t, 50}));
    EXPECT_EQ(item->middelLine_->frame(), (Rect{0, 0, 1, 50}));
    EXPECT_FALSE(item->middelLine_->hidden());
    // The last item's content moves 10 points right, but its title stops at the item's edge.
    item->lastReferUI();
    // With the same 28-point title the block would move to 19, but 75 - 24 - 28 - 5 = 18 is the
    // furthest place where the title still ends at 75, so 18 is taken.
    EXPECT_EQ(item->imageView->frame().origin.x, std::min(x + 10, 75 - 24 - t - g));
    EXPECT_LE(item->label->frame().maxX(), 75);
    // Without an image the title fills the item, centred.
    auto plain = NUV_ToolBarItem::create(Rect{0, 3, 75, 50});
    plain->title = std::string("买入");
    plain->layoutIfNeeded();
    EXPECT_EQ(plain->label->frame(), (Rect{0, 0, 75, 50}));
    EXPECT_EQ(plain->label->textAlignment(), platform::TextAlignment::Center);
}

TEST_F(StockInfoToolBarTest, TagsByKindOfStock) {
    struct Case {
        StockToolBarKind kind;
        std::vector<int64_t> tags;
    };
    // An index comes first: it gets two tags whatever the margin flags say. bTypeRZRQ alone adds
    // the five margin tags at the end; together with bRZRQStatus it also turns 1 and 2 into 6 and
    // 7 and adds 14. bRZRQStatus alone changes nothing. The HGT and SGT kinds leave out tag 10.
    const Case cases[] = {
        {{}, {1, 2, 3, 8, 10}},
        {{.bIndexType = true}, {8, 10}},
        {{.bIndexType = true, .bTypeRZRQ = true, .bRZRQStatus = true}, {8, 10}},
        {{.bIndexType_HGT = true}, {1, 2, 3, 8}},
        {{.bIndexType_SGT = true}, {1, 2, 3, 8}},
        {{.bTypeRZRQ = true}, {1, 2, 3, 8, 10, 4, 16, 5, 19, 20}},
        {{.bRZRQStatus = true}, {1, 2, 3, 8, 10}},
        {{.bTypeRZRQ = true, .bRZRQStatus = true}, kMarginTags},
        {{.bIndexType_HGT = true, .bTypeRZRQ = true, .bRZRQStatus = true}, {6, 7, 3, 8, 14, 4, 16, 5, 19, 20}},
    };
    for (const auto& c : cases) EXPECT_EQ(getStockInfoToolBarTagArray(c.kind), c.tags);
}

TEST_F(StockInfoToolBarTest, SnapshotOfTheBarAndItsOpenList) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        // Set along with the style above, so that code asking for the number and code asking for
        // the name see the same skin.
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        window->setBackgroundColor(UQ_SkinCollector::currentColor("HangQing_BackColor_ListTable"));
        auto plain = showBar({1, 2, 3, 8, 10}, 5, false);
        // Both bars are made at the bottom of the screen, so the plain one is moved up to stay
        // visible beside the second.
        plain->setFrame({0, 300, 395, 50});
        auto margin = showBar(kMarginTags, 5, true);
        ASSERT_TRUE(drive::tap(*moreButton(*margin)));
        settle();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        const auto back = *UQ_SkinCollector::currentColor("NavigationBar_Color_Background");
        // The bar's own colour between buttons, and the raised list in the same colour.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 2, 300 + 48), back, 0.05));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 375 - 5, 667 - 50 - 60), back, 0.05));
        // The window is shared by both rounds, so the bars are taken off before the next skin is
        // drawn.
        plain->removeFromSuperview();
        margin->removeFromSuperview();
    }
}
