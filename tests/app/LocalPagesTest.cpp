// The pages the app builds from its own files (a trade page, an article, the about page) load and speak to the app
// wherever its resources folder is given: by a relative path, and by one whose folder name holds a blank and Chinese
// characters.
#include "me/settings/NUV_MeSysSetAboutUsViewController.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/detail/NUV_NewsDetailViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/network/FileURL.h"
#include "platform/network/URL.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBridge.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/UQ_SkinSupport.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_WebViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

class LocalPagesTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        kept = fs::current_path();
        fs::current_path(folder.path());
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        fs::current_path(kept);
    }
    // The resources under another name in the test's folder, given to the app as the path says.
    void useResourcesAs(const std::string& path) {
        fs::create_directories(fs::path(folder.path()) / fs::path(path).parent_path());
        fs::create_directory_symlink(testsupport::sourcePath("/resources"), fs::path(folder.path()) / path);
        platform::Bundle::setMainBundlePath(path);
    }
    static bool loaded(ui::WebView& page) { return ui::drive::waitForLoadEnd(page) && page.request(); }
    static std::string eval(ui::WebView& page, const std::string& script) {
        return page.stringByEvaluatingJavaScriptFromString(script);
    }

    testsupport::TempFolder folder;
    fs::path kept;
};

TEST(LocalPageAddress, IsAbsoluteWholeAndEscapedAsTheEngineReportsIt) {
    const std::string here = fs::current_path().lexically_normal().string();
    EXPECT_EQ(platform::fileURLString("/a/b.html"), "file:///a/b.html");
    EXPECT_EQ(platform::fileURLString("a/./c/../b.html"), "file://" + here + "/a/b.html");
    EXPECT_EQ(platform::fileURLString("/我的 资源/100%?#.html"),
              "file:///%E6%88%91%E7%9A%84%20%E8%B5%84%E6%BA%90/100%25%3F%23.html");
    EXPECT_EQ(platform::fileURLString("/docs/"), "file:///docs/");
    for (const char* path : {"/我的 资源/a.html", "rel/a b.html"})
        EXPECT_TRUE(platform::URL::parse(platform::fileURLString(path))) << path;
}

TEST_F(LocalPagesTest, ATradePageAnArticleAndTheAboutPageLoadFromARelativeOrABlankAndChineseFolder) {
    for (const std::string resources : {"resources", "应用 资源/resources", "./a/../资源 包"}) {
        SCOPED_TRACE(resources);
        useResourcesAs(resources);
        const std::string bundle = platform::Bundle::main()->bundlePath();
        EXPECT_EQ(bundle, (fs::path(folder.path()) / resources).lexically_normal().string()) << "kept absolute";

        // A trade page of the package: its fields show and the app trusts the document as its own.
        auto trade = NUV_WebViewController::create();
        trade->fileName = "trade/views/ptjy/login/login.html";
        show(trade);
        ASSERT_TRUE(trade->webView() && loaded(*trade->webView()));
        EXPECT_EQ(eval(*trade->webView(), "String(!!document.getElementById('account'))"), "true");
        EXPECT_TRUE(NUV_BaseWebViewController::isTrustedDocument(trade->webView()->request()->url))
            << trade->webView()->request()->url;

        // An article: the template's style and scripts beside it, and the page's collect star heard by the app.
        auto article = NUV_NewsDetailViewController::create();
        show(article);
        auto detail = NUV_NewsDetailModel::create();
        detail->title = "标题";
        detail->news = NUV_NewsDetailModelNews::create();
        detail->news->body = "<p>正文</p>";
        article->configContentViewWithDetailModel(detail);
        ASSERT_TRUE(loaded(*article->webView()));
        EXPECT_EQ(eval(*article->webView(), "getComputedStyle(document.getElementById('star')).width"), "25px");
        EXPECT_EQ(eval(*article->webView(), "typeof NUVBridge"), "object");
        eval(*article->webView(), "NUVBridge.callHandler('collect', '1')");
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return article->bridge() && article->bridge()->deliveredMessageCount() > 0; },
            testsupport::kRealTimeWait));
        EXPECT_TRUE(article->currentCollectState);

        // The about page: the app hands it its versions once it has loaded.
        auto about = NUV_MeSysSetAboutUsViewController::create();
        show(about);
        ASSERT_TRUE(about->webView() && loaded(*about->webView()));
        platform::RunLoop::main().runOnce();
        EXPECT_NE(eval(*about->webView(), "document.getElementById('appVersion').textContent"), "");
        window->setHidden(true);
        window.reset();
    }
}

} // namespace
