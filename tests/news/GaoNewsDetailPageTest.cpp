// The outside feed's detail page: the item fetched from the feed, converted and shown in the article template,
// what it runs once loaded, its messages, collecting on leaving, an offline open, and what a person sees.
#include "news/detail/TavGAONewsDetailViewController.h"

#include "net/request_library/UQRequestManager.h"
#include "news/GAONewsDetailScreen.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/TavGAONewsDetailModel.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAOTimeRequest.h"
#include "news/lists/TavGAOTimeNewsListViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBridge.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/GaoFeedService.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;
namespace ui = platform::ui;

namespace {

TEST(GaoNewsDetailConversion, TheFeedsItemBecomesAnArticleWithoutItsBoldOnlyParagraphs) {
    // A paragraph goes only when a single bold run without a space is all it holds, whatever the
    // case of its tags. A space inside the bold text, or plain text beside it, keeps the
    // paragraph. Missing content gives an empty body.
    const std::pair<std::optional<std::string>, std::string> bodies[] = {
        {"<p><strong>要闻</strong></p><p>正文</p>", "<p>正文</p>"},
        {"<P><STRONG>要闻</STRONG></P><p>a</p>", "<p>a</p>"},
        {"<p><strong>重点 内容</strong></p>", "<p><strong>重点 内容</strong></p>"},
        {"<p>正文<strong>重点</strong></p>", "<p>正文<strong>重点</strong></p>"},
        {std::nullopt, ""},
    };
    for (const auto& [content, body] : bodies)
        EXPECT_EQ(TavGAONewsDetailViewController::filterHTMLFlagFromNewsDetailDataStr(content), body)
            << content.value_or("(none)");

    auto item = TavGAONewsDetailModel::create();
    item->title = "标题";
    item->abstract = "摘要";
    item->occurTime = "2026-03-02 09:00:00";
    item->newsID = "7000001";
    item->content = "<p><strong>要闻</strong></p><p>正文</p>";
    item->mediumSource = "证券日报";
    // The page is created but never shown: the conversion and the script text need no loaded web
    // view.
    auto page = TavGAONewsDetailViewController::create();
    auto model = NUV_NewsDetailModel::create();
    page->convertGAOTimeDetailModel(*item, *model);
    EXPECT_EQ(model->title, "标题");
    EXPECT_EQ(model->digest, "摘要");
    EXPECT_EQ(model->time, "2026-03-02 09:00:00");
    // The article names the feed itself as its source, not the item's mediumSource set above.
    EXPECT_EQ(model->source, "港澳资讯");
    EXPECT_EQ(model->newsId, "7000001");
    ASSERT_TRUE(model->news);
    EXPECT_EQ(model->news->body, "<p>正文</p>");
    EXPECT_TRUE(model->news->images.empty());
    EXPECT_FALSE(model->pdfUrl);

    // Without codes there is no script to run, so the result is empty instead of a call with an
    // empty argument.
    EXPECT_FALSE(page->jsFunctionToWebviewWithStockCodes(std::nullopt));
    EXPECT_FALSE(page->jsFunctionToWebviewWithStockCodes(""));
    EXPECT_EQ(page->jsFunctionToWebviewWithStockCodes("a(600000_2)"), "setGAORelativeCode(\"a(600000_2)\")");
}

class GaoNewsDetailPageTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        // Comes before the host setting, which needs the station's port.
        startStations({testsupport::serving({203})});
        online(true);
        UserDefaults::setArgumentValue(TavGAOTimeRequest::kHostKey, "127.0.0.1:" + std::to_string(at(0).httpsPort()));
        UserDefaults::setArgumentValue(TavGAOTimeRequest::kTokenKey, station::kGaoFeedToken);
        DeviceTrust::installCertificates({identity().certificateDER});
    }
    void TearDown() override {
        // Replies still under way would reach screens that are being taken down, so the running
        // requests have to end first.
        EXPECT_TRUE(until([] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; }));
        ScreenFixture::TearDown();
    }
    // Tests call this again with false to go offline; SetUp puts the reachable state back for each
    // test.
    static void online(bool reachable) { NUV_SupportFunManager::shareInstance()->netWorkstatus = reachable ? 2 : 0; }
    // The feed's replies and the engine's work come in real time.
    static bool until(const std::function<bool()>& condition) {
        return RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // The page as the outside feed's full list opens it: a tap on its first row.
    std::shared_ptr<TavGAONewsDetailViewController> openFromList() {
        // Returns null when the list doesn't fill or the top screen isn't the detail page.
        // loaded() accepts that null, so the two calls can be chained and a test needs a single
        // assertion.
        auto list = TavGAOTimeNewsListViewController::create();
        show(list);
        if (!until([&] { return list->gaoNewsList.size() == 30; })) return nullptr;
        // The rows are laid out before the tap, as they would be for a person touching one.
        list->listTableView()->layoutIfNeeded();
        list->tableViewDidSelectRowAtIndexPath(*list->listTableView(), IndexPath::forRow(0, 0));
        RunLoop::main().runOnce();
        return std::dynamic_pointer_cast<TavGAONewsDetailViewController>(navigation->topViewController());
    }
    static std::shared_ptr<TavGAONewsDetailViewController>
    loaded(std::shared_ptr<TavGAONewsDetailViewController> page) {
        // This only waits for the first load to end. A test that loads the same page again must
        // note endedLoadCount() beforehand and wait for it to grow.
        if (!page || !until([&] { return page->webView()->endedLoadCount() > 0; })) return nullptr;
        return page;
    }
    static std::string eval(TavGAONewsDetailViewController& page, const std::string& script) {
        return page.webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    static void send(TavGAONewsDetailViewController& page, const std::string& name, const std::string& data) {
        // Messages arrive some time after the script has run, so the count is noted first and the
        // wait ends when it has grown. The data is pasted in as script source, so a string must
        // bring its own quotes, as in "'1'".
        const uint64_t before = page.bridge()->deliveredMessageCount();
        eval(page, "NUVBridge.callHandler('" + name + "', " + data + ")");
        until([&] { return page.bridge()->deliveredMessageCount() > before; });
    }
    static std::shared_ptr<TavGAONewsDetailRequestParam> param(const std::string& id) {
        // funType keeps its default, so the parameter names the same item that a tap in the list
        // would.
        auto p = TavGAONewsDetailRequestParam::create();
        p->newsID = id;
        return p;
    }
};

TEST_F(GaoNewsDetailPageTest, ATapInTheListOpensTheItemAndTheLoadedPageIsToldItsState) {
    // The lists create the page by this name, so the real class has to be registered under it.
    EXPECT_TRUE(std::dynamic_pointer_cast<TavGAONewsDetailViewController>(
        ClassRegistry::create(GAONewsDetailScreen::kClassName)));
    auto page = loaded(openFromList());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    ASSERT_TRUE(page->reqParam);
    EXPECT_EQ(page->reqParam->funType, "tavGAO_01");
    std::string asked;
    // The list requests share this path, so only getDataAction counts. The id asked for must be
    // the one the list passed on.
    for (const auto& request : at(0).capturedRequests("/gtservice"))
        if (request.queryItems()["actionId"] == "getDataAction") asked = request.queryItems()["id"];
    EXPECT_EQ(asked, page->reqParam->newsID);

    ASSERT_TRUE(page->dataModel && page->detailModelForGAO);
    EXPECT_EQ(page->dataModel->functionType, "N16");
    EXPECT_EQ(page->dataModel->source, "港澳资讯");
    EXPECT_EQ(eval(*page, "document.getElementById('title').textContent"), page->detailModelForGAO->title);
    // The bold-only paragraph is gone; the bold run with a space stays.
    const std::string content = eval(*page, "document.getElementById('content').innerHTML");
    EXPECT_EQ(content.find("要闻"), std::string::npos) << content;
    EXPECT_NE(content.find("重点 内容"), std::string::npos) << content;

    const std::string codes = page->detailModelForGAO->relatedStocks.value_or("");
    // The station names the companies the article tells of, in the page's notation.
    EXPECT_NE(codes.find(")"), std::string::npos) << codes;
    EXPECT_EQ(codes.find(".US"), std::string::npos) << codes;
    // The order is part of the check: the page hears first whether the item is collected, then
    // that it is ready, and the stock codes come last.
    EXPECT_EQ(eval(*page, "pageCalls.join('|')"),
              "setIsCollected(0)|onWebviewInit(1,0)|setGAORelativeCode(" + codes + ")");
    EXPECT_FALSE(page->indicatorView()->isAnimating());
    EXPECT_FALSE(UserDefaults::standard().boolean("WebKitDiskImageCacheEnabled"));
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItems().empty());

    // Codes with an apostrophe, a backslash and a line break reach the page as they are; empty codes call nothing.
    for (const std::optional<std::string>& text : {std::optional<std::string>("a'b\\c\nd(600000_2)"),
                                                   std::optional<std::string>(""), std::optional<std::string>()}) {
        auto item = TavGAONewsDetailModel::create();
        item->title = "t";
        item->relatedStocks = text;
        // Noted before the new content is set, so the wait below can't be satisfied by a load that
        // has already ended.
        const uint64_t loads = page->webView()->endedLoadCount();
        page->configContentViewWithDetailModel(item);
        ASSERT_TRUE(until([&] { return page->webView()->endedLoadCount() > loads; }));
        // The codes are the last call a load makes. When there are none, onWebviewInit is
        // therefore the last entry.
        const std::string last = eval(*page, "pageCalls[pageCalls.length - 1]");
        if (text.value_or("").empty())
            EXPECT_EQ(last, "onWebviewInit(1,0)");
        else
            EXPECT_EQ(last, "setGAORelativeCode(" + *text + ")");
    }
}

TEST_F(GaoNewsDetailPageTest, MessagesCollectingAndLeaving) {
    auto page = loaded(openFromList());
    ASSERT_TRUE(page);
    // Kept for the whole test, because later pages are opened on the same item and the store is
    // asked about it.
    const auto id = page->reqParam;
    // Pictures and videos are not this page's: nothing opens.
    send(*page, "imageDidClicked", "{index: 0, x: 0, y: 0, width: 10, height: 10}");
    send(*page, "vedioDidClicked", "{x: 0, y: 0, width: 10, height: 10, src: 'http://v/1.mp4'}");
    for (const auto& view : window->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<ui::PhotoBrowser>(view));
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_FALSE(navigation->presentedViewController());

    // On then off before leaving stores nothing.
    send(*page, "collect", "'1'");
    // Any value other than the two known ones is ignored: the state stays collected after 'x'.
    send(*page, "collect", "'x'");
    EXPECT_TRUE(page->currentCollectState);
    send(*page, "collect", "'0'");
    // The store is brought up to date on leaving, not at each message. The state is back where it
    // began, so there is nothing to write.
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(NUV_NewsCollectionDataTool::checkGAONewsHasBeenCollectedWithParam(*id));
    EXPECT_FALSE(navigation->navigationBarHidden());

    // Collect and leave: stored under the feed's function type; opened again the page hears so, and an uncollect
    // runs the opener's block.
    navigation->pushViewController(page, false);
    send(*page, "collect", "'1'");
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(NUV_NewsCollectionDataTool::checkGAONewsHasBeenCollectedWithParam(*id));
    // One entry in all: the earlier on and off left nothing behind.
    EXPECT_EQ(NUV_NewsCollectionDataTool::getCollectedNewsCount(), 1);
    auto again = TavGAONewsDetailViewController::create();
    again->setReqParam(param(*id->newsID));
    int uncollected = 0;
    // Stands for the screen that opened the page, which is told through this block that the item
    // is no longer collected.
    again->collectCallBackBlock = [&] { ++uncollected; };
    navigation->pushViewController(again, false);
    ASSERT_TRUE(loaded(again));
    // The stored state reaches the page in its very first call, with 1 where the first opening had
    // 0.
    EXPECT_EQ(eval(*again, "pageCalls[0]"), "setIsCollected(1)");
    send(*again, "collect", "'0'");
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(NUV_NewsCollectionDataTool::checkGAONewsHasBeenCollectedWithParam(*id));
    // The block ran exactly once, for the uncollect and not for opening the page.
    EXPECT_EQ(uncollected, 1);

    // A stock link opens the stock.
    auto third = TavGAONewsDetailViewController::create();
    third->setReqParam(param(*id->newsID));
    navigation->pushViewController(third, false);
    ASSERT_TRUE(loaded(third));
    // The link carries the stock's id and type, and the page answers by pushing the stock screen
    // on the same navigation.
    send(*third, "linkDidClicked", "{linkType: 'toStockDetail', stockId: '600000_2', stockType: '1'}");
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController()));
}

// The feed's content goes through the article page's cleaning after the bold-only paragraphs have gone, so a form
// that removal puts together is cleaned too. The content of the item shown: every picture has loaded or failed.
TEST_F(GaoNewsDetailPageTest, ScriptInTheFeedsContentRunsNothing) {
    auto page = loaded(openFromList());
    ASSERT_TRUE(page);
    // The picture can't load, so its error handler would run if it were kept. It would raise a
    // dialog and send a collect message, and both leave a trace the test can check.
    const std::string img = "<img src=x onerror=\"alert('gao');NUVBridge.callHandler('collect','1')\">";
    auto item = TavGAONewsDetailModel::create();
    item->title = "t";
    // Each picture sits behind markup that could pass for a comment or plain text. In HTML "<!-->"
    // is a complete, empty comment, so what follows it is live. Near the end, taking out the
    // bold-only paragraph joins "<!-" and "->" into that same "<!-->", which exists only after the
    // removal. This is why the cleaning has to come second.
    item->content = "<!--><p>a</p>" + img + "--><svg><style>" + img + "</style></svg><noscript><!--</noscript>" + img +
                    "--></noscript><!-<p><strong>x</strong></p>->" + img + "--><p>正文</p>";
    const uint64_t loads = page->webView()->endedLoadCount();
    page->configContentViewWithDetailModel(item);
    ASSERT_TRUE(until([&] { return page->webView()->endedLoadCount() > loads; }));
    // The script's answer comes back as text, hence the comparison with "true". If no picture is
    // left in the content, the condition holds as well.
    EXPECT_TRUE(until([&] {
        return eval(*page, "Array.prototype.every.call(document.querySelectorAll('#content img'),"
                           "function (e) { return e.complete; })") == "true";
    }));
    // The condition is never true, so the loop runs for its full time limit and a late handler or
    // message still gets the chance to show up.
    RunLoop::main().runUntil([] { return false; }, 1);
    EXPECT_TRUE(page->webView()->scriptDialogs().empty());
    EXPECT_EQ(page->bridge()->deliveredMessageCount(), 0u);
    EXPECT_FALSE(page->currentCollectState);
    // The ordinary paragraph must survive, so a page that simply came out empty doesn't pass.
    EXPECT_NE(eval(*page, "document.getElementById('content').textContent").find("正文"), std::string::npos);
}

TEST_F(GaoNewsDetailPageTest, OfflineFailsAtOnceWithoutLoadingThePage) {
    // A plain screen gives the navigation something to push the page onto without a list sending
    // requests of its own, so the station's record stays empty.
    show(ui::ViewController::create());
    // Has to be set before the page is pushed, since the page decides then whether to ask the
    // feed.
    online(false);
    auto page = TavGAONewsDetailViewController::create();
    page->setReqParam(param("7000000"));
    navigation->pushViewController(page, false);
    RunLoop::main().runOnce();
    const double height = page->view()->bounds().size.height;
    EXPECT_TRUE(at(0).capturedRequests("/gtservice").empty());
    // The web view is 52 points taller than the page's view even though nothing is loaded into it.
    EXPECT_EQ(page->webView()->frame().size.height, height + 52);
    // Two different notices exist for a failed open: here only the bar for a missing network may
    // be present, not the full view.
    EXPECT_FALSE(page->view()->viewWithTag(TavGAONewsDetailViewController::kNoWifiViewTag));
    EXPECT_TRUE(page->view()->viewWithTag(NUV_NewsBaseViewController::kNoNetworkBarTag));
    EXPECT_FALSE(page->indicatorView()->isAnimating());
    // Checked again once everything is quiet, so a load that began late would be noticed too.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(page->webView()->endedLoadCount(), 0u);
    EXPECT_FALSE(page->dataModel);
}

TEST_F(GaoNewsDetailPageTest, TheItemDayAndNight) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        // The look is held in three places: the skin style, the skin type and the night state of
        // the news pages. All three are set before the page is opened, so native parts and article
        // agree.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(night ? "NIGHT" : "DAY");
        NUV_Skin::setSkinType(night ? 1 : 0);
        NUV_NewsNightThemeManager::saveNightModeState(night);
        // Lets go of the previous pass's navigation before openFromList() shows a fresh list.
        navigation = nullptr;
        auto page = loaded(openFromList());
        ASSERT_TRUE(page);
        // A load that has ended needn't have been painted yet, and the picture would then miss the
        // article.
        ASSERT_TRUE(ui::drive::waitForDrawn(*page->webView()));
        auto image = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(image);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, night ? "gao-detail-night" : "gao-detail-day"));
        // The point is given in the web view's own coordinates and converted, because the picture
        // covers the whole window. It lies close to the right edge, where the page's background is
        // expected rather than text.
        auto corner = page->webView()->convertPointToView({370, 500}, window.get());
        auto pixel = testsupport::at(*image, corner.x, corner.y);
        // Each channel may differ slightly, within 0.03, from the dark background at night or
        // white by day.
        EXPECT_TRUE(testsupport::near(pixel, night ? testsupport::hex(0x101419) : testsupport::hex(0xFFFFFF), 0.03))
            << pixel.red << "," << pixel.green << "," << pixel.blue;
        window->setHidden(true);
    }
}

} // namespace
