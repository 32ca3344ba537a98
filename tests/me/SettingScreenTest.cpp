// The broker's settings screen: its rows with their arrows and values, what each row opens, the day and night
// buttons, the rating by system version and store id, feedback with and without an app user, the cache row.

#include "MeScreensFixture.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/settings/TavSettingViewController.h"
#include "net/NUV_Cookie.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/UQ_ClickLikeAlert.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScopedClasses.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_WebViewController.h"

#include <gtest/gtest.h>

using platform::IndexPath;
using platform::Rect;
using platform::Value;
namespace ui = platform::ui;

namespace {

// A screen that other parts of the app provide, standing in under its class name.
class StandIn : public ui::ViewController {
    APP_OBJECT(StandIn, ui::ViewController)
public:
    std::string name;

protected:
    StandIn() = default;
};

constexpr const char* kStandIns[] = {
    "TavSwitchSiteViewController", "TavKLineMAParaViewController", "NUV_MeSysSetSoftAboutViewController",
    "TavAppVersionViewController", "TavAboutUSViewController",     "TavFeedbackViewController"};

class SettingScreenTest : public metest::MeScreensFixture {
protected:
    void SetUp() override {
        MeScreensFixture::SetUp();
        for (const char* name : kStandIns)
            classes.add(name, [n = std::string(name)] {
                auto screen = StandIn::create();
                screen->name = n;
                return std::static_pointer_cast<platform::Object>(screen);
            });
        platform::URLOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        platform::URLOpener::setHandler(nullptr);
        platform::Device::setSystemVersion("12.0");
        MeScreensFixture::TearDown();
    }
    std::shared_ptr<TavSettingViewController> open() {
        screen = push(TavSettingViewController::create());
        return screen;
    }
    std::shared_ptr<ui::TableViewCell> cell(int64_t section, int64_t row) {
        return screen->tableViewCellForRowAtIndexPath(*screen->settingTableView(), IndexPath(section, row));
    }
    static std::string labelText(ui::TableViewCell& cell, int64_t tag) {
        auto label = std::dynamic_pointer_cast<ui::Label>(cell.viewWithTag(tag));
        return label ? label->text() : "<none>";
    }
    void tap(int64_t section, int64_t row) {
        screen->tableViewDidSelectRowAtIndexPath(*screen->settingTableView(), IndexPath(section, row));
        platform::RunLoop::main().runOnce();
    }
    // The class names above the settings screen (stand-ins by the name they stand for).
    std::vector<std::string> pushed() const {
        std::vector<std::string> names;
        auto stack = navigation->viewControllers();
        for (size_t i = 2; i < stack.size(); ++i) {
            auto standIn = std::dynamic_pointer_cast<StandIn>(stack[i]);
            names.push_back(standIn ? standIn->name : stack[i]->className());
        }
        return names;
    }
    void backToSettings() {
        auto stack = navigation->viewControllers();
        navigation->setViewControllers({stack[0], screen}, false);
        if (auto presented = screen->presentedViewController()) screen->dismissViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    static void storeIdParameter(const std::optional<std::string>& value) {
        auto& params = NUV_SettingManager::shareInstance()->paramsArray;
        params.clear();
        auto other = NUV_ParamData::create();
        other->param_name = "hqDefaultRefreshTimes";
        other->param_value = "5000";
        params.push_back(Value(std::static_pointer_cast<platform::Object>(other)));
        if (!value) return;
        auto param = NUV_ParamData::create();
        param->param_name = "appIdOnAppstore";
        param->param_value = *value;
        params.push_back(Value(std::static_pointer_cast<platform::Object>(param)));
    }
    static std::vector<platform::Analytics::Record> baiduEvents() {
        std::vector<platform::Analytics::Record> events;
        for (const auto& record : platform::Analytics::shared()->events())
            if (record.service == "Baidu") events.push_back(record);
        return events;
    }

    testsupport::ScopedClasses classes;
    std::shared_ptr<TavSettingViewController> screen;
    std::vector<std::string> opened;
};

TEST_F(SettingScreenTest, RowsShowTheirArrowsAndValues) {
    NUV_SettingManager::shareInstance()->nRefreshTimer = 5;
    open();
    EXPECT_EQ(screen->title(), "设置");
    EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->settingTableView()), 2);
    // A 375 x 667 screen: the status bar's 20 points and the bar's 44 come off the table.
    EXPECT_EQ(screen->settingTableView()->frame(), (Rect{0, 0, 375, 603}));

    struct Row {
        int64_t section, row;
        const char* title;
        bool arrow;
        std::string value;
    };
    const Row rows[] = {
        {0, 0, "行情刷新", false, "5秒"}, {0, 1, "切换站点", true, ""},     {0, 2, "均线设置", true, ""},
        {0, 3, "清除缓存", false, "0 B"}, {0, 4, "我要评价", false, ""},    {0, 5, "一键换肤", false, ""},
        {1, 0, "操作指引", true, ""},     {1, 1, "版本号", true, "v1.0.0"}, {1, 2, "风险揭示", false, ""},
        {1, 3, "关于我们", true, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        auto c = cell(r.section, r.row);
        EXPECT_EQ(labelText(*c, TavSettingViewController::kTitleLabelTag), r.title);
        EXPECT_EQ(labelText(*c, TavSettingViewController::kValueLabelTag), r.value);
        EXPECT_EQ(c->accessoryType() == ui::TableViewCellAccessoryType::DisclosureIndicator, r.arrow);
    }
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->settingTableView(), 0), 6);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->settingTableView(), 1), 4);

    // The slider: the design's frame, the stored interval, the platform's own thumb, and its value label moved in.
    auto refresh = cell(0, 0);
    auto slider =
        std::dynamic_pointer_cast<ui::Slider>(refresh->viewWithTag(TavSettingViewController::kRefreshSliderTag));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->frame(), (Rect{94, 9, 196, 30}));
    EXPECT_EQ(slider->value(), 5);
    EXPECT_FALSE(slider->thumbTintColor());
    EXPECT_EQ(refresh->viewWithTag(TavSettingViewController::kValueLabelTag)->frame().origin.x, 290);
    EXPECT_EQ(cell(1, 1)->viewWithTag(TavSettingViewController::kValueLabelTag)->frame().origin.x, 270);
}

TEST_F(SettingScreenTest, TheSliderGrowsWithWideScreens) {
    ui::ScopedScreenProfile wide(ui::ScreenProfiles::iPhoneXR());
    open();
    auto slider = cell(0, 0)->viewWithTag(TavSettingViewController::kRefreshSliderTag);
    ASSERT_TRUE(slider);
    // Each value times 414 / 375, truncated.
    EXPECT_EQ(slider->frame(), (Rect{103, 9, 259, 33}));
    // The notch screen keeps 44 points above the bar.
    EXPECT_EQ(screen->settingTableView()->frame().size.height, 896 - 44 - 44);
}

TEST_F(SettingScreenTest, RowsOpenTheirScreens) {
    open();
    struct Tap {
        int64_t section, row;
        std::vector<std::string> pushed;
    };
    const Tap taps[] = {
        {0, 1, {"TavSwitchSiteViewController"}},
        {0, 2, {"TavKLineMAParaViewController"}},
        {1, 1, {"TavAppVersionViewController"}},
        {1, 2, {"NUV_WebViewController"}},
        {1, 3, {"TavAboutUSViewController"}},
        {0, 0, {}},
        {0, 5, {}},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(std::to_string(t.section) + "/" + std::to_string(t.row));
        tap(t.section, t.row);
        EXPECT_EQ(pushed(), t.pushed);
        if (t.pushed == std::vector<std::string>{"NUV_WebViewController"}) {
            auto page = std::dynamic_pointer_cast<NUV_WebViewController>(navigation->topViewController());
            ASSERT_TRUE(page);
            EXPECT_EQ(page->urlPath,
                      "file://" + *platform::Bundle::main()->pathForResource("web/view/RiskAnnounce/fxts", "html"));
            EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        }
        backToSettings();
    }
    // The guide comes up modally.
    tap(1, 0);
    auto guide = std::dynamic_pointer_cast<StandIn>(screen->presentedViewController());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->name, "NUV_MeSysSetSoftAboutViewController");
    EXPECT_TRUE(pushed().empty());
}

TEST_F(SettingScreenTest, SkinButtonsSwitchBothWaysAndTheSelectedOneDoesNothing) {
    for (const std::string from : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(from);
        const bool night = from == "DAY";
        switchSkin(from);
        navigation.reset();
        open();
        cell(0, 5);
        ASSERT_TRUE(screen->nightButton() && screen->dayButton());
        EXPECT_EQ(screen->nightButton()->selected(), !night);
        EXPECT_EQ(screen->dayButton()->selected(), night);

        int posted = 0, newsPosted = 0;
        auto counter = std::make_shared<int>();
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(counter, "Notification_SettingSkin", [&](const platform::Notification&) { ++posted; });
        center.addObserver(counter, NUV_NewsNightThemeManager::kNightModeStateSwitchNotification,
                           [&](const platform::Notification&) { ++newsPosted; });

        // The selected button: nothing stored, nothing posted, the screen stays.
        platform::UserDefaults::standard().set(NUV_SettingKeys::kSKin, Value(int64_t(7)));
        auto& selected = night ? *screen->dayButton() : *screen->nightButton();
        selected.sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        EXPECT_EQ(posted, 0);
        EXPECT_EQ(platform::UserDefaults::standard().integer(NUV_SettingKeys::kSKin), 7);
        EXPECT_EQ(navigation->topViewController(), screen);

        auto& other = night ? *screen->nightButton() : *screen->dayButton();
        other.sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        platform::RunLoop::main().runOnce();
        clock().advance(1);
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(newsPosted, 1);
        EXPECT_EQ(NUV_Skin::skinType(), night ? 1 : 0);
        EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle().value_or(""), night ? "NIGHT" : "DAY");
        EXPECT_EQ(platform::UserDefaults::standard().integer(NUV_SettingKeys::kSKin), night ? 1 : 0);
        EXPECT_EQ(NUV_NewsNightThemeManager::isNightMode(), night);
        EXPECT_NE(navigation->topViewController(), screen);
        center.removeObserver(counter.get());
    }
}

TEST_F(SettingScreenTest, RatingOpensTheStorePageBeforeTenPointZeroPointThreeAndThePromptFromThere) {
    open();
    struct Case {
        const char* system;
        std::optional<std::string> parameter;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"10.0.2", "1190000002", "itms-apps://store.invalid/cn/app/id1190000002?mt=8&action=write-review"},
        {"9.3.5", "1190000002", "itms-apps://store.invalid/cn/app/id1190000002?mt=8&action=write-review"},
        // Without the parameter, or with it empty, the built-in id.
        {"10.0.2", std::nullopt, "itms-apps://store.invalid/cn/app/id1190000001?mt=8&action=write-review"},
        {"9.3.5", "", "itms-apps://store.invalid/cn/app/id1190000001?mt=8&action=write-review"},
        {"10.0.3", "1190000002", std::nullopt},
        {"12.0", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.parameter.value_or("(none)"));
        platform::Device::setSystemVersion(c.system);
        storeIdParameter(c.parameter);
        opened.clear();
        const size_t prompts = platform::ReviewPrompt::shared()->requestCount();
        screen->uq_clickEvaluate();
        if (c.url) {
            EXPECT_EQ(opened, std::vector<std::string>{*c.url});
            EXPECT_EQ(platform::ReviewPrompt::shared()->requestCount(), prompts);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(platform::ReviewPrompt::shared()->requestCount(), prompts + 1);
        }
    }
}

TEST_F(SettingScreenTest, TheRatingRowShowsThePromptWhoseButtonsComeBackHere) {
    open();
    tap(0, 4);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), UQ_ClickLikeAlert::kCommentAlertTag);
}

TEST_F(SettingScreenTest, FeedbackWithoutAnAppUserRegistersThenUploadsTheWatchListAndOpensNoForm) {
    NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
    NUV_ZiXuanDataStroe::reSetZiXuan({Value::dictionary({{"keyCode", "600000"}, {"marketId", 2}, {"group", "自选"}}),
                                      Value::dictionary({{"keyCode", "000001"}, {"marketId", 1}, {"group", "自选"}})});
    open();
    screen->uq_clickFeedBack();
    platform::RunLoop::main().runOnce();
    ASSERT_EQ(pushed(), std::vector<std::string>{"NUV_RegisterViewController"});
    auto registration = std::dynamic_pointer_cast<RegisterScreenSetup>(navigation->topViewController());
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->bTradeInput);
    EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(baiduEvents().empty());

    // The registration ends: the user is known, the screen hears of it and goes back.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    at(0).clearCaptured();
    auto listener = registration->registerDelegate.lock();
    ASSERT_EQ(listener.get(), static_cast<NUV_RegisterViewControllerDelegate*>(screen.get()));
    listener->registerViewControllerComplete();
    advanceAndWaitForReplies(1);
    std::vector<std::string> favors;
    for (const auto& r : at(0).capturedRequests())
        if (r.path.starts_with("/api/system/favor/add"))
            favors.push_back(platform::json::parse(r.body).value()["favors"].asString());
    EXPECT_EQ(favors, std::vector<std::string>{"2:600000,1:000001"});
    EXPECT_EQ(pushed(), std::vector<std::string>{"NUV_RegisterViewController"});
}

TEST_F(SettingScreenTest, FeedbackWithAnAppUserOpensTheFormAndLogsIt) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    open();
    screen->uq_clickFeedBack();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(pushed(), std::vector<std::string>{"TavFeedbackViewController"});
    EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
    EXPECT_FALSE(navigation->lastTransitionAnimated());
    auto events = baiduEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, "home015");
    EXPECT_EQ(events[0].label, "意见反馈");
}

TEST_F(SettingScreenTest, TheCacheRowAsksOnlyWhenThereIsSomethingToClean) {
    open();
    cell(0, 3);
    tap(0, 3);
    EXPECT_FALSE(alertOnScreen());

    ASSERT_TRUE(platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName("KeyBoradHistory.plist"),
                                                 std::string_view(std::string(1025, 'x')))
                    .ok());
    auto row = cell(0, 3);
    EXPECT_EQ(labelText(*row, TavSettingViewController::kValueLabelTag), "1.00 KB");
    tap(0, 3);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 200001);
}

} // namespace
