// The watch-list screen's actions: the sync banner and the cloud, its buttons and header items, the fund-account
// binding, the editor's end, the advert and its function dispatch.
#include "ZiXuanScreenFixture.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Input.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "support/Labels.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"
#include "watchlist/NUV_ZiXuanEditorViewController.h"
#include "watchlist/NUV_ZiXuanGuHeadCustomView.h"
#include "watchlist/UQ_ZiXuanEmptyView.h"
#include "watchlist/UQ_ZiXuanMessageView.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "web/UQ_NetWebViewController.h"

#include <filesystem>

using namespace watchlisttest;
namespace ui = platform::ui;
using platform::Value;
using Screen = NUV_ZiXuanViewController;

namespace {

// What the screen sends its router.
class Router : public BaseViewControllerDelegate {
public:
    struct Sent {
        Value data;
        int64_t msgID;
        int32_t frame;
    };
    std::vector<Sent> sent;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const Value& data, int64_t msgID, int32_t frame) override {
        sent.push_back({data, msgID, frame});
    }
};

// A screen the function table names.
class DispatchScreen : public NUV_BaseViewController {
    APP_OBJECT(DispatchScreen, NUV_BaseViewController)
protected:
    DispatchScreen() = default;
};

// A registration screen that only records who opened it.
class RegisterStandIn : public NUV_BaseViewController, public RegisterScreenSetup {
    APP_OBJECT(RegisterStandIn, NUV_BaseViewController)
protected:
    RegisterStandIn() = default;
};

class ZiXuanActionsTest : public ZiXuanScreenFixture {
protected:
    void SetUp() override {
        ZiXuanScreenFixture::SetUp();
        classes.add("NUV_RegisterViewController", [] { return RegisterStandIn::create(); });
        classes.add("DispatchScreen", [] { return DispatchScreen::create(); });
        router = std::make_shared<Router>();
    }
    // The screen with the router in place of the main controller.
    void routeToRecorder() { screen->setBaseDelegate(router); }
    std::shared_ptr<ui::ViewController> top() const { return screen->navigationController()->topViewController(); }
    void back() {
        screen->navigationController()->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    std::string bannerTitle() const {
        return screen->synchZiXuanButt()->titleForState(ui::ControlStateNormal).value_or("");
    }
    std::vector<std::string> cloudActions() {
        std::vector<std::string> out;
        for (const auto& call : cloudCalls()) out.push_back(call[0]);
        return out;
    }
    static std::shared_ptr<UQ_ZiXuanHeadInfoData> advert(const std::string& start, const std::string& end,
                                                         int64_t id = 7) {
        auto ad = UQ_ZiXuanHeadInfoData::create();
        ad->title = "新股申购提醒";
        ad->functionCode = "UQ_WebView";
        ad->srcUrl = "https://127.0.0.1/ad";
        ad->startTime = start;
        ad->endTime = end;
        ad->adInfoID = id;
        return ad;
    }
    static void offerAdvert(const std::shared_ptr<UQ_ZiXuanHeadInfoData>& ad) {
        NUV_SettingManager::shareInstance()->ziXuanAdInfoMessage["topAdInfo"] =
            Value(std::shared_ptr<platform::Object>(ad));
    }

    std::shared_ptr<Router> router;
};

bool labelShown(const std::shared_ptr<ui::View>& root, const std::string& text) {
    return testsupport::findLabel(root, text, {testsupport::LabelsSeen::unhiddenLabels}) != nullptr;
}

} // namespace

TEST_F(ZiXuanActionsTest, TheBannerInvitesAUserWithoutAccountAndHidesForOneWithAnAccount) {
    openScreen(shares(2));
    EXPECT_FALSE(screen->synchZiXuanView()->hidden());
    EXPECT_EQ(bannerTitle(), NUV_LocalizedText("ZX_SynchZX_Title"));
    EXPECT_TRUE(cloudActions().empty());

    signIn();
    screen->reloadTableData();
    settle();
    EXPECT_TRUE(screen->synchZiXuanView()->hidden());
}

TEST_F(ZiXuanActionsTest, EachAppearanceWithAnAccountSelectsOnceAndItsReplyRedisplaysOnce) {
    showMain();
    signIn();
    openScreen(shares(3));
    EXPECT_EQ(cloudActions(), (std::vector<std::string>{"select"}));
    // The appearance's list window, then the redisplay after the cloud's (empty) list came.
    EXPECT_EQ(listAsked().size(), 2u);
    EXPECT_EQ(Store::getZiXuanCount(), 0);
    settle();
    EXPECT_EQ(cloudActions().size(), 1u);

    // With the switch off nothing goes to the cloud.
    NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = false;
    at(0).clearCaptured();
    screen->reloadTableData();
    settle();
    EXPECT_TRUE(cloudActions().empty());
}

TEST_F(ZiXuanActionsTest, AfterRegistrationTheWholeListGoesUpThenComesBackDown) {
    const auto stocks = shares(3);
    showMain();
    signIn();
    openScreen(stocks);
    store(stocks);
    at(0).clearCaptured();
    screen->registerViewControllerComplete();
    EXPECT_TRUE(screen->bNeedRequest);
    screen->reloadTableData();
    settle();
    settle();
    const std::string list = "2:" + stocks[0].first + ",2:" + stocks[1].first + ",2:" + stocks[2].first;
    ASSERT_EQ(cloudCalls().size(), 2u);
    EXPECT_EQ(cloudCalls()[0], (std::vector<std::string>{"add", list}));
    EXPECT_EQ(cloudCalls()[1][0], "select");
    EXPECT_FALSE(screen->bNeedRequest);
    EXPECT_EQ(Store::getZiXuanCount(), 3);
}

TEST_F(ZiXuanActionsTest, FailedCloudCallsAreRetriedThreeTimesInTheScreensLife) {
    showMain();
    signIn();
    at(0).setFault("/api/system/favor/*", station::Fault::statusCode(500));
    openScreen(shares(2));
    for (int i = 0; i < 5; ++i) settle();
    EXPECT_EQ(cloudActions(), (std::vector<std::string>(4, "select")));
    EXPECT_EQ(screen->ziXuanGuFailNum, 3);
    EXPECT_EQ(Store::getZiXuanCount(), 2);

    // Much later the appearance asks once more, with no retry.
    at(0).clearCaptured();
    clock().advance(3600);
    screen->reloadTableData();
    for (int i = 0; i < 3; ++i) settle();
    EXPECT_EQ(cloudActions(), (std::vector<std::string>{"select"}));

    // A failed replace-all redisplays the stored list.
    at(0).clearCaptured();
    screen->ziXuanEditorViewController_ = DispatchScreen::create();
    screen->ziXuanEditorComplete(true);
    settle();
    EXPECT_EQ(cloudActions(), (std::vector<std::string>{"update"}));
    EXPECT_EQ(listAsked().size(), 1u);
    EXPECT_EQ(Store::getZiXuanCount(), 2);
}

TEST_F(ZiXuanActionsTest, TheEditorsEndReplacesTheCloudListOnlyWhenSynchronisingAndAlwaysRestartsTheTimer) {
    const auto stocks = shares(2);
    openScreen(stocks);
    routeToRecorder();
    struct Case {
        const char* name;
        bool synchronising;
        bool openedHere;
        bool changed;
        std::vector<std::string> cloud;
        size_t listWindows;
    };
    const std::string list = "2:" + stocks[0].first + ",2:" + stocks[1].first;
    for (const Case& c :
         {Case{"confirmed, synchronising", true, true, true, {"update", "select"}, 1},
          Case{"confirmed, no identity", false, true, true, {}, 1}, Case{"cancelled", true, true, false, {}, 1},
          Case{"not opened here", true, false, true, {}, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.synchronising) signIn();
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = c.synchronising;
        screen->ziXuanEditorViewController_ = c.openedHere ? DispatchScreen::create() : nullptr;
        at(0).clearCaptured();
        router->sent.clear();
        screen->ziXuanEditorComplete(c.changed);
        settle();
        settle();
        EXPECT_EQ(cloudActions(), c.cloud);
        if (!c.cloud.empty()) {
            EXPECT_EQ(cloudCalls()[0][1], list);
        }
        EXPECT_EQ(listAsked().size(), c.listWindows + (c.cloud.empty() ? 0 : 1));
        ASSERT_FALSE(router->sent.empty());
        EXPECT_EQ(router->sent.back().msgID, 15);
        EXPECT_EQ(router->sent.back().frame, 7);
    }
}

TEST_F(ZiXuanActionsTest, TheEditButtonOpensTheEditorWithThisScreenAsItsDelegate) {
    openScreen(shares(3));
    ASSERT_TRUE(screen->editButton());
    EXPECT_EQ(screen->editButton()->tag(), Screen::kEditButtonTag);
    screen->editButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    auto editor = std::dynamic_pointer_cast<NUV_ZiXuanEditorViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(screen->ziXuanEditorViewController_, editor);
    EXPECT_TRUE(editor->hidesBottomBarWhenPushed());
    EXPECT_EQ(editor->zxEditorDelegate.lock().get(),
              static_cast<NUV_ZiXuanEditorViewControllerDelegate*>(screen.get()));
}

TEST_F(ZiXuanActionsTest, TheEmptyViewsAddButtonAsksTheMainControllerForTheSearch) {
    openScreen({});
    routeToRecorder();
    ASSERT_FALSE(screen->emptyZiXuanView()->hidden());
    screen->emptyZiXuanView()->addButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(router->sent.size(), 1u);
    EXPECT_TRUE(router->sent[0].data.isNull());
    EXPECT_EQ(router->sent[0].msgID, 3);
    EXPECT_EQ(router->sent[0].frame, 7);
}

TEST_F(ZiXuanActionsTest, TheBannerBindsTheFundAccountThroughTheTradeLoginPage) {
    showMain();
    signIn();
    openScreen(shares(2));
    // The appearance took the cloud's empty list; the user adds again.
    store(shares(2));
    screen->synchZiXuanButt()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(page->jsCommands_onLoad, (std::vector<std::string>{R"(jumpToView("NUV_Bind_ZJZH","");)"}));
    EXPECT_FALSE(page->bShowRefreshItem);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_EQ(page->delegate.lock().get(), static_cast<NUV_SMTradeWebViewControllerDelegate*>(screen.get()));

    at(0).clearCaptured();
    // An empty account sends nothing.
    page->delegate.lock()->NUV_SMTradeWebViewControllerZJZH(Value::dictionary({{"account", ""}}));
    page->delegate.lock()->NUV_SMTradeWebViewControllerZJZH(Value::dictionary({{"account", "310000123456"}}));
    settle();
    settle();
    auto binds = at(0).capturedRequests("/api/system/bacc/update/*");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(platform::json::parse(binds[0].body).value()["bacc"].asString(), "310000123456");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->bdZJZH, "310000123456");
    EXPECT_EQ(bannerTitle(),
              NUV_LocalizedText("ZX_HadSynchZX_Title") + "(310000123456)" + NUV_LocalizedText("ZX_HadSynchZX_Title2"));
    // The whole list goes up once the account is bound.
    ASSERT_FALSE(cloudActions().empty());
    EXPECT_EQ(cloudActions()[0], "add");
}

TEST_F(ZiXuanActionsTest, MyAssetsGoesThroughRegistrationToTheHoldingsPage) {
    openScreen(shares(2));
    ASSERT_TRUE(ui::drive::tap(*screen->customHeadView()->bottomView()));
    auto registration = std::dynamic_pointer_cast<RegisterStandIn>(top());
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->registerDelegate.lock().get(),
              static_cast<NUV_RegisterViewControllerDelegate*>(screen.get()));
    EXPECT_FALSE(registration->bTradeInput);
    EXPECT_TRUE(screen->isJumpZC);

    // No trade account is logged in: the login page goes on to the holdings.
    registration->registerDelegate.lock()->registerViewControllerComplete();
    EXPECT_FALSE(screen->isJumpZC);
    EXPECT_TRUE(screen->bNeedRequest);
    auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(page->jsCommands_onLoad,
              (std::vector<std::string>{"jumpToView(" + platform::scriptLiteral("UQ_ChiCang_CX") + ",\"\");"}));
    EXPECT_FALSE(page->delegate.lock());
    back();

    // With an account the holdings come at once.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    screen->NUV_ZiXuanGuHeadCustomViewDidSelected(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top()));
}

TEST_F(ZiXuanActionsTest, WatchListNewsSelectsTheNewsTabAndMarksIt) {
    openScreen(shares(2));
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->isSelectedSelf);
    ASSERT_EQ(screen->ziXuanGuHeadMenuView()->customLastView(), screen->customHeadView());
    EXPECT_EQ(screen->customHeadView()->topTitle(), NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_ZiXuanXinWen"));
    EXPECT_EQ(screen->customHeadView()->bottomTitle(), NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_WoDeZiChan"));
    ASSERT_TRUE(ui::drive::tap(*screen->customHeadView()->topView()));
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_TRUE(NUV_SettingManager::shareInstance()->isSelectedSelf);
}

TEST(ZiXuanAdvertDates, AnAdvertIsValidFromItsStartDayThroughItsEndDay) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 4, 23, 59, 0);
    struct Case {
        const char* start;
        const char* end;
        bool valid;
    };
    for (const Case& c : {Case{"2026-03-05", "2026-03-10", false}, Case{"2026-02-01", "2026-03-03", false},
                          Case{"2026-03-04", "2026-03-04", true}, Case{"2026-03-01", "2026-03-04", true},
                          Case{"2026-03-04", "2026-04-01", true}, Case{"tomorrow", "2026-04-01", false},
                          Case{"2026-03-01", "", false}}) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        EXPECT_EQ(Screen::isAdValidWithStartTime(std::string(c.start), std::string(c.end)), c.valid);
    }
    EXPECT_FALSE(Screen::isAdValidWithStartTime(std::nullopt, std::string("2026-03-04")));
}

TEST_F(ZiXuanActionsTest, ClosingTheAdvertMovesTheStripUpAndKeepsItAwayForGood) {
    showMain();
    offerAdvert(advert("2026-03-04", "2026-03-04"));
    openScreen(shares(2));
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->frame().origin.y, 50);
    routeToRecorder();

    screen->messageView()->deleteButtonActionClick();
    EXPECT_EQ(screen->messageView()->frame().size.width, 0);
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->frame().origin.y, 0);
    EXPECT_EQ(screen->hqListTableView()->frame().origin.y, 101.5);
    EXPECT_EQ(NUV_SettingManager::shareInstance()->adInfoId, 7);
    EXPECT_EQ(platform::UserDefaults::standard().integer(Screen::kAdInfoIdKey), 7);

    // A screen made later finds the advert already seen.
    auto later = Screen::create();
    later->view();
    EXPECT_EQ(later->ziXuanGuHeadMenuView()->frame().origin.y, 0);
}

TEST_F(ZiXuanActionsTest, TappingTheAdvertOpensItsPageAndRecordsIt) {
    showMain();
    offerAdvert(advert("2026-03-01", "2026-03-31", 9));
    openScreen(shares(2));
    EXPECT_EQ(screen->messageView()->message(), "新股申购提醒");
    screen->messageView()->messageLabAction();
    auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(top());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlPath, "https://127.0.0.1/ad");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->adInfoId, 9);
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->frame().origin.y, 0);
}

namespace {

// The dispatch against a function table that names every kind of key.
class ZiXuanDispatchTest : public ZiXuanActionsTest {
protected:
    void SetUp() override {
        ZiXuanActionsTest::SetUp();
        // The app's resources with a function table of the test's own.
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(testsupport::sourcePath("/resources")))
            if (entry.path().filename() != "NUV_FunctionID.plist")
                fs::create_directory_symlink(entry.path(), fs::path(resources.path()) / entry.path().filename());
        auto table = platform::plist::readFile(testsupport::sourcePath("/resources/NUV_FunctionID.plist"));
        ASSERT_TRUE(table.ok() && table.value().isDictionary());
        platform::ValueDictionary entries = *table.value().dictionaryPtr();
        for (const char* key :
             {"NUV_SM_ZDY", "NUV_ZiXuan", "UQ_ZiXun", "HQ_Other_SHZQ", "NUV_HangQingHome_HS", "NUV_SM_JYMR",
              "NUV_TICKET_NO_GMJJ", "NUV_PHONE_TICKET_NO_LC", "NUV_TICKET_KH", "NUV_MyBusinessManagement", "UQ_Other"})
            entries[key] = Value("DispatchScreen");
        auto text = platform::plist::writeXML(Value(entries));
        ASSERT_TRUE(text.ok());
        ASSERT_TRUE(platform::files::writeAtomically(resources.path() + "/NUV_FunctionID.plist", text.value()).ok());
        platform::Bundle::setMainBundlePath(resources.path());
    }
    testsupport::TempFolder resources;
};

} // namespace

TEST_F(ZiXuanDispatchTest, EachKindOfFunctionKeyOpensItsTarget) {
    openScreen(shares(2));
    routeToRecorder();
    auto nav = screen->navigationController();
    auto model = [](const std::string& key) {
        auto ad = UQ_ZiXuanHeadInfoData::create();
        ad->title = "广告";
        ad->functionCode = key;
        ad->srcUrl = "https://127.0.0.1/page";
        return ad;
    };
    enum class Opens { Pushed, PushedPlain, Routed, Trade, Portal, Business, Nothing };
    struct Case {
        const char* key;
        Opens opens;
        int64_t msgID;
    };
    for (const Case& c :
         {Case{"NUV_SM_ZDY", Opens::Pushed, 0}, Case{"NUV_ZiXuan", Opens::Routed, 9},
          Case{"UQ_ZiXun", Opens::Routed, 7}, Case{"HQ_Other_SHZQ", Opens::Pushed, 0},
          Case{"NUV_HangQingHome_HS", Opens::Routed, 5}, Case{"NUV_SM_JYMR", Opens::Trade, 0},
          Case{"UQ_WebView", Opens::PushedPlain, 0}, Case{"NUV_RZRQ", Opens::Pushed, 0},
          Case{"NUV_TICKET_NO_GMJJ", Opens::Portal, 0}, Case{"NUV_PHONE_TICKET_NO_LC", Opens::Portal, 0},
          Case{"NUV_TICKET_KH", Opens::Business, 0}, Case{"NUV_MyBusinessManagement", Opens::Business, 0},
          Case{"UQ_Other", Opens::Pushed, 0}, Case{"NUV_Unknown", Opens::Nothing, 0}}) {
        SCOPED_TRACE(c.key);
        back();
        router->sent.clear();
        screen->functionHandleTrade()->sFunctionKey.clear();
        screen->functionHandleH5()->sFunctionKey.clear();
        screen->functionhandleWithModel(model(c.key));
        // The handlers' keys open their page, or the registration or login page before it.
        const bool pushed = c.opens != Opens::Routed && c.opens != Opens::Nothing;
        EXPECT_EQ(nav->viewControllers().size(), pushed ? 2u : 1u);
        EXPECT_EQ(router->sent.size(), c.opens == Opens::Routed ? 1u : 0u);
        if (c.opens == Opens::Routed && !router->sent.empty()) {
            EXPECT_EQ(router->sent[0].msgID, c.msgID);
            EXPECT_EQ(router->sent[0].frame, 7);
            EXPECT_EQ(router->sent[0].data["functionCode"].asString(), c.key);
        }
        EXPECT_EQ(screen->functionHandleTrade()->sFunctionKey, c.opens == Opens::Trade ? c.key : "");
        EXPECT_EQ(screen->functionHandleH5()->sFunctionKey,
                  c.opens == Opens::Portal || c.opens == Opens::Business ? c.key : "");
        if (c.opens == Opens::Trade) {
            EXPECT_EQ(screen->functionHandleTrade()->viewController.lock().get(),
                      static_cast<ui::ViewController*>(screen.get()));
        }
        // The notice for a key the table lacks shows for a second.
        const std::string tip = NUV_LocalizedText("home_ShortcutMenu_Tip");
        EXPECT_EQ(labelShown(screen->view(), tip), c.opens == Opens::Nothing);
        clock().advance(0.9);
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(labelShown(screen->view(), tip), c.opens == Opens::Nothing);
        clock().advance(0.2);
        platform::RunLoop::main().runOnce();
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(labelShown(screen->view(), tip));
    }
    back();
    screen->functionhandleWithModel(model("NUV_SM_ZDY"));
    EXPECT_EQ(top()->title(), "广告");
    back();
    screen->functionhandleWithModel(model("HQ_Other_SHZQ"));
    auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->nPXType_, 0);
    EXPECT_EQ(list->nPXDirect_, -1);
    EXPECT_EQ(list->nProType_, 16);
    back();
    screen->functionhandleWithModel(model("NUV_RZRQ"));
    auto margin = std::dynamic_pointer_cast<NUV_RZRQWebViewController>(top());
    ASSERT_TRUE(margin);
    EXPECT_EQ(margin->fileName, "trade/views/rzrq/home/rzrq_header.html");
    back();
    // A market item of Hong Kong opens nothing.
    screen->pushItemFuncation(*NUV_HangQingOtherItem::create(std::optional<std::string>("港股"), 5, 0,
                                                             std::optional<std::string>("HQ_Other_HK")));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST(ZiXuanQuoteCache, AStampOfThreeDaysStaysAndOneOfFourIsWrittenAnew) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 4, 10, 30, 0);
    auto screen = Screen::create();
    auto stamp = [] {
        auto kept = NUV_ZiXuanDataStroe::getZiXuanCacheDictionaryWithFile(Screen::kCacheFileName);
        auto reply = kept ? NUV_ZiXuanRes::dictionaryToZiXuanRes(*kept, 1) : nullptr;
        return reply ? reply->zxLastCasheTime.value_or("") : std::string("(none)");
    };
    screen->checkZiXuanResCashe(NUV_ZiXuanRes::create());
    EXPECT_EQ(stamp(), "2026-03-04 10:30:00");
    clock.advance(3 * 86400);
    screen->checkZiXuanResCashe(NUV_ZiXuanRes::create());
    EXPECT_EQ(stamp(), "2026-03-04 10:30:00");
    clock.advance(86400);
    screen->checkZiXuanResCashe(NUV_ZiXuanRes::create());
    EXPECT_EQ(stamp(), "2026-03-08 10:30:00");
}
