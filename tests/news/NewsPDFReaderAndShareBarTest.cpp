// The article's PDF reader (fetched once into the cache, shown from there) and the bottom share bar.
#include "news/data/NUV_NewsPDFRequest.h"
#include "news/detail/NUV_NewsDetailViewController.h"
#include "news/detail/NUV_PDFReaderViewController.h"
#include "news/detail/NUV_ShareBar.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;
namespace ui = platform::ui;

namespace {

// Opens the reader against a station and checks three things: what was fetched, what lies in the
// cache and what the web view shows. The address ties them together, as it gives both the station
// path and the cache path.
class NewsPDFReaderTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        DeviceTrust::installCertificates({identity().certificateDER});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    }
    std::string address(const std::string& name) { return at(0).baseURL() + "api/news20pdf/" + name; }
    // Takes the path from the request object, so the tests look where that request puts its
    // download. An address without such a path gives an empty string.
    static std::string cachePath(const std::string& url) {
        return NUV_NewsPDFRequest::create(url)->resumableDownloadPath().value_or("");
    }
    // Counts by path without the query, so report-1.pdf?v=1 and report-1.pdf?v=2 both count
    // towards report-1.pdf.
    size_t fetches(const std::string& name) { return at(0).capturedRequests("/api/news20pdf/" + name).size(); }
    // The reader pushed over a root screen, as the article page opens it.
    std::shared_ptr<NUV_PDFReaderViewController> open(const std::string& url) {
        // The root screen is made for the first opening and reused by later ones. A test that
        // wants a new window sets navigation to null first.
        if (!navigation) show(ui::ViewController::create());
        auto reader = NUV_PDFReaderViewController::create();
        // The address goes in before the push, so the reader has it by the time it is shown.
        reader->setPdfUrl(url);
        reader->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(reader, false);
        RunLoop::main().runOnce();
        return reader;
    }
};

TEST_F(NewsPDFReaderTest, TheFirstOpeningFetchesOnceAndLaterOnesShowTheStoredFile) {
    const std::string url = address("report-1.pdf");
    auto reader = open(url);
    ASSERT_TRUE(waitOnClock([&] { return reader->webView()->shownPDFPageCount() == 2; }));
    EXPECT_EQ(fetches("report-1.pdf"), 1u);
    // Looks at the stored file itself, since pages on screen alone would not prove that a PDF was
    // kept.
    EXPECT_TRUE(NUV_PDFReaderViewController::isPDF(cachePath(url)));
    // No temporary file is left beside the stored one.
    EXPECT_EQ(files::contentsOfDirectory(cachePath(url).substr(0, cachePath(url).rfind('/'))).value().size(), 1u);
    navigation->popViewControllerAnimated(false);

    // Again, with the station gone: the stored pages at once.
    at(0).stop();
    auto again = open(url);
    // With the station stopped, the two pages can come from nowhere but the stored file.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return again->webView()->shownPDFPageCount() == 2; },
                                         testsupport::kRealTimeWait));
    // Content taller than the view shows that the pages are laid out to be scrolled, not merely
    // counted.
    EXPECT_GT(again->webView()->scrollView()->contentSize().height, again->webView()->bounds().size.height);
}

// The query is part of what names the cache file. Both addresses lead to the same station path,
// yet the second is not served from the first one's file, so there are two fetches.
TEST_F(NewsPDFReaderTest, AddressesDifferingInTheirQueryAreTwoFiles) {
    const std::string first = address("report-1.pdf?v=1"), second = address("report-1.pdf?v=2");
    EXPECT_NE(cachePath(first), cachePath(second));
    for (const auto& url : {first, second}) {
        auto reader = open(url);
        // Waits for the file rather than for pages, because storing is what this test is about and
        // the reader is popped straight afterwards.
        ASSERT_TRUE(waitOnClock([&] { return files::exists(cachePath(url)); })) << url;
        navigation->popViewControllerAnimated(false);
    }
    EXPECT_EQ(fetches("report-1.pdf"), 2u);
}

TEST_F(NewsPDFReaderTest, OnlyAPDFIsStoredAndAnEmptyStoredFileIsFetchedAgain) {
    // The station answers this name with an HTML page: neither kept nor shown.
    const std::string html = address("notice.pdf");
    auto reader = open(html);
    ASSERT_TRUE(waitOnClock([&] { return fetches("notice.pdf") == 1; }));
    // A request seen by the station says nothing about its answer having been handled. Waiting for
    // quiet first gives a wrongly kept file or page the chance to appear before its absence is
    // checked.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_FALSE(files::exists(cachePath(html)));
    EXPECT_EQ(reader->webView()->shownPDFPageCount(), 0u);
    navigation->popViewControllerAnimated(false);

    const std::string url = address("report-4.pdf");
    // Puts a file of zero bytes at the cache path. Existing is not enough to be shown: the reader
    // must fetch once and then display two pages.
    ASSERT_TRUE(files::writeAtomically(cachePath(url), std::string_view()).ok());
    auto refetched = open(url);
    ASSERT_TRUE(waitOnClock([&] { return refetched->webView()->shownPDFPageCount() == 2; }));
    EXPECT_EQ(fetches("report-4.pdf"), 1u);
}

TEST_F(NewsPDFReaderTest, ThePagesDayAndNight) {
    // Replaces the text measurer until the end of the scope, so both rounds draw with the same
    // one.
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        // The skin is held in two places, by name here and by number on the next line, and both
        // are switched before the reader is built.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(night ? "NIGHT" : "DAY");
        NUV_Skin::setSkinType(night ? 1 : 0);
        // Makes open() show a new root screen, so this round's window is created under the skin
        // just chosen.
        navigation = nullptr;
        auto reader = open(address("report-2.pdf"));
        ASSERT_TRUE(waitOnClock([&] { return reader->webView()->shownPDFPageCount() == 2; }));
        RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(image);
        // Writes the picture out and attaches the returned text to failures of the pixel checks
        // below.
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, night ? "night" : "day"));
        // The page's white margin and its coloured block (near the page's foot), scaled to the screen's width.
        auto margin = reader->webView()->convertPointToView({5, 5}, window.get());
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, margin.x, margin.y), testsupport::hex(0xFFFFFF), 0.03));
        // The points are given in the web view's coordinates, but the snapshot covers the whole
        // window, so they are converted before sampling. The expected colours are the same in both
        // rounds: night mode leaves the PDF's own colours alone.
        auto block = reader->webView()->convertPointToView({187, 450}, window.get());
        auto pixel = testsupport::at(*image, block.x, block.y);
        EXPECT_TRUE(testsupport::near(pixel, Color::rgba(0.2, 0.3, 0.7, 1), 0.05))
            << pixel.red << "," << pixel.green << "," << pixel.blue;
        window->setHidden(true);
    }
}

// Needs the resources and the skin configuration but no station, as the bar is driven through its
// buttons and theme call alone.
class ShareBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
    // Gives null when the item's custom view is not a Button.
    static std::shared_ptr<ui::Button> button(const std::shared_ptr<ui::BarButtonItem>& item) {
        return std::dynamic_pointer_cast<ui::Button>(item->customView());
    }
    // Encodes an image so that two can be compared by content. A missing image gives an empty
    // string, the same as one that cannot be encoded.
    static std::string png(const std::shared_ptr<Image>& image) {
        auto data = image ? image->pngData() : std::nullopt;
        return data ? std::string(data->begin(), data->end()) : std::string();
    }
};

// The bar starts uncollected, and the block receives the state after the flip: the first tap
// reports true, the second false. The third tap, made without a block, leaves the bar collected
// again.
TEST_F(ShareBarTest, CollectTapsFlipTheStateAndReportIt) {
    auto bar = NUV_ShareBar::create(Rect(0, 554, 375, 49), false, false);
    std::vector<bool> reported;
    int shares = 0;
    bar->collectBlock = [&](bool state) { reported.push_back(state); };
    bar->shareBlock = [&] { ++shares; };
    auto collect = button(bar->collectButton());
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->frame().size, Size(80, 49));
    EXPECT_EQ(collect->titleForState(ui::ControlStateNormal), "收藏");
    collect->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(png(collect->imageForState(ui::ControlStateNormal)), png(NUV_ShareBar::imgeWithCollectState(true)));
    collect->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_FALSE(bar->hasCollected);
    EXPECT_EQ(png(collect->imageForState(ui::ControlStateNormal)), png(NUV_ShareBar::imgeWithCollectState(false)));
    // The two state icons must differ, or the icon comparisons above could not tell one state from
    // the other.
    EXPECT_NE(png(NUV_ShareBar::imgeWithCollectState(true)), png(NUV_ShareBar::imgeWithCollectState(false)));
    button(bar->shareButton())->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(button(bar->shareButton())->titleForState(ui::ControlStateNormal), "分享");

    // Without blocks a tap still flips what the bar shows.
    bar->collectBlock = nullptr;
    collect->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_TRUE(bar->hasCollected);
}

// Creating the bar with night values does not tint it; the colours change when
// updateThemeWithNightModel is called.
TEST_F(ShareBarTest, NightTintsTheBarAndRecoloursTheShareIconForGood) {
    TestClock clock;
    auto bar = NUV_ShareBar::create(Rect(0, 0, 375, 49), true, true);
    EXPECT_EQ(bar->barTintColor(), Color::whiteColor()) << "the host applies the night mode";
    const std::string dayIcon = png(button(bar->shareButton())->imageForState(ui::ControlStateNormal));
    bar->updateThemeWithNightModel(true);
    // Moves the test clock on before the tint is read, so that a timed colour change has run by
    // then.
    clock.advance(0.2);
    EXPECT_TRUE(testsupport::near(*bar->barTintColor(), testsupport::hex(0x0F1115)));
    const std::string nightIcon = png(button(bar->shareButton())->imageForState(ui::ControlStateNormal));
    EXPECT_NE(nightIcon, dayIcon);
    bar->updateThemeWithNightModel(false);
    clock.advance(0.2);
    EXPECT_EQ(bar->barTintColor(), Color::whiteColor());
    // Going back to day restores the white tint but not the icon: it is compared with nightIcon,
    // since the recolouring stays.
    EXPECT_EQ(png(button(bar->shareButton())->imageForState(ui::ControlStateNormal)), nightIcon);
}

TEST_F(ShareBarTest, TheBarDayAndNight) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    TestClock clock;
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        auto window = ui::Window::create();
        // The window has exactly the bar's size, so the snapshot shows nothing but the bar.
        window->setFrame(Rect(0, 0, 375, 49));
        auto bar = NUV_ShareBar::create(Rect(0, 0, 375, 49), night, night);
        // Called in the day round too, so both rounds take the same path. Theme and clock come
        // before the snapshot, which then shows the settled tint.
        bar->updateThemeWithNightModel(night);
        clock.advance(0.2);
        window->addSubview(bar);
        window->makeKeyAndVisible();
        RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(image);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, night ? "night" : "day"));
        // Samples near the left edge at about half of the 49-point height, where the bar's plain
        // background is expected.
        auto pixel = testsupport::at(*image, 20, 25);
        EXPECT_TRUE(testsupport::near(pixel, night ? testsupport::hex(0x0F1115) : testsupport::hex(0xFFFFFF), 0.03))
            << pixel.red << "," << pixel.green << "," << pixel.blue;
        // Takes this round's window off the screen before the next round makes its own key.
        window->setHidden(true);
    }
}

} // namespace
