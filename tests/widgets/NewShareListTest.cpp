#include "widgets/HOLV_AlertView.h"
#include "widgets/Tav_AlertView.h"

#include "new_shares/Tav_UpxgAlertMiddleCell.h"
#include "new_shares/Tav_UpxgAlertMiddleView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

#include "support/Pixels.h"
#include "support/SourcePaths.h"
#include <cmath>

using platform::Rect;
namespace ui = platform::ui;

using testsupport::hex;
using testsupport::near;

namespace {

std::vector<NewShareItem> items(size_t n) {
    std::vector<NewShareItem> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back({"新股" + std::to_string(i + 1), "7010" + std::to_string(10 + i), "12.5"});
    return out;
}

class NewShareListTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
};

} // namespace

TEST_F(NewShareListTest, ListSizeByScreenWidthAndItemCount) {
    struct Case {
        double screenWidth;
        size_t count;
        double width, height;
    };
    for (const Case& c :
         {Case{375, 0, 275, 85}, Case{375, 1, 275, 85}, Case{375, 2, 275, 85}, Case{375, 3, 275, 120},
          Case{375, 6, 275, 240}, Case{375, 7, 275, 250}, Case{375, 30, 275, 250}, Case{414, 2, 304, 93},
          Case{414, 3, 304, 120}, Case{414, 7, 304, 276}, Case{320, 2, 220, 85}, Case{320, 7, 220, 250},
          // On its side the screen's own width decides, as it does for the alert's panel.
          Case{667, 2, 490, 151}, Case{667, 4, 490, 160}, Case{896, 7, 658, 597}}) {
        platform::Device::setScreen({c.screenWidth, c.screenWidth > 414 ? 375.0 : 736.0, 2});
        const platform::Size size = Tav_AlertView::listSize(c.count);
        EXPECT_EQ(size.width, c.width) << c.screenWidth << " " << c.count;
        EXPECT_EQ(size.height, c.height) << c.screenWidth << " " << c.count;
        auto list = Tav_AlertView::createListView(items(c.count));
        EXPECT_EQ(list->frame(), (Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(list->tableView()->frame(), (Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), int64_t(c.count));
    }
}

TEST_F(NewShareListTest, ListBuildsRowsAndTheBottomBar) {
    platform::Device::setScreen({414, 736, 2});
    auto list = Tav_UpxgAlertMiddleView::create();
    list->createUpgradeAlertMiddleView({0, 0, 304, 120}, items(2));
    // A second call appends, as the list keeps its items.
    list->createUpgradeAlertMiddleView({0, 0, 304, 120}, {{"乙", "2", "3"}});
    EXPECT_EQ(list->dataSource().size(), 3u);
    EXPECT_EQ(list->gradientBar()->frame(), (Rect{0, 104, 304, 16}));
    EXPECT_TRUE(list->gradientBar()->image());
    EXPECT_FALSE(list->tableView()->showsVerticalScrollIndicator());

    list->tableView()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<Tav_UpxgAlertMiddleCell>(
        list->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().size.height, 40);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->nameLa->text(), "新股1(701010)");
    EXPECT_EQ(cell->priceLa->text(), "12.50元");
    EXPECT_EQ(cell->nameLa->textAlignment(), platform::TextAlignment::Left);
    EXPECT_EQ(cell->priceLa->textAlignment(), platform::TextAlignment::Right);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->nameLa->frame().origin.x, 22);
    EXPECT_EQ(cell->priceLa->frame().maxX(), 304 - 22);
}

TEST_F(NewShareListTest, PriceTextReadsTheLeadingNumber) {
    struct Case {
        const char* price;
        const char* text;
    };
    for (const Case& c : {Case{"12.5", "12.50元"}, Case{"8.006", "8.01元"}, Case{"", "0.00元"}, Case{"--", "0.00元"},
                          Case{"6.3元", "6.30元"}}) {
        EXPECT_EQ(Tav_UpxgAlertMiddleView::priceText({"a", "1", c.price}), c.text) << c.price;
    }
}

namespace {

struct Recorder : NUV_AlertViewDelegate {
    std::vector<std::string> calls;
    bool respondsToAlertViewCancel() const override { return true; }
    void alertViewCancelWithAlertView(NUV_AlertView& alert) override {
        calls.push_back("cancel " + std::to_string(alert.tag()));
    }
    bool respondsToAlertViewOK() const override { return true; }
    void alertViewOK(const std::vector<std::string>&, NUV_AlertView& alert) override {
        calls.push_back("ok " + std::to_string(alert.tag()));
    }
};

// Pixels of a 2x snapshot inside a rectangle in points that differ from the background.
int inkPixels(const platform::Image& image, const Rect& r, const platform::Color& background) {
    int n = 0;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x)
            if (!near(image.pixel(x, y), background, 0.1)) ++n;
    return n;
}

// The alert the factory makes: a picture, the titles, the list and two buttons.
std::shared_ptr<NUV_AlertView> newShareAlert(size_t count, int64_t tag,
                                             const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    return Tav_AlertView::createAlertViewWithImageName("Alert_left_dianzan", 0, items(count), "今日新股", "申购日",
                                                       "稍后再看", "去申购", tag, delegate);
}

} // namespace

TEST_F(NewShareListTest, ShownAlertSlidesUpKeepsTheLatestDelegateAndDispatchesByTag) {
    platform::TestClock clock;
    platform::Device::setScreen({375, 667, 2});
    auto window = ui::Window::create();
    window->makeKeyAndVisible();

    struct Case {
        int64_t button;
        const char* call;
    };
    std::weak_ptr<Recorder> previous;
    for (const Case& c :
         {Case{NUV_AlertView::kLeftButtonTag, "cancel 1"}, Case{NUV_AlertView::kRightButtonTag, "ok 1"}}) {
        auto delegate = std::make_shared<Recorder>();
        std::weak_ptr<Recorder> weak = delegate;
        auto alert = newShareAlert(3, 1, delegate);
        // The next alert releases the delegate the previous one kept.
        EXPECT_TRUE(previous.expired());
        delegate.reset();
        ASSERT_FALSE(weak.expired()) << "the alert's delegate is kept while it is up";
        EXPECT_TRUE(alert->bAscend);
        EXPECT_EQ(alert->tag(), 1);
        EXPECT_EQ(alert->frame().origin.y, 0);
        EXPECT_EQ(alert->layer()->animationForKey("opacity")->duration, 0.5);
        EXPECT_TRUE(alert->displayView()->layer()->animationForKey("position"));
        window->addSubview(alert);
        clock.advance(1);

        auto b = std::dynamic_pointer_cast<ui::Button>(alert->displayView()->viewWithTag(c.button));
        ASSERT_TRUE(b);
        b->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        EXPECT_EQ(weak.lock()->calls, std::vector<std::string>{c.call});
        clock.advance(1);
        EXPECT_FALSE(alert->superview());
        previous = weak;
    }
}

TEST_F(NewShareListTest, ListInTheDayAndTheNightStyle) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Device::setScreen({375, 667, 2});
    auto window = ui::Window::create();
    window->setBackgroundColor(platform::Color::whiteColor());
    window->makeKeyAndVisible();
    struct Style {
        const char* name;
        platform::Color panel;
    };
    for (const Style& s : {Style{"DAY", hex(0xFFFFFF)}, Style{"NIGHT", hex(0x1A1D24)}}) {
        const char* style = s.name;
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        auto alert = newShareAlert(4, 1, nullptr);
        // Screens give the confirming button its colour.
        alert->setButtonBackColor("2B6DE5", 2);
        window->addSubview(alert);
        clock.advance(1);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, std::string("new-share-list-") + style);
        EXPECT_FALSE(path.empty());
        SCOPED_TRACE(path);
        // The list's background between the name and the price column, the white behind the alert dimmed to
        // 0.3, and ink in the first row's name.
        EXPECT_TRUE(near(shot->pixel(2 * 200, 2 * 465), s.panel));
        EXPECT_TRUE(near(shot->pixel(2 * 10, 2 * 10), platform::Color::white(0.3)));
        EXPECT_GT(inkPixels(*shot, {70, 455, 90, 20}, s.panel), 50);
        alert->removeFromSuperview();
    }
}

TEST_F(NewShareListTest, TheListStaysInsideThePanelUprightAndOnItsSide) {
    for (const platform::ScreenProfile& screen :
         {platform::ScreenProfile{320, 568, 2}, platform::ScreenProfile{375, 667, 2},
          platform::ScreenProfile{414, 896, 3}, platform::ScreenProfile{667, 375, 2},
          platform::ScreenProfile{896, 414, 3}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        platform::Device::setScreen(screen);
        for (size_t count : {size_t(2), size_t(4)}) {
            auto alert = newShareAlert(count, 1, nullptr);
            std::shared_ptr<ui::View> list;
            for (const auto& view : alert->displayView()->subviews())
                if (std::dynamic_pointer_cast<Tav_UpxgAlertMiddleView>(view)) list = view;
            ASSERT_TRUE(list);
            EXPECT_GT(list->frame().minX(), 0);
            EXPECT_LT(list->frame().maxX(), alert->displayView()->frame().size.width);
        }
    }
}
