// The framework's home page as the home tab: its banner's height, the dispatch of every kind of function key,
// advert taps, the online service, the watch-list replies, and the news hooks through a subclass that supplies
// the views neither framework page makes.
#include "FrameworkHomeFixture.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "home/NUV_HomeBottomNewsViewController.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/ReceiverData.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_NewsListTableView.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/web/NUV_NewsDetailWebViewController.h"
#include "platform/core/Files.h"
#include "platform/core/URLOpener.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "startup/NUV_AdvtInfoData.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_WebViewController.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "widgets/DesignScale.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

// A page that supplies what the framework pages leave to subclasses: a list view for two news entries, their
// title rows and a bottom web view.
class NewsHostPage : public NUV_BaseHomePageViewController {
    APP_OBJECT(NewsHostPage, NUV_BaseHomePageViewController)
public:
    // Gives the page two columns. Each entry's webUrl repeats its code.
    void addNewsInforArray() override {
        // The station's columns by their own names.
        for (const auto& [code, name] : {std::pair{"N2", "热点聚集"}, std::pair{"N3", "证券新闻"}})
            newsInforArray_.push_back(Value::dictionary({{"functionCode", code},
                                                         {"simpleName", name},
                                                         {"traditionalName", name},
                                                         {"webUrl", code},
                                                         {"iconUrlSel", "home_redianjujiao.svg"},
                                                         {"bTitle", "1"}}));
        // The loop takes each entry by reference because the list view is stored in the entry
        // itself. The page finds it again through newsListTableView(), and each column needs a
        // view of its own.
        for (auto& entry : newsInforArray_)
            entry.set(kNewsListKey, Value(NUV_NewsListTableView::create(Rect(0, 0, 375, 200), 40.0, 1, false)));
    }
    // The order matters: the bottom web view must be there before the base class loads, and the
    // title rows come after it because they are built from the column entries that loading brings
    // in.
    void viewDidLoad() override {
        bottomWebView_ = ui::WebView::create(Rect(0, 500, 375, 100));
        NUV_BaseHomePageViewController::viewDidLoad();
        // Rows are 40 high and stacked from the top, so the two lie at 0 and 40. createTitle()
        // also gives a row the tag that later leads a tap back to its entry.
        for (size_t i = 0; i < newsInforArray_.size(); ++i)
            titles.push_back(createTitle(Rect(0, 40 * double(i), 375, 40), newsInforArray_[i]));
    }
    std::vector<std::shared_ptr<ui::Control>> titles;
    const std::shared_ptr<ui::WebView>& bottomWebView() const { return bottomWebView_; }

protected:
    NewsHostPage() = default;
};

// Builds the smallest item the dispatch can take. The name is the same for all of them, and a
// pushed list shows it as its title. The webUrl key is present even when its text is empty.
std::shared_ptr<NUV_homeShortcutMenuModel> model(const std::string& key, const std::string& webUrl = "") {
    auto item = NUV_homeShortcutMenuModel::create();
    item->funDic = Value::dictionary(
        {{"functionCode", key}, {"simpleName", "功能"}, {"traditionalName", "功能"}, {"webUrl", webUrl}});
    return item;
}

// The kind goes into titleVisibility, where an advert carries its function key, and the link into
// advtLinked. Either may be missing, which is different from being empty.
std::shared_ptr<NUV_AdvtInfoData> advert(const std::optional<std::string>& kind,
                                         const std::optional<std::string>& link) {
    auto data = NUV_AdvtInfoData::create();
    data->titleVisibility = kind;
    data->advtLinked = link;
    data->webviewloginFlag = "0";
    data->picUrl = "/pictures/none.png";
    return data;
}

// Wraps a response the way the page receives it from a connection, so a test can hand it over
// without a server. The watch-list tests leave both function numbers at 0, so the type of the data
// tells an add from a whole list; a news reply passes its numbers.
template <class Res>
std::shared_ptr<ReceiverData> replyWith(const std::shared_ptr<Res>& data, int16_t mainFun = 0, int16_t slaveFun = 0) {
    auto record = ReceiverData::create();
    record->data = data;
    record->mainFun = mainFun;
    record->slaveFun = slaveFun;
    return record;
}

class FrameworkHomePageTest : public FrameworkHomeFixture {};

TEST_F(FrameworkHomePageTest, TheBannerIsNoHigherThanZeroUntilItReportsPictures) {
    // Must come before the page is made: adverts left in the shared settings would give the banner
    // pictures.
    NUV_SettingManager::shareInstance()->advtImageInfoArray.clear();
    showFramework("NUV_BaseHomePageViewController");
    // Cached or fetched, no advert means no picture: the banner takes no room under the grid.
    const double grid = page->shortcutMenuView()->fMenuViewHeight;
    EXPECT_GT(grid, 0);
    EXPECT_EQ(page->shortcutMenuView()->frame(), Rect(0, 0, 375, grid));
    // The banner keeps its place right under the grid and its full width while its height is zero,
    // so a later report of pictures has only the height to change.
    EXPECT_EQ(page->adScrollView()->frame(), Rect(0, grid, 375, 0));
    EXPECT_EQ(page->scrollView()->contentSize().height, grid);
    // The grid shows what the store holds and the function table knows, the customise entry last.
    ASSERT_EQ(page->shortcutMenuView()->dataArray.size(), 3u);
    EXPECT_TRUE(page->shortcutMenuView()->bEnableLongPress);
    // A report of pictures makes it the scaled 120 high, and the content follows.
    page->NUV_AdScrollViewShow(true);
    EXPECT_EQ(page->adScrollView()->frame(), Rect(0, grid, 375, 120));
    // The content still ends with the grid: this page lays out no news rows under the banner.
    EXPECT_EQ(page->scrollView()->contentSize().height, grid);
    // The report works both ways: without pictures the banner closes again.
    page->NUV_AdScrollViewShow(false);
    EXPECT_EQ(page->adScrollView()->frame().size.height, 0);
}

TEST_F(FrameworkHomePageTest, TheBottomNewsBlockIsMadeOnceAsHighAsItsContent) {
    showFramework("NUV_BaseHomePageViewController");
    const auto& block = page->bottomNewsVC();
    ASSERT_TRUE(block);
    // The second call must give the same object, or the page would end up with a second news
    // block.
    EXPECT_EQ(block, page->bottomNewsVC());
    EXPECT_EQ(block->view()->frame().size.height, block->contentHeight());
    EXPECT_EQ(block->view()->backgroundColor(), platform::Color::clearColor());
}

TEST_F(FrameworkHomePageTest, TheStationsAdvertShowsInABannerOf120) {
    showFramework("NUV_BaseHomePageViewController");
    // The fixture's main controller loads before its init login: a page made after it reads its advert.
    ASSERT_FALSE(NUV_SettingManager::shareInstance()->advtImageInfoArray.empty());
    // Takes the place of the page the fixture found, so the checks below look at the new one. It
    // is pushed because its view has to load before the banner can ask for pictures.
    page = NUV_BaseHomePageViewController::create();
    homeNavigation()->pushViewController(page, false);
    // Downloads do not follow the test clock, so this waits in real time until none is pending.
    // The extra turn of the run loop then lets the banner's report reach the page.
    platform::RunLoop::main().runUntil([&] { return page->adScrollView()->pendingDownloads() == 0; },
                                       testsupport::kRealTimeWait);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->adScrollView()->frame().size.height, 120);
    EXPECT_EQ(page->adImageHeight(), 120);
}

// Sends one key after another through the dispatch on the same page. Each case states where the
// key leads and whether the tip appears, and the loop checks the navigation stack, the selected
// tab and the two handlers, so that a key opening its target and something else as well is
// noticed.
TEST_F(FrameworkHomePageTest, EachRowOfTheDispatchOpensItsTarget) {
    showFramework("NUV_BaseHomePageViewController");
    // Pushed, PushedWithBar, List and Web add a screen to the home stack. Tab selects another tab.
    // Trade, Portal and Business are seen by the key left in a handler, since what opens there
    // depends on more than the dispatch. Nothing leaves stack, tab and handlers alone.
    enum class Opens { Pushed, PushedWithBar, Tab, Trade, Portal, Business, List, Web, Nothing };
    struct Case {
        const char* key;
        Opens opens;
        const char* topClass; // the pushed screen's class, or the selected tab's root
        bool tip;             // the key is not in the function table
        const char* webUrl = "";
    };
    const auto market = tabs->hangQingIndex;
    // Keys appear more than once where the address decides: the same web key pushes a screen for
    // an https address and opens nothing for a javascript one.
    const Case cases[] = {
        {"NUV_SM_ZDY", Opens::PushedWithBar, "FrameworkDispatchScreen", false},
        {"NUV_ZiXuan", Opens::Tab, nullptr, false},
        {"UQ_ZiXun", Opens::Tab, nullptr, false},
        {"HQ_Other_SHZQ", Opens::List, "NUV_HangQingStockListViewController", true},
        {"HQ_Other_GZ_SYGFZR", Opens::Nothing, nullptr, true},
        {"NUV_HangQingHome_HS", Opens::Tab, nullptr, false},
        {"NUV_SM_JYMR", Opens::Trade, nullptr, false},
        {"NUV_HomeShortcutMenu_WebView", Opens::Pushed, "NUV_BaseWebViewController", false, "https://127.0.0.1/a"},
        {"NUV_WebPageNoHead", Opens::Web, "NUV_WebViewController", false, "https://127.0.0.1/b"},
        {"NUV_WebPageWithHead", Opens::Web, "NUV_WebViewController", false, "http://127.0.0.1/c"},
        {"NUV_RZRQ", Opens::PushedWithBar, "NUV_RZRQWebViewController", false},
        {"NUV_TICKET_NO_GMJJ", Opens::Portal, nullptr, false},
        {"NUV_PHONE_TICKET_NO_LC", Opens::Portal, nullptr, false},
        {"NUV_TICKET_KH", Opens::Business, nullptr, false},
        {"NUV_MyBusinessManagement", Opens::Business, nullptr, false},
        {"NUV_ZiXun", Opens::Pushed, "FrameworkDispatchScreen", false},
        {"NUV_Unknown", Opens::Nothing, nullptr, true},
        // Addresses that are not web addresses open nothing.
        {"NUV_HomeShortcutMenu_WebView", Opens::Nothing, nullptr, false, "javascript:alert(1)"},
        {"NUV_WebPageNoHead", Opens::Nothing, nullptr, false, "file:///etc/passwd"},
    };
    const std::string tip = NUV_LocalizedText("home_ShortcutMenu_Tip");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.webUrl);
        // Each case starts from the home page with nothing pushed or presented, so the stack depth
        // taken below is that of the bare page.
        backHome();
        // The handlers and the recorded events outlive a case. Without clearing them, the key of
        // an earlier case could pass for this one's.
        page->functionHandleTrade()->sFunctionKey.clear();
        page->functionHandleH5()->sFunctionKey.clear();
        platform::Analytics::shared()->clear();
        const size_t depth = homeNavigation()->viewControllers().size();
        page->functionhandleWithModel(model(c.key, c.webUrl));
        platform::RunLoop::main().runOnce();
        // The event is recorded for each key, including those that open nothing.
        EXPECT_TRUE(recorded(std::string("mode_homepage_") + c.key));
        // The tip and the target do not depend on each other: HQ_Other_SHZQ shows the tip because
        // the table lacks it, yet still opens its list.
        EXPECT_EQ(labelShown(page->view(), tip), c.tip);
        const bool pushed = c.opens == Opens::Pushed || c.opens == Opens::PushedWithBar || c.opens == Opens::List ||
                            c.opens == Opens::Web;
        if (pushed) {
            ASSERT_EQ(homeNavigation()->viewControllers().size(), depth + 1);
            EXPECT_EQ(top()->className(), c.topClass);
            // Pushed screens hide the tab bar except those marked PushedWithBar, such as the
            // customise editor's key and NUV_RZRQ.
            EXPECT_EQ(top()->hidesBottomBarWhenPushed(), c.opens != Opens::PushedWithBar);
        } else if (c.opens != Opens::Trade && c.opens != Opens::Portal && c.opens != Opens::Business) {
            EXPECT_EQ(homeNavigation()->viewControllers().size(), depth);
        }
        if (c.opens == Opens::Tab) {
            const std::string key = c.key;
            // A negative ziXuanIndex means there is no watch-list tab; its key then leads to the
            // market tab. The news key has a tab of its own, and the market key goes straight to
            // the market.
            const int64_t expected = key == "UQ_ZiXun"     ? tabs->newsIndex
                                     : key == "NUV_ZiXuan" ? (tabs->ziXuanIndex >= 0 ? tabs->ziXuanIndex : market)
                                                           : market;
            EXPECT_EQ(tabs->selectedIndex(), expected);
        } else {
            EXPECT_EQ(tabs->selectedIndex(), 0);
        }
        // Checked for each case, so a key that belongs to neither handler must leave both empty.
        EXPECT_EQ(page->functionHandleTrade()->sFunctionKey, c.opens == Opens::Trade ? c.key : "");
        EXPECT_EQ(page->functionHandleH5()->sFunctionKey,
                  c.opens == Opens::Portal || c.opens == Opens::Business ? c.key : "");
        if (c.opens == Opens::List) {
            auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->title(), "功能");
        }
        // The address has to arrive unchanged. The second case with this key pushes nothing, so
        // there is no screen to ask.
        if (std::string(c.key) == "NUV_HomeShortcutMenu_WebView" && pushed) {
            EXPECT_EQ(std::dynamic_pointer_cast<NUV_BaseWebViewController>(top())->urlPath, c.webUrl);
        }
        if (std::string(c.key) == "NUV_RZRQ") {
            // This key carries no address of its own; the screen opens a page named by a path in
            // the app.
            EXPECT_EQ(std::dynamic_pointer_cast<NUV_RZRQWebViewController>(top())->fileName,
                      "trade/views/rzrq/home/rzrq_header.html");
        }
        // The two web keys open the same class and differ in the navigation bar: NUV_WebPageNoHead
        // hides it, the other keeps it.
        if (c.opens == Opens::Web) {
            EXPECT_EQ(std::dynamic_pointer_cast<NUV_WebViewController>(top())->bNavigationBarHide,
                      std::string(c.key) == "NUV_WebPageNoHead");
        }
        // The tip lasts a second.
        toastEnds();
        // The tip must be gone before the next case, or it would be taken for that case's own.
        EXPECT_FALSE(labelShown(page->view(), tip));
    }
    backHome();
    // The concept indices open in the server's order; a market of code 5 opens nothing.
    page->functionhandleWithModel(model("HQ_Other_More_GNZS"));
    auto list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
    ASSERT_TRUE(list);
    // Sort type 0 with direction −1 leaves the rows as the server sends them. The list opened at
    // the end of this test has type 8 and direction 1 instead.
    EXPECT_EQ(list->nPXType_, 0);
    EXPECT_EQ(list->nPXDirect_, -1);
    EXPECT_EQ(list->nProType_, 16);
    backHome();
    // Calls the step behind the dispatch directly, with a market of code 5. The stack stays at the
    // home page alone.
    page->pushItemFuncation(*NUV_HangQingOtherItem::create(std::optional<std::string>("港股"), 5, 0,
                                                           std::optional<std::string>("HQ_Other_HK")));
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
    page->pushItemFuncation(*NUV_HangQingOtherItem::create(std::optional<std::string>("三板"), 17, 3,
                                                           std::optional<std::string>("HQ_Other_SB")));
    list = std::dynamic_pointer_cast<NUV_HangQingStockListViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->nPXType_, 8);
    EXPECT_EQ(list->nPXDirect_, 1);
}

TEST_F(FrameworkHomePageTest, AdvertTapsOpenTheirPageOrRunTheDispatch) {
    showFramework("NUV_BaseHomePageViewController");
    auto& adverts = NUV_SettingManager::shareInstance()->advtImageInfoArray;
    // The position in this list is the index the banner reports: 0 has a web link, 1 a web key
    // without a link, 2 a key that runs the dispatch, 3 a link that is no web address.
    adverts = {Value(advert("NUV_WebPageWithHead", "https://127.0.0.1/activity/1")),
               Value(advert("NUV_WebPageNoHead", std::nullopt)), Value(advert("NUV_HangQingHome_HS", std::nullopt)),
               Value(advert("NUV_WebPageNoHead", "javascript:alert(1)"))};
    struct Case {
        int64_t index;
        const char* opens; // the pushed screen's class; "tab" the market tab; "" nothing
    };
    // Index 4 lies just past the four adverts and −1 before them; both are ignored. The cases that
    // open nothing come first, then the page, then the tab.
    for (const Case& c :
         {Case{4, ""}, Case{-1, ""}, Case{1, ""}, Case{3, ""}, Case{0, "NUV_WebViewController"}, Case{2, "tab"}}) {
        SCOPED_TRACE(c.index);
        backHome();
        page->NUV_AdScrollViewDidClick(c.index);
        platform::RunLoop::main().runOnce();
        const std::string opens = c.opens;
        // One screen on the stack is the home page itself. The market advert switches the tab, so
        // the home stack stays at one there too.
        EXPECT_EQ(homeNavigation()->viewControllers().size(), opens.empty() || opens == "tab" ? 1u : 2u);
        EXPECT_EQ(tabs->selectedIndex(), opens == "tab" ? tabs->hangQingIndex : 0);
        if (opens == "NUV_WebViewController") {
            auto web = std::dynamic_pointer_cast<NUV_WebViewController>(top());
            ASSERT_TRUE(web);
            EXPECT_EQ(web->urlPath, "https://127.0.0.1/activity/1");
            // The advert's kind decides about the navigation bar as it does for a shortcut: with
            // NUV_WebPageWithHead the bar stays.
            EXPECT_FALSE(web->bNavigationBarHide);
        }
    }
    // The event shows that the tap on the third advert went through the same dispatch as a
    // shortcut.
    EXPECT_TRUE(recorded("mode_homepage_NUV_HangQingHome_HS"));
}

TEST_F(FrameworkHomePageTest, TheOnlineServiceOpensInTheChatAppOrSaysWhyNot) {
    showFramework("NUV_BaseHomePageViewController");
    // Writes a configuration with two panels into a folder of its own and has the configuration
    // manager read it as if it came with the app. The first panel's service entry has an empty
    // address and the second takes the one given, so the lookup has to go past the first.
    auto useMePanels = [&](const std::string& address) {
        const std::string json = R"({"version":"1","NUV_Me_FunctionList":[{"functionCode":"NUV_Empty"},
            {"functionCode":"NUV_Service"}],"NUV_Empty":[{"functionCode":"NUV_OnlineService","webUrl":""}],
            "NUV_Service":[{"functionCode":"NUV_OnlineService","webUrl":")" +
                                 address + R"("}]})";
        const std::string folder = NUV_PublicMethod::getCachesPathWithFileName("configuration-bundle");
        ASSERT_TRUE(platform::files::createDirectories(folder).ok());
        ASSERT_TRUE(platform::files::writeAtomically(folder + "/" + NUV_ConfigManager::kOnlineFileName, json).ok());
        // While the folder stands in for the app's resources it needs the function table too. An
        // old link is removed first, because the helper runs several times and a link cannot be
        // created over an existing one.
        for (const char* name : {"NUV_FunctionID.plist"}) {
            std::filesystem::remove(folder + "/" + name);
            std::filesystem::create_symlink(resources.path() + "/" + name, folder + "/" + name);
        }
        // The resource path points to the folder just for this read and is set back right after
        // it, so the rest of the test runs on the fixture's resources.
        platform::Bundle::setMainBundlePath(folder);
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::Bundle::setMainBundlePath(resources.path());
    };
    const std::string none = "暂不支持", noQQ = NUV_LocalizedText("ME_OnlineServiceNoQQTips");
    // Makes sure a real text stands behind the key. Otherwise the label checks below would look
    // for the bare key.
    ASSERT_NE(noQQ, "ME_OnlineServiceNoQQTips");
    // The page tells its buttons apart by tag, so a fresh button with the service's tag is enough;
    // it need not be on the screen.
    auto tap = [&] {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setTag(NUV_BaseHomePageViewController::kOnlineServiceTag);
        page->buttonAction(*button);
    };
    // A configuration whose online-service entries carry no address.
    useMePanels("");
    // Empty addresses in both panels count as no address at all, not as an empty one.
    EXPECT_EQ(NUV_BaseHomePageViewController::onlineServiceAddress(), std::nullopt);
    tap();
    EXPECT_TRUE(labelShown(page->view(), none));
    toastEnds();
    // The second panel's address, the first one's being empty; without the chat app it stays closed.
    useMePanels("https://127.0.0.1/kf");
    EXPECT_EQ(NUV_BaseHomePageViewController::onlineServiceAddress(), "https://127.0.0.1/kf");
    // Clears what was recorded before, so the calls read later belong to the taps made here.
    platform::URLOpener::clearCalls();
    tap();
    EXPECT_TRUE(labelShown(page->view(), noQQ));
    toastEnds();
    // With the chat app the address opens.
    platform::URLOpener::allowScheme("mqq");
    // The handler answers that the address was opened, so nothing leaves the test.
    platform::URLOpener::setHandler([](const std::string&) { return true; });
    tap();
    EXPECT_FALSE(labelShown(page->view(), noQQ));
    const auto calls = platform::URLOpener::calls();
    ASSERT_FALSE(calls.empty());
    // The last call counts: asking whether the chat app is present may be recorded before it.
    EXPECT_EQ(calls.back().url, "https://127.0.0.1/kf");
    // An address that is not a web address is not handed on.
    useMePanels("file:///etc/passwd");
    platform::URLOpener::clearCalls();
    tap();
    EXPECT_TRUE(labelShown(page->view(), none));
    // Asking whether something could be opened is allowed; any call of another kind would mean the
    // address was handed on.
    for (const auto& call : platform::URLOpener::calls())
        EXPECT_EQ(call.kind, platform::URLOpener::Call::Kind::CanOpen);
}

TEST_F(FrameworkHomePageTest, WatchListRepliesSynchroniseOrShowTheirMessage) {
    showFramework("NUV_BaseHomePageViewController");
    // Lets the page's own requests from its first appearance end, so the connection count taken
    // below does not change for another reason.
    advanceAndWaitForReplies();
    // An accepted add asks for the whole cloud list of "自选".
    auto add = NUV_AddZiXuanRes::create();
    // "0" is the code of an accepted request. The refusals below use other codes.
    add->errCode = "0";
    const size_t before = NUV_ConnectionManager::connection()->connectionArray().size();
    page->URLDataReceiverDidFinish(replyWith(add));
    // Exactly one more connection: the request for the whole list, sent because the add was
    // accepted.
    EXPECT_EQ(NUV_ConnectionManager::connection()->connectionArray().size(), before + 1);
    advanceAndWaitForReplies();
    // The whole list replaces the local one.
    auto all = NUV_SelectAllZiXuanRes::create();
    all->errCode = "0";
    // The list is text, with market and code joined by a colon and the stocks parted by commas.
    all->favors = "1:600000,2:000001";
    page->URLDataReceiverDidFinish(replyWith(all));
    const std::string codes = NUV_ZiXuanDataStroe::getZiXuanCodeString();
    // Looks for each code by itself, so the order of the stored codes is left open here.
    EXPECT_NE(codes.find("600000"), std::string::npos);
    EXPECT_NE(codes.find("000001"), std::string::npos);
    // Refusals show their message and change nothing.
    for (const auto& [code, message] : {std::pair{"1", "自选股已满"}, std::pair{"9", "服务忙"}}) {
        auto refused = NUV_AddZiXuanRes::create();
        refused->errCode = code;
        refused->errMsg = message;
        page->URLDataReceiverDidFinish(replyWith(refused));
        EXPECT_TRUE(labelShown(page->view()->window(), message)) << message;
        auto refusedAll = NUV_SelectAllZiXuanRes::create();
        refusedAll->errCode = code;
        // The added mark makes this message differ from the add's, so the label found must come
        // from the second reply.
        refusedAll->errMsg = std::string(message) + "!";
        // A refused answer may still carry a list. 600001 is not in the store, so taking it over
        // would show in the codes compared below.
        refusedAll->favors = "1:600001";
        page->URLDataReceiverDidFinish(replyWith(refusedAll));
        EXPECT_TRUE(labelShown(page->view()->window(), std::string(message) + "!"));
        EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCodeString(), codes);
        // Each round of toastEnds() moves the clock three seconds on, twelve in all, which leaves
        // time for both messages to go before the next pair.
        for (int i = 0; i < 4; ++i) toastEnds();
    }
}

TEST_F(FrameworkHomePageTest, AnAcceptedCloudAnswerWithoutAListKeepsTheWatchListAndItsFile) {
    showFramework("NUV_BaseHomePageViewController");
    advanceAndWaitForReplies();
    // Sets a known list, so that both the memory and the file have something to lose.
    NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString("1:600000,2:000001");
    const std::string path = NUV_PublicMethod::getDocumentPathWithFileName(NUV_ZiXuanDataStroe::kFileName);
    // The file's content is kept as well, because a list that survives in memory could still have
    // been written away on disk.
    const auto stored = platform::files::readFile(path);
    ASSERT_TRUE(stored);
    // The two ways to have no list: the field is missing, or it holds a number instead of text.
    for (const char* body : {R"({"errCode":"0","errMsg":"成功"})", R"({"errCode":"0","favors":12})"}) {
        SCOPED_TRACE(body);
        auto all = NUV_SelectAllZiXuanRes::create();
        const std::string text = body;
        // The body goes through the real unpacking instead of setting fields by hand, since how a
        // missing or mistyped field comes out of it is part of the case.
        all->unpackBodyWithNSData(platform::Data(text.begin(), text.end()), 0);
        // Both answers count as accepted, so the list cannot have been kept merely because of a
        // refusal.
        ASSERT_EQ(all->errCode, std::optional<std::string>("0"));
        page->URLDataReceiverDidFinish(replyWith(all));
        EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "1:600000,2:000001");
        EXPECT_EQ(platform::files::readFile(path).value(), *stored);
    }
}

TEST_F(FrameworkHomePageTest, ASubclassGetsTheNewsHooks) {
    // The class must be registered under the name the function table gives for the home tab before
    // the main controller is built from that table.
    classes.add("NewsHostPage", [] { return NewsHostPage::create(); });
    showFramework("NewsHostPage");
    auto host = std::dynamic_pointer_cast<NewsHostPage>(page);
    ASSERT_TRUE(host);
    ASSERT_EQ(host->newsInforArray().size(), 2u);
    // The title rows carry their entry's position.
    ASSERT_EQ(host->titles.size(), 2u);
    // A row's tag is 2001 plus its position, so 2002 leads back to the second entry.
    EXPECT_EQ(host->titles[0]->tag(), 2001);
    EXPECT_EQ(host->titles[1]->tag(), 2002);
    // Each appearance asks for five rows of each column with a list view.
    advanceAndWaitForReplies();
    // The list views come out of the entries where addNewsInforArray() put them.
    const auto n2 = NUV_BaseHomePageViewController::newsListTableView(host->newsInforArray()[0]);
    const auto n3 = NUV_BaseHomePageViewController::newsListTableView(host->newsInforArray()[1]);
    ASSERT_TRUE(n2 && n3);
    EXPECT_FALSE(n2->tableArray->empty());
    EXPECT_FALSE(n3->tableArray->empty());
    // A reply without a type is the hot-focus column's, and is kept.
    auto reply = NUV_ZHZiXunRes::create();
    auto row = NUV_ZHZiXunData::create();
    row->titleID = "t-1";
    row->title = "无类别的新闻";
    row->time = "2026-03-02 10:00";
    reply->newsArray = {row};
    // 6 and 6001 mark the record as a news reply. It names no column, so the page has to choose
    // one, which is N2.
    page->URLDataReceiverDidFinish(replyWith(reply, 6, 6001));
    // The reply replaces the rows of the first load instead of being added to them, so one row is
    // left.
    ASSERT_EQ(n2->tableArray->size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<NUV_ZHZiXunData>(n2->tableArray->front())->titleID, "t-1");
    const auto stored = NUV_FMDBNewsDataBase::selectZHZiXunDataWithCategoryCode("N2");
    ASSERT_FALSE(stored.empty());
    // Searches the stored rows instead of counting them, because those of the first load may be in
    // the same category.
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const auto& r) { return r->titleID == "t-1"; }));
    // A failed request of a column empties that column only.
    auto failed = ReceiverData::create();
    failed->mainFun = 6;
    failed->slaveFun = 6001;
    // A failed request has no data to tell its column, so the column code is taken from the
    // address: N3 in this one.
    failed->url = "index/N3-0-4";
    // Taken before the failure, to show that the other column keeps its rows.
    const size_t n2Rows = n2->tableArray->size();
    page->URLDataReceiverFail(failed, std::nullopt);
    EXPECT_TRUE(n3->tableArray->empty());
    EXPECT_EQ(n2->tableArray->size(), n2Rows);
    // A title row opens its column.
    backHome();
    // The tag 2002 gives the second entry, whose name becomes the title of the screen.
    host->titleClicked(*host->titles[1]);
    auto column = std::dynamic_pointer_cast<NUV_NewsSourceViewController>(top());
    ASSERT_TRUE(column);
    EXPECT_EQ(column->title(), "证券新闻");
    EXPECT_TRUE(column->hidesBottomBarWhenPushed());
    backHome();
    auto stray = ui::Control::create();
    // 2005 would be the fifth entry of two, so the tap opens nothing.
    stray->setTag(2005);
    host->titleClicked(*stray);
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);

    // The bottom page's commands: a news page inside the news folder opens; one outside is refused.
    auto command = [&](const std::string& text) {
        // A command is the text behind the NUV_Native marker in an address the page tries to load.
        // The page carries it out and returns false, so the web view does not load it as a page.
        platform::URLRequest request(std::string("file:///page/NUV_Native://") + text);
        return page->webViewShouldStartLoadWithRequest(*host->bottomWebView(), request,
                                                       ui::WebViewNavigationType::Other);
    };
    // The result is false here too, since it is a command; that it was refused shows in the
    // unchanged stack.
    EXPECT_FALSE(command("switchWebView:../../trade/x.html:0"));
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
    // The escaped space inside the command's name does not keep it from being recognised.
    EXPECT_FALSE(command("switch%20WebView:detail.html:0"));
    auto detail = std::dynamic_pointer_cast<NUV_NewsDetailWebViewController>(top());
    ASSERT_TRUE(detail);
    // The command gives the bare file name, and the page puts the news folder in front of it.
    EXPECT_EQ(detail->fileName, "web/view/news/detail.html");
    backHome();
    EXPECT_FALSE(command("webViewSizeChange:320.5"));
    // The new height is applied with its fraction, while position and width stay as they were.
    EXPECT_EQ(host->bottomWebView()->frame(), Rect(0, 500, 375, 320.5));
    // The content now ends with the web view: 500 + 320.5 = 820.5.
    EXPECT_EQ(page->scrollView()->contentSize().height, 820.5);
    // An ordinary address is no command, so the answer is true and the web view loads it itself.
    EXPECT_TRUE(page->webViewShouldStartLoadWithRequest(
        *host->bottomWebView(), platform::URLRequest("https://127.0.0.1/news"), ui::WebViewNavigationType::Other));

    // What the finished page is told: every value one string literal, whatever quotes it holds.
    NUV_SettingManager::shareInstance()->newsIpAndPort = "http://127.0.0.1:1/');alert('x";
    const auto scripts = NUV_BaseHomePageViewController::bottomWebViewScripts();
    // Two scripts pass on the news address and the third the watch list's codes.
    ASSERT_EQ(scripts.size(), 3u);
    EXPECT_EQ(scripts[0], R"(setApiUrl("http://127.0.0.1:1/\u0027);alert(\u0027x"))");
    EXPECT_EQ(scripts[1], R"(setHQUrl("http://127.0.0.1:1/\u0027);alert(\u0027x"))");
    EXPECT_EQ(scripts[2], "Run(\"" + NUV_ZiXuanDataStroe::getZiXuanCodeString() + "\");");
    // Empties the shared setting again. Without an address the two scripts that carry it are left
    // out, and the one with the codes remains.
    NUV_SettingManager::shareInstance()->newsIpAndPort.clear();
    EXPECT_EQ(NUV_BaseHomePageViewController::bottomWebViewScripts().size(), 1u);
}

} // namespace
