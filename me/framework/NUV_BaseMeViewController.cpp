#include "me/framework/NUV_BaseMeViewController.h"

#include "account/NUV_PersonalInfoData.h"
#include "account/NUV_UserInFoDownLoadRes.h"
#include "account/RegisterScreenSetup.h"
#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/framework/MeAccountArea.h"
#include "me/framework/MePersonalInfoRecipient.h"
#include "me/framework/MeStoredHeadImage.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "messages/NUV_UnreadCountQueryRes.h"
#include "messages/NUV_WarnPushManager.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_FunctionHandleH5.h"
#include "widgets/BadgeCounter.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_imgLabelButton.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <cmath>

APP_REGISTER_CLASS(NUV_BaseMeViewController);

namespace ui = platform::ui;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

// The tab's bar shows its title in the first text level on the general ground (dark by day, light by night): its
// item takes the same colour.
platform::Color barItemTitleColor() {
    return NUV_Skin::color("Gen_Label_Text_level1").value_or(platform::Color::blackColor());
}

constexpr const char* kBrokerMeScreen = "TavMyRootViewController";
constexpr const char* kHistoryScreen = "NUV_HistoryStockViewController";
constexpr const char* kPersonalInfoScreen = "NUV_MeCenterViewController";

std::shared_ptr<ui::ViewController> screenNamed(const std::string& name) {
    return std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(name));
}

bool signedIn() { return !NUV_SettingManager::shareInstance()->sIdentifierId().empty(); }

// An icon by its configured path: absolute paths are files, anything else a bundle name.
std::shared_ptr<platform::Image> functionIcon(const std::string& path) {
    if (path.empty()) return nullptr;
    const bool absolute = path.front() == '/';
    if (NUV_ConfigManager::isSvgWithPath(path)) {
        const platform::Size side{25, 25};
        return absolute ? NUV_CustomSVGImage::imageWithContentsOfFile(path, std::nullopt, std::nullopt, side)
                        : NUV_CustomSVGImage::nuv_imageNamed(path, side);
    }
    return absolute ? platform::Image::fromFile(path) : platform::Image::named(path);
}

} // namespace

// --- Function list and sizes ------------------------------------------------------------------------------------

double NUV_BaseMeViewController::accountAreaHeight() {
    return me_account_area::height(design_scale::screenWidth(), design_scale::screenHeight());
}

std::vector<const ValueArray*> NUV_BaseMeViewController::functionSections() {
    std::vector<const ValueArray*> sections;
    const auto config = NUV_ConfigManager::getInstance();
    const Value& page = config->getOtherPageJson();
    const Value* groups = UQ_SafeAccess::arrayForKey(page, kFunctionListPanel);
    if (!groups || !groups->arrayPtr()) return sections;
    static const ValueArray kNoRows;
    sections.reserve(groups->arrayPtr()->size());
    for (const auto& group : *groups->arrayPtr()) {
        const ValueArray* rows = &kNoRows;
        if (auto code = NUV_ConfigManager::functionFunKey(group))
            if (const Value* listed = UQ_SafeAccess::arrayForKey(page, *code); listed && listed->arrayPtr())
                rows = listed->arrayPtr();
        sections.push_back(rows);
    }
    return sections;
}

std::vector<ValueArray> NUV_BaseMeViewController::sourceFunArr() {
    std::vector<ValueArray> sections;
    for (const ValueArray* rows : functionSections()) sections.push_back(*rows);
    return sections;
}

// --- Lifecycle --------------------------------------------------------------------------------------------------

void NUV_BaseMeViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    if (platform::Device::systemVersionAtLeast("7.0")) setEdgesForExtendedLayout(ui::RectEdgeTop);
    interface = NUV_WebInterface::create();
    functionHandleH5_ = UQ_FunctionHandleH5::create();
    navigationItem()->setRightBarButtonItem(tempButton());
}

std::shared_ptr<ui::BarButtonItem> NUV_BaseMeViewController::tempButton() {
    auto item = NUV_ToolBarItem::create(Rect(0, 0, 80, 44));
    item->title = "我的";
    item->titleColor = barItemTitleColor();
    item->setBackgroundColor(platform::Color::clearColor());
    item->addTarget(sharedAs<NUV_BaseMeViewController>(), &NUV_BaseMeViewController::onTempButtonClick,
                    ui::ControlEventTouchUpInside);
    return ui::BarButtonItem::createWithCustomView(item);
}

void NUV_BaseMeViewController::onTempButtonClick(ui::Control&) {
    if (auto broker = screenNamed(kBrokerMeScreen)) pushHidingBottomBar(broker);
}

void NUV_BaseMeViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    // The skin may have changed while another screen was on top: the bar's item takes the bar's title colour again.
    if (auto right = navigationItem()->rightBarButtonItem())
        if (auto* item = dynamic_cast<NUV_ToolBarItem*>(right->customView().get())) {
            item->titleColor = barItemTitleColor();
            item->setNeedsLayout();
        }
    if (NUV_SupportFunManager::shareInstance()->bSupportMeTopInfoView) {
        if (signedIn()) {
            // Without the cookie's user id there is nobody to ask about (user 0 would be someone else's record).
            const auto userId = NUV_WebInterface::cookieUserId();
            if (userId && !userId->empty())
                NUV_BaseDataControl::sendUserInFoDownLoadReq(platform::text::integerValue(*userId), this);
        }
        // A screen loaded on its side shows upright: its sizes follow the screen it appears on.
        layoutTable();
        replaceAccountArea();
        if (tableView_) tableView_->reloadData();
    }
    applyRedDotRule();
}

void NUV_BaseMeViewController::createView(const Rect&) {
    textFont_ =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Three"), NUV_Skin::FontSize("FontSize_8"));
    numTextColor_ = NUV_Skin::color("Me_FontColor_DisInfoAreaNum");
    carTextColor_ = NUV_Skin::color("Me_FontColor_DisInfoAreaCar");
    lineColor_ = NUV_Skin::color("Me_Color_DisInfoAreaLine");
    iconCache_.clear();
    cellBackColor_ = NUV_Skin::color("Me_Color_Cell_Table");
    cellTextColor_ = NUV_Skin::color("Me_Color_FontColor_Table").value_or(platform::Color::blackColor());
    cellFont_ = NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));

    if (!bFirstCreateView_ && tableView_) {
        tableView_->removeFromSuperview();
    } else if (bFirstCreateView_) {
        tableView_ = ui::TableView::create(Rect(), ui::TableViewStyle::Grouped);
        tableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
        tableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
        tableView_->setShowsVerticalScrollIndicator(false);
        tableView_->setSectionHeaderHeight(design_scale::screenScaled(10));
        tableView_->setSectionFooterHeight(0);
        tableView_->setSeparatorInset(platform::EdgeInsets());
        layoutTable();
    }
    if (!tableView_) return;
    replaceAccountArea();
    tableView_->reloadData();
    tableView_->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
    view()->addSubview(tableView_);
}

void NUV_BaseMeViewController::layoutTable() {
    if (!tableView_) return;
    const double width = design_scale::screenWidth(), height = design_scale::screenHeight();
    const bool tall = me_account_area::isTallScreen(width, height);
    const double topBar = tall ? 44 : 20, bottomInset = tall ? 34 : 0;
    const Rect frame(0, 0, width, height - topBar - bottomInset - 44 + design_scale::screenScaled(15));
    if (tableView_->frame() != frame) tableView_->setFrame(frame);
    if (!NUV_SupportFunManager::shareInstance()->bSupportMeTopInfoView) return;
    // The table lies below the bars here, so no status-bar allowance sits inside it: the area's lower edge meets the
    // first section, and at rest the area shows whole above it.
    const double top = accountAreaHeight() - 20;
    if (tableView_->contentInset().top == top) return;
    tableView_->setContentInset(platform::EdgeInsets{top, 0, 0, 0});
    tableView_->setContentOffset({0, -top});
}

void NUV_BaseMeViewController::pushHidingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = navigationController();
    if (!screen || !navigation) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void NUV_BaseMeViewController::openRegisterScreen() {
    if (auto registration = RegisterScreenSetup::make(sharedAs<NUV_RegisterViewControllerDelegate>()))
        pushHidingBottomBar(registration);
}

void NUV_BaseMeViewController::registerViewControllerComplete() { handleRegisterCompleteZiXuanSyn(); }

// --- Head image and record --------------------------------------------------------------------------------------

std::shared_ptr<platform::Image> NUV_BaseMeViewController::headImage() const { return MeStoredHeadImage::read(); }

void NUV_BaseMeViewController::setHeadImage(const std::shared_ptr<platform::Image>& image) {
    MeStoredHeadImage::write(image);
}

void NUV_BaseMeViewController::setInfoData(const std::shared_ptr<NUV_PersonalInfoData>& infoData) {
    infoData_ = infoData;
    replaceAccountArea();
}

void NUV_BaseMeViewController::replaceAccountArea() {
    if (!tableView_) return;
    if (auto old = tableView_->viewWithTag(kAccountAreaTag)) old->removeFromSuperview();
    if (auto area = createAccountInfoAreaViewWithPersonalInfoData(infoData_)) tableView_->addSubview(area);
}

// --- Account area -----------------------------------------------------------------------------------------------

std::shared_ptr<ui::View>
NUV_BaseMeViewController::createAccountInfoAreaViewWithPersonalInfoData(const std::shared_ptr<NUV_PersonalInfoData>&) {
    const double width = design_scale::screenWidth(), height = design_scale::screenHeight();
    const double a = accountAreaHeight();
    auto area = ui::ImageView::create(Rect(0, -a, width, a));
    // The night skin's ground, as the framework Me screen's, keeps the skin's light texts readable.
    area->setImage(platform::Image::named(NUV_Skin::skinType() == 1
                                              ? "Me_PersonalCenter_DisAreaBackground_BlackSkin.png"
                                              : "Me_PersonalCenter_DisAreaBackground.png"));
    area->setUserInteractionEnabled(true);
    area->setTag(kAccountAreaTag);

    auto title = ui::Label::create(Rect(0, 10, width, 44));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setText(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("ME_PageTitle"));
    title->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_10")));
    title->setTextColor(NUV_Skin::color("NavigationBar_FontColor_Title").value_or(platform::Color::whiteColor()));
    title->setBackgroundColor(platform::Color::clearColor());
    area->addSubview(title);

    if (signedIn()) {
        createAccountInfoAreaWithPhoneAreaImg(infoData_, *area);
        createAccountZiXuanAreaImg(*area);
    } else {
        const double y = me_account_area::isTallScreen(width, height) ? 88 : 64;
        auto login = NUV_imgLabelButton::create(Rect((width - 100) / 2, y, 100, 100));
        login->setText(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("ME_Login"));
        login->setImage(NUV_CustomSVGImage::nuv_imageNamed("Me_Center_Login.svg", {80, 80}));
        login->setFont(textFont_);
        login->setBClip(false);
        login->setColor(NUV_Skin::color("Me_Color_FontColor_DisInfo_Login"));
        login->setTag(kLoginButtonTag);
        login->addTarget(sharedAs<NUV_BaseMeViewController>(), &NUV_BaseMeViewController::buttonAction,
                         ui::ControlEventTouchUpInside);
        area->addSubview(login);
    }
    return area;
}

void NUV_BaseMeViewController::createAccountInfoAreaWithPhoneAreaImg(const std::shared_ptr<NUV_PersonalInfoData>& info,
                                                                     ui::View& areaImg) {
    const double width = design_scale::screenWidth();
    auto line = [&](const std::string& text, const std::optional<platform::Color>& colour, const Rect& at) {
        auto label = ui::Label::create(at);
        label->setText(text);
        label->setFont(textFont_);
        label->setTextColor(colour.value_or(platform::Color::whiteColor()));
        label->setTextAlignment(platform::TextAlignment::Left);
        label->setBackgroundColor(platform::Color::clearColor());
        return label;
    };
    auto self = sharedAs<NUV_BaseMeViewController>();
    auto iconButton = [&](int64_t tag, const Rect& frame, const Rect& labelFrame, const Rect& iconFrame,
                          const std::string& text, const std::optional<platform::Color>& colour, const char* icon) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(frame);
        button->setTag(tag);
        button->setBackgroundColor(platform::Color::clearColor());
        button->addSubview(line(text, colour, labelFrame));
        auto iconView = ui::ImageView::create(iconFrame);
        iconView->setImage(NUV_CustomSVGImage::nuv_imageNamed(icon, iconFrame.size));
        button->addSubview(iconView);
        button->addTarget(self, &NUV_BaseMeViewController::buttonAction, ui::ControlEventTouchUpInside);
        areaImg.addSubview(button);
    };

    const auto phoneValue = info && info->MOBILEDID ? *info->MOBILEDID : std::string();
    const std::string phoneText = NUV_LocalizedText("ME_Phone") + NUV_Manage::setPhoneHideMiddleFour(phoneValue);
    const auto phoneSize = NUV_Manage::nuv_stringSize(phoneText, textFont_);
    const auto phone = me_account_area::phoneLine(phoneSize.width, phoneSize.height);
    iconButton(kPhoneButtonTag, phone.button, phone.label, phone.pen, phoneText, lineColor_, "Me_Center_Modify.svg");
    if (!info) return;

    const std::vector<std::string> texts = {
        NUV_LocalizedText("ME_Name") + NUV_Manage::nuv_changeNullStringToEmpty(info->CLIENT_NAME),
        NUV_LocalizedText("ME_AccountSales") + NUV_Manage::nuv_changeNullStringToEmpty(info->BRANCH_NO),
        NUV_LocalizedText("ME_AccountManager") + NUV_Manage::nuv_changeNullStringToEmpty(info->MANAGER_NAME)};
    double y = phone.button.maxY() + 10;
    Rect managerLine;
    for (const auto& text : texts) {
        const auto size = NUV_Manage::nuv_stringSize(text, textFont_);
        managerLine = Rect(20, y, size.width, size.height);
        areaImg.addSubview(line(text, numTextColor_, managerLine));
        y += size.height + 10;
    }
    const std::string tel = NUV_Manage::nuv_changeNullStringToEmpty(info->MANAGER_TEL);
    if (tel.empty()) return;
    accountManagerPhone_ = tel;
    const auto telSize = NUV_Manage::nuv_stringSize(tel, textFont_);
    const auto call = me_account_area::callButton(width, managerLine, telSize.width, telSize.height);
    iconButton(kCallButtonTag, call.button, call.label, call.icon, tel, numTextColor_, "Me_Center_Call.svg");
}

void NUV_BaseMeViewController::createAccountZiXuanAreaImg(ui::View& areaImg) {
    const double width = design_scale::screenWidth(), a = accountAreaHeight();
    const double caption = std::floor(width / 3) + 15;
    const auto ground = NUV_Skin::color("Me_Color_Count_DisInfoArea");
    const auto countFont =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Three"), NUV_Skin::FontSize("FontSize_11"));
    const int64_t ziXuanCount = NUV_SupportFunManager::shareInstance()->bSupportRemoveRepeatIndex
                                    ? NUV_ZiXuanDataStroe::getWithOutIndexZiXuanCount()
                                    : NUV_ZiXuanDataStroe::getZiXuanCount();
    struct Half {
        int64_t tag;
        const char* captionKey;
        int64_t count;
    };
    auto self = sharedAs<NUV_BaseMeViewController>();
    for (const Half& half :
         {Half{kZiXuanButtonTag, "ME_MyChoices", ziXuanCount},
          Half{kTracksButtonTag, "ME_MyTracks", NUV_HistoryStockDataStroe::getHistoryStockCount()}}) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(Rect(half.tag == kZiXuanButtonTag ? 0 : width / 2, a - 32, width / 2, 32));
        button->setTag(half.tag);
        button->setAlpha(0.3);
        button->addTarget(self, &NUV_BaseMeViewController::buttonAction, ui::ControlEventTouchUpInside);

        auto captionLabel = ui::Label::create(Rect(0, 0, caption, 32));
        captionLabel->setTextAlignment(platform::TextAlignment::Center);
        captionLabel->setFont(textFont_);
        captionLabel->setTextColor(carTextColor_.value_or(platform::Color::whiteColor()));
        captionLabel->setBackgroundColor(ground);
        captionLabel->setText(NUV_LocalizedText(half.captionKey));
        button->addSubview(captionLabel);

        auto countLabel = ui::Label::create(Rect(caption - 5, 0, width / 2 - caption + 5, 32));
        countLabel->setTextAlignment(platform::TextAlignment::Left);
        countLabel->setFont(countFont);
        countLabel->setTextColor(numTextColor_.value_or(platform::Color::whiteColor()));
        countLabel->setBackgroundColor(ground);
        countLabel->setText(std::to_string(half.count));
        button->addSubview(countLabel);
        if (half.tag == kZiXuanButtonTag) zxgCountLabel_ = countLabel;
        areaImg.addSubview(button);
    }
}

void NUV_BaseMeViewController::buttonAction(ui::Button& sender) {
    const int64_t tag = sender.tag();
    if (tag == kPhoneButtonTag || tag == kLoginButtonTag || (tag == kHeadImageButtonTag && !signedIn())) {
        openRegisterScreen();
        NUV_StatisticsAnalysis::event("mode_wo_NUV_UserLogin");
    } else if (tag == kCallButtonTag) {
        NUV_PublicMethod::openTelphone(accountManagerPhone_);
        NUV_StatisticsAnalysis::event("mode_wo_NUV_TEL_CALL");
    } else if (tag == kZiXuanButtonTag) {
        if (NUV_ZiXuanDataStroe::getZiXuanCount() < 1) return;
        sendData(Value(), kSelectZiXuanTabMessage, kMessageFrameType);
        NUV_StatisticsAnalysis::event("mode_wo_NUV_ZiXuan");
    } else if (tag == kTracksButtonTag) {
        if (NUV_HistoryStockDataStroe::getHistoryStockCount() == 0) return;
        if (auto history = screenNamed(kHistoryScreen)) {
            history->setTitle(NUV_LocalizedText("ME_MyTracks"));
            pushHidingBottomBar(history);
        }
        NUV_StatisticsAnalysis::event("mode_wo_NUV_MyFoot");
    } else if (tag == kHeadImageButtonTag) {
        if (auto centre = screenNamed(kPersonalInfoScreen)) {
            if (auto recipient = std::dynamic_pointer_cast<MePersonalInfoRecipient>(centre))
                recipient->receivePersonalInfo(infoData_);
            pushHidingBottomBar(centre);
        }
    }
}

// --- Red dot ----------------------------------------------------------------------------------------------------

void NUV_BaseMeViewController::setRedDotWithMessageCellImg(bool show, int64_t value) {
    NUV_WarnPushManager::setShowBadge(show);
    if (badgeView) badgeView->setCount(show ? value : 0);
}

void NUV_BaseMeViewController::applyRedDotRule() {
    const int64_t unread = NUV_SettingManager::shareInstance()->nUnreadPushNewsCount;
    setRedDotWithMessageCellImg(unread != 0, unread);
}

// --- Table ------------------------------------------------------------------------------------------------------

int64_t NUV_BaseMeViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(functionSections().size());
}

int64_t NUV_BaseMeViewController::tableViewNumberOfRowsInSection(ui::TableView& tableView, int64_t section) {
    const auto sections = functionSections();
    const int64_t rows =
        section >= 0 && section < int64_t(sections.size()) ? int64_t(sections[size_t(section)]->size()) : 0;
    tableView.setSeparatorStyle(rows > 0 ? ui::TableViewCellSeparatorStyle::SingleLine
                                         : ui::TableViewCellSeparatorStyle::None);
    return rows;
}

std::optional<double> NUV_BaseMeViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                 const platform::IndexPath&) {
    return design_scale::screenScaled(44);
}

void NUV_BaseMeViewController::tableViewWillDisplayCell(ui::TableView&, ui::TableViewCell& cell,
                                                        const platform::IndexPath&) {
    cell.setSeparatorInset(platform::EdgeInsets());
    if (platform::Device::systemVersionAtLeast("8.0")) cell.setLayoutMargins(platform::EdgeInsets());
}

std::shared_ptr<ui::TableViewCell>
NUV_BaseMeViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                         const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    const auto sections = functionSections();
    if (indexPath.section < 0 || indexPath.section >= int64_t(sections.size())) return cell;
    const auto& rows = *sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= int64_t(rows.size())) return cell;
    // The row's own copy: filling it must not depend on the configuration staying as it is.
    const Value entry = rows[size_t(indexPath.row)];
    fillFunctionCell(*cell, entry);
    return cell;
}

void NUV_BaseMeViewController::fillFunctionCell(ui::TableViewCell& cell, const Value& entry) {
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell.setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell.setBackgroundColor(cellBackColor_);
    cell.textLabel()->setTextColor(cellTextColor_);
    cell.textLabel()->setFont(cellFont_);
    // Finding and drawing an icon costs far more than the row: each configured icon is drawn once per build of the
    // screen.
    const std::string iconName = entry["iconUrlNor"].isString() ? entry["iconUrlNor"].asString() : std::string();
    auto icon = iconCache_.find(iconName);
    if (icon == iconCache_.end())
        icon =
            iconCache_.emplace(iconName, functionIcon(NUV_ConfigManager::functionNolPicPath(entry).value_or(""))).first;
    cell.imageView()->setImage(icon->second);
    cell.textLabel()->setText(NUV_ConfigManager::functionName(entry).value_or(""));
    if (NUV_ConfigManager::functionFunKey(entry) != std::optional<std::string>(kMessageCenter)) return;
    messageCellImg_ = cell.imageView();
    badgeView = BadgeCounter::create(std::static_pointer_cast<ui::View>(messageCellImg_), 0);
    badgeView->scaleCircleSizeBy(0.48);
    badgeView->moveCircleByX(115, 8);
    badgeView->setCountLabelFont(platform::Font::systemFont(11));
    applyRedDotRule();
}

// --- Replies ----------------------------------------------------------------------------------------------------

void NUV_BaseMeViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply) return;
    receiverData = reply;
    using Call = UQ_ZiXuanSynchronouManager::CloudAnswer::Call;
    if (const Call call = UQ_ZiXuanSynchronouManager::readCloudReply(*reply).call;
        call == Call::Add || call == Call::Select) {
        // The synchroniser takes the cloud's list and follows an accepted add with a select.
        const auto cloud = UQ_ZiXuanSynchronouManager::takeCloudReply(*reply, this);
        if (cloud.refused())
            UQ_ShowMessage::showAutoDisappearAlertView(*this, cloud.refusal);
        else if (call == Call::Select && zxgCountLabel_)
            zxgCountLabel_->setText(std::to_string(NUV_ZiXuanDataStroe::getZiXuanCount()));
    } else if (auto info = reply->dataAs<NUV_UserInFoDownLoadRes>()) {
        handleUserInfoReply(*info);
    } else if (auto unread = reply->dataAs<NUV_UnreadCountQueryRes>()) {
        handleUnreadCountReply(*unread);
    }
}

void NUV_BaseMeViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>&,
                                                   const std::optional<platform::Error>&) {
    stopActivity();
}

void NUV_BaseMeViewController::handleUserInfoReply(const UserInfoRes& reply) {
    if (reply.status != 0 || !reply.infoData) {
        if (imgButton) {
            imgButton->setImage(headImage());
            imgButton->setBClip(true);
        }
        return;
    }
    const auto record = reply.infoData;
    setInfoData(record);
    const std::string avatar = record->AVATAR.value_or("");
    if (!avatar.empty()) {
        downloadImage(avatar);
    } else {
        updateUI(nullptr);
        if (imgButton) imgButton->setImage(headImage());
    }
    auto settings = NUV_SettingManager::shareInstance();
    settings->nUserId = record->userId;
    settings->sName = record->NAME.value_or("");
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kUserNameForTelRegister);
    settings->sAvatar = avatar;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kUserHeadImageUrlForTelRegister);
    settings->sMobileId = record->MOBILEDID.value_or("");
    settings->sFundId = record->fundId.value_or("");
    settings->sUserLevel = record->level.value_or("");
}

void NUV_BaseMeViewController::handleUnreadCountReply(const NUV_UnreadCountQueryRes& reply) {
    int64_t sum = 0;
    for (const auto* count : {&reply.unReadCount_notice_DB, &reply.unReadCount_notice_GB, &reply.unReadCount_news_DB,
                              &reply.unReadCount_news_GB})
        sum += platform::text::integerValue(count->value_or(""));
    NUV_SettingManager::shareInstance()->nUnreadPushNewsCount = sum;
    setRedDotWithMessageCellImg(sum != 0, sum);
    sendData(Value(), sum != 0 ? kShowRedDotMessage : kClearRedDotMessage, kMessageFrameType);
    if (tableView_) tableView_->reloadData();
}

void NUV_BaseMeViewController::downloadImage(const std::string& address) {
    const uint64_t generation = ++avatarGeneration_;
    std::weak_ptr<NUV_BaseMeViewController> weak = sharedAs<NUV_BaseMeViewController>();
    avatarLoad_ = platform::ImageLoader::shared().loadImageWithURL(
        address, platform::ImageLoader::RetryFailed,
        [weak, generation](const std::shared_ptr<platform::Image>& image, const std::optional<platform::Error>&,
                           platform::ImageLoader::CacheType, const std::string&) {
            auto self = weak.lock();
            // A failed load keeps the stored image; an earlier reply's late download is not the current avatar.
            if (!self || !image || generation != self->avatarGeneration_) return;
            self->updateUI(image);
        });
}

void NUV_BaseMeViewController::updateUI(const std::shared_ptr<platform::Image>& image) {
    setHeadImage(image);
    if (!imgButton) return;
    imgButton->setImage(image);
    imgButton->setBClip(true);
}
