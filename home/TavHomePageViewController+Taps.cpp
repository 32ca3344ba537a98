// Taps on the cards other than the grid and the notice: the news headers, the adverts, the courses and the two
// service buttons of the bottom card (feedback and the hotline with its alert).

#include "home/TavHomePageViewController.h"

#include "account/RegisterScreenSetup.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/feedback/TavFeedbackViewController.h"
#include "net/NUV_ServerManager.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "platform/core/Device.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/TavServiceHallWebController.h"
#include "widgets/NUV_AlertView.h"

namespace ui = platform::ui;
using platform::Value;

namespace {

// These tags match the literal 0 and 1 that createFeedBackViewCard passes to makeServiceButton. A
// button's action therefore follows its place in the card's "itemList", first feedback and then
// the hotline, whatever title the item carries. Change both places together.
constexpr int64_t kFeedbackButtonTag = 0;
constexpr int64_t kHotlineButtonTag = 1;

// A missing field or one of another type gives empty text; a number is not converted.
std::string text(const Value& value) { return value.isString() ? value.asString() : std::string(); }

} // namespace

void TavHomePageViewController::onHeaderViewDidClick(TavTitleHeaderView& header) {
    if (!header.infoDic) return;
    // The row is found from the header's own entry, not from its tag. A known kind may still have
    // no tap: in the table only the two news rows carry one, so a course header ends here.
    const HomeCardRow* row = cardRow(text((*header.infoDic)["cardType"]));
    if (!row || !row->tap) return;
    const HomeHeaderTap& tap = *row->tap;
    UQ_BaiduManager::setBaiduEventWithLogString(tap.event, tap.title);
    auto list = tap.makeList();
    list->reqFunType = tap.listKind;
    list->setTitle(std::string(tap.title));
    pushHidingBottomBar(list);
}

// The index is not needed: the advert's own entry is logged by title and handed to the dispatcher,
// which reads the function key from it.
void TavHomePageViewController::tavAdRollingViewDidClickAtIndex(int64_t, const Value& info) {
    UQ_BaiduManager::setBaiduEventWithLogStringWithEventWithDictionary("home009", "热门活动",
                                                                       {{"广告标题", Value(text(info["title"]))}});
    functionhandleWithDic(info);
}

void TavHomePageViewController::tavCourceBannerRolViewDidClickAtImage(int64_t, const Value& info) {
    UQ_BaiduManager::setBaiduEventWithLogString("home013", "澜澜小课堂");
    auto page = TavServiceHallWebController::create();
    page->navigationBarTitle = text(info["title"]);
    // An image tap opens a page named by file and passes the course's "srcUrl" to its script,
    // while a tap on a course row builds a web address from "srcUrl".
    page->fileName = kCourseTemplatePage;
    // The template id is the configuration's text: a string literal, whatever it holds.
    page->jsCommands_onLoad = {"setLanLanKeTangMuBanId(" + platform::scriptLiteral(text(info["srcUrl"])) + ")"};
    page->setCanShare(true);
    page->setImageClickEnable(true);
    pushHidingBottomBar(page);
}

void TavHomePageViewController::tavCourseBannerRolViewDidClickAtIndex(int64_t, const Value& course, const Value& page) {
    UQ_BaiduManager::setBaiduEventWithLogString("home014", "课程");
    const auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    // Without a base address the tap is logged but opens nothing. The two parts are joined as they
    // are, with no separator added, so one of them has to bring it; an empty "srcUrl" opens the
    // base itself.
    if (!base || base->empty()) return;
    auto screen = TavServiceHallWebController::create();
    screen->navigationBarTitle = text(course["title"]);
    screen->urlPath = *base + text(page["srcUrl"]);
    screen->setCanShare(true);
    screen->setImageClickEnable(true);
    pushHidingBottomBar(screen);
}

void TavHomePageViewController::onBottomButtonClickAction(ui::Button& button) {
    if (button.tag() == kFeedbackButtonTag) {
        // Without a recorded identifier the tap leads to registration and stops there: the user
        // has to tap feedback again afterwards. The feedback event is logged only when the
        // feedback screen really opens.
        if (!isRecordPhoneForAppTrade()) {
            registerAndLoginProcess();
            return;
        }
        UQ_BaiduManager::setBaiduEventWithLogString("home015", "意见反馈");
        pushHidingBottomBar(TavFeedbackViewController::create());
    } else if (button.tag() == kHotlineButtonTag) {
        UQ_BaiduManager::setBaiduEventWithLogString("home016", "客服热线");
        callToHotline();
    }
}

bool TavHomePageViewController::isRecordPhoneForAppTrade() const {
    // Judged only by the identifier held in the settings; no request is made.
    return !NUV_SettingManager::shareInstance()->sIdentifierId().empty();
}

void TavHomePageViewController::registerAndLoginProcess() {
    // The set-up may return null, and then the tap opens nothing.
    if (auto registration = RegisterScreenSetup::make(sharedAs<NUV_RegisterViewControllerDelegate>()))
        pushHidingBottomBar(registration);
}

// The number is the text the hotline button shows: the description of the bottom card's second item.
void TavHomePageViewController::callToHotline() {
    const Value& items = card(HomeCardKind::BottomShortcutMenu).entry["itemList"];
    // The item is taken by position, so a card with fewer than two items gives an empty number, as
    // does a description that is not text.
    const std::string number =
        items.arrayPtr() && items.arrayPtr()->size() > 1 ? text((*items.arrayPtr())[1]["description"]) : "";
    // Below 10.2 the page asks with its own alert and dials in alertViewOK; from 10.2 on it dials
    // at once. So 10.1 asks and 10.2 does not.
    if (!platform::Device::systemVersionAtLeast("10.2")) {
        // The alert may be dropped while another is up; the number is kept for the one that shows.
        if (!NUV_SupportFunManager::shareInstance()->bAlertViewShow) hotlineNumber_ = number;
        showServiceHotlineAlertView("客服电话：" + number, std::string("您确定要拨打电话?"), 1,
                                    NUV_LocalizedText("nuv_Cancel"), NUV_LocalizedText("nuv_CallNumber"),
                                    kHotlineAlertTag);
        return;
    }
    // An empty number falls back to the hotline in the settings.
    dial(number.empty() ? NUV_SettingManager::shareInstance()->sServiceHotline : number);
}

void TavHomePageViewController::dial(const std::string& number) { NUV_PublicMethod::openTelphone(number); }

void TavHomePageViewController::showServiceHotlineAlertView(
    const std::optional<std::string>& title, const std::optional<std::string>& message, int64_t labelTextAlignment,
    const std::optional<std::string>& buttonTitle, const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showAlertView(title.value_or(""), message, nullptr, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void TavHomePageViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    TavBaseViewController::alertViewOK(texts, alertView);
    // The tag keeps the page's other alerts from dialling. The number comes from the member kept
    // when the alert was raised, not from the texts passed in.
    if (alertView.tag() == kHotlineAlertTag) dial(hotlineNumber_);
}
