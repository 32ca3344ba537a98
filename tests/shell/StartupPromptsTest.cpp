#include "shell/NUV_AppOperateGuideView.h"
#include "shell/UQ_ClickLikeAlert.h"
#include "shell/UQ_ShowNoticeView.h"
#include "shell/UQ_UpgradeAlertMiddleCell.h"
#include "shell/UQ_UpgradeAlertMiddleView.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"
#include "support/WidgetFixture.h"
#include "widgets/HOLV_AlertView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using platform::Rect;
using platform::Value;
namespace ui = platform::ui;

namespace {

struct NoticeListener : UQ_ShowNoticeViewDelegate {
    int completions = 0;
    void uq_completeNoticeShow() override { ++completions; }
};

struct RatingListener : UQ_ClickLikeAlertDelegate {
    std::vector<std::string> calls;
    void uq_clickFeedBack() override { calls.push_back("feedback"); }
    void uq_clickEvaluate() override { calls.push_back("evaluate"); }
};

struct GuideListener : NUV_AppOperateGuideViewDelegate {
    int dismissals = 0;
    void dismissAppOperateGuideView() override { ++dismissals; }
};

// Milliseconds since 1970 at an offset in seconds from the test clock's now.
double msFromNow(double seconds) { return (platform::Clock::now().secondsSince1970 + seconds) * 1000; }

Value notice(const std::string& title, const std::string& content, const Value& validTime) {
    return Value::dictionary({{"title", title}, {"content", content}, {"validTime", validTime}});
}

std::shared_ptr<NUV_AlertView> alertIn(const ui::View& view) {
    for (const auto& v : view.subviews())
        if (auto alert = std::dynamic_pointer_cast<NUV_AlertView>(v)) return alert;
    return nullptr;
}

bool showsText(const ui::View& view, const std::string& text) {
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && label->text() == text) return true;
    if (auto textView = dynamic_cast<const ui::TextView*>(&view); textView && textView->text() == text) return true;
    for (const auto& v : view.subviews())
        if (showsText(*v, text)) return true;
    return false;
}

std::shared_ptr<ui::Button> button(const NUV_AlertView& alert, int64_t tag) {
    return std::dynamic_pointer_cast<ui::Button>(alert.displayView()->viewWithTag(tag));
}

class StartupPromptsTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        host = ui::View::create(Rect{0, 0, 375, 667});
        window->addSubview(host);
    }

    platform::TestClock clock; // 2026-03-02 09:00 in Shanghai
    std::shared_ptr<ui::View> host;
};

} // namespace

TEST_F(StartupPromptsTest, NoticeTextJoinsTheValidNoticesOncePerDay) {
    struct Case {
        const char* name;
        platform::ValueArray notices;
        std::string noticeDate;
        std::string text;
    };
    const Value later(msFromNow(3600));
    const std::vector<Case> cases = {
        {"two valid, joined with no break, ideographic spaces widened",
         {notice("停牌公告", "\u3000\u3000今日停牌", later), notice("交易提示", "节前休市", Value(msFromNow(60)))},
         "",
         "停牌公告\n    今日停牌交易提示\n节前休市"},
        {"an expired one left out",
         {notice("旧", "过期", Value(msFromNow(-1))), notice("新", "有效", later)},
         "",
         "新\n有效"},
        {"validity as text", {notice("甲", "乙", Value(std::to_string(int64_t(msFromNow(60)))))}, "", "甲\n乙"},
        {"validity ending now is over", {notice("甲", "乙", Value(msFromNow(0)))}, "", ""},
        {"entries without keys skipped", {Value::dictionary(), Value("text"), notice("甲", "乙", later)}, "", "甲\n乙"},
        {"shown yesterday", {notice("甲", "乙", later)}, "20260301", "甲\n乙"},
        {"shown today", {notice("甲", "乙", later)}, "20260302", ""},
        {"a stored day after today", {notice("甲", "乙", later)}, "20260303", ""},
        {"none", {}, "", ""},
    };
    auto settings = NUV_SettingManager::shareInstance();
    for (const Case& c : cases) {
        settings->noticeArray = c.notices;
        settings->noticeDate = c.noticeDate;
        EXPECT_EQ(UQ_ShowNoticeView::create()->getTextContent(), c.text) << c.name;
    }
}

TEST_F(StartupPromptsTest, NoticeAlertTellsTheDelegateWhenClosed) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->noticeArray = {notice("停牌公告", "今日停牌", Value(msFromNow(60)))};
    auto listener = std::make_shared<NoticeListener>();
    auto notices = UQ_ShowNoticeView::create();
    notices->uq_delegate = listener;
    notices->showNoticeInfor(host);

    auto alert = alertIn(*host);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), UQ_ShowNoticeView::kNoticeAlertTag);
    EXPECT_TRUE(showsText(*alert, "公告信息"));
    EXPECT_TRUE(showsText(*alert, "停牌公告\n今日停牌"));
    EXPECT_EQ(listener->completions, 0);
    // Its one button reads "I know" and closes it.
    auto known = button(*alert, NUV_AlertView::kSingleButtonTag);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->titleForState(ui::ControlStateNormal), "我知道了");
    clock.advance(0.5);
    ASSERT_TRUE(ui::drive::tap(*known));
    clock.advance(0.5);
    EXPECT_FALSE(alert->superview());
    EXPECT_EQ(listener->completions, 1);
}

TEST_F(StartupPromptsTest, NoNoticeToShowTellsTheDelegateAtOnce) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->noticeArray = {notice("甲", "乙", Value(msFromNow(60)))};
    settings->noticeDate = "20260302";
    auto listener = std::make_shared<NoticeListener>();
    auto notices = UQ_ShowNoticeView::create();
    notices->uq_delegate = listener;
    notices->showNoticeInfor(host);
    EXPECT_EQ(listener->completions, 1);
    EXPECT_FALSE(alertIn(*host));
}

TEST_F(StartupPromptsTest, UpgradeNoteRowsAreTheLinesWithTheirMeasuredHeights) {
    // Fixed metrics: a wide character is 14 points in the 14-point font, a line 16.8 high; the text wraps within
    // the screen width less 168 (scaled), and a row adds 5 (scaled).
    struct Case {
        double screenWidth;
        std::string text;
        std::vector<double> rowHeights;
    };
    const std::string fourteen = "一二三四五六七八九十一二三四"; // 196 points: one line from 207 up
    const std::string sixteen = fourteen + "五六";               // 224 points
    const std::vector<Case> cases = {
        {375, "修复已知问题", {16.8 + 5}},
        {375, fourteen + "|" + sixteen + "|", {16.8 + 5, 2 * 16.8 + 5, 5}},
        {320, fourteen, {2 * 16.8 + 5}}, // 152 points wide, nothing scaled
        {414, sixteen, {16.8 + 5}},      // 414 - 185 = 229 points wide, the row still 5 more
    };
    for (const Case& c : cases) {
        platform::Device::setScreen({c.screenWidth, 736, 2});
        const double s168 = c.screenWidth < 375 ? 168 : std::trunc(c.screenWidth / 375 * 168);
        auto middle = UQ_UpgradeAlertMiddleView::create();
        middle->createUpgradeAlertMiddleView({0, 0, 265, 85}, c.text);
        auto table = middle->tableView();
        ASSERT_EQ(table->numberOfRowsInSection(0), int64_t(c.rowHeights.size())) << c.text;
        for (size_t row = 0; row < c.rowHeights.size(); ++row) {
            const auto path = platform::IndexPath::forRow(int64_t(row), 0);
            EXPECT_NEAR(table->rectForRowAtIndexPath(path).size.height, c.rowHeights[row], 1e-9)
                << c.screenWidth << " row " << row;
            auto cell = std::dynamic_pointer_cast<UQ_UpgradeAlertMiddleCell>(
                middle->tableViewCellForRowAtIndexPath(*table, path));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->reuseIdentifier(), "Cell");
            EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
            // The label has the measured height and wraps in the width it was measured in.
            EXPECT_NEAR(cell->titleLabel->frame().size.height, c.rowHeights[row] - 5, 1e-9);
            EXPECT_EQ(cell->titleLabel->frame().size.width, c.screenWidth - s168);
        }
        // The shade along the bottom edge, under the rows.
        auto shade = std::dynamic_pointer_cast<ui::ImageView>(middle->subviews().front());
        ASSERT_TRUE(shade);
        EXPECT_TRUE(shade->image());
        const double s15 = c.screenWidth < 375 ? 15 : std::trunc(c.screenWidth / 375 * 15);
        EXPECT_EQ(shade->frame(), Rect(0, 85 - s15, 265, s15));
    }
}

TEST_F(StartupPromptsTest, RatingPromptHandsTheAnswerToItsDelegate) {
    struct Case {
        int64_t buttonTag;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {NUV_AlertView::kFirstStackedButtonTag, {"evaluate"}},
        {NUV_AlertView::kSecondStackedButtonTag, {"feedback"}},
        {NUV_AlertView::kCancelStackedButtonTag, {}},
    };
    auto settings = NUV_SettingManager::shareInstance();
    for (const Case& c : cases) {
        settings->commentDate = "20260301";
        settings->writeUserDefaultDataWithKey("commentDate");
        auto listener = std::make_shared<RatingListener>();
        {
            auto prompt = UQ_ClickLikeAlert::create();
            prompt->uq_delegate = listener;
            prompt->uq_showCommentAlert(host);
        } // the alert keeps its prompt
        EXPECT_EQ(settings->commentDate, "");
        EXPECT_EQ(platform::UserDefaults::standard().string("commentDate"), "");
        // On the window, not in the view it was given.
        EXPECT_FALSE(alertIn(*host));
        auto alert = alertIn(*window);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), UQ_ClickLikeAlert::kCommentAlertTag);
        EXPECT_TRUE(showsText(*alert, "喜欢我们的应用吗？"));
        EXPECT_EQ(button(*alert, c.buttonTag)->titleForState(ui::ControlStateNormal),
                  c.buttonTag == NUV_AlertView::kFirstStackedButtonTag    ? "给个好评"
                  : c.buttonTag == NUV_AlertView::kSecondStackedButtonTag ? "我要吐槽"
                                                                          : "以后再说");
        clock.advance(0.5);
        ASSERT_TRUE(ui::drive::tap(*button(*alert, c.buttonTag)));
        clock.advance(0.5);
        EXPECT_EQ(listener->calls, c.calls) << c.buttonTag;
        EXPECT_FALSE(alert->superview());
    }
}

TEST_F(StartupPromptsTest, RatingPromptWithoutADelegateOnlyCloses) {
    auto prompt = UQ_ClickLikeAlert::create();
    {
        auto listener = std::make_shared<RatingListener>();
        prompt->uq_delegate = listener;
    }
    prompt->uq_showCommentAlert(host);
    auto alert = alertIn(*window);
    ASSERT_TRUE(alert);
    clock.advance(0.5);
    ASSERT_TRUE(ui::drive::tap(*button(*alert, NUV_AlertView::kFirstStackedButtonTag)));
    clock.advance(0.5);
    EXPECT_FALSE(alert->superview());
}

TEST_F(StartupPromptsTest, GuideWithoutPanelEntriesShowsTheFourAppPages) {
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    auto guide = NUV_AppOperateGuideView::create(Rect{0, 0, 375, 667});
    EXPECT_EQ(guide->pageImageNames(),
              (std::vector<std::string>{"operateGuide0", "operateGuide1", "operateGuide2", "operateGuide3"}));
    auto scroll = guide->scrollView();
    EXPECT_EQ(scroll->frame(), Rect(0, 0, 375, 667));
    EXPECT_TRUE(scroll->pagingEnabled());
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
    EXPECT_EQ(scroll->contentSize(), platform::Size(4 * 375, 667));
    std::vector<Rect> pages;
    for (const auto& v : scroll->subviews())
        if (auto page = std::dynamic_pointer_cast<ui::ImageView>(v)) {
            EXPECT_TRUE(page->image());
            pages.push_back(page->frame());
        }
    EXPECT_EQ(pages,
              (std::vector<Rect>{{0, 0, 375, 667}, {375, 0, 375, 667}, {750, 0, 375, 667}, {1125, 0, 375, 667}}));
    EXPECT_EQ(guide->dismissButton()->frame(), Rect(1125, 667 * 0.75, 375, 667 * 0.25));
}

TEST_F(StartupPromptsTest, GuideTakesThePanelIconsAndTheTallScreenVariants) {
    // A bundle whose page configuration lists two guide pages, the second under a name the bundle lacks, so its
    // picture comes from the icon folder.
    testsupport::TempFolder bundle;
    const std::string pageConfig = R"({"NUV_Oper_Guide": [{"functionCode": "NUV_Guide", "iconUrlNor": "guideA.png"},)"
                                   R"( {"functionCode": "NUV_Guide", "iconUrlNor": "guideB"}]})";
    ASSERT_TRUE(platform::files::writeAtomically(bundle.path() + "/app-ui-online-otherpage.json", pageConfig).ok());
    platform::Bundle::setMainBundlePath(bundle.path());
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    const std::string icons = NUV_PublicMethod::getDocumentPathWithFileName(NUV_ConfigManager::kPicDir);
    ASSERT_TRUE(platform::files::createDirectories(icons).ok());
    for (const char* name : {"guideA.png", "guideAiphonex.png", "guideB"})
        ASSERT_TRUE(
            platform::files::copyItem(testsupport::sourcePath("/resources/GongGaoImage1@2x.png"), icons + "/" + name)
                .ok());

    struct Case {
        platform::ScreenProfile screen;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {{375, 667, 2}, {icons + "/guideA.png", icons + "/guideB"}},
        {{375, 812, 3}, {icons + "/guideAiphonex.png", icons + "/guideB"}},
        {{812, 375, 3}, {icons + "/guideAiphonex.png", icons + "/guideB"}},
        {{414, 896, 3}, {icons + "/guideAiphonex.png", icons + "/guideB"}},
        {{414, 736, 3}, {icons + "/guideA.png", icons + "/guideB"}},
    };
    for (const Case& c : cases) {
        platform::Device::setScreen(c.screen);
        auto guide = NUV_AppOperateGuideView::create(Rect{0, 0, c.screen.width, c.screen.height});
        EXPECT_EQ(guide->pageImageNames(), c.names) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(guide->scrollView()->contentSize().width, 2 * c.screen.width);
        for (const auto& v : guide->scrollView()->subviews())
            if (auto page = std::dynamic_pointer_cast<ui::ImageView>(v)) {
                EXPECT_TRUE(page->image());
                // Upright the art fills the page (a taller screen loses a little of its sides, no black bands);
                // on its side it shows whole.
                EXPECT_EQ(page->contentMode(), c.screen.height > c.screen.width ? ui::ContentMode::ScaleAspectFill
                                                                                : ui::ContentMode::ScaleAspectFit);
                EXPECT_TRUE(page->clipsToBounds());
            }
        EXPECT_EQ(guide->dismissButton()->frame(),
                  Rect(c.screen.width, c.screen.height * 0.75, c.screen.width, c.screen.height * 0.25));
    }
}

TEST_F(StartupPromptsTest, GuideLastPageButtonCallsTheDelegateAndStays) {
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    auto listener = std::make_shared<GuideListener>();
    auto guide = NUV_AppOperateGuideView::create(Rect{0, 0, 375, 667});
    guide->delegate = listener;
    host->addSubview(guide);
    // Swiped to the last page, where the button covers the lower quarter.
    guide->scrollView()->setContentOffset({3 * 375, 0});
    platform::RunLoop::main().runOnce();
    ui::drive::tapAt(window, {187, 640});
    EXPECT_EQ(listener->dismissals, 1);
    EXPECT_EQ(guide->superview(), host);
    // Above the button the page takes no tap.
    ui::drive::tapAt(window, {187, 300});
    EXPECT_EQ(listener->dismissals, 1);
}
