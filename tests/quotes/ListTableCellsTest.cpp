#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_leftListTableCell.h"
#include "quotes/table/NUV_rightListTableCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Rect;
using platform::TextAlignment;

namespace {

std::shared_ptr<NUV_ListText> column(const std::optional<std::string>& text, double width,
                                     TextAlignment alignment = TextAlignment::Left, const char* box = nullptr) {
    auto model = NUV_ListText::listTextWithFont(platform::Font::systemFont(15), nullptr, text, alignment, width);
    if (box) model->listBackColor = UQ_SkinCollector::colorCollector(box);
    return model;
}

std::shared_ptr<NUV_ListText> stock(const std::optional<std::string>& name, const std::optional<std::string>& code,
                                    const std::optional<std::string>& mark) {
    auto model =
        NUV_ListText::listTextWithFont(platform::Font::systemFont(16), nullptr, name, TextAlignment::Left, 100);
    model->detailText = code;
    model->markNameSting = mark;
    return model;
}

template <class Cell>
std::shared_ptr<Cell> makeCell(double width) {
    auto cell = Cell::create(ui::TableViewCellStyle::Default, std::optional<std::string>("cell"));
    cell->setFrame({0, 0, width, 55});
    cell->fCellHeight = 55;
    return cell;
}

std::shared_ptr<ui::Label> labelOf(ui::View& cell, int64_t tag) {
    return std::dynamic_pointer_cast<ui::Label>(cell.viewWithTag(tag));
}

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.01);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.01);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
}

using ListTableCells = testsupport::WidgetFixture;

} // namespace

// At 375 points and a 55-point row: labels 30 high, centred on the row; the first two 8 points narrower than their
// columns, the third 9 wider; boxes narrowed and shifted by a share of the row height.
TEST_F(ListTableCells, RightCellFramesAt375Points) {
    auto cell = makeCell<NUV_rightListTableCell>(400);
    cell->cellArray = {column("10.25", 80), column("+2.51%", 80, TextAlignment::Center, "HangQing_Color_ZDZUp"),
                       column("+0.25", 70, TextAlignment::Right, "HangQing_Color_ZDZUp"), column("1.2万", 80)};
    cell->reloadCellData();
    const double u = 55.0 * 12 / 52;
    struct Case {
        int64_t column;
        Rect frame;
        bool box;
    };
    const Case cases[] = {
        {0, {0, 12.5, 72, 30}, false},
        // Running x 74; centred: shift u + 8, less 8 for column 1.
        {1, {74 + u + 8 - 8, 12.5, 72 - 2 * u + 15, 30}, true},
        // Running x 148; right-aligned: shift 2u, less 13 for a box.
        {2, {148 + 2 * u - 13, 12.5, 79 - 2 * u + 15, 30}, true},
        // Running x 148 + 79 + 8.
        {3, {235, 12.5, 72, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        auto label = labelOf(*cell, NUV_rightListTableCell::kLabelTagBase + c.column);
        ASSERT_TRUE(label);
        expectRect(label->frame(), c.frame);
        EXPECT_EQ(label->layer()->cornerRadius(), c.box ? 4 : 0);
        EXPECT_EQ(label->clipsToBounds(), c.box);
        EXPECT_EQ(UQ_Skin::uq_backgroundColorCollector(*label) != nullptr, c.box);
    }
    // The example of the layout: a centred column 1 at x + 12.69, 61.62 wide.
    EXPECT_NEAR(labelOf(*cell, 10002)->frame().minX(), 74 + 12.69, 0.01);
    EXPECT_NEAR(labelOf(*cell, 10002)->frame().size.width, 61.62, 0.01);

    // Reused for a row without boxes, nothing of them is left.
    cell->cellArray = {column("10.25", 80), column("2.51%", 80, TextAlignment::Center), column("0.25", 70)};
    cell->reloadCellData();
    EXPECT_EQ(labelOf(*cell, 10002)->layer()->cornerRadius(), 0);
    EXPECT_EQ(UQ_Skin::uq_backgroundColorCollector(*labelOf(*cell, 10002)), nullptr);
    EXPECT_EQ(cell->viewWithTag(10004), nullptr);
}

TEST_F(ListTableCells, MissingRightTextsShowTwoDashes) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "--"}, {"", "--"}, {"%", "--"}, {"(null)%", "--"}, {"(nil)%", "--"}, {"-1.20%", "-1.20%"}};
    auto cell = makeCell<NUV_rightListTableCell>(400);
    for (const auto& [text, shown] : cases) {
        cell->cellArray = {column(text, 80)};
        cell->reloadCellData();
        EXPECT_EQ(labelOf(*cell, 10001)->text(), shown) << text.value_or("(none)");
    }
}

TEST_F(ListTableCells, TheLastRowHidesItsBottomLine) {
    auto right = makeCell<NUV_rightListTableCell>(400);
    auto left = makeCell<NUV_leftListTableCell>(100);
    left->cellWidth = 100;
    left->cellArray = {stock("平安银行", "000001", std::nullopt)};
    for (bool last : {false, true}) {
        right->noShowBottonLine = last;
        left->noShowBottonLine = last;
        right->reloadCellData();
        left->reloadCellData();
        auto rightLine = right->viewWithTag(NUV_rightListTableCell::kBottomLineTag);
        auto leftLine = left->viewWithTag(NUV_leftListTableCell::kBottomLineTag);
        EXPECT_EQ(rightLine->hidden(), last);
        EXPECT_EQ(leftLine->hidden(), last);
        expectRect(rightLine->frame(), {0, 54, 400, 0.5});
        expectRect(leftLine->frame(), {0, 54, 100, 0.5});
    }
}

TEST_F(ListTableCells, LeftCellTwoLines) {
    auto cell = makeCell<NUV_leftListTableCell>(110);
    cell->cellWidth = 110;
    const double nameHeight = 55.0 * 6 / 13;

    // Name on top, the tag under it at x 10, the code 3 points after the tag.
    cell->cellArray = {stock("招商银行", "600036", "SGT")};
    cell->reloadCellData();
    expectRect(labelOf(*cell, 10001)->frame(), {15, 4, 95, nameHeight});
    auto mark = std::dynamic_pointer_cast<ui::ImageView>(cell->viewWithTag(NUV_leftListTableCell::kMarkImageTag));
    ASSERT_TRUE(mark);
    expectRect(mark->frame(), {10, 4 + nameHeight + 4, 15, 10});
    expectRect(labelOf(*cell, 10002)->frame(), {28, 4 + nameHeight + 4, 82, 10});
    EXPECT_EQ(labelOf(*cell, 10002)->text(), "600036");
    EXPECT_FALSE(labelOf(*cell, 10002)->hidden());

    // No mark: the code line sits below the name, and a tag left from before is hidden.
    cell->cellArray = {stock("招商银行", "600036", std::nullopt)};
    cell->reloadCellData();
    expectRect(labelOf(*cell, 10002)->frame(), {15, nameHeight + 5, 95, 12});
    EXPECT_TRUE(mark->hidden());

    // Neither text: "--" over the whole height, no code line, no tag.
    cell->removeMarkImage();
    cell->cellArray = {stock(std::nullopt, std::nullopt, "HGT")};
    cell->reloadCellData();
    expectRect(labelOf(*cell, 10001)->frame(), {15, 0, 95, 55});
    EXPECT_EQ(labelOf(*cell, 10001)->text(), "--");
    EXPECT_TRUE(labelOf(*cell, 10002)->hidden());
    EXPECT_TRUE(cell->viewWithTag(NUV_leftListTableCell::kMarkImageTag)->hidden());
}

TEST_F(ListTableCells, MarketTagImages) {
    const std::pair<const char*, const char*> cases[] = {
        {"HGT", "HQ_Market_HGT"}, {"SGT", "HQ_Market_SGT"}, {"R", "HQ_Market_R"}, {"US", nullptr}};
    auto cell = makeCell<NUV_leftListTableCell>(110);
    cell->cellWidth = 110;
    for (const auto& [code, image] : cases) {
        SCOPED_TRACE(code);
        cell->removeMarkImage();
        cell->cellArray = {stock("名称", "000001", std::string(code))};
        cell->reloadCellData();
        auto mark = std::dynamic_pointer_cast<ui::ImageView>(cell->viewWithTag(NUV_leftListTableCell::kMarkImageTag));
        ASSERT_TRUE(mark);
        if (!image) {
            EXPECT_EQ(mark->image(), nullptr);
            continue;
        }
        ASSERT_TRUE(mark->image());
        auto expected = platform::Image::named(image);
        ASSERT_TRUE(expected) << "the bundle has the tag image";
        EXPECT_EQ(mark->image()->size(), expected->size());
        EXPECT_EQ(mark->image()->size(), (platform::Size{15, 10}));
    }
}

TEST_F(ListTableCells, LeftCellOneLine) {
    auto cell = makeCell<NUV_leftListTableCell>(120);
    cell->cellWidth = 120;
    const double top = 55.0 * 15 / 52, lineHeight = 55 - 2 * top, left = 55.0 * 2 / 13;

    // With an image: the image first, then the text as given.
    auto withImage = NUV_ListText::listTextWithFont(std::nullopt, nullptr, "", TextAlignment::Left, 120);
    withImage->markNameSting = "HQ_Market_R";
    cell->cellArray = {withImage};
    cell->reloadCellData();
    auto image = std::dynamic_pointer_cast<ui::ImageView>(cell->viewWithTag(NUV_leftListTableCell::kLineImageTag));
    ASSERT_TRUE(image);
    expectRect(image->frame(), {left, top, 1.5 * lineHeight, lineHeight});
    EXPECT_TRUE(image->image());
    const double x = 1.5 * left + 1.5 * lineHeight;
    expectRect(labelOf(*cell, 10001)->frame(), {x, top, 120 - x, lineHeight});
    EXPECT_EQ(labelOf(*cell, 10001)->text(), "");

    // Only a second line: an empty label and no image.
    auto detailOnly = NUV_ListText::listTextWithFont(std::nullopt, nullptr, std::nullopt, TextAlignment::Left, 120);
    detailOnly->detailText = "000001";
    cell->cellArray = {detailOnly};
    cell->reloadCellData();
    EXPECT_TRUE(image->hidden());
    expectRect(labelOf(*cell, 10001)->frame(), {1.5 * left, top, 120 - 1.5 * left, lineHeight});
    EXPECT_EQ(labelOf(*cell, 10001)->text(), "");
}
