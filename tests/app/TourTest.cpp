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
                               "present NUV_ErrorLogViewController\n"
                               "present NUV_NewsListCommonViewController\tS1  \n"
                               "open https://127.0.0.1:8443/h5/bridge.html?a=1#top\n"
                               "open views/ptjy/home/index.html");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 11u);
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
    EXPECT_EQ(tour.steps[7].argument, "");
    EXPECT_EQ(tour.steps[8].text, "NUV_NewsListCommonViewController"); // the argument goes to the class's set-up
    EXPECT_EQ(tour.steps[8].argument, "S1");
    EXPECT_EQ(tour.steps[9].kind, TourStep::Kind::Open);
    EXPECT_EQ(tour.steps[9].text, "https://127.0.0.1:8443/h5/bridge.html?a=1#top");
    EXPECT_EQ(tour.steps[10].text, "views/ptjy/home/index.html");
}

TEST(TourTest, FingerStepsTakeAPointAndWhereOrHowLong) {
    auto tour = app::parseTour("swipe 187.5, 300 left\n"
                               "swipe 20,40\tup\n"
                               "scroll 187,400 0,-250.5\n"
                               "scroll 187, 400 120, 0 # across\n"
                               "hold 100,200 1.5\n"
                               "drag 187,400 187,100\n"
                               "drag 20, -40  -20,300 0.6 # a long-press drag\n");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 7u);
    EXPECT_EQ(tour.steps[0].kind, TourStep::Kind::Swipe);
    EXPECT_EQ(tour.steps[0].x, 187.5);
    EXPECT_EQ(tour.steps[0].y, 300);
    EXPECT_EQ(tour.steps[0].direction, TourStep::Direction::Left);
    EXPECT_EQ(tour.steps[1].direction, TourStep::Direction::Up);
    EXPECT_EQ(tour.steps[2].kind, TourStep::Kind::Scroll);
    EXPECT_EQ(tour.steps[2].dx, 0);
    EXPECT_EQ(tour.steps[2].dy, -250.5);
    EXPECT_EQ(tour.steps[3].x, 187);
    EXPECT_EQ(tour.steps[3].dx, 120);
    EXPECT_EQ(tour.steps[4].kind, TourStep::Kind::Hold);
    EXPECT_EQ(tour.steps[4].x, 100);
    EXPECT_EQ(tour.steps[4].seconds, 1.5);
    EXPECT_EQ(tour.steps[4].line, 5);
    EXPECT_EQ(tour.steps[5].kind, TourStep::Kind::Drag);
    EXPECT_EQ(tour.steps[5].y, 400);
    EXPECT_EQ(tour.steps[5].toY, 100);
    EXPECT_EQ(tour.steps[5].seconds, 0);
    EXPECT_EQ(tour.steps[6].y, -40);
    EXPECT_EQ(tour.steps[6].toX, -20);
    EXPECT_EQ(tour.steps[6].toY, 300);
    EXPECT_EQ(tour.steps[6].seconds, 0.6);
}

TEST(TourTest, TapsByTheNthTextBesideATextOrFromTheFarEdges) {
    auto tour = app::parseTour("tap 行情 @1\n"
                               "tap 日K +0,+60\n"
                               "tap 同 名 @2 -5.5,+10\n"
                               "tap -32,24\n"
                               "tap a@b 5,5\n"
                               "swipe -40,-40 up\n");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 6u);
    EXPECT_EQ(tour.steps[0].text, "行情");
    EXPECT_EQ(tour.steps[0].nth, 1);
    EXPECT_EQ(tour.steps[1].text, "日K");
    EXPECT_EQ(tour.steps[1].nth, 0);
    EXPECT_EQ(tour.steps[1].offsetX, 0);
    EXPECT_EQ(tour.steps[1].offsetY, 60);
    EXPECT_EQ(tour.steps[2].text, "同 名");
    EXPECT_EQ(tour.steps[2].nth, 2);
    EXPECT_EQ(tour.steps[2].offsetX, -5.5);
    EXPECT_EQ(tour.steps[2].offsetY, 10);
    EXPECT_EQ(tour.steps[3].kind, TourStep::Kind::TapPoint);
    EXPECT_EQ(tour.steps[3].x, -32);
    // Without signs, or an '@' inside a word, it is all text.
    EXPECT_EQ(tour.steps[4].text, "a@b 5,5");
    EXPECT_EQ(tour.steps[4].nth, 0);
    EXPECT_EQ(tour.steps[5].x, -40);
}

// Rows of sample data and the blank beside a pop-up have no text of their own: the steps name them.
TEST(TourTest, TapsTheNthRowOrBesideAPopUp) {
    auto tour = app::parseTour("tap row 1\n"
                               "tap row  12\n"
                               "tap outside 验证手机号\n"
                               "tap outside 确定 @2\n"
                               "tap row one\n"
                               "tap outside\n");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 6u);
    EXPECT_EQ(tour.steps[0].kind, TourStep::Kind::TapRow);
    EXPECT_EQ(tour.steps[0].nth, 1);
    EXPECT_EQ(tour.steps[1].kind, TourStep::Kind::TapRow);
    EXPECT_EQ(tour.steps[1].nth, 12);
    EXPECT_EQ(tour.steps[2].kind, TourStep::Kind::TapOutside);
    EXPECT_EQ(tour.steps[2].text, "验证手机号");
    EXPECT_EQ(tour.steps[2].nth, 0);
    EXPECT_EQ(tour.steps[3].kind, TourStep::Kind::TapOutside);
    EXPECT_EQ(tour.steps[3].text, "确定");
    EXPECT_EQ(tour.steps[3].nth, 2);
    // Without a number, or without a text after it, the words are a text to tap.
    EXPECT_EQ(tour.steps[4].kind, TourStep::Kind::TapText);
    EXPECT_EQ(tour.steps[4].text, "row one");
    EXPECT_EQ(tour.steps[5].kind, TourStep::Kind::TapText);
    EXPECT_EQ(tour.steps[5].text, "outside");
}

TEST(TourTest, LinesThatAreNotStepsAreNamed) {
    using namespace std::string_literals;
    const std::pair<std::string, const char*> cases[] = {
        {"tab 1\npinch 2\n", "line 2: unknown step pinch"},
        {"tab 1\nswipe left\n", "line 2: swipe needs a point X,Y and left, right, up or down"},
        {"swipe 10,20 sideways\n", "line 1: swipe needs"},
        {"swipe nan,20 left\n", "line 1: swipe needs"},
        {"scroll 10,20\n", "line 1: scroll needs a point X,Y and a distance DX,DY"},
        {"scroll 10,20 0,0\n", "line 1: scroll needs"},
        {"scroll 10,20 0,inf\n", "line 1: scroll needs"},
        {"scroll 10,20 0,5 more\n", "line 1: scroll needs"},
        {"scroll 10,20 0,5 until \n", "line 1: scroll needs"},
        {"scroll 10,20 until 底部\n", "line 1: scroll needs"},
        {"hold 10,20\n", "line 1: hold needs a point X,Y and seconds"},
        {"hold 10,20 0\n", "line 1: hold needs"},
        {"hold 10,20 601\n", "line 1: hold needs"},
        {"drag 10,20\n", "line 1: drag needs a point X1,Y1 and another point X2,Y2"},
        {"drag 10,20 10,20\n", "line 1: drag needs"},
        {"drag 10,20 30,inf\n", "line 1: drag needs"},
        {"drag 10,20 30,40 soon\n", "line 1: drag's rest before moving needs seconds"},
        {"drag 10,20 30,40 -1\n", "line 1: drag's rest"},
        {"drag 10,20 30,40 1 2\n", "line 1: drag needs"},
        {"drag 全球 to\n", "line 1: drag needs"},
        {"drag 全球 to  0.5\n", "line 1: drag FROM to TO needs both ends"},
        {"drag 全球 @0 to 资讯\n", "line 1: drag TEXT @N needs N from 1"},
        {"drag 全球 to 资讯 +1,+nan\n", "line 1: drag TEXT +DX,+DY needs two numbers"},
        {"drag 全球 to 资讯 601\n", "line 1: drag's rest"},
        {"tab 0\n", "line 1: tab needs a tab number from 1"},
        {"tab two\n", "line 1: tab needs"},
        {"wait soon\n", "line 1: wait needs seconds"},
        {"shot ../outside\n", "line 1: shot needs a name"},
        {"shot a/b\n", "line 1: shot needs a name"},
        {"tap\n", "line 1: tap needs"},
        {"tap 行情 @0\n", "line 1: tap TEXT @N needs N from 1"},
        {"tap 行情 @1.5\n", "line 1: tap TEXT @N needs"},
        {"tap 行情 +1,+nan\n", "line 1: tap TEXT +DX,+DY needs two numbers"},
        {"tap 行情 +1,-2,+3\n", "line 1: tap TEXT +DX,+DY needs"},
        {"tap row 0\n", "line 1: tap row N needs N from 1"},
        {"tap row 2.5\n", "line 1: tap row N needs"},
        {"tap row -1\n", "line 1: tap row N needs"},
        {"tap outside 确定 @0\n", "line 1: tap outside TEXT @N needs N from 1"},
        {"tap outside 确定 +0,+20\n", "line 1: tap outside TEXT takes no +DX,+DY"},
        {"tap outside +0,+20\n", "line 1: tap outside needs the text of the pop-up"},
        {"back now\n", "line 1: back takes nothing"},
        {"present Three Short Words\n", "line 1: present takes a class name and at most one argument"},
        {"open\n", "line 1: open needs an address without spaces"},
        {"open h5/a b.html\n", "line 1: open needs an address"},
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

// A drag's ends may be views by their texts, as tap names them, or points.
TEST(TourTest, ADragGoesFromAndToViewsByTheirTexts) {
    auto tour = app::parseTour("drag 全球 to 资讯 @2 +0,-10 0.5\n"
                               "drag 融资 融券 +40,+0 to 20,-30\n"
                               "drag 10,20 to 完成\n");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 3u);
    for (const auto& step : tour.steps) EXPECT_EQ(step.kind, TourStep::Kind::Drag);
    EXPECT_EQ(tour.steps[0].text, "全球");
    EXPECT_EQ(tour.steps[0].toText, "资讯");
    EXPECT_EQ(tour.steps[0].toNth, 2);
    EXPECT_EQ(tour.steps[0].toOffsetY, -10);
    EXPECT_EQ(tour.steps[0].seconds, 0.5);
    EXPECT_EQ(tour.steps[1].text, "融资 融券");
    EXPECT_EQ(tour.steps[1].offsetX, 40);
    EXPECT_EQ(tour.steps[1].toText, "");
    EXPECT_EQ(tour.steps[1].toX, 20);
    EXPECT_EQ(tour.steps[1].toY, -30);
    EXPECT_EQ(tour.steps[1].seconds, 0);
    EXPECT_EQ(tour.steps[2].text, "");
    EXPECT_EQ(tour.steps[2].x, 10);
    EXPECT_EQ(tour.steps[2].toText, "完成");

    auto scroll = app::parseTour("scroll 300,200 0,150 until 客服 热线\n");
    ASSERT_TRUE(scroll.ok()) << scroll.error;
    EXPECT_EQ(scroll.steps[0].kind, TourStep::Kind::Scroll);
    EXPECT_EQ(scroll.steps[0].dy, 150);
    EXPECT_EQ(scroll.steps[0].text, "客服 热线");
}

TEST(TourTest, PushStepsNameTheKindAndTheAppsWayThere) {
    auto tour = app::parseTour("push alert\nbackground\npush stock\nopen-notification\nforeground\n");
    ASSERT_TRUE(tour.ok()) << tour.error;
    ASSERT_EQ(tour.steps.size(), 5u);
    EXPECT_EQ(tour.steps[0].kind, TourStep::Kind::Push);
    EXPECT_EQ(tour.steps[0].text, "alert");
    EXPECT_EQ(tour.steps[1].kind, TourStep::Kind::Background);
    EXPECT_EQ(tour.steps[2].text, "stock");
    EXPECT_EQ(tour.steps[3].kind, TourStep::Kind::OpenNotification);
    EXPECT_EQ(tour.steps[4].kind, TourStep::Kind::Foreground);
    for (const char* bad : {"push\n", "push news\n", "foreground 1\n", "open-notification 0\n"})
        EXPECT_FALSE(app::parseTour(bad).ok()) << bad;
}

// A step's text finds what the other script shows for it, both ways, with the app's count after it.
TEST(TourTest, ATextStandsForTheOtherScriptsTextsOfItsKey) {
    app::TextForms forms;
    forms.addPair("设置", "設置");
    forms.addPair("删除", "刪除");
    forms.addPair("设置", "設定"); // a second key with the same simplified text
    forms.addPair("我的收藏", "我的收藏");
    forms.addPair("", "空");
    forms.addPair("设置", "設置"); // met again in another table
    EXPECT_EQ(forms.othersOf("设置"), (std::vector<std::string>{"設置", "設定"}));
    EXPECT_EQ(forms.othersOf("設置"), (std::vector<std::string>{"设置"}));
    EXPECT_EQ(forms.othersOf("删除(5)"), (std::vector<std::string>{"刪除(5)"}));
    EXPECT_EQ(forms.othersOf("刪除(12)"), (std::vector<std::string>{"删除(12)"}));
    EXPECT_TRUE(forms.othersOf("我的收藏").empty()) << "the same in both scripts";
    EXPECT_TRUE(forms.othersOf("空").empty());
    EXPECT_TRUE(forms.othersOf("(5)").empty());
    EXPECT_TRUE(forms.othersOf("行情").empty());
}
