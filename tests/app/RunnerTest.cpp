/*
 * Drives the app's runner inside the test process and checks its exit status, its printed lines,
 * the PNG files it shoots and the screens left on the window. The fixture's run() puts default
 * options before a test's own, parses them and hands app::run string streams and a test clock.
 * Most tests write a tour, a text file of steps, and register a small screen class that the tour
 * presents by name. The screens note touches in public members, which the tests read from the
 * running application after run() returns. Each run() empties both streams and moves to a new
 * shots folder, so results must be read before the next one.
 */
#include "app/Runner.h"
#include "RunnerTime.h"
#include "app/Options.h"

#include "account/NUV_ShareBox.h"
#include "account/TavChangePhoneViewController.h"
#include "account/TavVerifyPhonePopView.h"
#include "net/NUV_ConnectionManager.h"
#include "news/data/TavGAOTimeRequest.h"
#include "news/lists/NUV_NewsListImportantViewController.h"
#include "news/lists/UQ_NewsBKTTListViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/DeviceTrust.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_FunctionID.h"
#include "shell/NUV_MainViewController.h"
#include "shell/UQ_MainTabbarController.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_MainTabbarTheme.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/stations/NUV_SuperUserStationCell.h"
#include "startup/stations/NUV_SuperUserViewController.h"
#include "startup/stations/TavChangeENVViewController.h"
#include "station/sites/StationGroup.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A small settings screen: a switch at (20, 100) and an address field below it, as the maintenance screens have.
class RunnerTestSettingsScreen : public platform::ui::ViewController {
    APP_OBJECT(RunnerTestSettingsScreen, platform::ui::ViewController)
public:
    // The name the class is registered under and the word after "present" in a tour. The two must
    // agree, or the step fails with "no screen class".
    static constexpr const char* kName = "RunnerTestSettingsScreen";
    // Public so that a test can read the controls after the run; both stay null until viewDidLoad
    // has built the view.
    std::shared_ptr<platform::ui::Switch> toggle;
    std::shared_ptr<platform::ui::TextField> field;

    void viewDidLoad() override {
        platform::ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
        // The tour taps window points while these frames are in the view, which starts 64 points
        // down under the navigation bar. The switch therefore spans 164 to 195 in the window, and
        // the tour's tap at 45,180 falls inside it; moving the frame means changing the tour.
        toggle = platform::ui::Switch::create(platform::Rect(20, 100, 51, 31));
        // Starts on, so a single tap that reaches the switch leaves it off, which is what the test
        // looks for.
        toggle->setOn(true);
        // In the window the field spans 224 to 264, which takes in the tour's tap at 170,240.
        field = platform::ui::TextField::create(platform::Rect(20, 160, 300, 40));
        field->setPlaceholder("站点地址");
        view()->addSubview(toggle);
        view()->addSubview(field);
    }

protected:
    // Protected, so the factories the tests register go through create() and get a shared pointer.
    RunnerTestSettingsScreen() = default;
};

// A screen with what only a finger that moves or stays reaches: a scroll view at (0, 100) over 200 points, and below
// it a pad at (0, 350) that takes a swipe to the left and a long press, noting where a press began and where it
// ended after moving on.
class RunnerTestFingerScreen : public platform::ui::ViewController {
    APP_OBJECT(RunnerTestFingerScreen, platform::ui::ViewController)
public:
    static constexpr const char* kName = "RunnerTestFingerScreen";
    // The scroll view keeps its own offset, which serves as the record of how far a drag or a
    // scroll step moved it.
    std::shared_ptr<platform::ui::ScrollView> scroll;
    // Both flags go from false to true and are never set back, so they tell whether a gesture
    // happened at some time during the tour.
    bool swiped = false, held = false;
    // Points in the coordinates of this screen's view. An empty value means the press never got to
    // that state, which a point at 0,0 could not tell apart from a real press there.
    std::optional<platform::Point> pressBegan, pressEnded;

    void viewDidLoad() override {
        platform::ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
        scroll = platform::ui::ScrollView::create(platform::Rect(0, 100, 375, 200));
        // The content is 2000 points high in a view of 200, so the offset can grow to 1800, enough
        // for the drags and for bringing the text at 1500 into sight.
        scroll->setContentSize({375, 2000});
        // Far down the content: a text a tour scrolls to.
        auto far = platform::ui::Label::create(platform::Rect(20, 1500, 100, 30));
        far->setText("底部");
        scroll->addSubview(far);
        view()->addSubview(scroll);
        // In the window the pad spans 414 to 614 on the default screen, so the tours' touches at
        // heights 450 to 567 land on it and those at 130 to 280 do not.
        auto pad = platform::ui::View::create(platform::Rect(0, 350, 375, 200));
        // The flag is or-ed with the new state, so a later callback in another state cannot clear
        // a swipe that has already ended.
        auto swipe = platform::ui::SwipeGestureRecognizer::create([this](platform::ui::GestureRecognizer& gesture) {
            swiped = swiped || gesture.state() == platform::ui::GestureRecognizerState::Ended;
        });
        swipe->setDirection(platform::ui::SwipeDirectionLeft);
        pad->addGestureRecognizer(swipe);
        // Two names on the pad, for a drag from one to the other.
        start = platform::ui::Label::create(platform::Rect(20, 370, 60, 30));
        start->setText("起点");
        end = platform::ui::Label::create(platform::Rect(250, 480, 60, 30));
        end->setText("终点");
        pad->addGestureRecognizer(
            platform::ui::LongPressGestureRecognizer::create([this](platform::ui::GestureRecognizer& gesture) {
                // Measured in the screen's view, not in the pad, so that the tests can convert
                // window points into the same space.
                const auto at = gesture.locationInView(view().get());
                if (gesture.state() == platform::ui::GestureRecognizerState::Began) {
                    held = true;
                    pressBegan = at;
                }
                // The end point is taken when the finger lifts and not at each move, so it is
                // where the drag finished.
                if (gesture.state() == platform::ui::GestureRecognizerState::Ended) pressEnded = at;
            }));
        view()->addSubview(pad);
        // Added after the pad and so above it. The drag that begins on 起点 still has to reach the
        // pad's long press, which the test proves by the point where the press began.
        view()->addSubview(start);
        view()->addSubview(end);
    }
    // Public for the test that compares the press points with the labels' centres.
    std::shared_ptr<platform::ui::Label> start, end;

protected:
    RunnerTestFingerScreen() = default;
};

// A screen with two buttons of one title, an untitled one below the second, and one in the bottom right corner: what a
// tour aims at by the nth text, by a point beside a text and from the far edges. Each counts its taps.
class RunnerTestTwinsScreen : public platform::ui::ViewController {
    APP_OBJECT(RunnerTestTwinsScreen, platform::ui::ViewController)
public:
    static constexpr const char* kName = "RunnerTestTwinsScreen";
    // One counter for each target, so that a tap landing on the wrong one shows in two places: a
    // zero where one was expected and a count elsewhere.
    int upper = 0, lower = 0, below = 0, corner = 0, icon = 0, done = 0, traditional = 0, named = 0;

    void viewDidLoad() override {
        platform::ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
        // The action keeps a reference to the counter passed in, and it runs long after this
        // function has returned. The counter must therefore be a member of the screen; a local
        // variable would be gone by the time of the tap.
        auto add = [this](const platform::Rect& frame, const char* title, int& taps, unsigned mask) {
            auto button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
            button->setFrame(frame);
            // A null title leaves the button without text, so a tour has to reach it by an offset,
            // an edge or an image name.
            if (title) button->setTitle(std::string(title), platform::ui::ControlStateNormal);
            // The mask matters where the frame is worked out from the bounds below: they are the
            // size at load time, and the view may be laid out again at another size.
            button->setAutoresizingMask(mask);
            button->addAction([&taps](platform::ui::Control&, const platform::ui::Event*) { ++taps; },
                              platform::ui::ControlEventTouchUpInside);
            view()->addSubview(button);
        };
        const auto bounds = view()->bounds();
        // The lower twin is added before the upper one, so the order of the subviews is the
        // reverse of the order from the top. A tour that counted subviews would tap this one for
        // "@1" and the test would see lower at 1.
        add({20, 100, 100, 40}, "同名", lower, platform::ui::AutoresizingNone);
        add({20, 10, 100, 40}, "同名", upper, platform::ui::AutoresizingNone);
        // Reached as "@2 +0,+60": the lower twin's centre is at 70,120, and 60 points further down
        // is 70,180, the middle of this button, which spans 150 to 210.
        add({20, 150, 100, 60}, nullptr, below, platform::ui::AutoresizingNone);
        // Flexible left and top margins keep the button against the right and bottom edges when
        // the view is resized. The tap at -20,-20 is then 20 points inside both edges and within
        // the 60-point square on each screen size.
        add({bounds.size.width - 60, bounds.size.height - 60, 60, 60}, nullptr, corner,
            platform::ui::AutoresizingFlexibleLeftMargin | platform::ui::AutoresizingFlexibleTopMargin);
        add({bounds.size.width - 60, 10, 40, 40}, nullptr, icon, platform::ui::AutoresizingFlexibleLeftMargin);
        // The button is fetched as the last subview, so this line has to follow its add()
        // directly; another add() in between would give the skin image to a different button.
        auto iconButton = std::static_pointer_cast<platform::ui::Button>(view()->subviews().back());
        // The collector key is the very text the tour taps. The button has no title, so nothing
        // else names it.
        UQ_Skin::uq_setImageCollector(
            *iconButton,
            UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Image_HQSearch", UQ_SkinResolverTypeImage),
            platform::ui::ControlStateNormal);
        // The traditional text of a key whose simplified text a tour names, and an icon by its image's name.
        add({150, 100, 120, 40}, "網絡超時", traditional, platform::ui::AutoresizingNone);
        // This icon gets a plain named image and no skin collector, so the tour's "message_center"
        // has to be matched by the image's name.
        add({150, 150, 40, 40}, nullptr, named, platform::ui::AutoresizingNone);
        std::static_pointer_cast<platform::ui::Button>(view()->subviews().back())
            ->setImage(platform::Image::named("message_center"), platform::ui::ControlStateNormal);
        // A bar item is not among the view's subviews and shows because the screen is presented
        // inside a navigation controller. Its handler counts in done.
        navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithTitle(
            "完成", platform::ui::BarButtonItemStyle::Done, [this](platform::ui::BarButtonItem&) { ++done; }));
    }

protected:
    RunnerTestTwinsScreen() = default;
};

// A list whose rows have no text to aim at, with a band laid over its first row (a pinned section header) and in its
// header a strip of rows of its own (a carousel, another list). Notes the rows tapped.
class RunnerTestRowsScreen : public platform::ui::ViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public platform::ui::CollectionViewDataSource {
    APP_OBJECT(RunnerTestRowsScreen, platform::ui::ViewController)
public:
    static constexpr const char* kName = "RunnerTestRowsScreen";
    // Row numbers in the order they were tapped, counted from 0 as the table does. Keeping the
    // order lets the test tell a tap on the wrong row from a missing one.
    std::vector<int64_t> tapped;

    void viewDidLoad() override {
        platform::ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
        const auto bounds = view()->bounds();
        // The list starts 100 points down and runs to the view's bottom edge, and its mask keeps
        // it so when the view is resized.
        list = platform::ui::TableView::create(platform::Rect(0, 100, bounds.size.width, bounds.size.height - 100));
        list->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
        // Forty rows of 50 points make 2000, more than any tested screen shows, so there are rows
        // that exist but that no finger reaches without scrolling.
        list->setRowHeight(50);
        list->setDataSource(sharedAs<RunnerTestRowsScreen>());
        list->setDelegate(sharedAs<RunnerTestRowsScreen>());
        auto layout = platform::ui::CollectionViewFlowLayout::create();
        layout->setItemSize({60, 40});
        layout->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
        strip = platform::ui::CollectionView::create(platform::Rect(0, 0, bounds.size.width, 40), layout);
        // The identifier must be the one asked for in collectionViewCellForItemAtIndexPath.
        strip->registerClass<platform::ui::CollectionViewCell>("item");
        strip->setDataSource(sharedAs<RunnerTestRowsScreen>());
        // As the table's header the strip scrolls with the list and pushes the first row down by
        // its height of 40. Its items are also cells, so a tour counting cells of any kind would
        // begin with them.
        list->setTableHeaderView(strip);
        view()->addSubview(list);
        // Over the first row's middle (the rows start below the 40-point strip): a band that takes touches.
        band = platform::ui::View::create(platform::Rect(0, 100 + 40 + 10, bounds.size.width, 30));
        band->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
        band->setBackgroundColor(platform::Color::grayColor());
        // Added after the list and therefore above it; in the other order the rows would take the
        // touches and row 0 would be reachable.
        view()->addSubview(band);
    }
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) override { return 40; }
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& table, const platform::IndexPath& path) override {
        return table.dequeueReusableCellWithIdentifier("row", path);
    }
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView&, const platform::IndexPath& path) override {
        // With row 0 covered, the tour's "row 1" is path.row 1 and its "row 2" is path.row 2, so
        // the tour's count from 1 and the table's count from 0 happen to give the same numbers
        // here.
        tapped.push_back(path.row);
    }
    int64_t collectionViewNumberOfItemsInSection(platform::ui::CollectionView&, int64_t) override { return 8; }
    std::shared_ptr<platform::ui::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::ui::CollectionView& collection,
                                         const platform::IndexPath& path) override {
        return collection.dequeueReusableCellWithReuseIdentifier("item", path);
    }

    // Kept as members so that they live as long as the screen and can be looked at from a test.
    std::shared_ptr<platform::ui::TableView> list;
    std::shared_ptr<platform::ui::CollectionView> strip;
    std::shared_ptr<platform::ui::View> band;

protected:
    RunnerTestRowsScreen() = default;
};

// A pop-up as the app's pop-ups lay themselves over the window: a panel with a title in the middle of a veil that
// closes it. Counts the taps on the veil and on the panel.
struct RunnerTestPopUp {
    static constexpr const char* kName = "RunnerTestPopUp";
    // The counts belong to this object and not to the view, so they survive the pop-up's removal.
    // make() does not reset them; a test that uses the object for several runs has to.
    int veilTaps = 0, panelTaps = 0;

    std::shared_ptr<platform::ui::View> make() {
        // The size is read at each call, so the pop-up fits the screen of the run that presents
        // it.
        const auto screen = platform::ui::Screen::main().bounds();
        auto popUp = platform::ui::View::create(screen);
        auto veil = platform::ui::View::create(screen);
        veil->setBackgroundColor(platform::Color::blackColor().withAlpha(0.5));
        // The veil's handler gets a weak pointer to the pop-up. A shared one would close a ring,
        // from the pop-up through the veil and its recognizer to the handler and back, and the
        // views would never be freed.
        std::weak_ptr<platform::ui::View> weak = popUp;
        veil->addGestureRecognizer(
            platform::ui::TapGestureRecognizer::create([this, weak](platform::ui::GestureRecognizer&) {
                ++veilTaps;
                // The locked pointer holds the pop-up for the length of the call, so removing it
                // from the window does not destroy the handler while it is running.
                if (auto shown = weak.lock()) shown->removeFromSuperview();
            }));
        popUp->addSubview(veil);
        // Centred on the screen: on 375 by 667 it starts at 52.5,213.5, which leaves 52.5 points
        // at each side. Even on 667 by 375 there are 67.5 points above and below, so a tap beside
        // the panel has room.
        auto panel = platform::ui::View::create(
            platform::Rect((screen.size.width - 270) / 2, (screen.size.height - 240) / 2, 270, 240));
        panel->setBackgroundColor(platform::Color::whiteColor());
        // The panel counts its own taps. A tour that lands on it instead of beside it shows as a
        // panel tap and leaves the pop-up open.
        panel->addGestureRecognizer(
            platform::ui::TapGestureRecognizer::create([this](platform::ui::GestureRecognizer&) { ++panelTaps; }));
        auto title = platform::ui::Label::create(platform::Rect(0, 20, 270, 24));
        title->setText("弹窗标题");
        panel->addSubview(title);
        // The panel goes in after the veil, which fills the whole pop-up and would otherwise cover
        // it.
        popUp->addSubview(panel);
        return popUp;
    }
};

// Where the latest run's screenshots and lines go, and the app's time on the test clock.
class RunnerTest : public ::testing::Test {
protected:
    // A fixed local time, a Monday at 10:30, so that what depends on the day or the hour does not
    // change with the date the test is run. It is set once for each test, and run() does not set
    // it back between two runs.
    void SetUp() override { clock.setLocal(2026, 3, 2, 10, 30, 0); }

    // Runs the runner in this process on the test clock; the home and shots folders are under the test's folder.
    int run(std::vector<std::string> arguments, const std::string& home = "home",
            std::function<void(station::StationGroup&)> stationsStarted = nullptr) {
        out.str("");
        err.str("");
        // A new folder for each run, shots-1, then shots-2 and so on, so pngs() and image() never
        // see files of an earlier run.
        shots = folder.path() + "/shots-" + std::to_string(++runs);
        // The defaults go in front, so an option the test gives again comes later and wins, as the
        // tests passing their own --shots rely on. In that case the member shots still names the
        // numbered folder, and pngs() does not look into the test's one.
        arguments.insert(arguments.begin(), {"--resources", testsupport::sourcePath("/resources"), "--home",
                                             folder.path() + "/" + home, "--shots", shots});
        auto parsed = app::parseOptions(arguments);
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns an int. After a parse error the run goes on,
        // and the failure shows the parser's message.
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        app::RunEnvironment environment;
        // The runner writes straight into the fixture's streams, so its lines can be read with
        // out.str() and err.str() once it has returned.
        environment.out = &out;
        environment.err = &err;
        environment.stationsStarted = std::move(stationsStarted);
        // Read at each run, so a test sets the member before it calls run().
        environment.scenario = scenario;
        environment.passTime = apptest::passTimeOn(clock);
        return app::run(parsed.options, environment);
    }

    // The names of the PNG files of the latest run. A missing folder gives an empty list, where
    // the directory iterator would throw. The order of a directory is unspecified, hence the sort;
    // steps.txt is left out by its extension.
    std::vector<std::string> pngs() const {
        std::vector<std::string> names;
        if (!fs::is_directory(shots)) return names;
        for (const auto& entry : fs::directory_iterator(shots))
            if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Takes a file name with its extension, as pngs() lists them, and returns null when the file
    // cannot be read, so callers check the pointer first.
    std::shared_ptr<platform::Image> image(const std::string& name) const {
        auto data = platform::files::readFile(shots + "/" + name);
        return data ? platform::Image::fromData(*data) : nullptr;
    }
    // Walks from the application's delegate to the main screen and its tab bar controller. It sees
    // the app as the latest run left it and returns null when the delegate or the main screen is
    // missing.
    static std::shared_ptr<UQ_MainTabbarController> tabs() {
        auto delegate = std::dynamic_pointer_cast<AppDelegate>(platform::ui::Application::shared()->delegate());
        auto main = delegate ? std::dynamic_pointer_cast<NUV_MainViewController>(delegate->mainViewControllerScreen())
                             : nullptr;
        return main ? main->mainTabBarController() : nullptr;
    }
    // Writes the text to a file of its own, tour-1.txt, tour-2.txt and so on, and returns the path
    // for --tour. A test can thus prepare a tour and use it for several runs.
    std::string tourFile(const std::string& text) {
        const std::string path = folder.path() + "/tour-" + std::to_string(++tours) + ".txt";
        EXPECT_TRUE(platform::files::writeAtomically(path, text).ok());
        return path;
    }
    // The mean brightness of a rectangle in points of a 2x image.
    static double brightness(const platform::Image& shot, const platform::Rect& r) {
        double sum = 0;
        int n = 0;
        // The count helper serves as a loop over the pixels here: the lambda gathers the sum and
        // answers true, and the count itself is dropped. A colour of 0.2, 0.4 and 0.6 adds 0.4.
        testsupport::count(shot, r, [&](const platform::Color& c) {
            sum += (c.red + c.green + c.blue) / 3;
            ++n;
            return true;
        });
        // A rectangle without pixels gives 0, the same as pure black, instead of a division by
        // zero.
        return n ? sum / n : 0;
    }

    platform::TestClock clock;
    // Holds the homes, the shots folders and the tours of one test, so two tests share no stored
    // state.
    testsupport::TempFolder folder;
    std::ostringstream out, err;
    std::string shots;
    // Raised before use, so the first folder and the first tour carry the number 1.
    int runs = 0, tours = 0;
    std::string scenario = "default";
};

// Compares whole names, so the extension is part of the item: "market.png" and not "market".
bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Uses one home for two runs. The first sees a fresh home with its guide and pop-ups; the second
// finds what the first stored and must skip them. Without --tour the runner follows its default
// tour through the tabs.
TEST_F(RunnerTest, AFirstRunShootsTheGuideThePopUpsAndEveryTabThenASecondRunGoesStraightToTheMainScreen) {
    ASSERT_EQ(run({}), 0) << err.str();
    auto first = pngs();
    // The day's new shares come up once a day and close with their left button.
    for (const char* name : {"guide-1.png", "guide-4.png", "new-feature.png", "new-shares.png",
                             "tab-1-NUV_HomePage.png", "tab-2-NUV_HangQing.png", "tab-5-NUV_Me.png"})
        EXPECT_TRUE(contains(first, name)) << name << " in " << out.str();
    for (const auto& name : first) {
        auto shot = image(name);
        ASSERT_TRUE(shot) << name;
        // The default screen is 375 by 667 points at two pixels a point, which makes 750 by 1334.
        EXPECT_EQ(shot->pixelWidth(), 750) << name;
        EXPECT_EQ(shot->pixelHeight(), 1334) << name;
    }
    // The search includes the closing quote and the line end, so a longer title would not match.
    EXPECT_NE(out.str().find("tab 1 NUV_HomePage \"首页\"\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tab 2 NUV_HangQing \"行情\"\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("screenshots in " + shots), std::string::npos);
    // The outside news feed is the embedded station's HTTPS side, its certificate installed as a device profile.
    EXPECT_TRUE(
        platform::UserDefaults::standard().string(TavGAOTimeRequest::kHostKey).value_or("").starts_with("127.0.0.1:"));
    EXPECT_EQ(platform::DeviceTrust::certificates().size(), 1u);

    // The selected tab's icon wears the bar's tint; the first tab's does not while the second is selected.
    auto tint = UQ_MainTabbarTheme::tintColor();
    ASSERT_TRUE(tint);
    auto second = image("tab-2-NUV_HangQing.png");
    // The bar is the lowest 49 points, from 618 down, and each of the five tabs is 75 points wide.
    const double bar = 667 - 49, tab = 375.0 / 5;
    // Counts pixels close to the tint in a box of 30 by 28 points around a tab's icon, starting 3
    // points below the bar's top. For the second tab the middle is at 75 times 1.5, which is
    // 112.5; for the first it is at 37.5.
    auto tinted = [&](double x) {
        return testsupport::count(*second, platform::Rect(x - 15, bar + 3, 30, 28), *tint, 0.08);
    };
    EXPECT_GT(tinted(tab * 1.5), 20);
    EXPECT_EQ(tinted(tab * 0.5), 0);

    // The same call again, with the same home; the difference in the shots comes from what that
    // home now holds.
    ASSERT_EQ(run({}), 0) << err.str();
    auto again = pngs();
    EXPECT_TRUE(std::none_of(again.begin(), again.end(), [](const std::string& n) {
        return n.find("guide") != n.npos;
    })) << out.str();
    EXPECT_FALSE(contains(again, "new-shares.png"));
    EXPECT_TRUE(contains(again, "tab-1-NUV_HomePage.png"));
}

// Runs a night skin in traditional Chinese and a day skin on the same screen size, then compares
// the two shots of the same tab. Reaching the end of the tour already proves that simplified texts
// find their traditional views, since a text not found would stop the run with status 1.
TEST_F(RunnerTest, ScreenLanguageAndSkinFollowTheOptions) {
    // The tour names a column title and a market page in simplified Chinese, which the traditional screen shows as
    // "漲幅" (the app's table) and "滬深" (the page configuration's other name).
    const std::string tour = tourFile("tab 2\nshot tab-2-NUV_HangQing\ntap 涨幅\ntap 行情 @1\ntap 沪深\n");
    ASSERT_EQ(run({"--screen", "320x568@2", "--language", "zh-Hant", "--skin", "night", "--tour", tour}), 0)
        << err.str();
    // The traditional titles, read from the bar itself.
    auto bar = tabs();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->tabBar()->items()[0]->title(), "首頁");
    // Items are counted from 0, while a tour's "tab" step counts from 1, so this is the fourth
    // tab.
    EXPECT_EQ(bar->tabBar()->items()[3]->title(), "資訊");
    // Loaded before the next run, which moves the fixture to another shots folder.
    auto nightShot = image("tab-2-NUV_HangQing.png");
    ASSERT_TRUE(nightShot);
    EXPECT_EQ(nightShot->pixelWidth(), 640);
    EXPECT_EQ(nightShot->pixelHeight(), 1136);
    // A block in the middle of the screen, 20 points from either side of the 320, where the skin's
    // background makes up much of the picture.
    const double night = brightness(*nightShot, platform::Rect(20, 200, 280, 200));

    // A home of its own keeps anything the night run stored out of this one. There is no tour, so
    // the default one shoots the tab under the same file name.
    ASSERT_EQ(run({"--screen", "320x568@2", "--skin", "day"}, "day-home"), 0) << err.str();
    auto dayShot = image("tab-2-NUV_HangQing.png");
    ASSERT_TRUE(dayShot);
    // The day shot has to be brighter by more than 0.2 on a scale from 0 to 1, so a small
    // difference in content is not enough to pass.
    EXPECT_LT(night + 0.2, brightness(*dayShot, platform::Rect(20, 200, 280, 200)));
}

// Replaces the class behind one function key and reads the outcome from the live tab bar: the root
// of the first tab's navigation controller is an instance of the class named for that key.
TEST_F(RunnerTest, AFunctionOptionChangesOneEntryOfTheFunctionTableForTheRun) {
    const std::string tour = tourFile("shot framework-home\n");
    // The value has the form KEY=CLASS, and the class has to be a registered one, or parsing fails
    // before anything runs.
    ASSERT_EQ(run({"--function", "NUV_HomePage=NUV_HomePageViewController", "--tour", tour}), 0) << err.str();
    auto bar = tabs();
    ASSERT_TRUE(bar);
    auto home = std::dynamic_pointer_cast<platform::ui::NavigationController>(bar->viewControllers().at(0));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->viewControllers().front()->className(), "NUV_HomePageViewController");
    // The other entries stay the table's.
    EXPECT_EQ(NUV_FunctionID::getInstance()->ViewControllerNameWithFunctionID("NUV_HangQing"),
              "NUV_HangQingViewController");
    EXPECT_TRUE(contains(pngs(), "framework-home.png"));
    // Without the option the home tab is the card page again.
    ASSERT_EQ(run({"--tour", tour}, "card-home"), 0) << err.str();
    home = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs()->viewControllers().at(0));
    EXPECT_EQ(home->viewControllers().front()->className(), "TavHomePageViewController");
}

// Makes the first request of the start-up fail and expects status 1 with a message naming the
// request, instead of a wait for a main screen that cannot come.
TEST_F(RunnerTest, AnInitLoginTheEmbeddedStationFailsEndsTheRunNamingIt) {
    // The fault is set on each station of the group, so it does not matter which of them the app
    // asks.
    int status = run({}, "home", [](station::StationGroup& group) {
        for (size_t i = 0; i < group.size(); ++i)
            group[i].setFault("/api/system/init/{softType}/{appId}", station::Fault::statusCode(500));
    });
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("the init login (GET /api/system/init/"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("kept configuration"), std::string::npos) << err.str();
}

// Covers a start-up that stalls without an error. The runner has to give up at its bound and say
// how far the app came and what it asked for.
TEST_F(RunnerTest, AStartUpThatNeverReachesTheMainScreenNamesItsLastStageAndTheRequests) {
    // The station asks for a registration, and this registration screen never finishes.
    testsupport::ScopedClasses classes;
    // Registers a bare view controller under the app's own class name. The app then gets a
    // registration screen with nothing on it that could finish the registration.
    classes.add("NUV_RegisterViewController",
                [] { return std::static_pointer_cast<platform::Object>(platform::ui::ViewController::create()); });
    // Has to be set before run(), which passes it on to the stations' environment.
    scenario = "register";
    EXPECT_EQ(run({}), 1);
    EXPECT_NE(err.str().find("within 30 s; last stage: hand-over"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("GET /api/system/init/"), std::string::npos) << err.str();
}

// Two inputs that are well-formed as options but fail when they are used. Both end with status 1
// and a message that names what could not be written or read.
TEST_F(RunnerTest, AShotsFolderThatCannotBeWrittenOrAMissingTourSaySo) {
    // A plain file stands where the folder should be, so creating or writing the folder fails on
    // any account, even one that could write anywhere.
    const std::string file = folder.path() + "/not-a-folder";
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string("x")).ok());
    EXPECT_EQ(run({"--shots", file}), 1);
    EXPECT_NE(err.str().find("cannot write the shots folder " + file), std::string::npos) << err.str();
    EXPECT_EQ(run({"--tour", folder.path() + "/no-such-tour"}), 1);
    EXPECT_NE(err.str().find("cannot read the tour"), std::string::npos) << err.str();
}

// Follows one tour through several kinds of step and then checks the effects on the live screen as
// well as the shots.
TEST_F(RunnerTest, ATourTapsTypesPresentsAndShoots) {
    testsupport::ScopedClasses classes;
    classes.add(RunnerTestSettingsScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(RunnerTestSettingsScreen::create()); });
    // Text after # is a comment, also at the end of a step. The order counts: "type" goes to the
    // field that the tap before it has made active.
    const std::string tour = tourFile("# the market tab, then the settings screen\n"
                                      "tab 2\n"
                                      "shot market\n"
                                      "present RunnerTestSettingsScreen\n"
                                      "tap 45,180   # the switch, under the navigation bar\n"
                                      "tap 170,240  # the address field\n"
                                      "type 127.0.0.1:8080\n"
                                      "shot settings\n");
    ASSERT_EQ(run({"--tour", tour}), 0) << err.str();
    EXPECT_TRUE(contains(pngs(), "market.png"));
    ASSERT_TRUE(contains(pngs(), "settings.png"));
    EXPECT_FALSE(contains(pngs(), "tab-1-NUV_HomePage.png")); // the tour replaces the default one

    // A presented screen class is wrapped in a navigation controller that the window's root
    // presents, so the screen is that controller's first child. The other tests with screens of
    // their own take the same way.
    auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
    auto navigation = root ? root->presentedViewController() : nullptr;
    ASSERT_TRUE(navigation);
    auto screen = std::dynamic_pointer_cast<RunnerTestSettingsScreen>(navigation->childViewControllers().front());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->toggle->on());
    EXPECT_EQ(screen->field->text(), "127.0.0.1:8080");
    // The typed text shows in the shot: dark pixels in the field where the placeholder was light.
    auto shot = image("settings.png");
    // Converting to null gives window coordinates, which are also those of the shot, so the
    // rectangle can be used on the picture as it is.
    auto fieldFrame = screen->field->convertRectToView(screen->field->bounds(), nullptr);
    EXPECT_GT(
        testsupport::count(*shot, fieldFrame, [](const platform::Color& c) { return c.red + c.green + c.blue < 1; }),
        30);
}

// Plays the share tour kept with the app's sources and checks three things: the shots, the one
// request that the messaging app received, and that the app's key appears in neither stream.
TEST_F(RunnerTest, TheShareTourSendsTheDetailsScreenshotAndPrintsTheRequestWithoutAKey) {
    ASSERT_EQ(run({"--tour", testsupport::sourcePath("/app/tours/share.tour")}), 0) << err.str() << out.str();
    EXPECT_TRUE(contains(pngs(), "share-0-panel.png"));
    EXPECT_TRUE(contains(pngs(), "share-1-sent.png"));
    EXPECT_NE(out.str().find("the app sends the messaging app an image for scene 0 (a chat)"), std::string::npos)
        << out.str();
    const auto secret = platform::UserDefaults::standard().string("WeChatAppSecret").value_or("");
    // Needed for the two searches below, because find() on an empty string returns 0 and they
    // would fail with a misleading message.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(out.str().find(secret), std::string::npos);
    EXPECT_EQ(err.str().find(secret), std::string::npos);
    // The panel closed after the choice.
    for (const auto& view : platform::ui::Application::shared()->appWindow()->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<NUV_ShareBox>(view));
    // Exactly one request, so a choice that sent the picture twice would fail too.
    ASSERT_EQ(platform::MessagingApp::shared()->sentRequests().size(), 1u);
    EXPECT_FALSE(platform::MessagingApp::shared()->sentRequests()[0].message.imageData.empty());
}

// Checks the token file in the home against the printed output, then runs again with the same home
// and expects the file to be unchanged.
TEST_F(RunnerTest, ThePushTourShootsTheMeTabsDotAndEachOpenedPushWithADeviceTokenKeptInTheHome) {
    ASSERT_EQ(run({"--tour", testsupport::sourcePath("/app/tours/push.tour")}), 0) << err.str() << out.str();
    for (const char* shot : {"push-dot.png", "push-stock.png", "push-web.png", "push-announcement.png"})
        EXPECT_TRUE(contains(pngs(), shot)) << shot;
    auto token = platform::files::readFile(folder.path() + "/home/.device-token");
    ASSERT_TRUE(token);
    ASSERT_EQ(token->size(), 32u);
    std::string hex;
    // Spells the 32 bytes as 64 lower-case digits, the high half of each byte first: 0x3c becomes
    // "3c". The streams are searched for that spelling.
    for (uint8_t byte : *token) {
        const char* digits = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    EXPECT_EQ(out.str().find(hex), std::string::npos) << "the token is never printed";
    EXPECT_EQ(err.str().find(hex), std::string::npos);

    // The same home is the same device.
    ASSERT_EQ(run({"--tour", tourFile("push alert\n")}), 0) << err.str();
    // If the file cannot be read the value is empty, which differs from the 32 bytes kept above,
    // so a lost file fails the comparison.
    EXPECT_EQ(platform::files::readFile(folder.path() + "/home/.device-token").valueOr({}), *token);
}

// One tour with a scroll, a swipe and a hold, each aimed at the part of the finger screen that
// reacts to it. The offset, the swiped flag and the held flag tell the three apart.
TEST_F(RunnerTest, ATourSwipesScrollsAndHoldsWhereAFingerWould) {
    testsupport::ScopedClasses classes;
    classes.add(RunnerTestFingerScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(RunnerTestFingerScreen::create()); });
    // Points are the window's: height 250 is inside the scroll view, which spans 164 to 364 there,
    // and 500 is inside the pad, which spans 414 to 614.
    const std::string tour = tourFile("present RunnerTestFingerScreen\n"
                                      "scroll 187,250 0,300  # the scroll view, under the navigation bar\n"
                                      "swipe 187,500 left    # the pad\n"
                                      "hold 187,500 1\n");
    ASSERT_EQ(run({"--tour", tour}), 0) << err.str();
    auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
    auto navigation = root ? root->presentedViewController() : nullptr;
    ASSERT_TRUE(navigation);
    auto screen = std::dynamic_pointer_cast<RunnerTestFingerScreen>(navigation->childViewControllers().front());
    ASSERT_TRUE(screen);
    // The finger moves in steps, so the offset may differ slightly from the 300 asked for; 2
    // points are allowed.
    EXPECT_NEAR(screen->scroll->contentOffset().y, 300, 2);
    EXPECT_TRUE(screen->swiped);
    EXPECT_TRUE(screen->held);
}

// A drag moves the finger between two points: at once it scrolls and is no long press; resting first it lifts
// what a long press takes and carries it to the end point (the points are the window's).
TEST_F(RunnerTest, ATourDragsAtOnceOrAfterResting) {
    testsupport::ScopedClasses classes;
    classes.add(RunnerTestFingerScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(RunnerTestFingerScreen::create()); });
    // One drag and what it must cause. Empty points mean that no long press may have been
    // recognized.
    struct Case {
        const char* steps;
        bool scrolled;
        std::optional<platform::Point> began, ended;
    };
    // The last number of a drag is how long the finger rests before it moves. Negative values
    // count from the far edges of the 375 by 667 screen: 100,-200 is 100,467 and -20,-100 is
    // 355,567. The same path from 100,450 to 300,520 appears with and without the rest, so the
    // rest alone decides whether there is a press.
    const Case cases[] = {
        {"drag 100,450 300,520 1\n", false, platform::Point{100, 450}, platform::Point{300, 520}},
        {"drag 100,-200 -20,-100 1  # from the far edges\n", false, platform::Point{100, 467},
         platform::Point{355, 567}},
        {"drag 187,280 187,130\n", true, std::nullopt, std::nullopt},
        {"drag 100,450 300,520\n", false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        ASSERT_EQ(run({"--tour", tourFile(std::string("present RunnerTestFingerScreen\n") + c.steps)}), 0) << err.str();
        auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
        auto navigation = root ? root->presentedViewController() : nullptr;
        ASSERT_TRUE(navigation);
        auto screen = std::dynamic_pointer_cast<RunnerTestFingerScreen>(navigation->childViewControllers().front());
        ASSERT_TRUE(screen);
        // The scrolling case moves the finger up by 150 points, and a drag on the pad leaves the
        // offset at 0, so a bound of 100 separates the two with room on both sides.
        EXPECT_EQ(screen->scroll->contentOffset().y > 100, c.scrolled) << screen->scroll->contentOffset().y;
        // These two stop the test when a point is missing, so the dereferences below are reached
        // with both points present.
        ASSERT_EQ(screen->pressBegan.has_value(), c.began.has_value());
        ASSERT_EQ(screen->pressEnded.has_value(), c.ended.has_value());
        // Testing one of the two is enough, because in the table began and ended are either both
        // given or both empty.
        if (c.began) {
            // The cases give window points; the screen notes them in its view's.
            const auto began = screen->view()->convertPointFromView(*c.began, nullptr);
            const auto ended = screen->view()->convertPointFromView(*c.ended, nullptr);
            EXPECT_NEAR(screen->pressBegan->x, began.x, 1);
            EXPECT_NEAR(screen->pressBegan->y, began.y, 1);
            EXPECT_NEAR(screen->pressEnded->x, ended.x, 1);
            EXPECT_NEAR(screen->pressEnded->y, ended.y, 1);
        }
    }
}

// A tour reaches the same things on every screen size: the nth view showing a text counted from the top, a point
// beside a text, and a point counted from the far edges of the area the app lays out in.
TEST_F(RunnerTest, ATourAimsByTextOrderBesideATextAndFromTheFarEdgesOnEveryScreen) {
    testsupport::ScopedClasses classes;
    classes.add(RunnerTestTwinsScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(RunnerTestTwinsScreen::create()); });
    const std::string tour = tourFile("present RunnerTestTwinsScreen\n"
                                      "tap 同名 @1          # the upper, though the lower one was added first\n"
                                      "tap 同名 @2 +0,+60   # beside the lower: the untitled button below it\n"
                                      "tap -20,-20          # the corner\n"
                                      "tap NavigationBar_Image_HQSearch  # the icon, by its skin image\n"
                                      "tap 完成             # a bar item, which draws its own title\n"
                                      "tap 网络超时         # its traditional text\n"
                                      "tap message_center   # the icon, by its image's name\n");
    for (const char* screenSize : {"375x667@2", "414x896@3", "667x375@2"}) {
        SCOPED_TRACE(screenSize);
        ASSERT_EQ(run({"--screen", screenSize, "--tour", tour}), 0) << err.str();
        auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
        auto navigation = root ? root->presentedViewController() : nullptr;
        ASSERT_TRUE(navigation);
        auto screen = std::dynamic_pointer_cast<RunnerTestTwinsScreen>(navigation->childViewControllers().front());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->upper, 1);
        // Stays at 0 although the tour names this button with "@2": the offset moves the tap off
        // it and onto the button below.
        EXPECT_EQ(screen->lower, 0);
        EXPECT_EQ(screen->below, 1);
        EXPECT_EQ(screen->corner, 1);
        EXPECT_EQ(screen->icon, 1);
        EXPECT_EQ(screen->done, 1);
        EXPECT_EQ(screen->traditional, 1);
        EXPECT_EQ(screen->named, 1);
        // One present step and seven taps make eight. The file gives the steps that ran and the
        // steps in the tour.
        EXPECT_EQ(platform::files::readText(shots + "/steps.txt").value_or(""), "8/8\n");
    }
}

// A drag goes from a view to a view by their texts, and the shots folder tells how far a tour came and where it
// stopped.
TEST_F(RunnerTest, ATourDragsBetweenTextsAndTellsHowFarItCame) {
    testsupport::ScopedClasses classes;
    classes.add(RunnerTestFingerScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(RunnerTestFingerScreen::create()); });
    // The offset after the second text moves the end point, and the last number is the rest before
    // the drag. Without the rest there would be no long press and both points would stay empty.
    ASSERT_EQ(run({"--tour", tourFile("present RunnerTestFingerScreen\n"
                                      "drag 起点 to 终点 +0,+10 1\n")}),
              0)
        << err.str();
    auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
    auto navigation = root ? root->presentedViewController() : nullptr;
    ASSERT_TRUE(navigation);
    auto screen = std::dynamic_pointer_cast<RunnerTestFingerScreen>(navigation->childViewControllers().front());
    ASSERT_TRUE(screen && screen->pressBegan && screen->pressEnded);
    // The finger goes down at the label's centre, 50,385. It lifts 10 points below the other
    // label's centre, at 280,505.
    EXPECT_NEAR(screen->pressBegan->x, screen->start->center().x, 1);
    EXPECT_NEAR(screen->pressBegan->y, screen->start->center().y, 1);
    EXPECT_NEAR(screen->pressEnded->x, screen->end->center().x, 1);
    EXPECT_NEAR(screen->pressEnded->y, screen->end->center().y + 10, 1);
    EXPECT_EQ(platform::files::readText(shots + "/steps.txt").value_or(""), "2/2\n");

    // Strokes until a text far down shows, and no more.
    ASSERT_EQ(run({"--tour", tourFile("present RunnerTestFingerScreen\n"
                                      "scroll 187,200 0,150 until 底部\n")}),
              0)
        << err.str();
    // Looked up again because the second run presented a screen of its own; the pointers above
    // belong to the first run.
    root = platform::ui::Application::shared()->appWindow()->rootViewController();
    navigation = root ? root->presentedViewController() : nullptr;
    ASSERT_TRUE(navigation);
    screen = std::dynamic_pointer_cast<RunnerTestFingerScreen>(navigation->childViewControllers().front());
    ASSERT_TRUE(screen);
    // The text's top at 1500 shows in the 200-point view once the offset passes 1315; one stroke fewer would not.
    EXPECT_GT(screen->scroll->contentOffset().y, 1300);
    EXPECT_LT(screen->scroll->contentOffset().y, 1500);
    EXPECT_NE(out.str().find("broker-app: 2/2 steps of the tour ran"), std::string::npos) << out.str();

    // The first two steps run and the third fails, so the count is 2 of 4 and the shot after it is
    // never taken. The message gives the line in the tour file.
    EXPECT_EQ(run({"--tour", tourFile("present RunnerTestFingerScreen\n"
                                      "wait 1\n"
                                      "drag 起点 to 不在屏幕上\n"
                                      "shot never\n")}),
              1);
    EXPECT_EQ(platform::files::readText(shots + "/steps.txt").value_or(""),
              "2/4\nstopped at line 3: no \"不在屏幕上\" on the screen\n");
}

// Rows without a text of their own are named by their place among the rows a finger reaches, and a pop-up is closed
// by a tap beside it, on every screen.
TEST_F(RunnerTest, ATourTapsTheNthRowAFingerReachesAndBesideAPopUp) {
    testsupport::ScopedClasses classes;
    classes.add(RunnerTestRowsScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(RunnerTestRowsScreen::create()); });
    RunnerTestPopUp popUp;
    // The factory refers to the local object, so the counts made during the run can be read here
    // afterwards. The presented view itself is a fresh one for each call.
    classes.add(RunnerTestPopUp::kName, [&popUp] { return std::static_pointer_cast<platform::Object>(popUp.make()); });
    const std::string tour = tourFile("present RunnerTestRowsScreen\n"
                                      "wait 1\n"
                                      "tap row 1   # not the strip's, not the one under the band\n"
                                      "tap row 2\n"
                                      "present RunnerTestPopUp\n"
                                      "tap outside 弹窗标题\n"
                                      "wait 1\n"
                                      "tap row 1   # the pop-up has gone\n");
    for (const char* screenSize : {"375x667@2", "414x896@3", "320x568@2", "667x375@2"}) {
        SCOPED_TRACE(screenSize);
        // Sets the counts to 0 for the next screen. The object stays where it is, so the
        // registered factory still refers to it.
        popUp = {};
        ASSERT_EQ(run({"--screen", screenSize, "--tour", tour}), 0) << err.str();
        auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
        auto navigation = root ? root->presentedViewController() : nullptr;
        ASSERT_TRUE(navigation);
        auto screen = std::dynamic_pointer_cast<RunnerTestRowsScreen>(navigation->childViewControllers().front());
        ASSERT_TRUE(screen);
        // The third entry proves that the pop-up is gone: while its veil covered the window, the
        // tap would have gone there and not to the list.
        EXPECT_EQ(screen->tapped, (std::vector<int64_t>{1, 2, 1}));
        EXPECT_EQ(popUp.veilTaps, 1);
        // Remains 0 only if the tap missed the whole panel and not merely the title it was named
        // by.
        EXPECT_EQ(popUp.panelTaps, 0);
    }

    // A full-screen picture that closes on a touch, named by its image in either language's form.
    int pictureTaps = 0;
    classes.add("RunnerTestGuide", [&pictureTaps] {
        const auto screen = platform::ui::Screen::main().bounds();
        auto guide = platform::ui::View::create(screen);
        auto page = platform::ui::ImageView::create(screen);
        // Loaded through the language manager, so the image may be another one in traditional
        // Chinese. The tour uses the same name for both.
        page->setImage(NUV_LanguageManager::imageNamed("operateGuide0"));
        guide->addSubview(page);
        // Weak for the same reason as in the pop-up: the view owns the recognizer, and the handler
        // must not own the view.
        std::weak_ptr<platform::ui::View> weak = guide;
        guide->addGestureRecognizer(
            platform::ui::TapGestureRecognizer::create([&pictureTaps, weak](platform::ui::GestureRecognizer&) {
                ++pictureTaps;
                if (auto shown = weak.lock()) shown->removeFromSuperview();
            }));
        return std::static_pointer_cast<platform::Object>(guide);
    });
    for (const char* language : {"zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(language);
        pictureTaps = 0;
        ASSERT_EQ(run({"--language", language, "--tour", tourFile("present RunnerTestGuide\ntap operateGuide0\n")}), 0)
            << err.str();
        EXPECT_EQ(pictureTaps, 1);
    }

    // More rows than a finger reaches, and a text that fills the screen: each stops the run, saying why.
    classes.add("RunnerTestFullScreenText", [] {
        // The label covers the screen from edge to edge, so there is no point outside it to tap.
        auto label = platform::ui::Label::create(platform::ui::Screen::main().bounds());
        label->setText("满屏");
        return std::static_pointer_cast<platform::Object>(label);
    });
    // Pairs of steps and the start of the reason. The list has a row 30 among its 40, but it lies
    // far below the screen. The first message is cut before the number of rows shown, which
    // depends on the layout.
    const std::pair<const char*, const char*> stops[] = {
        {"tap row 30\n", "no row 30 on the screen (the list shows "},
        {"present RunnerTestFullScreenText\ntap outside 满屏\n", "no room outside the pop-up showing \"满屏\""},
        {"tap outside 没有的字\n", "no \"没有的字\" on the screen"},
    };
    for (const auto& [steps, why] : stops) {
        SCOPED_TRACE(steps);
        EXPECT_EQ(run({"--tour", tourFile(std::string("present RunnerTestRowsScreen\nwait 1\n") + steps)}), 1);
        EXPECT_NE(platform::files::readText(shots + "/steps.txt").value_or("").find(why), std::string::npos)
            << platform::files::readText(shots + "/steps.txt").value_or("");
    }
}

// A second run into the same folder takes away what the first one shot, and only that.
TEST_F(RunnerTest, ARunRemovesTheShotsOfTheRunBeforeAndNoOtherFile) {
    const std::string kept = folder.path() + "/kept-shots";
    ASSERT_TRUE(platform::files::createDirectories(kept).ok());
    // One of them is a PNG, so a runner that cleared the folder by extension would be caught.
    for (const char* mine : {"mine.png", "notes.txt"})
        ASSERT_TRUE(platform::files::writeAtomically(kept + "/" + mine, std::string("x")).ok());
    ASSERT_EQ(run({"--shots", kept, "--tour", tourFile("shot one\n")}), 0) << err.str();
    // Checked with fs::exists, since pngs() would look into the fixture's numbered folder.
    EXPECT_TRUE(fs::exists(kept + "/one.png"));
    // The guide is shot in a fresh home even when a tour is given; the tour replaces the walk
    // through the tabs, not the shots of the start-up.
    EXPECT_TRUE(fs::exists(kept + "/guide-1.png"));

    ASSERT_EQ(run({"--shots", kept, "--tour", tourFile("shot two\n")}), 0) << err.str();
    EXPECT_TRUE(fs::exists(kept + "/two.png"));
    EXPECT_FALSE(fs::exists(kept + "/one.png"));
    EXPECT_FALSE(fs::exists(kept + "/guide-1.png")); // the second run of the home shows no guide
    EXPECT_TRUE(fs::exists(kept + "/mine.png"));
    EXPECT_TRUE(fs::exists(kept + "/notes.txt"));
}

// The maintenance screens as their openers show them: the super-user screen full screen without a bar, the
// environment switch pushed on the shown tab with the tab bar hidden.
TEST_F(RunnerTest, ATourPresentsTheSuperUserScreenTurnsASwitchOffAndTypesAnAddress) {
    // The steps depend on each other: the field takes text only after the switch is off, and
    // "type" needs the field to be active.
    const std::string tour = tourFile("present NUV_SuperUserViewController\nwait 1\n"
                                      "tap 335,351   # the quotes row's switch\n"
                                      "tap 175,351   # its address field, which takes text once the switch is off\n"
                                      "type 9\n"
                                      "shot super-user\n");
    ASSERT_EQ(run({"--tour", tour}), 0) << err.str();
    ASSERT_TRUE(contains(pngs(), "super-user.png"));
    auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
    auto screen =
        std::dynamic_pointer_cast<NUV_SuperUserViewController>(root ? root->presentedViewController() : nullptr);
    ASSERT_TRUE(screen);
    auto row = std::dynamic_pointer_cast<NUV_SuperUserStationCell>(
        screen->tableView()->cellForRowAtIndexPath(platform::IndexPath{1, 2})); // the quotes row
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->bSwitchOn());
    ASSERT_TRUE(row->textField);
    // The field already holds an address and the typed digit is added at its end, so the test
    // looks at the last character and does not need to know the rest.
    const std::string typed = row->textField->text();
    // Calling back() on an empty string is undefined, so the test has to stop here if there is no
    // text.
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.back(), '9') << typed;

    // A home of its own: the first run's home keeps the typed quotes address, which can name a port another program
    // listens on without answering, and every request there would hold each of the runner's steps up to its bound.
    ASSERT_EQ(run({"--tour", tourFile("tab 5\npresent TavChangeENVViewController\nshot environments\n")},
                  "home-environments"),
              0)
        << err.str();
    auto tabs = std::dynamic_pointer_cast<NUV_MainViewController>(
                    platform::ui::Application::shared()->appWindow()->rootViewController())
                    ->mainTabBarController();
    auto tab = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(tab);
    // The cast gives null for any other class, so this checks both that a screen was pushed and
    // that it is the right one.
    EXPECT_TRUE(std::dynamic_pointer_cast<TavChangeENVViewController>(tab->topViewController()));
    EXPECT_TRUE(tabs->tabBar()->hidden());
}

// A news column as the news tab opens it: its column code and the channel's title, pushed on the shown tab without
// the tab bar; a home card's body in a host at the card's place.
TEST_F(RunnerTest, APresentedScreenGetsItsOpenersSetUpWithTheStepsArgument) {
    testsupport::ScopedClasses classes;
    // A bare controller takes the place of the card's own class, so the check is about where the
    // runner puts the body and not about what the card loads.
    classes.add("TavMajorNewsCardViewController",
                [] { return std::static_pointer_cast<platform::Object>(platform::ui::ViewController::create()); });
    ASSERT_EQ(run({"--tour", tourFile("present NUV_NewsListImportantViewController N1\nshot headlines\n")}), 0)
        << err.str();
    auto tabs = std::dynamic_pointer_cast<NUV_MainViewController>(
                    platform::ui::Application::shared()->appWindow()->rootViewController())
                    ->mainTabBarController();
    auto tab = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(tab);
    auto list = std::dynamic_pointer_cast<NUV_NewsListImportantViewController>(tab->topViewController());
    ASSERT_TRUE(list);
    // The word after the class name in the step arrives as the column code. Without it the step
    // stops the run, as the table of failing steps shows.
    EXPECT_EQ(list->reqFunType, "N1");
    EXPECT_EQ(list->title(), "要闻");
    EXPECT_TRUE(tabs->tabBar()->hidden());

    ASSERT_EQ(run({"--screen", "414x896@3", "--tour", tourFile("present TavMajorNewsCardViewController\n")}), 0)
        << err.str();
    tabs = std::dynamic_pointer_cast<NUV_MainViewController>(
               platform::ui::Application::shared()->appWindow()->rootViewController())
               ->mainTabBarController();
    tab = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(tab);
    auto host = tab->topViewController();
    ASSERT_TRUE(host);
    // The screen on the stack is the host, and the card body is its one child.
    ASSERT_EQ(host->childViewControllers().size(), 1u);
    auto body = host->childViewControllers().front();
    EXPECT_EQ(body->view()->superview(), host->view());
    // The body starts 64 points down, below the bars, and is as wide as the 414-point screen.
    EXPECT_EQ(body->view()->frame(), platform::Rect(0, 64, 414, 280));
    EXPECT_TRUE(tabs->tabBar()->hidden());
}

// The change-phone screen pushed as the Me tab pushes it, of the step's type; the verify pop-up over the window.
TEST_F(RunnerTest, TheAccountFormsArePresentedAsTheirOpenersShowThem) {
    ASSERT_EQ(run({"--tour", tourFile("present TavChangePhoneViewController 2\npresent TavVerifyPhonePopView\n")}), 0)
        << err.str();
    auto window = platform::ui::Application::shared()->appWindow();
    auto tabs = std::dynamic_pointer_cast<NUV_MainViewController>(window->rootViewController())->mainTabBarController();
    auto tab = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(tab);
    auto form = std::dynamic_pointer_cast<TavChangePhoneViewController>(tab->topViewController());
    ASSERT_TRUE(form);
    // The step's argument 2 becomes the screen's type, which also decides the title checked next.
    EXPECT_EQ(form->controllerType, 2u);
    EXPECT_EQ(form->title(), std::optional<std::string>("验证手机号"));
    // The last subview is the topmost, so this also says that nothing covers the pop-up.
    EXPECT_TRUE(std::dynamic_pointer_cast<TavVerifyPhonePopView>(window->subviews().back()));
}

// The sector list as the news tab shows it, after the tab's headline column fetched its page: it loads at once.
TEST_F(RunnerTest, ThePresentedSectorListLoadsItsColumn) {
    ASSERT_EQ(run({"--tour", tourFile("present UQ_NewsBKTTListViewController N5\nwait 2\nshot sectors\n")}), 0)
        << err.str();
    auto tabs = std::dynamic_pointer_cast<NUV_MainViewController>(
                    platform::ui::Application::shared()->appWindow()->rootViewController())
                    ->mainTabBarController();
    auto tab = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(tab);
    auto list = std::dynamic_pointer_cast<UQ_NewsBKTTListViewController>(tab->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->reqFunType, "N5");
    EXPECT_FALSE(list->newsListModelArray.empty());
}

// Presents one of the app's own classes without an argument. The class is checked by its name, so
// the test needs no header of it.
TEST_F(RunnerTest, TheLogViewerIsPresentedByItsClassName) {
    ASSERT_EQ(run({"--tour", tourFile("present NUV_ErrorLogViewController\nshot log-viewer\n")}), 0) << err.str();
    EXPECT_TRUE(contains(pngs(), "log-viewer.png"));
    EXPECT_FALSE(contains(pngs(), "tab-1-NUV_HomePage.png"));
    auto root = platform::ui::Application::shared()->appWindow()->rootViewController();
    auto navigation =
        root ? std::dynamic_pointer_cast<NUV_BaseNavigationController>(root->presentedViewController()) : nullptr;
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->viewControllers().front()->className(), "NUV_ErrorLogViewController");
}

// A table of bad tours, each with the line number, a part of the message and the exit status. The
// checks are EXPECTs, so one failing case does not hide those after it.
TEST_F(RunnerTest, AStepThatCannotRunStopsTheRunNamingItsLine) {
    using namespace std::string_literals;
    // The tour is a std::string and not a plain pointer, because one case holds a NUL character in
    // the middle.
    struct Case {
        std::string tour;
        const char* line;
        const char* says;
        int status; // 2: the tour is refused before the launch, as a bad option is
    };
    const Case cases[] = {
        {"tab 1\nfly away\n", "line 2", "unknown step fly", 2},
        {"tab 1\nwait nan\n", "line 2", "wait needs seconds from 0 to 600", 2},
        {"tab 1\ntap 行\0情\n"s, "line 2", "a NUL character", 2},
        {"# comment\n\ntap 不在屏幕上\n", "line 3", "no \"不在屏幕上\" on the screen", 1},
        {"tab 9\n", "line 1", "no tab 9", 1},
        {"present NoSuchScreen\n", "line 1", "no screen class NoSuchScreen", 1},
        {"present NUV_ErrorLogViewController now\n", "line 1", "NUV_ErrorLogViewController takes no argument", 1},
        {"present NUV_NewsListImportantViewController\n", "line 1",
         "NUV_NewsListImportantViewController: needs its column code", 1},
        {"present TavChangePhoneViewController 3\n", "line 1", "TavChangePhoneViewController: its type is 0, 1 or 2",
         1},
        {"present TavVerifyPhonePopView now\n", "line 1", "no screen class TavVerifyPhonePopView", 1},
        {"push news\n", "line 1", "push needs alert, announcement, stock, web or login", 2},
        {"background now\n", "line 1", "background takes nothing", 2},
        {"open-notification\n", "line 1", "the system shows no notification to open", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({"--tour", tourFile(c.tour)}), c.status) << c.tour;
        EXPECT_NE(err.str().find(c.line), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

// Checks the bound on a tour's size twice, with a real file just over it and with a device that
// never ends.
TEST_F(RunnerTest, ATourLongerThanAnyTourIsRefusedBeforeTheLaunch) {
    std::string text;
    while (text.size() <= (1u << 20)) text += "# a comment line that takes the tour past its bound\n";
    // The bound is 1 << 20, or 1048576 bytes, and the loop stops within one line past it. The text
    // is comments and one valid step, so its length is the one thing to refuse.
    EXPECT_EQ(run({"--tour", tourFile(text + "tab 1\n")}), 2);
    EXPECT_NE(err.str().find("is longer than 1048576 bytes"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("broker-app: home"), std::string::npos) << "nothing was launched";
    // A file without end is read no further than the bound.
    EXPECT_EQ(run({"--tour", "/dev/zero"}), 2);
    // A runner that read the whole input before measuring it would never return from this call.
    EXPECT_NE(err.str().find("tour /dev/zero is longer than"), std::string::npos) << err.str();
}

// Asks for a window while SDL is told to use a video driver that does not exist, and expects an
// error before the app is said to be shown.
TEST_F(RunnerTest, AWindowWithoutADisplayIsAClearError) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, since setenv may make the pointer from getenv invalid. Below, previous is
    // only compared with null.
    const std::string kept = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // The checks here are EXPECTs; an ASSERT would leave the test on failure and the changed
    // variable would remain for the tests after it.
    EXPECT_EQ(run({"--window"}), 1);
    EXPECT_NE(err.str().find("no display for the window"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("the window shows the app"), std::string::npos) << out.str();
    if (previous)
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

// Works on the parser alone, without the fixture, so no app is started and no folder is made.
TEST(RunnerOptionsTest, BadValuesAreNamed) {
    // Arguments and the part of the message that must name them. The seed case holds a valid
    // station address and a valid seed, which are refused together. A function entry needs a key
    // and a class on both sides of the equals sign, and the class has to exist already when the
    // options are parsed.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--screen", "400x400@2"}, "--screen 400x400@2"},
        {{"--language", "en"}, "--language en"},
        {{"--skin", "blue"}, "--skin blue"},
        {{"--seed", "x"}, "--seed x"},
        {{"--station", "127.0.0.1:1"}, "--station 127.0.0.1:1"},
        {{"--station", "http://127.0.0.1:1/", "--seed", "3"}, "--seed"},
        {{"--shots"}, "--shots needs a value"},
        {{"--fast"}, "unknown option --fast"},
        {{"--function", "NUV_HomePage"}, "--function NUV_HomePage: not KEY=CLASS"},
        {{"--function", "=NUV_HomePageViewController"}, "not KEY=CLASS"},
        {{"--function", "NUV_HomePage="}, "not KEY=CLASS"},
        {{"--function", "NUV_HomePage=NoSuchScreen"}, "no class NoSuchScreen"},
    };
    for (const auto& [arguments, named] : cases) {
        auto parsed = app::parseOptions(arguments);
        EXPECT_FALSE(parsed.ok()) << named;
        EXPECT_NE(parsed.error.find(named), std::string::npos) << parsed.error;
    }
    auto functions = app::parseOptions(
        {"--function", "NUV_HomePage=NUV_HomePageViewController", "--function", "News=NUV_BaseHomePageViewController"});
    ASSERT_TRUE(functions.ok()) << functions.error;
    // The option may be given several times; the entries are kept in the order of the command
    // line, which this comparison also checks.
    EXPECT_EQ(functions.options.functions,
              (std::vector<std::pair<std::string, std::string>>{{"NUV_HomePage", "NUV_HomePageViewController"},
                                                                {"News", "NUV_BaseHomePageViewController"}}));
    auto good = app::parseOptions({"--screen", "896x414@3", "--skin", "night", "--seed", "7", "--window"});
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.options.screen.width, 896);
    // The parser stores the skin in capitals, so code that reads the option has to compare with
    // "NIGHT" and not with the word that was typed.
    EXPECT_EQ(good.options.skin, "NIGHT");
    EXPECT_EQ(good.options.seed, 7u);
    EXPECT_TRUE(good.options.window);
}

} // namespace
