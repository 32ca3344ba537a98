#include "account/TavNickNameViewController.h"

#include "account/Tav_ThirdUpdateRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(TavNickNameViewController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

// These keys live in the numbered skin tables only.
platform::Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::grayColor()); }

} // namespace

void TavNickNameViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle("昵称设置");
    std::weak_ptr<TavNickNameViewController> weak = sharedAs<TavNickNameViewController>();
    navigationItem()->setRightBarButtonItem(
        ui::BarButtonItem::createWithTitle(std::string("完成"), ui::BarButtonItemStyle::Done, [weak](auto&) {
            if (auto self = weak.lock()) self->rightBarButtonClick();
        }));
    view()->setBackgroundColor(skinColor("General_View_BG_Color"));
    const double W = view()->bounds().size.width;
    // The layout: the field on a band across the screen, the rule under it.
    auto band = ui::View::create(Rect{-1, 15, W + 2, 50});
    band->setBackgroundColor(skinColor("Lanlan_View_Background"));
    band->layer()->setBorderWidth(0.5);
    band->layer()->setBorderColor(skinColor("General_Seperator"));
    band->layer()->setMasksToBounds(true);
    view()->addSubview(band);
    auto field = ui::TextField::create(Rect{16, 15, W - 32, 50});
    field->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 16));
    field->setTextColor(skinColor("Gen_Label_Text_level1"));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setPlaceholder("请输入昵称");
    field->setPlaceholderColor(skinColor("Gen_Label_Text_level2"));
    field->setText(NUV_SettingManager::shareInstance()->sUserName);
    view()->addSubview(field);
    auto tips = ui::Label::create(Rect{16, 73, W - 32, 20});
    tips->setText("2-16个字符，可由中文、英文或数字组成");
    tips->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    tips->setTextColor(skinColor("Gen_Label_Text_level2"));
    view()->addSubview(tips);
    nickNameTextField = field;
    tipsLabel = tips;
    separatorLine = band;
}

void TavNickNameViewController::rightBarButtonClick() {
    auto field = nickNameTextField.lock();
    if (!field) return;
    field->resignFirstResponder();
    const std::string nickName = field->text();
    const size_t length = platform::text::length(nickName);
    if (length < kMinLength || length > kMaxLength) {
        showAlertView("提示", "昵称由2-16个中文、英文或数字组成，请重新输入！", nullptr, 1, std::nullopt, "确定",
                      kRuleAlertTag);
        return;
    }
    NUV_BaseDataControl::sendThirdAccountUpdateReq(NUV_SettingManager::shareInstance()->sUserId,
                                                   platform::Value::dictionary({{"nick_name", nickName}}), this);
}

void TavNickNameViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    if (alertView.tag() == kSavedAlertTag) {
        pop();
        return;
    }
    TavBaseViewController::alertViewOK(texts, alertView);
}

void TavNickNameViewController::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    if (alertView.tag() == kSavedAlertTag) pop();
}

void TavNickNameViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    TavBaseViewController::URLDataReceiverDidFinish(reply);
    auto update = reply ? reply->dataAs<Tav_ThirdUpdateRes>() : nullptr;
    if (!update) return;
    if (update->errCode == "0")
        showAlertView("提示", "昵称修改成功！", nullptr, 1, std::nullopt, "确定", kSavedAlertTag);
    else
        UQ_ShowMessage::showAutoDisappearAlertView(*this, update->errMsg);
}

void TavNickNameViewController::pop() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
