#include "widgets/KxMenuOverlay.h"
#include "widgets/KxMenuView.h"
#include "widgets/NUV_KxMenu.h"
#include "widgets/NUV_KxMenuItem.h"

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <regex>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

struct Target {
    std::vector<int64_t> chosen;
    std::function<void(NUV_KxMenuItem&)> during;
    void choose(NUV_KxMenuItem& item) {
        chosen.push_back(item.tag);
        if (during) during(item);
    }
};

class KxMenuTest : public testing::Test {
protected:
    void SetUp() override {
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    std::shared_ptr<NUV_KxMenuItem> item(const std::string& title, int64_t tag,
                                         const std::shared_ptr<platform::Image>& image = nullptr) {
        return NUV_KxMenuItem::menuItem(title, image, target, tag, &Target::choose);
    }
    // Two enabled rows of two wide characters: the bold 16-point font makes each 32 wide, so the rows are 72 x 32
    // and the content 72 x 86 (10 + 32 + 2 + 32 + 10).
    std::vector<std::shared_ptr<NUV_KxMenuItem>> twoItems() { return {item("买入", 1), item("卖出", 2)}; }
    std::shared_ptr<KxMenuView> show(const Rect& from, std::vector<std::shared_ptr<NUV_KxMenuItem>> items) {
        NUV_KxMenu::showMenuInView(*window, from, items);
        auto menu = NUV_KxMenu::sharedMenu()->menuView();
        clock.advance(KxMenuView::kAnimationDuration);
        platform::RunLoop::main().runOnce();
        return menu;
    }
    size_t overlays() const {
        size_t n = 0;
        for (auto& v : window->subviews()) n += dynamic_cast<KxMenuOverlay*>(v.get()) != nullptr;
        return n;
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Target> target = std::make_shared<Target>();
};

} // namespace

TEST_F(KxMenuTest, PlacesThePanelWhereTheMenuFits) {
    struct Case {
        const char* name;
        Rect from;
        int32_t direction;
        Rect panel;
        Point content;
        Point tip;
    };
    const std::vector<Case> cases = {
        {"below", {100, 100, 40, 20}, KxMenuView::Up, {84, 120, 72, 98}, {0, 12}, {120, 120}},
        {"above", {100, 600, 40, 20}, KxMenuView::Down, {84, 502, 72, 98}, {0, 0}, {120, 600}},
        {"right", {10, 20, 40, 630}, KxMenuView::Left, {50, 292, 84, 86}, {12, 0}, {50, 335}},
        {"left", {300, 20, 60, 630}, KxMenuView::Right, {216, 292, 84, 86}, {0, 0}, {300, 335}},
        {"nowhere", {0, 20, 375, 630}, KxMenuView::None, {151.5, 290.5, 72, 86}, {0, 0}, {187.5, 333.5}},
        // Near the edges the panel keeps 5 points off while the arrow still points at the rectangle's centre.
        {"left edge", {0, 100, 10, 20}, KxMenuView::Up, {5, 120, 72, 98}, {0, 12}, {5, 120}},
        {"right edge", {365, 100, 10, 20}, KxMenuView::Up, {298, 120, 72, 98}, {0, 12}, {370, 120}},
        {"bottom edge", {10, 50, 40, 1200}, KxMenuView::Left, {50, 576, 84, 86}, {12, 0}, {50, 650}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = show(c.from, twoItems());
        EXPECT_EQ(menu->arrowDirection(), c.direction);
        EXPECT_EQ(menu->frame(), c.panel);
        EXPECT_EQ(menu->contentView()->frame(), Rect(c.content, {72, 86}));
        EXPECT_EQ(menu->arrowPoint(), c.tip);
        EXPECT_EQ(menu->alpha(), 1);
        EXPECT_FALSE(menu->contentView()->hidden());
        auto overlay = std::dynamic_pointer_cast<KxMenuOverlay>(menu->superview());
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->superview(), window);
        EXPECT_EQ(overlay->frame(), window->bounds());
    }
}

TEST_F(KxMenuTest, RowsCaptionsAndIcons) {
    // Without titles and images rows are still 40 x 32.
    auto blank = show({100, 100, 40, 20}, {item("", 1), item("", 2)});
    const auto& rows = blank->contentView()->subviews();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->frame(), Rect(0, 10, 40, 32));
    EXPECT_EQ(rows[1]->frame(), Rect(0, 44, 40, 32));

    // A disabled item without an icon is a caption from x 20; an icon keeps its column for every title.
    auto icon = platform::Image::withColor(Color::redColor(), {20, 20});
    auto caption = NUV_KxMenuItem::menuItem(std::string("行情"), nullptr, std::weak_ptr<void>(), 0, nullptr);
    auto disabledWithIcon = NUV_KxMenuItem::menuItem(std::string("自选"), icon, std::weak_ptr<void>(), 0, nullptr);
    EXPECT_FALSE(caption->enabled());
    auto menu = show({100, 100, 40, 20}, {caption, disabledWithIcon, item("交易", 2, icon)});
    // Widest row: icon column 30 + 32 + 40 = 102; rows 20 + 10 = 30, so 32 high.
    const auto& r = menu->contentView()->subviews();
    ASSERT_EQ(r.size(), 3u);
    auto labelOf = [](const ui::View& row) -> std::shared_ptr<ui::Label> {
        for (auto& v : row.subviews())
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v)) return l;
        return nullptr;
    };
    auto buttonOf = [](const ui::View& row) -> std::shared_ptr<ui::Button> {
        for (auto& v : row.subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) return b;
        return nullptr;
    };
    EXPECT_EQ(r[0]->frame(), Rect(0, 10, 102, 32));
    EXPECT_EQ(labelOf(*r[0])->frame(), Rect(20, 5, 62, 22));
    EXPECT_EQ(labelOf(*r[1])->frame(), Rect(50, 5, 32, 22));
    EXPECT_EQ(labelOf(*r[2])->frame(), Rect(50, 5, 32, 22));
    EXPECT_EQ(labelOf(*r[2])->textColor(), Color::whiteColor());
    EXPECT_EQ(labelOf(*r[2])->font(), platform::Font::boldSystemFont(16));
    EXPECT_FALSE(buttonOf(*r[0]));
    EXPECT_FALSE(buttonOf(*r[1]));
    ASSERT_TRUE(buttonOf(*r[2]));
    EXPECT_EQ(buttonOf(*r[2])->frame(), Rect(0, 0, 102, 32));
    EXPECT_EQ(buttonOf(*r[2])->tag(), 2);
    EXPECT_TRUE(buttonOf(*r[2])->backgroundImageForState(ui::ControlStateHighlighted));
    // The separator under every row but the last, 40 shorter than the row.
    EXPECT_EQ(r[0]->subviews().back()->frame(), Rect(20, 33, 62, 1));
    EXPECT_EQ(r[2]->subviews().back()->frame(), Rect(20, 5, 30, 22)); // the icon, no separator
}

TEST_F(KxMenuTest, OneMenuAtATimeAndEveryWayOfDismissingIt) {
    auto first = show({100, 100, 40, 20}, twoItems());
    auto second = show({100, 300, 40, 20}, twoItems());
    // The first went at once, without animation.
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(overlays(), 1u);
    EXPECT_TRUE(NUV_KxMenu::sharedMenu()->observing());

    // An outside tap shrinks the panel into its arrow and removes the overlay when done.
    EXPECT_EQ(second->arrowPoint(), (Point{120, 320}));
    drive::tapAt(window, {20, 20});
    EXPECT_TRUE(second->contentView()->hidden());
    EXPECT_EQ(second->frame(), Rect(120, 320, 1, 1));
    EXPECT_EQ(second->alpha(), 0);
    EXPECT_EQ(overlays(), 1u);
    clock.advance(0.2);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_FALSE(second->superview());
    // The shared menu keeps the panel until the next show or dismissal.
    EXPECT_EQ(NUV_KxMenu::sharedMenu()->menuView(), second);

    // A tap on a caption row dismisses like an outside tap.
    auto caption = NUV_KxMenuItem::menuItem(std::string("行情"), nullptr, std::weak_ptr<void>(), 0, nullptr);
    auto withCaption = show({100, 100, 40, 20}, {caption, item("买入", 1)});
    drive::tap(*withCaption->contentView()->subviews()[0]);
    clock.advance(0.2);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(target->chosen.empty());

    // A coming orientation change removes the menu at once and stops observing.
    show({100, 100, 40, 20}, twoItems());
    platform::NotificationCenter::defaultCenter().post(ui::kApplicationWillChangeStatusBarOrientationNotification);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_FALSE(NUV_KxMenu::sharedMenu()->observing());
    EXPECT_FALSE(NUV_KxMenu::sharedMenu()->menuView());

    show({100, 100, 40, 20}, twoItems());
    NUV_KxMenu::dismissMenu();
    EXPECT_EQ(overlays(), 0u);
    EXPECT_FALSE(NUV_KxMenu::sharedMenu()->observing());
}

TEST_F(KxMenuTest, AChosenItemRunsAfterTheDismissalStarts) {
    auto menu = show({100, 100, 40, 20}, twoItems());
    bool hiddenDuring = false, shownDuring = false;
    target->during = [&](NUV_KxMenuItem&) {
        hiddenDuring = menu->contentView()->hidden();
        shownDuring = menu->superview() != nullptr;
    };
    auto secondRow = menu->contentView()->subviews()[1];
    ASSERT_TRUE(drive::tap(*secondRow));
    EXPECT_EQ(target->chosen, (std::vector<int64_t>{2}));
    EXPECT_TRUE(hiddenDuring);
    EXPECT_TRUE(shownDuring);
    clock.advance(0.2);
    EXPECT_EQ(overlays(), 0u);

    // An item whose target is gone has no button and cannot be chosen.
    auto gone = std::make_shared<Target>();
    auto orphan = NUV_KxMenuItem::menuItem(std::string("撤单"), nullptr, gone, 3, &Target::choose);
    EXPECT_TRUE(orphan->enabled());
    gone.reset();
    EXPECT_FALSE(orphan->enabled());
    orphan->performAction();
    EXPECT_TRUE(std::regex_match(orphan->description(), std::regex("<NUV_KxMenuItem #0x[0-9a-f]+ 撤单>")))
        << orphan->description();
}

TEST_F(KxMenuTest, DrawsTheArrowInTheColourOfTheBodyEdgeItGrowsFrom) {
    auto below = show({100, 100, 40, 20}, twoItems());
    const Color light = Color::rgba(0.267, 0.303, 0.335), dark = Color::rgba(0.04, 0.04, 0.04);
    auto record = [](KxMenuView& menu) {
        auto context = std::make_unique<platform::RecordingContext>();
        menu.drawBackground(menu.bounds(), *context);
        return context;
    };
    auto up = record(*below);
    EXPECT_EQ(up->lines("moveTo"), (std::vector<std::string>{"moveTo {36, 0}"}));
    EXPECT_EQ(up->lines("lineTo"), (std::vector<std::string>{"lineTo {48, 15}", "lineTo {24, 15}", "lineTo {36, 0}"}));
    EXPECT_NE(up->lines("fillPath")[0].find(light.description()), std::string::npos);
    EXPECT_EQ(up->lines("addRoundedRect")[0].rfind("addRoundedRect {{0, 12}, {72, 86}} 8", 0), 0u);
    EXPECT_EQ(up->lines("drawLinearGradient")[0].rfind("drawLinearGradient {0, 12} -> {0, 98} [" + light.description() +
                                                           " 0, " + dark.description() + " 1]",
                                                       0),
              0u);

    // A tint gives the light colour (opaque); the right-hand arrow is dark and the gradient runs across.
    NUV_KxMenu::setTintColor(Color::rgba(1, 0, 0, 0.5));
    auto beside = show({300, 20, 60, 630}, twoItems());
    auto right = record(*beside);
    EXPECT_EQ(right->lines("moveTo"), (std::vector<std::string>{"moveTo {84, 43}"}));
    EXPECT_NE(right->lines("fillPath")[0].find(dark.description()), std::string::npos);
    EXPECT_EQ(right->lines("drawLinearGradient")[0].rfind(
                  "drawLinearGradient {0, 0} -> {72, 0} [" + Color::redColor().description() + " 0", 0),
              0u);
}

TEST_F(KxMenuTest, SeparatorLineFadesInAndOutSymmetrically) {
    auto line = KxMenuView::gradientLine({100, 1});
    const int w = line->pixelWidth();
    EXPECT_EQ(w, 200); // the screen's scale
    auto alphaAt = [&](double fraction) { return line->pixel(int(fraction * (w - 1)), 0).alpha; };
    EXPECT_NEAR(alphaAt(0), 0.1, 0.02);
    EXPECT_NEAR(alphaAt(0.5), 0.7, 0.02);
    EXPECT_NEAR(alphaAt(0.2), alphaAt(0.8), 0.02);
    EXPECT_NEAR(alphaAt(0.1), alphaAt(0.9), 0.02);
    EXPECT_NEAR(line->pixel(w / 2, 0).red, 0.44, 0.02);
    auto highlight = KxMenuView::selectedImage({50, 34});
    EXPECT_EQ(highlight->size(), (platform::Size{50, 34}));
}
