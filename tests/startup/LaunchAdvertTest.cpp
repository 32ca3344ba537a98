/*
 * Checks the launch advert from the download of its picture to the page a tap opens.
 * UQ_DownLoadADImage picks an advert from the settings, records its days, address and link in the
 * user defaults and stores the picture in AdPicDir; UQ_InitStartAdImageView later reads the days
 * and the picture, counts down and reports skip or tap to its delegate. The flags in
 * NUV_SupportFunManager connect these parts with the rest of start-up. Time moves by the test
 * clock and the main run loop is turned by hand, so a test has to wait for background work before
 * it checks the result.
 */
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_InitViewControllerDelegate.h"
#include "startup/NUV_initADWebViewController.h"
#include "startup/UQ_DownLoadADImage.h"
#include "startup/UQ_InitStartAdImageView.h"
#include "startup/UQ_InitStartAdImageViewDelegate.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/LoadLimits.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/RawPeer.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

using platform::Image;
namespace ui = platform::ui;

namespace {

// Counts the two calls of the view apart, so that a test can see that a tap on the skip button is
// not also reported as a tap on the advert.
struct Recorder : UQ_InitStartAdImageViewDelegate {
    int clicks = 0, jumps = 0;
    void uq_clickAD() override { ++clicks; }
    void uq_jumpAD() override { ++jumps; }
};

// The application delegate's part in the advert: the hand-over it is asked for.
struct HandOver : ui::ApplicationDelegate, NUV_InitViewControllerDelegate {
    int handOvers = 0;
    void initViewControllerComplete() override { ++handOvers; }
};

// The link is the same for all adverts made here, and a download run stores it under "adLink".
// Empty dates are enough where just the choice by picture size is tested.
std::shared_ptr<NUV_AdvtInfoData> advert(const std::string& position, const std::string& picUrl,
                                         const std::string& start, const std::string& end) {
    auto a = NUV_AdvtInfoData::create();
    a->advtPosition = position;
    a->picUrl = picUrl;
    a->starttime = start;
    a->endtime = end;
    a->advtLinked = "https://www.example.invalid/activity";
    return a;
}

class LaunchAdvertTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        // "Today" for all the day ranges below, unless a test moves the clock.
        clock().setLocal(2026, 3, 2, 8, 0, 0);
        // The manager is shared and some tests switch adverts off, so the flag is set again before
        // each test.
        NUV_SupportFunManager::shareInstance()->binitAD = true;
    }
    void TearDown() override {
        // Tests that work without a window leave this null.
        if (window) window->setHidden(true);
        StationFixture::TearDown();
    }
    // A picture kept by an earlier launch.
    void keepPicture() {
        const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName("AdPicDir");
        // A failed ASSERT in a helper ends just the helper; the test that called it goes on
        // without a picture.
        ASSERT_TRUE(platform::files::createDirectories(folder).ok());
        auto picture = Image::withColor(testsupport::hex(0xD23C3C), {375, 667}, 1);
        ASSERT_TRUE(platform::files::writeAtomically(folder + "/initAD", *picture->pngData()).ok());
    }
    std::shared_ptr<UQ_InitStartAdImageView> makeView(const std::optional<std::string>& validity) {
        // The days have to be stored before the view is created, because their validity is already
        // settled when create returns. With nullopt the stored value stays as it is, so a caller
        // that wants none must remove it first.
        if (validity) platform::UserDefaults::standard().set("initAD", platform::Value(*validity));
        auto view = UQ_InitStartAdImageView::create(platform::Rect(0, 0, 375, 667), std::string("initAD"));
        view->uq_delegate = recorder;
        return view;
    }
    std::shared_ptr<Image> background(UQ_InitStartAdImageView& view) {
        // The picture view has to be the first subview, below the button and the count. Null means
        // either that this subview is no image view or that it has no image yet.
        auto imageView = std::dynamic_pointer_cast<ui::ImageView>(view.subviews().front());
        return imageView ? imageView->image() : nullptr;
    }
    // The view in a window of its own, in this turn.
    void enter(const std::shared_ptr<UQ_InitStartAdImageView>& view) {
        // Does not turn the run loop, so a test can still take the view away before anything is
        // decoded. The member is replaced, so a test with several views hides the old window
        // first.
        window = ui::Window::create();
        window->setRootViewController(ui::ViewController::create());
        window->makeKeyAndVisible();
        window->addSubview(view);
    }
    void show(const std::shared_ptr<UQ_InitStartAdImageView>& view) {
        enter(view);
        platform::RunLoop::main().runOnce();
    }
    // Shows the view and lets its picture, decoded off the main thread, arrive.
    void showWithPicture(const std::shared_ptr<UQ_InitStartAdImageView>& view) {
        // The order matters: the first turn starts the decoding, the wait lets it finish, and the
        // second turn brings the picture to the view on the main thread.
        show(view);
        UQ_InitStartAdImageView::waitForAdImages();
        platform::RunLoop::main().runOnce();
    }
    // A missing key reads as "", the same as an empty value.
    std::string stored(const char* key) { return platform::UserDefaults::standard().string(key).value_or(""); }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(LaunchAdvertTest, TheKeptPictureShowsOnlyWhileItsDaysIncludeToday) {
    keepPicture();
    struct Case {
        std::optional<std::string> validity;
        bool adverts;
        bool valid;
    };
    // Today is 2026-03-02. Both ends count, so a range from today to today is valid; one that
    // starts on the 3rd or ended on the 1st is not. A single date, a date followed by a bare
    // separator and other text are invalid as well, and so is a good range while adverts are off.
    const Case cases[] = {
        {"2026-03-02_2026-03-02", true, true},
        {"2026-02-01_2026-03-31", true, true},
        {"2026-03-03_2026-03-31", true, false},
        {"2026-02-01_2026-03-01", true, false},
        {"2026-03-02_2026-03-02", false, false},
        {std::nullopt, true, false},
        {"2026-03-02", true, false},
        {"2026-03-02_", true, false},
        {"garbage-text-here", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.validity.value_or("(none)") + (c.adverts ? "" : " adverts off"));
        // makeView writes nothing for the case without days, which would otherwise run with those
        // of the case before.
        platform::UserDefaults::standard().remove("initAD");
        NUV_SupportFunManager::shareInstance()->binitAD = c.adverts;
        auto view = makeView(c.validity);
        EXPECT_EQ(view->bValidInitAD(), c.valid);
        EXPECT_EQ(bool(view->jumpBtn()), c.valid);
        EXPECT_EQ(bool(view->countText()), c.valid);
        // An invalid advert gets no tap recognizer, so the launch image alone cannot report a tap.
        EXPECT_EQ(view->gestureRecognizers().size(), c.valid ? 1u : 0u);
        // Nothing decoded until the view is laid out in a window; then the launch image until the picture arrives.
        EXPECT_FALSE(background(*view));
        enter(view);
        platform::RunLoop::main().runOnce();
        // Checked for an invalid advert alone: a valid one is decoded off the main thread, and at
        // this point its picture may or may not be there. Images are compared as pointers, so this
        // has to be the very launch image object.
        if (!c.valid) {
            EXPECT_EQ(background(*view), NUV_Category::nuv_getAppLaunchImage());
        }
        UQ_InitStartAdImageView::waitForAdImages();
        platform::RunLoop::main().runOnce();
        auto image = background(*view);
        ASSERT_TRUE(image);
        if (c.valid) {
            EXPECT_NE(image, NUV_Category::nuv_getAppLaunchImage());
            // The stored picture has the size of the view, and so has the decoded one.
            EXPECT_EQ(image->size(), platform::Size(375, 667));
        } else {
            EXPECT_EQ(image, NUV_Category::nuv_getAppLaunchImage());
        }
        window->setHidden(true);
    }
}

TEST_F(LaunchAdvertTest, ThePictureIsDecodedAtTheDrawnSizeOnlyForAViewStillShownAfterItsTurn) {
    // A picture larger than the screen, as the station serves them.
    const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName("AdPicDir");
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    const auto red = testsupport::hex(0xD23C3C);
    ASSERT_TRUE(
        platform::files::writeAtomically(folder + "/initAD", *Image::withColor(red, {1242, 2208}, 1)->pngData()).ok());

    // Handed over in the turn it came: the window lets it go before the next turn, and nothing is decoded, not
    // even the launch picture.
    auto gone = makeView("2026-03-02_2026-03-02");
    enter(gone);
    // Removed before the run loop turns, so the view is in a window for part of one turn and not
    // at the end of it.
    gone->removeFromSuperview();
    platform::RunLoop::main().runOnce();
    UQ_InitStartAdImageView::waitForAdImages();
    platform::RunLoop::main().runOnce();
    // Waiting and turning the loop once more gives a late picture its chance to arrive; without
    // that the check would pass too early.
    EXPECT_FALSE(background(*gone));
    window->setHidden(true);

    // Shown: the picture at the view's size in the screen's pixels.
    auto shown = makeView("2026-03-02_2026-03-02");
    showWithPicture(shown);
    auto picture = background(*shown);
    ASSERT_TRUE(picture);
    const double scale = ui::Screen::main().scale();
    // Size is in points, scale gives pixels per point. At a scale of 2 the kept 1242x2208 picture
    // becomes 750x1334 pixels, shown as 375x667 points.
    EXPECT_EQ(picture->scale(), scale);
    EXPECT_EQ(picture->size(), platform::Size(375, 667));
    // pixel() takes pixel positions, so the point near the middle is multiplied by the scale:
    // (187, 400) is (374, 800) at a scale of 2.
    EXPECT_TRUE(testsupport::near(picture->pixel(int(187 * scale), int(400 * scale)), red, 0.02));
}

TEST_F(LaunchAdvertTest, TheCountdownShowsThreeToZeroOnePerSecondThenGoesWhileTheSkipButtonStays) {
    keepPicture();
    auto view = makeView("2026-03-02_2026-03-02");
    // Kept here because the view drops the label later, and its text and superview are still
    // checked after that.
    auto button = view->jumpBtn();
    auto label = view->countText();
    EXPECT_EQ(button->frame(), platform::Rect(300, 15, 80, 40));
    EXPECT_EQ(button->tag(), 100);
    EXPECT_EQ(button->titleForState(ui::ControlStateNormal), "跳过");
    EXPECT_EQ(label->frame(), platform::Rect(250, 15, 80, 40));
    // The timer fired once at once.
    EXPECT_EQ(label->text(), "3秒后进入");
    // Three steps of one second lead to 0, with the label still in the view. It goes with the
    // fourth step, so 0 stays visible for a full second.
    for (const char* text : {"2秒后进入", "1秒后进入", "0秒后进入"}) {
        clock().advance(1);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->superview(), view);
    }
    clock().advance(1);
    EXPECT_EQ(label->superview(), nullptr);
    EXPECT_EQ(button->superview(), view);
    clock().advance(5);
    // Running out calls neither delegate method, so leaving the advert after the countdown has to
    // be decided elsewhere.
    EXPECT_EQ(recorder->jumps + recorder->clicks, 0);
}

TEST_F(LaunchAdvertTest, SkipAsksTheDelegateAndATapStopsTheCountdownAndOpensThePage) {
    keepPicture();
    auto view = makeView("2026-03-02_2026-03-02");
    show(view);
    // A tap on the skip button skips; it does not count as a tap on the advert.
    ASSERT_TRUE(ui::drive::tap(*view->jumpBtn()));
    EXPECT_EQ(recorder->jumps, 1);
    EXPECT_EQ(recorder->clicks, 0);

    // Held before the tap, which takes both out of the view.
    auto label = view->countText();
    auto button = view->jumpBtn();
    // This point lies well below the button and the count, whose frames end at a height of 55, so
    // the tap reaches the advert itself.
    ui::drive::tapAt(window, {187, 400});
    EXPECT_EQ(recorder->clicks, 1);
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bClickAD);
    EXPECT_EQ(label->superview(), nullptr);
    EXPECT_EQ(button->superview(), nullptr);
    const std::string text = label->text();
    // Three seconds would bring a running count from 3 to 0; the unchanged text shows that the
    // timer has stopped, not just that the label is gone.
    clock().advance(3);
    EXPECT_EQ(label->text(), text);
}

TEST_F(LaunchAdvertTest, SnapshotOfTheAdvertWithItsCountdownDayAndNight) {
    // The snapshots look for drawn text, so text is measured by Pango for as long as this object
    // lives.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    // The picture an earlier launch fetched from the station.
    startStations({testsupport::serving({201, 202, 203, 204, 208})});
    platform::Device::setMachine("x86_64");
    UQ_DownLoadADImage::saveAdvtInfoData(
        *advert("init_adv", at(0).baseURL() + "api/image/adv/init_adv_1242x2208.png", "2026-03-02", "2026-03-02"));
    // The views below read the picture from disk, so the download has to be complete before the
    // first one is made.
    UQ_DownLoadADImage::waitForDownloads();
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        // The skin is switched in two places, the style name and the numeric type, and both have
        // to agree for a round.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(std::string(style) == "DAY" ? 0 : 1);
        auto view = makeView(std::string("2026-03-02_2026-03-02"));
        ASSERT_TRUE(view->bValidInitAD());
        showWithPicture(view);
        auto picture = background(*view);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), platform::Size(375, 667));
        // The count stands at 3 when the view is made, so one second later the snapshot shows 2.
        clock().advance(1);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The picture fills the screen (its colour at the centre); the skip text and the count are white over it.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, 600), picture->pixel(374, 1200), 0.05));
        const auto white = platform::Color::whiteColor();
        // A minimum number of white pixels inside the frame stands for drawn text, so the check
        // does not depend on exact glyph shapes.
        EXPECT_GT(testsupport::count(*shot, view->jumpBtn()->frame(), white, 0.1), 20);
        EXPECT_GT(testsupport::count(*shot, view->countText()->frame(), white, 0.1), 20);
        EXPECT_EQ(view->countText()->text(), "2秒后进入");
        window->setHidden(true);

        // Without a valid advert: the launch image alone.
        auto plain = makeView(std::string("2026-02-01_2026-03-01"));
        show(plain);
        auto launch = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(launch);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*launch, std::string(style) + "-launch-image"));
        EXPECT_TRUE(testsupport::near(testsupport::at(*launch, 20, 20), testsupport::hex(0x1F5BD1)));
        // The area covers the frames of both the count and the button, from x 250 to 380, so
        // neither may be drawn.
        EXPECT_EQ(testsupport::count(*launch, {250, 15, 130, 40}, white, 0.1), 0);
        window->setHidden(true);
    }
}

TEST_F(LaunchAdvertTest, ThePictureForTheDeviceIsPickedByTheModelsSeventhCharacter) {
    platform::ValueArray list;
    // The small picture comes first in the list, so picking the second one is a real choice and
    // not just the first entry.
    list.emplace_back(std::static_pointer_cast<platform::Object>(advert("init_adv", "http://h/a_480x960.png", "", "")));
    list.emplace_back(
        std::static_pointer_cast<platform::Object>(advert("init_adv", "http://h/b_1242x2208.png", "", "")));
    // The seventh character of "iPhone3,1" is 3 and of "iPhone4,1" is 4, which give the 480x960
    // picture. "iPhone5,2" has 5 there and "iPhone10,3" has 1, and both get the large one, as does
    // "x86_64", which has just six characters.
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone3,1", "http://h/a_480x960.png"},   {"iPhone4,1", "http://h/a_480x960.png"},
        {"iPhone5,2", "http://h/b_1242x2208.png"}, {"iPhone10,3", "http://h/b_1242x2208.png"},
        {"x86_64", "http://h/b_1242x2208.png"},
    };
    for (const auto& [model, picked] : cases) {
        SCOPED_TRACE(model);
        platform::Device::setMachine(model);
        EXPECT_EQ(UQ_DownLoadADImage::getDeviceInfo(), model);
        auto chosen = UQ_DownLoadADImage::getAdvtInfoData(list);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->picUrl, picked);
    }
    platform::Device::setMachine("iPhone4,1");
    // There is no falling back to another size: when the list has no picture for the device, the
    // result is null.
    EXPECT_FALSE(UQ_DownLoadADImage::getAdvtInfoData({list[1]}));
}

TEST_F(LaunchAdvertTest, ANewAdvertsPictureIsFetchedFromTheStationOnceAndAnEndedOneChangesNothing) {
    startStations({testsupport::serving({201, 202, 203, 204, 208})});
    platform::Device::setMachine("x86_64");
    const std::string base = at(0).baseURL();
    auto settings = NUV_SettingManager::shareInstance();
    // Reads the file anew on each call, so it gives the state on disk at that moment, or null when
    // nothing is there.
    auto kept = [&] { return Image::fromFile(NUV_PublicMethod::getDocumentPathWithFileName("AdPicDir/initAD")); };

    // An ended advert and one elsewhere in the app change nothing; of two launch adverts the one for the device
    // is kept, before its picture has arrived.
    settings->advtNewImageInfoArray = {
        platform::Value(std::static_pointer_cast<platform::Object>(
            advert("init_adv", base + "api/image/adv/old_1242x2208.png", "2026-02-01", "2026-03-01"))),
        platform::Value(std::static_pointer_cast<platform::Object>(
            advert("home_adv", base + "api/image/adv/home_1242x2208.png", "2026-03-01", "2026-03-31"))),
    };
    UQ_DownLoadADImage::uq_downLoadADImage();
    UQ_DownLoadADImage::waitForDownloads();
    EXPECT_EQ(stored("initADUrl"), "");
    EXPECT_FALSE(kept());

    // Both are valid today but have different days, so the stored range shows which one was taken:
    // 2026-03-02_2026-03-02 belongs to the large picture.
    settings->advtNewImageInfoArray = {
        platform::Value(std::static_pointer_cast<platform::Object>(
            advert("init_adv", base + "api/image/adv/init_480x960.png", "2026-03-01", "2026-03-31"))),
        platform::Value(std::static_pointer_cast<platform::Object>(
            advert("init_adv", base + "api/image/adv/init_1242x2208.png", "2026-03-02", "2026-03-02"))),
    };
    UQ_DownLoadADImage::uq_downLoadADImage();
    // Checked before the wait: days, address and link are stored in the call itself, ahead of the
    // picture.
    EXPECT_EQ(stored("initAD"), "2026-03-02_2026-03-02");
    EXPECT_EQ(stored("initADUrl"), base + "api/image/adv/init_1242x2208.png");
    EXPECT_EQ(stored("adLink"), "https://www.example.invalid/activity");
    UQ_DownLoadADImage::waitForDownloads();
    auto picture = kept();
    ASSERT_TRUE(picture);
    // The file keeps the full size as served; scaling down happens when a view decodes it.
    EXPECT_EQ(picture->size(), platform::Size(1242, 2208));

    // The same address with new days: neither the days nor the picture change.
    platform::files::removeItem(NUV_PublicMethod::getDocumentPathWithFileName("AdPicDir/initAD"));
    settings->advtNewImageInfoArray = {platform::Value(std::static_pointer_cast<platform::Object>(
        advert("init_adv", base + "api/image/adv/init_1242x2208.png", "2026-03-02", "2026-04-30")))};
    UQ_DownLoadADImage::uq_downLoadADImage();
    UQ_DownLoadADImage::waitForDownloads();
    EXPECT_EQ(stored("initAD"), "2026-03-02_2026-03-02");
    EXPECT_FALSE(kept());

    // Adverts off: nothing is kept.
    NUV_SupportFunManager::shareInstance()->binitAD = false;
    settings->advtNewImageInfoArray = {platform::Value(std::static_pointer_cast<platform::Object>(
        advert("init_adv", base + "api/image/adv/new_1242x2208.png", "2026-03-02", "2026-04-30")))};
    UQ_DownLoadADImage::uq_downLoadADImage();
    // No wait is needed, because a new address would already have been stored when the call
    // returned.
    EXPECT_EQ(stored("initADUrl"), base + "api/image/adv/init_1242x2208.png");
}

TEST_F(LaunchAdvertTest, DataThatIsNoPictureWritesNothing) {
    startStations({testsupport::serving({201, 202, 203, 204, 208})});
    const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName("AdPicDir");
    platform::DispatchQueue queue("fetch");
    // sync returns after the download has ended, so the folder can be checked at once.
    queue.sync([&] { UQ_DownLoadADImage::dowLoadImage(at(0).baseURL() + "api/home/card", folder); });
    // The test does not create the folder; the download does so even though it then writes no
    // picture.
    EXPECT_TRUE(platform::files::isDirectory(folder));
    EXPECT_FALSE(platform::files::exists(folder + "/initAD"));
}

TEST_F(LaunchAdvertTest, APictureWithoutEndStopsAtTheImageBoundAndWritesNothing) {
    testsupport::EndlessBodyPeer peer("image/png", platform::LoadLimits::kImage);
    const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName(UQ_InitStartAdImageView::kADPicDir);
    platform::DispatchQueue queue("fetch");
    queue.sync([&] { UQ_DownLoadADImage::dowLoadImage(peer.url("/ad/1242x2208.png"), folder); });
    // The peer counts what it has sent, which can exceed what the loader has read by the bytes
    // still in buffers; the slack allows for these.
    EXPECT_LT(peer.sent(), platform::LoadLimits::kImage + testsupport::EndlessBodyPeer::kBufferSlack);
    // The folder has to be empty, so neither a cut-off picture nor a temporary file may be left
    // behind.
    EXPECT_EQ(platform::files::contentsOfDirectory(folder).value(), std::vector<std::string>{});
}

TEST_F(LaunchAdvertTest, ThePageBackButtonTakesItOffAndLetsTheHandOverInstallTheMainScreen) {
    auto app = std::make_shared<HandOver>();
    ui::Application::shared()->setDelegate(app);
    window = ui::Window::create();
    window->setRootViewController(ui::ViewController::create());
    window->makeKeyAndVisible();
    auto flags = NUV_SupportFunManager::shareInstance();

    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "start-up finished" : "start-up running");
        // Set again in each round, because the back button clears it.
        flags->bClickAD = true;
        flags->binitFinish = finished;
        auto navigation =
            NUV_initADWebViewController::showOnWindow(window, std::string("https://www.example.invalid/a"));
        platform::RunLoop::main().runOnce();
        auto page = std::dynamic_pointer_cast<NUV_initADWebViewController>(navigation->viewControllers().front());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->urlPath, "https://www.example.invalid/a");
        EXPECT_EQ(navigation->view()->superview(), window);
        // The last subview is drawn on top, so the page covers whatever the window already shows.
        EXPECT_EQ(window->subviews().back(), navigation->view());
        auto back = page->navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(back && back->customView());
        EXPECT_EQ(back->customView()->frame().size, platform::Size(22, 20)); // the bar places it

        // Watches whether the page is released. The test gives up its own reference here, so the
        // controller lives on through the window until the back button is used.
        std::weak_ptr<ui::NavigationController> gone = navigation;
        navigation.reset();
        std::dynamic_pointer_cast<ui::Button>(back->customView())
            ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(flags->bClickAD);
        // The counter runs across both rounds: 0 while start-up is still running, then 1 once it
        // has finished, so one hand-over in all.
        EXPECT_EQ(app->handOvers, finished ? 1 : 0);
        // The page and its bar item are still held by the test and have to go first; after that an
        // expired pointer means that nothing else keeps the navigation controller alive.
        page.reset();
        back.reset();
        EXPECT_TRUE(gone.expired());
    }
}

} // namespace
