/*
 * Shows the account's rows and leads each tap to its flow: choosing an avatar, editing the
 * nickname, binding or unbinding the messaging account or the fund account. The shared settings
 * object is the source of what the rows show: each appearance queries the account, the reply is
 * copied into the settings, and a reload makes the rows read them again. Replies arrive at one
 * callback, which sorts them by type and passes those it does not know to the messaging account's
 * handler. Confirmed alerts likewise meet in one method, which goes by their tag.
 */
#include "me/personal/TavPersonalCenterViewController.h"

#include "account/TavNickNameViewController.h"
#include "account/TavSelectAvatarViewController.h"
#include "account/TavTradeUnbindViewController.h"
#include "account/Tav_ThirdQueryRes.h"
#include "account/Tav_ThirdUpdateRes.h"
#include "account/UQ_AccountManager.h"
#include "account/WXApiManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "foundation/UIImage+NUV_Category.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/HOLV_AlertView+Shortcut.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

APP_REGISTER_CLASS(TavPersonalCenterViewController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr const char* kTitle = "个人中心";
constexpr const char* kCellID = "cellID";
constexpr const char* kBound = "已绑定";
constexpr const char* kUnbound = "未绑定";
constexpr const char* kDefaultNickNamePrefix = "澄岳汇通";
constexpr const char* kExitMessage = "确定要退出当前账号？";
constexpr const char* kUserRemovedKey = "image";
constexpr const char* kExitButtonColor = "#2B6DE5";

platform::Color skinColor(const char* key) {
    // The keys live in the numbered skin tables only.
    return NUV_Skin::color(key).value_or(platform::Color::blackColor());
}

} // namespace

// --- Texts of the rows
// ---------------------------------------------------------------------------------------------------

std::string TavPersonalCenterViewController::maskText(const std::string& text) {
    // A number too short to hold the masked four units is shown as it stands.
    if (platform::text::length(text) < 7) return text;
    // Replaces units 3 to 6, so "abcdefghijk" becomes "abc****hijk". The range ends at 3 + 4 = 7,
    // which is why the test above asks for at least 7 units; a text of exactly 7 keeps just its
    // first three.
    return platform::text::replacingRange(text, platform::text::Range{3, 4}, "****");
}

std::string TavPersonalCenterViewController::getAccountPhoneNum() {
    return NUV_SettingManager::shareInstance()->sIdentifierId();
}

// Adds the last four units of an 11-unit mobile number to the prefix: start 7 and length 4 cover
// units 7 to 10. For another length, such as the empty number before the first query reply, the
// prefix stands alone.
std::string TavPersonalCenterViewController::genDefaultNickName() {
    const std::string& mobile = NUV_SettingManager::shareInstance()->sMobileId;
    const size_t length = platform::text::length(mobile);
    return kDefaultNickNamePrefix + (length == 11 ? platform::text::substring(mobile, 7, 4) : std::string());
}

// --- Screen
// --------------------------------------------------------------------------------------------------------------

void TavPersonalCenterViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText(kTitle));
    // The order has to agree with the row constants. fillDetail compares a title with
    // cellList[kNickNameRow] and its like, while the tap handler switches on the constants
    // themselves, so moving a title here alone would give a row the wrong detail and the wrong
    // action.
    cellList = {"头像", "昵称", "手机号码", "绑定微信账号", "绑定资金账号"};
    table_ = ui::TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    table_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table_->setBackgroundColor(platform::Color::clearColor());
    table_->setDataSource(sharedAs<ui::TableViewDataSource>());
    table_->setDelegate(sharedAs<ui::TableViewDelegate>());
    table_->setSeparatorColor(NUV_Skin::color("General_Seperator"));
    // The footer takes its width from the view's bounds at this moment and is kept from then on.
    table_->setTableFooterView(exitAreaView());
    view()->addSubview(table_);
    tableView = table_;
    // The answers to an authorisation reach this page through the delegate, so it has to be set
    // before sendAuthRequest runs.
    WXApiManager::sharedManager()->delegate = sharedAs<WXApiManagerDelegate>();
    userNickName = "澄小弟";
    // The photo path uses this picker without a null test, so it is made here and not on first
    // use.
    imagePickController = ui::ImagePickerController::create();
    imagePickController->setAllowsEditing(true);
    imagePickController->setPickerDelegate(sharedAs<ui::ImagePickerControllerDelegate>());
    imagePickDic.clear();
}

// Asking on each appearance, and not just once in viewDidLoad, brings the rows up to date when the
// user returns from a page pushed by one of them.
void TavPersonalCenterViewController::viewWillAppear(bool animated) {
    TavBaseViewController::viewWillAppear(animated);
    requestTavAccountInfo();
}

void TavPersonalCenterViewController::navItemClickBack(platform::Object*) {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void TavPersonalCenterViewController::requestTavAccountInfo() {
    const std::string& user = NUV_SettingManager::shareInstance()->sUserId;
    // Without a user id there is no account to ask for, and the rows go on showing what the
    // settings hold.
    if (!user.empty()) NUV_BaseDataControl::sendThirdAccountQueryReq(user, this);
}

const std::shared_ptr<ui::View>& TavPersonalCenterViewController::exitAreaView() {
    if (exitAreaView_) return exitAreaView_;
    const double W = view()->bounds().size.width;
    exitAreaView_ = ui::View::create(Rect(0, 0, W, kExitAreaHeight));
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // At a width of 390 the button is 390 - 60 = 330 wide with 30 free on either side. The radius
    // of 22 is just under half the height of 45, which makes the ends almost round.
    button->setFrame(Rect(30, 37, W - 60, 45));
    button->layer()->setCornerRadius(22);
    button->setTitle(NUV_LocalizedText("退出"), ui::ControlStateNormal);
    button->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    // The app's blue: white on the lighter blue the button once had was hard to read.
    button->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(kExitButtonColor));
    button->addTarget(sharedAs<TavPersonalCenterViewController>(), &TavPersonalCenterViewController::onExitButtonClick,
                      ui::ControlEventTouchUpInside);
    exitAreaView_->addSubview(button);
    return exitAreaView_;
}

// Made once and kept, so that the chooser can change the picture through this accessor whether or
// not the avatar row has a cell at that moment.
const std::shared_ptr<ui::Button>& TavPersonalCenterViewController::mAccountImageButton() {
    if (mAccountImageButton_) return mAccountImageButton_;
    mAccountImageButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    mAccountImageButton_->setFrame(Rect(0, 0, kAvatarSide, kAvatarSide));
    mAccountImageButton_->setBackgroundColor(platform::Color::clearColor());
    mAccountImageButton_->setBackgroundImage(platform::Image::named("head_image_default"), ui::ControlStateNormal);
    // A tap goes to the row.
    mAccountImageButton_->setUserInteractionEnabled(false);
    return mAccountImageButton_;
}

void TavPersonalCenterViewController::reloadTable() {
    // The table is null until viewDidLoad has run. A reload skipped before that loses nothing,
    // since the rows read the settings when they are first built.
    if (table_) table_->reloadData();
}

// Takes down the overlay that processWechatLogin puts over this view. The reply callbacks call it
// for each reply, whether or not an overlay was shown.
void TavPersonalCenterViewController::hideOverlay() { NUV_ProgressView::hideProgressDialogInView(view()); }

void TavPersonalCenterViewController::showPlainAlert(const std::string& message, int32_t tag) {
    HOLV_AlertViewShortcut::showAlertView("提示", message, std::nullopt, "确定", tag, nullptr);
}

// Callers change the settings object first and call this afterwards, so that the saved data
// includes the change.
void TavPersonalCenterViewController::syncMethodForSuccess() {
    NUV_SettingManager::shareInstance()->registerSuccessWriteUserDefaultData();
}

// --- Table
// ---------------------------------------------------------------------------------------------------------------

int64_t TavPersonalCenterViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(cellList.size());
}

std::optional<double> TavPersonalCenterViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                        const platform::IndexPath& at) {
    return at.row == kAvatarRow ? kAvatarRowHeight : kRowHeight;
}

std::shared_ptr<ui::TableViewCell>
TavPersonalCenterViewController::tableViewCellForRowAtIndexPath(ui::TableView&, const platform::IndexPath& at) {
    // A new cell is made for each request and none is taken from a reuse queue, so a colour, an
    // accessory or the avatar button of another row cannot carry over.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, std::string(kCellID));
    cell->setBackgroundColor(platform::Color::clearColor());
    if (at.row == kAvatarRow) {
        // The one kept button moves into the newest avatar cell, since a view has a single parent.
        // Its picture therefore survives a reload.
        auto& button = mAccountImageButton();
        const auto bounds = cell->contentView()->bounds();
        // The height comes from the row constant because a cell just created does not yet have the
        // height of its row. The width is provisional too; the flexible margins on both sides keep
        // the button centred when the cell is widened.
        button->setFrame(Rect((bounds.size.width - kAvatarSide) / 2, (kAvatarRowHeight - kAvatarSide) / 2, kAvatarSide,
                              kAvatarSide));
        button->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
        cell->contentView()->addSubview(button);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const std::string& avatar = NUV_SettingManager::shareInstance()->sAvatar;
        // With no stored key the button keeps the picture it already has, at first
        // head_image_default.
        if (!avatar.empty()) button->setBackgroundImage(platform::Image::named(avatar), ui::ControlStateNormal);
        return cell;
    }
    // Tested before the conversion to size_t, where a row of -1 would turn into a huge index. A
    // row out of range gets a bare cell.
    if (at.row < 0 || at.row >= int64_t(cellList.size())) return cell;
    const std::string& title = cellList[size_t(at.row)];
    // The row is known by its simplified title; it shows in the interface's script.
    cell->textLabel()->setText(NUV_LocalizedText(title));
    cell->textLabel()->setTextColor(skinColor("Gen_Label_Text_level1"));
    cell->detailTextLabel()->setTextColor(skinColor("Gen_Label_Text_level3"));
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    // Comes last because it overrides some of what is set above: the detail colour of an unbound
    // row and the arrow of the phone row.
    fillDetail(*cell, title);
    return cell;
}

// Picks the right-hand text by comparing the untranslated title with the entries of cellList, so
// the caller must pass the title as stored there and not the localised text of the label.
void TavPersonalCenterViewController::fillDetail(ui::TableViewCell& cell, const std::string& title) {
    auto settings = NUV_SettingManager::shareInstance();
    auto& detail = *cell.detailTextLabel();
    // Shared by the two binding rows, so that text and colour change together.
    const auto bound = [&](bool isBound) {
        detail.setText(NUV_LocalizedText(isBound ? kBound : kUnbound));
        detail.setTextColor(isBound ? skinColor("Gen_Label_Text_level3")
                                    : NUV_HexToUIColor::nuv_colorWithHexString(kUnboundColor));
    };
    if (title == cellList[kNickNameRow]) {
        // A name of fewer than two units counts as not set, and the generated one is shown
        // instead: with an 11-unit mobile number ending in 1234 that is 澄岳汇通1234.
        detail.setText(platform::text::length(settings->sUserName) >= 2 ? settings->sUserName : genDefaultNickName());
    } else if (title == cellList[kPhoneRow]) {
        const std::string phone = getAccountPhoneNum();
        detail.setText(phone.empty() ? std::string() : maskText(phone));
        // The tap handler has no case for the phone row, so the arrow that promises a further page
        // is taken away.
        cell.setAccessoryType(ui::TableViewCellAccessoryType::None);
    } else if (title == cellList[kWeChatRow]) {
        bound(settings->wechatID.has_value());
    } else if (title == cellList[kFundRow]) {
        // A fund account counts as bound when its id has exactly kBoundFundLength units. The tap
        // handler makes the same test; if one changes without the other, the row could say one
        // thing and do another.
        bound(platform::text::length(settings->sFundId) == kBoundFundLength);
    }
}

void TavPersonalCenterViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                       const platform::IndexPath& at) {
    // Done before the switch, so the highlight goes even when a case returns early for want of a
    // navigation controller.
    tableView.deselectRowAtIndexPath(at, true);
    auto navigation = navigationController();
    auto settings = NUV_SettingManager::shareInstance();
    switch (at.row) {
    case kAvatarRow: {
        if (!navigation) return;
        auto chooser = TavSelectAvatarViewController::create();
        // The choice comes back through tavSelectAvatarViewControllerAt, so the delegate is set
        // before the page is pushed.
        chooser->delegate = sharedAs<TavSelectAvatarViewControllerDelegate>();
        navigation->pushViewController(chooser, true);
        break;
    }
    case kNickNameRow: {
        if (!navigation) return;
        auto editor = TavNickNameViewController::create();
        editor->infoDic = platform::Value::dictionary({{"nickname", userNickName}});
        navigation->pushViewController(editor, true);
        break;
    }
    // The presence of wechatID decides the direction, as it does for the row's text. Unbinding
    // first asks, and alertViewOK goes on from kUnbindAlertTag; binding starts with the SMS check
    // of the phone number.
    case kWeChatRow:
        if (settings->wechatID)
            showAlertView("提示", std::string("解除绑定后无法使用微信登录澄岳证券！"), nullptr,
                          int64_t(platform::TextAlignment::Center), "取消", "确定", kUnbindAlertTag);
        else
            verifyPhoneNumValidProcess();
        break;
    case kFundRow:
        if (platform::text::length(settings->sFundId) == kBoundFundLength) {
            if (navigation) navigation->pushViewController(TavTradeUnbindViewController::create(), true);
        } else {
            bindFundAccountProcess();
        }
        break;
    default: break;
    }
}

// --- Avatar, fund account, sign-out
// -------------------------------------------------------------------------------------

void TavPersonalCenterViewController::tavSelectAvatarViewControllerAt(const std::string& avatarKey) {
    // The picture and the stored key change at once, before the server has answered. The next
    // account query overwrites sAvatar with the key the server holds.
    mAccountImageButton()->setBackgroundImage(platform::Image::named(avatarKey), ui::ControlStateNormal);
    auto settings = NUV_SettingManager::shareInstance();
    settings->sAvatar = avatarKey;
    NUV_BaseDataControl::sendThirdAccountUpdateReq(settings->sUserId,
                                                   platform::Value::dictionary({{"avatar_small", avatarKey}}), this);
}

// The binding takes place on a web page, which reports its result to
// NUV_SMTradeWebViewControllerZJZH below. Delegate, file name and script are all set before the
// push, so they are ready when the page begins to load.
void TavPersonalCenterViewController::bindFundAccountProcess() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto page = NUV_SMTradeWebViewController::create();
    page->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + kFundBindingPage;
    page->bShowRefreshItem = false;
    page->delegate = sharedAs<NUV_SMTradeWebViewControllerDelegate>();
    page->setHidesBottomBarWhenPushed(true);
    page->jsCommands_onLoad = {"jumpToView(\"NUV_Bind_ZJZH\",\"\");"};
    navigation->pushViewController(page, true);
}

void TavPersonalCenterViewController::NUV_SMTradeWebViewControllerZJZH(const platform::Value& result) {
    const auto* entries = result.dictionaryPtr();
    // A missing or empty result ends here: nothing is sent and fundAccount keeps its value.
    if (!entries || entries->empty()) return;
    // Held here and not yet written to the settings, since the server can still refuse the
    // account. handleUpdateReply copies it over when errCode is 0.
    fundAccount = result["account"].asString();
    NUV_BaseDataControl::sendThirdAccountUpdateReq(
        NUV_SettingManager::shareInstance()->sUserId,
        platform::Value::dictionary({{"user_bacc", *fundAccount}, {"real_name", result["name"].asString()}}), this);
}

void TavPersonalCenterViewController::onExitButtonClick() {
    showAlertView("提示", std::string(kExitMessage), nullptr, int64_t(platform::TextAlignment::Center), "取消", "确定",
                  kExitAlertTag);
}

void TavPersonalCenterViewController::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    // The alerts raised by this page share this callback, and the tag tells which question was
    // confirmed. A new question needs both its own tag and a case here; an unknown tag does
    // nothing.
    switch (alertView.tag()) {
    case kExitAlertTag:
        // The sign-out comes before the return to the root page, so that page appears with the
        // user already signed out.
        UQ_AccountManager::sharedInstance()->logoutCurrentUserAccount();
        if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
        break;
    case kUnbindAlertTag: sendThirdUnbindProcess(); break;
    default: break;
    }
}

// --- The photo path (no row opens it; the avatar row opens the built-in chooser)
// -------------------------------------------

void TavPersonalCenterViewController::changeHeadImage() {
    auto sheet = ui::ActionSheet::create(
        std::nullopt, sharedAs<ui::ActionSheetDelegate>(), NUV_LocalizedText("nuv_Cancel"), std::nullopt,
        std::vector<std::string>{NUV_LocalizedText("ME_TakeAPhoto"), NUV_LocalizedText("ME_ChooseFromAlbum")});
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
    sheet->showInView(view());
}

void TavPersonalCenterViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    // The indices follow the order of the titles passed in changeHeadImage: 0 takes a photo and 1
    // opens the album. Another index, such as that of the cancel button, presents nothing.
    if (buttonIndex == 0) {
        // On a device without a camera the method ends here, before the picker is switched to a
        // source it cannot use.
        if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) return;
        imagePickController->setSourceType(ui::ImagePickerSourceType::Camera);
        imagePickController->setShowsCameraControls(true);
        imagePickController->setCameraDevice(ui::ImagePickerCameraDevice::Rear);
    } else if (buttonIndex == 1) {
        imagePickController->setSourceType(ui::ImagePickerSourceType::SavedPhotosAlbum);
    } else {
        return;
    }
    presentViewController(imagePickController, true);
}

void TavPersonalCenterViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ui::ImagePickerController& picker, const platform::ValueDictionary& info) {
    picker.dismissViewControllerAnimated(true);
    platform::UserDefaults::standard().remove(kUserRemovedKey);
    imagePickDic = info;
    auto found = info.find(ui::kImagePickerControllerEditedImage);
    // An edited image is expected because viewDidLoad allows editing. A missing entry, or an
    // object that is not an Image, gives null, and the button then keeps its picture.
    auto edited = found == info.end() ? nullptr : std::dynamic_pointer_cast<platform::Image>(found->second.object());
    if (!edited) return;
    // The photo is reduced to the size of the button and only shown. It is neither sent to the
    // server nor noted in sAvatar, so a reload with a stored key puts that key's image back.
    mAccountImageButton()->setBackgroundImage(NUV_Category::nuv_compressImage(edited, {kAvatarSide, kAvatarSide}),
                                              ui::ControlStateNormal);
}

void TavPersonalCenterViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

// --- Replies
// -------------------------------------------------------------------------------------------------------------

void TavPersonalCenterViewController::handleQueryReply(const Tav_ThirdQueryRes& reply) {
    if (reply.errCode != "0") {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, reply.errMsg);
        return;
    }
    auto settings = NUV_SettingManager::shareInstance();
    // Absent fields are stored as empty strings and not skipped, so values from an earlier query
    // do not linger. An absent nick_name, for example, makes the row show the generated name.
    settings->sAvatar = reply.avatar_small.value_or("");
    settings->realName = reply.real_name.value_or("");
    settings->sName = reply.nick_name.value_or("");
    settings->sUserName = reply.nick_name.value_or("");
    settings->sMobileId = reply.phone_num.value_or("");
    settings->sFundId = reply.user_bacc.value_or("");
    for (const auto& entry : reply.third_accountArr) {
        // Type "1" is the same account type that the bind and unbind calls send.
        const std::string type = entry["ftype"].asString();
        if (type == "1")
            settings->wechatID = entry["acc_id"].asString();
        else if (type == "2")
            settings->qqID = entry["acc_id"].asString();
    }
    // Placed after the last assignment because the cells read the settings directly.
    reloadTable();
    syncMethodForSuccess();
}

// Answers both the avatar update and the fund account update, as both go out through the same
// request; that is why the success text speaks of account information in general.
void TavPersonalCenterViewController::handleUpdateReply(const Tav_ThirdUpdateRes& reply) {
    if (reply.errCode == "0") {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string("账户信息更新成功！"));
        // fundAccount has no value until the web page has returned one, so an avatar update before
        // that leaves sFundId alone.
        if (fundAccount) NUV_SettingManager::shareInstance()->sFundId = *fundAccount;
        // Follows the assignment above, so that both the saved data and the reloaded fund row
        // include the new id.
        syncMethodForSuccess();
        reloadTable();
    } else if (reply.errCode == "1") {
        showPlainAlert("绑定失败，该资金账号已绑定其他手机号。请更换资金账号再试！", kFundBoundElsewhereAlertTag);
    } else {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, reply.errMsg);
    }
}

// The overlay goes and the base class sees the reply before the null test, so both happen even for
// a null reply. The reply is then sorted by the type of its data, and what is neither a query nor
// an update goes to handleWeChatReply.
void TavPersonalCenterViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    hideOverlay();
    TavBaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    if (auto query = reply->dataAs<Tav_ThirdQueryRes>())
        handleQueryReply(*query);
    else if (auto update = reply->dataAs<Tav_ThirdUpdateRes>())
        handleUpdateReply(*update);
    else
        handleWeChatReply(*reply);
}
