// The capital-flow column chart: its geometry as pure functions, the count-up on the test clock, and how it looks
// over the station's five days of main-force flow.
#include "f10/F10ReplyFixture.h"
#include "f10/charts/ColumnShapeView.h"
#include "f10/charts/F10ColumnGeometry.h"
#include "f10/charts/NUV_F10ZJColumnView.h"
#include "f10/charts/NUV_F10ZJColumnViewModel.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/URLConnection.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

namespace f10test {
namespace {

using namespace platform;
namespace ui = platform::ui;
namespace G = F10ColumnGeometry;

TEST(F10ColumnGeometryTest, SpacingFollowsTheWidth) {
    const G::LineHeights lines{20, 15, 16, 14};
    auto narrow = G::layout({1, 2, 3, 4, 5}, {320, 240}, lines);
    EXPECT_EQ(narrow.widthInterval, 25);
    EXPECT_EQ(narrow.heightInterval, 20);
    std::vector<double> starts;
    for (const auto& column : narrow.columns) {
        EXPECT_EQ(column.width, 24);
        starts.push_back(column.x);
    }
    EXPECT_EQ(starts, (std::vector<double>{50, 99, 148, 197, 246}));
    EXPECT_EQ(narrow.columns.back().x + narrow.columns.back().width, 270);
    EXPECT_EQ(G::layout({1}, {375, 240}, lines).widthInterval, 29.296875);
    EXPECT_EQ(G::layout({1}, {375, 240}, lines).heightInterval, 23.4375);
}

// Amounts smaller than a value line's height: the plot still reaches that far above and below zero.
TEST(F10ColumnGeometryTest, SmallAmountsLeaveRoomForTheLabels) {
    const G::LineHeights lines{20, 15, 16, 14};
    const Size size{375, 300};
    auto layout = G::layout({3, -2}, size, lines);
    const double hI = 23.4375;
    EXPECT_DOUBLE_EQ(layout.scale, (300 - 20 - 15 - 14 - 3 * hI) / 32);
    EXPECT_DOUBLE_EQ(layout.zeroY, 20 + hI + 16 * layout.scale);
    const auto& up = layout.columns[0];
    EXPECT_TRUE(up.positive);
    EXPECT_DOUBLE_EQ(up.from.y - up.to.y, 3 * layout.scale);
    EXPECT_EQ(up.valueFrame(17).origin.y, layout.zeroY + 5);
    // A negative column grows downward, its label above the zero line.
    const auto& down = layout.columns[1];
    EXPECT_FALSE(down.positive);
    EXPECT_GT(down.to.y, down.from.y);
    EXPECT_DOUBLE_EQ(down.to.y - down.from.y, 2 * layout.scale - 1);
    EXPECT_EQ(down.valueFrame(17).origin.y, layout.zeroY - 5 - 17);
    EXPECT_EQ(down.valueFrame(17).size.width, down.width + layout.widthInterval);
    EXPECT_TRUE(G::layout({}, size, lines).columns.empty());
}

TEST(F10ColumnGeometryTest, TheCountUpText) {
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 16; ++tick) shown.push_back(G::countedText(12.5, tick * 0.0625));
    EXPECT_EQ(shown[0], "0.8");
    EXPECT_EQ(shown[1], "1.6");
    EXPECT_EQ(shown[2], "2.3");
    EXPECT_EQ(shown[14], "11.7");
    EXPECT_EQ(shown[15], "12.5");
    EXPECT_EQ(G::countedText(-3.25, 1), "-3.2");
}

class F10ColumnChartTest : public F10ReplyFixture {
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
    static NUV_F10ZJColumnView::Items items(const std::vector<std::pair<std::string, double>>& list) {
        NUV_F10ZJColumnView::Items out;
        for (const auto& [name, value] : list) {
            auto item = NUV_F10ZJColumnViewModel::create();
            item->name = name;
            item->fValue = value;
            out.push_back(item);
        }
        return out;
    }
    std::shared_ptr<NUV_F10ZJColumnView> chart(double width, const NUV_F10ZJColumnView::Items& list) {
        auto view = NUV_F10ZJColumnView::create(Rect(0, 64, width, 260));
        window->addSubview(view);
        view->setStrMainTitle(std::string("主力资金净流入"));
        view->setDataArray(list);
        RunLoop::main().runOnce();
        return view;
    }
    static std::vector<std::shared_ptr<ColumnShapeView>> columns(ui::View& view) {
        std::vector<std::shared_ptr<ColumnShapeView>> out;
        for (const auto& sub : view.subviews())
            if (auto c = std::dynamic_pointer_cast<ColumnShapeView>(sub)) out.push_back(c);
        return out;
    }

    std::shared_ptr<ui::Window> window;
};

TEST_F(F10ColumnChartTest, ValuesCountUpWhileTheColumnsGrow) {
    auto view = chart(375, items({{"周一", 12.5}, {"周二", -40}}));
    ASSERT_EQ(view->valueArray().size(), 2u);
    EXPECT_EQ(view->valueArray()[0]->text(), "0");
    ASSERT_TRUE(view->valueTimer());
    clock().advance(0.05);
    EXPECT_EQ(view->valueArray()[0]->text(), "0.8");
    EXPECT_EQ(view->valueArray()[1]->text(), "-2.5");
    clock().advance(0.05 * 15);
    EXPECT_EQ(view->valueArray()[0]->text(), "12.5");
    EXPECT_EQ(view->valueArray()[1]->text(), "-40.0");
    EXPECT_TRUE(view->valueTimer());
    clock().advance(0.05);
    EXPECT_FALSE(view->valueTimer());

    // The negative column: its own colour, growing down from the zero line, its label above it.
    auto bars = columns(*view);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1]->shapeLayer()->strokeColor(), Color::greenColor());
    const auto& path = bars[1]->shapeLayer()->path()->elements();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_GT(path[1].points[0].y, path[0].points[0].y);
    EXPECT_LT(view->valueArray()[1]->frame().maxY(), path[0].points[0].y);
    EXPECT_GT(view->valueArray()[0]->frame().minY(), path[0].points[0].y);
}

TEST_F(F10ColumnChartTest, ARedrawDuringTheCountUpStartsItAgainWithOneTimer) {
    const auto list = items({{"周一", 12.5}});
    auto view = chart(375, list);
    clock().advance(0.05 * 5);
    EXPECT_EQ(view->valueArray()[0]->text(), "3.9");
    const auto first = view->valueTimer();
    view->setDataArray(list);
    RunLoop::main().runOnce();
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(view->valueArray()[0]->text(), "0");
    // One step a tick: no second timer counts along.
    clock().advance(0.05);
    EXPECT_EQ(view->valueArray()[0]->text(), "0.8");
    clock().advance(0.05 * 15);
    EXPECT_EQ(view->valueArray()[0]->text(), "12.5");
    EXPECT_TRUE(view->valueTimer());
}

TEST_F(F10ColumnChartTest, NoListOrAnEmptyOneShowsTheEmptyView) {
    auto view = chart(375, {});
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_FALSE(view->valueTimer());
    view->setDataArray(std::nullopt);
    RunLoop::main().runOnce();
    EXPECT_TRUE(view->subviews().empty());
}

// The main force's net flow of the last five days from the station, in both skins at two widths.
TEST_F(F10ColumnChartTest, TheColumnsInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    URLRequest request(at(0).baseURL() + "api/news/f10/zjlx-" + stock().code + ".json", 10);
    auto parsed = json::parseData(URLConnection::sendSynchronousRequest(request).data);
    ASSERT_TRUE(parsed.ok());
    std::vector<std::pair<std::string, double>> days;
    for (const auto& row : *parsed.value()["news"]["zlzj"].arrayPtr())
        days.emplace_back(row["rq"].asString().substr(4), std::stod(row["jlr"].asString()));
    ASSERT_EQ(days.size(), 5u);
    for (const auto& screen : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhonePlus()}) {
        ui::ScopedScreenProfile scoped(screen);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(skin);
            NUV_Skin::setSkinType(skin == "DAY" ? 0 : 1);
            const double width = screen.width;
            const std::string variant = std::to_string(int(width)) + "-" + skin;
            SCOPED_TRACE(variant);
            window->setFrame(ui::Screen::main().bounds());
            window->setBackgroundColor(NUV_Skin::color("F10_BackColor_ListCell"));
            auto view = NUV_F10ZJColumnView::create(Rect(0, 64, width, 260));
            window->addSubview(view);
            const Color text = *NUV_Skin::color("F10_FontColor_Header");
            view->setSubColor(text);
            view->setPositiveColor(Color(0.91, 0.26, 0.21, 1));
            view->setNegativeColor(Color(0.2, 0.6, 0.3, 1));
            view->middLineColor = *NUV_Skin::color("F10_Color_HeaderSepe");
            view->strUnit = "单位:万元";
            view->setStrMainTitle(std::string("近5日主力资金"));
            view->setStrPositiveTitle(std::string("流入"));
            view->setStrNegativeTitle(std::string("流出"));
            view->setDataArray(items(days));
            RunLoop::main().runOnce();
            clock().advance(1);
            RunLoop::main().runOnce();
            auto image = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(image);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, variant));
            // The first column's middle, in the colour of its sign.
            const auto bar = columns(*view).at(0);
            const auto& path = bar->shapeLayer()->path()->elements();
            const Point middle{path[0].points[0].x, 64 + (path[0].points[0].y + path[1].points[0].y) / 2};
            EXPECT_TRUE(testsupport::near(testsupport::at(*image, middle.x, middle.y),
                                          days[0].second >= 0 ? Color(0.91, 0.26, 0.21, 1) : Color(0.2, 0.6, 0.3, 1),
                                          0.03));
            view->removeFromSuperview();
        }
    }
}

} // namespace
} // namespace f10test
