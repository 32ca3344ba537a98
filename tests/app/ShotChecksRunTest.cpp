#include "RunnerTime.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/ShotChecks.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A screen with one thing a person would stop at: a white title on a white button.
class ShotChecksRunTestScreen : public platform::ui::ViewController {
    APP_OBJECT(ShotChecksRunTestScreen, platform::ui::ViewController)
public:
    static constexpr const char* kName = "ShotChecksRunTestScreen";

    void viewDidLoad() override {
        platform::ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::Color::whiteColor());
        auto button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
        button->setFrame(platform::Rect(40, 200, 200, 44));
        button->setTitle(std::string("看不见的按钮"), platform::ui::ControlStateNormal);
        button->setTitleColor(platform::Color::whiteColor(), platform::ui::ControlStateNormal);
        view()->addSubview(button);
    }

protected:
    ShotChecksRunTestScreen() = default;
};

class ShotChecksRunTest : public ::testing::Test {
protected:
    // Each run from a fresh home at the same time, so that two runs of a tour show the same screens.
    int run(std::vector<std::string> arguments, const std::string& name) {
        out.str("");
        err.str("");
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        shots = folder.path() + "/shots-" + name;
        arguments.insert(arguments.begin(), {"--resources", testsupport::sourcePath("/resources"), "--home",
                                             folder.path() + "/home-" + name, "--shots", shots});
        auto parsed = app::parseOptions(arguments);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        app::RunEnvironment environment;
        environment.out = &out;
        environment.err = &err;
        environment.passTime = apptest::passTimeOn(clock);
        return app::run(parsed.options, environment);
    }
    std::string tourFile(const std::string& text) {
        const std::string path = folder.path() + "/tour.txt";
        EXPECT_TRUE(platform::files::writeAtomically(path, text).ok());
        return path;
    }
    std::optional<std::string> read(const std::string& name) const {
        return platform::files::readText(shots + "/" + name);
    }

    platform::TestClock clock;
    testsupport::TempFolder folder;
    std::ostringstream out, err;
    std::string shots;
};

TEST_F(ShotChecksRunTest, EachShotIsCheckedIntoTheOutputAndChecksTxtWithoutChangingWhatTheShotShows) {
    testsupport::ScopedClasses classes;
    classes.add(ShotChecksRunTestScreen::kName,
                [] { return std::static_pointer_cast<platform::Object>(ShotChecksRunTestScreen::create()); });
    const std::string tour = tourFile("present ShotChecksRunTestScreen\nshot white\n");
    ASSERT_EQ(run({"--tour", tour}, "checked"), 0) << err.str();
    const auto checked = platform::files::readFile(shots + "/white.png");
    ASSERT_TRUE(checked);
    const auto list = read(app::ShotCheckLog::kFileName);
    ASSERT_TRUE(list);
    const std::string finding = "white.png\tcontrast\tUIButton in ShotChecksRunTestScreen\t看不见的按钮\t";
    EXPECT_NE(list->find(finding), std::string::npos) << *list;
    EXPECT_NE(out.str().find("check: " + finding), std::string::npos) << out.str();
    // Each line in the file is one on the output.
    std::istringstream lines(*list);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(out.str().find("check: " + line + "\n"), std::string::npos) << line;

    ASSERT_EQ(run({"--tour", tour, "--no-checks"}, "unchecked"), 0) << err.str();
    const auto unchecked = platform::files::readFile(shots + "/white.png");
    ASSERT_TRUE(unchecked);
    EXPECT_TRUE(*checked == *unchecked) << "the checks changed the shot";
    EXPECT_FALSE(read(app::ShotCheckLog::kFileName));
    EXPECT_EQ(out.str().find("check: "), std::string::npos) << out.str();
}

} // namespace
