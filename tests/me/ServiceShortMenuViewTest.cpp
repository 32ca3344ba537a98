#include "home/TavServiceShortcutButton.h"
#include "me/TavServiceShortMenuModel.h"
#include "me/TavServiceShortMenuView.h"
#include "me/TavServiceShortMenuViewDelegate.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Input.h"
#include "shell/ShellScreens.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::Rect;

namespace {

class Chosen : public TavServiceShortMenuViewDelegate {
public:
    void clickShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) override {
        items.push_back(model);
    }
    std::vector<std::shared_ptr<TavShortcutMenuModel>> items;
};

std::vector<std::shared_ptr<TavShortcutMenuModel>> items(size_t count) {
    std::vector<std::shared_ptr<TavShortcutMenuModel>> out;
    for (size_t i = 0; i < count; ++i) {
        auto item = TavServiceShortMenuModel::create();
        item->funDic = platform::Value::dictionary(
            {{"title", "服务" + std::to_string(i + 1)}, {"functionCode", "KH_" + std::to_string(i + 1)}});
        item->font = platform::Font::systemFont(12);
        out.push_back(item);
    }
    return out;
}

class ServiceShortMenuViewTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        shelltest::useAppResources();
        host = ui::ViewController::create();
        show(host);
    }
    // A menu as wide as the screen in the host screen's view.
    std::shared_ptr<TavServiceShortMenuView> menu(size_t count, int64_t rows = 2, int64_t columns = 3) {
        auto view = TavServiceShortMenuView::create(Rect(0, 64, ui::Screen::main().bounds().size.width, 10),
                                                    items(count), rows, columns);
        view->delegate = chosen;
        auto frame = view->frame();
        frame.size.height = view->fMenuViewHeight;
        view->setFrame(frame);
        host->view()->addSubview(view);
        platform::RunLoop::main().runOnce();
        return view;
    }
    static std::shared_ptr<TavServiceShortcutButton> button(const TavServiceShortMenuView& view, int64_t index) {
        return std::dynamic_pointer_cast<TavServiceShortcutButton>(
            view.scrollView()->viewWithTag(TavServiceShortMenuView::kButtonTagBase + index));
    }

    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<Chosen> chosen = std::make_shared<Chosen>();
};

TEST_F(ServiceShortMenuViewTest, TheGridFollowsTheDesignLengthsAtEachScreenWidth) {
    struct Case {
        ui::ScreenProfile screen;
        double bw, bh;
        std::vector<double> xs, ys;
        double onePage, severalPages;
    } cases[] = {
        {ui::ScreenProfiles::iPhone5(), 57, 78, {39, 131, 223}, {8, 91}, 169, 189},
        {ui::ScreenProfiles::iPhone8(), 62, 83, {43, 155, 267}, {10, 99}, 182, 202},
        {ui::ScreenProfiles::iPhonePlus(), 69, 92, {47, 171, 295}, {11, 109}, 201, 223},
        // On its side the buttons keep their upright size and the columns spread over the width.
        {{667, 375, 2}, 62, 83, {43, 301.25, 559.5}, {10, 99}, 182, 202},
        {{896, 414, 3}, 69, 92, {47, 412.25, 777.5}, {11, 109}, 201, 223},
    };
    for (const auto& c : cases) {
        ui::ScopedScreenProfile scoped(c.screen);
        window->setFrame(ui::Screen::main().bounds());
        const double width = c.screen.width;
        SCOPED_TRACE(width);

        auto six = menu(6);
        EXPECT_EQ(six->fMenuViewHeight, c.onePage);
        EXPECT_TRUE(six->pageControl()->hidden());
        EXPECT_EQ(six->scrollView()->frame(), Rect(0, 0, width, c.onePage));
        EXPECT_EQ(six->scrollView()->contentSize().width, width);
        for (int64_t i = 0; i < 6; ++i) {
            auto b = button(*six, i);
            ASSERT_TRUE(b) << i;
            EXPECT_EQ(b->frame(), Rect(c.xs[size_t(i % 3)], c.ys[size_t(i / 3)], c.bw, c.bh)) << i;
        }
        EXPECT_FALSE(button(*six, 6));

        // The seventh item opens a second page at its top left; the indicator below the grid takes s(20).
        auto seven = menu(7);
        EXPECT_EQ(seven->fMenuViewHeight, c.severalPages);
        EXPECT_FALSE(seven->pageControl()->hidden());
        EXPECT_EQ(seven->pageControl()->numberOfPages(), 2);
        EXPECT_EQ(seven->pageControl()->frame(), Rect(0, c.onePage, width, c.severalPages - c.onePage));
        EXPECT_EQ(seven->scrollView()->contentSize().width, 2 * width);
        EXPECT_EQ(button(*seven, 6)->frame(), Rect(width + c.xs[0], c.ys[0], c.bw, c.bh));

        auto none = menu(0);
        EXPECT_EQ(none->fMenuViewHeight, c.onePage);
        EXPECT_TRUE(none->scrollView()->subviews().empty());
        EXPECT_TRUE(none->pageControl()->hidden());
        for (auto& v : {six, seven, none}) v->removeFromSuperview();
    }
}

TEST_F(ServiceShortMenuViewTest, RowsOrColumnsOfNoneCountAsOneAndARebuildReplacesTheButtons) {
    // One button a page, as wide as three columns' worth of the screen less the margins.
    auto view = menu(3, 0, 0);
    EXPECT_EQ(view->pageControl()->numberOfPages(), 3);
    const double bw = 286, bh = bw + 21;
    EXPECT_EQ(view->fMenuViewHeight, 22 + bh - 12 + 20);
    for (int64_t i = 0; i < 3; ++i) EXPECT_EQ(button(*view, i)->frame(), Rect(375 * double(i) + 43, 10, bw, bh)) << i;

    // One row of four: 34-point buttons, one page, no indicator; the old buttons are gone.
    view->reSetShortcutMenuDataArray(items(4), 1, 4);
    EXPECT_TRUE(view->pageControl()->hidden());
    EXPECT_EQ(view->scrollView()->subviews().size(), 4u);
    EXPECT_EQ(button(*view, 3)->frame(), Rect(43 + 3 * (50 + 34), 10, 34, 55));
    EXPECT_EQ(view->fMenuViewHeight, 22 + 55 - 12);
}

TEST_F(ServiceShortMenuViewTest, ATapSendsItsItemAndAPressOfASecondSendsTheLastItemOnceWhenEnabled) {
    auto view = menu(6);
    ASSERT_TRUE(drive::tap(*button(*view, 4)));
    ASSERT_EQ(chosen->items.size(), 1u);
    EXPECT_EQ(chosen->items[0], view->dataArray[4]);

    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        view->bEnableLongPress = enabled;
        chosen->items.clear();
        ASSERT_TRUE(drive::longPress(*button(*view, 1), 1.0));
        clock().advance(1.1);
        platform::RunLoop::main().runOnce();
        ASSERT_EQ(chosen->items.size(), enabled ? 1u : 0u) << "the press is taken by the recogniser, not the tap";
        if (enabled) {
            EXPECT_EQ(chosen->items[0], view->dataArray.back());
        }
    }

    // A shorter press is a tap.
    chosen->items.clear();
    ASSERT_TRUE(drive::longPress(*button(*view, 2), 0.5));
    clock().advance(0.6);
    ASSERT_EQ(chosen->items.size(), 1u);
    EXPECT_EQ(chosen->items[0], view->dataArray[2]);
}

TEST_F(ServiceShortMenuViewTest, ButtonsAreFoundByTheirItemsFunctionKey) {
    auto view = menu(7);
    EXPECT_EQ(view->getHomeShortcutMenuButtonWithFunNum("KH_7"), button(*view, 6));
    EXPECT_EQ(view->getHomeShortcutMenuButtonWithFunNum("KH_1"), button(*view, 0));
    EXPECT_FALSE(view->getHomeShortcutMenuButtonWithFunNum("KH_8"));
    EXPECT_FALSE(view->getHomeShortcutMenuButtonWithFunNum(""));
    EXPECT_EQ(button(*view, 6)->text(), "服务7");
}

TEST_F(ServiceShortMenuViewTest, TheIndicatorFollowsDragsAndRest) {
    auto view = menu(7);
    auto& scroll = *view->scrollView();
    auto settle = [&] {
        clock().advance(3);
        platform::RunLoop::main().runOnce();
    };
    // Back past the first page: the indicator stays on the first.
    ASSERT_TRUE(drive::dragScrollView(scroll, platform::Point(-120, 0), true));
    EXPECT_EQ(view->pageControl()->currentPage(), 0);
    settle();
    EXPECT_EQ(scroll.contentOffset().x, 0);
    EXPECT_EQ(view->pageControl()->currentPage(), 0);

    // On to page 2: set as the drag ends, and again where the view comes to rest.
    ASSERT_TRUE(drive::dragScrollView(scroll, platform::Point(200, 0), true));
    EXPECT_EQ(view->pageControl()->currentPage(), 1);
    settle();
    EXPECT_EQ(scroll.contentOffset().x, 375);
    EXPECT_EQ(view->pageControl()->currentPage(), 1);

    // On past the last page: it stays on the last.
    ASSERT_TRUE(drive::dragScrollView(scroll, platform::Point(120, 0), true));
    EXPECT_EQ(view->pageControl()->currentPage(), 1);
    settle();
    EXPECT_EQ(scroll.contentOffset().x, 375);
    EXPECT_EQ(view->pageControl()->currentPage(), 1);

    // Back to the first page.
    ASSERT_TRUE(drive::dragScrollView(scroll, platform::Point(-200, 0), true));
    settle();
    EXPECT_EQ(scroll.contentOffset().x, 0);
    EXPECT_EQ(view->pageControl()->currentPage(), 0);
}

} // namespace
