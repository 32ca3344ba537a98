// The watch-list's own views as a person sees them, day and night: the advert bar over the index strip with the
// header items in its last cell, and the empty list's placeholder below; decided by sampled pixels.

#include "watchlist/NUV_ZiXuanGuHeadCustomView.h"
#include "watchlist/UQ_ZiXuanEmptyView.h"
#include "watchlist/UQ_ZiXuanMessageView.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "quote_protocol/NFloat.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace ui = platform::ui;
using platform::Color;
using platform::Rect;
using testsupport::at;
using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {

struct Style {
    const char* name;
    Color page;      // "Base_Normal_Background_Color"
    Color strip;     // "HangQing_ZiXuan_messageBack_Color"
    Color message;   // "HangQing_ZiXuan_messageTitleColor"
    Color cell;      // "HangQing_HS_Cell_background_Color"
    Color itemTitle; // "HangQing_HS_FontColor_ZhiShu"
    Color emptyText; // "hangqing_zixuan_empty_content"
};
const Style kStyles[] = {
    {"DAY", hex(0xF5F6F8), hex(0xEAF1FD), hex(0x2B6DE5), hex(0xFFFFFF), hex(0x1F2329), hex(0x9AA0A8)},
    {"NIGHT", hex(0x111318), hex(0x1E2A42), hex(0x3D7EFF), hex(0x1A1D24), hex(0xE6E8EB), hex(0x6B717C)}};
// The add button's own blue, the same in both styles.
const Color kAddBlue = hex(0x2B6DE5);

std::shared_ptr<protobuf::stock_details_data> index(const std::string& name, double price, double change,
                                                    double percent) {
    auto row = std::make_shared<protobuf::stock_details_data>();
    row->set_stock_name(name);
    row->set_nzjcj(NFloat::dataWith(price, 0, 2));
    row->set_nzd(NFloat::dataWith(change, 0, 2));
    row->set_nzdf(NFloat::dataWith(percent, 0, 2));
    return row;
}

class WatchListViewsSnapshot : public testsupport::WidgetFixture {
protected:
    // The top of the watch-list screen, and its empty list below.
    std::shared_ptr<ui::View> scene() {
        auto page = ui::View::create(Rect{0, 0, 375, 667});
        UQ_Skin::setUq_backgroundColorCollector(*page,
                                                UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
        bar = UQ_ZiXuanMessageView::create(Rect{0, 0, 375, 50});
        bar->setMessage("新股申购日历：今日两只新股可申购");
        page->addSubview(bar);

        auto strip = NUV_ZhiShuHeadMenuView::create(Rect{0, 50, 375, 101});
        strip->setZhiShuViewNum(3);
        strip->setNameColor(UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_ZhiShu"));
        strip->setNameFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
        items = NUV_ZiXuanGuHeadCustomView::create();
        items->setTitleFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15));
        items->setTopTitle(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_ZiXuanXinWen"));
        items->setBottomTitle(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_WoDeZiChan"));
        strip->setCustomLastView(items);
        strip->setDataSource({index("上证指数", 3250.12, 12.3, 0.38), index("深证成指", 10012.5, -20.1, -0.2),
                              index("创业板指", 2100.5, 5.2, 0.25)});
        page->addSubview(strip);

        empty = UQ_ZiXuanEmptyView::create(Rect{0, 151, 375, 516});
        page->addSubview(empty);
        return page;
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    platform::TestClock clock;
    std::shared_ptr<UQ_ZiXuanMessageView> bar;
    std::shared_ptr<NUV_ZiXuanGuHeadCustomView> items;
    std::shared_ptr<UQ_ZiXuanEmptyView> empty;
};

} // namespace

TEST_F(WatchListViewsSnapshot, AdvertBarHeaderItemsAndEmptyViewInBothStyles) {
    for (const Style& s : kStyles) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
        NUV_Skin::setSkinType(std::string(s.name) == "NIGHT" ? 1 : 0);
        auto page = scene();
        window->addSubview(page);
        clock.advance(0.3);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, s.name);
        EXPECT_FALSE(path.empty());
        SCOPED_TRACE(std::string(s.name) + " " + path);

        // The page beside the bar's rounded strip; the strip's own colour inside its rounded ends.
        EXPECT_TRUE(near(at(*shot, 4, 25), s.page));
        EXPECT_TRUE(near(at(*shot, 18, 25), s.strip));
        EXPECT_TRUE(near(at(*shot, 357, 14), s.strip));
        // The message in the bar's text colour, centred between the strip's ends.
        EXPECT_GT(count(*shot, {60, 14, 260, 22}, s.message, 0.08), 150);
        // The close button's picture at the strip's right end.
        EXPECT_GT(count(*shot, {349, 19, 12, 12}, [&](const Color& c) { return !near(c, s.strip, 0.05); }), 10);

        // The header items on the strip's cell colour, their titles in the index-name colour, an icon at x 10 of
        // each half.
        const Rect f = items->convertRectToView(items->bounds(), nullptr);
        EXPECT_TRUE(near(at(*shot, f.maxX() - 3, f.midY()), s.cell));
        const Rect topTitle = items->topTitleLabel()->convertRectToView(items->topTitleLabel()->bounds(), nullptr);
        const Rect bottomTitle =
            items->bottomTitleLabel()->convertRectToView(items->bottomTitleLabel()->bounds(), nullptr);
        EXPECT_GT(count(*shot, topTitle.insetBy(-2, -4), s.itemTitle, 0.15), 20);
        EXPECT_GT(count(*shot, bottomTitle.insetBy(-2, -4), s.itemTitle, 0.15), 20);
        const Rect topIcon = items->topImageView()->convertRectToView(items->topImageView()->bounds(), nullptr);
        EXPECT_GT(count(*shot, topIcon, [&](const Color& c) { return !near(c, s.cell, 0.05); }), 10);

        // The empty view: its round picture, its grey line, and the blue add button with its white text.
        const Rect picture = empty->topImage()->convertRectToView(empty->topImage()->bounds(), nullptr);
        EXPECT_FALSE(near(at(*shot, picture.midX(), picture.midY()), s.page));
        EXPECT_GT(count(*shot, picture, [&](const Color& c) { return !near(c, s.page, 0.05); }), 2000);
        const Rect text = empty->contentLb()->convertRectToView(empty->contentLb()->bounds(), nullptr);
        EXPECT_GT(count(*shot, text, s.emptyText, 0.1), 20);
        const Rect button = empty->addButton()->convertRectToView(empty->addButton()->bounds(), nullptr);
        EXPECT_TRUE(near(at(*shot, button.minX() + 10, button.midY()), kAddBlue, 0.03));
        EXPECT_TRUE(near(at(*shot, button.maxX() - 6, button.midY()), kAddBlue, 0.03));
        EXPECT_GT(count(*shot, button.insetBy(20, 6), Color::whiteColor(), 0.1), 150);
        page->removeFromSuperview();
    }
}
