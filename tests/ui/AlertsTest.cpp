/*
 * Puts the toolkit's alerts, sheets, pickers and photo browser to work as a person would and
 * checks what they show and report. The fixture gives a test a key window with a root controller
 * to present from. Recording delegates turn callbacks into strings in one list, so a single
 * comparison checks which came, with what index and in what order. tapAlertButton and pickImage
 * are handed a title or an image, not the control, so it must be showing before they are called.
 */
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AlertInput.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;
// The factories forward their arguments, so lists and empty delegates are written with their types.
using Titles = std::vector<std::string>;
const std::weak_ptr<AlertViewDelegate> kNoAlertDelegate;
const std::weak_ptr<ActionSheetDelegate> kNoSheetDelegate;

struct AlertRecorder : AlertViewDelegate, ActionSheetDelegate {
    Log log;
    void alertViewClickedButtonAtIndex(AlertView&, int64_t i) override {
        log.push_back("clicked:" + std::to_string(i));
    }
    void willPresentAlertView(AlertView&) override { log.push_back("willPresent"); }
    void didPresentAlertView(AlertView&) override { log.push_back("didPresent"); }
    void alertViewWillDismissWithButtonIndex(AlertView&, int64_t i) override {
        log.push_back("willDismiss:" + std::to_string(i));
    }
    void alertViewDidDismissWithButtonIndex(AlertView&, int64_t i) override {
        log.push_back("didDismiss:" + std::to_string(i));
    }
    void actionSheetClickedButtonAtIndex(ActionSheet&, int64_t i) override {
        log.push_back("sheet:" + std::to_string(i));
    }
};

class AlertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = ViewController::create();
        window = Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(AlertsTest, AlertAndSheetButtonsFollowTheToolkitsIndexRules) {
    // cancel and firstOther are the expected indexes, with -1 for a missing cancel button; count
    // takes in the cancel button too.
    struct Case {
        const char* what;
        std::shared_ptr<SystemAlertView> alert;
        int64_t cancel, firstOther, count;
    };
    auto sheetWithDestructive = ActionSheet::create("t", kNoSheetDelegate, "Cancel", "Delete", Titles{"A", "B"});
    // An alert counts its cancel button first (Cancel 0, OK 1, Later 2), a sheet counts it last
    // (Chat 0, Moments 1, Cancel 2). A destructive button takes 0 and pushes the others up: Delete
    // 0, A 1, B 2, Cancel 3.
    std::vector<Case> cases = {
        {"alert with cancel", AlertView::create("t", "m", kNoAlertDelegate, "Cancel", Titles{"OK", "Later"}), 0, 1, 3},
        {"alert without cancel", AlertView::create("t", "m", kNoAlertDelegate, std::nullopt, Titles{"OK"}), -1, 0, 1},
        {"sheet with cancel",
         ActionSheet::create(std::nullopt, kNoSheetDelegate, "Cancel", std::nullopt, Titles{"Chat", "Moments"}), 2, 0,
         3},
        {"sheet without cancel",
         ActionSheet::create(std::nullopt, kNoSheetDelegate, std::nullopt, std::nullopt, Titles{"Day", "Night"}), -1, 0,
         2},
        {"sheet with destructive", sheetWithDestructive, 3, 1, 4},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.alert->cancelButtonIndex(), c.cancel) << c.what;
        EXPECT_EQ(c.alert->firstOtherButtonIndex(), c.firstOther) << c.what;
        EXPECT_EQ(c.alert->numberOfButtons(), c.count) << c.what;
    }
    EXPECT_EQ(sheetWithDestructive->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheetWithDestructive->buttonTitleAtIndex(1), std::optional<std::string>("A"));
    // Four buttons end at index 3, so 4 is out of range and gives an empty optional.
    EXPECT_FALSE(sheetWithDestructive->buttonTitleAtIndex(4));
}

TEST_F(AlertsTest, AnAlertViewShowsAboveTheAppAndReportsTheTappedButton) {
    auto recorder = std::make_shared<AlertRecorder>();
    auto alert = AlertView::create("Tip", "Switch to no-picture mode?", recorder, "No", Titles{"Yes"});
    alert->setTag(57);
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_NE(Window::keyWindow(), window) << "the alert's own window is key while it shows";
    EXPECT_EQ(Window::keyWindow()->windowLevel(), kWindowLevelAlert);
    EXPECT_EQ(drive::visibleAlertPanel(), alert->panel());

    ASSERT_TRUE(drive::tapAlertButton("Yes"));
    // The click is reported before the dismissal starts, and the dismissal has ended by the time
    // the tap returns: no clock or update step is needed in between.
    EXPECT_EQ(recorder->log, (Log{"willPresent", "didPresent", "clicked:1", "willDismiss:1", "didDismiss:1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(Window::keyWindow(), window);
    EXPECT_TRUE(SystemAlertView::visibleAlerts().empty());
    EXPECT_FALSE(drive::visibleAlertPanel());
}

TEST_F(AlertsTest, AnActionSheetKeepsItsCancelButtonApartAtTheBottom) {
    auto recorder = std::make_shared<AlertRecorder>();
    auto sheet = ActionSheet::create(std::nullopt, recorder, "Cancel", std::nullopt, Titles{"Chat", "Moments"});
    sheet->setActionSheetStyle(ActionSheetStyle::BlackTranslucent);
    auto tabBar = TabBar::create();
    sheet->showFromTabBar(tabBar);
    EXPECT_EQ(sheet->shownFromView(), tabBar);
    UpdateCycle::run();
    auto panel = sheet->panel();
    Rect chat = panel->buttonFrame(0), moments = panel->buttonFrame(1), cancel = panel->buttonFrame(2);
    EXPECT_LT(chat.minY(), moments.minY());
    // The gap above the cancel button is a lower bound of 8, while its bottom edge is exact: 667 -
    // 10 = 657.
    EXPECT_GE(cancel.minY(), moments.maxY() + 8);
    EXPECT_EQ(cancel.maxY(), 667 - 10);
    ASSERT_TRUE(drive::tapAlertButton("Moments"));
    EXPECT_EQ(recorder->log, (Log{"sheet:1"}));
}

TEST_F(AlertsTest, AnAlertControllerClosesBeforeItsActionRuns) {
    auto alert = AlertController::create(std::nullopt, "Download the app?", AlertControllerStyle::Alert);
    Log log;
    alert->addAction(AlertAction::create("Cancel", AlertActionStyle::Cancel));
    alert->addAction(AlertAction::create("Other cancel", AlertActionStyle::Cancel));
    // The handler notes, at the moment it runs, whether root still presents something, so the
    // logged text itself carries the order of closing and running.
    auto go = AlertAction::create("Download", AlertActionStyle::Default, [&](AlertAction& action) {
        log.push_back(*action.title() + (root->presentedViewController() ? " while shown" : " after close"));
    });
    alert->addAction(go);
    // Three actions were added and one of the two cancels was not kept, which leaves a cancel at 0
    // and Download at 1.
    EXPECT_EQ(alert->actions().size(), 2u) << "one cancel action at most";

    root->presentViewController(alert, true);
    EXPECT_TRUE(root->isViewAppeared()) << "the presenter stays on screen under an alert";
    UpdateCycle::run();
    auto panel = drive::visibleAlertPanel();
    ASSERT_EQ(panel, alert->panel());
    EXPECT_LT(panel->buttonFrame(0).minX(), panel->buttonFrame(1).minX()) << "cancel on the left of two";
    EXPECT_EQ(panel->panelFrame().size.width, AlertPanelView::kAlertWidth);

    // A tap on a disabled action neither runs its handler nor closes the alert: the same button
    // can still be tapped once it is enabled again.
    go->setEnabled(false);
    alert->tapAction(go);
    EXPECT_TRUE(log.empty());
    go->setEnabled(true);
    ASSERT_TRUE(drive::tapAlertButton("Download"));
    EXPECT_EQ(log, (Log{"Download after close"}));
    EXPECT_FALSE(alert->view()->superview());
}

TEST_F(AlertsTest, ADatePickerStaysWithinItsLimitsAndReportsOnlyAPersonsChange) {
    TestClock clock;
    // The picker's text depends on the time zone: the moment used below is 16:00 on 31 December
    // 2023 in UTC but midnight on 1 January in Shanghai, so the zone is fixed first.
    clock.setTimeZone(*TimeZone::named("Asia/Shanghai"));
    auto picker = DatePicker::create(Rect(0, 451, 375, 216));
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setLocale("zh_CN");
    int changes = 0;
    picker->addAction([&](Control&, const Event*) { ++changes; }, ControlEventValueChanged);

    Date jan1 = Date::fromSecondsSince1970(1704038400); // 2024-01-01 00:00 in Shanghai
    Date jan10 = jan1.addingSeconds(9 * 86400);
    picker->setMinimumDate(jan1);
    picker->setMaximumDate(jan10);
    // One day before the minimum, so the picker takes the minimum instead. setDate is the
    // program's own change and leaves the counter at 0.
    picker->setDate(jan1.addingSeconds(-86400));
    EXPECT_EQ(picker->date(), jan1);
    EXPECT_EQ(picker->displayText(), "2024-01-01");
    EXPECT_EQ(changes, 0);

    // pickDate stands for a person's choice. 11 January is cut to the maximum, 10 January; the
    // date still moved from the 1st, so one change is reported.
    picker->pickDate(jan10.addingSeconds(86400));
    EXPECT_EQ(picker->date(), jan10);
    EXPECT_EQ(changes, 1);
    picker->pickDate(jan10.addingSeconds(5 * 86400)); // clamped to where it already is
    EXPECT_EQ(changes, 1);
    // Lowering the maximum to 2 January pulls the current date, the 10th, down with it without a
    // call to setDate.
    picker->setMaximumDate(jan1.addingSeconds(86400));
    EXPECT_EQ(picker->displayText(), "2024-01-02");
}

namespace {
// Logs how many entries the info holds and closes the picker itself. It has no answer to cancel,
// which the second half of the test relies on.
struct PickerRecorder : ImagePickerControllerDelegate {
    Log log;
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                            const ValueDictionary& info) override {
        log.push_back("picked:" + std::to_string(info.size()));
        picker.dismissViewControllerAnimated(true);
    }
};
} // namespace

TEST_F(AlertsTest, TheImagePickerHandsThePickedImageToItsDelegateOrClosesItself) {
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    auto picker = ImagePickerController::create();
    EXPECT_FALSE(picker->setSourceType(ImagePickerSourceType::Camera));
    EXPECT_TRUE(picker->setSourceType(ImagePickerSourceType::SavedPhotosAlbum));
    // Set before the pick so that the info below holds an edited image besides the original.
    picker->setAllowsEditing(true);
    auto recorder = std::make_shared<PickerRecorder>();
    picker->setPickerDelegate(recorder);
    root->presentViewController(picker, true);
    EXPECT_EQ(drive::visibleImagePicker(), picker);

    auto image = Image::withColor(Color::redColor(), {10, 10});
    ASSERT_TRUE(drive::pickImage(image));
    EXPECT_EQ(recorder->log, (Log{"picked:3"})) << "media type, original and edited image";
    EXPECT_FALSE(root->presentedViewController());

    // A delegate that does not answer cancel leaves the closing to the picker.
    root->presentViewController(picker, true);
    ASSERT_TRUE(drive::cancelImagePicker());
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(drive::cancelImagePicker());
}

namespace {
// Pages 0 and 1 have a full picture to load, page 2 has just the placeholder. The placeholder is
// one shared object, so the test can tell by pointer which image is shown.
struct Pictures : PhotoBrowserDelegate {
    std::shared_ptr<Image> placeholder = Image::withColor(Color::grayColor(), {4, 4});
    std::optional<std::string> photoBrowserHighQualityImageURLForIndex(PhotoBrowser&, int64_t index) override {
        if (index >= 2) return std::nullopt;
        return "https://img.example/" + std::to_string(index) + ".png";
    }
    std::shared_ptr<Image> photoBrowserPlaceholderImageForIndex(PhotoBrowser&, int64_t) override { return placeholder; }
};
} // namespace

TEST_F(AlertsTest, ThePhotoBrowserShowsPlaceholdersLoadsFullPicturesAndClosesOnATap) {
    // Loads are kept here with their callbacks instead of being answered, so the test decides when
    // a picture arrives, even after its page was left.
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<Image>)>>> requests;
    PhotoBrowser::setImageLoader([&](const std::string& url, std::function<void(std::shared_ptr<Image>)> done) {
        requests.emplace_back(url, std::move(done));
    });
    auto pictures = std::make_shared<Pictures>();
    auto browser = PhotoBrowser::create();
    browser->setDelegate(pictures);
    browser->setImageCount(3);
    browser->setCurrentImageIndex(1);
    browser->show();
    EXPECT_TRUE(browser->isShowing());
    EXPECT_EQ(browser->currentImage(), pictures->placeholder);
    // Opening page 1 asks for that page's picture alone; its neighbours are not requested.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, "https://img.example/1.png");

    // Index 9 of three pages is cut to the last, 2, which has no URL.
    browser->showImageAtIndex(9);
    EXPECT_EQ(browser->currentImageIndex(), 2);
    EXPECT_FALSE(browser->currentImageURL());
    auto late = Image::withColor(Color::redColor(), {8, 8});
    requests[0].second(late); // the picture of a page already left
    EXPECT_EQ(browser->currentImage(), pictures->placeholder);

    // Page 0 has a URL, so this adds a request, and the last callback belongs to the page now on
    // screen.
    browser->showImageAtIndex(0);
    requests.back().second(late);
    EXPECT_EQ(browser->currentImage(), late);
    ASSERT_TRUE(drive::tap(*browser));
    EXPECT_FALSE(browser->isShowing());
    // The loader is set for the class, not for one browser, and its lambda refers to this test's
    // requests, so it must not stay installed after the test.
    PhotoBrowser::setImageLoader(nullptr);
}
