#include "me/framework/NUV_MeViewController.h"

#include "account/AccountOpeningKitLaunch.h"
#include "account/NUV_PersonalInfoData.h"
#include "account/UQ_AccountManager.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIImage+NUV_Category.h"
#include "foundation/VersionCompare.h"
#include "me/MeServiceActions.h"
#include "me/framework/MeScreenLayout.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "me/settings/SkinChoice.h"
#include "messages/NUV_WarnPushManager.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/BadgeCounter.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_imgLabelButton.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Badge.h"

APP_REGISTER_CLASS(NUV_MeViewController);

namespace ui = platform::ui;
namespace layout = me_screen_layout;
using platform::Rect;
using platform::Value;

namespace {

constexpr const char* kHotlineTitle = "客服电话：%@";
constexpr const char* kHotlineMessage = "您确定要拨打电话?";

double screenWidth() { return design_scale::screenWidth(); }

// The width the sizes scale by: the short side, so the screen on its side keeps its upright sizes.
double designWidth() { return layout::designWidth(design_scale::screenWidth(), design_scale::screenHeight()); }

platform::Font skinFont(const char* name, double size) {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName(name), size);
}

platform::Font skinFont(const char* name, const char* size) { return skinFont(name, NUV_Skin::FontSize(size)); }

platform::Color skinColor(const char* key, platform::Color fallback = platform::Color::blackColor()) {
    return NUV_Skin::color(key).value_or(fallback);
}

// An icon by its configured path drawn at the size, SVGs in the list's icon colour: a large picture cannot crowd its
// row.
std::shared_ptr<platform::Image> functionIcon(const std::string& path, platform::Size size) {
    if (path.empty()) return nullptr;
    const bool absolute = path.front() == '/';
    if (!NUV_ConfigManager::isSvgWithPath(path)) {
        auto picture = absolute ? platform::Image::fromFile(path) : platform::Image::named(path);
        if (!picture) return nullptr;
        auto context = platform::CairoContext::bitmap(size, ui::Screen::main().scale());
        if (!context) return picture;
        context->drawImage(*picture, {0, 0, size.width, size.height});
        return context->makeImage();
    }
    const auto colour = NUV_Skin::getColorString("Me_Color_FuncList_TableImageView");
    return absolute ? NUV_CustomSVGImage::imageWithContentsOfFile(path, colour, colour, size)
                    : NUV_CustomSVGImage::imageName(path, colour, colour, size);
}

} // namespace

bool NUV_MeViewController::signedIn() { return !NUV_SettingManager::shareInstance()->sIdentifierId().empty(); }

double NUV_MeViewController::headerHeight() { return accountAreaHeight(); }

void NUV_MeViewController::viewDidLayoutSubviews() {
    NUV_BaseMeViewController::viewDidLayoutSubviews();
    if (!tableView_) return;
    auto frame = tableView_->frame();
    const double bottom = view()->bounds().size.height;
    if (frame.maxY() <= bottom || bottom <= frame.minY()) return;
    frame.size.height = bottom - frame.minY();
    tableView_->setFrame(frame);
}

// --- The header
// ----------------------------------------------------------------------------------------------------------

std::shared_ptr<ui::View>
NUV_MeViewController::createAccountInfoAreaViewWithPersonalInfoData(const std::shared_ptr<NUV_PersonalInfoData>& info) {
    const double W = screenWidth(), D = designWidth(), h = headerHeight();
    // Above 7.0 the status bar lies over the table: the header starts 20 points lower.
    const double y = (versionIsOlder("7.0", platform::Device::systemVersion()) ? 20 : 0) - h;
    auto header = ui::ImageView::create(Rect(0, y, W, h));
    header->setImage(platform::Image::named(NUV_Skin::skinType() == 1
                                                ? "Me_PersonalCenter_DisAreaBackground_BlackSkin.png"
                                                : "Me_PersonalCenter_DisAreaBackground.png"));
    header->setUserInteractionEnabled(true);
    header->setTag(kAccountAreaTag);

    std::string title = NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("ME_PageTitle");
    const std::string name = info ? info->NAME.value_or("") : std::string();
    if (signedIn() && !name.empty()) title = name;
    const auto titleFont =
        skinFont("FontName_Two", (NUV_Skin::FontSize("FontSize_10") + NUV_Skin::FontSize("FontSize_11")) / 2);
    // The title lies on the ground's band, in the bar's title colour; the login text below it on the plain ground.
    const auto titleColour = skinColor("NavigationBar_FontColor_Title", platform::Color::whiteColor());
    const auto loginColour = skinColor("Me_Color_FontColor_DisInfo_Login", platform::Color::whiteColor());
    const double titleHeight = NUV_Manage::nuv_stringSize(title, titleFont).height;
    header->addSubview(NUV_Category::nuv_createLable(Rect(0, layout::titleTop(D), W, titleHeight), title,
                                                     platform::TextAlignment::Center, titleFont, titleColour,
                                                     platform::Color::clearColor()));

    if (signedIn()) {
        createAccountInfoAreaWithPhoneAreaImg(info, *header);
    } else {
        const double side = layout::loginIconSide(D);
        auto login = NUV_imgLabelButton::create(layout::loginButton(W, D));
        login->fGap = 2;
        login->setText(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("ME_Login"));
        login->setImage(NUV_CustomSVGImage::nuv_imageNamed("Me_Center_Login.svg", {side, side}));
        login->setFont(skinFont("FontName_Two", "FontSize_7"));
        login->setBClip(false);
        login->setColor(loginColour);
        login->setTag(kLoginButtonTag);
        login->addTarget(sharedAs<NUV_BaseMeViewController>(), &NUV_BaseMeViewController::buttonAction,
                         ui::ControlEventTouchUpInside);
        header->addSubview(login);
    }
    createAccountZiXuanAreaImg(*header);
    return header;
}

void NUV_MeViewController::createAccountInfoAreaWithPhoneAreaImg(const std::shared_ptr<NUV_PersonalInfoData>& info,
                                                                 ui::View& areaImg) {
    imgButton = NUV_imgLabelButton::create(layout::avatarButton(screenWidth(), designWidth()));
    imgButton->fGap = 2;
    imgButton->funcNum = 0;
    // The name shows in the title; the button shows the number.
    imgButton->setText(NUV_Manage::setPhoneHideMiddleFour(info ? info->MOBILEDID.value_or("") : std::string()));
    imgButton->setImage(headImage());
    imgButton->setFont(skinFont("FontName_Four", "FontSize_7"));
    imgButton->setFImgBorderWidth(3);
    imgButton->setBClip(true);
    imgButton->setColor(carTextColor_);
    imgButton->setTag(kHeadImageButtonTag);
    imgButton->addTarget(sharedAs<NUV_BaseMeViewController>(), &NUV_BaseMeViewController::buttonAction,
                         ui::ControlEventTouchUpInside);
    areaImg.addSubview(imgButton);
}

void NUV_MeViewController::createAccountZiXuanAreaImg(ui::View& areaImg) {
    const double W = screenWidth(), D = designWidth(), h = areaImg.frame().size.height;
    const auto small = skinFont("FontName_Two", "FontSize_7");
    const auto big = skinFont("FontName_Two", "FontSize_26");
    const std::string ziXuan = std::to_string(NUV_ZiXuanDataStroe::getZiXuanCount());
    const std::string tracks = std::to_string(NUV_HistoryStockDataStroe::getHistoryStockCount());
    const auto area = layout::countArea(W, D, h, NUV_Manage::nuv_stringSize(ziXuan, big).height,
                                        NUV_Manage::nuv_stringSize(ziXuan, small).height);
    struct Half {
        int64_t tag;
        Rect frame;
        const std::string& count;
        const char* captionKey;
    };
    auto self = sharedAs<NUV_BaseMeViewController>();
    for (const Half& half : {Half{kZiXuanButtonTag, area.choices, ziXuan, "ME_MyChoices"},
                             Half{kTracksButtonTag, area.tracks, tracks, "ME_MyTracks"}}) {
        auto button =
            NUV_Category::nuv_createButton(half.frame, half.tag, self, &NUV_BaseMeViewController::buttonAction);
        auto count = NUV_Category::nuv_createLable(area.countLabel, half.count, platform::TextAlignment::Center, big,
                                                   numTextColor_, platform::Color::clearColor());
        button->addSubview(count);
        if (half.tag == kZiXuanButtonTag) zxgCountLabel_ = count;
        button->addSubview(NUV_Category::nuv_createLable(area.captionLabel, NUV_LocalizedText(half.captionKey),
                                                         platform::TextAlignment::Center, small, carTextColor_,
                                                         platform::Color::clearColor()));
        areaImg.addSubview(button);
    }
    auto divider = ui::View::create(area.divider);
    divider->setBackgroundColor(lineColor_);
    areaImg.addSubview(divider);
}

// --- The table
// -----------------------------------------------------------------------------------------------------------

int64_t NUV_MeViewController::numberOfSectionsInTableView(ui::TableView&) {
    // The functions' sections, then the login and logout row's.
    return int64_t(functionSections().size()) + 1;
}

int64_t NUV_MeViewController::tableViewNumberOfRowsInSection(ui::TableView& tableView, int64_t section) {
    const auto sections = functionSections();
    if (section < 0 || section >= int64_t(sections.size())) return 1;
    // The screen draws its own lines.
    tableView.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    return int64_t(sections[size_t(section)]->size());
}

std::optional<double> NUV_MeViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                             const platform::IndexPath& at) {
    return layout::rowHeight(designWidth(), at.section, at.row);
}

std::optional<double> NUV_MeViewController::tableViewHeightForHeaderInSection(ui::TableView&, int64_t section) {
    return layout::sectionHeaderHeight(designWidth(), section);
}

std::shared_ptr<ui::View> NUV_MeViewController::tableViewViewForHeaderInSection(ui::TableView& tableView,
                                                                                int64_t section) {
    if (section == 0) return nullptr;
    const double W = screenWidth(), D = designWidth();
    auto header = ui::View::create(Rect(0, 0, W, layout::scaled(D, 9)));
    header->setBackgroundColor(platform::Color::clearColor());
    const auto lineColour = skinColor("HomeMenu_Color_BlankViewSeparator");
    const bool last = section + 1 >= numberOfSectionsInTableView(tableView);
    for (const double y : {0.0, layout::sectionHeaderSecondLine(D)}) {
        auto line = ui::View::create(Rect(0, y, W, 0.5));
        line->setBackgroundColor(last && y > 0 ? platform::Color::clearColor() : lineColour);
        header->addSubview(line);
    }
    return header;
}

std::shared_ptr<ui::TableViewCell> NUV_MeViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                        const platform::IndexPath& at) {
    // Every row is made anew: the rows differ too much to be reused.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::string(kCellIdentifier));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    cell->textLabel()->setTextColor(skinColor("Me_Color_FontColor_Table"));
    cell->textLabel()->setFont(skinFont("FontName_Two", "FontSize_10"));
    const auto sections = functionSections();
    if (at.section >= int64_t(sections.size())) {
        fillLogRow(*cell);
        return cell;
    }
    if (at.section < 0 || at.row < 0 || at.row >= int64_t(sections[size_t(at.section)]->size())) return cell;
    // The row's own copy: filling it must not depend on the configuration staying as it is.
    const Value entry = (*sections[size_t(at.section)])[size_t(at.row)];
    fillFunctionRow(*cell, entry, at);
    addSeparator(*cell, at);
    return cell;
}

void NUV_MeViewController::fillLogRow(ui::TableViewCell& cell) {
    cell.setAccessoryType(ui::TableViewCellAccessoryType::None);
    const double W = screenWidth();
    auto label = NUV_Category::nuv_createLable(Rect(0, 0, W, layout::scaled(designWidth(), 40)),
                                               NUV_LocalizedText(signedIn() ? "nuv_Logout" : "nuv_Login"),
                                               platform::TextAlignment::Center, cell.textLabel()->font(),
                                               cell.textLabel()->textColor(), platform::Color::clearColor());
    label->setTag(kLogRowLabelTag);
    cell.contentView()->addSubview(label);
}

void NUV_MeViewController::fillFunctionRow(ui::TableViewCell& cell, const Value& entry, const platform::IndexPath& at) {
    const double W = screenWidth(), D = designWidth();
    auto arrow = ui::ImageView::create(Rect(0, 0, layout::scaled(D, 8), layout::scaled(D, 13)));
    arrow->setImage(platform::Image::named("home_jiantou"));
    cell.setAccessoryView(arrow);
    // The first section keeps the standard indicator.
    if (at.section == 0) cell.setAccessoryView(nullptr);
    // The account-opening row shows its icon as the banner.
    const bool openingRow = at.section == 0 && at.row == 0;
    const double side = layout::scaled(D, 25);
    const auto iconSize = openingRow ? layout::openAccountRow(W, D, 0, 0).banner.size : platform::Size{side, side};
    cell.imageView()->setImage(functionIcon(NUV_ConfigManager::functionNolPicPath(entry).value_or(""), iconSize));
    cell.textLabel()->setText(NUV_ConfigManager::functionName(entry).value_or(""));

    const std::string code = NUV_ConfigManager::functionFunKey(entry).value_or("");
    if (code == kMessageCenter) {
        messageCellImg_ = cell.imageView();
        badgeView = BadgeCounter::create(std::static_pointer_cast<ui::View>(messageCellImg_), 0);
        badgeView->scaleCircleSizeBy(0.48);
        badgeView->moveCircleByX(22, -2);
        badgeView->setCountLabelFont(platform::Font::systemFont(11));
        setRedDotWithMessageCellImg(true, NUV_SettingManager::shareInstance()->nUnreadPushNewsCount);
    } else if (code == kSwitchNightMode) {
        auto nightSwitch = ui::Switch::create(Rect(W - 65, 7, layout::scaled(D, 100), layout::scaled(D, 40)));
        // Only the two named skins set the switch; any other leaves it off.
        nightSwitch->setOn(NUV_Skin::skinType() == skin_choice::kNight, false);
        nightSwitch->addTarget(sharedAs<NUV_MeViewController>(), &NUV_MeViewController::nightModeBtn,
                               ui::ControlEventValueChanged);
        cell.setAccessoryView(nightSwitch);
    }
    if (openingRow) creatOpenUserCell(cell);
}

void NUV_MeViewController::addSeparator(ui::TableViewCell& cell, const platform::IndexPath& at) {
    const auto sections = functionSections();
    const bool last = at.section < 0 || at.section >= int64_t(sections.size()) ||
                      at.row + 1 >= int64_t(sections[size_t(at.section)]->size());
    if (last) return;
    const double W = screenWidth(), D = designWidth();
    const double width = tableView_ ? tableView_->bounds().size.width : W;
    const double height = layout::rowHeight(D, at.section, at.row);
    auto line = ui::ImageView::create(Rect(layout::scaled(D, 15), height - 0.5, width - layout::scaled(D, 30), 0.5));
    line->setTag(kSeparatorTag);
    line->setImage(NUV_Category::nuv_imageWithColor(skinColor("News_Color_ListCellSeparator")));
    cell.contentView()->addSubview(line);
}

void NUV_MeViewController::creatOpenUserCell(ui::TableViewCell& cell) {
    const double W = screenWidth();
    cell.setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell.setAccessoryView(nullptr);
    const auto font = cell.textLabel()->font();
    const std::string caption = NUV_LocalizedText("Me_OpenAccount");
    const auto captionSize = NUV_Manage::nuv_stringSize(caption, font);
    const auto frames = layout::openAccountRow(W, designWidth(), captionSize.width, captionSize.height);

    auto banner = ui::ImageView::create(frames.banner);
    banner->setTag(kOpenAccountBannerTag);
    banner->setImage(cell.imageView()->image());
    cell.imageView()->setImage(nullptr);
    cell.contentView()->addSubview(banner);

    auto captionLabel = NUV_Category::nuv_createLable(frames.caption, caption, platform::TextAlignment::Center, font,
                                                      cell.textLabel()->textColor(), platform::Color::clearColor());
    captionLabel->setTag(kOpenAccountCaptionTag);
    cell.contentView()->addSubview(captionLabel);

    auto button = NUV_Category::nuv_createButton(frames.button, kOpenAccountButtonTag, sharedAs<NUV_MeViewController>(),
                                                 &NUV_MeViewController::openAccountAction);
    button->setTitle(cell.textLabel()->text(), ui::ControlStateNormal);
    button->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(skinFont("FontName_Four", "FontSize_7"));
    button->layer()->setCornerRadius(4);
    button->setBackgroundColor(NUV_Skin::color("Register_BackColor_registerButt"));
    cell.contentView()->addSubview(button);
    cell.textLabel()->setHidden(true);
}

// --- Selection and actions
// -----------------------------------------------------------------------------------------------

std::optional<std::string> NUV_MeViewController::tableViewDidSelectRowAtIndexPath(const platform::IndexPath& at) {
    const auto sections = sourceFunArr();
    if (at.section >= int64_t(sections.size())) {
        if (signedIn())
            showConfirmAlertView(NUV_LocalizedText("nuv_LoginOut_title"), NUV_LocalizedText("Nuv_LoginOut_content"),
                                 nullptr, int64_t(platform::TextAlignment::Center), NUV_LocalizedText("nuv_Cancel"),
                                 NUV_LocalizedText("nuv_OK"), kLogoutAlertTag);
        else
            openRegisterScreen();
        return std::nullopt;
    }
    auto code = NUV_BaseMeViewController::tableViewDidSelectRowAtIndexPath(at);
    if (!code) return code;
    if (*code == kIWantOpenAccount) {
        openAccountAction();
    } else if (*code == kAppShare) {
        signedIn() ? showShareSheet() : openRegisterScreen();
    } else if (*code == kServiceHotline) {
        showHotline(sections[size_t(at.section)][size_t(at.row)]);
    }
    return code;
}

void NUV_MeViewController::showShareSheet() {
    auto sheet = ui::ActionSheet::create(std::nullopt, sharedAs<ui::ActionSheetDelegate>(),
                                         NUV_LocalizedText("nuv_Cancel"), std::nullopt,
                                         std::vector<std::string>{NUV_LocalizedText("HQ_GGXQ_Share_WXSession"),
                                                                  NUV_LocalizedText("HQ_GGXQ_Share_WXTimeline"),
                                                                  NUV_LocalizedText("HQ_GGXQ_Share_More")});
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    auto tabs = tabBarController();
    if (tabs && tabs->tabBar())
        sheet->showFromTabBar(std::static_pointer_cast<ui::View>(tabs->tabBar()));
    else
        sheet->showInView(view());
}

void NUV_MeViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int64_t buttonIndex) {
    if (buttonIndex == kShareSessionIndex) shareDownloadPage(DownloadPageScene::Session);
    if (buttonIndex == kShareTimelineIndex) shareDownloadPage(DownloadPageScene::Timeline);
}

void NUV_MeViewController::showHotline(const Value& entry) {
    auto settings = NUV_SettingManager::shareInstance();
    const std::string number = NUV_ConfigManager::functionUrlPath(entry).value_or("");
    if (!number.empty()) settings->sServiceHotline = number;
    showServiceHotlineAlertView(platform::text::format(kHotlineTitle, settings->sServiceHotline),
                                std::string(kHotlineMessage), int64_t(platform::TextAlignment::Center),
                                NUV_LocalizedText("nuv_Cancel"), NUV_LocalizedText("nuv_CallNumber"), kHotlineAlertTag);
}

void NUV_MeViewController::showServiceHotlineAlertView(
    const std::optional<std::string>& title, const std::optional<std::string>& message, int64_t labelTextAlignment,
    const std::optional<std::string>& buttonTitle, const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showAlertView(title.value_or(""), message, nullptr, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void NUV_MeViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    if (alertView.tag() == kLogoutAlertTag) {
        UQ_AccountManager::sharedInstance()->logoutCurrentUserAccount();
        setHeadImage(nullptr);
        viewWillAppear(true);
        if (tableView_) tableView_->reloadData();
    } else if (alertView.tag() == kHotlineAlertTag) {
        NUV_PublicMethod::openTelphone(NUV_SettingManager::shareInstance()->sServiceHotline);
    } else {
        NUV_BaseMeViewController::alertViewOK(texts, alertView);
    }
}

void NUV_MeViewController::nightModeBtn(ui::Switch& sender) {
    skin_choice::applySkinType(sender.on() ? skin_choice::kNight : skin_choice::kDay);
    skin_choice::announceSkinChange();
}

void NUV_MeViewController::openAccountAction(ui::Button&) { openAccountAction(); }

void NUV_MeViewController::openAccountAction() { AccountOpeningKitLaunch::present(*this, "&open_type=1"); }

void NUV_MeViewController::setRedDotWithMessageCellImg(bool show, int64_t value) {
    if (badgeView) badgeView->setCount(show ? value : 0);
}

void NUV_MeViewController::addRedDot(const platform::Notification& notification) {
    const Value& info = notification.userInfo;
    // A number or a text of one, as the push channels send it.
    auto typeOf = [](const Value& value) {
        return value.isString() ? platform::text::integerValue(value.asString()) : value.asInteger();
    };
    const int64_t extrasType = typeOf(info["extras"]["type"]), type = typeOf(info["type"]);
    const auto marks = [](int64_t t) { return t == 3 || t == 4; };
    if (!marks(extrasType) && !marks(type)) return;
    if (imgButton) {
        NUV_Badge::showBadge(*imgButton);
        NUV_Badge::setBadgeCenterOffset(*imgButton, platform::Point{-10, 0});
    }
    NUV_WarnPushManager::setShowBadge(true);
}
