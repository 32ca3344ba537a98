// The bar: the date, the search field and the message button with the unread badge of message types 2 and 3.

#include "home/TavHomePageViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "messages/NUV_MessageNumManager.h"
#include "messages/NUV_MsgServicePushCountData.h"
#include "messages/NUV_MsgServicePushCountRes.h"
#include "messages/NUV_MsgServicePushListRes.h"
#include "messages/centre/UQ_MeMessageCenterController.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/BadgeCounter.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>
#include <limits>

namespace ui = platform::ui;
using platform::Rect;

namespace {

// The same numbers go out as text in sendMessageCenterRequest and select the read counts, so they
// have to change together.
constexpr int64_t kTypeAnnouncements = 2;
constexpr int64_t kTypeNewShares = 3;

} // namespace

void TavHomePageViewController::createNavBarView() {
    // The search view is made once and kept, while both side items are made anew on each call.
    if (!navTitleView_) navTitleView_ = createNavSearchView();
    navigationItem()->setTitleView(navTitleView_);
    creatNavigationBarLeftItems();
    creatNavigationBarRightItems();
}

std::shared_ptr<ui::View> TavHomePageViewController::createNavSearchView() {
    using design_scale::scaled;
    const double W = ui::Screen::main().bounds().size.width;
    // The field takes the screen width less the scaled margins: if scaling changed nothing, a 375
    // wide screen would give 375 - 51 - 107 = 217.
    auto container = ui::View::create(Rect(scaled(25), 0, W - scaled(51) - scaled(107), 30));
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(container->bounds());
    button->setBackgroundColor(NUV_Skin::color("HomeNav_Color_ButtonBackground"));
    button->layer()->setCornerRadius(15);
    button->setTag(kSearchButtonTag);
    button->addTarget(sharedAs<TavHomePageViewController>(), &TavHomePageViewController::searchAction,
                      ui::ControlEventTouchUpInside);
    container->addSubview(button);
    button->addSubview(ui::ImageView::create(platform::Image::named("search_icon")));
    // back() is the icon just added; adding the label first would give this frame to the label.
    button->subviews().back()->setFrame(Rect(10, 10, 10, 10));
    auto label = ui::Label::create(Rect(25, 7, 130, 16));
    // The page's own text, in the app's language.
    label->setText(NUV_LocalizedText("home_SearchPlaceholder"));
    if (auto color = NUV_Skin::color("HomeNav_TextColor_Downed")) label->setTextColor(*color);
    label->setTextAlignment(platform::TextAlignment::Left);
    label->setFont(platform::Font::systemFont(12));
    button->addSubview(label);
    return container;
}

void TavHomePageViewController::creatNavigationBarLeftItems() {
    // Pushed over another page ("发现" of the framework home), the page goes back where the date would be.
    if (auto navigation = navigationController();
        navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() != this) {
        navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(makeBackButton()));
        return;
    }
    // Reached when the page is the root of its stack, or has no navigation controller or an empty
    // stack. The text is taken once here, so a new day shows when the left item is made again.
    auto label = NUV_Category::nuv_createLable(Rect(0, 0, 75, 44), getCurrentDateAndWeekDay(),
                                               platform::TextAlignment::Left, platform::Font::systemFont(12),
                                               NUV_Skin::color("Gen_Label_Text_level2"), std::nullopt);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(label));
}

std::string TavHomePageViewController::getCurrentDateAndWeekDay() {
    // One reading of the clock serves both parts, so the date and the weekday cannot fall on
    // different sides of midnight. The fifth of March gives "03.05", a space and the weekday.
    const platform::Date now = platform::Clock::now();
    return platform::DateFormatter::format(now, "MM.dd") + " " + getWeekDayFromDate(now);
}

std::string TavHomePageViewController::getWeekDayFromDate(platform::Date date) {
    // "星期日" to "星期六", in the app's language.
    const int weekday = platform::Calendar::components(date, platform::Clock::localTimeZone()).weekday;
    // The number becomes part of the text's key: weekday 1 looks up "home_Weekday_1" and 7
    // "home_Weekday_7". A number outside that range gives no weekday, which leaves the date with a
    // trailing space.
    return weekday >= 1 && weekday <= 7 ? NUV_LocalizedText("home_Weekday_" + std::to_string(weekday)) : "";
}

// Each call makes a new button, bar item and badge and replaces the members that held the old
// ones. Later count updates therefore reach the newest badge, and a caller should put the returned
// item in the bar.
std::shared_ptr<ui::BarButtonItem> TavHomePageViewController::msgButton() {
    messageBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    messageBtn->setFrame(Rect(0, 0, 21, 21));
    messageBtn->setImage(platform::Image::named("message_center"), ui::ControlStateNormal);
    messageBtn->addTarget(sharedAs<TavHomePageViewController>(), &TavHomePageViewController::msgButtonClick,
                          ui::ControlEventTouchUpInside);
    msgButtonItem = ui::BarButtonItem::createWithCustomView(messageBtn);
    // The badge is attached to the button, so the button has to exist first.
    badgeView = BadgeCounter::create(std::static_pointer_cast<ui::View>(messageBtn), 0);
    badgeView->scaleCircleSizeBy(0.48);
    badgeView->moveCircleByX(5, -2);
    badgeView->setCount(0);
    badgeView->setCountLabelFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Eight"), NUV_Skin::FontSize("FontSize_5")));
    return msgButtonItem;
}

void TavHomePageViewController::creatNavigationBarRightItems() {
    // Either branch calls msgButton once; a second call would leave messageBtn and badgeView
    // pointing at a button other than the one in the bar.
    if (!platform::Device::systemVersionAtLeast("7.0")) {
        navigationItem()->setRightBarButtonItems({msgButton()});
        return;
    }
    navigationItem()->setRightBarButtonItems({msgButton(), ui::BarButtonItem::fixedSpace(design_scale::scaled(15))});
}

void TavHomePageViewController::searchAction() {
    UQ_BaiduManager::setBaiduEventWithLogString("home001", "首页搜索");
    sendData(platform::Value(), 3, 7);
}

// Each type keeps its last unread count until its own reply comes: a call that fails leaves its part of the badge.
void TavHomePageViewController::sendMessageCenterRequest() {
    const std::string& identifier = NUV_SettingManager::shareInstance()->sIdentifierId();
    // A user without an identifier is asked for as "0", so the requests are sent in that case too.
    const std::string user = identifier.empty() ? "0" : identifier;
    // The two types use different requests, and their replies come separately and in either order.
    // URLDataReceiverDidFinish tells them apart by the class of the reply's data: a count reply is
    // type 2, a list reply type 3.
    NUV_BaseDataControl::sendNUV_MsgServicePushCountReq("2", user, this);
    NUV_BaseDataControl::sendNUV_MsgServicePushListReq("3", user, 0, 10, this);
}

void TavHomePageViewController::msgButtonClick() {
    // The parts are cleared along with the sum. If only the sum were reset, the next reply for one
    // type would add the other type's old count back in.
    totalMessageNum = 0;
    unreadType2_ = 0;
    unreadType3_ = 0;
    // The badge exists only after msgButton has run.
    if (badgeView) badgeView->setCount(0);
    UQ_BaiduManager::setBaiduEventWithLogString("home002", "消息中心");
    auto centre = UQ_MeMessageCenterController::create();
    centre->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(centre, false);
}

// Each type's unread count is clamped at 0 before the sum, so a read count above one type's total does not eat
// into the other type's, whichever reply comes first.
void TavHomePageViewController::unreadReplyArrived(int64_t unread, int64_t type) {
    (type == kTypeAnnouncements ? unreadType2_ : unreadType3_) = std::max<int64_t>(unread, 0);
    // A server total near the integer's limit saturates instead of wrapping into a negative badge.
    if (__builtin_add_overflow(unreadType2_, unreadType3_, &totalMessageNum))
        totalMessageNum = std::numeric_limits<int64_t>::max();
}

namespace {
// The total a reply gives less what the user has read; saturates where a server total is out of range.
int64_t unreadOf(int64_t total, int64_t read) {
    int64_t unread = 0;
    // Overflow needs operands of opposite sign, so the sign of total tells the direction: a
    // negative total means far below zero and gives 0, otherwise the result is the maximum. An
    // ordinary negative passes through: total 5 and read 7 return -2, which unreadReplyArrived
    // raises to 0.
    if (__builtin_sub_overflow(total, read, &unread)) return total < 0 ? 0 : std::numeric_limits<int64_t>::max();
    return unread;
}
} // namespace

void TavHomePageViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    // The base class sees the reply first, and sees a null one too; the null check guards only
    // this page's own handling.
    TavBaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    // The result is not needed: a quote or new-share reply matches neither message class below, so
    // it leaves the unread counts alone.
    handleFeedReply(*reply);
    auto& readCounts = NUV_MessageNumManager::getInstance();
    if (auto list = reply->dataAs<NUV_MsgServicePushListRes>()) {
        // For type 3 the list's total_num is used, not the number of rows received, so the page
        // size of the request does not limit the badge. An error code leaves the previous count
        // standing.
        if (list->errCode == 0)
            unreadReplyArrived(unreadOf(platform::text::integerValue(list->total_num.value_or("")),
                                        readCounts.readNumOfMessageCenterList(kTypeNewShares)),
                               kTypeNewShares);
    } else if (auto count = reply->dataAs<NUV_MsgServicePushCountRes>()) {
        // The first sms entry alone carries the count. A missing or empty list, or a null first
        // entry, is treated like an error and changes nothing.
        if (count->errCode == 0 && count->sms && !count->sms->empty() && count->sms->front())
            unreadReplyArrived(unreadOf(platform::text::integerValue(count->sms->front()->total_num.value_or("")),
                                        readCounts.readNumOfMessageCenterList(kTypeAnnouncements)),
                               kTypeAnnouncements);
    }
    if (totalMessageNum < 1) totalMessageNum = 0;
    // Runs for any reply that is not null, feed replies included, so a badge that msgButton has
    // just remade at 0 shows the kept count again after the next reply.
    if (badgeView) badgeView->setCount(totalMessageNum);
}
