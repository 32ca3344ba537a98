#include "me/settings/NUV_MeSysSetPushSetViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_Switch_Push.h"

using platform::Rect;
using platform::Value;
namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_MeSysSetPushSetViewController);

namespace {

constexpr const char* kTextKey = "TextKey";
constexpr const char* kDetailKey = "DetailKey";
constexpr double kDefaultRowHeight = 44;

bool isOn(const std::optional<std::string>& stored) { return stored && *stored == "YES"; }

} // namespace

void NUV_MeSysSetPushSetViewController::applyStoredPushSwitch() {
    if (auto stored = getDataFromKey(kPushSwitchKey))
        NUV_SupportFunManager::shareInstance()->bSupportInfoPush = isOn(stored);
}

platform::ValueArray NUV_MeSysSetPushSetViewController::setSourceFuncArr() {
    Value section = Value::array({
        Value::dictionary({{kTextKey, NUV_LocalizedText("ME_SysSet_PushSet_PushSwitch")}}),
        Value::dictionary({{kTextKey, NUV_LocalizedText("ME_SysSet_PushSet_Don'tDisturb")}, {kDetailKey, kQuietHours}}),
    });
    return platform::ValueArray{section};
}

void NUV_MeSysSetPushSetViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    sourceFuncArr = setSourceFuncArr();
    // A new table shows the texts and colours of the new language or skin; its cells are made anew.
    if (tableView_) tableView_->removeFromSuperview();
    tableView_ = ui::TableView::create(Rect{0, 0, design_scale::screenWidth(), design_scale::screenHeight()},
                                       ui::TableViewStyle::Plain);
    auto self = sharedAs<NUV_MeSysSetPushSetViewController>();
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView_->setBackgroundColor(NUV_Skin::color("Me_Color_FuncList_TableView"));
    // An empty footer: no separators after the last row.
    tableView_->setTableFooterView(ui::View::create());
    tableView_->setContentInset(platform::EdgeInsets{10, 0, 0, 0});
    tableView_->setSeparatorInset(platform::EdgeInsets{});
    tableView_->setLayoutMargins(platform::EdgeInsets{});
    view()->addSubview(tableView_);
}

std::optional<std::string> NUV_MeSysSetPushSetViewController::getDataFromKey(const std::string& key) {
    return platform::UserDefaults::standard().string(key);
}

void NUV_MeSysSetPushSetViewController::saveData(const std::string& value, const std::string& key) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(key, Value(value));
    defaults.synchronize();
}

void NUV_MeSysSetPushSetViewController::switchAction(NUV_Switch& sender) {
    const std::string value = sender.isOn() ? "YES" : "NO";
    if (sender.tag() == kPushSwitchTag) {
        saveData(value, kPushSwitchKey);
        NUV_SupportFunManager::shareInstance()->bSupportInfoPush = sender.isOn();
    } else if (sender.tag() == kNightSwitchTag) {
        saveData(value, kNightSwitchKey);
    }
}

int64_t NUV_MeSysSetPushSetViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(sourceFuncArr.size());
}

int64_t NUV_MeSysSetPushSetViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t section) {
    if (section < 0 || size_t(section) >= sourceFuncArr.size()) return 0;
    const auto* rows = sourceFuncArr[size_t(section)].arrayPtr();
    return rows ? int64_t(rows->size()) : 0;
}

std::shared_ptr<ui::TableViewCell>
NUV_MeSysSetPushSetViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                  const platform::IndexPath& indexPath) {
    if (auto reused = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier)) return reused;
    const Value& row = sourceFuncArr.at(size_t(indexPath.section))[size_t(indexPath.row)];
    const std::string text = row[kTextKey].isString() ? row[kTextKey].asString() : "";
    const std::string detail = row[kDetailKey].isString() ? row[kDetailKey].asString() : "";
    auto cell =
        ui::TableViewCell::create(detail.empty() ? ui::TableViewCellStyle::Default : ui::TableViewCellStyle::Subtitle,
                                  std::optional<std::string>(kCellIdentifier));
    cell->textLabel()->setText(text);
    // Rows readable on either skin: the function list's cell ground and text colour.
    cell->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    if (auto color = NUV_Skin::color("Me_Color_FontColor_Table")) cell->textLabel()->setTextColor(*color);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    const double W = design_scale::screenWidth();
    auto toggle = NUV_Switch_Push::create(Rect{W - 61, 7, 51, 28});
    if (indexPath.row == 0) {
        const auto stored = getDataFromKey(kPushSwitchKey);
        if (stored) {
            toggle->setOn(isOn(stored));
        } else {
            // Push is on until the user turns it off.
            toggle->setOn(true);
            saveData("YES", kPushSwitchKey);
        }
        NUV_SupportFunManager::shareInstance()->bSupportInfoPush = toggle->isOn();
    }
    if (!detail.empty()) {
        auto label = ui::Label::create(Rect{120, 0, 120, kDefaultRowHeight});
        label->setText(detail);
        if (auto color = NUV_Skin::color("Me_Color_SystemSetting_Section_Table")) label->setTextColor(*color);
        cell->contentView()->addSubview(label);
        toggle->setOn(isOn(getDataFromKey(kNightSwitchKey)));
    }
    toggle->setTag(kPushSwitchTag + indexPath.row);
    toggle->addTarget(sharedAs<NUV_MeSysSetPushSetViewController>(), &NUV_MeSysSetPushSetViewController::switchAction,
                      ui::ControlEventValueChanged);
    cell->contentView()->addSubview(toggle);
    return cell;
}

void NUV_MeSysSetPushSetViewController::tableViewWillDisplayCell(ui::TableView&, ui::TableViewCell& cell,
                                                                 const platform::IndexPath&) {
    cell.setSeparatorInset(platform::EdgeInsets{});
    cell.setLayoutMargins(platform::EdgeInsets{});
}
