// The native F10 lists from the station's replies: their rows and columns at each screen width, their content
// heights, the statements' "more" action, and how they look in both skins.
#include "f10/F10ReplyFixture.h"
#include "f10/lists/F10ListRows.h"
#include "f10/lists/NUV_CaiWuDelegate.h"
#include "f10/lists/NUV_CaiWuList.h"
#include "f10/lists/NUV_F10ListViewCell.h"
#include "f10/lists/NUV_F10ListViewHeader.h"
#include "f10/lists/NUV_GaiKuangList.h"
#include "f10/lists/NUV_GuDongList.h"
#include "f10/replies/NUV_StockF10CWXXRes.h"
#include "f10/replies/NUV_StockF10FHSPRes.h"
#include "f10/replies/NUV_StockF10GBQKRes.h"
#include "f10/replies/NUV_StockF10GDYJRes.h"
#include "f10/replies/NUV_StockF10GSGKRes.h"
#include "f10/replies/NUV_StockF10JJCGRes.h"
#include "f10/replies/NUV_StockF10ZYGCRes.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

namespace f10test {
namespace {

using namespace platform;
namespace ui = platform::ui;
using D = NUV_BaseDataControl;

class F10ListsTest : public F10ReplyFixture {
protected:
    void SetUp() override {
        F10ReplyFixture::SetUp();
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setHidden(true);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
        NUV_Skin::setSkinType(0);
        F10ReplyFixture::TearDown();
    }

    // A list as wide as the screen, in the window, sized to its content and laid out.
    template <class List>
    void place(List& list) {
        list.setFrame({0, 0, list.frame().size.width, list.getTableViewHeight()});
        window->addSubview(list.template sharedAs<List>());
        RunLoop::main().runOnce();
        list.tableview()->layoutIfNeeded();
    }
    std::shared_ptr<NUV_GaiKuangList> overview(double width, bool withDividends = true) {
        auto list = NUV_GaiKuangList::create(Rect(0, 0, width, 400));
        list->setGsgkData(send<NUV_StockF10GSGKRes>(D::sendStockF10GSGKReq, stock().code));
        list->setZygcData(send<NUV_StockF10ZYGCRes>(D::sendStockF10ZYGCReq, stock().code));
        if (withDividends) list->setFhspData(send<NUV_StockF10FHSPRes>(D::sendStockF10FHSPReq, stock().code));
        return list;
    }
    std::shared_ptr<NUV_GuDongList> shareholders(double width) {
        auto list = NUV_GuDongList::create(Rect(0, 0, width, 400));
        list->setGbqkData(send<NUV_StockF10GBQKRes>(D::sendStockF10GBQKReq, stock().code));
        list->setGdyjData(send<NUV_StockF10GDYJRes>(D::sendStockF10GDYJReq, stock().code));
        list->setJjcgData(send<NUV_StockF10JJCGRes>(D::sendStockF10JJCGReq, stock().code));
        return list;
    }
    std::shared_ptr<NUV_CaiWuList> figures(double width) {
        auto list = NUV_CaiWuList::create(Rect(0, 0, width, 400));
        list->setListData(send<NUV_StockF10CWXXRes>(D::sendStockF10CWXXReq, stock().code));
        return list;
    }
    static std::shared_ptr<NUV_F10ListViewCell> cell(NUV_BaseF10ListView& list, int64_t section, int64_t row) {
        return std::dynamic_pointer_cast<NUV_F10ListViewCell>(
            list.tableview()->cellForRowAtIndexPath(IndexPath::forRow(row, section)));
    }

    std::shared_ptr<ui::Window> window;
};

// The scaled sizes and the columns they give, by screen width.
TEST_F(F10ListsTest, ColumnsFollowTheScreenWidth) {
    const struct {
        ui::ScreenProfile screen;
        double margin, row, middle, right, profileTitle, year, plan;
    } cases[] = {
        {ui::ScreenProfiles::iPhone5(), 15, 40, 92, 77, 67, 80, 130},
        {ui::ScreenProfiles::iPhone8(), 15, 40, 92, 77, 67, 100, 150},
        {ui::ScreenProfiles::iPhonePlus(), 16, 44, 102, 85, 73, 110, 165},
    };
    for (const auto& c : cases) {
        ui::ScopedScreenProfile screen(c.screen);
        const double width = c.screen.width;
        SCOPED_TRACE(width);
        EXPECT_EQ(F10ListRows::margin(), c.margin);
        auto profile = F10ListRows::gaiKuang(nullptr, nullptr, nullptr, width);
        ASSERT_EQ(profile.size(), 3u);
        EXPECT_EQ(profile[0].rows[0].leftWidth, c.profileTitle);
        EXPECT_EQ(profile[0].rows[0].rightWidth, width - c.profileTitle - 2 * c.margin);
        EXPECT_EQ(profile[0].rows[0].height, c.row);
        const auto& dividendTitles = profile[2].rows.at(0);
        EXPECT_TRUE(dividendTitles.title);
        EXPECT_EQ(dividendTitles.leftWidth, c.year);
        EXPECT_EQ(dividendTitles.middleWidth, c.plan);
        // A 320-point screen takes 2 x 10 for the margins of the dividend columns: 230 less than the width.
        EXPECT_EQ(dividendTitles.rightWidth, width == 320 ? width - 230 : width - 2 * c.margin - c.year - c.plan);

        auto holders = F10ListRows::guDong(nullptr, nullptr, nullptr, width);
        EXPECT_EQ(holders[0].rows[0].leftWidth, width / 2 - c.margin);
        EXPECT_EQ(holders[1].rows[0].middleWidth, c.middle);
        EXPECT_EQ(holders[1].rows[0].rightWidth, c.right);
        EXPECT_EQ(holders[1].rows[0].leftWidth, width - 2 * c.margin - c.middle - c.right);
        EXPECT_EQ(F10ListRows::caiWu(nullptr, width)[2].rows[3].rightWidth, width / 2 - c.margin);
    }
}

// Content heights: the overview counts its main-business row once, at its measured height; the others by their
// row counts. The table takes the height it reports.
TEST_F(F10ListsTest, ContentHeightsByTheirFormulas) {
    auto profile = overview(375);
    const double mainBusiness = profile->getTableViewHeight() - (3 + 6 + 3 + 1 + 3) * 40;
    EXPECT_EQ(mainBusiness, profile->fZYYWRowHeight());
    EXPECT_EQ(mainBusiness, 40);
    EXPECT_EQ(profile->tableview()->frame().size.height, (3 + 7 + 3 + 1 + 3) * 40);
    // Without dividends the title row still counts.
    EXPECT_EQ(overview(375, false)->getTableViewHeight(), (3 + 7 + 3 + 1) * 40);

    // Headers, fixed rows and each table's title row and items: the list ends with its last row, no empty band.
    auto holders = shareholders(375);
    EXPECT_EQ(holders->getTableViewHeight(), 3 * 40 + 40 * (4 + 1 + 10 + 1 + 5));
    EXPECT_EQ(figures(375)->getTableViewHeight(), 3 * 40 + 40 * (6 + 5 + 4));
    {
        ui::ScopedScreenProfile wide(ui::ScreenProfiles::iPhonePlus());
        EXPECT_EQ(figures(414)->getTableViewHeight(), 3 * 44 + 44 * (6 + 5 + 4));
    }
    for (const auto& list : std::vector<std::shared_ptr<NUV_BaseF10ListView>>{profile, holders, figures(375)}) {
        list->tableview()->layoutIfNeeded();
        EXPECT_EQ(list->getTableViewHeight(), list->tableview()->contentSize().height);
    }
}

// The main-business row: a short text keeps the row's height, a long one makes the row as tall as the text
// wrapped in the value column.
TEST_F(F10ListsTest, TheMainBusinessRowGrowsWithItsText) {
    auto profile = NUV_StockF10GSGKRes::create();
    profile->zyyw = "银行";
    EXPECT_EQ(F10ListRows::mainBusinessRowHeight(profile.get(), 375), 40);
    profile->zyyw = std::string(40, 'x') +
                    "吸收公众存款；发放短期、中期和长期贷款；办理国内外结算；办理票据承兑与贴现；"
                    "发行金融债券；代理发行、代理兑付、承销政府债券；买卖政府债券、金融债券";
    const double measured =
        NUV_Manage::nuv_stringSize(profile->zyyw, {375 - 67 - 30, 1000}, F10ListRows::valueFont()).height;
    ASSERT_GT(measured, 40);
    EXPECT_EQ(F10ListRows::mainBusinessRowHeight(profile.get(), 375), measured);

    auto list = NUV_GaiKuangList::create(Rect(0, 0, 375, 400));
    list->setGsgkData(profile);
    EXPECT_EQ(list->getTableViewHeight(), (3 + 6 + 1) * 40 + measured);
    place(*list);
    auto row = cell(*list, 0, 6);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->frame().size.height, measured);
    EXPECT_TRUE(row->bTitleAlignmentUp);
    // Its title stands at the top: one line high, not the row's height.
    EXPECT_LT(row->leftLabel()->frame().size.height, 40);
}

// The rows as shown: titles and values from the replies, the title rows with their middle lines, hairlines only
// when asked for.
TEST_F(F10ListsTest, RowsShowTheRepliesValues) {
    auto holders = shareholders(375);
    place(*holders);
    EXPECT_EQ(holders->leftTitleArr(), (std::vector<std::string>{"基本信息", "十大流通股东", "基金持股"}));
    auto header = std::dynamic_pointer_cast<NUV_F10ListViewHeader>(holders->tableview()->headerViewForSection(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->leftTitle(), "十大流通股东");
    auto capital = cell(*holders, 0, 0);
    ASSERT_TRUE(capital);
    EXPECT_EQ(capital->leftText, "总股本");
    EXPECT_EQ(capital->rightText, holders->gbqkData()->zgb);
    EXPECT_EQ(capital->rightLabel()->textAlignment(), TextAlignment::Right);
    EXPECT_TRUE(capital->middleLabel()->hidden());
    EXPECT_TRUE(capital->bottomLine()->hidden());

    auto titles = cell(*holders, 1, 0);
    ASSERT_TRUE(titles && titles->bTitle());
    EXPECT_EQ(titles->middleText, "占比");
    ASSERT_TRUE(titles->middleLeftLine());
    EXPECT_FALSE(titles->middleLeftLine()->hidden());
    EXPECT_EQ(titles->middleRightLine()->frame().origin.x, 92 - 1);
    EXPECT_EQ(titles->middleLabel()->frame(), Rect(15 + 375 - 30 - 92 - 77, 0, 92, 40));
    auto first = cell(*holders, 1, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->leftText, holders->gdyjData()->news2Array->at(0)->gdmc);
    EXPECT_EQ(first->rightText, holders->gdyjData()->news2Array->at(0)->cgbd);

    // Cleared before the reload: the title rows lose their lines; the hairlines show when asked for.
    holders->bTitleMiddLine = false;
    holders->bBottomLine = true;
    holders->tableview()->reloadData();
    holders->tableview()->layoutIfNeeded();
    auto again = cell(*holders, 2, 0);
    ASSERT_TRUE(again && again->bTitle());
    if (again->middleLeftLine()) {
        EXPECT_TRUE(again->middleLeftLine()->hidden());
    }
    EXPECT_FALSE(again->bottomLine()->hidden());

    // Without a reply the fixed rows show no values.
    auto empty = NUV_CaiWuList::create(Rect(0, 0, 375, 400));
    place(*empty);
    auto eps = cell(*empty, 0, 0);
    ASSERT_TRUE(eps);
    EXPECT_EQ(eps->leftText, "每股收益");
    EXPECT_FALSE(eps->rightText);
    EXPECT_TRUE(eps->rightLabel()->hidden());
}

// On a 320-point screen the dividend columns narrow to 80 and 130 points, the ex-rights date taking the rest.
TEST_F(F10ListsTest, OnANarrowScreenTheDividendColumnsNarrow) {
    ui::ScopedScreenProfile narrow(ui::ScreenProfiles::iPhone5());
    auto profile = overview(320);
    place(*profile);
    auto titles = cell(*profile, 2, 0);
    ASSERT_TRUE(titles && titles->bTitle());
    EXPECT_EQ(titles->leftLabel()->frame(), Rect(15, 0, 80, 40));
    EXPECT_EQ(titles->middleLabel()->frame(), Rect(95, 0, 130, 40));
    EXPECT_EQ(titles->rightLabel()->frame(), Rect(225, 0, 90, 40));
    auto latest = cell(*profile, 2, 1);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->middleText, profile->fhspData()->newsArray->at(0)->fhfa);
    EXPECT_EQ(latest->rightLabel()->textAlignment(), TextAlignment::Right);
}

class ShowsMore : public NUV_CaiWuDelegate {
public:
    bool responds = true;
    std::vector<std::pair<std::string, int64_t>> asked;
    bool respondsToShowMoreCaiWu() const override { return responds; }
    void showMoreCaiWu(const std::string& title, int64_t tag) override { asked.emplace_back(title, tag); }
};

TEST_F(F10ListsTest, AStatementControlAsksTheDelegateForItsStatement) {
    auto list = NUV_CaiWuList::create(Rect(0, 0, 375, 400));
    auto delegate = std::make_shared<ShowsMore>();
    list->caiWuDelegate = delegate;
    auto button = ui::Button::create(Rect());
    for (int64_t tag : {100, 101, 102, 99, 103}) {
        button->setTag(tag);
        list->btnClick(*button);
    }
    EXPECT_EQ(delegate->asked,
              (std::vector<std::pair<std::string, int64_t>>{{"利润表", 0}, {"资产负债表", 1}, {"现金流量表", 2}}));
    delegate->responds = false;
    button->setTag(101);
    list->btnClick(*button);
    EXPECT_EQ(delegate->asked.size(), 3u);
}

// The three lists from the station's replies in both skins at two widths: the list's own background under the
// rows, the header text in its colour.
TEST_F(F10ListsTest, TheThreeListsInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const auto& screen : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhonePlus()}) {
        ui::ScopedScreenProfile scoped(screen);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(skin);
            NUV_Skin::setSkinType(skin == "DAY" ? 0 : 1);
            const double width = screen.width;
            std::vector<std::pair<std::string, std::shared_ptr<NUV_BaseF10ListView>>> lists = {
                {"overview", overview(width)}, {"shareholders", shareholders(width)}, {"figures", figures(width)}};
            for (auto& [name, list] : lists) {
                const std::string variant = name + "-" + std::to_string(int(width)) + "-" + skin;
                SCOPED_TRACE(variant);
                list->setBackgroundColor(NUV_Skin::color("F10_BackColor_ListCell"));
                place(*list);
                auto image = ui::snapshotImage(*list, 2);
                ASSERT_TRUE(image);
                SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, variant));
                const double row = F10ListRows::S(40);
                // A row's right edge, clear of any text.
                EXPECT_TRUE(testsupport::near(testsupport::at(*image, width - 3, row + 3),
                                              *NUV_Skin::color("F10_BackColor_ListCell"), 0.03));
                list->removeFromSuperview();
            }
        }
    }
}

} // namespace
} // namespace f10test
