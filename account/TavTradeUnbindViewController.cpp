/*
 * Builds the bound-account card and runs the unbinding as a chain of alert, request and alert. The
 * button raises the confirm alert, whose OK sends the profile update. The reply then either
 * empties the stored fund account and raises the done alert, or shows the server's message. Both
 * alerts report to this object, so their tags alone tell the callbacks which step is being
 * answered.
 */
#include "account/TavTradeUnbindViewController.h"

#include "account/Tav_ThirdUpdateRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(TavTradeUnbindViewController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

// Grey stands in when the skin has no colour for the key, so the text always gets a colour.
std::shared_ptr<ui::Label> label(const Rect& frame, const std::string& text, const char* colorKey, double size) {
    auto made = ui::Label::create(frame);
    made->setText(text);
    made->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", size));
    // These keys live in the numbered skin tables only.
    made->setTextColor(NUV_Skin::color(colorKey).value_or(platform::Color::grayColor()));
    return made;
}

} // namespace

void TavTradeUnbindViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle("已绑定账号");
    const double W = view()->bounds().size.width;
    // The layout: a card with the account's name and number, the tip below it, the button under the tip.
    auto content = ui::View::create(Rect{0, 15, W, 100});
    UQ_Skin::setUq_backgroundColorCollector(*content, UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    content->addSubview(label(Rect{15, 10, 80, 40}, "户名", "Gen_Label_Text_level2", 15));
    content->addSubview(label(Rect{15, 50, 80, 40}, "资金账号", "Gen_Label_Text_level2", 15));
    // The values start at x 100 and end 15 short of the card's right edge, hence W - 115: 260 wide
    // on a 375-wide view. The dashes stay for a value the settings don't hold.
    auto name = label(Rect{100, 10, W - 115, 40}, "--", "Gen_Label_Text_level1", 15);
    auto number = label(Rect{100, 50, W - 115, 40}, "--", "Gen_Label_Text_level1", 15);
    content->addSubview(name);
    content->addSubview(number);
    view()->addSubview(content);
    auto tips = label(Rect{15, 125, W - 30, 20}, "解绑后将无法使用资金账号同步自选股", "Gen_Label_Text_level2", 13);
    view()->addSubview(tips);
    auto button = NUV_Category::nuv_createButton(Rect{15, 170, W - 30, 44}, 0, sharedAs<TavTradeUnbindViewController>(),
                                                 &TavTradeUnbindViewController::onConfirmButtonClick);
    button->setTitle("解绑", ui::ControlStateNormal);
    button->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    UQ_Skin::setUq_backgroundColorCollector(*button, UQ_SkinCollector::colorCollector("HangQing_FontColor_SegmentSel"));
    button->layer()->setCornerRadius(6);
    view()->addSubview(button);

    // These fields are weak: the view tree has to own the views by the time the locals go, so they
    // are filled after the addSubview calls.
    contentView = content;
    accountNameLabel = name;
    fundNumberLabel = number;
    tipsLabel = tips;
    clickButton = button;
    auto settings = NUV_SettingManager::shareInstance();
    if (!settings->realName.empty()) name->setText(settings->realName);
    if (!settings->sFundId.empty()) number->setText(settings->sFundId);
}

void TavTradeUnbindViewController::onConfirmButtonClick(ui::Button&) {
    showAlertView("提示", "确定要解除绑定资金账号吗？", nullptr, 1, "取消", "解绑", kConfirmAlertTag);
}

// Alerts with another tag belong to the base class. This object is passed as the receiver, so the
// answer arrives in URLDataReceiverDidFinish.
void TavTradeUnbindViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    if (alertView.tag() != kConfirmAlertTag) {
        TavBaseViewController::alertViewOK(texts, alertView);
        return;
    }
    NUV_BaseDataControl::sendThirdAccountUpdateReq(NUV_SettingManager::shareInstance()->sUserId,
                                                   platform::Value::dictionary({{"user_bacc", "-1"}}), this);
}

// Cancelling the confirm alert sends nothing and leaves the screen too.
void TavTradeUnbindViewController::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    if (alertView.tag() == kConfirmAlertTag || alertView.tag() == kDoneAlertTag) pop();
}

// The base class sees every reply first. One that yields no Tav_ThirdUpdateRes ends here without a
// message; errCode is text, so success is the string "0".
void TavTradeUnbindViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    TavBaseViewController::URLDataReceiverDidFinish(reply);
    auto update = reply ? reply->dataAs<Tav_ThirdUpdateRes>() : nullptr;
    if (!update) return;
    if (update->errCode == "0") {
        // Emptied only once the server has agreed, so a refused request leaves the stored number
        // as it was.
        NUV_SettingManager::shareInstance()->sFundId.clear();
        showAlertView("提示", "资金账号解绑成功！", nullptr, 1, std::nullopt, "确定", kDoneAlertTag);
    } else {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, update->errMsg);
    }
}

// Does nothing when the screen is in no navigation controller.
void TavTradeUnbindViewController::pop() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
