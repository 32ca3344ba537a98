/*
 * Gathers what the rows show once, at initialisation: version texts go into h5InfoArr_ and one
 * StationRow per site type into stationRows_, while the customer number and device token are read
 * when their cells are built. The table callbacks build cells from these copies, and the cells'
 * closures write each edit back into stationRows_. An edit reaches user defaults, the site table
 * and the settings store only when doneButtonAction hands the shown rows to storeRow; cancelling
 * or touching the background drops it. The confirming alert then leads back through dismissIfDone,
 * which closes the screen.
 */
#include "startup/stations/NUV_SuperUserViewController.h"

#include "foundation/DevelopmentScreens.h"
#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/Bundle.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/stations/NUV_SuperUserStationCell.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"

#include <cstdio>

using platform::Color;
using platform::Rect;

APP_REGISTER_DEVELOPMENT_CLASS(NUV_SuperUserViewController);

namespace {

constexpr const char* kTitle = "超级用户";
constexpr const char* kCellIdentifier = "cell";
// Relative path that serves twice: below the bundle for the shipped package and below the
// documents folder for the one in use.
constexpr const char* kTradeConfigFile = "trade/config.txt";
constexpr double kButtonHeight = 34;
// Text alignment 1 centres the alert's message.
constexpr int64_t kCentredText = 1;

// The values are the table's section indexes, so they must stay contiguous from 0 and agree with
// the count numberOfSectionsInTableView returns.
enum Section : int64_t { kVersionSection = 0, kStationSection = 1, kPushSection = 2 };

// Raw bytes as the platform writes data as text: "<" and ">" around the bytes in hex, a blank after every four.
std::string dataText(const platform::Data& data) {
    std::string text = "<";
    // Two hex digits and the terminating zero that snprintf writes.
    char hex[3];
    for (size_t i = 0; i < data.size(); ++i) {
        // The blank goes before bytes 4, 8 and so on, never after the last one: the five bytes 1
        // to 5 give "<01020304 05>", and empty data gives "<>".
        if (i > 0 && i % 4 == 0) text += ' ';
        std::snprintf(hex, sizeof hex, "%02x", unsigned(data[i]));
        text += hex;
    }
    return text + ">";
}

// The station the site table currently selects for a site type.
std::string selectedAddress(int64_t siteType) {
    auto table = NUV_ServerManager::serverManager();
    const auto& selections = table->getFunSiteSelIndexDic();
    auto it = selections.find(siteType);
    if (it == selections.end()) return "";
    // The selection is held as text and used as a position in the station array. The sign is
    // tested before the cast to size_t, because a negative index would turn into a huge one. With
    // two stations, "1" picks the second and "2" yields an empty address.
    const int64_t index = platform::text::integerValue(it->second);
    const auto& stations = table->getServerArray();
    if (index < 0 || size_t(index) >= stations.size() || !stations[size_t(index)]) return "";
    return stations[size_t(index)]->sStationIp;
}

std::shared_ptr<platform::ui::Button> makeButton(const Rect& frame, const std::string& title) {
    auto button = platform::ui::Button::create(frame);
    button->setTitle(title, platform::ui::ControlStateNormal);
    button->setBackgroundColor(Color::darkGrayColor());
    return button;
}

} // namespace

std::string NUV_SuperUserViewController::switchKey(int64_t siteType) {
    return std::string(kSwitchKeyPrefix) + std::to_string(siteType);
}

std::string NUV_SuperUserViewController::getStationFunNameWithCode(int64_t code) {
    switch (code) {
    case 201: return "交易";
    case 202: return "行情";
    case 203: return "资讯";
    case 204: return "认证";
    default: return "";
    }
}

// Appends to stationRows_ without clearing it, so it must run once per object; a second run would
// list every site type twice. The order of stationCodeArr_ is the order of the rows on screen.
void NUV_SuperUserViewController::initWithNibName(const std::optional<std::string>& nibName,
                                                  const std::shared_ptr<platform::Bundle>& bundle) {
    NUV_BaseViewController::initWithNibName(nibName, bundle);
    // The settings store first: its first load clears user-defaults keys it finds written before it.
    auto settings = NUV_SettingManager::shareInstance();
    auto& defaults = platform::UserDefaults::standard();
    auto table = NUV_ServerManager::serverManager();
    stationCodeArr_ = {NUV_ServerManager::kSiteUser, NUV_ServerManager::kSiteQuote, NUV_ServerManager::kSiteTrade,
                       NUV_ServerManager::kSiteNews};
    for (int64_t code : stationCodeArr_) {
        // Tests for the key's presence, not its value, so that a stored "off" is kept and only a
        // site type without an entry starts as "on". The default is written at once, before
        // boolean() reads the key back.
        if (!defaults.object(switchKey(code))) defaults.set(switchKey(code), platform::Value(true));
        StationRow row;
        row.siteType = code;
        row.switchOn = defaults.boolean(switchKey(code));
        // A stored override wins; without one the field starts with the station the site table
        // selects now, or empty when there is no valid selection.
        row.address = table->getSuperUserIpWithStationCode(code).value_or(selectedAddress(code));
        stationRows_.push_back(row);
    }
    defaults.synchronize();

    const std::string shipped = platform::Bundle::main()->bundlePath() + "/" + kTradeConfigFile;
    // Without trade files in the documents folder both H5 lines read the same file and show the
    // same version. A version that cannot be read leaves its label with nothing behind it.
    const std::string inUse = settings->bDocumentTradeFilesExist
                                  ? NUV_FileHandle::nuv_getDocumentPathWithFileName(kTradeConfigFile)
                                  : shipped;
    h5InfoArr_ = {
        "App版本号：" + settings->getVersionInformation(),
        "App内置的H5版本：" + NUV_PublicMethod::h5FileVersion(shipped).value_or(""),
        "当前使用的H5版本：" + NUV_PublicMethod::h5FileVersion(inUse).value_or(""),
    };
}

void NUV_SuperUserViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // The base class runs first and the flag is tested after it. Everything below adds subviews,
    // so passing this point again would stack a second table and second buttons on the first.
    if (!bFirstCreateView_) return;
    view()->setBackgroundColor(Color::white(0.9));
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    const double b = design_scale::topInset();

    auto title = platform::ui::Label::create(Rect{0, b, W, 44});
    title->setText(std::string(kTitle));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setTextColor(Color::blackColor());
    title->setFont(platform::Font::systemFont(24));
    title->setBackgroundColor(Color::clearColor());
    view()->addSubview(title);

    const double tableTop = b + 44;
    // Leaves a strip of 44 below the table for the buttons: a gap of 5, the button height of 34
    // and another 5. With a top inset of 20 and a height of 800 the table runs from 64 to 756 and
    // the buttons from 761 to 795.
    const double tableHeight = H - tableTop - 44;
    tableView_ =
        platform::ui::TableView::create(Rect{0, tableTop, W, tableHeight}, platform::ui::TableViewStyle::Plain);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setSeparatorInset(platform::EdgeInsets{});
    tableView_->setBackgroundColor(Color::whiteColor());
    auto self = sharedAs<NUV_SuperUserViewController>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);

    const double buttonY = tableTop + tableHeight + 5;
    // Margins of 10 at both edges and between the buttons make up the 30. A width of 390 gives
    // buttons of 180, from 10 to 190 and from 200 to 380.
    const double buttonWidth = (W - 30) / 2;
    auto cancel = makeButton(Rect{10, buttonY, buttonWidth, kButtonHeight}, "取消");
    cancel->addTarget(self, &NUV_SuperUserViewController::cancelButtonAction, platform::ui::ControlEventTouchUpInside);
    view()->addSubview(cancel);
    auto done = makeButton(Rect{buttonWidth + 20, buttonY, buttonWidth, kButtonHeight}, "确定");
    done->addTarget(self, &NUV_SuperUserViewController::doneButtonAction, platform::ui::ControlEventTouchUpInside);
    view()->addSubview(done);
}

void NUV_SuperUserViewController::cancelButtonAction(platform::ui::Button&) { dismissViewControllerAnimated(true); }

void NUV_SuperUserViewController::doneButtonAction(platform::ui::Button&) {
    for (const auto& row : stationRows_)
        if (row.shown) storeRow(row);
    // Comes after the loop so that the refresh runs with every shown row's override already set or
    // removed in the site table.
    NUV_TradeEntrace::getInstance()->updateTradeAddress();
    showWarningAlertView(NUV_LocalizedText("nuv_WarmAlertTitle"), std::string(kDoneMessage), nullptr, kCentredText,
                         std::nullopt, std::nullopt, kDoneAlertTag);
}

// Writes one row to up to three places. The switch goes to user defaults, where initWithNibName
// reads it next time, and the override goes to the site table. The user site alone also changes
// the station fields of the settings store. The store's write calls receive just a key, so the
// fields are changed before them.
void NUV_SuperUserViewController::storeRow(const StationRow& row) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(switchKey(row.siteType), platform::Value(row.switchOn));
    defaults.synchronize();

    auto table = NUV_ServerManager::serverManager();
    auto settings = NUV_SettingManager::shareInstance();
    const bool userSite = row.siteType == NUV_ServerManager::kSiteUser;
    if (row.switchOn) {
        // "On" removes the override instead of storing the address in the field, so the next
        // initialisation falls back to the selected station for this site type.
        table->setSuperUserIp(std::nullopt, row.siteType);
        if (!userSite) return;
        // Without stored stations the next launch builds its list from the environment's defaults.
        settings->sSiteIP.clear();
        settings->sSiteName.clear();
        settings->sHttpsPort.clear();
        settings->sSiteFunCode.clear();
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kSiteIP);
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kHttpsPort);
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kSiteFunCode);
        return;
    }
    // The address is stored exactly as typed, without a check or a trim; an emptied field is
    // stored as an empty override, which differs from the nullopt that removes one.
    table->setSuperUserIp(row.address, row.siteType);
    if (!userSite) return;
    settings->sSiteIP = row.address;
    settings->sSiteName.clear();
    settings->sSiteFunCode.clear();
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kSiteIP);
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kSiteFunCode);
}

void NUV_SuperUserViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    NUV_BaseViewController::alertViewOK(texts, alertView);
    dismissIfDone(alertView);
}

void NUV_SuperUserViewController::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    NUV_BaseViewController::alertViewCancelWithAlertView(alertView);
    dismissIfDone(alertView);
}

// Both ways of closing an alert end here. The tag singles out the confirmation from
// doneButtonAction, so closing an alert with another tag leaves the screen open.
void NUV_SuperUserViewController::dismissIfDone(const NUV_AlertView& alertView) {
    if (alertView.tag() == kDoneAlertTag) dismissViewControllerAnimated(true);
}

void NUV_SuperUserViewController::touchesBegan(const platform::ui::TouchSet& touches,
                                               const platform::ui::Event* event) {
    NUV_BaseViewController::touchesBegan(touches, event);
    // Returns at the first match, so several fingers on the background ask for one dismissal.
    // Touches that belong to a subview, such as the table, do not match.
    for (const auto& touch : touches)
        if (touch && touch->view() == view()) return dismissViewControllerAnimated(true);
}

std::string NUV_SuperUserViewController::getAppPushDeviceToken() const {
    auto stored = platform::UserDefaults::standard().object(kDeviceTokenKey);
    if (!stored || !stored->isString()) return "--";
    const std::string token = stored->asString();
    // The length is measured before the cleaning. The text form of 32 bytes has 64 digits, 7
    // blanks and 2 brackets, 73 characters in all, and comes out as 64; a shorter text gives "--"
    // whatever it contains. A token stored as data also gives "--", unlike in deviceTokenText.
    if (platform::text::length(token) <= 63) return "--";
    std::string cleaned;
    for (char c : token)
        if (c != ' ' && c != '-' && c != '<' && c != '>') cleaned += c;
    return cleaned;
}

// The setting's value is itself the user-defaults key under which the customer number is looked
// up. An empty key shows the not-logged-in text; a key without a stored string leaves the label
// alone.
std::string NUV_SuperUserViewController::customerText() const {
    const std::string& key = NUV_SettingManager::shareInstance()->sFirstTradeType;
    if (key.empty()) return std::string("客户号：") + kNotLoggedIn;
    return "客户号：" + platform::UserDefaults::standard().string(key).value_or("");
}

std::string NUV_SuperUserViewController::deviceTokenText() const {
    auto stored = platform::UserDefaults::standard().object(kDeviceTokenKey);
    std::string token;
    if (stored && stored->isData())
        token = dataText(*stored->dataPtr());
    else if (stored && stored->isString())
        token = stored->asString();
    return "DeviceToken：" + token;
}

int64_t NUV_SuperUserViewController::numberOfSectionsInTableView(platform::ui::TableView&) { return 3; }

int64_t NUV_SuperUserViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t section) {
    switch (section) {
    case kVersionSection: return int64_t(h5InfoArr_.size());
    // One more than the site types: row 0 holds the caption of the switch column, so row n shows
    // stationRows_[n - 1].
    case kStationSection: return int64_t(stationRows_.size()) + 1;
    case kPushSection: return 2;
    default: return 0;
    }
}

std::optional<std::string> NUV_SuperUserViewController::tableViewTitleForHeaderInSection(platform::ui::TableView&,
                                                                                         int64_t section) {
    switch (section) {
    case kVersionSection: return "版本信息";
    case kStationSection: return "站点设置（重启生效）";
    case kPushSection: return "推送消息";
    default: return std::nullopt;
    }
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_SuperUserViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView&,
                                                            const platform::IndexPath& indexPath) {
    const auto row = size_t(indexPath.row);
    const auto style = platform::ui::TableViewCellStyle::Value1;
    // The bounds keep the caption row and anything past the last site type out of this branch. A
    // negative row becomes a huge size_t and fails the upper bound.
    if (indexPath.section == kStationSection && row >= 1 && row <= stationRows_.size()) {
        auto cell = NUV_SuperUserStationCell::create(style, std::string(kCellIdentifier));
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        StationRow& model = stationRows_[row - 1];
        // Marks the row for doneButtonAction, which skips rows that never had a cell.
        model.shown = true;
        cell->setLabelString(getStationFunNameWithCode(model.siteType) + "：");
        cell->setTextFiledString(model.address);
        // Fills the cell before its blocks are set: setBSwitchOn also runs the switch action,
        // which brings the field's editable state in line, and at this point there is no block to
        // report back to the model.
        cell->setBSwitchOn(model.switchOn);
        // The blocks live in cells that this screen's table holds, so a strong reference would
        // keep the screen alive through its own table. They carry the row's index, which stays
        // valid because stationRows_ does not change size after initialisation.
        std::weak_ptr<NUV_SuperUserViewController> weak = sharedAs<NUV_SuperUserViewController>();
        const size_t index = row - 1;
        cell->switchValueChangeBlock = [weak, index](bool on) {
            if (auto self = weak.lock()) self->stationRows_[index].switchOn = on;
        };
        cell->textValueChangeBlock = [weak, index](const std::string& text) {
            if (auto self = weak.lock()) self->stationRows_[index].address = text;
        };
        return cell;
    }

    auto cell = platform::ui::TableViewCell::create(style, std::string(kCellIdentifier));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    if (indexPath.section == kVersionSection && row < h5InfoArr_.size()) {
        cell->textLabel()->setText(h5InfoArr_[row]);
        cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    } else if (indexPath.section == kStationSection) {
        cell->detailTextLabel()->setText(std::string("自动选择"));
    } else if (indexPath.section == kPushSection && row == 0) {
        cell->textLabel()->setText(customerText());
    } else if (indexPath.section == kPushSection) {
        auto text = platform::ui::TextView::create(cell->contentView()->bounds());
        // The frame is taken from the content view as it is at creation; the flexible width and
        // height let the text view follow when the cell gets its final size.
        text->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
        text->setEditable(false);
        text->setBackgroundColor(Color::clearColor());
        text->setText(deviceTokenText());
        cell->contentView()->addSubview(text);
    }
    return cell;
}
