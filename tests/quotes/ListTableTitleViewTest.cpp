#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_sortBotton.h"

#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Input.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

struct SortClicks : NUV_listTableTitleViewelegate {
    std::vector<std::pair<int64_t, int>> clicks;
    void listTableTitleClick(int64_t index, int sortBottonType) override { clicks.emplace_back(index, sortBottonType); }
};

std::shared_ptr<NUV_ListText> title(const std::string& text, double width,
                                    platform::TextAlignment alignment = platform::TextAlignment::Left) {
    return NUV_ListText::listTextWithFont(platform::Font::systemFont(14), nullptr, text, alignment, width);
}

class ListTableTitleView : public testsupport::WidgetFixture {
protected:
    std::shared_ptr<NUV_listTableTitleView> makeRow(std::vector<std::shared_ptr<NUV_ListText>> titles,
                                                    int beginSortType = 1, std::vector<int64_t> noClick = {}) {
        auto row = NUV_listTableTitleView::create(platform::Rect{0, 100, 375, 40});
        row->titleArray = std::move(titles);
        row->beginSortType = beginSortType;
        row->noClickIndexArr = std::move(noClick);
        row->listTableTitleDelegate = clicks;
        window->addSubview(row);
        row->reloadListTitleData();
        return row;
    }
    static std::vector<int> states(NUV_listTableTitleView& row) {
        std::vector<int> out;
        for (int64_t i = 0; auto button = row.sortButton(i); ++i) out.push_back(button->shortBottonType());
        return out;
    }

    std::shared_ptr<SortClicks> clicks = std::make_shared<SortClicks>();
};

} // namespace

// A tapped column advances from its state; every other column is cleared in the same step, and each tap is one
// message with the column and its new state.
TEST_F(ListTableTitleView, SortCyclesByTheBeginningState) {
    struct Case {
        int beginSortType;
        std::vector<int> cycle;
    };
    const Case cases[] = {{1, {1, 2, 1, 2}}, {0, {1, 2, 0, 1}}, {2, {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beginSortType);
        clicks->clicks.clear();
        auto row = makeRow({title("名称", 100), title("现价", 80), title("涨幅", 80)}, c.beginSortType);
        ASSERT_TRUE(drive::tap(*row->sortButton(2)));
        ASSERT_EQ(states(*row), (std::vector<int>{0, 0, c.beginSortType == 0 ? 1 : c.beginSortType}));
        for (size_t step = 0; step < c.cycle.size(); ++step) {
            ASSERT_TRUE(drive::tap(*row->sortButton(1)));
            EXPECT_EQ(states(*row), (std::vector<int>{0, c.cycle[step], 0})) << step;
        }
        ASSERT_EQ(clicks->clicks.size(), c.cycle.size() + 1);
        EXPECT_EQ(clicks->clicks.front(), std::make_pair(int64_t(2), c.beginSortType == 0 ? 1 : c.beginSortType));
        for (size_t step = 0; step < c.cycle.size(); ++step)
            EXPECT_EQ(clicks->clicks[step + 1], std::make_pair(int64_t(1), c.cycle[step]));
        row->removeFromSuperview();
    }
}

TEST_F(ListTableTitleView, ColumnsThatCannotBeSortedShowNoArrowAndIgnoreTaps) {
    auto row = makeRow({title("名称", 100), title("领涨股", 100), title("涨幅", 80)}, 1, {1});
    auto fixed = row->sortButton(1);
    EXPECT_EQ(fixed->shortBottonType(), NUV_sortBotton::kSortDisabled);
    EXPECT_EQ(fixed->sortImgView()->superview(), nullptr);
    EXPECT_EQ(fixed->sortImgView()->image(), nullptr);
    ASSERT_TRUE(drive::tap(*fixed));
    EXPECT_TRUE(clicks->clicks.empty());

    // Sorting another column clears the others' marks, yet the arrow it removed stays away.
    ASSERT_TRUE(drive::tap(*row->sortButton(2)));
    EXPECT_EQ(fixed->sortImgView()->superview(), nullptr);
    // A sortable column shows the arrow of its state.
    auto sorted = row->sortButton(2);
    EXPECT_EQ(sorted->sortImgView()->superview().get(), sorted.get());
    ASSERT_TRUE(UQ_Skin::uq_imageCollector(*sorted->sortImgView()));
    EXPECT_EQ(*UQ_Skin::uq_imageCollector(*sorted->sortImgView())->collectorKey(), "listTitleSort_Down");
    EXPECT_EQ(*UQ_Skin::uq_imageCollector(*row->sortButton(0)->sortImgView())->collectorKey(), "listTitleSort_Nor");
}

TEST_F(ListTableTitleView, OneTitleIsAPlainLabel) {
    auto row = makeRow({title("名称代码", 120)});
    auto label = std::dynamic_pointer_cast<ui::Label>(row->viewWithTag(NUV_listTableTitleView::kTitleTagBase));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), (platform::Rect{15, 0, 120, 40}));
    EXPECT_EQ(label->text(), "名称代码");
    EXPECT_EQ(row->sortButton(0), nullptr);
    ASSERT_TRUE(drive::tap(*label));
    EXPECT_TRUE(clicks->clicks.empty());

    // The separator lines run along the top and the bottom edge.
    EXPECT_EQ(row->viewWithTag(NUV_listTableTitleView::kTopLineTag)->frame(), (platform::Rect{0, 0, 375, 0.5}));
    EXPECT_EQ(row->viewWithTag(NUV_listTableTitleView::kBottomLineTag)->frame(), (platform::Rect{0, 39.5, 375, 0.5}));
}

TEST_F(ListTableTitleView, ReloadKeepsTheMarksAndDropsColumnsNoLongerListed) {
    auto row = makeRow({title("名称", 100), title("现价", 80), title("涨幅", 80)});
    ASSERT_TRUE(drive::tap(*row->sortButton(2)));
    row->titleArray = {title("名称", 100), title("最新", 90), title("涨跌", 90)};
    row->reloadListTitleData();
    EXPECT_EQ(states(*row), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(row->sortButton(1)->sortTitleLabel()->text(), "最新");
    row->titleArray.pop_back();
    row->reloadListTitleData();
    EXPECT_EQ(row->sortButton(2), nullptr);
}

TEST_F(ListTableTitleView, TheGlobalLayoutInsetsTheFirstColumnAndEndsTheThirdAtTheEdge) {
    auto row = NUV_listTableTitleView::create(platform::Rect{0, 100, 375, 40});
    row->isGolbal = true;
    row->titleArray = {title("名称", 150), title("最新", 100, platform::TextAlignment::Right),
                       title("涨幅", 90, platform::TextAlignment::Right)};
    window->addSubview(row);
    row->reloadListTitleData();
    EXPECT_EQ(row->sortButton(0)->frame(), (platform::Rect{11, 0, 150, 40}));
    EXPECT_EQ(row->sortButton(1)->frame(), (platform::Rect{161, 0, 100, 40}));
    EXPECT_EQ(row->sortButton(2)->frame(), (platform::Rect{285, 0, 90, 40}));
    // Right-aligned: in column 1 the arrow is flush with the edge, elsewhere 13 points before it.
    EXPECT_EQ(row->sortButton(1)->sortImgView()->frame(), (platform::Rect{92, 14, 8, 14}));
    EXPECT_EQ(row->sortButton(2)->sortImgView()->frame(), (platform::Rect{69, 14, 8, 14}));
}

// With the fixed measurer a 14-point CJK character is 14 points wide.
TEST_F(ListTableTitleView, TheArrowFollowsALeftOrCentredText) {
    auto row = makeRow({title("名称", 100), title("涨幅", 100, platform::TextAlignment::Center),
                        title("现价", 100, platform::TextAlignment::Left)});
    // Left: 3 points after the text.
    EXPECT_EQ(row->sortButton(2)->sortImgView()->frame().minX(), 28 + 3);
    // Centred: the label moves right by the arrow's width; the arrow sits 3 points after the centred text.
    auto centred = row->sortButton(1);
    EXPECT_EQ(centred->sortTitleLabel()->frame(), (platform::Rect{8, 0, 92, 40}));
    const double textEnd = 8 + (92 + 28) / 2.0;
    EXPECT_DOUBLE_EQ(centred->sortImgView()->frame().minX(), textEnd + 3);
}

TEST_F(ListTableTitleView, ASortSetInCodeIsReportedAsATap) {
    auto row = makeRow({title("名称", 100), title("现价", 80), title("涨幅", 80)});
    row->setSortTableIndex(2, NUV_sortBotton::kSortDescending);
    EXPECT_EQ(states(*row), (std::vector<int>{0, 0, 1}));
    row->setSortTableIndex(2, NUV_sortBotton::kSortNone);
    EXPECT_EQ(states(*row), (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(clicks->clicks, (std::vector<std::pair<int64_t, int>>{{2, 1}, {2, 2}}));
}
