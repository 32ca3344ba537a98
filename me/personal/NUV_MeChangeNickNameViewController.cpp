#include "me/personal/NUV_MeChangeNickNameViewController.h"

#include "account/NUV_PersonalInfoData.h"
#include "account/NUV_UserInFoDownLoadRes.h"
#include "account/NUV_UserInFoPostRes.h"
#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "shell/NavigationBarIcons.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

#include <sstream>

APP_REGISTER_CLASS(NUV_MeChangeNickNameViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;

namespace {

bool allowedCharacter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'_' || (unit >= 0x4E00 && unit <= 0x9FA5);
}

platform::Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::blackColor()); }

} // namespace

std::vector<std::string> NUV_MeChangeNickNameViewController::sensitiveWords() {
    std::vector<std::string> words;
    auto text = platform::files::readText(NUV_FileHandle::nuv_getMainbundlePathWithFileName(kSensitiveWordFile));
    if (!text) return words;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::string word = platform::text::trimming(line);
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

std::optional<std::string> NUV_MeChangeNickNameViewController::checkNickName(const std::string& name,
                                                                             const std::vector<std::string>& words) {
    if (name.empty()) return NUV_LocalizedText("Me_NameCanNotEmpty");
    if (platform::text::length(name) > kMaxLength)
        return platform::text::format(NUV_LocalizedText("Me_NameLengthTooLong"), int64_t(kMaxLength));
    if (name.find(' ') != std::string::npos) return NUV_LocalizedText("Me_NoSpace");
    for (char16_t unit : platform::text::toUtf16(name))
        if (!allowedCharacter(unit)) return NUV_LocalizedText("Me_NickNameContain");
    for (const auto& word : words)
        if (name.find(word) != std::string::npos) return NUV_LocalizedText("Me_SensitiveWord");
    return std::nullopt;
}

void NUV_MeChangeNickNameViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("ME_ChangeNickName"));
    createUI(Rect(0, scaled(20), view()->bounds().size.width, scaled(45)));
}

void NUV_MeChangeNickNameViewController::createUI(const Rect& frame) {
    view()->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<NUV_MeChangeNickNameViewController>(), &NUV_MeChangeNickNameViewController::hideKeyBoard);
    view()->addGestureRecognizer(tap);

    nickNameTextField_ = ui::TextField::create(frame);
    nickNameTextField_->setFont(platform::Font::systemFont(scaled(15)));
    nickNameTextField_->setLeftView(ui::View::create(Rect(0, 0, scaled(10), frame.size.height)));
    nickNameTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    nickNameTextField_->setBackgroundColor(NUV_Skin::color("Me_Color_FeedBack_TextViewBackground"));
    nickNameTextField_->setClearButtonMode(ui::TextFieldViewMode::Always);
    nickNameTextField_->setTextColor(skinColor("Me_FontColor_FeedBack_TextViewInput"));
    const std::string name = infoData_ ? infoData_->NAME.value_or("") : std::string();
    nickNameTextField_->setPlaceholder(name.empty() || name == kNotSet ? std::string(kPlaceholder) : name);
    // The hint's colour, readable on the night ground as well.
    nickNameTextField_->setPlaceholderColor(NUV_Skin::color("Me_Color_SysSet_KlineCustom_FootViewFont"));
    nickNameTextField_->setDelegate(sharedAs<ui::TextFieldDelegate>());
    view()->addSubview(nickNameTextField_);

    hintLabel_ = ui::Label::create(Rect(scaled(10), frame.maxY(), view()->bounds().size.width, scaled(50)));
    hintLabel_->setText(NUV_LocalizedText("ME_NickNameMessage"));
    hintLabel_->setFont(platform::Font::systemFont(scaled(13)));
    hintLabel_->setTextAlignment(platform::TextAlignment::Left);
    hintLabel_->setTextColor(skinColor("Me_Color_SysSet_KlineCustom_FootViewFont"));
    view()->addSubview(hintLabel_);

    std::weak_ptr<NUV_MeChangeNickNameViewController> weak = sharedAs<NUV_MeChangeNickNameViewController>();
    auto confirm = ui::BarButtonItem::createWithTitle(NUV_LocalizedText("nuv_Confirm"), ui::BarButtonItemStyle::Plain,
                                                      [weak](ui::BarButtonItem&) {
                                                          if (auto self = weak.lock()) self->saveButtonClick();
                                                      });
    // In the text colour of the bar it stands on: dark on the plain light bar by day, light at night.
    confirm->setTintColor(
        NUV_Skin::color(navigation_bar_icons::titleColorKey(*this)).value_or(platform::Color::blackColor()));
    navigationItem()->setRightBarButtonItem(confirm);
}

void NUV_MeChangeNickNameViewController::hideKeyBoard() {
    if (nickNameTextField_) nickNameTextField_->resignFirstResponder();
}

void NUV_MeChangeNickNameViewController::saveButtonClick() {
    const std::string name = nickNameTextField_->text();
    if (auto message = checkNickName(name, sensitiveWords())) {
        showWarningAlertView(NUV_LocalizedText("nuv_WarmAlertTitle"), *message, nullptr,
                             int64_t(platform::TextAlignment::Center), std::nullopt, NUV_LocalizedText("nuv_OK"),
                             kWarningAlertTag);
        return;
    }
    if (!infoData_) return;
    pendingName_ = name;
    NUV_BaseDataControl::sendUserInFoPostReq(name, infoData_->fundId.value_or(""), infoData_->userId,
                                             infoData_->MOBILEDID.value_or(""), this);
}

void NUV_MeChangeNickNameViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply) return;
    if (auto update = reply->dataAs<NUV_UserInFoPostRes>()) {
        if (update->status != 0 || !infoData_) return;
        // The name is the user's only once the server has it.
        if (pendingName_) infoData_->NAME = *pendingName_;
        pendingName_.reset();
        NUV_BaseDataControl::sendUserInFoDownLoadReq(infoData_->userId, this);
    } else if (reply->dataAs<NUV_UserInFoDownLoadRes>()) {
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    }
}
