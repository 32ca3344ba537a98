// What a person sees of the watch-list screen, day and night: the advert bar, the index strip, rising, falling and
// suspended rows, the sync banner, and the empty list.
#include "ZiXuanScreenFixture.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "quote_protocol/NFloat.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "watchlist/UQ_ZiXuanEmptyView.h"
#include "watchlist/UQ_ZiXuanMessageView.h"

using namespace watchlisttest;
namespace ui = platform::ui;
using platform::Color;
using platform::Rect;
using testsupport::count;
using testsupport::near;

namespace {

class ZiXuanSnapshotTest : public ZiXuanScreenFixture {
protected:
    static Color skin(const char* key) { return *UQ_SkinCollector::currentColor(key); }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), window.get()); }
    // The whole width of a table row, in the window.
    Rect rowInWindow(int64_t row) const {
        auto cell =
            screen->hqListTableView()->leftTableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0));
        if (!cell) return {};
        const Rect r = inWindow(*cell);
        return {0, r.minY(), 375, r.size.height};
    }
    // The first row whose record's change has the sign.
    int64_t rowWithChange(int sign) const {
        for (size_t i = 0; i < screen->currSourceDataArray_.size(); ++i) {
            auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(screen->currSourceDataArray_[i]);
            if (!record || record->bsuspended()) continue;
            const double change = NFloat::initWithValue(record->nzdf())->fValue;
            if ((sign > 0 && change > 0) || (sign < 0 && change < 0)) return int64_t(i);
        }
        return -1;
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

} // namespace

TEST_F(ZiXuanSnapshotTest, TheListWithAdvertStripAndASuspendedRowDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        main = nullptr;
        showMain();
        auto ad = UQ_ZiXuanHeadInfoData::create();
        ad->title = "新股申购提醒";
        ad->functionCode = "UQ_WebView";
        ad->startTime = "2026-03-01";
        ad->endTime = "2026-03-31";
        ad->adInfoID = 11;
        NUV_SettingManager::shareInstance()->ziXuanAdInfoMessage["topAdInfo"] =
            platform::Value(std::shared_ptr<platform::Object>(ad));
        auto stocks = shares(7);
        // The station's sample market suspends 002001; it is the newest, so the first row.
        stocks.emplace_back("002001", 1);
        openScreen(stocks);
        ASSERT_EQ(screen->hqListTableView()->tableArray.size(), 9u);
        screen->view()->layoutIfNeeded();

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-watchlist"));
        // The advert bar above the strip.
        const Rect bar = inWindow(*screen->messageView());
        EXPECT_TRUE(near(testsupport::at(*shot, 5, bar.minY() + 25), skin("UQ_hangqing_zixuan_topview_bg"), 0.03));
        // The strip's tiles carry the two indices.
        EXPECT_EQ(screen->ziXuanGuHeadMenuView()->dataSource().size(), 2u);
        // Rising and falling change boxes, and the suspended one.
        const int64_t up = rowWithChange(1), down = rowWithChange(-1);
        ASSERT_GE(up, 0);
        ASSERT_GE(down, 0);
        EXPECT_GT(count(*shot, rowInWindow(up), skin("HangQing_Color_ZDZUp"), 0.05), 300);
        EXPECT_GT(count(*shot, rowInWindow(down), skin("HangQing_Color_ZDZDown"), 0.05), 300);
        EXPECT_GT(count(*shot, rowInWindow(0), skin("HangQing_BackColor_Suspend"), 0.05), 300);
        // The sync banner: its colour at half strength over the table.
        const Rect banner = inWindow(*screen->synchZiXuanView());
        screen->synchZiXuanView()->setHidden(true);
        auto under = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(under);
        screen->synchZiXuanView()->setHidden(false);
        const Color below = testsupport::at(*under, 5, banner.midY());
        const Color synch = skin("Hangqing_Zixuan_synchView");
        const Color mixed =
            Color::rgba((below.red + synch.red) / 2, (below.green + synch.green) / 2, (below.blue + synch.blue) / 2);
        EXPECT_TRUE(near(testsupport::at(*shot, 5, banner.midY()), mixed, 0.04));
        window->setHidden(true);
    }
}

TEST_F(ZiXuanSnapshotTest, TheEmptyListDayAndNight) {
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        main = nullptr;
        showMain();
        openScreen({});
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-watchlist-empty"));
        EXPECT_FALSE(screen->emptyZiXuanView()->hidden());
        // The add button's face stands out from the list behind it.
        const Rect button = inWindow(*screen->emptyZiXuanView()->addButton());
        const Color behind = testsupport::at(*shot, 5, button.midY());
        EXPECT_GT(count(*shot, button, [&](const Color& c) { return !near(c, behind, 0.1); }), 2000);
        // The list behind it is only the blank row.
        EXPECT_EQ(screen->hqListTableView()->tableArray.size(), 1u);
        window->setHidden(true);
    }
}
