/*
 * Drives the topic screen from its opening to its pixels against a local test station, through the
 * fixture's window, navigation and clock. The tests open the screen either by tapping a headline
 * or directly through topic(), then wait on the clock until the sections have arrived, because
 * loading goes on after the screen is shown. The banner comes in separately from the sections, so
 * it gets its own wait or check by way of the placeholder picture. Rows tapped in the topic table
 * lead to a recording detail screen, from which the passed parameters are read back.
 */
#include "news/NewsDetailScreen.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellTopic.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/NUV_NewsTopic.h"
#include "news/data/NUV_NoPictureModeManager.h"
#include "news/lists/NUV_NewsListImportantViewController.h"
#include "news/lists/NUV_NewsTopicHeaderView.h"
#include "news/lists/NUV_NewsTopicViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;

namespace {

// The station's lead of a topic: what the topic gathers, never its bare id.
bool isLead(const std::string& text) {
    // Only the fixed opening and closing are compared, so the wording between them may differ by
    // topic. An empty title fails.
    return text.starts_with("专题导读：") && text.ends_with("梳理其中的要点与影响。");
}

// Takes the place of the real detail screen and keeps what the topic screen hands over, so a test
// can compare it with the tapped item.
class TopicRecordedDetail : public ViewController, public NewsDetailScreen {
    APP_OBJECT(TopicRecordedDetail, ViewController)

public:
    std::shared_ptr<NUV_NewsDetailRequestParam> param;
    // Starts at a value no test expects, so a detail screen that was never given a cell type fails
    // the check for 1.
    int64_t cellType = -1;
    void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& p) override { param = p; }
    void setCellType(int64_t type) override { cellType = type; }
    void setSourceList(int64_t) override {}

protected:
    TopicRecordedDetail() = default;
};

class NewsTopicTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        DeviceTrust::installCertificates({identity().certificateDER});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
        // Detail screens created under this class name become recorders, and the cast after a row
        // tap relies on that.
        classes.add(NewsDetailScreen::kClassName, [] { return TopicRecordedDetail::create(); });
    }
    // Fills in the parameters before the screen is shown and returns without waiting for an
    // answer. Callers must wait on listModelArray before they read sections. The news ID and type
    // are the same for each topic; only the topic id varies.
    std::shared_ptr<NUV_NewsTopicViewController> topic(const std::string& id) {
        auto screen = NUV_NewsTopicViewController::create();
        screen->topicDetailParam = NUV_NewsDetailRequestParam::create();
        screen->topicDetailParam->newsID = "1000003";
        screen->topicDetailParam->type = "N1";
        screen->topicDetailParam->topic = id;
        show(screen);
        return screen;
    }
    // Reads the title back from the built header view. The label must be the header's first
    // subview; a missing header or another kind of view gives an empty string, which fails the
    // comparison instead of crashing.
    static std::string sectionTitle(NUV_NewsTopicViewController& screen, int64_t section) {
        auto header = screen.tableViewViewForHeaderInSection(*screen.listTableView(), section);
        auto label = header ? std::dynamic_pointer_cast<Label>(header->subviews().front()) : nullptr;
        return label ? label->text() : "";
    }
    // True while the banner is still loading as well as after it failed, so a test for failure has
    // to wait for quiet first.
    static bool showsPlaceholder(NUV_NewsTopicViewController& screen) {
        return screen.tableHeaderView()->topImageView()->image() == Image::named("news_default_img_bg_3");
    }

    testsupport::ScopedClasses classes;
};

TEST_F(NewsTopicTest, ATopicItemOfTheHeadlinesOpensTheTopicScreen) {
    auto headlines = NUV_NewsListImportantViewController::create();
    headlines->reqFunType = "N1";
    show(headlines);
    ASSERT_TRUE(waitOnClock([&] { return headlines->newsListModelArray.size() == 20; }));
    // This is a reference into the model array, so the array must stay unchanged until the last
    // check below that reads the item.
    auto& item = headlines->newsListModelArray[3];
    // Makes sure row 3 really is a topic item, so a change in the station's data fails here and
    // not as a puzzling navigation error.
    ASSERT_EQ(item->newsType, "2");
    headlines->listTableView()->layoutIfNeeded();
    ASSERT_TRUE(drive::tapRow(*headlines->listTableView(), IndexPath::forRow(3, 0)));
    // One turn of the main loop lets work queued by the tap run before the top screen is read.
    RunLoop::main().runOnce();
    auto screen = std::dynamic_pointer_cast<NUV_NewsTopicViewController>(navigation->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->topicDetailParam->topic, item->topic);
    EXPECT_EQ(screen->topicDetailParam->newsID, item->newsId);
    EXPECT_EQ(screen->topicDetailParam->type, "N1");
    EXPECT_EQ(screen->cellType, 0);
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    EXPECT_TRUE(item->isReaded);
    ASSERT_TRUE(waitOnClock([&] { return screen->listModelArray.size() == 2; }));
    // The pictures of both screens end their loads before the test does.
    EXPECT_TRUE(waitOnClock([&] { return !showsPlaceholder(*screen); }));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
}

TEST_F(NewsTopicTest, TheTopicShowsItsBannerGuidanceAndNumberedSectionsAndOpensItsItemsInTheTopicTable) {
    auto screen = topic("T3");
    EXPECT_EQ(screen->title(), "资讯专题");
    EXPECT_FALSE(RefreshFooter::of(*screen->listTableView())) << "a topic never pages";
    EXPECT_EQ(screen->listTableView()->tableHeaderView(), screen->tableHeaderView());
    ASSERT_TRUE(waitOnClock([&] { return screen->listModelArray.size() == 2; }));
    EXPECT_EQ(at(0).capturedRequests("/api/news20/topic").back().queryItems()["topic"], "T3");
    // The title is the section's position counted from one, the number of sections, two spaces and
    // the name: index 0 of 2 gives "1/2".
    EXPECT_EQ(sectionTitle(*screen, 0), "1/2  最新进展");
    EXPECT_EQ(sectionTitle(*screen, 1), "2/2  市场反应");
    EXPECT_TRUE(isLead(screen->tableHeaderView()->titleLabel()->text())) << "the station's lead of T3";
    EXPECT_TRUE(waitOnClock([&] { return !showsPlaceholder(*screen); })) << "the station's banner";
    auto& header = *screen->tableHeaderView();
    header.layoutIfNeeded();
    EXPECT_EQ(header.topImageView()->frame(), Rect(0, 0, 375, 90));
    // The title begins where the 90-high banner ends and is inset by 10 on both sides: 375 - 2 *
    // 10 = 355.
    EXPECT_EQ(header.titleLabel()->frame(), Rect(10, 90, 355, 60));

    auto& table = *screen->listTableView();
    table.layoutIfNeeded();
    // Braces give the section first and then the row, the reverse of forRow(3, 0). So {1, 0} is
    // the first row of the second section, and {0, 1} below matches listModelArray[0]->list[1].
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath{1, 0}).size.height, 85);
    EXPECT_EQ(table.rectForHeaderInSection(1).size.height, 25);
    ASSERT_TRUE(std::dynamic_pointer_cast<NUV_NewsCellTopic>(table.cellForRowAtIndexPath(IndexPath{0, 1})));

    auto item = screen->listModelArray[0]->list[1];
    ASSERT_TRUE(drive::tapRow(table, IndexPath{0, 1}));
    RunLoop::main().runOnce();
    auto detail = std::dynamic_pointer_cast<TopicRecordedDetail>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellType, 1);
    EXPECT_EQ(detail->param->newsID, item->newsId);
    // The type comes from the tapped item, not from the "N1" the topic screen was opened with.
    EXPECT_EQ(detail->param->type, item->funType);
    EXPECT_TRUE(item->isReaded);
}

// A stored topic answers from the store; one not stored yet asks the station, and a failure leaves the screen as it
// was until a pull-down asks again. Each answer replaces the sections; one without header records keeps the header.
TEST_F(NewsTopicTest, FailuresKeepWhatIsShownAndEachAnswerReplacesTheSections) {
    for (auto fault : {Fault::statusCode(500), Fault::dropConnection(), Fault::malformedBody("<html>")}) {
        SCOPED_TRACE(int(fault.kind));
        at(0).setFault("/api/news20/topic", fault);
        // Captured requests pile up over the passes, so the wait compares with the count taken
        // before opening; a plain check for any request would already hold in the second pass.
        const size_t asked = at(0).capturedRequests("/api/news20/topic").size();
        // Each kind of fault gets its own topic id, kind 1 giving T21, so an answer stored by an
        // earlier pass can't hide the failure.
        auto screen = topic("T" + std::to_string(20 + int(fault.kind)));
        ASSERT_TRUE(waitOnClock([&] { return at(0).capturedRequests("/api/news20/topic").size() > asked; }));
        // The sections are empty before the answer too, so the checks mean something only once the
        // failed load has ended.
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        EXPECT_TRUE(screen->listModelArray.empty());
        EXPECT_TRUE(showsPlaceholder(*screen));
        at(0).clearFaults();
        screen->pullToRefresh();
        ASSERT_TRUE(waitOnClock([&] { return screen->listModelArray.size() == 2 && !showsPlaceholder(*screen); }));
    }

    auto screen = topic("T12");
    ASSERT_TRUE(waitOnClock([&] { return screen->listModelArray.size() == 2; }));
    // A hand-built answer with sections but no header records goes straight to the screen, without
    // the station. Its single row is borrowed from the second section already shown.
    auto replacement = NUV_NewsTopic::create();
    replacement->news = NUV_NewsTopicNews::create();
    auto section = NUV_NewsTopicNewsSections::create();
    section->section = "A";
    section->list = {screen->listModelArray[1]->list[0]};
    replacement->news->sections = {section};
    screen->reloadTableViewWithModel(replacement);
    // One section, not three, shows that the new answer replaces the old sections and isn't
    // appended.
    EXPECT_EQ(screen->listModelArray.size(), 1u);
    EXPECT_EQ(sectionTitle(*screen, 0), "1/1  A");
    EXPECT_TRUE(isLead(screen->tableHeaderView()->titleLabel()->text())) << "the station's lead of T12";
    EXPECT_TRUE(waitOnClock([&] { return !showsPlaceholder(*screen); }));
}

TEST_F(NewsTopicTest, AFailedBannerKeepsThePlaceholderAndNoPictureModeShowsPlainRows) {
    NUV_NoPictureModeManager::saveNoPictureModeState(true);
    // Only the banner's picture fails; the topic itself still loads, so the sections arrive as
    // usual.
    at(0).setFault("/api/news20img/banner-T6.png", Fault::statusCode(404));
    auto screen = topic("T6");
    ASSERT_TRUE(waitOnClock([&] { return screen->listModelArray.size() == 2; }));
    EXPECT_TRUE(screen->noPictureMode);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(showsPlaceholder(*screen));
    auto& table = *screen->listTableView();
    table.layoutIfNeeded();
    // Rows are 70 high here, against 85 with pictures, and use the common cell in place of the
    // topic cell.
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath{0, 0}).size.height, 70);
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_NewsCellCommon>(table.cellForRowAtIndexPath(IndexPath{0, 0})));
}

TEST_F(NewsTopicTest, TheTopicScreenInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    // Two settings have to agree in each pass: the style string and the skin number, 1 for NIGHT
    // and 0 for DAY. Both are set before the screen is created.
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
        // The news lists take their night mode from the settings' skin as they load.
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        auto screen = topic("T3");
        ASSERT_TRUE(waitOnClock([&] { return screen->listModelArray.size() == 2 && !showsPlaceholder(*screen); }));
        clock().advance(1);
        RunLoop::main().runOnce();
        auto shot = snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The section header's band across the screen under the banner's header.
        auto& table = *screen->listTableView();
        Rect band = table.convertRectToView(table.rectForHeaderInSection(0), window.get());
        // Narrows the band to a 100 by 15 patch, 200 in from the left and 5 clear of the top and
        // bottom of a 25-high header.
        band = Rect(band.origin.x + 200, band.origin.y + 5, 100, 15);
        // At scale 2 each point covers four pixels, so the patch has 6000 and more than 3000 must
        // match the header colour within the tolerance.
        EXPECT_GT(testsupport::count(*shot, band, NUV_NewsNightThemeManager::topicHeaderViewBackGroundColor(), 0.03),
                  100 * 15 * 4 / 2);
    }
}

} // namespace
