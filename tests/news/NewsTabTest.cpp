/*
 * Checks the news tab's behaviour without pictures: which columns it opens, how carousel, menu and
 * pages stay in step, its layout on three screen sizes, the collapsing header, the channel editor
 * and the segmented layouts. A typical test stores a channel list, shows a root built from it,
 * drives the views and then reads the state of the controllers. The list has to be stored and the
 * switches set before the screen is created. Time moves on the fixture's clock, and replies are
 * waited for before anything is compared. Settings, channel list and analytics are shared
 * singletons or stores, so the tests put them in a known state first.
 */
#include "NewsColumnFixture.h"

#include "news/data/NUV_TagMenuDataSource.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "news/lists/NUV_NewsListCommonViewController.h"
#include "news/tab/NUV_BaseNewsViewController.h"
#include "news/tab/NUV_NewsEditViewController.h"
#include "news/tab/NUV_NewsMainViewController.h"
#include "news/tab/NUV_NewsViewController.h"
#include "news/tab/NewsPageController.h"
#include "news/tab/UQ_NewsEditorCell.h"
#include "news/tab/UQ_NewsEditorTableView.h"
#include "news/tab/UQ_NewsMainScrollView.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageMenuItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/testing/Input.h"
#include "shell/ShellNames.h"
#include "skin/NUV_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/HttpMessage.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace platform;
using namespace platform::ui;

namespace {

// One row of the channel list, all strings as in the stored form. With bSelected "0" the column is
// fixed: the editor shows no switch for it. With isOpen "0" the channel stays in the editor's list
// but gets no column in the tab.
struct Channel {
    const char* funType;
    const char* title;
    const char* bSelected = "1";
    const char* isOpen = "1";
};

class NewsTabTest : public testsupport::NewsColumnFixture {
protected:
    void SetUp() override {
        NewsColumnFixture::SetUp();
        NUV_SupportFunManager::shareInstance()->bSwitchNewNews = true;
        // The first read puts the shipped list in place and records its version; the tests' lists replace it.
        NUV_TagMenuDataSource::dictionaryOfTagMenuData();
        // Drops what the set-up may have recorded, so a test's events start from an empty list.
        Analytics::shared()->clear();
    }
    // Writes the list the next tab will be built from, so call it before showTab. The position
    // gives funNum, counted from one: five channels are stored as "1" to "5". The eight fields per
    // row are what the editor test later expects to find after saving.
    static void storeChannels(const std::vector<Channel>& channels) {
        ValueArray rows;
        int n = 0;
        for (const auto& c : channels)
            rows.push_back(Value::dictionary({{"funName", c.title},
                                              {"contentStr", std::string(c.title) + "说明"},
                                              {"funType", c.funType},
                                              {"funNum", std::to_string(++n)},
                                              {"bSelected", c.bSelected},
                                              {"isOpen", c.isOpen},
                                              {"bDrag", "1"},
                                              {"imageName", "news_channel_company"}}));
        NUV_TagMenuDataSource::cahceMenuListData(Value::dictionary({{"myChannel", Value(std::move(rows))}}));
    }
    // The usual list: three fixed columns followed by two that can be switched off. The third, N3,
    // is the one the tab opens on.
    static std::vector<Channel> fiveChannels() {
        return {
            {"S1", "公司新闻", "0"}, {"N1", "要闻", "0"}, {"N3", "股市直播", "0"}, {"S4", "自选"}, {"N12", "研究报告"}};
    }
    // Builds a fresh root and replaces the one held from an earlier call, so loops can call it
    // once per case. Gives null when the switch for the new tab is off.
    std::shared_ptr<NUV_NewsMainViewController> showTab() {
        root = NUV_NewsViewController::create();
        show(root);
        advanceAndWaitForReplies(0.5);
        return root->newsMainViewController();
    }
    // Returns a copy, which a later clear of the shared recorder does not touch.
    std::vector<Analytics::Record> events() const { return Analytics::shared()->events(); }

    std::shared_ptr<NUV_NewsViewController> root;
};

} // namespace

TEST_F(NewsTabTest, TheRootHoldsExactlyTheTabWithoutARefreshItemAndIsEmptyWithTheSwitchOff) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    ASSERT_TRUE(tab);
    ASSERT_EQ(root->view()->subviews().size(), 1u);
    EXPECT_EQ(root->view()->subviews().front(), tab->view());
    EXPECT_EQ(root->childViewControllers(), std::vector<std::shared_ptr<ViewController>>{tab});
    EXPECT_FALSE(root->isNavItemRightRefresh());
    EXPECT_TRUE(navigation->navigationBarHidden());
    // Data from the router changes nothing visible.
    const auto selected = tab->pageViewController()->selectIndex();
    root->reciveData(Value::dictionary({{"code", "600000"}}), 7);
    EXPECT_EQ(tab->pageViewController()->selectIndex(), selected);
    EXPECT_EQ(root->view()->subviews().size(), 1u);

    // Switched off, the segmented layout shows in its place.
    NUV_SupportFunManager::shareInstance()->bSwitchNewNews = false;
    // A second root is created after the switch has changed, because the check is about how a
    // screen is built and not about changing one already on display.
    auto off = NUV_NewsViewController::create();
    show(off);
    EXPECT_FALSE(off->newsMainViewController());
    EXPECT_TRUE(off->segScrollView());
}

TEST_F(NewsTabTest, ColumnsFollowTheChannelsAndOpenOnTheThird) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    auto pages = tab->pageViewController();
    // Classes, values and keys are parallel lists with one entry per column. A column receives its
    // value under its key: the third gets reqFunType "N3", which the shown controller is checked
    // for below.
    EXPECT_EQ(pages->viewControllerClasses,
              (std::vector<std::string>{"NUV_NewsListCommonViewController", "NUV_NewsListImportantViewController",
                                        "NUV_NewsListRollViewController", "NUV_NewsListSelfChoiceViewController",
                                        "UQ_NewsBKTTListViewController"}));
    EXPECT_EQ(pages->values, (std::vector<std::string>{"S1", "N1", "N3", "S4", "N12"}));
    EXPECT_EQ(pages->keys, std::vector<std::string>(5, "reqFunType"));
    EXPECT_EQ(pages->selectIndex(), 2);
    EXPECT_EQ(tab->filmCarousel()->currentItemIndex(), 2);
    auto shown = std::dynamic_pointer_cast<NUV_NewsListBaseViewController>(pages->currentViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className(), "NUV_NewsListRollViewController");
    EXPECT_EQ(shown->reqFunType, "N3");
    // A common column entered hides its sources.
    pages->setSelectIndex(0);
    auto common = std::dynamic_pointer_cast<NUV_NewsListCommonViewController>(pages->currentViewController());
    ASSERT_TRUE(common);
    EXPECT_TRUE(common->isHideSource);
    EXPECT_EQ(common->reqFunType, "S1");
    EXPECT_EQ(tab->filmCarousel()->currentItemIndex(), 0);
}

// A screen pushed over the tab (an article) and gone again leaves the columns as they were: the shown column is the
// same screen with its rows, and nothing is asked again.
TEST_F(NewsTabTest, ComingBackToTheTabKeepsItsColumns) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    auto pages = tab->pageViewController();
    // Holding the pointer lets the loop tell the very same screen from a new one of the same
    // class.
    auto shown = pages->currentViewController();
    ASSERT_TRUE(shown);
    // The shown column's first page has been asked for and has come.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return asked() > 0; }, testsupport::kRealTimeWait));
    advanceAndWaitForReplies(0.5);
    // Every load the tab started has reached the station before the count is taken, however slow the machine.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const size_t before = asked();
    // The clock stands still while the screen comes and goes, so a column's own timed refresh cannot count as asking
    // again.
    for (int visit = 0; visit < 2; ++visit) {
        navigation->pushViewController(ViewController::create(), false);
        advanceAndWaitForReplies();
        navigation->popViewControllerAnimated(false);
        advanceAndWaitForReplies();
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        EXPECT_EQ(pages->currentViewController(), shown) << visit;
    }
    EXPECT_EQ(asked(), before);
}

TEST_F(NewsTabTest, TheWatchListAsksForItsColumnAndTwoChannelsOpenOnTheLast) {
    struct Case {
        std::vector<Channel> channels;
        bool selectedSelf;
        int64_t selected;
    };
    // Two channels have no third column, so the last one, index 1, opens. With the watch list
    // asked for and S4 at both 0 and 3, the later one wins. When it is asked for but absent, the
    // tab opens on 0 and not on the usual 2.
    const Case cases[] = {
        {{{"S1", "公司新闻"}, {"N1", "要闻"}}, false, 1},
        {{{"S4", "自选"}, {"N1", "要闻"}, {"N3", "股市直播"}, {"S4", "自选二"}}, true, 3},
        {{{"S1", "公司新闻"}, {"N1", "要闻"}, {"N3", "股市直播"}}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels.size());
        storeChannels(c.channels);
        NUV_SettingManager::shareInstance()->isSelectedSelf = c.selectedSelf;
        auto tab = showTab();
        advanceAndWaitForReplies(1);
        EXPECT_EQ(tab->pageViewController()->selectIndex(), c.selected);
        EXPECT_EQ(tab->filmCarousel()->currentItemIndex(), c.selected);
        // The request is used up by showing the tab, even where no watch-list column was found, so
        // the next tab opens in the normal way.
        EXPECT_FALSE(NUV_SettingManager::shareInstance()->isSelectedSelf);
        // Fewer titles than the menu holds: its bottom line still runs to the menu's edge.
        auto menu = tab->pageViewController()->menuView();
        const auto& lines = menu->scrollView()->subviews();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::shared_ptr<View>& v) {
            // The menu is 59 points high, so a line of height 1 at y 58 is its last row of points.
            // The width must be the menu's and not the sum of the few titles.
            return v->frame() == Rect(0, 58, menu->bounds().size.width, 1);
        }));
    }
}

TEST_F(NewsTabTest, TheCarouselSelectsColumnsWithTheirEventAndMoreOpensTheEditor) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    // Showing the tab may itself record events; only those of the carousel are wanted here.
    Analytics::shared()->clear();
    tab->filmCarousel()->scrollToItemAtIndex(1, true);
    advanceAndWaitForReplies(1);
    EXPECT_EQ(tab->pageViewController()->selectIndex(), 1);
    // The second column starts one screen width in: 1 x 375.
    EXPECT_EQ(tab->pageViewController()->scrollView()->contentOffset().x, 375);
    EXPECT_EQ(events(),
              (std::vector<Analytics::Record>{
                  {"Baidu", Analytics::Kind::Event, "news001", "默认五个栏目分别点击量", {{"1", Value("要闻")}}}}));
    Analytics::shared()->clear();
    // Set without animation, so the column is already selected when the next line looks, with no
    // time advanced.
    tab->filmCarousel()->setCurrentItemIndex(4);
    EXPECT_EQ(tab->pageViewController()->selectIndex(), 4);
    EXPECT_TRUE(events().empty()) << "研究报告 is not one of the counted columns";

    ASSERT_TRUE(drive::tap(*tab->moreButton()));
    advanceAndWaitForReplies(1);
    EXPECT_EQ(events(), (std::vector<Analytics::Record>{{"Baidu", Analytics::Kind::Event, "news002", "编辑按钮", {}}}));
    auto editor = std::dynamic_pointer_cast<NUV_NewsEditViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->hidesBottomBarWhenPushed());
}

TEST_F(NewsTabTest, DraggingPagesMovesTheCarouselWhichSelectsWhereTheyStop) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    auto pages = tab->pageViewController();
    // The columns start on the third page, at offset 750. Taking 200 off leaves about 550, or 1.47
    // pages, which is nearer the second page, so everything comes to rest on index 1.
    ASSERT_TRUE(drive::dragScrollView(*pages->scrollView(), {-200, 0}, false));
    advanceAndWaitForReplies(1);
    EXPECT_EQ(pages->selectIndex(), 1);
    EXPECT_EQ(tab->filmCarousel()->scrollOffset(), 1);
    EXPECT_EQ(pages->scrollView()->contentOffset().x, 375);
}

TEST_F(NewsTabTest, TheLayoutAt375x667) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    // Gives frames in the coordinates of the outer scroll view, whatever views lie between.
    const auto frameIn = [&](const std::shared_ptr<View>& v) {
        return v->convertRectToView(v->bounds(), tab->mainScrollView().get());
    };
    // The header and the columns start below the status bar; the strip above shows the tab's background.
    const Rect outer = tab->mainScrollView()->frame();
    EXPECT_EQ(outer.minY(), 20);
    EXPECT_EQ(outer.maxY(), tab->view()->bounds().maxY());
    EXPECT_EQ(tab->navigationBarView->frame(), Rect(0, 0, 375, 44));
    auto title = std::dynamic_pointer_cast<Button>(tab->navigationBarView->subviews().front());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->frame(), Rect(10, 0, 48, 34));
    EXPECT_EQ(title->titleForState(ControlStateNormal), "资讯");
    EXPECT_EQ(tab->moreButton()->frame(), Rect(345, 10, 20, 20));
    // The carousel ends at 145 while the columns begin at 106, so it overlaps the top of the
    // columns by 39 points while the header is down.
    EXPECT_EQ(tab->filmCarousel()->frame(), Rect(0, 45, 375, 100));
    // The height equals the screen less the tab bar: 667 - 49 = 618.
    EXPECT_EQ(tab->contentView->frame(), Rect(0, 106, 375, 618));
    // The content is taller than the screen by the header's way: 667 + 65 = 732.
    EXPECT_EQ(tab->mainScrollView()->contentSize().height, 732);
    auto pages = tab->pageViewController();
    EXPECT_EQ(frameIn(pages->view()), Rect(0, 106, 375, 618));
    EXPECT_EQ(pages->menuView()->frame().size.height, 59);
    for (int64_t i = 0; i < 5; ++i) {
        auto item = std::dynamic_pointer_cast<PageMenuItem>(pages->menuView()->viewWithTag(6250 + i));
        ASSERT_TRUE(item);
        // Five titles of 78 points need 390, more than the 375 available, so the last one starts
        // at 312 and runs past the right edge.
        EXPECT_EQ(item->frame(), Rect(78.0 * double(i), 0, 78, 59));
        EXPECT_EQ(item->font().pointSize(), 16);
    }
    // The pictures: the centred one half as large again, the next 1.4 widths on at normal size.
    EXPECT_EQ(tab->filmCarousel()->itemWidth(), 66);
    struct Case {
        double offset, scale, x;
    };
    // The shift is offset x 66 x 1.4, multiplied by the scale as well. Half way to the next
    // picture the scale is 1.25 and the shift 1.25 x 0.5 x 92.4 = 57.75. From offset 1 on the
    // scale stays at 1, so 1.5 gives 138.6.
    for (const Case& c : {Case{0, 1.5, 0}, Case{0.5, 1.25, 1.25 * 0.5 * 66 * 1.4}, Case{1, 1, 66 * 1.4},
                          Case{1.5, 1, 1.5 * 66 * 1.4}}) {
        SCOPED_TRACE(c.offset);
        auto t = tab->carouselItemTransformForOffset(*tab->filmCarousel(), c.offset, Transform3D::identity());
        ASSERT_TRUE(t);
        // m11 is the horizontal scale of the matrix and m41 its horizontal shift.
        EXPECT_NEAR(t->m11, c.scale, 1e-6);
        EXPECT_NEAR(t->m41, c.x, 1e-4);
    }
}

// Wider and notch screens: the title and the pictures grow with the width, the columns start under the taller
// status bar and end at the taller tab bar.
TEST_F(NewsTabTest, TheLayoutOnANotchAndAWiderScreen) {
    storeChannels(fiveChannels());
    struct Case {
        const char* profile;
        Rect title, more, content;
        double pictureWidth;
    };
    // Sizes grow by width / 375 and are cut to whole points: at 414 the factor is 1.104, so 48 x
    // 34 becomes 52 x 37 and 66 becomes 72. The more button keeps its size and its distance of 30
    // from the right edge to its left side. The columns' top moves from 106 to 130, the 24 points
    // by which the status bar is taller.
    for (const Case& c : {Case{"375x812@3", {10, 0, 48, 34}, {345, 10, 20, 20}, {0, 130, 375, 729}, 66},
                          Case{"414x896@3", {10, 0, 52, 37}, {384, 10, 20, 20}, {0, 130, 414, 813}, 72}}) {
        SCOPED_TRACE(c.profile);
        ScreenProfile profile;
        ASSERT_TRUE(ScreenProfiles::parse(c.profile, profile));
        // Has to be in place before the tab is built, as the layout reads the screen size then. It
        // ends with the loop's pass.
        ScopedScreenProfile screen(profile);
        auto tab = showTab();
        auto title = std::dynamic_pointer_cast<Button>(tab->navigationBarView->subviews().front());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->frame(), c.title);
        EXPECT_EQ(tab->moreButton()->frame(), c.more);
        EXPECT_EQ(tab->filmCarousel()->frame(), Rect(0, 45, profile.width, 100));
        EXPECT_EQ(tab->contentView->frame(), c.content);
        EXPECT_EQ(tab->mainScrollView()->frame().minY(), 44);
        EXPECT_EQ(tab->filmCarousel()->itemWidth(), c.pictureWidth);
        // Takes the finished window away before the next case shows one on another screen size.
        window->setHidden(true);
    }
}

// A skin switch colours the menu and its titles again.
TEST_F(NewsTabTest, ASkinSwitchRecoloursTheMenu) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    auto menu = tab->pageViewController()->menuView();
    auto selected = std::dynamic_pointer_cast<PageMenuItem>(menu->viewWithTag(6250 + 2));
    auto other = std::dynamic_pointer_cast<PageMenuItem>(menu->viewWithTag(6250));
    ASSERT_TRUE(selected && other);
    // Goes to the night skin and back on the same menu, so colours left over from the first switch
    // would show up in the second.
    for (const char* style : {"NIGHT", "DAY"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        // Setting the two skin values alone does not reach views already on display; this
        // notification tells them to take their colours again.
        NotificationCenter::defaultCenter().post(shell_names::kSettingSkin);
        RunLoop::main().runOnce();
        EXPECT_EQ(selected->textColor(), *UQ_SkinCollector::currentColor("News_SegmentFontColor_Sel"));
        EXPECT_EQ(other->textColor(), *UQ_SkinCollector::currentColor("News_SegmentFontColor_Nor"));
        ASSERT_TRUE(menu->backgroundColor());
        EXPECT_EQ(*menu->backgroundColor(), *UQ_SkinCollector::currentColor("NavigationBar_Color_HQBackground"));
        EXPECT_EQ(menu->progressColor, UQ_SkinCollector::currentColor("News_List_SeparatorLine_Color"));
    }
}

TEST_F(NewsTabTest, TheHeaderFadesUpTo65PointsThenOnlyTheListsMoveUntilOneLeavesTheTop) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    auto outer = tab->mainScrollView();
    int goTop = 0;
    // The block refers to a local counter, so the observer has to be removed before the test
    // returns.
    auto token = NotificationCenter::defaultCenter().addObserverForName("Home_Go_Top", [&](const Notification& n) {
        ++goTop;
        EXPECT_EQ(n.userInfo["canScroll"].asString(), "1");
    });
    // Part of the way up, the opacity falls in proportion: 1 - 30/65 is about 0.54. The lists are
    // not told to scroll yet.
    outer->setContentOffset({0, 30});
    EXPECT_NEAR(tab->filmCarousel()->alpha(), 1 - 30.0 / 65, 1e-9);
    EXPECT_EQ(goTop, 0);
    // An offset beyond the limit is put back to 65. Arriving there posts the notification once and
    // stops the outer view, handing the scrolling to the lists.
    outer->setContentOffset({0, 80});
    EXPECT_EQ(outer->contentOffset().y, 65);
    EXPECT_EQ(goTop, 1);
    EXPECT_FALSE(tab->canScroll);
    // The columns' container moves from 106 to 86 when the header is fully up.
    EXPECT_EQ(tab->contentView->frame().origin.y, 86);
    // Up, the header stays up.
    outer->setContentOffset({0, 20});
    EXPECT_EQ(outer->contentOffset().y, 65);
    // A list pulled past its top lets it down again.
    NotificationCenter::defaultCenter().post("Home_Leave_Top", nullptr, Value::dictionary({{"canScroll", "1"}}));
    outer->setContentOffset({0, 20});
    EXPECT_EQ(outer->contentOffset().y, 20);
    EXPECT_NEAR(tab->filmCarousel()->alpha(), 1 - 20.0 / 65, 1e-9);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(NewsTabTest, TheEditorShowsStoresAndRebuildsTheTab) {
    storeChannels({{"S1", "公司新闻", "0"},
                   {"N1", "要闻", "0"},
                   {"N3", "股市直播"},
                   {"N5", "板块头条"},
                   {"R0", "研究报告", "1", "0"}});
    auto tab = showTab();
    tab->onPageControllerMoreButtonClick();
    advanceAndWaitForReplies(1);
    auto editor = std::dynamic_pointer_cast<NUV_NewsEditViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    // The editor lists all stored channels, including the closed R0 that has no column in the tab.
    ASSERT_EQ(editor->listArr.size(), 5u);
    auto cell = [&](int64_t row) {
        return std::dynamic_pointer_cast<UQ_NewsEditorCell>(editor->tableview()->cellForRowAtIndexPath({0, row}));
    };
    // fixed: no switch; on: switch and handle; off: no handle.
    const std::tuple<int64_t, bool, bool, bool> rows[] = {
        {0, true, false, true}, {2, false, true, true}, {4, false, false, false}};
    for (const auto& [row, switchHidden, on, handle] : rows) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(cell(row));
        EXPECT_EQ(cell(row)->selectedSW->hidden(), switchHidden);
        if (!switchHidden) {
            EXPECT_EQ(cell(row)->selectedSW->on(), on);
        }
        EXPECT_EQ(!cell(row)->dragBtn->hidden(), handle);
    }
    EXPECT_EQ(cell(3)->titleLa->text(), "板块头条");
    ASSERT_TRUE(drive::tap(*cell(3)->selectedSW));
    EXPECT_FALSE(cell(3)->selectedSW->on());
    EXPECT_TRUE(cell(3)->dragBtn->hidden());

    bool called = false;
    // The tab's own completion is kept and called from the replacement, since it is what rebuilds
    // the columns; a plain replacement would leave the tab as it was.
    auto completion = editor->completionBlcok();
    editor->setCompletionBlcok([&, completion](bool saved) {
        called = saved;
        completion(saved);
    });
    ASSERT_TRUE(drive::tap(*editor->finishButton()));
    advanceAndWaitForReplies(1);
    EXPECT_TRUE(called);
    auto stored = NUV_TagMenuDataSource::cachedMenuListData();
    ASSERT_TRUE(stored);
    const auto* entries = (*stored)["myChannel"].arrayPtr();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 5u);
    // The switch tapped off in the editor is stored as the string "0". The entry keeps its eight
    // fields, so saving must not drop those the editor does not show.
    EXPECT_EQ((*entries)[3]["isOpen"].asString(), "0");
    EXPECT_EQ((*entries)[3].dictionaryPtr()->size(), 8u);
    // The tab without the column switched off.
    EXPECT_EQ(navigation->topViewController(), root);
    // Two channels are missing: the one just switched off and R0, which was closed from the start.
    // The same tab object is rebuilt in place, so the pointer taken before the editor opened still
    // serves.
    EXPECT_EQ(tab->pageViewController()->titles, (std::vector<std::string>{"公司新闻", "要闻", "股市直播"}));
    // Carousel items and picture names must shrink together with the titles, as they are matched
    // by index.
    EXPECT_EQ(tab->filmCarousel()->numberOfItems(), 3);
    EXPECT_EQ(tab->filmImageNameArr.size(), 3u);
}

TEST_F(NewsTabTest, LeavingTheEditorByBackStoresNothing) {
    storeChannels(fiveChannels());
    auto tab = showTab();
    const auto before = NUV_TagMenuDataSource::cachedMenuListData();
    tab->onPageControllerMoreButtonClick();
    advanceAndWaitForReplies(1);
    auto editor = std::dynamic_pointer_cast<NUV_NewsEditViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    bool called = false;
    // Set for either argument, so a completion called with false would be noticed as well.
    editor->setCompletionBlcok([&](bool) { called = true; });
    // Changes only the editor's list in memory. If going back stored anything, the cached list
    // would come out one channel short.
    editor->listArr.pop_back();
    // The editor paints the shared bar while it shows and gives it back as it found it.
    auto bar = navigation->navigationBar();
    // Remembers the editor's picture, so the last check can tell that the bar has got a different
    // one back and not merely kept this one.
    const auto painted = bar->backgroundImageForBarMetrics(BarMetrics::Default);
    ASSERT_TRUE(UQ_Skin::uq_backgroundImageFromColorCollector(*bar, BarMetrics::Default));
    editor->navItemClickBack(nullptr);
    advanceAndWaitForReplies(1);
    EXPECT_FALSE(UQ_Skin::uq_backgroundImageFromColorCollector(*bar, BarMetrics::Default));
    EXPECT_TRUE(bar->backgroundImageForBarMetrics(BarMetrics::Default));
    EXPECT_NE(bar->backgroundImageForBarMetrics(BarMetrics::Default), painted);
    EXPECT_FALSE(called);
    EXPECT_EQ(NUV_TagMenuDataSource::cachedMenuListData(), before);
    EXPECT_EQ(tab->pageViewController()->titles.size(), 5u);
}

TEST_F(NewsTabTest, ALongPressDragsARowAndTheBottomEdgeScrollsFourPointsAFrame) {
    // Twelve rows make the table taller than its view, which the edge scrolling needs. They share
    // one funType, so only the titles tell them apart.
    std::vector<Channel> many;
    const char* names[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
    for (const char* name : names) many.push_back({"S1", name, "0"});
    storeChannels(many);
    auto editor = NUV_NewsEditViewController::create();
    show(editor);
    auto table = editor->tableview();
    // Reads the order from the editor's list and not from the cells, so the checks see what would
    // be stored.
    auto titles = [&] {
        std::vector<std::string> out;
        for (const auto& m : editor->listArr) out.push_back(m->titleName.value_or(""));
        return out;
    };
    auto rowCentre = [&](int64_t row) { return table->rectForRowAtIndexPath({0, row}).center(); };

    // From row 1 to row 4: rows 2-4 shift up.
    {
        auto finger = press(*table, rowCentre(1));
        // The row is lifted by the long press; the ten steps after it cross the rows between one
        // after the other.
        finger->hold(clock(), 0.6);
        finger->moveTo(rowCentre(4), 10);
        finger->lift();
        clock().advance(0.5);
    }
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"一", "三", "四", "五", "二", "六", "七", "八", "九", "十", "十一", "十二"}));
    EXPECT_EQ(std::dynamic_pointer_cast<UQ_NewsEditorCell>(table->cellForRowAtIndexPath({0, 4}))->titleLa->text(),
              "二");

    // Held at the bottom edge: 4 points a frame to the end, the row following.
    const double bottom = table->bounds().size.height - 10;
    const double end = table->contentSize().height - table->bounds().size.height;
    ASSERT_GT(end, 40);
    {
        auto finger = press(*table, rowCentre(0));
        finger->hold(clock(), 0.6);
        finger->moveTo({rowCentre(0).x, bottom}, 10);
        // Taken after the move, because reaching the edge zone may already have scrolled a little.
        const double start = table->contentOffset().y;
        // Five frames at 60 a second move 5 x 4 = 20 points. The tiny addition puts the clock just
        // past the fifth frame, and the tolerance allows one frame more or less.
        clock().advance(5.0 / 60 + 1e-6);
        EXPECT_NEAR(table->contentOffset().y - start, 20, 4.01);
        // Ten seconds are 600 frames, enough for 2400 points, so the scrolling has to stop by
        // itself at the end of the content.
        clock().advance(10);
        EXPECT_EQ(table->contentOffset().y, end);
        finger->lift();
        clock().advance(0.5);
    }
    // After the first drag the list began 一, 三; moving 一 to the end leaves 三 in front. The count
    // shows that no row was lost or doubled on the way.
    EXPECT_EQ(titles().front(), "三");
    EXPECT_EQ(titles().back(), "一");
    EXPECT_EQ(titles().size(), 12u);

    // With three rows, a press below them starts nothing.
    editor->listArr.resize(3);
    table->reloadData();
    // The table is still scrolled to the end of twelve rows, so it is put back to the top for
    // three.
    table->setContentOffset({0, 0});
    const auto before = titles();
    {
        // At y 400 there is no row under the finger. The later move over row 0 must not pick that
        // row up either, as the press did not begin on one.
        auto finger = press(*table, {100, 400});
        finger->hold(clock(), 0.6);
        finger->moveTo(rowCentre(0), 10);
        finger->lift();
        clock().advance(0.5);
    }
    EXPECT_EQ(titles(), before);
}

// A station that fails leaves every column empty and idle, and the tab still moves between columns and opens its
// editor.
TEST_F(NewsTabTest, FailuresLeaveEveryColumnIdleAndTheTabWorking) {
    storeChannels(fiveChannels());
    // One fault answers with an error status, the other gives no answer at all, so both ways of
    // failing are covered.
    for (auto fault : {station::Fault::statusCode(500), station::Fault::dropConnection()}) {
        SCOPED_TRACE(int(fault.kind));
        // Set before the tab is shown, so that the very first request of the opening column fails
        // too.
        for (const char* path : {"/api/news20/list", "/api/news20/select"}) at(0).setFault(path, fault);
        auto tab = showTab();
        auto pages = tab->pageViewController();
        for (int64_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            pages->setSelectIndex(i);
            advanceAndWaitForReplies(1);
            auto list = std::dynamic_pointer_cast<NUV_NewsListBaseViewController>(pages->currentViewController());
            ASSERT_TRUE(list);
            // A column may ask again after its first failure (the sector list asks for its sectors first).
            EXPECT_TRUE(waitOnClock([&] { return !list->indicatorView()->isAnimating(); }));
            EXPECT_TRUE(list->newsListModelArray.empty());
            EXPECT_EQ(tab->filmCarousel()->currentItemIndex(), i);
        }
        tab->onPageControllerMoreButtonClick();
        advanceAndWaitForReplies(1);
        EXPECT_TRUE(std::dynamic_pointer_cast<NUV_NewsEditViewController>(navigation->topViewController()));
        // Removed here so the next fault starts on a station that has no other one set.
        at(0).clearFaults();
    }
}

TEST_F(NewsTabTest, ABrokenWorkingCopyBringsTheShippedChannelsBack) {
    storeChannels(fiveChannels());
    // Cut off in the middle of a plist, so the file is there but cannot be parsed. It is written
    // after the good list, which it replaces.
    ASSERT_TRUE(
        files::writeAtomically(NUV_TagMenuDataSource::cachedMenuListDataFilePath(), std::string("<plist><dict>")).ok());
    auto tab = showTab();
    // Read after the tab was built, so this is the list the tab fell back to and not the five
    // channels stored at first.
    const auto shipped = NUV_TagMenuDataSource::dataSource()->selectedList();
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(tab->pageViewController()->titles.size(), shipped.size());
    EXPECT_EQ(tab->pageViewController()->titles.front(), shipped.front()->titleName.value_or(""));
}

// The segmented layout of the base screen: at most five segments, the fifth "更多" over a panel of the functions
// from the fifth on; a segment tap sends its function's event, the "more" segment none; the pages' scrolling moves
// the selection near the page edges.
TEST_F(NewsTabTest, TheSegmentedLayoutKeepsFiveSegmentsAndAMorePanel) {
    NUV_SupportFunManager::shareInstance()->bSupportNewsSource = true;
    // The page configuration as the start-up reads it: seven news functions.
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    auto base = NUV_BaseNewsViewController::create();
    show(base);
    base->oldVersionNewsUI();
    const int64_t functions = int64_t(base->SourceArr.size());
    ASSERT_GT(functions, 5) << "the shipped configuration has more news functions than segments";
    // The functions shown must be ones the configuration knows by key; the keys also go into the
    // events below.
    for (const auto& f : base->SourceArr)
        EXPECT_TRUE(NUV_ConfigManager::functionKeyExistInFuntionID(NUV_ConfigManager::functionFunKey(f).value_or("")));
    auto segments = base->segmentedControl();
    ASSERT_EQ(segments->getSegmentControlButtonCount(), 5);
    EXPECT_EQ(segments->getSegmentControlButtonNameWithIndex(4), "更多");
    EXPECT_TRUE(base->isMore());
    // Only the four real segments have a page. The fifth opens the panel and has no controller.
    EXPECT_EQ(base->childViewControllers().size(), 4u);
    ASSERT_TRUE(base->moreView());
    std::vector<int64_t> tags;
    for (const auto& v : base->moreView()->subviews()) tags.push_back(v->tag());
    // Four functions have segments and the rest go to the panel: with seven functions these are 7
    // - 4 = 3 buttons, the first tagged 4.
    EXPECT_EQ(int64_t(tags.size()), functions - 4);
    EXPECT_EQ(tags.front(), 4);
    // Four buttons in a row with five gaps of 10 share the width: (375 - 50) / 4 = 81.25.
    const double side = (375 - 5 * 10) / 4.0;
    EXPECT_EQ(base->moreView()->viewWithTag(4)->frame(), Rect(10, 25, side, side));

    Analytics::shared()->clear();
    base->segmentedControl(*segments, 1);
    EXPECT_EQ(base->pageScrollView()->contentOffset().x, 375);
    // Tapped after segment 1 and before the events are read, so the single expected event also
    // proves that this tap sent none.
    base->segmentedControl(*segments, 4);
    const std::string key = NUV_ConfigManager::functionFunKey(base->SourceArr[1]).value_or("");
    EXPECT_EQ(events(), (std::vector<Analytics::Record>{
                            {"TalkingData", Analytics::Kind::Event, "mode_zixun_" + key, std::nullopt, {}}}));

    // Page scrolling: on to the right selects past 0.9 of a page, back to the left below 0.1.
    auto pagesView = base->pageScrollView();
    pagesView->setContentOffset({0, 0});
    // At 1.5 pages the part past the page edge is 0.5, between the two limits, so the selection
    // stays at 0. At 1.95 it is above 0.9 and page 2 is selected; coming back to 1.05 leaves 0.05,
    // below 0.1, which selects page 1.
    pagesView->setContentOffset({375 * 1.5, 0});
    EXPECT_EQ(segments->nCurrSelectIndex, 0);
    pagesView->setContentOffset({375 * 1.95, 0});
    EXPECT_EQ(segments->nCurrSelectIndex, 2);
    pagesView->setContentOffset({375 * 1.05, 0});
    EXPECT_EQ(segments->nCurrSelectIndex, 1);
}

// H5 pages: a segment's page gets its file and the page functions, each value a script literal of its own, the
// address functions only with an address.
TEST_F(NewsTabTest, TheSegmentedLayoutsH5PagesGetTheirFileAndPageFunctions) {
    NUV_SupportFunManager::shareInstance()->bSupportNewsSource = false;
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    auto base = NUV_BaseNewsViewController::create();
    show(base);
    base->oldVersionNewsUI();
    // Finds a function's index and its web page by key. Child controllers match the functions by
    // position but may be fewer, so both lengths bound the search. An unknown key gives -1 and
    // null, and a page of another class gives null, so callers check the page before they use the
    // index.
    auto page = [&](const char* key) -> std::pair<int64_t, std::shared_ptr<NUV_NewsWebViewController>> {
        for (size_t i = 0; i < base->SourceArr.size() && i < base->childViewControllers().size(); ++i)
            if (NUV_ConfigManager::functionFunKey(base->SourceArr[i]) == key)
                return {int64_t(i),
                        std::dynamic_pointer_cast<NUV_NewsWebViewController>(base->childViewControllers()[i])};
        return {-1, nullptr};
    };
    auto [watch, watchPage] = page("NUV_News_ZiXuan");
    ASSERT_TRUE(watchPage);
    // The address is set before the reload, which puts the load commands together. With an empty
    // one only the Run call with the watch-list codes remains.
    NUV_SettingManager::shareInstance()->newsIpAndPort = "";
    base->reloadNewsViewWithSegIndex(watch);
    EXPECT_EQ(watchPage->fileName, "web/view/news/zixuanTitle.html");
    EXPECT_EQ(watchPage->jsCommands_onLoad,
              std::vector<std::string>{"Run(" + scriptLiteral(NUV_ZiXuanDataStroe::getZiXuanCodeString()) + ");"});

    auto [headlines, headlinesPage] = page("NUV_News_YaoWen");
    ASSERT_TRUE(headlinesPage);
    // The quote and bracket in this value would end a simply quoted argument early. As a script
    // literal it has to arrive as one string in both calls.
    NUV_SettingManager::shareInstance()->newsIpAndPort = "10.0.0.1:8080');alert('x";
    base->reloadNewsViewWithSegIndex(headlines);
    EXPECT_EQ(headlinesPage->fileName, "web/view/news/yaowenTitle.html");
    const std::string address = scriptLiteral("10.0.0.1:8080');alert('x");
    // The order matters: the page is given its addresses first and is started by Run last.
    EXPECT_EQ(headlinesPage->jsCommands_onLoad,
              (std::vector<std::string>{"setApiUrl(" + address + ");", "setHQUrl(" + address + ");", "Run()"}));
}

TEST_F(NewsTabTest, TheRootsSegmentedLayoutHasOneSegmentPerFunctionInAScrollingBar) {
    NUV_SupportFunManager::shareInstance()->bSwitchNewNews = false;
    NUV_SupportFunManager::shareInstance()->bSupportNewsSource = true;
    // The page configuration as the start-up reads it: seven news functions.
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    root = NUV_NewsViewController::create();
    show(root);
    EXPECT_FALSE(root->newsMainViewController());
    auto bar = root->segScrollView();
    ASSERT_TRUE(bar);
    const int64_t functions = int64_t(root->SourceArr.size());
    // No "更多" segment here: the bar scrolls, so the functions need not fit into five segments, and
    // none of them goes without a page.
    EXPECT_EQ(root->segmentedControl()->getSegmentControlButtonCount(), functions);
    // The bar shows 4.45 segments at a time, each 375 / 4.45, about 84.3 points wide. Seven of
    // them make about 590.
    EXPECT_NEAR(bar->contentSize().width, 375 / 4.45 * double(functions), 1e-9);
    EXPECT_EQ(root->childViewControllers().size(), size_t(functions));
    // Past the end the bar is put back; the last segment is kept in view.
    bar->setContentOffset({bar->contentSize().width, 0});
    // The largest offset is the content width less the screen: about 590 - 375 = 215.
    EXPECT_EQ(bar->contentOffset().x, bar->contentSize().width - 375);
    bar->setContentOffset({0, 0});
    root->handleSegScrollView(functions - 1);
    // The bar moves to the last segment over time, so the clock has to run before the offset is
    // read.
    clock().advance(1);
    EXPECT_GT(bar->contentOffset().x, 0);
    // As a tab's root the pages end at the tab bar; pushed with the tab bar hidden, at the screen's bottom.
    EXPECT_EQ(root->pageScrollView()->frame().maxY(), 667 - 20 - 44 - 49);
    auto pushed = NUV_NewsViewController::create();
    // Set before the push, as the layout of the pages depends on whether the tab bar will be
    // there.
    pushed->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(pushed, false);
    EXPECT_EQ(pushed->pageScrollView()->frame().maxY(), 667 - 20 - 44);
    EXPECT_EQ(pushed->pageScrollView()->frame().maxY(), pushed->view()->bounds().maxY());
}
