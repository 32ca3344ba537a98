// The capital-flow ring chart: its geometry as pure functions, the segment chain and the labels on the test clock,
// and how it looks over the station's capital flow.
#include "f10/F10ReplyFixture.h"
#include "f10/charts/F10RingGeometry.h"
#include "f10/charts/NUV_CircleViewCell.h"
#include "f10/charts/NUV_CircleViewModel.h"
#include "f10/charts/NUV_F10ZJCircleView.h"
#include "f10/charts/ShapeView.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/URLConnection.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace f10test {
namespace {

using namespace platform;
namespace ui = platform::ui;
namespace G = F10RingGeometry;
constexpr double kPi = G::kPi;

double degrees(double radians) {
    double d = std::fmod(radians * 180 / kPi, 360);
    return d < 0 ? d + 360 : d;
}

std::vector<double> rotated(std::vector<double> values) {
    std::rotate(values.begin(), values.begin() + ptrdiff_t(G::rotation(values)), values.end());
    return values;
}

TEST(F10RingGeometryTest, TheSmallestPairOpensAndTheFirstTwoSitOnTheBottom) {
    const auto values = rotated({30, 5, 5, 60});
    EXPECT_EQ(values, (std::vector<double>{5, 5, 60, 30}));
    EXPECT_NEAR(G::startAngle(values), 0.4 * kPi, 1e-12);
    std::vector<double> ends;
    for (const auto& s : G::segments(values)) ends.push_back(std::round(degrees(s.start + s.sweep)));
    EXPECT_EQ(ends, (std::vector<double>{90, 108, 324, 72}));
    std::vector<int> percentages;
    for (const auto& l : G::leaders(values, 375)) percentages.push_back(l.percentage);
    EXPECT_EQ(percentages, (std::vector<int>{5, 5, 60, 30}));
    // The list already led by its smallest pair stays as it is.
    EXPECT_EQ(G::rotation(values), 0u);
}

TEST(F10RingGeometryTest, OneItemAndTwoEqualItems) {
    auto one = G::segments({7});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(degrees(one[0].start), 270, 1e-9);
    EXPECT_NEAR(one[0].sweep, 2 * kPi, 1e-12);
    auto alone = G::leaders({7}, 375);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(degrees(alone[0].angle), 210, 1e-9);
    EXPECT_TRUE(alone[0].upper && alone[0].left);
    EXPECT_EQ(alone[0].percentage, 100);
    // The leader bends left, then runs down-left.
    EXPECT_NEAR(alone[0].p2.x, alone[0].p1.x - 10, 1e-9);
    EXPECT_NEAR(alone[0].p3.y, alone[0].p2.y + 5 * std::sqrt(2.0), 1e-9);

    auto pair = G::leaders({4, 4}, 375);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(degrees(pair[0].angle), 0, 1e-9);
    EXPECT_FALSE(pair[0].upper);
    EXPECT_NEAR(pair[0].p3.x, pair[0].p1.x + 20, 1e-9);
    EXPECT_NEAR(degrees(pair[1].angle), 210, 1e-9);
    // The ring of a 375-point chart.
    EXPECT_EQ(G::radius(375), 92.5);
    EXPECT_EQ(G::centre(375), Point(187.5, 107.5));
}

// The edges: an empty list, a total of 0 and negative amounts give no NaN anywhere.
TEST(F10RingGeometryTest, EmptyZeroAndNegativeLists) {
    EXPECT_TRUE(G::segments({}).empty());
    EXPECT_TRUE(G::leaders({}, 375).empty());
    EXPECT_EQ(G::rotation({}), 0u);
    EXPECT_TRUE(G::segments({0, 0, 0}).empty());
    EXPECT_TRUE(G::leaders({0, 0}, 375).empty());
    EXPECT_FALSE(std::isnan(G::startAngle({0, 0})));
    EXPECT_TRUE(G::segments({-5, -1}).empty());

    const std::vector<double> mixed = {-10, 30, 10};
    EXPECT_EQ(G::counted(mixed), (std::vector<double>{0, 30, 10}));
    double swept = 0;
    for (const auto& s : G::segments(mixed)) {
        EXPECT_GE(s.sweep, 0);
        swept += s.sweep;
    }
    EXPECT_NEAR(swept, 2 * kPi, 1e-12);
    auto shown = G::leaders(mixed, 375);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].percentage, 75);
    EXPECT_EQ(shown[1].percentage, 25);
}

class F10RingChartTest : public F10ReplyFixture {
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
    static std::shared_ptr<NUV_F10ZJCircleView::Items> items(const std::vector<std::pair<std::string, double>>& list) {
        static const Color colors[] = {Color(0.91, 0.26, 0.21, 1), Color(0.98, 0.6, 0.1, 1), Color(0.2, 0.6, 0.3, 1),
                                       Color(0.2, 0.45, 0.85, 1)};
        auto out = std::make_shared<NUV_F10ZJCircleView::Items>();
        for (const auto& [name, value] : list) {
            auto item = NUV_CircleViewModel::create();
            item->name = name;
            item->fValue = value;
            item->primaryColor = colors[out->size() % 4];
            item->secondaryColor = Color(0.5, 0.5, 0.5, 1);
            out->push_back(item);
        }
        return out;
    }
    std::shared_ptr<NUV_F10ZJCircleView> chart(double width, const std::shared_ptr<NUV_F10ZJCircleView::Items>& list) {
        // Room under the ring for the lower labels.
        auto view = NUV_F10ZJCircleView::create(Rect(0, 64, width, width - 80));
        window->addSubview(view);
        view->setTitle(std::string("今日资金"));
        view->setDataArray(list);
        RunLoop::main().runOnce();
        return view;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> shown(ui::View& view) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& sub : view.subviews())
            if (auto t = std::dynamic_pointer_cast<T>(sub)) out.push_back(t);
        return out;
    }
    static size_t tagged(ui::View& view, int64_t tag) {
        size_t n = 0;
        for (const auto& shape : shown<ShapeView>(view)) n += shape->tag() == tag;
        return n;
    }

    std::shared_ptr<ui::Window> window;
};

// The segments one after the other within 0.6 s, the leader lines and labels 0.4 s after the pass.
TEST_F(F10RingChartTest, SegmentsChainOnTheClockAndLabelsFollow) {
    auto list = items({{"超大单", 30}, {"大单", 5}, {"中单", 5}, {"小单", 60}});
    auto view = chart(375, list);
    std::vector<std::string> names;
    for (const auto& item : *list) names.push_back(*item->name);
    EXPECT_EQ(names, (std::vector<std::string>{"大单", "中单", "小单", "超大单"}));
    EXPECT_EQ(tagged(*view, 0), 1u);
    EXPECT_EQ(view->titleLabel()->superview().get(), view.get());
    EXPECT_EQ(view->titleLabel()->frame().midY(), 107.5);

    clock().advance(0.05);
    EXPECT_EQ(tagged(*view, 0), 2u);
    EXPECT_TRUE(shown<NUV_CircleViewCell>(*view).empty());
    clock().advance(0.36);
    EXPECT_EQ(tagged(*view, 1), 4u);
    auto labels = shown<NUV_CircleViewCell>(*view);
    std::vector<std::string> percentages;
    for (const auto& cell : labels) percentages.push_back(cell->titleLabel()->text());
    ASSERT_EQ(percentages, (std::vector<std::string>{"5%", "5%", "60%", "30%"}));
    EXPECT_EQ(labels[2]->valueLabel()->text(), "小单");
    clock().advance(0.2);
    EXPECT_EQ(tagged(*view, 0), 4u);

    // A redraw over the same list starts again from an empty view and keeps the order.
    view->setDataArray(list);
    RunLoop::main().runOnce();
    EXPECT_EQ(tagged(*view, 0), 1u);
    EXPECT_EQ(tagged(*view, 1), 0u);
    EXPECT_EQ(*list->front()->name, "大单");
}

TEST_F(F10RingChartTest, EmptyZeroAndNegativeListsDrawTheRingOnly) {
    auto empty = chart(375, items({}));
    clock().advance(1);
    EXPECT_EQ(shown<ShapeView>(*empty).size(), 0u);
    EXPECT_EQ(empty->subviews().size(), 1u);

    auto zero = chart(375, items({{"甲", 0}, {"乙", 0}}));
    clock().advance(1);
    EXPECT_EQ(shown<ShapeView>(*zero).size(), 0u);
    EXPECT_TRUE(shown<NUV_CircleViewCell>(*zero).empty());

    auto negative = chart(375, items({{"甲", -20}, {"乙", 60}, {"丙", 20}}));
    clock().advance(1);
    EXPECT_EQ(tagged(*negative, 0), 3u);
    EXPECT_EQ(tagged(*negative, 1), 2u);
    std::vector<std::string> percentages;
    for (const auto& cell : shown<NUV_CircleViewCell>(*negative)) percentages.push_back(cell->titleLabel()->text());
    EXPECT_EQ(percentages.size(), 2u);
    EXPECT_TRUE(std::count(percentages.begin(), percentages.end(), "75%") == 1);
}

// Today's flow by order size from the station, and a hand-made list whose large segment is sampled, in both
// skins at two widths.
TEST_F(F10RingChartTest, TheRingInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    URLRequest request(at(0).baseURL() + "api/news/f10/zjlx-" + stock().code + ".json", 10);
    auto parsed = json::parseData(URLConnection::sendSynchronousRequest(request).data);
    ASSERT_TRUE(parsed.ok());
    std::vector<std::pair<std::string, double>> inflows;
    for (const auto& row : *parsed.value()["news"]["jrzj"].arrayPtr())
        inflows.emplace_back(row["name"].asString() + "流入", std::stod(row["lr"].asString()));
    ASSERT_EQ(inflows.size(), 4u);
    for (const auto& screen : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhonePlus()}) {
        ui::ScopedScreenProfile scoped(screen);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(skin);
            NUV_Skin::setSkinType(skin == "DAY" ? 0 : 1);
            const double width = screen.width;
            window->setFrame(ui::Screen::main().bounds());
            window->setBackgroundColor(NUV_Skin::color("F10_BackColor_ListCell"));
            for (const auto& [name, list] :
                 std::vector<std::pair<std::string, std::shared_ptr<NUV_F10ZJCircleView::Items>>>{
                     {"station", items(inflows)},
                     {"sampled", items({{"超大单", 30}, {"大单", 5}, {"中单", 5}, {"小单", 60}})}}) {
                const std::string variant = name + "-" + std::to_string(int(width)) + "-" + skin;
                SCOPED_TRACE(variant);
                auto view = chart(width, list);
                view->setTitleColor(*NUV_Skin::color("F10_FontColor_Header"));
                clock().advance(1.5);
                RunLoop::main().runOnce();
                auto image = ui::snapshotImage(*window, 2);
                ASSERT_TRUE(image);
                SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, variant));
                if (name == "sampled") {
                    // The middle of the 60 segment (from 108° to 324°), in its colour.
                    const double angle = 216 * kPi / 180;
                    const Point c = G::centre(width);
                    const double r = G::radius(width);
                    EXPECT_TRUE(testsupport::near(
                        testsupport::at(*image, c.x + r * std::cos(angle), 64 + c.y + r * std::sin(angle)),
                        list->at(2)->primaryColor, 0.03));
                }
                view->removeFromSuperview();
            }
        }
    }
}

} // namespace
} // namespace f10test
