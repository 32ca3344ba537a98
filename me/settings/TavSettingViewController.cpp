#include "me/settings/TavSettingViewController.h"

#include "account/RegisterScreenSetup.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "foundation/VersionCompare.h"
#include "me/TavMyFootSectionHeaderView.h"
#include "me/settings/SkinChoice.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/network/FileURL.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/UQ_ClickLikeAlert.h"
#include "skin/NUV_Skin.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "web/NUV_WebViewController.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/UILabel+NUV_Category.h"

#include <cmath>

APP_REGISTER_CLASS(TavSettingViewController);

namespace ui = platform::ui;

namespace {
constexpr const char* kRowRefresh = "行情刷新";
constexpr const char* kRowSwitchSite = "切换站点";
constexpr const char* kRowMALine = "均线设置";
constexpr const char* kRowCleanCache = "清除缓存";
constexpr const char* kRowRating = "我要评价";
constexpr const char* kRowSkin = "一键换肤";
constexpr int64_t kGuideRow = 0;
constexpr int64_t kVersionRow = 1;
constexpr int64_t kRiskRow = 2;
constexpr int64_t kAboutRow = 3;

constexpr const char* kSwitchSiteScreen = "TavSwitchSiteViewController";
constexpr const char* kMALineScreen = "TavKLineMAParaViewController";
constexpr const char* kGuideScreen = "NUV_MeSysSetSoftAboutViewController";
constexpr const char* kVersionScreen = "TavAppVersionViewController";
constexpr const char* kAboutScreen = "TavAboutUSViewController";
constexpr const char* kFeedbackScreen = "TavFeedbackViewController";

std::shared_ptr<ui::ViewController> screenNamed(const std::string& name) {
    return std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(name));
}

// The table's top allowance: the status bar (taller during a call) and, on a notch screen, its inset.
double topAllowance() {
    const bool tallStatusBar = ui::Application::shared()->statusBarFrame().size.height == 40;
    const double notchExtra = design_scale::topInset() - 20;
    return (tallStatusBar ? 40 : 20) + notchExtra;
}

// The factory's scale: the design width / 375 from 375 points up, else 1 (a phone on its side keeps its scale).
double sliderScale() { return design_scale::widthFactor(); }
} // namespace

void TavSettingViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    preferences_.getCanCleanCasheFileNameDic();

    const double width = design_scale::screenWidth(), height = design_scale::screenHeight();
    settingTableView_ =
        ui::TableView::create(platform::Rect(0, 0, width, height - topAllowance() - 44), ui::TableViewStyle::Plain);
    settingTableView_->setBackgroundColor(platform::Color::clearColor());
    settingTableView_->setShowsVerticalScrollIndicator(false);
    // No separators below the last row.
    settingTableView_->setTableFooterView(ui::View::create(platform::Rect()));
    settingTableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
    settingTableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
    view()->addSubview(settingTableView_);
    applySkinAndTexts();
}

void TavSettingViewController::createView(const platform::Rect& frame) {
    TavBaseViewController::createView(frame);
    if (!settingTableView_) return;
    // The base class reads the ground once; this screen may lie under the one where the switch was made.
    view()->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    applySkinAndTexts();
    // Rows, headers and the day/night buttons are built anew from the current skin and language.
    settingTableView_->reloadData();
}

void TavSettingViewController::applySkinAndTexts() {
    setTitle(NUV_LocalizedText("设置"));
    setFuncItemList_ = {
        {NUV_LocalizedText("基础设置"),
         {kRowRefresh, kRowSwitchSite, kRowMALine, kRowCleanCache, kRowRating, kRowSkin}},
        {NUV_LocalizedText("帮助"), {"操作指引", "版本号", "风险揭示", "关于我们"}},
    };
    settingTableView_->setSeparatorColor(NUV_Skin::color("General_Seperator"));
}

// --- Table ------------------------------------------------------------------------------------------------------

int64_t TavSettingViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(setFuncItemList_.size());
}

int64_t TavSettingViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t section) {
    if (section < 0 || section >= int64_t(setFuncItemList_.size())) return 0;
    return int64_t(setFuncItemList_[size_t(section)].second.size());
}

std::shared_ptr<ui::TableViewCell>
TavSettingViewController::tableViewCellForRowAtIndexPath(ui::TableView&, const platform::IndexPath& indexPath) {
    // Every row is built anew: each holds different controls.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, std::to_string(indexPath.row));
    cell->setBackgroundColor(platform::Color::clearColor());
    if (indexPath.section < 0 || indexPath.section >= int64_t(setFuncItemList_.size())) return cell;
    const auto& rows = setFuncItemList_[size_t(indexPath.section)].second;
    if (indexPath.row < 0 || indexPath.row >= int64_t(rows.size())) return cell;
    fillRow(*cell, rows[size_t(indexPath.row)]);
    return cell;
}

void TavSettingViewController::fillRow(ui::TableViewCell& cell, const std::string& title) {
    const double width = design_scale::screenWidth();
    auto titleLabel = NUV_Category::nuv_createLable(platform::Rect(15, 13, 100, 22), NUV_LocalizedText(title),
                                                    platform::TextAlignment::Left, platform::Font::systemFont(16),
                                                    NUV_Skin::color("Gen_Label_Text_level1"), std::nullopt);
    titleLabel->setTag(kTitleLabelTag);
    cell.contentView()->addSubview(titleLabel);
    auto valueLabel = NUV_Category::nuv_createLable(platform::Rect(width - 105, 13, 70, 22), "",
                                                    platform::TextAlignment::Right, platform::Font::systemFont(14),
                                                    NUV_Skin::color("Gen_Label_Text_level3"), std::nullopt);
    valueLabel->setTag(kValueLabelTag);
    cell.contentView()->addSubview(valueLabel);

    auto moveValueLabel = [&] {
        auto frame = valueLabel->frame();
        frame.origin.x = width - 85;
        valueLabel->setFrame(frame);
    };
    if (title == kRowRefresh) {
        auto slider = createUISlider(platform::Rect(94, 9, width - 179, 30));
        slider->setValue(float(NUV_SettingManager::shareInstance()->nRefreshTimer));
        cell.contentView()->addSubview(slider);
        moveValueLabel();
        valueLabel->setText(SettingsPreferences::sliderValueText(kRefreshSliderTag,
                                                                 NUV_SettingManager::shareInstance()->nRefreshTimer));
    } else if (title == kRowCleanCache) {
        moveValueLabel();
        valueLabel->setText(preferences_.getCacheNumber());
        preferences_.setCleanCacheCell(cell.sharedAs<ui::View>());
    } else if (title == "版本号") {
        cell.setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        valueLabel->setText(getAppVersion());
    } else if (title == kRowSkin) {
        createThemeSelectButton(cell);
    } else if (title != kRowRating && title != "风险揭示") {
        cell.setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
}

std::shared_ptr<ui::Slider> TavSettingViewController::createUISlider(const platform::Rect& frame) {
    const double s = sliderScale();
    auto slider =
        ui::Slider::create(platform::Rect(std::trunc(frame.origin.x * s), std::trunc(frame.origin.y * s),
                                          std::trunc(frame.size.width * s), std::trunc(frame.size.height * s)));
    slider->setTag(kRefreshSliderTag);
    slider->setMinimumValue(SettingsPreferences::kSliderMinimum);
    slider->setMaximumValue(SettingsPreferences::kSliderMaximum);
    // The thumb keeps the platform's own look on this screen.
    slider->setMinimumTrackTintColor(NUV_HexToUIColor::colorWithHex(0x007AFF));
    slider->setMaximumTrackTintColor(NUV_HexToUIColor::colorWithHex(0xCECED2));
    slider->setContinuous(true);
    slider->addTarget(sharedAs<TavSettingViewController>(), &TavSettingViewController::handleWidget,
                      ui::ControlEventValueChanged);
    return slider;
}

void TavSettingViewController::createThemeSelectButton(ui::TableViewCell& cell) {
    auto container = ui::View::create(platform::Rect(design_scale::screenWidth() / 2, 0, 160, kRowHeight));
    container->setBackgroundColor(platform::Color::clearColor());
    auto makeButton = [&](const std::string& title, double x, int64_t tag) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(platform::Rect(x, 0, 60, kRowHeight));
        button->setTag(tag);
        button->setImage(platform::Image::named("checkbox_unselect"), ui::ControlStateNormal);
        button->setImage(platform::Image::named("checkbox_selected"), ui::ControlStateSelected);
        button->setTitle(NUV_LocalizedText(title), ui::ControlStateNormal);
        button->setTitleColor(NUV_Skin::color("Gen_Label_Text_level1"), ui::ControlStateNormal);
        button->addTarget(sharedAs<TavSettingViewController>(), &TavSettingViewController::onChangeThemeButtonClick,
                          ui::ControlEventTouchUpInside);
        container->addSubview(button);
        return button;
    };
    mNightButton_ = makeButton("夜间", 0, kNightButtonTag);
    mDayButton_ = makeButton("白天", 90, kDayButtonTag);
    cell.contentView()->addSubview(container);
    setChangeStyleButtonStatus(NUV_Skin::skinType());
}

std::optional<double> TavSettingViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                 const platform::IndexPath&) {
    return kRowHeight;
}

std::optional<double> TavSettingViewController::tableViewHeightForHeaderInSection(ui::TableView&, int64_t) {
    return kHeaderHeight;
}

std::optional<double> TavSettingViewController::tableViewHeightForFooterInSection(ui::TableView&, int64_t) {
    return 0.1;
}

std::shared_ptr<ui::View> TavSettingViewController::tableViewViewForHeaderInSection(ui::TableView& tableView,
                                                                                    int64_t section) {
    if (section < 0 || section >= int64_t(setFuncItemList_.size())) return nullptr;
    auto header =
        TavMyFootSectionHeaderView::create(platform::Rect(0, 0, tableView.bounds().size.width, kHeaderHeight));
    header->setTitleStr(setFuncItemList_[size_t(section)].first);
    return header;
}

void TavSettingViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0) {
        const auto& rows = setFuncItemList_[0].second;
        if (indexPath.row < 0 || indexPath.row >= int64_t(rows.size())) return;
        const std::string& title = rows[size_t(indexPath.row)];
        if (title == kRowSwitchSite) {
            pushScreen(screenNamed(kSwitchSiteScreen));
        } else if (title == kRowMALine) {
            pushScreen(screenNamed(kMALineScreen));
        } else if (title == kRowCleanCache) {
            clearAppCache();
        } else if (title == kRowRating) {
            auto prompt = UQ_ClickLikeAlert::create();
            prompt->uq_delegate = sharedAs<UQ_ClickLikeAlertDelegate>();
            prompt->uq_showCommentAlert(view());
        }
        return;
    }
    switch (indexPath.row) {
    case kGuideRow:
        if (auto guide = screenNamed(kGuideScreen)) presentViewController(guide, true);
        break;
    case kVersionRow: pushScreen(screenNamed(kVersionScreen)); break;
    case kRiskRow: {
        auto page = NUV_WebViewController::create();
        page->setHidesBottomBarWhenPushed(true);
        // The base web screen takes file names inside the trade package only; this page ships in the bundle itself.
        if (auto path = platform::Bundle::main()->pathForResource(kRiskPage, ""))
            page->urlPath = platform::fileURLString(*path);
        pushScreen(page);
        break;
    }
    case kAboutRow: pushScreen(screenNamed(kAboutScreen)); break;
    default: break;
    }
}

void TavSettingViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen, bool animated) {
    auto navigation = navigationController();
    if (navigation && screen) navigation->pushViewController(screen, animated);
}

// --- Slider, cache, skin ------------------------------------------------------------------------------------------

void TavSettingViewController::handleWidget(ui::Slider& slider) { preferences_.handleWidget(slider); }

void TavSettingViewController::clearAppCache() {
    if (!preferences_.canCleanCache()) return;
    showAlertView(NUV_LocalizedText("提示"), preferences_.cleanCacheMessage(), nullptr,
                  int64_t(platform::TextAlignment::Center), NUV_LocalizedText("取消"), NUV_LocalizedText("确定"),
                  int32_t(SettingsPreferences::kCleanCacheAlertTag));
}

void TavSettingViewController::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    preferences_.alertViewOK(alertView.tag(), *this);
}

void TavSettingViewController::alertViewCancelWithAlertView(NUV_AlertView&) {}

void TavSettingViewController::setChangeStyleButtonStatus(int64_t type) {
    if (!mNightButton_ || !mDayButton_) return;
    mNightButton_->setSelected(type != 0);
    mDayButton_->setSelected(type == 0);
}

void TavSettingViewController::onChangeThemeButtonClick(ui::Button& button) {
    if (button.tag() == NUV_Skin::skinType()) return;
    const int64_t type = button.tag();
    setThemeStyleChanged(type);
    setChangeStyleButtonStatus(type);
}

void TavSettingViewController::setThemeStyleChanged(int64_t type) {
    // Hold on: the pop below releases the navigation controller's reference.
    auto self = sharedAs<TavSettingViewController>();
    skin_choice::applySkinType(type);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    skin_choice::announceSkinChange();
}

// --- Rating and feedback ------------------------------------------------------------------------------------------

std::string TavSettingViewController::appStoreId() {
    for (const auto& entry : NUV_SettingManager::shareInstance()->paramsArray) {
        auto param = std::dynamic_pointer_cast<NUV_ParamData>(entry.object());
        if (!param || param->param_name != kStoreIdParam) continue;
        if (param->param_value && !param->param_value->empty()) return *param->param_value;
        break;
    }
    return platform::UserDefaults::standard().string(kStoreIdSetting).value_or("");
}

std::string TavSettingViewController::storeReviewURL() {
    const std::string host = platform::UserDefaults::standard().string(kStoreHostSetting).value_or("");
    // The id comes from the server: it stays one path segment.
    const std::string id =
        platform::text::percentEncode(appStoreId(), platform::text::AllowedCharacters::urlPathAllowed().removing("/"));
    return "itms-apps://" + host + "/cn/app/id" + id + "?mt=8&action=write-review";
}

std::string TavSettingViewController::getAppVersion() {
    return "v" + platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
}

void TavSettingViewController::uq_clickEvaluate() {
    if (versionIsOlder(platform::Device::systemVersion(), kReviewPromptVersion))
        NUV_PublicMethod::openUrlPath(storeReviewURL());
    else
        platform::ReviewPrompt::shared()->requestReview();
}

bool TavSettingViewController::isRecordPhoneForAppTrade() const {
    return !NUV_SettingManager::shareInstance()->sIdentifierId().empty();
}

void TavSettingViewController::uq_clickFeedBack() {
    if (!isRecordPhoneForAppTrade()) {
        registerAndLoginProcess();
        return;
    }
    UQ_BaiduManager::setBaiduEventWithLogString("home015", "意见反馈");
    if (auto feedback = screenNamed(kFeedbackScreen)) {
        feedback->setHidesBottomBarWhenPushed(true);
        pushScreen(feedback, false);
    }
}

void TavSettingViewController::registerAndLoginProcess() {
    auto registration = RegisterScreenSetup::make(sharedAs<NUV_RegisterViewControllerDelegate>());
    if (!registration) return;
    registration->setHidesBottomBarWhenPushed(true);
    pushScreen(registration);
}

void TavSettingViewController::registerViewControllerComplete() {
    // The new user's cloud list starts from the local one; the feedback form is not opened afterwards.
    UQ_ZiXuanSynchronouManager::ziXuanSynchronousLoadAllFavorsWithcallBackClass(this);
}
