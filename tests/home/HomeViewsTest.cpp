// The card title header, the broker's shortcut grid and the small service views: geometry at the design widths,
// taps, long presses, icons from the bundle and from the station's file server.
#include "HomeViewsFixture.h"

#include "home/TavMarketRangeTipsView.h"
#include "home/TavServiceShortcutButton.h"
#include "home/TavShortcutMenuView.h"
#include "home/TavTitleHeaderView.h"
#include "home/UQ_HomePageBlankView.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Input.h"
#include "widgets/NUV_imgLabelButton.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::Rect;

namespace {

// The comparison covers size and pixels, not pointers, so an icon the view loaded itself matches a
// copy the test loads again by name. A null on either side gives false, so two absent images never
// count as equal.
bool sameImage(const std::shared_ptr<platform::Image>& a, const std::shared_ptr<platform::Image>& b) {
    return a && b && a->size() == b->size() && a->argb32() == b->argb32();
}

// One recorder serves both delegates but keeps grid reports and header reports in separate lists,
// so a test can count one kind without the other getting in the way.
class Taps : public TavShortcutMenuViewDelegate, public TavTitleHeaderViewDelegate {
public:
    void clickHomeShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) override {
        reported.push_back(model);
    }
    // This keeps an address and no ownership. It is good for comparing with a header the test
    // still holds, not for use after that header has gone.
    void onHeaderViewDidClick(TavTitleHeaderView& header) override { headers.push_back(&header); }
    std::vector<std::shared_ptr<TavShortcutMenuModel>> reported;
    std::vector<TavTitleHeaderView*> headers;
};

class HomeViewsTest : public HomeViewsFixture {
protected:
    // The grid is always built four to a row, and the delegate is attached after creation. The
    // turn of the run loop lets work queued by the set-up finish before a test looks at the
    // buttons. The height of 200 is just the frame passed in; the height the view works out is
    // read from fMenuViewHeight.
    std::shared_ptr<TavShortcutMenuView> grid(const std::vector<platform::Value>& entries, int64_t lines,
                                              double width) {
        auto view = TavShortcutMenuView::create(Rect(0, 0, width, 200), models(entries), lines, 4);
        view->homeShortcutMenuDelegate = taps;
        host->view()->addSubview(view);
        platform::RunLoop::main().runOnce();
        return view;
    }
    // Buttons are found by tag, the base plus the entry's index. The result is null when no view
    // carries the tag or the view is of another class, which is how a test can also assert that a
    // button has gone.
    std::shared_ptr<NUV_imgLabelButton> button(TavShortcutMenuView& view, int64_t index) {
        return std::dynamic_pointer_cast<NUV_imgLabelButton>(
            view.scrollView()->viewWithTag(TavShortcutMenuView::kButtonTagBase + index));
    }
    // The fixture holds the recorder for the whole test, so counts run on across several views.
    // Later checks must allow for earlier taps.
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(HomeViewsTest, TheHeaderLaysOutItsRowAndReportsTapsOnlyWhenClickable) {
    auto header = TavTitleHeaderView::create(
        platform::Value::dictionary({{"title", "热门资讯"}, {"description", "更多"}, {"cardType", "News"}}), true,
        Rect(0, 60, 375, 39));
    header->delegate = taps;
    host->view()->addSubview(header);
    EXPECT_EQ(header->titleLabel->frame(), Rect(15, 0, 140, 34));
    // The description ends before the arrow instead of running under it.
    EXPECT_EQ(header->descriptionLabel->frame(), Rect(180, 12, 159, 20));
    // The description runs from 180 to 180 + 159 = 339 and the arrow starts at 345, leaving 6
    // points; the next check holds that space against kArrowGap.
    EXPECT_EQ(header->arrowButton->frame(), Rect(345, 20.5, 6, 10));
    EXPECT_LE(header->descriptionLabel->frame().maxX() + TavTitleHeaderView::kArrowGap,
              header->arrowButton->frame().minX());
    EXPECT_EQ(header->separateLine->frame(), Rect(15, 38, 345, 0.5));
    EXPECT_EQ(header->titleLabel->text(), "热门资讯");
    EXPECT_EQ(header->descriptionLabel->text(), "更多");
    EXPECT_FALSE(header->arrowButton->hidden());
    EXPECT_TRUE(sameImage(header->arrowButton->imageForState(ui::ControlStateNormal),
                          platform::Image::named(TavTitleHeaderView::kArrowImage)));
    ASSERT_TRUE(drive::tap(*header->bgButton));
    ASSERT_EQ(taps->headers.size(), 1u);
    EXPECT_EQ(taps->headers[0], header.get());
    // The header hands the delegate itself rather than its data, so a receiver reads the card type
    // back from infoDic.
    EXPECT_EQ((*header->infoDic)["cardType"], platform::Value("News"));

    auto plain = TavTitleHeaderView::create(platform::Value::dictionary(), false, Rect(0, 120, 375, 39));
    plain->delegate = taps;
    host->view()->addSubview(plain);
    // An empty dictionary leaves infoDic unset rather than set and empty, so code that
    // dereferences it has to check first.
    EXPECT_FALSE(plain->infoDic);
    EXPECT_EQ(plain->titleLabel->text(), "");
    EXPECT_EQ(plain->descriptionLabel->text(), "");
    EXPECT_TRUE(plain->arrowButton->hidden());
    // Without an arrow the description ends at 180 + 180 = 360, the same right edge as the
    // separator line at 15 + 345.
    EXPECT_EQ(plain->descriptionLabel->frame(), Rect(180, 12, 180, 20)) << "no arrow: the description takes its room";
    EXPECT_EQ(plain->separateLine->frame(), Rect(15, 38, 345, 0.5));
    // The result of the tap is ignored on purpose: what counts is that the recorder still holds
    // just the one report from the clickable header.
    drive::tap(*plain->bgButton);
    EXPECT_EQ(taps->headers.size(), 1u);
}

TEST_F(HomeViewsTest, TheGridFollowsTheDesignMetricsAtEachScreenWidth) {
    struct Case {
        ui::ScreenProfile screen;
        int64_t lines;
        size_t entries;
        Rect first;
        // Entry 0 is checked as a whole frame through the field above, so this list starts at
        // entry 1. It may stop early: the iPhone 5 case has six entries and gives three positions,
        // and the others go unchecked.
        std::vector<double> xs; // of entries 1, 2, ...
        double secondRowY;      // 0: one row
        double height;
        // A page is one screen wide and holds four entries per row. Six entries in one row need
        // two pages, so 2 x 375 = 750, and entry 4 starts page two at 375 + 18 = 393. Nine entries
        // in two rows fill a page of eight, and the ninth lands at the same 393.
        double contentWidth;
        bool pageControl;
    } cases[] = {
        {ui::ScreenProfiles::iPhone8(), 1, 6, Rect(18, 10, 54, 75), {113, 208, 303, 393, 488}, 0, 105, 750, true},
        {ui::ScreenProfiles::iPhone5(), 1, 6, Rect(14, 8, 53, 74), {93, 172, 251}, 0, 102, 640, true},
        {ui::ScreenProfiles::iPhonePlus(), 1, 6, Rect(20, 11, 59, 82), {124, 228, 332}, 0, 115, 828, true},
        {ui::ScreenProfiles::iPhone8(),
         2,
         9,
         Rect(18, 10, 54, 75),
         {113, 208, 303, 18, 113, 208, 303, 393},
         91,
         186,
         750,
         true},
        {ui::ScreenProfiles::iPhone8(), 1, 4, Rect(18, 10, 54, 75), {113, 208, 303}, 0, 105, 375, false},
        {ui::ScreenProfiles::iPhone8(), 1, 0, Rect(), {}, 0, 105, 0, false},
    };
    for (const auto& c : cases) {
        // The profile lasts for one pass of the loop. It has to be in force before the window
        // takes the screen's bounds and before the grid is built, or the grid would be measured
        // against the previous case's screen.
        ui::ScopedScreenProfile scoped(c.screen);
        window->setFrame(ui::Screen::main().bounds());
        const double width = c.screen.width;
        std::vector<platform::Value> entries;
        // Six sample entries are reused in turn, so in the nine-entry case entry 6 repeats entry
        // 0. That does no harm here, as positions are looked up by index.
        for (size_t i = 0; i < c.entries; ++i) entries.push_back(sixShortcuts()[i % 6]);
        auto view = grid(entries, c.lines, width);
        SCOPED_TRACE(std::to_string(int(width)) + " x " + std::to_string(c.lines) + " rows, " +
                     std::to_string(c.entries) + " entries");
        EXPECT_EQ(view->fMenuViewHeight, c.height);
        EXPECT_EQ(view->scrollView()->contentSize().width, c.contentWidth);
        EXPECT_EQ(view->pageControl()->hidden(), !c.pageControl);
        if (c.pageControl) {
            EXPECT_EQ(view->pageControl()->numberOfPages(), 2);
        }
        // With no entries the content width is 0, yet the height stays at one row's 105. The rest
        // of the pass is skipped because there is no button 0 to dereference.
        if (c.entries == 0) {
            EXPECT_TRUE(view->scrollView()->subviews().empty());
            continue;
        }
        EXPECT_EQ(button(*view, 0)->frame(), c.first);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            auto b = button(*view, int64_t(i + 1));
            // This has to be an ASSERT: the lines below dereference the button, and a null one
            // must end the test instead.
            ASSERT_TRUE(b) << i + 1;
            EXPECT_EQ(b->frame().origin.x, c.xs[i]) << i + 1;
            // Entries 4 to 7 form the second row of page one. Entry 8 opens page two and is back
            // at the first row's y of 10. The second row sits 81 lower, at 91, and the height
            // grows by the same 81, from 105 to 186.
            const bool secondRow = c.secondRowY > 0 && i + 1 >= 4 && i + 1 < 8;
            EXPECT_EQ(b->frame().origin.y, secondRow ? c.secondRowY : c.first.origin.y) << i + 1;
        }
        // The grid is taken out so that the next case does not share the host's view with it.
        view->removeFromSuperview();
    }
}

TEST_F(HomeViewsTest, TapsReportTheirEntriesAlsoAfterAResetAndTheLongPressReportsTheLastOnce) {
    auto view = grid(sixShortcuts(), 1, 375);
    ASSERT_TRUE(drive::tap(*button(*view, 2)));
    ASSERT_EQ(taps->reported.size(), 1u);
    // Shared pointers compare by address, so the delegate must be given the very model in
    // dataArray, not an equal copy.
    EXPECT_EQ(taps->reported[0], view->dataArray[2]);

    auto others =
        models({shortcut("资讯", "NUV_ZiXun"), shortcut("港股通", "HQ_Other_GGT"), shortcut("融资融券", "NUV_RZRQ")});
    view->reSetShortcutMenuDataArray(others, 1, 4);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(button(*view, 3)) << "the old buttons are gone";
    // Index 2 existed in the old list too, so this tap shows that the tag now leads to the new
    // entry and not to the one it stood for before the reset.
    ASSERT_TRUE(drive::tap(*button(*view, 2)));
    ASSERT_EQ(taps->reported.size(), 2u);
    EXPECT_EQ(taps->reported[1], others[2]);
    // The lookup by code follows the new list as well: it returns the button at the entry's index,
    // and null for a code the list does not hold.
    EXPECT_EQ(view->getHomeShortcutMenuButtonWithFunNum("HQ_Other_GGT"), button(*view, 1));
    EXPECT_FALSE(view->getHomeShortcutMenuButtonWithFunNum("NUV_ZiXuan"));

    // The host attaches the long press; it reports the last entry, whichever button is pressed, once a press.
    for (bool enabled : {false, true}) {
        auto pressed = grid(sixShortcuts(), 1, 375);
        pressed->bEnableLongPress = enabled;
        auto press = ui::LongPressGestureRecognizer::create();
        press->addTarget(pressed, &TavShortcutMenuView::shortcutButtonLong);
        pressed->addGestureRecognizer(press);
        // Reports from earlier taps are still in the recorder, so the press is judged by the
        // growth of the count.
        const size_t before = taps->reported.size();
        ASSERT_TRUE(drive::longPress(*button(*pressed, 0), 1.5));
        // The clock goes 0.1 s past the 1.5 s press, so a second report made while the press goes
        // on or ends would show up in the count.
        clock().advance(1.5 + 0.1);
        ASSERT_EQ(taps->reported.size(), before + (enabled ? 1 : 0)) << enabled;
        if (enabled) {
            EXPECT_EQ(taps->reported.back(), pressed->dataArray.back());
        }
        pressed->removeFromSuperview();
    }
}

TEST_F(HomeViewsTest, IconsComeFromTheBundleThenTheFileServerAndAFailureKeepsThePlaceholder) {
    // The four entries cover the four sources in turn: a bundle name, a path on the file server,
    // no icon at all, and a path that brings no picture.
    auto view = grid({shortcut("自选", "NUV_ZiXuan", "shortcut_zixuan"),
                      shortcut("广告", "UQ_WebView", "api/image/ad_home_1_630x280.png"), shortcut("无图", "NUV_RZRQ"),
                      shortcut("坏图", "UQ_KaiHu", "api/image/")},
                     1, 375);
    const auto placeholder = platform::Image::named(TavShortcutMenuView::kPlaceholderIcon);
    EXPECT_TRUE(sameImage(button(*view, 0)->image(), platform::Image::named("shortcut_zixuan")));
    EXPECT_TRUE(sameImage(button(*view, 1)->image(), placeholder)) << "until the picture arrives";
    EXPECT_TRUE(sameImage(button(*view, 2)->image(), placeholder));
    EXPECT_TRUE(sameImage(button(*view, 3)->image(), placeholder));
    // A width of 630 tells the downloaded picture from the placeholder. The image is tested for
    // null first, because the condition is evaluated repeatedly while the load is under way.
    ASSERT_TRUE(waitFor([&] { return button(*view, 1)->image() && button(*view, 1)->image()->size().width == 630; }));
    // The 404 and the entry without an icon keep the placeholder; only three addresses were asked for.
    ASSERT_TRUE(waitFor([&] { return pictureRequests() >= 2; }));
    // The checks below mean something only once traffic has ended. Made earlier, they would pass
    // simply because no answer had arrived yet.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(sameImage(button(*view, 3)->image(), placeholder));
    EXPECT_TRUE(sameImage(button(*view, 2)->image(), placeholder));
}

TEST_F(HomeViewsTest, TheServiceButtonLaysOutItsIconTitleAndExpiryMark) {
    auto b = TavServiceShortcutButton::create(Rect(0, 0, 80, 80));
    b->setText(std::string("投顾服务"));
    b->setImage(platform::Image::named("shortcut_zixun"));
    // The label takes the bottom 20 points, from 80 - 20 = 60. The 36-point icon is centred across
    // the width, (80 - 36) / 2 = 22, and in the space above the label, (60 - 36) / 2 = 12.
    EXPECT_EQ(b->label()->frame(), Rect(0, 60, 80, 20));
    EXPECT_EQ(b->imageView_->frame(), Rect(22, 12, 36, 36));
    EXPECT_EQ(b->fGap, 10);
    // The label's height is the same 20 at heights of 80 and 100, and gives way to 18 when the
    // button is only 60 high.
    EXPECT_EQ(TavServiceShortcutButton::create(Rect(0, 0, 80, 100))->labelHeight(), 20);
    EXPECT_EQ(TavServiceShortcutButton::create(Rect(0, 0, 80, 60))->labelHeight(), 18);

    // The day of expiry counts as one day left, so the number shown is the difference plus one:
    // the 16th seen from the 2nd is 14 + 1 = 15. That is the last marked value; the 17th would be
    // 16 and shows nothing. Empty dates and dates with dashes leave the mark blank.
    struct Case {
        const char* expiry;
        const char* server;
        const char* text;
        bool marked;
    } cases[] = {
        {"20260301", "20260302", "已过期", true},
        {"20260302", "20260302", "1天后过期", true},
        {"20260316", "20260302", "15天后过期", true},
        {"20260317", "20260302", "", false},
        {"", "", "", false},
        {"2026-03-02", "20260302", "", false},
    };
    for (const auto& c : cases) {
        // One button goes through all the cases in order, so an unmarked case also proves that the
        // text and colour of the marked case before it are cleared.
        b->setExpirationDate(c.expiry, c.server);
        EXPECT_EQ(b->deadlineMarkLabel->text(), c.text) << c.expiry;
        EXPECT_EQ(b->deadlineMarkLabel->backgroundColor(),
                  c.marked ? std::optional(platform::Color::rgba(1, 0x73 / 255.0, 0x73 / 255.0))
                           : std::optional(platform::Color::clearColor()))
            << c.expiry;
        EXPECT_EQ(b->deadlineMarkLabel->frame(), Rect(0, 0, 80, 11)) << c.expiry;
    }

    // Each glow is one more layer behind the icon.
    const size_t layers = b->layer()->sublayers().size();
    // The count is compared with one taken just before, so the layers the button already has do
    // not matter.
    b->setShadowColor(platform::Color::whiteColor());
    b->setFShadowWidth(4);
    EXPECT_EQ(b->layer()->sublayers().size(), layers + 2);
}

TEST_F(HomeViewsTest, TheTipShowsItsFixedTextAndTheBlankViewDrawsTwoHairlines) {
    auto tip = TavMarketRangeTipsView::create(Rect(0, 0, 100, 165));
    EXPECT_EQ(tip->weatherInfoLabel()->frame(), Rect(0, 110, 100, 17));
    EXPECT_EQ(tip->weatherInfoLabel()->text(), "股市天气：晴");
    // The argument does not reach the label: the text is the same fixed sentence before and after
    // the call.
    tip->updateMarketWeatherInfo(platform::Value("阴"));
    EXPECT_EQ(tip->weatherInfoLabel()->text(), "股市天气：晴");
    // The weather picture has its frame but no superview, so it is laid out without being on show.
    EXPECT_FALSE(tip->weatherImageView()->superview());
    EXPECT_EQ(tip->weatherImageView()->frame(), Rect(0, 0, 100, 80));

    auto blank = UQ_HomePageBlankView::create(Rect(0, 0, 375, 10));
    platform::RecordingContext context;
    {
        // The context is current only inside this block, so drawRect paints into the recorder and
        // nothing drawn later can reach it.
        platform::ScopedCurrentContext scope(context);
        blank->drawRect(blank->bounds());
    }
    const auto lines = context.lines("fillRect");
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 for a result of 0 is a starts-with test, so whatever
    // follows the rectangle is left unchecked. Both lines are half a point high and inset by 0.25:
    // the lower one covers 9.25 to 9.75 of the 10.
    EXPECT_EQ(lines[0].rfind("fillRect {{0, 0.25}, {375, 0.5}}", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("fillRect {{0, 9.25}, {375, 0.5}}", 0), 0u) << lines[1];
}

} // namespace
