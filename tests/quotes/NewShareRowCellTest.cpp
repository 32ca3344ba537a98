#include "quotes/table/NUV_HangQingGZQHTableViewCell.h"
#include "quotes/table/UQ_SSHHBTableViewCell.h"

#include "new_shares/NUV_XGSXListData.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/Pixels.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Rect;
using testsupport::hex;
using testsupport::near;

namespace {

std::shared_ptr<NUV_XGSXListData> record(const std::optional<std::string>& name,
                                         const std::optional<std::string>& change,
                                         const std::optional<std::string>& exchange) {
    auto data = NUV_XGSXListData::create();
    data->gpmc = name;
    data->gpdm = "301589";
    data->fxjg = "25.60";
    data->ssrq = "2026-03-02";
    data->sssrzdf = change;
    data->jysdm = exchange;
    return data;
}

std::shared_ptr<UQ_SSHHBTableViewCell> makeCell() {
    return UQ_SSHHBTableViewCell::create(ui::TableViewCellStyle::Default,
                                         std::optional<std::string>(UQ_SSHHBTableViewCell::kReuseIdentifier));
}

using NewShareRowCell = testsupport::WidgetFixture;

} // namespace

TEST_F(NewShareRowCell, FillsTheRowFromTheRecord) {
    struct Case {
        std::optional<std::string> change;
        std::optional<std::string> exchange;
        const char* changeText;
        const char* tag;
        unsigned tagColour;
    };
    const Case cases[] = {
        {"12.345", "1", "12.35%", "深", 0x2E8FB0}, {"-3", "2", "-3.00%", "沪", 0x4A7FD1},
        {"--", "", "--", "沪", 0x4A7FD1},          {std::nullopt, std::nullopt, "0.00%", "沪", 0x4A7FD1},
        {"abc", "01", "0.00%", "沪", 0x4A7FD1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changeText);
        auto cell = makeCell();
        auto data = record("中 科 电 气", c.change, c.exchange);
        cell->fillUIWithData(data);
        EXPECT_EQ(cell->data(), data);
        EXPECT_EQ(cell->sssrzdfLabel()->text(), c.changeText);
        EXPECT_EQ(cell->jysLable()->text(), c.tag);
        ASSERT_TRUE(cell->jysLable()->backgroundColor());
        EXPECT_TRUE(near(*cell->jysLable()->backgroundColor(), hex(c.tagColour)));
        // The name loses its spaces, in the record too.
        EXPECT_EQ(cell->nameLabel()->text(), "中科电气");
        EXPECT_EQ(data->gpmc, "中科电气");
        EXPECT_EQ(cell->numLabel()->text(), "301589");
        EXPECT_EQ(cell->fxjLabel()->text(), "25.60");
        EXPECT_EQ(cell->ssrLabel()->text(), "2026-03-02");
    }
}

// Three equal columns across the screen less 20 scaled points; the change fills the row's height.
TEST_F(NewShareRowCell, ColumnWidthsFollowTheScreen) {
    struct Case {
        ui::ScreenProfile screen;
        double column;
        double margin;
        double rowHeight;
    };
    const Case cases[] = {{ui::ScreenProfiles::iPhone5(), 100, 10, 55},
                          {ui::ScreenProfiles::iPhone8(), (375 - 20) / 3.0, 10, 55},
                          {ui::ScreenProfiles::iPhonePlus(), (414 - 22) / 3.0, 11, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        ui::ScopedScreenProfile profile(c.screen);
        auto cell = makeCell();
        EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().size.width, c.column);
        EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().minX(), c.margin);
        EXPECT_DOUBLE_EQ(cell->fxjLabel()->frame().minX(), c.margin + c.column);
        const Rect change = cell->sssrzdfLabel()->frame();
        EXPECT_DOUBLE_EQ(change.minX(), c.margin + 2 * c.column);
        EXPECT_EQ(change.minY(), 0);
        EXPECT_DOUBLE_EQ(change.size.width, c.column);
        EXPECT_EQ(change.size.height, c.rowHeight);
        // The tag under the name, the code after it and the listing date on the tag's centre line.
        const Rect tag = cell->jysLable()->frame();
        EXPECT_EQ(tag.minX(), c.margin);
        EXPECT_DOUBLE_EQ(cell->numLabel()->center().y, cell->jysLable()->center().y);
        EXPECT_DOUBLE_EQ(cell->ssrLabel()->center().y, cell->jysLable()->center().y);
        EXPECT_GT(cell->numLabel()->frame().minX(), tag.maxX());
    }
}

TEST_F(NewShareRowCell, TheNewShareListRegistersAndFillsTheCell) {
    auto table = ui::TableView::create(Rect{0, 0, 375, 300}, ui::TableViewStyle::Plain);
    table->registerClass<UQ_SSHHBTableViewCell>(UQ_SSHHBTableViewCell::kReuseIdentifier);
    auto cell = std::dynamic_pointer_cast<UQ_SSHHBTableViewCell>(
        table->dequeueReusableCellWithIdentifier(UQ_SSHHBTableViewCell::kReuseIdentifier));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->superview(), cell->contentView());
    EXPECT_EQ(cell->nameLabel()->text(), "--");
    EXPECT_EQ(UQ_Skin::uq_backgroundColorCollector(*cell->contentView())->collectorKey(),
              std::optional<std::string>("FSKLine_Color_AreaSegmentNor"));
}

TEST_F(NewShareRowCell, InsertHorForDate) {
    EXPECT_EQ(UQ_SSHHBTableViewCell::insertHorForDate("2026-03-02"), std::optional<std::string>("20260302"));
    EXPECT_EQ(UQ_SSHHBTableViewCell::insertHorForDate("20260302"), std::optional<std::string>("20260302"));
    EXPECT_EQ(UQ_SSHHBTableViewCell::insertHorForDate("--"), std::nullopt);
}

TEST_F(NewShareRowCell, TheFuturesIndexRowShowsNothingUntilLaidOut) {
    auto cell = NUV_HangQingGZQHTableViewCell::create(ui::TableViewCellStyle::Default, std::optional<std::string>());
    cell->setFrame({0, 0, 375, 55});
    cell->name = "IF2603";
    cell->xianjia = "3925.4";
    cell->xianjiaTextColor = hex(0xE93030);
    EXPECT_EQ(cell->label_Name()->text(), "");
    EXPECT_EQ(cell->label_Name()->frame(), Rect{});

    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->label_Name()->text(), "IF2603");
    EXPECT_EQ(cell->label_Name()->frame(), (Rect{6, 10, 80, 20}));
    EXPECT_EQ(cell->label_Code()->frame(), (Rect{6, 30, 80, 15}));
    EXPECT_EQ(cell->label_xianjian()->frame(), (Rect{86, 17.5, 80, 20}));
    EXPECT_EQ(cell->label_zhangfu()->frame(), (Rect{176, 17.5, 80, 20}));
    EXPECT_EQ(cell->label_zhangdie()->frame(), (Rect{266, 17.5, 60, 20}));
    EXPECT_TRUE(near(cell->label_xianjian()->textColor(), hex(0xE93030)));
    EXPECT_EQ(cell->label_Name()->superview().get(), cell.get());
}
