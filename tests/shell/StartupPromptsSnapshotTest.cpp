#include "shell/NUV_AppOperateGuideView.h"
#include "shell/UQ_ClickLikeAlert.h"
#include "shell/UQ_ShowNoticeView.h"
#include "shell/UQ_UpgradeAlertMiddleView.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using platform::Color;
using platform::Rect;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;

namespace {

struct Style {
    const char* name;
    int64_t skinType;
    Color screen; // what lies under the prompts: the screens' background
};
const Style kStyles[] = {{"DAY", 0, hex(0xF5F6F8)}, {"NIGHT", 1, hex(0x111318)}};

const char* kNote = "自选股支持分组管理，长按即可拖动排序|行情页新增港股通额度|修复已知问题，提升稳定性";

// A colour under a black veil of that opacity.
Color dimmed(const Color& c, double veil) {
    return Color::rgba(c.red * (1 - veil), c.green * (1 - veil), c.blue * (1 - veil));
}

Color skinColor(const char* key) { return *UQ_SkinCollector::colorCollector(key)->uq_color(); }

std::shared_ptr<NUV_AlertView> alertIn(const ui::View& view) {
    for (const auto& v : view.subviews())
        if (auto alert = std::dynamic_pointer_cast<NUV_AlertView>(v)) return alert;
    return nullptr;
}

template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<ui::View>& view) {
    if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
    for (const auto& v : view->subviews())
        if (auto found = findIn<T>(v)) return found;
    return nullptr;
}

// The note alerts of the app: the new-feature information and the two upgrade offers, as their owners build them.
std::shared_ptr<HOLV_AlertView> noteAlert(const std::string& title, double imageOriginY, const std::string& left,
                                          const std::string& right, int64_t tag) {
    auto alert = HOLV_AlertView::createAlertViewWithImageNameWithTexts("", imageOriginY, kNote, title, "", left, right,
                                                                       tag, nullptr);
    alert->bAscend = false;
    alert->alertViewShow();
    return alert;
}

class StartupPromptsSnapshotTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::Device::setScreen({375, 667, 2});
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    void open(const Style& style) {
        if (window) window->setHidden(true);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        window = ui::Window::create();
        window->setBackgroundColor(style.screen);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<platform::Image> shoot(const std::string& scene, const Style& style) {
        clock.advance(0.6);
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        if (shot) path = testsupport::writeSnapshotPNG(*shot, scene + "-" + style.name);
        return shot;
    }
    Rect inWindow(const ui::View& view) const { return view.convertRectToView(view.bounds(), window.get()); }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::string path;
};

} // namespace

TEST_F(StartupPromptsSnapshotTest, NoteAlertsShowTheirLinesOverTheShade) {
    struct Scene {
        const char* name;
        std::function<std::shared_ptr<HOLV_AlertView>()> make;
    };
    const Scene scenes[] = {
        {"new-feature",
         [] {
             return noteAlert(NUV_LocalizedText("nuv_Upgrade_MainTitle2"), design_scale::scaled(-77), "",
                              NUV_LocalizedText("nuv_known"), 10000112);
         }},
        {"upgrade-forced",
         [] {
             return noteAlert(NUV_LocalizedText("nuv_Upgrade_MainTitle"), 0, NUV_LocalizedText("nuv_Upgrade"), "",
                              200003);
         }},
        {"upgrade-optional",
         [] {
             return noteAlert(NUV_LocalizedText("nuv_Upgrade_MainTitle"), 0, NUV_LocalizedText("nuv_NextUpgrade"),
                              NUV_LocalizedText("nuv_Upgrade"), 200004);
         }},
    };
    for (const Style& style : kStyles)
        for (const Scene& scene : scenes) {
            open(style);
            auto alert = scene.make();
            window->addSubview(alert);
            auto shot = shoot(scene.name, style);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(path);
            const Rect panel = inWindow(*alert->displayView());
            auto middle = findIn<UQ_UpgradeAlertMiddleView>(alert);
            ASSERT_TRUE(middle);
            const Rect notes = inWindow(*middle);
            // The screen dimmed around the panel, the panel in its style's colour.
            EXPECT_TRUE(near(testsupport::at(*shot, 4, 4), dimmed(style.screen, 0.7)));
            const Color panelColor = skinColor("FSKLine_Background_Color");
            EXPECT_TRUE(near(testsupport::at(*shot, panel.minX() + 12, panel.minY() + 6), panelColor));
            // The note's lines are written in the panel's body colour, on the panel itself: no row paints a band
            // over the first line, and the fade at the notes' foot melts into the panel where nothing lies under it.
            EXPECT_GT(testsupport::count(*shot, notes, *NUV_Skin::color("AlertView_FontColor_Text_New"), 0.08), 200);
            EXPECT_TRUE(near(testsupport::at(*shot, notes.maxX() - 4, notes.minY() + 4), panelColor));
            EXPECT_TRUE(near(testsupport::at(*shot, panel.minX() + 4, notes.maxY() + 6), panelColor));
            EXPECT_TRUE(near(testsupport::at(*shot, panel.minX() + 4, notes.maxY() - 2), panelColor));
        }
}

TEST_F(StartupPromptsSnapshotTest, NoticeAndRatingPrompts) {
    for (const Style& style : kStyles) {
        open(style);
        auto host = ui::View::create(Rect{0, 0, 375, 667});
        window->addSubview(host);
        auto settings = NUV_SettingManager::shareInstance();
        const double later = (platform::Clock::now().secondsSince1970 + 3600) * 1000;
        settings->noticeArray = {
            platform::Value::dictionary(
                {{"title", "系统升级公告"},
                 {"content", "\u3000\u3000本周六 22:00 至次日 06:00 系统升级，期间暂停交易与行情服务。"},
                 {"validTime", later}}),
            platform::Value::dictionary({{"title", "节前休市提示"},
                                         {"content", "\u3000\u3000节假日休市安排以交易所公告为准。"},
                                         {"validTime", later}})};
        auto notices = UQ_ShowNoticeView::create();
        notices->showNoticeInfor(host);
        auto shot = shoot("notice", style);
        ASSERT_TRUE(shot);
        {
            SCOPED_TRACE(path);
            auto alert = alertIn(*host);
            ASSERT_TRUE(alert);
            const Rect panel = inWindow(*alert->displayView());
            EXPECT_TRUE(near(testsupport::at(*shot, 4, 4), dimmed(style.screen, 0.3)));
            EXPECT_TRUE(near(testsupport::at(*shot, panel.minX() + 12, panel.minY() + 6),
                             skinColor("HangQing_Color_CollectionBackground")));
            // The notices are written in the panel's body colour.
            auto body = findIn<ui::TextView>(alert);
            ASSERT_TRUE(body);
            EXPECT_GT(
                testsupport::count(*shot, inWindow(*body), *NUV_Skin::color("AlertView_FontColor_Text_New"), 0.08),
                200);
            alert->removeFromSuperview();
        }

        open(style);
        auto prompt = UQ_ClickLikeAlert::create();
        prompt->uq_showCommentAlert(nullptr);
        shot = shoot("rating", style);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        auto alert = alertIn(*window);
        ASSERT_TRUE(alert);
        std::shared_ptr<ui::ImageView> picture;
        for (const auto& v : alert->displayView()->subviews())
            if (auto p = std::dynamic_pointer_cast<ui::ImageView>(v); p && p->image()) picture = p;
        ASSERT_TRUE(picture);
        const Rect p = inWindow(*picture);
        // The picture stands in the top band: its bubble in the app's blue, the band beside it in the band's colour.
        EXPECT_EQ(p.size, platform::Size(138, 87));
        EXPECT_TRUE(near(testsupport::at(*shot, p.minX() + 69, p.minY() + 50), hex(0x2B6DE5), 0.03));
        EXPECT_TRUE(near(testsupport::at(*shot, p.minX() - 10, p.minY() + 50),
                         skinColor("AlertView_Color_TopViewBackgroud"), 0.03));
    }
}

TEST_F(StartupPromptsSnapshotTest, GuideFirstAndLastPages) {
    for (const Style& style : kStyles) {
        open(style);
        auto guide = NUV_AppOperateGuideView::create(Rect{0, 0, 375, 667});
        window->addSubview(guide);
        auto shot = shoot("guide-first", style);
        ASSERT_TRUE(shot);
        {
            SCOPED_TRACE(path);
            // The page's pale sky, its card, the current page's blue pill among the dots; the same in both styles.
            EXPECT_TRUE(near(testsupport::at(*shot, 100, 20), hex(0xE9F0FE), 0.03));
            EXPECT_TRUE(near(testsupport::at(*shot, 70, 250), Color::whiteColor(), 0.03));
            EXPECT_TRUE(near(testsupport::at(*shot, 166, 630), hex(0x2B6DE5), 0.05));
        }
        guide->scrollView()->setContentOffset({3 * 375, 0});
        shot = shoot("guide-last", style);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        // The last page's button lies in the quarter that ends the guide.
        EXPECT_TRUE(near(testsupport::at(*shot, 120, 579), hex(0x2B6DE5), 0.03));
        EXPECT_TRUE(inWindow(*guide->dismissButton()).contains({120, 579}));
    }
}
