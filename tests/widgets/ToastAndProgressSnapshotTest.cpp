#include "widgets/NUV_ProgressHUD.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/NUV_StatusbarTips.h"
#include "widgets/NUV_iToast.h"
#include "widgets/NUV_iToastSettings.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::count;
using testsupport::near;

namespace {

// What a translucent colour over an opaque one shows.
Color over(const Color& top, double alpha, const Color& below) {
    return Color::rgba(top.red * alpha + below.red * (1 - alpha), top.green * alpha + below.green * (1 - alpha),
                       top.blue * alpha + below.blue * (1 - alpha));
}

struct Style {
    const char* name;
    int64_t type;
};
constexpr Style kStyles[] = {{"DAY", 0}, {"NIGHT", 1}};

// A screen in a window on the style's list background, with the pango measurer, in each style in turn.
class FeedbackSnapshot : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        window = ui::Window::create();
        screen = ui::ViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    void inEachStyle(const std::function<void(const Style&)>& scene) {
        for (const Style& s : kStyles) {
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
            NUV_Skin::setSkinType(s.type);
            background = *NUV_Skin::color("HangQing_BackColor_ListTable");
            screen->view()->setBackgroundColor(background);
            SCOPED_TRACE(s.name);
            scene(s);
        }
    }
    std::shared_ptr<platform::Image> shoot(ui::View& view, const std::string& variant) {
        auto shot = ui::snapshotImage(view, 2);
        EXPECT_TRUE(shot);
        if (shot) {
            EXPECT_FALSE(testsupport::writeSnapshotPNG(*shot, variant).empty());
        }
        return shot;
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen;
    Color background;
};

} // namespace

TEST_F(FeedbackSnapshot, ToastInTheDayAndTheNightStyle) {
    inEachStyle([&](const Style& s) {
        UQ_ShowMessage::showAutoDisappearAlertView(*screen, std::string("已添加到自选股"));
        auto tag = window->subviews().back();
        const Rect f = tag->frame();
        auto shot = shoot(*window, s.name);
        ASSERT_TRUE(shot);
        // The tag's colour at 0.7 over the page, just inside its rounded corner; the page around it.
        const Color tagColor = over(*NUV_Skin::color("AutoAlert_BackColor_iToast"), 0.7, background);
        EXPECT_TRUE(near(testsupport::at(*shot, f.minX() + 6, f.minY() + 4), tagColor));
        EXPECT_TRUE(near(testsupport::at(*shot, f.minX() - 5, f.minY() - 5), background));
        // The text draws in the toast's font colour.
        const Color ink = over(*NUV_Skin::color("AutoAlert_FontColor_iToast"), 0.7, background);
        EXPECT_GT(count(*shot, f, ink, 0.08), 20);
        // At night the text reads against the tag, and the tag stands apart from the dark page.
        if (s.type == 1) {
            EXPECT_GE(testsupport::contrastRatio(ink, tagColor), 4.5);
            EXPECT_GE(testsupport::contrastRatio(tagColor, background), 1.5);
        }
        clock.advance(3.1);
        EXPECT_EQ(tag->superview(), nullptr);
    });
}

TEST_F(FeedbackSnapshot, StatusTipInTheDayAndTheNightStyle) {
    inEachStyle([&](const Style& s) {
        UQ_ShowMessage::showTipsInStatusBar(*screen, "网络已连接，行情已刷新");
        auto tips = NUV_StatusbarTips::shareInstance();
        auto screenShot = ui::snapshotScreen(2);
        ASSERT_TRUE(screenShot);
        EXPECT_FALSE(testsupport::writeSnapshotPNG(*screenShot, std::string(s.name) + "-screen").empty());
        auto shot = shoot(*tips, s.name);
        ASSERT_TRUE(shot);
        const Color band = *NUV_Skin::color("StatusbarTips_BackColor_Label");
        EXPECT_TRUE(near(testsupport::at(*shot, 3, 10), band));
        EXPECT_TRUE(near(testsupport::at(*shot, 370, 2), band));
        EXPECT_GT(count(*shot, {10, 0, 200, 20}, *NUV_Skin::color("StatusbarTips_FontColor_Label"), 0.08), 20);
        // Over the status bar on the screen, too.
        EXPECT_TRUE(near(testsupport::at(*screenShot, 370, 2), band));
        clock.advance(1.2);
        EXPECT_TRUE(tips->hidden());
    });
}

TEST_F(FeedbackSnapshot, BusyBoxWithTextInTheDayAndTheNightStyle) {
    inEachStyle([&](const Style& s) {
        auto view = screen->view();
        auto hud = NUV_ProgressHUD::create(view, Color::blackColor(), 0.2f, 0, "");
        view->addSubview(hud);
        hud->startAnimatingWithString("正在加载", Color::blackColor(), 0.7f, 0);
        auto shot = shoot(*window, s.name);
        ASSERT_TRUE(shot);
        const Rect box = hud->progressView()->frame();
        EXPECT_EQ(box, Rect(137.5, 293.5, 100, 80));
        const Color boxColor = over(Color::blackColor(), 0.7, background);
        EXPECT_TRUE(near(testsupport::at(*shot, box.minX() + 4, box.maxY() - 4), boxColor));
        EXPECT_TRUE(near(testsupport::at(*shot, box.minX() - 4, box.minY() + 10), background));
        // The white spinner and the white text line.
        EXPECT_GT(count(*shot, {box.minX() + 20, box.minY(), 60, 55}, Color::whiteColor(), 0.25), 20);
        EXPECT_GT(count(*shot, {box.minX(), box.minY() + 55, 100, 20}, Color::whiteColor(), 0.25), 20);
        hud->removeFromSuperview();
    });
}

TEST_F(FeedbackSnapshot, SpinnerOverlayInTheDayAndTheNightStyle) {
    inEachStyle([&](const Style& s) {
        auto view = screen->view();
        NUV_ProgressView::showProgressDialog(std::string("正在提交"), view);
        clock.advance(ui::ProgressOverlay::kFadeDuration);
        auto overlay = NUV_ProgressView::hudInView(view);
        ASSERT_TRUE(overlay);
        auto shot = shoot(*window, s.name);
        ASSERT_TRUE(shot);
        const Rect box = overlay->box()->frame();
        EXPECT_TRUE(
            near(testsupport::at(*shot, box.minX() + 6, box.maxY() - 6), over(Color::blackColor(), 0.8, background)));
        EXPECT_TRUE(near(testsupport::at(*shot, 10, 10), background));
        EXPECT_GT(count(*shot, box, Color::whiteColor(), 0.25), 40);
        NUV_ProgressView::hideAllProgressDialogInView(view);
        clock.advance(ui::ProgressOverlay::kFadeDuration);
        EXPECT_FALSE(NUV_ProgressView::hudInView(view));
    });
}

namespace {
struct Rows : ui::TableViewDataSource {
    int64_t tableViewNumberOfRowsInSection(ui::TableView&, int64_t) override { return 20; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                      const platform::IndexPath& p) override {
        auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string("row"));
        cell->textLabel()->setText("第 " + std::to_string(p.row + 1) + " 行");
        return cell;
    }
};
struct Owner : platform::Object {
    void refresh() {}
};
} // namespace

TEST_F(FeedbackSnapshot, RefreshingHeaderShowsItsImages) {
    auto rows = std::make_shared<Rows>();
    auto owner = std::make_shared<Owner>();
    auto table = ui::TableView::create(Rect(0, 0, 375, 667));
    table->setDataSource(rows);
    screen->view()->addSubview(table);
    auto header = NUV_PullRefresh::headerWithRefreshingTarget(owner, &Owner::refresh);
    ui::RefreshHeader::attach(*table, header);
    header->beginRefreshing();
    clock.advance(0.35);
    auto shot = shoot(*window, "refreshing");
    ASSERT_TRUE(shot);
    // The turning arc in the middle of the opened strip, the first row below it.
    EXPECT_GT(count(*shot, {167.5, 7, 40, 40}, testsupport::hex(0x2B6DE5), 0.2), 20);
    EXPECT_EQ(table->contentOffset(), platform::Point(0, -54));
}
