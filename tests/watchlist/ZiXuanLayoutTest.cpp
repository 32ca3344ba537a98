// Where the watch-list screen puts its advert bar, index strip, table and sync banner on the screens the app
// supports.
#include "ZiXuanScreenFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Screen.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "watchlist/UQ_ZiXuanEmptyView.h"
#include "watchlist/UQ_ZiXuanMessageView.h"

using namespace watchlisttest;
namespace ui = platform::ui;
using platform::Rect;
using Screen = NUV_ZiXuanViewController;

namespace {

class ZiXuanLayoutTest : public ZiXuanScreenFixture {
protected:
    static void offerAdvert(const std::string& start, const std::string& end) {
        auto ad = UQ_ZiXuanHeadInfoData::create();
        ad->title = "新股申购提醒";
        ad->functionCode = "UQ_WebView";
        ad->startTime = start;
        ad->endTime = end;
        ad->adInfoID = 3;
        NUV_SettingManager::shareInstance()->ziXuanAdInfoMessage["topAdInfo"] =
            platform::Value(std::shared_ptr<platform::Object>(ad));
    }
};

} // namespace

TEST_F(ZiXuanLayoutTest, TheStripSitsBelowAValidAdvertAndTheTableBelowTheStrip) {
    struct Case {
        const char* name;
        ui::ScreenProfile profile;
        double tableHeightWithAdvert;
        double bannerTop;
    };
    for (const Case& c : {Case{"375 x 667", ui::ScreenProfiles::iPhone8(), 402, 514},
                          Case{"375 x 812", ui::ScreenProfiles::iPhoneX(), 506, 601}}) {
        SCOPED_TRACE(c.name);
        ui::ScopedScreenProfile scoped(c.profile);
        if (window) window->setHidden(true);
        main = nullptr;
        showMain();
        offerAdvert("2026-03-04", "2026-03-06");
        openScreen(shares(2));
        EXPECT_EQ(screen->messageView()->frame(), (Rect{0, 0, 375, 50}));
        EXPECT_EQ(screen->ziXuanGuHeadMenuView()->frame(), (Rect{0, 50, 375, 101}));
        EXPECT_EQ(screen->hqListTableView()->frame(), (Rect{0, 151.5, 375, c.tableHeightWithAdvert}));
        EXPECT_EQ(screen->synchZiXuanView()->frame(), (Rect{0, c.bannerTop, 375, 40}));

        // An advert that ended yesterday: the strip covers the bar.
        offerAdvert("2026-03-01", "2026-03-03");
        auto plain = Screen::create();
        plain->view();
        EXPECT_EQ(plain->ziXuanGuHeadMenuView()->frame().origin.y, 0);
        EXPECT_EQ(plain->hqListTableView()->frame(), (Rect{0, 101.5, 375, c.tableHeightWithAdvert + 50}));
    }
}

// On its side the short side decides: the banner keeps its portrait height instead of covering the rows.
TEST(ZiXuanLayout, TheSyncBannerGrowsWithTheShortSideFrom375Points) {
    struct Case {
        ui::ScreenProfile profile;
        double height;
    };
    for (const Case& c :
         {Case{ui::ScreenProfiles::iPhone5(), 40}, Case{ui::ScreenProfiles::iPhone8(), 40},
          Case{ui::ScreenProfiles::iPhonePlus(), 44}, Case{{667, 375, 2}, 40}, Case{{896, 414, 2}, 44}}) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile scoped(c.profile);
        quotestest::useAppResources();
        auto screen = Screen::create();
        screen->view();
        const Rect banner = screen->synchZiXuanView()->frame();
        EXPECT_EQ(banner.size.height, c.height);
        EXPECT_EQ(banner.size.width, c.profile.width);
        const Rect button = screen->synchZiXuanButt()->frame();
        EXPECT_NEAR(button.minY(), 0.3, 1e-6);
        EXPECT_EQ(button.size, (platform::Size{c.profile.width, c.height}));
        EXPECT_EQ(screen->synchZiXuanButt()->tag(), Screen::kSynchButtonTag);
        EXPECT_DOUBLE_EQ(screen->synchZiXuanView()->alpha(), 0.5);
    }
}

// Held on its side the screen is 262 points between the bars: the advert bar and the strip give way, the rows run
// from the top under the see-through sync banner, and an empty list shows its add button whole above the banner.
TEST_F(ZiXuanLayoutTest, OnItsSideTheRowsTakeTheHeightAndTheAddButtonStaysAboveTheBanner) {
    struct Case {
        const char* name;
        ui::ScreenProfile profile;
        double contentHeight;
        double banner;
    };
    for (const Case& c :
         {Case{"667 x 375", {667, 375, 2}, 262, 40}, Case{"896 x 414", {896, 414, 3}, 414 - 44 - 44 - 83, 44}}) {
        SCOPED_TRACE(c.name);
        ui::ScopedScreenProfile scoped(c.profile);
        for (const bool empty : {false, true}) {
            SCOPED_TRACE(empty ? "empty" : "five stocks");
            if (window) window->setHidden(true);
            main = nullptr;
            showMain();
            offerAdvert("2026-03-04", "2026-03-06");
            openScreen(empty ? std::vector<std::pair<std::string, int64_t>>{} : shares(5));
            ASSERT_TRUE(screen);
            const double width = c.profile.width;
            EXPECT_TRUE(screen->messageView()->hidden());
            EXPECT_TRUE(screen->ziXuanGuHeadMenuView()->hidden());
            const Rect banner = screen->synchZiXuanView()->frame();
            EXPECT_FALSE(screen->synchZiXuanView()->hidden());
            EXPECT_EQ(banner, (Rect{0, c.contentHeight - c.banner, width, c.banner}));
            const Rect table = screen->hqListTableView()->frame();
            EXPECT_EQ(table, (Rect{0, 0, width, c.contentHeight}));
            EXPECT_EQ(screen->emptyZiXuanView()->hidden(), !empty);
            if (empty) {
                EXPECT_GE(screen->emptyZiXuanView()->frame().minY(), screen->hqListTableView()->fHeaderHeight);
                screen->emptyZiXuanView()->layoutIfNeeded();
                const Rect add = screen->emptyZiXuanView()->addButton()->convertRectToView(
                    screen->emptyZiXuanView()->addButton()->bounds(), screen->view().get());
                EXPECT_GE(add.minY(), table.minY());
                EXPECT_LE(add.maxY(), banner.minY());
                EXPECT_GT(add.size.height, 0);
            }
        }
    }
}

// A turn of the interface (the app's screens answer portrait, so it turns when a screen forces it) lays the screen
// out for the new side, and a turn back restores the upright layout.
TEST_F(ZiXuanLayoutTest, ATurnOfTheDeviceLaysTheScreenOutAgain) {
    ui::ScopedScreenProfile scoped(ui::ScreenProfiles::iPhone8());
    if (window) window->setHidden(true);
    main = nullptr;
    showMain();
    offerAdvert("2026-03-04", "2026-03-06");
    openScreen(shares(5));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->hqListTableView()->frame(), (Rect{0, 151.5, 375, 402}));

    ui::InterfaceRotation::shared()->turn(ui::InterfaceOrientation::LandscapeRight);
    settle();
    ASSERT_EQ(ui::Screen::main().bounds().size, (platform::Size{667, 375}));
    EXPECT_TRUE(screen->ziXuanGuHeadMenuView()->hidden());
    EXPECT_EQ(screen->synchZiXuanView()->frame(), (Rect{0, 222, 667, 40}));
    EXPECT_EQ(screen->hqListTableView()->frame(), (Rect{0, 0, 667, 262}));

    ui::InterfaceRotation::shared()->turn(ui::InterfaceOrientation::Portrait);
    settle();
    EXPECT_FALSE(screen->messageView()->hidden());
    EXPECT_FALSE(screen->ziXuanGuHeadMenuView()->hidden());
    EXPECT_EQ(screen->ziXuanGuHeadMenuView()->frame(), (Rect{0, 50, 375, 101}));
    EXPECT_EQ(screen->hqListTableView()->frame(), (Rect{0, 151.5, 375, 402}));
    EXPECT_EQ(screen->synchZiXuanView()->frame(), (Rect{0, 514, 375, 40}));
}
