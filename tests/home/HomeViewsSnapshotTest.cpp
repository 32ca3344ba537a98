// What a person sees of the card header, the broker's shortcut grid with its page control and the service buttons
// with their marks, day and night, at 375 and 414 points and on its side: PNGs for a look by eye, decided by sampled
// pixels (the header's hairline, a mark's fill, an icon).
#include "HomeViewsFixture.h"

#include "home/NUV_AdScrollView.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "home/NUV_customShortcutMenuCell.h"
#include "home/NUV_customShortcutMenuView.h"
#include "home/NUV_customShortcutMenuViewController.h"
#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerRolView.h"
#include "home/TavCourseBannerView.h"
#include "home/TavIndicatorStripView.h"
#include "home/TavRollingNoticeView.h"
#include "home/TavServiceShortcutButton.h"
#include "home/TavShortcutMenuCell.h"
#include "home/TavShortcutMenuController.h"
#include "home/TavShortcutMenuView.h"
#include "home/TavTitleHeaderView.h"
#include "home/UQ_HomePageBlankView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_editButton.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;
using testsupport::hex;

namespace {

// The tests look for this red in the day and the night shots alike, so a mark drawn in another red
// counts as missing.
constexpr unsigned kMarkFill = 0xFF7373;

// build() lays the views out afresh on the host for the current skin and screen width, and shoot()
// turns the window into a picture. The fields hold the views of the latest build(), so anything
// measured through them belongs to the picture taken after it. The two editor tests and the
// carousel test put up their own views and use shoot() alone.
class HomeViewsSnapshotTest : public HomeViewsFixture {
protected:
    // The views stacked as a card of the home page would show them.
    void build() {
        // The loop runs over a copy of the list, since removing a view from its parent changes the
        // parent's own list.
        for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(host->view()->subviews()))
            sub->removeFromSuperview();
        // Read at build time, because the rest is placed by it: the window needs its new frame,
        // and the loop a turn, before build() is called.
        const double width = host->view()->bounds().size.width;
        if (auto background = NUV_Skin::color("General_View_BG_Color")) host->view()->setBackgroundColor(*background);
        header = TavTitleHeaderView::create(
            platform::Value::dictionary({{"title", "快捷服务"}, {"description", "管理我的应用"}}), true,
            Rect(0, 0, width, 39));
        host->view()->addSubview(header);
        std::vector<platform::Value> entries = sixShortcuts();
        // Three more entries make nine, one more than the eight places of a 2 by 4 page, so the
        // grid needs a second page and its page control has a reason to show.
        entries.push_back(shortcut("融资融券", "NUV_RZRQ", "shortcut_rzrq"));
        entries.push_back(shortcut("资讯", "NUV_ZiXun", "shortcut_zixun"));
        entries.push_back(shortcut("港股通", "HQ_Other_GGT", "shortcut_ggt"));
        grid = TavShortcutMenuView::create(Rect(0, 44, width, 200), models(entries), 2, 4);
        grid->setPageControlIndicatorTintColor(NUV_Skin::color("HomeMenu_Color_PageNomal"),
                                               NUV_Skin::color("HomeMenu_Color_PageCurrent"));
        // The height of 200 given at creation is provisional. The grid works out its own height,
        // and the frame is set again from it before the views below take their position from its
        // lower edge.
        grid->setFrame(Rect(0, 44, width, grid->fMenuViewHeight));
        host->view()->addSubview(grid);
        auto blank = UQ_HomePageBlankView::create(Rect(0, grid->frame().maxY(), width, 10));
        host->view()->addSubview(blank);
        const char* titles[] = {"投顾服务", "Level-2", "资金账户", "智能定投"};
        const char* icons[] = {"shortcut_zixun", "shortcut_hushen", "shortcut_zjcc", "shortcut_gznhg"};
        // Measured against the fixed day 20260302 passed below: the first ran out the day before,
        // the second ends that very day, the third has eight days left and the last almost ten
        // months. The day is passed in, so the marks don't depend on the machine's clock. The
        // third is drawn for the eye, while the pixel checks take 0, 1 and 3.
        const char* expiries[] = {"20260301", "20260302", "20260310", "20261231"};
        services.clear();
        for (int i = 0; i < 4; ++i) {
            // Buttons 80 wide at steps of 85 leave gaps of 5; the fourth ends at 15 + 255 + 80 =
            // 350, inside the narrowest screen of 375.
            auto button = TavServiceShortcutButton::create(Rect(15 + 85 * i, blank->frame().maxY() + 10, 80, 80));
            button->setText(std::string(titles[i]));
            button->setImage(platform::Image::named(icons[i]));
            button->setFont(platform::Font::systemFont(12));
            button->setColor(NUV_Skin::color("Gen_Label_Text_level2"));
            button->setExpirationDate(expiries[i], "20260302");
            host->view()->addSubview(button);
            services.push_back(button);
        }
        // Two notices showing an index each, one rising and one falling, and under them a bulletin.
        const double noticeTop = services[0]->frame().maxY() + 10;
        auto record = [](const char* code, const char* name, double price, double change, double ratio) {
            auto r = std::make_shared<protobuf::stock_details_data>();
            r->set_stock_code(code);
            r->set_stock_name(name);
            r->set_nzjcj(NFloat::dataWith(price, 0, 2));
            r->set_nzd(NFloat::dataWith(change, 0, 2));
            r->set_nzdf(NFloat::dataWith(ratio, 0, 2));
            return std::shared_ptr<const protobuf::stock_details_data>(r);
        };
        // One index up, one down and one unchanged. The ratios fit the prices: 18.4 over the
        // earlier 3226.72 is 0.57 per cent, and -56.3 over 10444.80 is -0.54.
        const std::vector<TavRollingNoticeView::Record> records = {record("999999", "上证指数", 3245.12, 18.4, 0.57),
                                                                   record("399001", "深证成指", 10388.5, -56.3, -0.54),
                                                                   record("399006", "创业板指", 2101.3, 0, 0)};
        auto entry = [](const char* code) { return platform::Value::dictionary({{"stockCode", code}}); };
        // Both notices get the same three records and differ in the order of their codes: the
        // first leads with the rising 999999, the second with the falling 399001. That puts both
        // directions into one picture without waiting for a notice to roll.
        const char* orders[][3] = {{"999999", "399001", "399006"}, {"399001", "399006", "999999"}};
        notices.clear();
        for (int i = 0; i < 2; ++i) {
            auto notice = TavRollingNoticeView::create(
                Rect(15, noticeTop + 40 * i, width - 30, 35), platform::Value(),
                platform::ValueArray{entry(orders[i][0]), entry(orders[i][1]), entry(orders[i][2])},
                TavRollingNoticeView::kTypeIndices);
            notice->setDataSource(records);
            host->view()->addSubview(notice);
            notices.push_back(notice);
        }
        // at() throws if the notice made no strip for the code, so a missing strip ends the test
        // here instead of passing a null on to the pixel checks. The strips belong to the notices
        // just made and have to be fetched again after a rebuild.
        rising = notices[0]->indexMarketViewDic().at("999999");
        falling = notices[1]->indexMarketViewDic().at("399001");
        bulletinNotice = TavRollingNoticeView::create(Rect(15, noticeTop + 80, width - 30, 35));
        bulletinNotice->setMessageSource(
            platform::ValueArray{platform::Value::dictionary({{"content", "关于调整交易时间的公告"}})});
        // With its timer stopped the bulletin can't roll on during the loop turn that shoot()
        // makes before the picture.
        bulletinNotice->stopTimer();
        host->view()->addSubview(bulletinNotice);
    }
    // Whether the rectangle lies on the screen (on its side, the lower views are below the screen's edge).
    bool onScreen(const Rect& r) const {
        // Compares the right and lower edges alone, as the views here overflow in those
        // directions. On a sideways iPhone 8, 375 points high, a view ending at 380 is left out
        // even though its top can be seen.
        return r.maxY() <= window->bounds().size.height && r.maxX() <= window->bounds().size.width;
    }
    // Gives the loop a turn first so that pending layout and drawing work reaches the picture. The
    // PNG is written before any pixel is checked, so a failing test still leaves something to look
    // at. A null result means there was no picture, and callers must test for it. The variant
    // names the output, hence the different prefixes in the tests.
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }

    std::shared_ptr<TavTitleHeaderView> header;
    std::shared_ptr<TavShortcutMenuView> grid;
    std::vector<std::shared_ptr<TavServiceShortcutButton>> services;
    std::vector<std::shared_ptr<TavRollingNoticeView>> notices;
    std::shared_ptr<TavRollingNoticeView> bulletinNotice;
    std::shared_ptr<TavIndicatorStripView> rising;
    std::shared_ptr<TavIndicatorStripView> falling;
};

} // namespace

// The order inside the loops matters: screen profile, window frame, a loop turn, skin, then
// build(), which reads both the width and the skin's colours as it makes the views.
TEST_F(HomeViewsSnapshotTest, HeaderGridAndServiceButtonsDayAndNight) {
    const std::pair<const char*, ui::ScreenProfile> screens[] = {
        {"375", ui::ScreenProfiles::iPhone8()},
        {"414", ui::ScreenProfile{414, 896, 3}},
        {"landscape", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8())},
    };
    for (const auto& [name, profile] : screens) {
        ui::ScopedScreenProfile scoped(profile);
        // The window is given the new size by hand, and after the profile is in place, since the
        // bounds are read from the screen.
        window->setFrame(ui::Screen::main().bounds());
        platform::RunLoop::main().runOnce();
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            build();
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            // The header's hairline in the skin's separator colour.
            const Rect line = inWindow(*header->separateLine);
            // Sampled a quarter of a point below the line's top edge, which still falls inside a
            // line a third of a point thick; a whole point down would hit the background.
            EXPECT_TRUE(testsupport::near(testsupport::at(*image, line.midX(), line.minY() + 0.25, scale),
                                          *NUV_Skin::color("General_Seperator"), 0.08))
                << testsupport::at(*image, line.midX(), line.minY() + 0.25, scale).description();
            // The expired and the soon-expiring services carry the red mark; the far one none.
            for (int i : {0, 1, 3}) {
                const Rect mark = inWindow(*services[size_t(i)]->deadlineMarkLabel);
                // Skips this one mark and goes on with the next service, so a small screen leaves
                // fewer checks rather than a failure.
                if (!onScreen(mark)) continue;
                const int red = testsupport::count(*image, mark, hex(kMarkFill), 0.03, scale);
                // The count is in pixels and the frame in points, so the area is multiplied by the
                // scale twice. A mark of 30 by 12 points at scale 2 has 1440 pixels and needs more
                // than 480 red ones; the rest is left for the text and the edges.
                if (i < 2)
                    EXPECT_GT(red, int(mark.size.width * mark.size.height * scale * scale / 3)) << i;
                else
                    EXPECT_EQ(red, 0) << i;
            }
            // The page control shows under two full rows, and the first icon is drawn.
            EXPECT_FALSE(grid->pageControl()->hidden());
            auto first = std::dynamic_pointer_cast<ui::View>(
                grid->scrollView()->viewWithTag(TavShortcutMenuView::kButtonTagBase));
            ASSERT_TRUE(first);
            const Rect icon = inWindow(*first);
            // The icon's colour is written out here instead of being asked of the skin, so the
            // same orange is expected by day and by night.
            EXPECT_GT(testsupport::count(*image, icon, hex(0xF5A623), 0.05, scale), 50);
            // A rising and a falling index's change in the rise and the fall colour.
            const auto up = *NUV_Skin::color("HangQing_Color_ZDZUp"), down = *NUV_Skin::color("HangQing_Color_ZDZDown");
            const Rect rise = inWindow(*rising->incrementLabel), fall = inWindow(*falling->incrementLabel);
            // The falling index sits in the second notice, 40 points below the first, so if its
            // label fits the height the rising one does too and a single test covers both.
            if (!onScreen(fall)) continue;
            EXPECT_GT(testsupport::count(*image, rise, up, 0.1, scale), 10);
            // The opposite colour must be absent as well; otherwise a label drawn partly in the
            // wrong colour would pass.
            EXPECT_EQ(testsupport::count(*image, rise, down, 0.1, scale), 0);
            EXPECT_GT(testsupport::count(*image, fall, down, 0.1, scale), 10);
            EXPECT_EQ(testsupport::count(*image, fall, up, 0.1, scale), 0);
        }
    }
}

TEST_F(HomeViewsSnapshotTest, TheCustomEditorDayAndNight) {
    platform::ValueArray added, offered;
    const char* names[] = {"沪深", "指数",     "板块",   "港股",   "国债逆回购", "融资融券",
                           "要闻", "股市直播", "港股通", "新三板", "全球"};
    // F0 to F8 go to the added tiles, F9 and F10 to the offered ones, so both groups have a first
    // tile whose mark can be sampled.
    for (int i = 0; i < 11; ++i) {
        auto entry = platform::Value::dictionary({{"functionCode", "F" + std::to_string(i)}, {"simpleName", names[i]}});
        (i < 9 ? added : offered).push_back(entry);
    }
    added.push_back(platform::Value::dictionary({{"functionCode", "NUV_SM_ZDY"}, {"simpleName", "自定义"}}));
    // The editor is created without arguments, so the lists reach it through the manager and must
    // be in place before the first one is made.
    NUV_HomeShortMenuManager::resetHomeAddShortMenuArray(added);
    NUV_HomeShortMenuManager::resetHomeNoAddShortMenuArray(offered);
    const std::pair<const char*, ui::ScreenProfile> screens[] = {
        {"375", ui::ScreenProfiles::iPhone8()},
        {"414", ui::ScreenProfile{414, 896, 3}},
        {"landscape", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8())},
    };
    for (const auto& [name, profile] : screens) {
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string("editor-") + name + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            // A new editor for each skin, made after the switch, so its colours come from the skin
            // being photographed.
            auto editor = NUV_customShortcutMenuViewController::create();
            editor->setTitle(std::string("自定义"));
            // Pushed without animation, as shoot() gives the loop a single turn and a sliding page
            // would be caught halfway.
            navigation->pushViewController(editor, false);
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            // The added tiles' marks are discs in the skin's colour; the offered ones in theirs.
            for (auto [tag, key] :
                 {std::pair{NUV_customShortcutMenuView::kAddTagBase, "HomeZDY_Color_EidtAddBack"},
                  std::pair{NUV_customShortcutMenuView::kNoAddTagBase, "HomeZDY_Color_EidtNoAddBack"}}) {
                auto tile = editor->customMenuView()->tileWithTag(tag);
                ASSERT_TRUE(tile);
                const Rect mark = inWindow(*tile->editButton);
                if (!onScreen(mark)) continue;
                // The same one-third rule as for the service marks, which leaves room for the sign
                // drawn on the disc.
                EXPECT_GT(testsupport::count(*image, mark, *NUV_Skin::color(key), 0.05, scale),
                          int(mark.size.width * mark.size.height * scale * scale / 3))
                    << key;
            }
            // Takes the editor off again so that the next round starts from the host page, not
            // from a growing stack.
            navigation->popViewControllerAnimated(false);
            platform::RunLoop::main().runOnce();
        }
    }
}

TEST_F(HomeViewsSnapshotTest, TheShortcutMenuEditorDayAndNight) {
    platform::ValueArray tags, others;
    for (const auto& e : sixShortcuts()) tags.push_back(e);
    others.push_back(shortcut("资讯", "NUV_ZiXun", "shortcut_zixun"));
    others.push_back(shortcut("港股通", "HQ_Other_GGT", "shortcut_ggt"));
    const std::pair<const char*, ui::ScreenProfile> screens[] = {
        {"375", ui::ScreenProfiles::iPhone8()},
        {"414", ui::ScreenProfile{414, 896, 3}},
        {"landscape", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8())},
    };
    for (const auto& [name, profile] : screens) {
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string("shortcut-editor-") + name + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            // Unlike the custom editor, this one is handed its lists directly: six chosen entries
            // and two others.
            auto editor = TavShortcutMenuController::columnMenuWithTagsArrM(tags, others, {});
            host->presentViewController(NUV_BaseNavigationController::create(editor), false);
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            // Asked for after the picture, when the collection has had its loop turn to put cells
            // in place; a missing cell fails the assertion below instead of being dereferenced.
            auto chosen = std::dynamic_pointer_cast<TavShortcutMenuCell>(
                editor->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
            ASSERT_TRUE(chosen);
            const Rect badge = inWindow(*chosen->closeButton);
            // A lower bar than a third of the area: as many pixels as one row across the badge, so
            // 16 points at scale 2 need more than 32.
            EXPECT_GT(testsupport::count(*image, badge, hex(0xF24957), 0.05, scale), int(badge.size.width * scale));
            host->dismissViewControllerAnimated(false);
            platform::RunLoop::main().runOnce();
        }
    }
}

TEST_F(HomeViewsSnapshotTest, TheCarouselsAndTheBannerDayAndNight) {
    const std::pair<const char*, ui::ScreenProfile> screens[] = {
        {"375", ui::ScreenProfiles::iPhone8()},
        {"414", ui::ScreenProfile{414, 896, 3}},
        {"landscape", ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8())},
    };
    platform::ValueArray ads, courses;
    for (int i = 1; i <= 3; ++i)
        ads.push_back(
            platform::Value::dictionary({{"imageUrl", "api/image/ad_home_" + std::to_string(i) + "_630x280.png"}}));
    // Both courses carry the same three titles, so the text check below holds whichever course is
    // in the middle.
    for (int i = 1; i <= 2; ++i) {
        platform::ValueArray list;
        for (const char* title : {"如何开户", "看懂行情", "新股申购"})
            list.push_back(platform::Value::dictionary({{"title", title}}));
        courses.push_back(platform::Value::dictionary(
            {{"imageUrl", "api/image/course_" + std::to_string(i) + "_630x280.png"}, {"classList", list}}));
    }
    for (const auto& [name, profile] : screens) {
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        platform::RunLoop::main().runOnce();
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string("carousels-") + name + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(host->view()->subviews()))
                sub->removeFromSuperview();
            // A page is 60 points narrower than the screen, and 0.444 is the pictures' own 280 by
            // 630. At 375 points the page is 315 wide and about 140 high, so the pictures are not
            // stretched.
            const double width = host->view()->bounds().size.width, page = ui::Screen::main().bounds().size.width - 60;
            auto adverts = TavAdRollingView::create();
            adverts->setFrame(Rect(0, 0, width, page * 0.444));
            adverts->timeInterval = 3;
            host->view()->addSubview(adverts);
            adverts->setAdItemInfoArr(ads);
            auto course =
                TavCourseBannerRolView::create(Rect(0, adverts->frame().maxY() + 10, width, page * 0.444 + 95));
            host->view()->addSubview(course);
            course->setItemInfoArr(courses);
            auto banner = NUV_AdScrollView::create();
            // At a width of 375 the height of 120 matches the 750 by 240 banners exactly; wider
            // screens keep the height and change the proportions.
            banner->setFrame(Rect(0, course->frame().maxY() + 10, width, 120));
            host->view()->addSubview(banner);
            banner->setImageUrlArr({"api/image/banner_1_750x240.png", "api/image/banner_2_750x240.png"});
            // The banner counts its own downloads and can be waited on directly. The adverts' and
            // courses' pictures are covered by the general wait after it, which is merely
            // expected, so a picture is still taken if it runs out.
            ASSERT_TRUE(waitFor([&] { return banner->pendingDownloads() == 0; }));
            EXPECT_TRUE(testsupport::waitUntilQuiet());
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            // The course rows' first title is drawn in the skin's text colour.
            auto first =
                std::dynamic_pointer_cast<TavCourseBannerView>(course->pageFlowView->carousel()->itemViewAtIndex(
                    course->pageFlowView->carousel()->currentItemIndex()));
            ASSERT_TRUE(first);
            const Rect row = inWindow(*first->courseLabels[0]);
            // On its side the iPhone 8 gives pages 607 wide and about 270 high. The course view
            // then starts near 280 and ends near 644, far past the 375 points of the screen, so
            // its rows may be out of the picture.
            if (!onScreen(row)) continue;
            // Small text has thin, blended strokes and few pixels of the pure colour, hence the
            // wider tolerance and the low count.
            EXPECT_GT(testsupport::count(*image, row, *NUV_Skin::color("Gen_Label_Text_level1"), 0.15, scale), 5);
            adverts->pageFlowView->stopTimer();
        }
    }
}
