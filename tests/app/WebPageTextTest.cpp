#include "app/ScreenSearch.h"

#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/WebViewWaits.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;

// A tour aims at what a web page shows by the page's own texts: the views do not hold them.
TEST(WebPageText, AnElementIsFoundByItsOwnTextOrItsPlaceholderWhereThePageShowsIt) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto web = ui::WebView::create();
    web->initWithFrame({0, 100, 375, 400});
    window->addSubview(web);
    web->loadHTMLString(R"(<html><head><meta name="viewport" content="width=device-width, initial-scale=1"></head>
<body style="margin:0"><div style="height:50px"><span>买</span>买入</div>
<input placeholder="资金账号" style="display:block;height:40px;width:200px">
<button style="display:block;height:40px;width:100px">登录</button>
<span style="display:block;height:20px;width:20px;background:url(file:///icons/star.svg) no-repeat"></span>
<img src="file:///icons/pic%20one.png?v=2" style="display:block;height:30px;width:40px">
<p style="display:none">隐藏</p><div style="height:2000px"></div><p>下面</p></body></html>)",
                        std::nullopt);
    ASSERT_TRUE(ui::drive::waitForLoadEnd(*web));

    // Centres in window points: the page starts 100 points down.
    EXPECT_EQ(app::webPageTextCentre("买入"), (platform::Point{187.5, 125}));
    EXPECT_EQ(app::webPageTextCentre("资金账号"), (platform::Point{100, 170}));
    EXPECT_EQ(app::webPageTextCentre("登录"), (platform::Point{50, 210}));
    // An icon by the file name of its picture: a background or an image.
    EXPECT_EQ(app::webPageTextCentre("star.svg"), (platform::Point{10, 240}));
    EXPECT_EQ(app::webPageTextCentre("pic one.png"), (platform::Point{20, 265}));
    // A child's text is not its parent's; hidden and scrolled-away elements and missing texts are not found.
    EXPECT_FALSE(app::webPageTextCentre("买买入"));
    EXPECT_FALSE(app::webPageTextCentre("隐藏"));
    EXPECT_FALSE(app::webPageTextCentre("下面"));
    EXPECT_FALSE(app::webPageTextCentre("卖出"));
    window->setHidden(true);
}

// A shot waits for the pages on screen: those a screen keeps hidden until they have loaded count, those under a
// hidden view or off the screen do not.
TEST(WebPageText, ThePagesOnScreenIncludeOnesKeptHiddenUntilLoaded) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto make = [&](const platform::Rect& frame, ui::View& parent) {
        auto web = ui::WebView::create();
        web->initWithFrame(frame);
        parent.addSubview(web);
        return web;
    };
    auto shown = make({0, 0, 375, 300}, *window);
    auto keptHidden = make({0, 300, 375, 300}, *window);
    keptHidden->setHidden(true);
    auto folder = ui::View::create(platform::Rect(0, 0, 375, 600));
    window->addSubview(folder);
    folder->setHidden(true);
    make({0, 0, 375, 300}, *folder);
    make({0, 2000, 375, 300}, *window);

    EXPECT_EQ(app::pagesOnScreen(), (std::vector<std::shared_ptr<ui::WebView>>{shown, keptHidden}));
    window->setHidden(true);
    EXPECT_TRUE(app::pagesOnScreen().empty());
}
