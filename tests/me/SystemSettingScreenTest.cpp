// The framework settings screen: sections from the configuration filtered by the function-identifier table, the
// rows' controls and values, the sliders with their events, message 14 on leaving, the language and skin choices,
// the cache row, the help pages and the back transition.

#include "MeScreensFixture.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/MeBackTransition.h"
#include "me/settings/NUV_MeSystemSettingViewController.h"
#include "me/settings/PrivacyPolicyPage.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/ShellNames.h"
#include "shell/language/NUV_LanguageManager.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_BaseTextViewController.h"

#include <gtest/gtest.h>

using platform::IndexPath;
using platform::Rect;
using platform::Value;
namespace ui = platform::ui;
using Screen = NUV_MeSystemSettingViewController;

namespace {

class StandIn : public ui::ViewController {
    APP_OBJECT(StandIn, ui::ViewController)
public:
    std::string name;

protected:
    StandIn() = default;
};

constexpr const char* kStandIns[] = {"NUV_MeSysSetPushSetViewController", "NUV_MeSysSetAboutUsViewController",
                                     "NUV_MeSysSetSoftAboutViewController"};

struct Router : BaseViewControllerDelegate {
    std::vector<int64_t> messages;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const Value&, int64_t msgID, int32_t frame) override {
        if (frame == 7) messages.push_back(msgID);
    }
};

class SystemSettingScreenTest : public metest::MeScreensFixture {
protected:
    void SetUp() override {
        MeScreensFixture::SetUp();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        for (const char* name : kStandIns)
            classes.add(name, [n = std::string(name)] {
                auto screen = StandIn::create();
                screen->name = n;
                return std::static_pointer_cast<platform::Object>(screen);
            });
    }
    std::shared_ptr<Screen> open() {
        screen = Screen::create();
        screen->setTitle("系统设置");
        screen->setHidesBottomBarWhenPushed(true);
        push(screen);
        screen->setBaseDelegate(router);
        return screen;
    }
    // Reads a page configuration of the test's own in place of the app's.
    void useConfiguration(const std::string& json) {
        const std::string folder = NUV_PublicMethod::getCachesPathWithFileName("configuration-bundle");
        ASSERT_TRUE(platform::files::createDirectories(folder).ok());
        ASSERT_TRUE(
            platform::files::writeAtomically(folder + "/" + NUV_ConfigManager::kOnlineFileName, std::string_view(json))
                .ok());
        platform::Bundle::setMainBundlePath(folder);
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    }
    static std::vector<std::string> keys(const platform::ValueArray& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(NUV_ConfigManager::functionFunKey(e).value_or("?"));
        return out;
    }
    // The row of the function key: its index path.
    IndexPath rowOf(const std::string& key) {
        const auto& sections = screen->sourceFuncArr();
        for (size_t s = 0; s < sections.size(); ++s)
            for (size_t r = 0; r < sections[s].size(); ++r)
                if (NUV_ConfigManager::functionFunKey(sections[s][r]) == key) return IndexPath(int64_t(s), int64_t(r));
        ADD_FAILURE() << key;
        return IndexPath(0, 0);
    }
    // The row's cell as the table shows it.
    std::shared_ptr<ui::TableViewCell> cell(const std::string& key) {
        const auto path = rowOf(key);
        screen->settingTableView()->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
        platform::RunLoop::main().runOnce();
        return screen->settingTableView()->cellForRowAtIndexPath(path);
    }
    static std::string labelText(const std::shared_ptr<ui::TableViewCell>& cell, int64_t tag) {
        auto label = cell ? std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(tag)) : nullptr;
        return label ? label->text() : "<none>";
    }
    void tap(const std::string& key) {
        screen->tableViewDidSelectRowAtIndexPath(*screen->settingTableView(), rowOf(key));
        platform::RunLoop::main().runOnce();
    }
    static std::shared_ptr<ui::ActionSheet> sheetOnScreen() {
        for (const auto& alert : ui::SystemAlertView::visibleAlerts())
            if (auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(alert)) return sheet;
        return nullptr;
    }
    static std::vector<platform::Analytics::Record> events() { return platform::Analytics::shared()->events(); }
    static bool recorded(const std::string& id) {
        for (const auto& e : events())
            if (e.id == id) return true;
        return false;
    }
    int counting(const std::string& name, const std::shared_ptr<int>& owner, int& count) {
        platform::NotificationCenter::defaultCenter().addObserver(owner, name,
                                                                  [&count](const platform::Notification&) { ++count; });
        return 0;
    }

    testsupport::ScopedClasses classes;
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<Screen> screen;
};

TEST_F(SystemSettingScreenTest, TheAppsConfigurationGivesTwoSectionsOfSupportedRows) {
    open();
    EXPECT_EQ(keys(screen->headerTitleArr()), (std::vector<std::string>{"SystemSet_BaseSet", "SystemSet_Help"}));
    ASSERT_EQ(screen->sourceFuncArr().size(), 2u);
    EXPECT_EQ(keys(screen->sourceFuncArr()[0]),
              (std::vector<std::string>{Screen::kHQRefresh, Screen::kTradeOutTime, Screen::kSwitchNightMode,
                                        Screen::kSwithSite, Screen::kSkin, Screen::kLanguage, Screen::kPushSet,
                                        Screen::kCleanCashe, Screen::kSetKLineMALine}));
    EXPECT_EQ(keys(screen->sourceFuncArr()[1]),
              (std::vector<std::string>{Screen::kOperateGuide, Screen::kAboutUs, Screen::kDisclaimer}));
    // The opener's title stays; the table fills the screen under the bar.
    EXPECT_EQ(screen->title(), "系统设置");
    EXPECT_EQ(screen->settingTableView()->frame(), (Rect{0, 0, 375, 603}));
}

TEST_F(SystemSettingScreenTest, ALanguageSwitchNamesTheScreenAgainFromItsListEntry) {
    open();
    screen->titleEntry = platform::Value::dictionary(
        {{"functionCode", "NUV_SystemSet"}, {"simpleName", "系统设置"}, {"traditionalName", "系統設置"}});
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    platform::NotificationCenter::defaultCenter().post(shell_names::kSettingLanguage);
    EXPECT_EQ(screen->title(), "系統設置");
    NUV_LanguageManager::setUserlanguage("zh-Hans");
    platform::NotificationCenter::defaultCenter().post(shell_names::kSettingLanguage);
    EXPECT_EQ(screen->title(), "系统设置");
}

TEST_F(SystemSettingScreenTest, UnsupportedRowsAreDroppedAndAGroupLeftEmptyGoes) {
    useConfiguration(R"({"version": "1",
        "NUV_SystemSet_FunctionList": [
            {"functionCode": "G1", "simpleName": "一", "traditionalName": "一"},
            {"functionCode": "G2", "simpleName": "二", "traditionalName": "二"},
            {"functionCode": "G3", "simpleName": "三", "traditionalName": "三"},
            {"functionCode": "G4", "simpleName": "四", "traditionalName": "四"}],
        "G1": [{"functionCode": "SystemSet_BaseSet_HQRefresh", "simpleName": "行情刷新"},
               {"functionCode": "SystemSet_Unknown", "simpleName": "未知"},
               {"functionCode": "SystemSet_BaseSet_Skin", "simpleName": "皮肤"}],
        "G2": [{"functionCode": "Nope_1", "simpleName": "甲"}, {"functionCode": "Nope_2", "simpleName": "乙"}],
        "G4": [{"functionCode": "NUV_WebPageWithHead", "simpleName": "常见问题", "webUrl": "https://help.invalid/q"}]})");
    open();
    EXPECT_EQ(keys(screen->headerTitleArr()), (std::vector<std::string>{"G1", "G4"}));
    ASSERT_EQ(screen->sourceFuncArr().size(), 2u);
    EXPECT_EQ(keys(screen->sourceFuncArr()[0]), (std::vector<std::string>{Screen::kHQRefresh, Screen::kSkin}));
    EXPECT_EQ(keys(screen->sourceFuncArr()[1]), std::vector<std::string>{Screen::kWebPageWithHead});

    // Should an unknown key reach the tap handling, a toast says so and nothing opens.
    screen->selectTableCellToSubFun(Value::dictionary({{"functionCode", "Nope_1"}}));
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(events().empty());
}

TEST_F(SystemSettingScreenTest, AnEmptyConfigurationGivesAnEmptyTable) {
    useConfiguration(R"({"version": "1", "NUV_SystemSet_FunctionList": []})");
    open();
    EXPECT_TRUE(screen->sourceFuncArr().empty());
    EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->settingTableView()), 0);
}

TEST_F(SystemSettingScreenTest, RowsShowTheirControlsAndValues) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->nRefreshTimer = 0;
    settings->nTradeTimeout = 10;
    open();
    struct Row {
        const char* key;
        std::string title, value;
    };
    const Row rows[] = {
        {Screen::kHQRefresh, "行情刷新", NUV_LocalizedText("nuv_Manually_Refresh")},
        {Screen::kTradeOutTime, "交易超时", "10" + NUV_LocalizedText("nuv_Unit_Min")},
        {Screen::kSwitchNightMode, "夜间模式", ""},
        {Screen::kSkin, "皮肤设置", "白天"},
        {Screen::kLanguage, "语言设置", "简体中文"},
        {Screen::kCleanCashe, "清除缓存", "0 B"},
        {Screen::kAboutUs, "关于我们", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        auto c = cell(r.key);
        ASSERT_TRUE(c);
        EXPECT_EQ(labelText(c, Screen::kTitleLabelTag), r.title);
        EXPECT_EQ(labelText(c, Screen::kValueLabelTag), r.value);
    }
    // Sliders: the design frame, their values, colours and the skin's thumb.
    auto trade = std::dynamic_pointer_cast<ui::Slider>(cell(Screen::kTradeOutTime)->viewWithTag(11002));
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->frame(), (Rect{90, 7, 150, 30}));
    EXPECT_EQ(trade->value(), 10);
    EXPECT_EQ(trade->minimumTrackTintColor(), NUV_Skin::color("Me_Color_SystemSetting_Slider_TintNColor"));
    EXPECT_EQ(trade->maximumTrackTintColor(), NUV_Skin::color("Me_Color_SystemSetting_Slider_TintColor"));
    ASSERT_TRUE(trade->thumbImageForState(ui::ControlStateNormal));
    EXPECT_EQ(trade->thumbImageForState(ui::ControlStateNormal)->size(),
              (platform::Size{NUV_Skin::FontSize("FontSize_9"), NUV_Skin::FontSize("FontSize_9")}));
    // The night switch is the row's accessory, off by day; arrow rows carry the drawn arrow.
    auto night = std::dynamic_pointer_cast<ui::Switch>(cell(Screen::kSwitchNightMode)->accessoryView());
    ASSERT_TRUE(night);
    EXPECT_FALSE(night->on());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ImageView>(cell(Screen::kSkin)->accessoryView()));
    // A separator under every row but a section's last.
    EXPECT_TRUE(cell(Screen::kSkin)->viewWithTag(Screen::kSeparatorTag));
    auto last = cell(Screen::kDisclaimer);
    auto lastLine = last->viewWithTag(Screen::kSeparatorTag);
    EXPECT_TRUE(!lastLine || lastLine->hidden());

    // English reads as simplified Chinese.
    NUV_LanguageManager::setUserlanguage("en");
    EXPECT_EQ(labelText(screen->tableViewCellForRowAtIndexPath(*screen->settingTableView(), rowOf(Screen::kLanguage)),
                        Screen::kValueLabelTag),
              "简体中文");
}

TEST_F(SystemSettingScreenTest, BothSlidersStoreTheirValuesAndRecordTheirEvents) {
    open();
    struct Move {
        const char* key;
        int64_t tag;
        float value;
        int64_t stored;
        const char* event;
        const char* type;
    };
    const Move moves[] = {
        {Screen::kHQRefresh, 11001, 12.7f, 12, "mode_wo_SystemSet_BaseSet_HQRefresh", "refresh"},
        {Screen::kTradeOutTime, 11002, 29.9f, 29, "mode_wo_SystemSet_BaseSet_TradeOutTime", "tradetimeout"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.key);
        platform::Analytics::shared()->clear();
        auto c = cell(m.key);
        auto slider = std::dynamic_pointer_cast<ui::Slider>(c->viewWithTag(m.tag));
        ASSERT_TRUE(slider);
        slider->setValue(m.value);
        slider->sendActionsForControlEvents(ui::ControlEventValueChanged);
        auto settings = NUV_SettingManager::shareInstance();
        EXPECT_EQ(m.tag == 11001 ? settings->nRefreshTimer : settings->nTradeTimeout, m.stored);
        const auto recordedEvents = events();
        ASSERT_EQ(recordedEvents.size(), 1u);
        EXPECT_EQ(recordedEvents[0].id, m.event);
        EXPECT_EQ(recordedEvents[0].attributes.at("type").asString(), m.type);
        EXPECT_EQ(recordedEvents[0].label, std::to_string(m.stored));
    }
}

TEST_F(SystemSettingScreenTest, MessageFourteenGoesAtEveryDisappearanceAfterARefreshMove) {
    open();
    // Leaving for a sub-screen before any move sends nothing.
    tap(Screen::kPushSet);
    EXPECT_TRUE(router->messages.empty());
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();

    auto slider = std::dynamic_pointer_cast<ui::Slider>(cell(Screen::kHQRefresh)->viewWithTag(11001));
    ASSERT_TRUE(slider);
    slider->setValue(8);
    slider->sendActionsForControlEvents(ui::ControlEventValueChanged);
    tap(Screen::kPushSet);
    EXPECT_EQ(router->messages, std::vector<int64_t>{14});
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(router->messages, (std::vector<int64_t>{14, 14}));
}

TEST_F(SystemSettingScreenTest, TheLanguageSheetSwitchesToTraditionalAndEveryTextFollows) {
    open();
    auto owner = std::make_shared<int>();
    int posted = 0;
    counting("Notification_SettingLanguage", owner, posted);
    tap(Screen::kLanguage);
    auto sheet = sheetOnScreen();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), Screen::kLanguageSheetTag);
    EXPECT_EQ(sheet->numberOfButtons(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "简体中文");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "繁體中文");
    EXPECT_TRUE(recorded("mode_wo_SystemSet_BaseSet_Language"));

    sheet->clickButtonAtIndex(1);
    platform::RunLoop::main().runOnce();
    clock().advance(1);
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), "zh-Hant");
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(recorded("mode_wo_SystemSet_BaseSet_Language_Traditional_Chinese"));
    EXPECT_EQ(labelText(cell(Screen::kLanguage), Screen::kValueLabelTag), "繁體中文");
    EXPECT_EQ(labelText(cell(Screen::kTradeOutTime), Screen::kTitleLabelTag), "交易超時");
    EXPECT_EQ(labelText(cell(Screen::kCleanCashe), Screen::kTitleLabelTag), "清除緩存");
    EXPECT_EQ(labelText(cell(Screen::kSkin), Screen::kValueLabelTag), NUV_LocalizedText("nuv_Skin1"));
    EXPECT_EQ(navigation->topViewController(), screen);
    platform::NotificationCenter::defaultCenter().removeObserver(owner.get());
}

TEST_F(SystemSettingScreenTest, TheSkinSheetAndTheNightSwitchSwitchBothWays) {
    open();
    auto owner = std::make_shared<int>();
    int skinPosted = 0, newsPosted = 0;
    counting("Notification_SettingSkin", owner, skinPosted);
    counting(NUV_NewsNightThemeManager::kNightModeStateSwitchNotification, owner, newsPosted);
    auto expectSkin = [&](bool night, int times) {
        EXPECT_EQ(NUV_Skin::skinType(), night ? 1 : 0);
        EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), night ? "NIGHT" : "DAY");
        EXPECT_EQ(platform::UserDefaults::standard().integer(NUV_SettingKeys::kSKin), night ? 1 : 0);
        EXPECT_EQ(NUV_NewsNightThemeManager::isNightMode(), night);
        EXPECT_EQ(skinPosted, times);
        EXPECT_EQ(newsPosted, times);
        // The rebuilt rows show the skin in force.
        auto nightSwitch = std::dynamic_pointer_cast<ui::Switch>(cell(Screen::kSwitchNightMode)->accessoryView());
        ASSERT_TRUE(nightSwitch);
        EXPECT_EQ(nightSwitch->on(), night);
        EXPECT_EQ(labelText(cell(Screen::kSkin), Screen::kValueLabelTag), night ? "夜间" : "白天");
    };

    tap(Screen::kSkin);
    auto sheet = sheetOnScreen();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), Screen::kSkinSheetTag);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), NUV_LocalizedText("nuv_Skin0"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), NUV_LocalizedText("nuv_Skin0_HOLV"));
    EXPECT_TRUE(recorded("mode_wo_SystemSet_BaseSet_Skin"));
    sheet->clickButtonAtIndex(1);
    platform::RunLoop::main().runOnce();
    clock().advance(1);
    expectSkin(true, 1);

    tap(Screen::kSkin);
    ASSERT_TRUE(sheetOnScreen());
    sheetOnScreen()->clickButtonAtIndex(0);
    platform::RunLoop::main().runOnce();
    clock().advance(1);
    expectSkin(false, 2);

    auto nightSwitch = std::dynamic_pointer_cast<ui::Switch>(cell(Screen::kSwitchNightMode)->accessoryView());
    nightSwitch->setOn(true);
    nightSwitch->sendActionsForControlEvents(ui::ControlEventValueChanged);
    platform::RunLoop::main().runOnce();
    expectSkin(true, 3);
    nightSwitch = std::dynamic_pointer_cast<ui::Switch>(cell(Screen::kSwitchNightMode)->accessoryView());
    nightSwitch->setOn(false);
    nightSwitch->sendActionsForControlEvents(ui::ControlEventValueChanged);
    platform::RunLoop::main().runOnce();
    expectSkin(false, 4);
    EXPECT_EQ(navigation->topViewController(), screen);
    platform::NotificationCenter::defaultCenter().removeObserver(owner.get());
}

TEST_F(SystemSettingScreenTest, AZeroCacheRecordsTheEventAndAsksNothing) {
    open();
    cell(Screen::kCleanCashe);
    tap(Screen::kCleanCashe);
    EXPECT_TRUE(recorded("mode_wo_SystemSet_BaseSet_CleanCashe"));
    EXPECT_FALSE(alertOnScreen());

    ASSERT_TRUE(platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName("KeyBoradHistory.plist"),
                                                 std::string_view(std::string(2048, 'x')))
                    .ok());
    // The size is worked out as the row is built.
    screen->settingTableView()->reloadData();
    EXPECT_EQ(labelText(cell(Screen::kCleanCashe), Screen::kValueLabelTag), "2.00 KB");
    tap(Screen::kCleanCashe);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 200001);
}

TEST_F(SystemSettingScreenTest, RowsOpenTheirScreensTitledWithTheRowsName) {
    open();
    struct Tap {
        const char* key;
        const char* opened;
        const char* title;
        bool hidesBottomBar;
        bool event;
    };
    const Tap taps[] = {
        {Screen::kSwithSite, "NUV_MeSysSetSwitchSiteViewController", "切换站点", true, true},
        {Screen::kPushSet, "NUV_MeSysSetPushSetViewController", "推送设置", false, true},
        {Screen::kSetKLineMALine, "NUV_MeSysSetKlineMALineViewController", "均线设置", true, false},
        {Screen::kAboutUs, "NUV_MeSysSetAboutUsViewController", "关于我们", true, true},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.key);
        platform::Analytics::shared()->clear();
        tap(t.key);
        auto top = navigation->topViewController();
        ASSERT_NE(top, screen);
        auto standIn = std::dynamic_pointer_cast<StandIn>(top);
        EXPECT_EQ(standIn ? standIn->name : top->className(), t.opened);
        EXPECT_EQ(top->title(), t.title);
        EXPECT_EQ(top->hidesBottomBarWhenPushed(), t.hidesBottomBar);
        EXPECT_EQ(recorded(std::string("mode_wo_") + t.key), t.event);
        navigation->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    tap(Screen::kOperateGuide);
    auto guide = std::dynamic_pointer_cast<StandIn>(screen->presentedViewController());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->name, "NUV_MeSysSetSoftAboutViewController");
}

TEST_F(SystemSettingScreenTest, TheDisclaimerRowOpensThePrivacyPolicyPage) {
    open();
    tap(Screen::kDisclaimer);
    auto page = std::dynamic_pointer_cast<NUV_BaseTextViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // The text page shows no bar title of its own once it appears; the title it was given is the edition's.
    EXPECT_EQ(makePrivacyPolicyPage()->title(), "免责声明");
    EXPECT_EQ(page->titleLabel()->text(), "免责声明及隐私政策");
    const std::string text = page->textLabel()->attributedText().string();
    EXPECT_NE(text.find("欢迎使用澄岳证券"), std::string::npos);
    EXPECT_EQ(text.find("%@"), std::string::npos);
    EXPECT_EQ(page->view()->backgroundColor(), NUV_Skin::color("TextView_Color_TextBack"));
    EXPECT_TRUE(recorded("mode_wo_SystemSet_Help_Disclaimer"));
}

TEST_F(SystemSettingScreenTest, TheCollectionSwitchTakesTheThirdArrowRowWhenTheFeatureIsOn) {
    NUV_SupportFunManager::shareInstance()->bSupportAutomaticCollectionEntrustStock = true;
    open();
    // Row 2 of the basic settings is the night switch, not an arrow row; row 2 of help is the disclaimer.
    auto night = std::dynamic_pointer_cast<ui::Switch>(cell(Screen::kSwitchNightMode)->accessoryView());
    ASSERT_TRUE(night);
    auto collection = std::dynamic_pointer_cast<ui::Switch>(cell(Screen::kDisclaimer)->accessoryView());
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->on());
    collection->setOn(false);
    collection->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_TRUE(NUV_SettingManager::shareInstance()->bStockCollectionClose);
}

TEST_F(SystemSettingScreenTest, BackSlidesTheScreenBelowInAndPopsUnanimated) {
    open();
    screen->navItemClickBack(nullptr);
    EXPECT_NE(navigation->topViewController(), screen);
    EXPECT_FALSE(navigation->lastTransitionAnimated());
    EXPECT_EQ(navigation->view()->layer()->animationKeys(), std::vector<std::string>{kMeBackTransitionKey});
    auto push =
        std::dynamic_pointer_cast<ui::Transition>(navigation->view()->layer()->animationForKey(kMeBackTransitionKey));
    ASSERT_TRUE(push);
    EXPECT_DOUBLE_EQ(push->duration, 0.37);
    EXPECT_EQ(push->subtype, "fromLeft");
}

} // namespace
