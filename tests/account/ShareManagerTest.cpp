#include "account/NUV_ShareManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/graphics/Image.h"
#include "platform/services/MessagingApp.h"
#include "platform/services/OpenPlatforms.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Keeps results in order of arrival, so a test can compare the whole sequence. True stands for a
// failure, not for a success.
struct Listener : NUV_ShareManagerDelegate {
    std::vector<bool> results;
    bool respondsToManagerDidRecvMessageResponse() const override { return true; }
    void managerDidRecvMessageResponse(bool failed) override { results.push_back(failed); }
};

class ShareManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before addSharePlateformAppkey below, which registers the ids from the list in
        // this bundle. With a bundle that has no list, the lookups come back empty.
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        window = ui::Window::create();
        // The download alert is presented on this root controller, and alert() looks for it there,
        // so the window needs one before a test shares anything.
        window->setRootViewController(ui::ViewController::create());
        window->makeKeyAndVisible();
        manager->addSharePlateformAppkey();
        manager->delegate = listener;
        // Records the address and reports it as opened, so nothing leaves the process. The lambda
        // holds a bare this, which is why TearDown takes the handler away again.
        URLOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        URLOpener::setHandler(nullptr);
        window->setHidden(true);
    }
    // Null when nothing is presented or when the presented controller is of another type, because
    // a dynamic cast of a null pointer gives null. It relies on the root controller set in SetUp.
    std::shared_ptr<ui::AlertController> alert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(window->rootViewController()->presentedViewController());
    }

    std::shared_ptr<ui::Window> window;
    // Member initialisers run before SetUp, so the manager is fetched before the bundle path is
    // set. The keys therefore have to be registered explicitly in SetUp.
    std::shared_ptr<NUV_ShareManager> manager = NUV_ShareManager::sharedNUV_ShareManager();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::vector<std::string> opened;
    // PNG bytes of a plain 20 by 20 picture. The manager sends JPEG, so a request that carried
    // these bytes unchanged would fail the comparisons below.
    Data image = Image::withColor(Color::rgba(0.3, 0.6, 0.2), {20, 20}, 1)->pngData().value_or(Data{});
};

} // namespace

TEST_F(ShareManagerTest, OneInstanceAndThePlatformListByCode) {
    EXPECT_EQ(manager, NUV_ShareManager::sharedNUV_ShareManager());
    // Codes 1 and 2 share one entry, and so do 3 and 4. That is why the checks below read codes 0,
    // 1 and 3 only.
    EXPECT_EQ(manager->getAllPlateformAppKeyWith(1), manager->getAllPlateformAppKeyWith(2));
    EXPECT_EQ(manager->getAllPlateformAppKeyWith(3), manager->getAllPlateformAppKeyWith(4));
    EXPECT_EQ(manager->getAllPlateformAppKeyWith(0)["RedirectURL"].asString().rfind("https://", 0), 0u);
    for (int64_t code : {0, 1, 3})
        EXPECT_EQ(manager->getAllPlateformAppKeyWith(code)["LoadUrl"].asString().rfind("https://", 0), 0u);
    // Codes outside 0 to 4, a negative one included, give an empty entry rather than an error.
    EXPECT_TRUE(manager->getAllPlateformAppKeyWith(5).empty());
    EXPECT_TRUE(manager->getAllPlateformAppKeyWith(6).empty());
    EXPECT_TRUE(manager->getAllPlateformAppKeyWith(-1).empty());
    // The ids registered with the three services in SetUp must be those that the list gives for
    // their codes.
    EXPECT_EQ(MessagingApp::shared()->registeredAppId(), manager->getAllPlateformAppKeyWith(1)["AppKey"].asString());
    EXPECT_EQ(QQApi::shared()->oauthAppId(), manager->getAllPlateformAppKeyWith(3)["AppKey"].asString());
    EXPECT_EQ(WeiboApi::shared()->registeredAppKey(), manager->getAllPlateformAppKeyWith(0)["AppKey"].asString());

    // Without the list every lookup is empty and sharing goes on with empty values.
    Bundle::setMainBundlePath(testsupport::TempFolder().path());
    // The lookup follows the current bundle path. The entry that was found a moment ago under the
    // old path is not kept.
    EXPECT_TRUE(manager->getAllPlateformAppKeyWith(0).empty());
    manager->shareType(0, NUV_ShareManager::kShareWayLink, "t", "c", image, "https://127.0.0.1/a");
    ASSERT_EQ(WeiboApi::shared()->sentRequests().size(), 1u);
    // The request still went out, with the redirect address blank because its entry was missing.
    EXPECT_EQ(WeiboApi::shared()->sentRequests()[0].redirectURI, "");
}

TEST_F(ShareManagerTest, TheWayAndCodeChooseTheSenderAndItsArguments) {
    auto messaging = MessagingApp::shared();
    auto qq = QQApi::shared();
    auto weibo = WeiboApi::shared();
    // The expected bytes are made by decoding the PNG and encoding it again at quality 1.0, the
    // same conversion the sent data must have gone through to compare equal.
    const Data jpeg = Image::fromData(image)->jpegData(1.0).value_or(Data{});
    // The way is the outer loop, so each service receives its links before its pictures. Codes 1
    // and 2 go to WeChat, 3 and 4 to QQ, 0 to Weibo, and 5 reaches none of them.
    for (int64_t way : {NUV_ShareManager::kShareWayLink, NUV_ShareManager::kShareWayImage})
        for (int64_t code = 0; code <= 5; ++code)
            manager->shareType(code, way, "标题", "内容", image, "https://127.0.0.1/s");
    // Way 2 is neither link nor image and sends nothing: WeChat's count below stays at two codes
    // times two ways, which is 4.
    manager->shareType(1, 2, "标题", "内容", image, "https://127.0.0.1/s");

    const auto& wx = messaging->sentRequests();
    ASSERT_EQ(wx.size(), 4u);
    MessagingApp::MediaMessage link;
    link.title = "标题";
    link.description = "内容";
    link.thumbData = jpeg;
    link.webpageUrl = "https://127.0.0.1/s";
    // The last value follows the code: code 1 gives 0 and code 2 gives 1.
    EXPECT_EQ(wx[0], (MessagingApp::SendRequest{false, link, 0}));
    EXPECT_EQ(wx[1], (MessagingApp::SendRequest{false, link, 1}));
    MessagingApp::MediaMessage picture;
    picture.thumbData = jpeg; // the image itself, not the second argument
    picture.imageData = jpeg;
    EXPECT_EQ(wx[2], (MessagingApp::SendRequest{false, picture, 0}));
    EXPECT_EQ(wx[3], (MessagingApp::SendRequest{false, picture, 1}));

    const auto& q = qq->sentRequests();
    ASSERT_EQ(q.size(), 4u);
    // For QQ the last value is 4 for code 3 and 1 for code 4. A link carries the JPEG as its
    // preview and leaves the picture data empty.
    EXPECT_EQ(q[0], (QQApi::SendRequest{true, {}, jpeg, "https://127.0.0.1/s", "标题", "内容", 4}));
    EXPECT_EQ(q[1], (QQApi::SendRequest{true, {}, jpeg, "https://127.0.0.1/s", "标题", "内容", 1}));
    // A picture share puts the same JPEG in both places and drops the address and both texts,
    // although shareType was given them.
    EXPECT_EQ(q[2], (QQApi::SendRequest{false, jpeg, jpeg, "", "", "", 4}));
    EXPECT_EQ(q[3], (QQApi::SendRequest{false, jpeg, jpeg, "", "", "", 1}));

    const auto& w = weibo->sentRequests();
    ASSERT_EQ(w.size(), 2u);
    const auto redirect = manager->getAllPlateformAppKeyWith(0)["RedirectURL"].asString();
    EXPECT_EQ(w[0],
              (WeiboApi::SendRequest{true, "", "标题", "内容", jpeg, "https://127.0.0.1/s", {}, redirect, "all", ""}));
    // Compared with the link above, the JPEG moves from the preview to the picture field and the
    // texts and address are blank. The redirect address is sent either way.
    EXPECT_EQ(w[1], (WeiboApi::SendRequest{false, "", "", "", {}, "", jpeg, redirect, "all", ""}));
}

TEST_F(ShareManagerTest, AMissingAppOffersItsDownloadAddress) {
    struct Case {
        int64_t code;
        const char* title;
        // Switches the installed state of the one service the case is about, so the loop need not
        // know which service that is.
        std::function<void(bool)> install;
    };
    const Case cases[] = {
        {1, "请先下载微信客户端", [](bool on) { MessagingApp::shared()->setAppInstalled(on); }},
        {3, "请先下载QQ客户端", [](bool on) { QQApi::shared()->setAppInstalled(on); }},
        {0, "请先下载微博客户端", [](bool on) { WeiboApi::shared()->setAppInstalled(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        c.install(false);
        // The check below compares the whole vector, so an address left from the previous case
        // would make it fail.
        opened.clear();
        manager->shareType(c.code, NUV_ShareManager::kShareWayImage, "", "", image, "");
        auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title(), c.title);
        EXPECT_EQ(shown->message(), "");
        ASSERT_EQ(shown->actions().size(), 2u);
        EXPECT_EQ(shown->actions()[0]->title(), "取消");
        EXPECT_EQ(shown->actions()[0]->style(), ui::AlertActionStyle::Cancel);
        EXPECT_EQ(shown->actions()[1]->title(), "去下载");
        shown->tapAction(shown->actions()[1]);
        // Gives work queued by the tap a turn before the opened addresses are read.
        RunLoop::main().runOnce();
        EXPECT_EQ(opened, std::vector{manager->getAllPlateformAppKeyWith(c.code)["LoadUrl"].asString()});
        // An alert left on the root controller would be found by alert() in the next case and
        // taken for the new one.
        if (auto still = alert()) still->dismissViewControllerAnimated(false, nullptr);
        c.install(true);
    }
    // A missing app ends the share at the alert. Nothing is sent, not even after the download
    // button was tapped.
    EXPECT_TRUE(MessagingApp::shared()->sentRequests().empty());
    EXPECT_TRUE(QQApi::shared()->sentRequests().empty());
    EXPECT_TRUE(WeiboApi::shared()->sentRequests().empty());
}

TEST_F(ShareManagerTest, HandBacksGoToTheFirstTakerAndResultsReachTheDelegateAsFailures) {
    const auto wx = manager->getAllPlateformAppKeyWith(1)["AppKey"].asString();
    const auto qq = manager->getAllPlateformAppKeyWith(3)["AppKey"].asString();
    const auto wb = manager->getAllPlateformAppKeyWith(0)["AppKey"].asString();
    // From here to the unknown scheme eight URLs are handed in. The order matters, because the
    // results are compared as one sequence.
    EXPECT_TRUE(manager->shareHandle(wx + "://resp?kind=sendMessage&errCode=0"));
    EXPECT_TRUE(manager->shareHandle(wx + "://resp?kind=sendMessage&errCode=-2"));
    // An authorisation answer is taken, so the call returns true, but it adds nothing to the
    // delegate's results.
    EXPECT_TRUE(manager->shareHandle(wx + "://resp?kind=auth&errCode=0"));
    EXPECT_TRUE(manager->shareHandle("tencent" + qq + "://qzapp/mqzone/0"));
    EXPECT_TRUE(manager->shareHandle("QQ" + qq + "://response?result=0"));
    EXPECT_TRUE(manager->shareHandle("QQ" + qq + "://response?result=-4"));
    EXPECT_TRUE(manager->shareHandle("wb" + wb + "://response?kind=send&statusCode=0&accessToken=T1"));
    EXPECT_FALSE(manager->shareHandle("nuvbroker://open"));
    // Five entries for eight URLs: WeChat's 0 and -2, QQ's 0 and -4, and Weibo's 0. Zero is
    // reported as false and the negative codes as true. The auth answer, the tencent URL and the
    // unknown scheme leave no entry.
    EXPECT_EQ(listener->results, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(manager->wbToken, "T1");
    // The WeChat URL went no further than WeChat.
    EXPECT_EQ(MessagingApp::shared()->openedURLs().size(), 8u);

    // The token is taken over even though the status is a failure: T2 replaces T1 while the
    // delegate hears true.
    EXPECT_TRUE(manager->shareHandle("wb" + wb + "://response?kind=authorize&statusCode=-1&accessToken=T2"));
    EXPECT_EQ(manager->wbToken, "T2");
    // A send answer without a token leaves the stored one alone, whereas the authorize answer
    // without one, further down, empties it.
    EXPECT_TRUE(manager->shareHandle("wb" + wb + "://response?kind=send&statusCode=0"));
    EXPECT_EQ(manager->wbToken, "T2");
    EXPECT_TRUE(manager->shareHandle("wb" + wb + "://response?kind=authorize&statusCode=0"));
    EXPECT_EQ(manager->wbToken, "");
    EXPECT_EQ(listener->results, (std::vector<bool>{false, true, false, true, false, true, false, false}));
}
