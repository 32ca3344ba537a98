// The broker's Me screen: its rows and what they open by login state, the hotline, sharing, the trade logout,
// the traditional interface, the rebuild and missing configurations.

#include "MeRootFixture.h"

#include "account/NUV_ShareBox.h"
#include "account/TavBranchSpecLoginViewController.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"
#include "shell/AppMainController.h"
#include "shell/ShellNames.h"
#include "shell/language/NUV_LanguageManager.h"
#include "support/SourcePaths.h"
#include "support/TemporaryFolders.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/TavServiceHallWebController.h"
#include "widgets/NUV_imgLabelButton.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace metest;
using platform::IndexPath;
using platform::Value;
namespace ui = platform::ui;

namespace {

// The application delegate as sharing meets it: the links it was asked to send.
class ShareApp : public ui::ApplicationDelegate, public AppMainController {
public:
    struct Sent {
        std::string link, title, description;
        int32_t scene;
    };
    std::vector<Sent> sent;
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override { return nullptr; }
    void sendText(const std::string& link, const std::string& title, const std::string& description,
                  int32_t scene) override {
        sent.push_back({link, title, description, scene});
    }
};

// A screen that stands in for one that a later part of the app makes.
class Later : public ui::ViewController {
    APP_OBJECT(Later, ui::ViewController)
public:
    std::string name;

protected:
    Later() = default;
};

constexpr const char* kLaterScreens[] = {"TavMyFootPrintViewController", "TavBranchInfoViewController",
                                         "TavCollectionNewsListViewController", "TavSettingViewController",
                                         "TavPersonalCenterViewController"};

class MeRootScreenTest : public MeRootFixture {
protected:
    void SetUp() override {
        MeRootFixture::SetUp();
        for (const char* name : kLaterScreens)
            classes.add(name, [n = std::string(name)] {
                auto screen = Later::create();
                screen->name = n;
                return std::static_pointer_cast<platform::Object>(screen);
            });
    }
    void TearDown() override {
        ui::Application::shared()->setDelegate(nullptr);
        platform::URLOpener::setHandler(nullptr);
        MeRootFixture::TearDown();
    }
    static void appUser() { NUV_SettingManager::shareInstance()->setSIdentifierId("13800138000"); }
    // The row whose simplified name is given.
    int64_t rowOf(const std::string& name) {
        const auto& rows = me->funcDataList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (NUV_ConfigManager::functionSimplifiedName(rows[i]) == name) return int64_t(i);
        ADD_FAILURE() << name;
        return -1;
    }
    void tapRow(const std::string& name) {
        me->tableViewDidSelectRowAtIndexPath(*me->tableView(), IndexPath(0, rowOf(name)));
        platform::RunLoop::main().runOnce();
    }
    // The class names of the navigation stack above the Me screen (stand-ins by the name they stand for).
    std::vector<std::string> pushed() const {
        std::vector<std::string> names;
        auto stack = navigation->viewControllers();
        for (size_t i = 1; i < stack.size(); ++i) {
            auto later = std::dynamic_pointer_cast<Later>(stack[i]);
            names.push_back(later ? later->name : stack[i]->className());
        }
        return names;
    }
    void backToMe() {
        navigation->setViewControllers({me}, false);
        platform::RunLoop::main().runOnce();
    }
    std::shared_ptr<ui::TableViewCell> cell(const std::string& name) {
        return me->tableViewCellForRowAtIndexPath(*me->tableView(), IndexPath(0, rowOf(name)));
    }
    size_t scrollViewsOnPage() const {
        size_t n = 0;
        for (const auto& v : me->view()->subviews())
            if (std::dynamic_pointer_cast<ui::ScrollView>(v)) ++n;
        return n;
    }
};

// The banner configuration as the station's home cards bring it: panel "MineList", the last element decides.
void writeMineList(const Value& mineList) {
    auto text = platform::json::write(Value::dictionary({{"MineList", mineList}}));
    ASSERT_TRUE(text.ok());
    ASSERT_TRUE(platform::files::writeAtomically(
        NUV_PublicMethod::getDocumentPathWithFileName(NUV_ConfigManager::kTavHomeFileName),
        platform::Data(text->begin(), text->end())));
    NUV_ConfigManager::getInstance()->readTavHomeCardConfigData();
}

Value banners(int count) {
    Value items = Value::array();
    for (int i = 1; i <= count; ++i)
        items.push(Value::dictionary({{"imageUrl", "/api/image/mine_banner_" + std::to_string(i) + "_690x180.png"},
                                      {"srcUrl", "http://127.0.0.1/activity/kaihu.html"}}));
    return Value::dictionary({{"functionCode", "NUV_MeAccount"}, {"itemList", items}});
}

TEST_F(MeRootScreenTest, LoggedOutPageAtThreeSeventyFivePoints) {
    open();
    ASSERT_EQ(me->view()->bounds().size.width, 375);
    EXPECT_EQ(me->topView()->frame(), platform::Rect(0, 0, 375, 165));
    // The title row keeps the logged-in page's 35 points under the part above it: no room for the hidden banner.
    EXPECT_EQ(me->headerView0()->frame().origin.y, 200);
    EXPECT_EQ(me->shortcutMenuView()->frame().origin.y, 239);
    EXPECT_EQ(me->shortcutMenuView()->frame().size.height, 182);
    EXPECT_EQ(me->headerView1()->frame().origin.y, 441);
    EXPECT_EQ(me->tableView()->frame(), platform::Rect(0, 480, 375, 308));
    EXPECT_EQ(me->scrollview()->contentSize(), platform::Size(375, 798));
    // The list's lines end 15 points from either edge, as the title rows' do.
    EXPECT_EQ(me->tableView()->separatorInset(), (platform::EdgeInsets{0, 15, 0, 15}));
    // The bar's title only: as the tab's root the screen leaves the tab item's name alone.
    EXPECT_EQ(me->navigationItem()->title(), "我");
    EXPECT_NE(navigation->tabBarItem()->title(), "我");
    EXPECT_TRUE(me->exitAreaView()->hidden());
    EXPECT_TRUE(me->assetBGView()->hidden());
    EXPECT_TRUE(navigation->navigationBarHidden());
    EXPECT_EQ(me->headerView0()->titleLabel->text(), "掌上营业厅");
    EXPECT_EQ(me->headerView1()->titleLabel->text(), "其他");
}

TEST_F(MeRootScreenTest, OnItsSideThePageKeepsItsUprightSizesAndABandKeepsTheRowsFromTheClock) {
    ui::ScopedScreenProfile side({667, 375, 2});
    open();
    // The header's height follows the short side, as upright: not 0.44 of the long side.
    EXPECT_EQ(me->topView()->frame(), platform::Rect(0, 0, 667, 165));
    EXPECT_EQ(me->shortcutMenuView()->frame().size.height, 182);
    auto arrow = std::dynamic_pointer_cast<ui::ImageView>(cell("设置")->accessoryView());
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame().size, platform::Size(8, 13));

    // At rest the header lies under the clock in light text; scrolled past it, the band in the page's colour does.
    auto& band = *me->statusBand();
    EXPECT_EQ(band.frame(), platform::Rect(0, 0, 667, 20));
    EXPECT_TRUE(band.hidden());
    EXPECT_EQ(me->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    me->scrollview()->setContentOffset({0, 150});
    EXPECT_FALSE(band.hidden());
    EXPECT_EQ(band.backgroundColor(), me->view()->backgroundColor());
    EXPECT_EQ(me->preferredStatusBarStyle(), navigation->preferredStatusBarStyle());
    me->scrollview()->setContentOffset({0, 100});
    EXPECT_TRUE(band.hidden());
}

TEST_F(MeRootScreenTest, TradeLoginPageWithAThreeHundredPointAssetPageAndABanner) {
    writeMineList(Value::array({banners(3)}));
    trade->loggedIn = true;
    open();
    EXPECT_TRUE(me->isLoadURL());
    me->assetPanel()->assetWebView()->scrollView()->setContentSize({345, 300});
    EXPECT_EQ(me->assetBGView()->frame(), platform::Rect(0, 165, 375, 300));
    const auto& banner = me->adScrollView()->frame();
    EXPECT_EQ(banner.origin, platform::Point(15, 465));
    EXPECT_NEAR(banner.origin.y + banner.size.height, 555.045, 1e-9);
    EXPECT_NEAR(me->headerView0()->frame().origin.y, 590.045, 1e-9);
    const double gridTop = 590.045 + 39;
    EXPECT_NEAR(me->shortcutMenuView()->frame().origin.y, gridTop, 1e-9);
    const double tableTop = gridTop + 182 + 20 + 39;
    EXPECT_NEAR(me->tableView()->frame().origin.y, tableTop, 1e-9);
    EXPECT_FALSE(me->exitAreaView()->hidden());
    EXPECT_NEAR(me->exitAreaView()->frame().origin.y, tableTop + 308, 1e-9);
    EXPECT_NEAR(me->scrollview()->contentSize().height, tableTop + 308 + 120, 1e-9);
    // A page of 400 or more keeps the panel's height.
    me->assetPanel()->assetWebView()->scrollView()->setContentSize({345, 400});
    EXPECT_EQ(me->assetBGView()->frame().size.height, 300);
}

TEST_F(MeRootScreenTest, BannerShowsOnlyWithTradeLoginAndItemsInTheLastMineListElement) {
    struct Case {
        const char* name;
        Value mineList;
        bool trade;
        bool shown;
    } cases[] = {
        {"three banners, trade login", Value::array({banners(0), banners(3)}), true, true},
        {"three banners, no trade login", Value::array({banners(3)}), false, false},
        {"last element without items", Value::array({banners(3), banners(0)}), true, false},
        {"no panel", Value::array(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeMineList(c.mineList);
        trade->loggedIn = c.trade;
        open();
        EXPECT_EQ(me->isMePageHaveBanner(), c.shown);
        EXPECT_EQ(!me->adScrollView()->hidden() && me->adScrollView()->superview(), c.shown);
        if (c.shown) {
            const auto& banner = me->adScrollView()->frame();
            EXPECT_EQ(banner.origin.y, me->assetBGView()->frame().origin.y + me->assetBGView()->frame().size.height);
            EXPECT_DOUBLE_EQ(banner.size.height, 345 * 0.261);
            EXPECT_DOUBLE_EQ(me->headerView0()->frame().origin.y, banner.origin.y + banner.size.height + 35);
            EXPECT_EQ(me->adScrollView()->imageUrlArr().size(), 3u);
            me->NUV_AdScrollViewDidClick(3);
            EXPECT_TRUE(pushed().empty());
            me->NUV_AdScrollViewDidClick(1);
            platform::RunLoop::main().runOnce();
            auto page = std::dynamic_pointer_cast<TavServiceHallWebController>(navigation->topViewController());
            ASSERT_TRUE(page);
            EXPECT_EQ(page->urlPath, "http://127.0.0.1/activity/kaihu.html");
            EXPECT_TRUE(page->canShare());
        }
        window->setHidden(true);
    }
}

TEST_F(MeRootScreenTest, EachAppearanceAsksForTheWeatherOnceAndRefreshesTheHeader) {
    startStations({testsupport::serving({202})});
    open();
    auto asked = [&] { return at(0).capturedRequests("/api/quote/pb_selected").size(); };
    ASSERT_TRUE(waitOnClock([&] { return asked() == 1 && me->topView()->weatherType() != 0; }));
    EXPECT_EQ(me->topView()->nameButton()->titleForState(ui::ControlStateNormal), "登录");

    trade->loggedIn = true;
    NUV_SettingManager::shareInstance()->h5UserInfoDic = {{"name", Value("张三")}};
    navigation->pushViewController(Later::create(), false);
    platform::RunLoop::main().runOnce();
    backToMe();
    EXPECT_TRUE(waitOnClock([&] { return asked() == 2; }));
    EXPECT_EQ(me->topView()->nameButton()->titleForState(ui::ControlStateNormal), "张三");
}

TEST_F(MeRootScreenTest, ListShowsTheSevenFunctionsWithTheirIconsAndTheHotline) {
    NUV_SettingManager::shareInstance()->sServiceHotline = "95500";
    open();
    EXPECT_EQ(me->navigationItem()->title(), "我");
    ASSERT_EQ(me->funcDataList().size(), 7u);
    EXPECT_EQ(me->tableView()->frame().size.height, 7 * 44);
    std::vector<std::string> titles;
    for (int64_t i = 0; i < 7; ++i) {
        auto c = me->tableViewCellForRowAtIndexPath(*me->tableView(), IndexPath(0, i));
        titles.push_back(c->textLabel()->text());
        EXPECT_TRUE(c->imageView()->image()) << titles.back();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"我的开户网点", "我的足迹", "我的收藏", "设置", "客服热线",
                                                "分享给好朋友", "个人中心"}));
    EXPECT_EQ(cell("客服热线")->detailTextLabel()->text(), "95500");
    EXPECT_FALSE(cell("客服热线")->accessoryView());
    EXPECT_FALSE(cell("分享给好朋友")->accessoryView());
    auto arrow = std::dynamic_pointer_cast<ui::ImageView>(cell("设置")->accessoryView());
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame().size, platform::Size(8, 13));
    EXPECT_EQ(cell("设置")->detailTextLabel()->text(), "");

    // Without the server's hotline flag the number is not shown.
    NUV_SettingManager::shareInstance()->sServiceHotline.clear();
    me->tableView()->reloadData();
    EXPECT_EQ(cell("客服热线")->detailTextLabel()->text(), "");
}

TEST_F(MeRootScreenTest, RowsOpenTheirScreensByLoginState) {
    struct Case {
        const char* situation;
        bool trade, user;
        const char* row;
        std::vector<std::string> expected;
    } cases[] = {
        {"trade login", true, false, "我的开户网点", {"TavBranchInfoViewController"}},
        {"app user", false, true, "我的开户网点", {"TavBranchInfoViewController", "TavBranchSpecLoginViewController"}},
        {"nobody", false, false, "我的开户网点", {"NUV_RegisterViewController"}},
        {"trade login", true, false, "个人中心", {"NUV_RegisterViewController"}},
        {"app user", false, true, "个人中心", {"TavPersonalCenterViewController"}},
        {"nobody", false, false, "个人中心", {"NUV_RegisterViewController"}},
        {"nobody", false, false, "我的足迹", {"TavMyFootPrintViewController"}},
        {"nobody", false, false, "我的收藏", {"TavCollectionNewsListViewController"}},
        {"nobody", false, false, "设置", {"TavSettingViewController"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.situation) + " " + c.row);
        trade->loggedIn = c.trade;
        NUV_SettingManager::shareInstance()->setSIdentifierId(c.user ? "13800138000" : "");
        tapRow(c.row);
        EXPECT_EQ(pushed(), c.expected);
        for (const auto& screen : navigation->viewControllers()) {
            if (screen != me) {
                EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
            }
        }
        if (auto login = std::dynamic_pointer_cast<TavBranchSpecLoginViewController>(navigation->topViewController())) {
            EXPECT_EQ(login->fileName, TavMyRootViewController::kTradeLoginPage);
        }
        backToMe();
    }
}

TEST_F(MeRootScreenTest, HeaderNameOpensTheTradeLoginForAnAppUserAndRegistrationForNobody) {
    open();
    trade->loggedIn = true;
    me->onHeaderLoginButtonClick();
    EXPECT_TRUE(pushed().empty());

    trade->loggedIn = false;
    appUser();
    me->onHeaderLoginButtonClick();
    platform::RunLoop::main().runOnce();
    auto login = std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fileName, TavMyRootViewController::kTradeLoginPage);
    EXPECT_FALSE(login->bShowRefreshItem);
    EXPECT_TRUE(recorded("account001"));
    backToMe();

    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    me->onHeaderLoginButtonClick();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(pushed(), std::vector<std::string>{"NUV_RegisterViewController"});
}

TEST_F(MeRootScreenTest, RowsOfLaterScreensDoNothingWhileTheirClassIsNotRegistered) {
    for (const char* name : kLaterScreens) classes.add(name, {});
    open();
    for (const char* row : {"我的足迹", "我的收藏", "设置"}) {
        tapRow(row);
        EXPECT_TRUE(pushed().empty()) << row;
    }
}

TEST_F(MeRootScreenTest, HotlineAsksFirstOnOlderSystemsAndDialsAtOnceFromTenPointTwo) {
    std::vector<std::string> opened;
    platform::URLOpener::setHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    open();
    platform::Device::setSystemVersion("10.1");
    tapRow("客服热线");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), TavMyRootViewController::kHotlineAlertTag);
    EXPECT_TRUE(opened.empty());
    tapAlert(NUV_AlertView::kRightButtonTag);
    EXPECT_EQ(opened, std::vector<std::string>{"tel://95500"});

    platform::Device::setSystemVersion("12.0");
    tapRow("客服热线");
    EXPECT_FALSE(alert());
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back(), "tel://95500");

    // A number that is not one dials nothing.
    platform::UserDefaults::standard().set("CustomerServiceTel", Value("400 820/9898?x=1"));
    tapRow("客服热线");
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(MeRootScreenTest, SharingSendsTheDownloadPageToAChatOrTheMoments) {
    auto app = std::make_shared<ShareApp>();
    ui::Application::shared()->setDelegate(app);
    NUV_SettingManager::shareInstance()->sDownOpenAppUrlPath = "https://127.0.0.1/download.html";
    open();
    tapRow("分享给好朋友");
    EXPECT_TRUE(recorded("account006"));
    bool panelShown = false;
    for (const auto& v : window->subviews())
        if (std::dynamic_pointer_cast<NUV_ShareBox>(v)) panelShown = true;
    EXPECT_TRUE(panelShown);

    me->shareWithType(1);
    me->shareWithType(2);
    me->shareWithType(3);
    me->shareWithType(0);
    ASSERT_EQ(app->sent.size(), 2u);
    EXPECT_EQ(app->sent[0].link, "https://127.0.0.1/download.html");
    EXPECT_EQ(app->sent[0].title, "澄岳证券邀您下载");
    EXPECT_EQ(app->sent[0].description, "澄岳证券App是由券业新青年“澄岳证券”倾力打造，让投资简单、让工具简洁。");
    EXPECT_EQ(app->sent[0].scene, 0);
    EXPECT_EQ(app->sent[1].scene, 1);
}

TEST_F(MeRootScreenTest, ExitTradeAsksThenLogsOutAndLaysThePageOutWithoutTradeLogin) {
    trade->loggedIn = true;
    open();
    ASSERT_FALSE(me->exitAreaView()->hidden());
    EXPECT_FALSE(me->assetBGView()->hidden());
    const double titleTop = me->headerView0()->frame().origin.y;
    auto button = std::dynamic_pointer_cast<ui::Button>(me->exitAreaView()->subviews().at(0));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(ui::ControlStateNormal), "退出交易");
    EXPECT_EQ(button->frame(), platform::Rect(30, 37, 375 - 60, 45));
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_TRUE(recorded("account007"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), TavMyRootViewController::kExitTradeAlertTag);

    // "取消" keeps the login.
    tapAlert(NUV_AlertView::kLeftButtonTag);
    EXPECT_EQ(trade->exits, 0);

    // Logged out from the page's end: the shorter page ends at the screen's bottom, not scrolled past its content.
    auto& page = *me->scrollview();
    page.setContentOffset({0, page.contentSize().height - page.bounds().size.height});
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    tapAlert(NUV_AlertView::kRightButtonTag);
    EXPECT_EQ(trade->exits, 1);
    EXPECT_DOUBLE_EQ(page.contentOffset().y, page.contentSize().height - page.bounds().size.height);
    EXPECT_TRUE(me->exitAreaView()->hidden());
    EXPECT_TRUE(me->assetBGView()->hidden());
    EXPECT_TRUE(me->adScrollView()->hidden());
    EXPECT_LT(me->headerView0()->frame().origin.y, titleTop);
    EXPECT_FALSE(me->isLoadURL());

    // The next trade login loads the asset page again.
    trade->loggedIn = true;
    me->viewWillAppear(false);
    EXPECT_TRUE(me->isLoadURL());
    EXPECT_FALSE(me->assetBGView()->hidden());
}

TEST_F(MeRootScreenTest, TraditionalInterfaceShowsTraditionalNamesAndEveryRowStillWorks) {
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    appUser();
    open();
    EXPECT_EQ(cell("设置")->textLabel()->text(), "設置");
    EXPECT_EQ(cell("我的开户网点")->textLabel()->text(), "我的開戶網點");
    // The rest of the page in the same script: the header, the title row and the grid, whose taps still go by the
    // configured simplified titles.
    EXPECT_EQ(me->topView()->nameButton()->titleForState(ui::ControlStateNormal), "登錄");
    EXPECT_EQ(me->headerView0()->titleLabel->text(), "掌上營業廳");
    EXPECT_EQ(me->headerView0()->descriptionLabel->text(), "業務辦理足不出戶");
    auto first = std::dynamic_pointer_cast<NUV_imgLabelButton>(
        me->shortcutMenuView()->scrollView()->viewWithTag(TavServiceShortMenuView::kButtonTagBase));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), std::optional<std::string>("我要開戶"));
    struct Case {
        const char* row;
        std::vector<std::string> expected;
    } cases[] = {
        {"我的足迹", {"TavMyFootPrintViewController"}},
        {"我的收藏", {"TavCollectionNewsListViewController"}},
        {"设置", {"TavSettingViewController"}},
        {"个人中心", {"TavPersonalCenterViewController"}},
        {"我的开户网点", {"TavBranchInfoViewController", "TavBranchSpecLoginViewController"}},
    };
    for (const auto& c : cases) {
        tapRow(c.row);
        EXPECT_EQ(pushed(), c.expected) << c.row;
        backToMe();
    }
}

TEST_F(MeRootScreenTest, EachSkinSwitchRebuildsThePageOnce) {
    open();
    auto first = me->scrollview();
    const auto exitArea = me->exitAreaView();
    platform::NotificationCenter::defaultCenter().post(shell_names::kSettingSkin);
    auto second = me->scrollview();
    EXPECT_NE(second, first);
    EXPECT_EQ(scrollViewsOnPage(), 1u);
    platform::NotificationCenter::defaultCenter().post(shell_names::kSettingSkin);
    EXPECT_NE(me->scrollview(), second);
    EXPECT_EQ(scrollViewsOnPage(), 1u);
    // What is read once per screen stays.
    EXPECT_EQ(me->exitAreaView(), exitArea);
    EXPECT_EQ(me->funcDataList().size(), 7u);
}

TEST_F(MeRootScreenTest, MissingOrUnreadableConfigurationsGiveAnEmptyGridListAndBanner) {
    const std::string folder = testsupport::makeTemporaryFolder("me-resources");
    ASSERT_TRUE(
        platform::files::writeAtomically(folder + "/ServiceShortcutConfig.json", platform::Data{'{', '"', 't'}));
    platform::Bundle::setMainBundlePath(folder);
    trade->loggedIn = true;
    open();
    EXPECT_TRUE(me->getShortcutMenuDataArray().empty());
    EXPECT_TRUE(me->funcDataList().empty());
    EXPECT_EQ(me->tableView()->frame().size.height, 0);
    EXPECT_FALSE(me->isMePageHaveBanner());
    EXPECT_TRUE(me->adScrollView()->hidden());
    const auto& table = me->tableView()->frame();
    EXPECT_EQ(me->scrollview()->contentSize().height, table.origin.y + 0 + 120);
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    std::filesystem::remove_all(folder);
}

} // namespace
