// The older native news detail: the stored content or the content request with the row updated, the default
// source, the push's own text, the font button, the night icons, sharing, a tap in the news source page, and what a
// person sees day and night.
#include "news/older/NUV_NewsSourceDetailViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_NewsListTableView.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/older/NUV_ZiXunContentRes.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/SystemAlertView.h"
#include "shell/AppDelegate.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_LabelAlignmentHor.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Value;

namespace {

// Fixture for tests that put the detail page on a real navigation stack, fed by one local station.
// The stack, the window and the station at index 0 come from ScreenFixture; open() and storeRow()
// are the two steps the tests combine, and whether storeRow() ran first decides if a reply has a
// row to update.
class OlderNewsDetailTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        // The bundle path goes in before the skin setup, so that resources looked up from here on
        // come from the source tree.
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({203})});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    }
    void TearDown() override {
        // The application object is shared by the whole process and the sharing test gives it a
        // delegate; it is cleared here so that the next test does not inherit it.
        ui::Application::shared()->setDelegate(nullptr);
        ScreenFixture::TearDown();
    }
    // The page as the news source page opens it: handed the titleID, then pushed.
    std::shared_ptr<NUV_NewsSourceDetailViewController> open(const std::string& titleID) {
        // Without a navigation stack an empty root page is shown first, so the detail page has
        // something to be pushed on. Later calls in the same test reuse the stack; setting
        // navigation to nullptr forces a new one.
        if (!navigation) show(ui::ViewController::create());
        auto page = NUV_NewsSourceDetailViewController::create();
        page->reciveData(Value(titleID), 0);
        page->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(page, false);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns the page.
        EXPECT_TRUE(advanceAndWaitForReplies());
        return page;
    }
    // The station's count is cumulative over the test, so an unchanged number after a second open
    // means that no new request went out.
    size_t contentRequests() { return at(0).capturedRequests("/api/news/content/*").size(); }
    static void storeRow(const std::string& titleID) {
        // The row gets the list's fields only and no content, so the first open after it still has
        // to ask the station. The insert's result is ignored: storing an id a second time is
        // refused and leaves the row as it was.
        NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime("N1", titleID, "列表标题",
                                                                                          "2026-03-02 09:00");
    }
};

// Three items cover the cases: N1-3 is listed and has a source, N1-9 is listed and has none, N1-5
// was never listed. N1-3 is opened twice, first to fetch the content and then to read it back from
// the row.
TEST_F(OlderNewsDetailTest, StoredContentShowsWithoutARequestElseTheReplyShowsAndUpdatesTheRow) {
    storeRow("N1-3");
    auto page = open("N1-3");
    // One request although the row exists: a row without content does not count as stored content.
    ASSERT_EQ(contentRequests(), 1u);
    ASSERT_TRUE(page->resData);
    EXPECT_EQ(page->titleLabel()->text(), page->resData->title);
    // Time and source share one label, joined by two spaces.
    EXPECT_EQ(page->timeSourceLabel()->text(), page->resData->time + "  证券时报");
    // The label's attributed string may be null; it then counts as empty text, so the comparison
    // fails cleanly instead of dereferencing null.
    EXPECT_EQ(page->textLabel()->string ? page->textLabel()->string->string() : "", page->resData->content);
    EXPECT_NE(page->resData->content.find('\n'), std::string::npos) << "plain text in paragraphs";
    // Reading the row back through the database shows that the reply was written to it, not just
    // put on the screen.
    auto stored = NUV_FMDBNewsDataBase::selectZiXunDataWithTitleId("N1-3");
    EXPECT_EQ(stored->content, page->resData->content);
    EXPECT_EQ(stored->source, "证券时报");
    EXPECT_EQ(page->disclaimerContentLabel()->text(), "本资讯仅供参考，不构成投资建议。投资者据此操作，风险自担。");
    // The layout for the 375-point screen: title, time, line, text, disclaimer below one another.
    const auto title = page->titleLabel()->frame();
    EXPECT_EQ(title.origin, platform::Point(15, 15));
    EXPECT_EQ(title.size.width, 345);
    const double T = page->timeSourceLabel()->frame().size.height;
    // With a title of height H starting at 15, the title ends at H + 15 and the time line starts 2
    // points lower, at H + 17. The time line ends at H + 17 + T, and the text starts 28 points
    // below that, at H + T + 45.
    EXPECT_EQ(page->timeSourceLabel()->frame().origin.y, title.size.height + 17);
    EXPECT_EQ(page->textLabel()->frame().origin.y, title.size.height + T + 45);
    // The scroll view ends at 554, exactly where the toolbar starts; with the bar's 49 points that
    // makes 603, which is a 667-point screen less 64 points at the top.
    EXPECT_EQ(page->textScrollView()->frame(), platform::Rect(0, 0, 375, 554));
    EXPECT_GT(page->textScrollView()->contentSize().height, page->textLabel()->frame().size.height);
    ASSERT_TRUE(page->toolbar());
    EXPECT_EQ(page->toolbar()->frame(), platform::Rect(0, 554, 375, 49));
    ASSERT_EQ(page->toolbar()->itemsData().size(), 4u);
    // This compares pointers: one and the same item object stands in places 0 and 2.
    EXPECT_EQ(page->toolbar()->itemsData()[0], page->toolbar()->itemsData()[2]);
    // The item in place 3 is the one the sharing test hands to the toolbar callback, so its place
    // and its tag 10 have to stay together.
    EXPECT_EQ(page->toolbar()->itemsData()[3]->tag(), 10);
    navigation->popViewControllerAnimated(false);

    // Opened again: the stored content, no request.
    auto again = open("N1-3");
    EXPECT_EQ(contentRequests(), 1u);
    ASSERT_TRUE(again->resData);
    // The popped page is still held by the test, so its reply can serve as the expected value for
    // the page filled from the database.
    EXPECT_EQ(again->titleLabel()->text(), page->resData->title);
    navigation->popViewControllerAnimated(false);

    // Without a source "聚源" shows and is stored; an item no list stored gets no row.
    storeRow("N1-9");
    auto unsourced = open("N1-9");
    EXPECT_EQ(unsourced->timeSourceLabel()->text(), unsourced->resData->time + "  聚源");
    // The default is written to the row as well as shown, so a later open from the stored content
    // finds a source there.
    EXPECT_EQ(NUV_FMDBNewsDataBase::selectZiXunDataWithTitleId("N1-9")->source, "聚源");
    // No storeRow() before this open: the reply's update finds no row and must not create one.
    open("N1-5");
    EXPECT_FALSE(NUV_FMDBNewsDataBase::selectExistWithTitleId("N1-5"));
}

// A pushed text has no titleID, so the page can only show the item it was given. Both the flag and
// the item are set before the push, because the page needs them when it builds its view.
TEST_F(OlderNewsDetailTest, APushedTextShowsItselfAndAsksNothing) {
    show(ui::ViewController::create());
    auto page = NUV_NewsSourceDetailViewController::create();
    page->setBPushInto(true);
    auto item = NUV_ZiXunContentRes::create();
    item->title = "推送标题";
    item->content = "推送正文";
    item->time = "09:30";
    page->setResData(item);
    // Type 1 is the night skin; choosing it before the push means the page is built under it.
    NUV_Skin::setSkinType(1);
    navigation->pushViewController(page, false);
    EXPECT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(contentRequests(), 0u);
    EXPECT_EQ(page->titleLabel()->text(), "推送标题");
    // The item has no source, so the default is appended here too, while its time is shown just as
    // it was given.
    EXPECT_EQ(page->timeSourceLabel()->text(), "09:30  聚源");
    EXPECT_EQ(page->title(), "消息详情");
}

// The factory has two results: a news message yields a page with an id and no item, which has to
// fetch its content, and a text message yields a page with an item and no id, which must not
// fetch.
TEST_F(OlderNewsDetailTest, ThePushRoutesFactoryMakesThePushedForms) {
    show(ui::ViewController::create());
    auto news =
        std::dynamic_pointer_cast<NUV_NewsSourceDetailViewController>(UQ_MainReciveDataVC::uq_createNewsDetailVC(
            Value::dictionary({{"extras", Value::dictionary({{"type", "news"}, {"newsId", "N1-3"}})}})));
    ASSERT_TRUE(news);
    EXPECT_TRUE(news->bPushInto);
    EXPECT_TRUE(news->hidesBottomBarWhenPushed());
    EXPECT_EQ(news->titleID(), "N1-3");
    EXPECT_FALSE(news->resData);

    // The empty string stands for a message without the "type" key, since the key is set only for
    // a non-empty type. Both rounds must give the same page, so a missing type counts as text.
    for (const char* type : {"text", ""}) {
        SCOPED_TRACE(type);
        Value extras = Value::dictionary({{"title", "推送标题"}, {"content", "推送正文"}, {"time", int64_t(0)}});
        if (*type) extras.set("type", type);
        auto text = std::dynamic_pointer_cast<NUV_NewsSourceDetailViewController>(
            UQ_MainReciveDataVC::uq_createNewsDetailVC(Value::dictionary({{"extras", extras}})));
        ASSERT_TRUE(text);
        ASSERT_TRUE(text->resData);
        EXPECT_EQ(text->resData->title, "推送标题");
        EXPECT_EQ(text->resData->content, "推送正文");
        // The expected time goes through the same helper as the page's own, so the check holds in
        // whatever time zone the test runs.
        EXPECT_EQ(text->resData->time, NUV_Manage::nuv_standardDateStringTimeOrDateShowNoneYesterdayWithDate(
                                           platform::Date::fromSecondsSince1970(0)));
        // The factory leaves the source empty; the default seen in the test above is added by the
        // page.
        EXPECT_EQ(text->resData->source, "");
        EXPECT_TRUE(text->titleID().empty());
    }
}

// The stored flag drives both the size and the icon. Judge it by its effect: true gives the base
// sizes and false gives a title 2 points larger, so a base of 18 would become 20.
TEST_F(OlderNewsDetailTest, TheFontButtonSwitchesSizesAndIconsAndKeepsTheReadersChoice) {
    auto& defaults = platform::UserDefaults::standard();
    storeRow("N1-3");
    auto page = open("N1-3");
    // A first run starts big: the base sizes, the icon offering the smaller ones.
    EXPECT_TRUE(defaults.boolean("BIGFONT"));
    const double size = page->titleLabel()->font().pointSize();
    // The image is kept for an identity check, which tells that the icon changed without naming
    // either picture.
    const auto icon = page->fontSetButton()->imageForState(ui::ControlStateNormal);
    ASSERT_TRUE(icon);
    page->fontButtonClick();
    EXPECT_FALSE(defaults.boolean("BIGFONT"));
    EXPECT_EQ(page->titleLabel()->font().pointSize(), size + 2);
    EXPECT_NE(page->fontSetButton()->imageForState(ui::ControlStateNormal), icon);
    page->fontButtonClick();
    EXPECT_TRUE(defaults.boolean("BIGFONT"));
    EXPECT_EQ(page->titleLabel()->font().pointSize(), size);
    navigation->popViewControllerAnimated(false);

    // The reader's choice survives the next page.
    defaults.set("BIGFONT", Value(false));
    auto next = open("N1-3");
    EXPECT_FALSE(defaults.boolean("BIGFONT"));
    EXPECT_EQ(next->titleLabel()->font().pointSize(), size + 2);

    const std::tuple<int64_t, bool, const char*> icons[] = {
        {0, true, "holv_news_btn_bigfont_normal_mode"},
        {0, false, "holv_news_btn_smallfont_normal_mode"},
        {1, true, "holv_news_btn_bigfont_night_mode"},
        {1, false, "holv_news_btn_smallfont_night_mode"},
    };
    // The name depends on the skin type and on the flag, hence four combinations. Each name must
    // also load as an image from the resources, which catches a renamed or missing picture.
    for (const auto& [skin, big, name] : icons) {
        NUV_Skin::setSkinType(skin);
        EXPECT_EQ(NUV_BaseNewsSourceDetailViewController::fontButtonImageName(big), name);
        EXPECT_TRUE(platform::Image::named(name)) << name;
    }
}

// The description is cut after 21 characters, not bytes: the 23-character Chinese text keeps 21,
// which is 63 bytes in UTF-8, and the alphabet stops at "u". Shorter text passes through
// unchanged.
TEST_F(OlderNewsDetailTest, SharingSendsTheItemWithItsFirstCharacters) {
    const std::pair<std::string, std::string> texts[] = {
        {"短文", "短文"},
        {"一二三四五六七八九十一二三四五六七八九十一二三", "一二三四五六七八九十一二三四五六七八九十一"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstu"},
    };
    for (const auto& [text, description] : texts)
        EXPECT_EQ(NUV_BaseNewsSourceDetailViewController::shareDescription(text), description) << text;

    auto app = AppDelegate::create();
    ui::Application::shared()->setDelegate(app);
    storeRow("N1-3");
    auto page = open("N1-3");
    ASSERT_TRUE(page->resData);
    // The link is replaced by a fixed one, so the shared request can be compared with a known
    // value.
    page->resData->shareUrl = "http://127.0.0.1/share/N1-3";
    auto share = std::dynamic_pointer_cast<NUV_ToolBarItem>(page->toolbar()->itemsData()[3]);
    ASSERT_TRUE(share);
    // The sheet as a person taps it: moments, then cancel.
    auto tapSheet = [&](bool cancel) {
        page->NUV_StockInfoToolBarDidClick(share);
        auto alerts = ui::SystemAlertView::visibleAlerts();
        auto sheet = alerts.empty() ? nullptr : std::dynamic_pointer_cast<ui::ActionSheet>(alerts.back());
        ASSERT_TRUE(sheet);
        sheet->clickButtonAtIndex(cancel ? sheet->cancelButtonIndex() : 1);
        EXPECT_FALSE(sheet->isVisible());
    };
    auto messaging = platform::MessagingApp::shared();
    // The messaging app is shared by the process and may hold requests from before, so the check
    // below is relative. Two sheets must add exactly one request, as cancelling sends none.
    const size_t sent = messaging->sentRequests().size();
    tapSheet(false);
    tapSheet(true);
    ASSERT_EQ(messaging->sentRequests().size(), sent + 1);
    const auto& request = messaging->sentRequests().back();
    EXPECT_EQ(request.scene, 1);
    EXPECT_EQ(request.message.webpageUrl, "http://127.0.0.1/share/N1-3");
    EXPECT_EQ(request.message.title, page->resData->title);
    EXPECT_EQ(request.message.description,
              NUV_BaseNewsSourceDetailViewController::shareDescription(page->resData->content));
}

TEST_F(OlderNewsDetailTest, ATapInTheNewsSourcePageOpensTheItem) {
    auto list = NUV_NewsSourceViewController::create();
    show(list);
    // In this dictionary "webUrl" carries the column code N1, not an address.
    list->reciveData(Value::dictionary({{"functionCode", Value("NUV_News_YaoWen")}, {"webUrl", Value("N1")}}), 0);
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_FALSE(list->listView()->tableArray->empty());
    auto row = std::dynamic_pointer_cast<NUV_ZHZiXunData>(list->listView()->tableArray->front());
    ASSERT_TRUE(row);
    // The page is called directly, in the way the list view reports a tapped row to its delegate,
    // and it has to hand the row's titleID on to the page it pushes.
    list->newsListTableViewClick(row);
    ASSERT_TRUE(advanceAndWaitForReplies());
    auto page = std::dynamic_pointer_cast<NUV_NewsSourceDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->titleID(), row->titleID);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_EQ(page->titleLabel()->text(), page->resData ? page->resData->title : "");
}

TEST_F(OlderNewsDetailTest, TheItemDayAndNight) {
    // The measurer is swapped for this test alone and is put back when the scope ends, so the
    // fixed frames expected elsewhere are not affected.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // Two skin settings exist side by side, a style name and a type number. Both have to
        // change together, or parts of the page would keep the colours of the other mode.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        // Dropping the stack makes open() build a new one under the skin just chosen. In the
        // second round storeRow() is refused as a duplicate, and the page shows the content stored
        // in the first.
        navigation = nullptr;
        storeRow("N1-3");
        auto page = open("N1-3");
        ASSERT_TRUE(page->resData);
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        // The picture is written as a side effect of the trace's argument, and the result is added
        // to failure messages. Without this line there would be no picture file.
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-older-detail"));
        const auto text = *NUV_Skin::color("News_FontColor_DetailTitle");
        // The area is where the title starts: 64 points at the top plus the 15-point margin.
        // Smoothed glyph edges mix with the background, so the colour gets a tolerance, and a
        // little over 30 matching pixels are enough to prove that text was drawn.
        EXPECT_GT(testsupport::count(*shot, platform::Rect(15, 64 + 15, 345, 40), text, 0.08), 30);
        window->setHidden(true);
    }
}

} // namespace
