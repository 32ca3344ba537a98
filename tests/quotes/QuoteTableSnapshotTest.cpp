#include "quotes/table/NUV_HQListTableView.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_sortBotton.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = platform::ui;
using platform::Color;
using platform::Rect;
using platform::TextAlignment;
using testsupport::at;
using testsupport::count;
using testsupport::near;
using Row = NUV_HQListTableView::Row;

namespace {

std::shared_ptr<UQ_SkinCollector> skin(const char* key) { return UQ_SkinCollector::colorCollector(key); }

Color skinColor(const char* key) { return *UQ_SkinCollector::currentColor(key); }

platform::Font font(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", size); }

std::shared_ptr<NUV_ListText> cell(const std::string& text, const char* colour, TextAlignment alignment,
                                   const char* box = nullptr) {
    auto model = NUV_ListText::listTextWithFont(font(15), skin(colour), text, alignment, 80);
    if (box) model->listBackColor = skin(box);
    return model;
}

struct Stock {
    const char* name;
    const char* code;
    const char* mark;
    const char* price;
    const char* percent;
    const char* change;
    const char* volume;
    bool up;
};

const Stock kStocks[] = {
    {"贵州茅台", "600519", "HGT", "1688.00", "+2.51%", "+41.30", "3.2万", true},
    {"平安银行", "000001", "SGT", "10.25", "-1.35%", "-0.14", "98.7万", false},
    {"宁德时代", "300750", "R", "201.66", "+0.86%", "+1.72", "25.1万", true},
    {"招商银行", "600036", nullptr, "35.12", "-0.40%", "-0.14", "41.6万", false},
};

Row titles() {
    Row row{NUV_ListText::listTextWithFont(font(14), skin("HangQing_Color_ListTableHeaderTitle"), "名称代码",
                                           TextAlignment::Left, 110)};
    for (const char* title : {"最新", "涨幅", "涨跌", "成交量", "换手率"})
        row.push_back(NUV_ListText::listTextWithFont(font(14), skin("HangQing_Color_ListTableHeaderTitle"), title,
                                                     TextAlignment::Center, 80));
    return row;
}

std::vector<Row> rows() {
    std::vector<Row> out;
    for (const Stock& s : kStocks) {
        auto name = NUV_ListText::listTextWithFont(font(16), skin("HangQing_FontColor_ListTableListName"), s.name,
                                                   TextAlignment::Left, 110);
        name->detailText = s.code;
        name->detailFont = font(11);
        name->detailColor = skin("HangQing_FontColor_ListTableListCode");
        if (s.mark) name->markNameSting = s.mark;
        const char* colour = s.up ? "HangQing_Color_ZDZUp" : "HangQing_Color_ZDZDown";
        out.push_back({name, cell(s.price, colour, TextAlignment::Center),
                       cell(s.percent, "FSKLine_Detail_FQ_Title_Color_Sel", TextAlignment::Center, colour),
                       cell(s.change, colour, TextAlignment::Center),
                       cell(s.volume, "HangQing_FontColor_ListTableListName", TextAlignment::Center),
                       cell("1.02%", "HangQing_FontColor_ListTableListName", TextAlignment::Center)});
    }
    return out;
}

} // namespace

// Four stocks under the title row, sorted by change (descending), in the day style and after a switch to the
// night style.
TEST(QuoteTableSnapshot, RowsOfBothHalvesUnderASortedTitleRow) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();

    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string("DAY"));
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    UQ_Skin::setUq_backgroundColorCollector(*window, skin("HangQing_BackColor_ListTable"));

    auto table = NUV_HQListTableView::create(Rect{0, 64, 375, 400});
    table->fHeaderHeight = 40;
    table->fRowHeight = 55;
    table->titleWidth = 80;
    table->beginSortType = 1;
    table->headerBackColor = skin("HangQing_Color_ListTableHeaderBack");
    table->cellBackColor = skin("HangQing_BackColor_ListTableCell");
    table->arrowRightImg = platform::Image::named("arrowRight.png");
    window->addSubview(table);
    table->reLoadListTableViewData(rows(), titles(), 1);
    platform::RunLoop::main().runOnce(0);
    table->setSortRightTableIndex(1, NUV_sortBotton::kSortDescending);

    // Shown in the day style, then switched to the night style in place: every bound colour follows.
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
        clock.advance(1);
        platform::RunLoop::main().runOnce(0);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The title row's background, right of the hint.
        EXPECT_TRUE(near(at(*shot, 372, 64 + 10), skinColor("HangQing_Color_ListTableHeaderBack"), 0.03));
        // The change boxes of the first two rows: a rise, then a fall, left of their text.
        const double boxLeft = 110 + 74 + 55.0 * 12 / 52;
        EXPECT_TRUE(near(at(*shot, boxLeft + 2, 64 + 40 + 27.5), skinColor("HangQing_Color_ZDZUp"), 0.03));
        EXPECT_TRUE(near(at(*shot, boxLeft + 2, 64 + 95 + 27.5), skinColor("HangQing_Color_ZDZDown"), 0.03));
        // The rows' own background between the columns, and the page below the last row.
        EXPECT_TRUE(near(at(*shot, 112, 64 + 40 + 5), skinColor("HangQing_BackColor_ListTableCell"), 0.03));
        EXPECT_TRUE(near(at(*shot, 300, 64 + 380), skinColor("HangQing_BackColor_ListTable"), 0.03));
        // Text in every row of the fixed half.
        for (int row = 0; row < 4; ++row)
            EXPECT_GT(
                count(*shot, {15, 64 + 40 + 55.0 * row + 4, 90, 24},
                      [&](const Color& c) { return !near(c, skinColor("HangQing_BackColor_ListTableCell"), 0.1); }),
                40)
                << row;
    }
    window->setHidden(true);
}
