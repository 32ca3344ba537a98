// Taps on the card home page's headers, adverts, courses and service buttons, with the hotline and its alert.
#include "HomePageFixture.h"

#include "account/NUV_RegisterViewController.h"
#include "me/feedback/TavFeedbackViewController.h"
#include "net/NUV_ServerManager.h"
#include "news/lists/NUV_NewsListImportantViewController.h"
#include "news/lists/TavLiveNewsListViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/URLOpener.h"
#include "platform/services/AccountOpeningKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Input.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_WebViewController.h"
#include "web/TavServiceHallWebController.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {

// Walks the tree depth first, adding a label's text before those of its subviews, so texts come
// out in subview order. Results are appended to out without clearing it, which lets the recursion
// share one vector.
void collectTexts(const ui::View& view, std::vector<std::string>& out) {
    if (auto label = dynamic_cast<const ui::Label*>(&view)) out.push_back(label->text());
    for (const auto& sub : view.subviews()) collectTexts(*sub, out);
}

// Runs the real page inside its navigation controller and checks each tap by three traces: the
// screen on top or presented, the analytics records, and the URLs handed to the opener. A test
// calls showHome first, then acts, then calls settle before it looks at the result.
class HomeCardTapsTest : public HomePageFixture {
protected:
    void SetUp() override {
        HomePageFixture::SetUp();
        // An empty identifier makes each test begin as a new user; the feedback test relies on
        // this for its registration step.
        NUV_SettingManager::shareInstance()->setSIdentifierId("");
        // Stands in for the system opener: nothing is really dialled, and returning true reports
        // the URL as opened. Repeated URLs are all kept, in the order they came.
        platform::URLOpener::setHandler([this](const std::string& url) {
            dialled.push_back(url);
            return true;
        });
    }
    std::shared_ptr<ui::ViewController> top() const { return homeNavigation()->topViewController(); }
    // The clock moves before the run loop's single pass, so that the pass already sees the later
    // time. Expectations on screens and alerts come after this call.
    void settle() {
        clock().advance(1);
        platform::RunLoop::main().runOnce();
    }
    // Returns to the home page between steps of one test. The records are cleared last, so
    // whatever popping and settling log is dropped too. It leaves dialled alone and does not
    // dismiss a presented controller.
    void back() {
        homeNavigation()->popToRootViewControllerAnimated(false);
        settle();
        platform::Analytics::shared()->clear();
    }
    // Looks only at the window's direct subviews, so an alert placed deeper in the tree would not
    // be counted.
    std::vector<std::shared_ptr<NUV_AlertView>> alerts() const {
        std::vector<std::shared_ptr<NUV_AlertView>> out;
        for (const auto& v : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(v)) out.push_back(a);
        return out;
    }
    static std::vector<std::string> texts(const ui::View& view) {
        std::vector<std::string> out;
        collectTexts(view, out);
        return out;
    }
    // Matches a whole text, not a part of one.
    static bool has(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    // The service button, scrolled into view and tapped as a person would.
    void tapServiceButton(const std::shared_ptr<ui::Button>& button) {
        ASSERT_TRUE(button);
        // The largest offset is the content height less the visible height, which brings the
        // bottom buttons into view: 1500 of content in a 600 view scrolls to 900. When the content
        // is shorter than the view the difference is negative, and max holds the offset at 0.
        home->scrollView_->setContentOffset(platform::Point(
            0, std::max(0.0, home->scrollView_->contentSize().height - home->scrollView_->bounds().size.height)));
        platform::RunLoop::main().runOnce();
        ASSERT_TRUE(ui::drive::tap(*button));
        settle();
    }
    // The home-page events recorded, with their labels.
    static std::vector<platform::Analytics::Record> homeRecords() {
        std::vector<platform::Analytics::Record> out;
        // Comparing rfind at position 0 with 0 is a prefix test, so an id that merely contains
        // "home" further on is left out, as are records that are not events.
        for (const auto& r : platform::Analytics::shared()->records())
            if (r.kind == platform::Analytics::Kind::Event && r.id.rfind("home", 0) == 0) out.push_back(r);
        return out;
    }
    std::vector<std::string> dialled;
};

} // namespace

TEST_F(HomeCardTapsTest, TheNewsHeadersOpenTheirListsAndOtherHeadersNothing) {
    showHome();
    struct Case {
        std::shared_ptr<TavTitleHeaderView> header;
        std::string event, title, type, screen;
    };
    // An empty screen marks a header that must open nothing; those rows take the early branch
    // below, which expects the page still on top and no record.
    for (const Case& c :
         {Case{home->card(HomeCardKind::NewsLive).header, "home010", "股市直播", "N3", "TavLiveNewsListViewController"},
          Case{home->card(HomeCardKind::News).header, "home011", "澄岳资讯", "N1",
               "NUV_NewsListImportantViewController"},
          Case{home->card(HomeCardKind::ShortcutMenu).header, "", "", "", ""},
          Case{home->card(HomeCardKind::Course).header, "", "", "", ""}}) {
        SCOPED_TRACE(c.event);
        ASSERT_TRUE(c.header);
        // Each case starts from the root with no records, otherwise the count of exactly one below
        // would include the previous case's event.
        back();
        // The handler is called directly so that headers which do not take taps are covered as
        // well; a real tap is tried once after the loop.
        home->onHeaderViewDidClick(*c.header);
        settle();
        if (c.screen.empty()) {
            EXPECT_EQ(top(), home);
            EXPECT_TRUE(homeRecords().empty());
            continue;
        }
        auto list = std::dynamic_pointer_cast<NUV_NewsListBaseViewController>(top());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->className(), c.screen);
        EXPECT_EQ(list->reqFunType, c.type);
        EXPECT_EQ(list->title().value_or(""), c.title);
        EXPECT_TRUE(list->hidesBottomBarWhenPushed());
        ASSERT_EQ(homeRecords().size(), 1u);
        EXPECT_EQ(homeRecords()[0].id, c.event);
        EXPECT_EQ(homeRecords()[0].label, c.title);
    }
    // The clickable header reaches the page through its own tap.
    back();
    ASSERT_TRUE(ui::drive::tap(*home->card(HomeCardKind::NewsLive).header));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<TavLiveNewsListViewController>(top()));
}

TEST_F(HomeCardTapsTest, AnAdvertLogsItsTitleThenGoesThroughTheDispatch) {
    showHome();
    ASSERT_TRUE(home->adRollingView);
    // The station's first advert is a web page with its bar.
    const Value advert = home->card(HomeCardKind::AdBanner).entry["itemList"][size_t{0}];
    ASSERT_EQ(advert["functionCode"].asString(), "NUV_WebPageWithHead");
    // Tapped as a person would, on the carousel's centred page.
    ASSERT_TRUE(ui::drive::tap(*home->adRollingView));
    settle();
    auto records = homeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, "home009");
    EXPECT_EQ(records[0].label, "热门活动");
    // The label is the same fixed text for the advert, while its own title travels in the
    // attributes.
    EXPECT_EQ(records[0].attributes, (platform::ValueDictionary{{"广告标题", advert["title"]}}));
    auto page = std::dynamic_pointer_cast<NUV_WebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->urlPath, advert["webUrl"].asString());
    EXPECT_FALSE(page->bNavigationBarHide);

    // An advert whose key opens the account-opening kit.
    back();
    // The entry is made up here, so the result depends on the functionCode passed in and not on
    // what the station's adverts hold.
    home->tavAdRollingViewDidClickAtIndex(0, Value::dictionary({{"title", "开户"}, {"functionCode", "UQ_KaiHu"}}));
    settle();
    records = homeRecords();
    // Two events come from one tap: the advert's own first, then the one logged on the way to
    // account opening. Their order shows that the advert is logged before the dispatch runs.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, "home009");
    EXPECT_EQ(records[0].attributes, (platform::ValueDictionary{{"广告标题", Value("开户")}}));
    EXPECT_EQ(records[1].id, "home003");
    // This screen is presented over the page and not pushed, so it is looked for on home and not
    // through top().
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::AccountOpeningViewController>(home->presentedViewController()));
}

TEST_F(HomeCardTapsTest, ACoursePictureOpensTheLocalTemplateAndARowTheStationPage) {
    showHome();
    // The template page is one of the bundle's trade pages.
    EXPECT_TRUE(platform::Bundle::main()->pathForResource(TavHomePageViewController::kCourseTemplatePage, ""));
    // The second id holds a double quote, a single quote and a closing parenthesis; pasted raw
    // between quotes it would end the argument early and change the script.
    for (const std::string id : {"1001", "10\"01'); alert('x"}) {
        SCOPED_TRACE(id);
        back();
        home->tavCourceBannerRolViewDidClickAtImage(0, Value::dictionary({{"title", "新手入门"}, {"srcUrl", id}}));
        settle();
        auto page = std::dynamic_pointer_cast<TavServiceHallWebController>(top());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->navigationBarTitle, "新手入门");
        EXPECT_EQ(page->fileName, "trade/views/fx/llxkt/ztlbmb.html");
        EXPECT_TRUE(page->urlPath.empty());
        // The id stays one string argument, whatever quotes it holds.
        EXPECT_EQ(page->jsCommands_onLoad,
                  std::vector<std::string>{"setLanLanKeTangMuBanId(" + platform::scriptLiteral(id) + ")"});
        EXPECT_TRUE(page->canShare());
        EXPECT_TRUE(page->imageClickEnable());
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        ASSERT_EQ(homeRecords().size(), 1u);
        EXPECT_EQ(homeRecords()[0].id, "home013");
    }
    // The loop above compares against scriptLiteral itself and would accept whatever form it gave;
    // this pins the form down for a plain id: 1001 becomes the same digits in double quotes.
    EXPECT_EQ(platform::scriptLiteral("1001"), "\"1001\"");

    back();
    const Value course = home->card(HomeCardKind::Course).entry["itemList"][size_t{0}];
    // A row hands over both the course and the class tapped, unlike a picture, which hands over
    // one entry.
    home->tavCourseBannerRolViewDidClickAtIndex(0, course, course["classList"][size_t{0}]);
    settle();
    auto page = std::dynamic_pointer_cast<TavServiceHallWebController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->navigationBarTitle, "新手入门");
    // If the server manager has no address for 5, the expected text becomes
    // "?activity/kaihu.html", so the lack shows up as a failed comparison instead of an exception.
    EXPECT_EQ(page->urlPath,
              NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5).value_or("?") + "activity/kaihu.html");
    EXPECT_TRUE(page->canShare());
    EXPECT_TRUE(page->imageClickEnable());
    ASSERT_EQ(homeRecords().size(), 1u);
    EXPECT_EQ(homeRecords()[0].id, "home014");
}

TEST_F(HomeCardTapsTest, FeedbackAsksANewUserToRegisterFirst) {
    showHome();
    tapServiceButton(home->bottomButton0);
    auto registration = std::dynamic_pointer_cast<NUV_RegisterViewController>(top());
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->registerDelegate.lock(),
              std::dynamic_pointer_cast<NUV_RegisterViewControllerDelegate>(home));
    EXPECT_FALSE(registration->bTradeInput);
    EXPECT_TRUE(registration->hidesBottomBarWhenPushed());
    // Being sent to register does not count as opening feedback: home015 is logged only in the
    // second half, once an identifier is set.
    EXPECT_TRUE(homeRecords().empty());

    back();
    // The page stays as it was built; the same button now leads elsewhere, so the identifier is
    // read at the time of the tap.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    tapServiceButton(home->bottomButton0);
    auto form = std::dynamic_pointer_cast<TavFeedbackViewController>(top());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->hidesBottomBarWhenPushed());
    ASSERT_EQ(homeRecords().size(), 1u);
    EXPECT_EQ(homeRecords()[0].id, "home015");
    EXPECT_EQ(homeRecords()[0].label, "意见反馈");
}

TEST_F(HomeCardTapsTest, TheHotlineAsksOnOlderSystemsAndDialsAtOnceOnNewerOnes) {
    showHome();
    platform::Device::setSystemVersion("10.1");
    tapServiceButton(home->bottomButton1);
    ASSERT_EQ(alerts().size(), 1u);
    const auto shown = texts(*alerts()[0]);
    EXPECT_TRUE(has(shown, "客服电话：95500"));
    EXPECT_TRUE(has(shown, "您确定要拨打电话?"));
    EXPECT_TRUE(dialled.empty());
    // The event belongs to the tap, not to the call: it is already there while the alert waits for
    // an answer and nothing has been dialled.
    ASSERT_EQ(homeRecords().size(), 1u);
    EXPECT_EQ(homeRecords()[0].id, "home016");
    // A second alert is dropped while the first is up.
    home->callToHotline();
    settle();
    EXPECT_EQ(alerts().size(), 1u);
    auto confirm = std::dynamic_pointer_cast<ui::Button>(alerts()[0]->viewWithTag(NUV_AlertView::kRightButtonTag));
    ASSERT_TRUE(confirm);
    // The confirm pointer keeps the button alive through the action, even though the alert leaves
    // the window as a result.
    alerts()[0]->buttonAction(*confirm);
    settle();
    EXPECT_TRUE(alerts().empty());
    // One entry after two requests: the dropped alert left no second call behind it.
    EXPECT_EQ(dialled, std::vector<std::string>{"tel://95500"});

    // Cancelling dials nothing.
    home->callToHotline();
    settle();
    ASSERT_EQ(alerts().size(), 1u);
    auto cancel = std::dynamic_pointer_cast<ui::Button>(alerts()[0]->viewWithTag(NUV_AlertView::kLeftButtonTag));
    ASSERT_TRUE(cancel);
    alerts()[0]->buttonAction(*cancel);
    settle();
    // Still the single entry from the confirmed call above, as dialled is not cleared within a
    // test.
    EXPECT_EQ(dialled.size(), 1u);

    // The version changes while the page is up and the next request already skips the alert, so it
    // is looked up on each call.
    platform::Device::setSystemVersion("11.0");
    home->callToHotline();
    settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(dialled, (std::vector<std::string>{"tel://95500", "tel://95500"}));
}

TEST_F(HomeCardTapsTest, AHotlineWithoutANumberDialsTheConfiguredOne) {
    showHome(
        {{card("BottomShortcutMenu", {serviceItem("意见反馈", "NUV_Feedback"), serviceItem("客服热线", "UQ_KeFu")})}});
    // Set after the page is shown, so the number has to be read at the tap. It differs from the
    // 95500 dialled in the test above, so that number turning up here would fail.
    NUV_SettingManager::shareInstance()->sServiceHotline = "95555";
    platform::Device::setSystemVersion("11.0");
    tapServiceButton(home->bottomButton1);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(dialled, std::vector<std::string>{"tel://95555"});
}

TEST_F(HomeCardTapsTest, TheCardsFollowATurnMadeWhileAnotherScreenCoveredThePage) {
    // Must come before showHome, so that the page is first laid out at the landscape width of 667
    // and not at 375.
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    showHome();
    ASSERT_FALSE(home->placedCards().empty());
    EXPECT_EQ(home->placedCards().front()->frame().size.width, 667);
    // The shortcut editor stands upright only: presenting it turns the interface upright, and its closing turns it
    // back to the side the device is held; the page follows both turns made while the editor covered it.
    home->functionhandleWithDic(Value::dictionary({{"functionCode", "UQ_SM_ZDY"}}));
    settle();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(home->presentedViewController());
    ASSERT_TRUE(navigation);
    // Proves that the turn upright took place; without it the cards could still be 667 wide from
    // their first layout and the checks below would show nothing.
    EXPECT_EQ(ui::Screen::main().bounds().size.width, 375);
    navigation->dismissViewControllerAnimated(false);
    settle();
    // The screen must be back at 667 before the cards are measured, otherwise a wrong card width
    // could not be told from a missing turn.
    ASSERT_EQ(ui::Screen::main().bounds().size.width, 667);
    for (const auto& card : home->placedCards()) EXPECT_EQ(card->frame().size.width, 667);
    // The button ends 15 points short of the right edge, at 652. Left over from the upright width
    // it would end at 360, so this catches contents not laid out again inside a card of the right
    // width.
    EXPECT_EQ(home->bottomButton1->frame().maxX(), 667 - 15);
}
