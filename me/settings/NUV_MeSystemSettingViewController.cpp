#include "me/settings/NUV_MeSystemSettingViewController.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "me/MeBackTransition.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "me/settings/PrivacyPolicyPage.h"
#include "me/settings/SkinChoice.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/ShellNames.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/NUV_WebInterface.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_BaseTextViewController.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(NUV_MeSystemSettingViewController);

namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {
constexpr const char* kSwitchSiteScreen = "NUV_MeSysSetSwitchSiteViewController";
constexpr const char* kPushSetScreen = "NUV_MeSysSetPushSetViewController";
constexpr const char* kMALineScreen = "NUV_MeSysSetKlineMALineViewController";
constexpr const char* kGuideScreen = "NUV_MeSysSetSoftAboutViewController";
constexpr const char* kAboutScreen = "NUV_MeSysSetAboutUsViewController";
constexpr const char* kEventPrefix = "mode_wo_";
constexpr uint32_t kUnsupportedToastSeconds = 1;

// s: the design width / 375 from 375 points up, else 1; t the same for the height against 667.
double s() { return design_scale::widthFactor(); }
double t() { return design_scale::heightFactor(); }
double scaledInt(double length) { return std::trunc(length * s()); }

double topAllowance() {
    const bool tallStatusBar = ui::Application::shared()->statusBarFrame().size.height == 40;
    return (tallStatusBar ? 40 : 20) + design_scale::topInset() - 20;
}

std::string functionKey(const Value& entry) { return NUV_ConfigManager::functionFunKey(entry).value_or(""); }

std::shared_ptr<ui::ViewController> screenNamed(const std::string& name) {
    return std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(name));
}

void recordEvent(const std::string& key) { NUV_StatisticsAnalysis::event(kEventPrefix + key); }

platform::Font rowFont() {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9"));
}
} // namespace

void NUV_MeSystemSettingViewController::buildSections(std::vector<ValueArray>& sections, ValueArray& headers) {
    auto config = NUV_ConfigManager::getInstance();
    auto groups = config->functionsArrWithPanelID(kFunctionListPanel, NUV_ConfigManager::kOnlineType);
    if (!groups || !groups->arrayPtr()) return;
    for (const auto& group : *groups->arrayPtr()) {
        headers.push_back(group);
        ValueArray rows;
        if (auto key = NUV_ConfigManager::functionFunKey(group))
            if (auto listed = config->functionsArrWithPanelID(*key, NUV_ConfigManager::kOnlineType);
                listed && listed->arrayPtr())
                for (const auto& row : *listed->arrayPtr())
                    if (NUV_ConfigManager::functionKeyExistInFuntionID(functionKey(row))) rows.push_back(row);
        if (rows.empty())
            headers.pop_back();
        else
            sections.push_back(std::move(rows));
    }
}

void NUV_MeSystemSettingViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    webInterface_ = NUV_WebInterface::create();
    if (!sectionsBuilt_) {
        buildSections(sourceFuncArr_, headerTitleArr_);
        sectionsBuilt_ = true;
    }
    settingTableView_->reloadData();
}

void NUV_MeSystemSettingViewController::createView(const platform::Rect&) {
    view()->setBackgroundColor(NUV_Skin::color("HomeMenu_Color_Separator"));
    if (bFirstCreateView_) {
        const double width = design_scale::screenWidth(), height = design_scale::screenHeight();
        settingTableView_ = ui::TableView::create(platform::Rect(0, 0, width, height - topAllowance() - 44),
                                                  ui::TableViewStyle::Grouped);
        settingTableView_->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
        settingTableView_->setSeparatorInset(platform::EdgeInsets());
        settingTableView_->setLayoutMargins(platform::EdgeInsets());
        settingTableView_->setShowsVerticalScrollIndicator(false);
        settingTableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
        settingTableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
        preferences_.getCanCleanCasheFileNameDic();
    } else if (settingTableView_) {
        // A skin or language switch: names, values and colours follow, the title too.
        if (titleEntry) setTitle(NUV_ConfigManager::functionName(*titleEntry).value_or(""));
        settingTableView_->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
        settingTableView_->reloadData();
    }
    if (settingTableView_) view()->addSubview(settingTableView_);
}

void NUV_MeSystemSettingViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    // Sent at every disappearance once the interval changed: the timer restarts with whatever is stored then.
    if (preferences_.bRefreshTimeChanged()) sendData(Value(), kRestartRefreshTimerMessage, kMessageFrameType);
}

void NUV_MeSystemSettingViewController::navItemClickBack(platform::Object*) { popWithMeBackTransition(*this); }

// --- Table ------------------------------------------------------------------------------------------------------

const Value* NUV_MeSystemSettingViewController::entryAt(const platform::IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= int64_t(sourceFuncArr_.size())) return nullptr;
    const auto& rows = sourceFuncArr_[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= int64_t(rows.size())) return nullptr;
    return &rows[size_t(indexPath.row)];
}

int64_t NUV_MeSystemSettingViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(sourceFuncArr_.size());
}

int64_t NUV_MeSystemSettingViewController::tableViewNumberOfRowsInSection(ui::TableView& tableView, int64_t section) {
    tableView.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    if (section < 0 || section >= int64_t(sourceFuncArr_.size())) return 0;
    return int64_t(sourceFuncArr_[size_t(section)].size());
}

std::optional<double> NUV_MeSystemSettingViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                          const platform::IndexPath&) {
    return scaledInt(44);
}

std::optional<double> NUV_MeSystemSettingViewController::tableViewHeightForHeaderInSection(ui::TableView&,
                                                                                           int64_t section) {
    return section == 0 ? 0.1 : scaledInt(10);
}

std::optional<double> NUV_MeSystemSettingViewController::tableViewHeightForFooterInSection(ui::TableView&, int64_t) {
    return 0;
}

void NUV_MeSystemSettingViewController::tableViewWillDisplayCell(ui::TableView&, ui::TableViewCell& cell,
                                                                 const platform::IndexPath&) {
    cell.setSeparatorInset(platform::EdgeInsets());
    cell.setLayoutMargins(platform::EdgeInsets());
}

std::shared_ptr<ui::TableViewCell>
NUV_MeSystemSettingViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                  const platform::IndexPath& indexPath) {
    // Every row is built anew: each holds different controls.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, std::to_string(indexPath.row));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    if (const auto* entry = entryAt(indexPath)) fillRow(*cell, *entry, indexPath);
    return cell;
}

void NUV_MeSystemSettingViewController::fillRow(ui::TableViewCell& cell, const Value& entry,
                                                const platform::IndexPath& indexPath) {
    const std::string key = functionKey(entry);
    const double rowHeight = scaledInt(44), labelHeight = 25 * t();
    const double y = (rowHeight - labelHeight) / 2;

    auto titleLabel = ui::Label::create(platform::Rect(scaledInt(15), y, scaledInt(160), labelHeight));
    titleLabel->setTag(kTitleLabelTag);
    titleLabel->setTextAlignment(platform::TextAlignment::Left);
    titleLabel->setFont(rowFont());
    titleLabel->setTextColor(NUV_Skin::color("Me_Color_FontColor_Table").value_or(platform::Color::blackColor()));
    titleLabel->setBackgroundColor(platform::Color::clearColor());
    titleLabel->setText(NUV_ConfigManager::functionName(entry).value_or(""));
    cell.contentView()->addSubview(titleLabel);

    auto valueLabel = ui::Label::create(platform::Rect(scaledInt(240), y, scaledInt(55), labelHeight));
    valueLabel->setTag(kValueLabelTag);
    valueLabel->setTextAlignment(platform::TextAlignment::Right);
    valueLabel->setFont(rowFont());
    valueLabel->setTextColor(NUV_Skin::color("Me_Color_FontColor_Table_Detail").value_or(platform::Color::grayColor()));
    valueLabel->setBackgroundColor(platform::Color::clearColor());
    cell.contentView()->addSubview(valueLabel);

    auto settings = NUV_SettingManager::shareInstance();
    if (key == kHQRefresh || key == kTradeOutTime) {
        const bool refresh = key == kHQRefresh;
        const int64_t tag =
            refresh ? SettingsPreferences::kRefreshSliderTag : SettingsPreferences::kTradeTimeoutSliderTag;
        const int64_t value = refresh ? settings->nRefreshTimer : settings->nTradeTimeout;
        cell.contentView()->addSubview(createUISlider(tag, float(value)));
        valueLabel->setText(SettingsPreferences::sliderValueText(tag, value));
    } else if (key == kSwitchNightMode) {
        auto nightSwitch =
            ui::Switch::create(platform::Rect(design_scale::screenWidth() - 65, 7, scaledInt(100), scaledInt(40)));
        nightSwitch->setOn(NUV_Skin::skinType() == skin_choice::kNight, false);
        nightSwitch->addTarget(sharedAs<NUV_MeSystemSettingViewController>(),
                               &NUV_MeSystemSettingViewController::nightModeBtn, ui::ControlEventValueChanged);
        cell.setAccessoryView(nightSwitch);
    } else {
        cell.setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        auto frame = valueLabel->frame();
        frame.origin.x -= scaledInt(30);
        frame.size.width += scaledInt(30);
        valueLabel->setFrame(frame);
        if (key == kSkin) {
            valueLabel->setText(NUV_LocalizedText("nuv_Skin" + std::to_string(NUV_Skin::skinType() + 1)));
        } else if (key == kLanguage) {
            const std::string language = NUV_LanguageManager::userLanguage().value_or("");
            // English is not offered: it shows as simplified Chinese.
            if (language == "zh-Hans" || language == "en")
                valueLabel->setText(NUV_LocalizedText("nuv_Language_Simplified"));
            else if (language == "zh-Hant")
                valueLabel->setText(NUV_LocalizedText("nuv_Language_Traditional"));
        } else if (key == kCleanCashe) {
            valueLabel->setText(preferences_.getCacheNumber());
            preferences_.setCleanCacheCell(cell.sharedAs<ui::View>());
        }
        const platform::Size arrowSize{scaledInt(8), scaledInt(13)};
        auto arrow = ui::ImageView::create(platform::Rect(0, 0, arrowSize.width, arrowSize.height));
        arrow->setImage(NUV_Category::nuv_compressImage(platform::Image::named("home_jiantou.png"), arrowSize));
        cell.setAccessoryView(arrow);
        if (indexPath.row == 2 && NUV_SupportFunManager::shareInstance()->bSupportAutomaticCollectionEntrustStock) {
            auto collection = ui::Switch::create(platform::Rect(0, 0, scaledInt(50), scaledInt(50)));
            collection->setOn(!settings->bStockCollectionClose, false);
            collection->addTarget(sharedAs<NUV_MeSystemSettingViewController>(),
                                  &NUV_MeSystemSettingViewController::stockCollectionSwitch,
                                  ui::ControlEventValueChanged);
            cell.setAccessoryView(collection);
        }
    }

    const bool lastRow = indexPath.row + 1 >= int64_t(sourceFuncArr_[size_t(indexPath.section)].size());
    if (!lastRow) {
        auto line = ui::ImageView::create(platform::Rect(scaledInt(15), rowHeight - 0.5,
                                                         settingTableView_->bounds().size.width - scaledInt(30), 0.5));
        line->setTag(kSeparatorTag);
        line->setImage(NUV_Category::nuv_imageWithColor(
            NUV_Skin::color("News_Color_ListCellSeparator").value_or(platform::Color::lightGrayColor())));
        cell.contentView()->addSubview(line);
    } else if (auto line = cell.viewWithTag(kSeparatorTag)) {
        line->setHidden(true);
    }
}

std::shared_ptr<ui::Slider> NUV_MeSystemSettingViewController::createUISlider(int64_t tag, float value) {
    auto slider = ui::Slider::create(platform::Rect(scaledInt(90), scaledInt(7), scaledInt(150), scaledInt(30)));
    slider->setTag(tag);
    slider->setMinimumValue(SettingsPreferences::kSliderMinimum);
    slider->setMaximumValue(SettingsPreferences::kSliderMaximum);
    slider->setThumbTintColor(NUV_Skin::color("Me_Color_SystemSetting_Slider_MoveBar"));
    slider->setMinimumTrackTintColor(NUV_Skin::color("Me_Color_SystemSetting_Slider_TintNColor"));
    slider->setMaximumTrackTintColor(NUV_Skin::color("Me_Color_SystemSetting_Slider_TintColor"));
    const auto colour = NUV_Skin::getColorString("Me_SystemSetting_Slider_Color");
    const double side = NUV_Skin::FontSize("FontSize_9");
    auto thumb = NUV_CustomSVGImage::imageName("Me_SystemSetting_Slider.svg", colour, colour, {side, side});
    slider->setThumbImage(thumb, ui::ControlStateNormal);
    slider->setThumbImage(thumb, ui::ControlStateHighlighted);
    slider->setContinuous(true);
    slider->setValue(value);
    slider->addTarget(sharedAs<NUV_MeSystemSettingViewController>(), &NUV_MeSystemSettingViewController::handleWidget,
                      ui::ControlEventValueChanged);
    return slider;
}

// --- Taps -------------------------------------------------------------------------------------------------------

void NUV_MeSystemSettingViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                                         const platform::IndexPath& indexPath) {
    if (const auto* entry = entryAt(indexPath)) selectTableCellToSubFun(Value(*entry));
}

void NUV_MeSystemSettingViewController::pushTitled(const std::string& className, const Value& entry,
                                                   bool hidesBottomBar) {
    auto screen = screenNamed(className);
    auto navigation = navigationController();
    if (!screen || !navigation) return;
    screen->setTitle(NUV_ConfigManager::functionName(entry).value_or(""));
    if (hidesBottomBar) screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void NUV_MeSystemSettingViewController::selectTableCellToSubFun(const Value& entry) {
    const std::string key = functionKey(entry);
    if (!NUV_ConfigManager::functionKeyExistInFuntionID(key)) {
        NUV_ProgressView::showTextDialog(NUV_LocalizedText("暂不支持"), view(), kUnsupportedToastSeconds);
        return;
    }
    if (key == kSwithSite) {
        pushTitled(kSwitchSiteScreen, entry, true);
    } else if (key == kSkin) {
        std::vector<std::string> names;
        for (const auto& skin : NUV_SystemSetManager::getSkinArray()) names.push_back(skin.skinName);
        showSheet(names, kSkinSheetTag);
    } else if (key == kLanguage) {
        showSheet({NUV_LocalizedText("nuv_Language_Simplified"), NUV_LocalizedText("nuv_Language_Traditional")},
                  kLanguageSheetTag);
    } else if (key == kPushSet) {
        pushTitled(kPushSetScreen, entry, false);
    } else if (key == kCleanCashe) {
        if (preferences_.canCleanCache())
            showConfirmAlertView(NUV_LocalizedText("ME_SysSet_CleanCache_title"), preferences_.cleanCacheMessage(),
                                 nullptr, int64_t(platform::TextAlignment::Center), NUV_LocalizedText("nuv_Cancel"),
                                 NUV_LocalizedText("nuv_OK"), int32_t(SettingsPreferences::kCleanCacheAlertTag));
    } else if (key == kSetKLineMALine) {
        pushTitled(kMALineScreen, entry, true);
        return;
    } else if (key == kOperateGuide) {
        if (auto guide = screenNamed(kGuideScreen)) presentViewController(guide, true);
    } else if (key == kAboutUs) {
        pushTitled(kAboutScreen, entry, true);
    } else if (key == kDisclaimer) {
        if (auto navigation = navigationController()) navigation->pushViewController(makePrivacyPolicyPage(), true);
    } else if (key == kWebPageNoHead || key == kWebPageWithHead) {
        webInterface_->openNewWindowWithUrl(NUV_ConfigManager::functionUrlPath(entry).value_or(""),
                                            key == kWebPageNoHead, NUV_ConfigManager::functionWebviewLoginFlag(entry),
                                            sharedAs<ui::ViewController>());
        return;
    } else {
        return;
    }
    recordEvent(key);
}

void NUV_MeSystemSettingViewController::showSheet(const std::vector<std::string>& titles, int64_t tag) {
    auto sheet =
        ui::ActionSheet::create(std::nullopt, sharedAs<ui::ActionSheetDelegate>(), std::nullopt, std::nullopt, titles);
    sheet->setTag(tag);
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
    if (auto tabs = tabBarController())
        sheet->showFromTabBar(tabs->tabBar());
    else
        sheet->showInView(view());
}

void NUV_MeSystemSettingViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet,
                                                                        int64_t buttonIndex) {
    if (buttonIndex != 0 && buttonIndex != 1) return;
    if (actionSheet.tag() == kLanguageSheetTag) {
        const bool simplified = buttonIndex == 0;
        NUV_LanguageManager::setUserlanguage(simplified ? "zh-Hans" : "zh-Hant");
        NUV_StatisticsAnalysis::event(simplified ? "mode_wo_SystemSet_BaseSet_Language_Simplified_Chinese"
                                                 : "mode_wo_SystemSet_BaseSet_Language_Traditional_Chinese");
        platform::NotificationCenter::defaultCenter().post(shell_names::kSettingLanguage);
    } else if (actionSheet.tag() == kSkinSheetTag) {
        // The list's first entry is the day skin, the second the night skin.
        skin_choice::applySkinType(buttonIndex == 0 ? skin_choice::kDay : skin_choice::kNight);
        skin_choice::announceSkinChange();
    }
}

void NUV_MeSystemSettingViewController::nightModeBtn(ui::Switch& sender) {
    skin_choice::applySkinType(sender.on() ? skin_choice::kNight : skin_choice::kDay);
    skin_choice::announceSkinChange();
}

void NUV_MeSystemSettingViewController::stockCollectionSwitch(ui::Switch& sender) {
    NUV_SettingManager::shareInstance()->bStockCollectionClose = !sender.on();
}

void NUV_MeSystemSettingViewController::handleWidget(ui::Slider& slider) {
    preferences_.handleWidget(slider);
    auto settings = NUV_SettingManager::shareInstance();
    if (slider.tag() == SettingsPreferences::kRefreshSliderTag)
        NUV_StatisticsAnalysis::umengEvent("mode_wo_SystemSet_BaseSet_HQRefresh", {{"type", Value("refresh")}},
                                           Value(settings->nRefreshTimer));
    else if (slider.tag() == SettingsPreferences::kTradeTimeoutSliderTag)
        NUV_StatisticsAnalysis::umengEvent("mode_wo_SystemSet_BaseSet_TradeOutTime", {{"type", Value("tradetimeout")}},
                                           Value(settings->nTradeTimeout));
}

void NUV_MeSystemSettingViewController::alertViewOK(const std::vector<std::string>&, NUV_AlertView& alertView) {
    preferences_.alertViewOK(alertView.tag(), *this);
}

void NUV_MeSystemSettingViewController::alertViewCancelWithAlertView(NUV_AlertView&) {}
