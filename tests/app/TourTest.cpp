#include "app/Tour.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using app::TourStep;

TEST(TourTest, StepsCommentsAndLineNumbers) {
    auto tour = app::parseTour("# a tour\n"
                               "tap 行情   # the tab's title\n"
                               "tap 12.5, 300\n"
                               "\n"
                               "tab 3\n"
                               "type A#1 站点\n"
                               "back\n"
                               "wait 1.5\n"
                               "shot market-2\n"
                               "present NUV_ErrorLogViewController");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 8u);
    EXPECT_EQ(tour.steps[0].kind, TourStep::Kind::TapText);
    EXPECT_EQ(tour.steps[0].text, "行情");
    EXPECT_EQ(tour.steps[0].line, 2);
    EXPECT_EQ(tour.steps[1].kind, TourStep::Kind::TapPoint);
    EXPECT_EQ(tour.steps[1].x, 12.5);
    EXPECT_EQ(tour.steps[1].y, 300);
    EXPECT_EQ(tour.steps[2].tab, 3);
    EXPECT_EQ(tour.steps[2].line, 5);
    EXPECT_EQ(tour.steps[3].text, "A#1 站点"); // a '#' inside a word is text
    EXPECT_EQ(tour.steps[4].kind, TourStep::Kind::Back);
    EXPECT_EQ(tour.steps[5].seconds, 1.5);
    EXPECT_EQ(tour.steps[6].text, "market-2");
    EXPECT_EQ(tour.steps[7].kind, TourStep::Kind::Present);
    EXPECT_EQ(tour.steps[7].line, 10);
}

TEST(TourTest, LinesThatAreNotStepsAreNamed) {
    using namespace std::string_literals;
    const std::pair<std::string, const char*> cases[] = {
        {"tab 1\nswipe left\n", "line 2: unknown step swipe"},
        {"tab 0\n", "line 1: tab needs a tab number from 1"},
        {"tab two\n", "line 1: tab needs"},
        {"wait soon\n", "line 1: wait needs seconds"},
        {"shot ../outside\n", "line 1: shot needs a name"},
        {"shot a/b\n", "line 1: shot needs a name"},
        {"tap\n", "line 1: tap needs"},
        {"back now\n", "line 1: back takes nothing"},
        {"present Two Words\n", "line 1: present needs a class name"},
        // Numbers that are no count of seconds or tabs.
        {"wait nan\n", "line 1: wait needs seconds from 0 to 600"},
        {"wait -nan\n", "line 1: wait needs seconds"},
        {"wait inf\n", "line 1: wait needs seconds"},
        {"wait 1e999\n", "line 1: wait needs seconds"},
        {"tab nan\n", "line 1: tab needs"},
        {"tab inf\n", "line 1: tab needs"},
        {"tab 1e10\n", "line 1: tab needs"},
        // A NUL would end the step's text early, whatever followed it.
        {"tab 1\ntap 行\0情\n"s, "line 2: a NUL character"},
        {"wait 1\0 0\n"s, "line 1: a NUL character"},
        {"# a comment\0\n"s, "line 1: a NUL character"},
    };
    for (const auto& [text, error] : cases) {
        auto tour = app::parseTour(text);
        EXPECT_FALSE(tour.ok()) << text;
        EXPECT_EQ(tour.error.rfind(error, 0), 0u) << tour.error;
    }
}
