// What a person sees of the stock search, day and night: the history, results with marks and an added stock, no
// result, the quote-list rows' statuses, and the search base screen with its input keyboard.

#include "SearchScreenFixture.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "search/NUV_KeyWizManager.h"
#include "search/NUV_SearchTabelViewCell.h"
#include "search/NUV_TGSearchTableViewCell.h"
#include "search/UQ_SearchBaseViewController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

using namespace searchtest;
namespace ui = platform::ui;
using platform::Color;
using platform::IndexPath;
using platform::Rect;
using platform::Value;
using testsupport::count;
using testsupport::near;

namespace {

// The name goes to UQ_SkinSupport and the number to NUV_Skin, so a pair must mean the same style
// or screens could mix colours.
constexpr std::pair<const char*, int> kStyles[] = {{"DAY", 0}, {"NIGHT", 1}};

// Type and pinyin are fixed, as no check here looks at them.
Value cloudRow(const std::string& code, int market, const std::string& mark, const std::string& name) {
    return Value::dictionary({{"stock_type", 1},
                              {"stock_market", market},
                              {"stock_code", code},
                              {"stock_mark", mark},
                              {"stock_name", name},
                              {"stock_pinyin", "PY"}});
}

// Rectangles are in points, while shots have two pixels per point each way, so one square point
// gives four counted pixels.
class SearchSnapshot : public SearchScreenFixture {
protected:
    // Switches both skin stores and hides the window left by the previous style, so that it is not
    // still on screen for the next shot.
    void useStyle(const char* style, int type) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
    }
    // Moves the clock on half a second and runs the main loop once, so work due by then shows in
    // the picture. A failed shot comes back null, so callers assert on it before reading pixels.
    std::shared_ptr<platform::Image> shoot(const std::string& name) {
        clock().advance(0.5);
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotScreen(2);
        EXPECT_TRUE(shot);
        if (shot) std::cout << testsupport::writeSnapshotPNG(*shot, name) << "\n";
        return shot;
    }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), nullptr); }
    // A missing key gives a default Color, which the caller's check then compares against.
    static Color skin(const std::string& key) { return UQ_SkinCollector::currentColor(key).value_or(Color{}); }

    // A member, so the Pango measurer lasts for the whole test.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

} // namespace

TEST_F(SearchSnapshot, HistoryResultsAndNoResultDayAndNight) {
    NUV_SupportFunManager::shareInstance()->bSupportKB_GPLXBS = true;
    for (const auto& [style, type] : kStyles) {
        SCOPED_TRACE(style);
        useStyle(style, type);
        // The store is static and outlives a screen, so it is emptied first and filled before
        // show() opens on it.
        NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray();
        for (const auto& [code, market, name] :
             {std::tuple{"600000", 2, "浦发银行"}, std::tuple{"000001", 1, "平安银行"},
              std::tuple{"00700", 33, "腾讯控股"}})
            NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow(code, market, name));
        show();
        auto history = shoot(std::string(style) + "-history");
        ASSERT_TRUE(history);
        // The history header's strip in its skin colour.
        const Rect header = inWindow(*screen->historyHeader());
        EXPECT_TRUE(
            near(testsupport::at(*history, 250, header.midY()), skin("FSKLine_Detail_FQ_Back_Color_Nor"), 0.03));

        // Results from the cloud: two marked stocks, one already on the watch-list.
        NUV_ZiXuanDataStroe::addZiXuan("600036", 2);
        // The route gives the same two stocks for each query, with 600036 first. The check below
        // wants 00388 on top, so the screen does the ordering.
        at(0).route("POST", "/api/quote/cloud_dm", [](const station::HttpRequest&) {
            return station::HttpResponse::json(
                Value::array({cloudRow("600036", 2, "R", "招商银行"), cloudRow("00388", 33, "HGT", "香港交易所")}));
        });
        key("clear");
        NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray();
        key("clear");
        typeUnknown("98765");
        advanceAndWaitForReplies();
        typeUnknown("4");
        // Only this second wait is asserted: replies must have arrived after the added 4 before
        // the rows are read.
        ASSERT_TRUE(advanceAndWaitForReplies());
        auto results = shoot(std::string(style) + "-results");
        ASSERT_TRUE(results);
        // The Hong Kong connect row first, then the watch-listed one.
        auto connect = std::dynamic_pointer_cast<NUV_SearchTabelViewCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        auto listed = std::dynamic_pointer_cast<NUV_SearchTabelViewCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        ASSERT_TRUE(connect && listed);
        EXPECT_EQ(connect->codeString, "00388");
        // The mark image and the added image drawn where they stand.
        const Rect mark = inWindow(*connect->markImageView());
        // Strong red with little blue picks out the mark. Twenty pixels are just five square
        // points, enough to tell a drawn image from an empty view.
        EXPECT_GT(count(*results, mark, [](const Color& c) { return c.red > 0.8 && c.blue < 0.4; }), 20);
        const Rect added = inWindow(*listed->removeButton());
        // This grey is fixed and not read from the skin, so day and night are held to the same
        // colour.
        EXPECT_GT(count(*results, added, Color::rgba(0xA3 / 255.0, 0xA8 / 255.0, 0xB0 / 255.0), 0.08), 20);

        key("clear");
        typeUnknown("9876");
        // No wait for replies comes before this shot, because the route would still answer with
        // two stocks and could replace the no-result label.
        auto none = shoot(std::string(style) + "-noresult");
        ASSERT_TRUE(none);
        const Rect label = inWindow(*screen->noDataLabel());
        EXPECT_GT(count(*none, label, skin("KeyBoard_FontColor_Search"), 0.1), 20);
        NUV_ZiXuanDataStroe::deleteZiXuan("600036", 2);
    }
}

TEST_F(SearchSnapshot, QuoteListRowsWithTheirStatusesDayAndNight) {
    for (const auto& [style, type] : kStyles) {
        SCOPED_TRACE(style);
        useStyle(style, type);
        window = ui::Window::create();
        window->setBackgroundColor(skin("UQ_hangqing_zixuan_topview_bg"));
        window->makeKeyAndVisible();
        const int32_t statuses[] = {
            NUV_TGSearchTableViewCell::kStatusTrading, NUV_TGSearchTableViewCell::kStatusSuspended,
            NUV_TGSearchTableViewCell::kStatusCeiling, NUV_TGSearchTableViewCell::kStatusLimitDown,
            NUV_TGSearchTableViewCell::kStatusTrading};
        std::vector<std::shared_ptr<NUV_TGSearchTableViewCell>> rows;
        for (size_t i = 0; i < std::size(statuses); ++i) {
            auto cell = NUV_TGSearchTableViewCell::create(ui::TableViewCellStyle::Default, std::nullopt);
            // Row i starts at 100 + 56i, so the five rows run from 100 down to 380 without gaps.
            cell->setFrame(Rect{0, 100 + 56.0 * double(i), 375, 56});
            cell->fCell_Height = 56;
            cell->nameString = "股票" + std::to_string(i + 1);
            cell->codeString = "60000" + std::to_string(i);
            cell->stockStatus = statuses[i];
            cell->bAdded = i == 4;
            window->addSubview(cell);
            // Called after the fields are set, since the cell takes its content from them here.
            cell->reloadCellData();
            rows.push_back(cell);
        }
        auto shot = shoot(std::string(style) + "-quotelist");
        ASSERT_TRUE(shot);
        // More than 300 pixels is over 75 square points, so the status colour must fill a good
        // part of the label. The two trading rows are there for the picture and carry no check.
        EXPECT_GT(count(*shot, inWindow(*rows[1]->statusLabel()), skin("HangQing_BackColor_Suspend"), 0.05), 300);
        EXPECT_GT(count(*shot, inWindow(*rows[2]->statusLabel()), skin("HangQing_Color_ZDZUp"), 0.05), 300);
        EXPECT_GT(count(*shot, inWindow(*rows[3]->statusLabel()), skin("HangQing_Color_ZDZDown"), 0.05), 300);
        window->setHidden(true);
    }
}

TEST_F(SearchSnapshot, TheBaseScreenWithItsInputKeyboard) {
    window = ui::Window::create();
    window->setRootViewController(ui::NavigationController::create(UQ_SearchBaseViewController::create()));
    window->makeKeyAndVisible();
    platform::RunLoop::main().runOnce();
    auto shot = shoot("base");
    ASSERT_TRUE(shot);
    // An empty history shows an empty table, not the blank view's title.
    EXPECT_EQ(count(*shot, Rect{0, 120, 375, 40}, Color::blackColor(), 0.3), 0);
    // The keyboard's keys fill the bottom of the screen.
    const double height = platform::Device::screen().height;
    // The strip holds 375 x 100 x 4 = 150,000 pixels. Fewer than 135,000 may be white, so more
    // than a tenth must be keys or other drawing.
    EXPECT_LT(count(*shot, Rect{0, height - 150, 375, 100}, Color::whiteColor(), 0.01), 375 * 100 * 4 * 0.9);
}
