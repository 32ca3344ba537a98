#include "me/framework/NUV_MeCenterViewController.h"

#include "account/NUV_PersonalInfoData.h"
#include "account/NUV_UserHeadImagePostRes.h"
#include "account/NUV_UserInFoDownLoadRes.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "me/framework/MeStoredHeadImage.h"
#include "me/personal/NUV_MeChangeImageCell.h"
#include "me/personal/NUV_MeChangeNickNameViewController.h"
#include "me/personal/NUV_MeMyMessageViewController.h"
#include "me/personal/NUV_MePhoneCell.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_Cookie.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "widgets/DesignScale.h"

APP_REGISTER_CLASS(NUV_MeCenterViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;

namespace {

constexpr const char* kImageCellID = "cellID1";
constexpr const char* kPhoneCellID = "cellID2";
constexpr const char* kPlainCellID = "cellID";
// Dropped when the user picks a picture of their own.
constexpr const char* kChosenAvatarKey = "image";

// The login page opens on its own start view and forgets any earlier jump.
constexpr const char* kStartViewScript = "jumpToView(\"\",\"\");";
constexpr const char* kForgetJumpScript = "removeLocalData('JUMP_PARAMS')";

platform::Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::blackColor()); }

} // namespace

const std::vector<std::vector<NUV_MeCenterViewController::RowDescriptor>>&
NUV_MeCenterViewController::rowDescriptors() {
    static const std::vector<std::vector<RowDescriptor>> rows{
        {{"Me_HeadImage", RowKind::HeadImage, 80, &NUV_MeCenterViewController::changeHeadImage},
         {"ME_NickName", RowKind::NickName, 50, &NUV_MeCenterViewController::changeNickName}},
        {{"Me_MyAccountInFo", RowKind::Account, 50, &NUV_MeCenterViewController::showMyMessage}},
    };
    return rows;
}

// --- The head image
// ------------------------------------------------------------------------------------------------------

std::shared_ptr<platform::Image> NUV_MeCenterViewController::headImage() const { return MeStoredHeadImage::read(); }

void NUV_MeCenterViewController::setHeadImage(const std::shared_ptr<platform::Image>& image) {
    MeStoredHeadImage::write(image);
}

std::shared_ptr<platform::Image> NUV_MeCenterViewController::scaleImage(const std::shared_ptr<platform::Image>& image,
                                                                        platform::Size size) {
    return NUV_Category::nuv_compressImage(image, size);
}

// --- Life cycle
// ----------------------------------------------------------------------------------------------------------

void NUV_MeCenterViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("ME_Message"));
    imagePick_ = ui::ImagePickerController::create();
    imagePick_->setAllowsEditing(true);
    imagePick_->setPickerDelegate(sharedAs<ui::ImagePickerControllerDelegate>());
    imagePickDic_.clear();
    if (infoData_ && infoData_->NAME.value_or("").empty()) infoData_->NAME = NUV_LocalizedText("Me_NickNotSet");
}

void NUV_MeCenterViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    if (!NUV_SettingManager::shareInstance()->sIdentifierId().empty()) requestUserInfo();
    createView(view()->bounds());
}

void NUV_MeCenterViewController::createView(const Rect& frame) {
    if (bFirstCreateView_ && sourceData_.empty()) {
        for (const auto& section : rowDescriptors()) {
            std::vector<std::string> titles;
            for (const auto& row : section) titles.push_back(NUV_LocalizedText(row.titleKey));
            sourceData_.push_back(std::move(titles));
        }
    }
    if (tableView_) tableView_->removeFromSuperview();
    if (!tableView_) {
        tableView_ = ui::TableView::create(frame, ui::TableViewStyle::Grouped);
        tableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
        tableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
        tableView_->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
        tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

// --- Requests and replies
// -------------------------------------------------------------------------------------------------

std::optional<int64_t> NUV_MeCenterViewController::cookieUserId() {
    auto text = NUV_Cookie::getInstace()->cookieArrFromFilepath(NUV_Cookie::cookiesStringFilePath());
    auto value = text ? NUV_Cookie::valueForName("user_id", *text) : std::nullopt;
    if (!value || value->empty()) return std::nullopt;
    return platform::text::integerValue(*value);
}

void NUV_MeCenterViewController::requestUserInfo() {
    // Without the login cookie there is nobody to ask about.
    if (auto user = cookieUserId()) NUV_BaseDataControl::sendUserInFoDownLoadReq(*user, this);
}

void NUV_MeCenterViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    if (auto info = reply->dataAs<NUV_UserInFoDownLoadRes>()) {
        handleUserInfo(*info);
    } else if (auto upload = reply->dataAs<NUV_UserHeadImagePostRes>()) {
        if (upload->status == 0 && infoData_) NUV_BaseDataControl::sendUserInFoDownLoadReq(infoData_->userId, this);
    }
}

void NUV_MeCenterViewController::handleUserInfo(const UserInfoRes& reply) {
    if (reply.status != 0 || !reply.infoData) return;
    setInfoData(reply.infoData);
    // A picture picked here stands until the screen closes; the server's copy may not have caught up yet.
    if (!bIsChangeImage_) {
        const std::string avatar = reply.infoData->AVATAR.value_or("");
        avatar.empty() ? updateUI(nullptr) : downloadImage(avatar);
    }
    if (tableView_) tableView_->reloadData();
}

void NUV_MeCenterViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                     const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    if (!infoData_) return;
    // Only a name that was never set gives way to the number; a real nickname stays.
    const std::string name = infoData_->NAME.value_or("");
    if (!name.empty() && name != kNotSetName && name != NUV_LocalizedText("Me_NickNotSet")) return;
    infoData_->NAME = NUV_Manage::setPhoneHideMiddleFour(NUV_SettingManager::shareInstance()->sIdentifierId());
    if (tableView_) tableView_->reloadData();
}

void NUV_MeCenterViewController::downloadImage(const std::string& address) {
    const uint64_t generation = ++avatarGeneration_;
    std::weak_ptr<NUV_MeCenterViewController> weak = sharedAs<NUV_MeCenterViewController>();
    avatarLoad_ = platform::ImageLoader::shared().loadImageWithURL(
        address, platform::ImageLoader::RetryFailed,
        [weak, generation](const std::shared_ptr<platform::Image>& image, const std::optional<platform::Error>&,
                           platform::ImageLoader::CacheType, const std::string&) {
            auto self = weak.lock();
            // A failed load keeps the stored picture; an earlier reply's late download is not the current avatar,
            // nor is anything that arrives after the user picked a picture.
            if (!self || !image || generation != self->avatarGeneration_ || self->bIsChangeImage_) return;
            self->updateUI(image);
        });
}

void NUV_MeCenterViewController::updateUI(const std::shared_ptr<platform::Image>& image) {
    setHeadImage(image);
    if (tableView_) tableView_->reloadData();
}

// --- Row actions
// ---------------------------------------------------------------------------------------------------------

void NUV_MeCenterViewController::changeHeadImage(platform::Object*) {
    auto sheet = ui::ActionSheet::create(
        std::nullopt, sharedAs<ui::ActionSheetDelegate>(), NUV_LocalizedText("nuv_Cancel"), std::nullopt,
        std::vector<std::string>{NUV_LocalizedText("ME_ChooseFromAlbum"), NUV_LocalizedText("ME_TakeAPhoto")});
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    sheet->showInView(view());
}

void NUV_MeCenterViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    if (buttonIndex == kAlbumButtonIndex) {
        imagePick_->setSourceType(ui::ImagePickerSourceType::SavedPhotosAlbum);
    } else if (buttonIndex == kCameraButtonIndex) {
        if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera)) return;
        imagePick_->setSourceType(ui::ImagePickerSourceType::Camera);
        imagePick_->setShowsCameraControls(true);
        imagePick_->setCameraDevice(ui::ImagePickerCameraDevice::Rear);
    } else {
        return;
    }
    presentViewController(imagePick_, true);
}

void NUV_MeCenterViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ui::ImagePickerController& picker, const platform::ValueDictionary& info) {
    picker.dismissViewControllerAnimated(true);
    platform::UserDefaults::standard().remove(kChosenAvatarKey);
    imagePickDic_ = info;
    auto found = info.find(ui::kImagePickerControllerEditedImage);
    auto edited = found == info.end() ? nullptr : std::dynamic_pointer_cast<platform::Image>(found->second.object());
    const double side = scaled(kHeadImageSide);
    auto scaledImage = scaleImage(edited, {side, side});
    auto png = scaledImage ? scaledImage->pngData() : std::nullopt;
    if (!png) return;
    setHeadImage(scaledImage);
    bIsChangeImage_ = true;
    if (tableView_) tableView_->reloadData();
    if (infoData_) NUV_BaseDataControl::sendUserHeadImagePostReq(infoData_->userId, *png, this);
}

void NUV_MeCenterViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

void NUV_MeCenterViewController::changeNickName(platform::Object*) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto editor = NUV_MeChangeNickNameViewController::create();
    editor->setInfoData(infoData_);
    editor->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(editor, true);
}

void NUV_MeCenterViewController::showMyMessage(platform::Object*) {
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus()) {
        jumpGrxxViewController();
        return;
    }
    auto navigation = navigationController();
    if (!navigation) return;
    auto login = NUV_TradeLoginAutoDisappearViewController::create();
    login->fileName = kAccountLoginPage;
    login->jsCommands_onLoad = {kStartViewScript, kForgetJumpScript};
    login->bShowRefreshItem = false;
    login->tradeLoginDelegate = sharedAs<NUV_TradeLoginAutoDisappearViewControllerDelegate>();
    login->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(login, true);
}

void NUV_MeCenterViewController::jumpGrxxViewController() {
    if (auto navigation = navigationController())
        navigation->pushViewController(NUV_MeMyMessageViewController::create(), true);
}

void NUV_MeCenterViewController::tradeLoginBackWith(bool success) {
    if (success) jumpGrxxViewController();
}

// --- Table
// ---------------------------------------------------------------------------------------------------------------

const NUV_MeCenterViewController::RowDescriptor*
NUV_MeCenterViewController::descriptorAt(const platform::IndexPath& at) const {
    const auto& rows = rowDescriptors();
    if (at.section < 0 || at.section >= int64_t(rows.size())) return nullptr;
    const auto& section = rows[size_t(at.section)];
    if (at.row < 0 || at.row >= int64_t(section.size())) return nullptr;
    return &section[size_t(at.row)];
}

int64_t NUV_MeCenterViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(rowDescriptors().size());
}

int64_t NUV_MeCenterViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t section) {
    const auto& rows = rowDescriptors();
    return section >= 0 && section < int64_t(rows.size()) ? int64_t(rows[size_t(section)].size()) : 0;
}

std::optional<double> NUV_MeCenterViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                   const platform::IndexPath& at) {
    const auto* row = descriptorAt(at);
    return row ? scaled(row->designHeight) : 0.0;
}

std::optional<double> NUV_MeCenterViewController::tableViewHeightForHeaderInSection(ui::TableView&, int64_t) {
    return scaled(10);
}

std::optional<double> NUV_MeCenterViewController::tableViewHeightForFooterInSection(ui::TableView&, int64_t) {
    return 0.1;
}

std::shared_ptr<ui::TableViewCell>
NUV_MeCenterViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView, const platform::IndexPath& at) {
    const auto* row = descriptorAt(at);
    if (!row) return ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string(kPlainCellID));
    const auto section = size_t(at.section), index = size_t(at.row);
    const std::string title = section < sourceData_.size() && index < sourceData_[section].size()
                                  ? sourceData_[section][index]
                                  : NUV_LocalizedText(row->titleKey);
    const char* identifier = row->kind == RowKind::HeadImage  ? kImageCellID
                             : row->kind == RowKind::NickName ? kPhoneCellID
                                                              : kPlainCellID;
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        if (row->kind == RowKind::HeadImage)
            cell = NUV_MeChangeImageCell::create(ui::TableViewCellStyle::Default, std::string(identifier));
        else if (row->kind == RowKind::NickName)
            cell = NUV_MePhoneCell::create(ui::TableViewCellStyle::Default, std::string(identifier));
        else
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string(identifier));
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    decorateCell(*cell);
    switch (row->kind) {
    case RowKind::HeadImage: fillHeadImageCell(*cell, title); break;
    case RowKind::NickName: fillNickNameCell(*cell, title); break;
    case RowKind::Account: fillAccountCell(*cell, title); break;
    }
    placeSeparator(*cell, at, scaled(row->designHeight));
    return cell;
}

void NUV_MeCenterViewController::decorateCell(ui::TableViewCell& cell) const {
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell.setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    const platform::Size arrowSize{scaled(8), scaled(13)};
    auto arrow = ui::ImageView::create(Rect(0, 0, arrowSize.width, arrowSize.height));
    arrow->setImage(NUV_CustomSVGImage::imageName("home_jiantou.svg", NUV_Skin::getColorString("ZiXuan_Color_SycArrow"),
                                                  std::string("#FFFFFF"), arrowSize));
    cell.setAccessoryView(arrow);
}

void NUV_MeCenterViewController::fillHeadImageCell(ui::TableViewCell& cell, const std::string& title) {
    auto* imageCell = dynamic_cast<NUV_MeChangeImageCell*>(&cell);
    if (!imageCell) return;
    imageCell->text->setText(title);
    imageCell->text->setTextColor(skinColor("Me_Color_FontColor_Table"));
    imageCell->headImage->setImage(headImage());
}

void NUV_MeCenterViewController::fillNickNameCell(ui::TableViewCell& cell, const std::string& title) {
    auto* phoneCell = dynamic_cast<NUV_MePhoneCell*>(&cell);
    if (!phoneCell) return;
    phoneCell->bindPhone->setText(title);
    // A record the server sent without a name reads as unset too, not only the one handed over.
    const std::string name = infoData_ ? infoData_->NAME.value_or("") : std::string();
    phoneCell->phone->setText(name.empty() ? NUV_LocalizedText("Me_NickNotSet") : name);
    phoneCell->bindPhone->setTextColor(skinColor("Me_Color_FontColor_Table"));
    phoneCell->phone->setTextColor(skinColor("Me_Color_FontColor_Table"));
    phoneCell->message->removeFromSuperview();
}

void NUV_MeCenterViewController::fillAccountCell(ui::TableViewCell& cell, const std::string& title) {
    cell.textLabel()->setText(title);
    cell.textLabel()->setFont(platform::Font::systemFont(NUV_Skin::FontSize("FontSize_8")));
    cell.textLabel()->setTextColor(skinColor("Me_Color_FontColor_Table"));
}

void NUV_MeCenterViewController::placeSeparator(ui::TableViewCell& cell, const platform::IndexPath& at,
                                                double rowHeight) {
    auto line = std::dynamic_pointer_cast<ui::ImageView>(cell.contentView()->viewWithTag(kSeparatorTag));
    if (!line) {
        line = ui::ImageView::create(Rect());
        line->setTag(kSeparatorTag);
        cell.contentView()->addSubview(line);
    }
    const double width = tableView_ ? tableView_->bounds().size.width : view()->bounds().size.width;
    line->setFrame(Rect(scaled(15), rowHeight - 0.5, width - scaled(30), 0.5));
    line->setImage(NUV_Category::nuv_imageWithColor(skinColor("News_Color_ListCellSeparator")));
    const auto& rows = rowDescriptors();
    const bool last =
        at.section < 0 || at.section >= int64_t(rows.size()) || at.row + 1 >= int64_t(rows[size_t(at.section)].size());
    line->setHidden(last);
}

void NUV_MeCenterViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                  const platform::IndexPath& at) {
    tableView.deselectRowAtIndexPath(at, true);
    if (const auto* row = descriptorAt(at)) (this->*(row->action))(nullptr);
}
