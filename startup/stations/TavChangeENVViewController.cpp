/*
 * Lets the row number stand for the environment throughout: it is stored as text, read back to
 * mark the chosen row and used to pick the icon. A tap goes to applySelectedAppENV, which stores
 * the choice, reloads the table and then asks for the icon. The mark is not kept here but read
 * from the settings store whenever a cell is about to be displayed.
 */
#include "startup/stations/TavChangeENVViewController.h"

#include "foundation/DevelopmentScreens.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/stations/TavSiteInfoCell.h"
#include "widgets/DesignScale.h"

using platform::Color;
using platform::Rect;

APP_REGISTER_DEVELOPMENT_CLASS(TavChangeENVViewController);

namespace {
constexpr const char* kTitle = "App运行环境切换";
constexpr const char* kIconVersion = "10.3";
// Titles and icons are parallel lists, and their positions are the stored environment values: row
// 1 is the SIT title, "AppIcon_sit" and the stored text "1". Reordering one list alone would show
// the wrong icon, and reordering both would change what stored values mean.
constexpr const char* kRowTitles[] = {"澄岳证券生产环境", "澄岳证券SIT环境", "澄岳证券UAT环境"};
constexpr const char* kRowIcons[] = {"AppIcon_prd", "AppIcon_sit", "AppIcon_uat"};
} // namespace

// A row outside the list gives an empty name, which setAppIconWithName turns into a return to the
// primary icon.
std::string TavChangeENVViewController::iconNameForRow(int64_t row) {
    if (row < 0 || row >= int64_t(std::size(kRowIcons))) return "";
    return kRowIcons[row];
}

void TavChangeENVViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(std::string(kTitle));
    envDataList_.assign(std::begin(kRowTitles), std::end(kRowTitles));

    envTableView_ = platform::ui::TableView::create(Rect{0, 0, design_scale::screenWidth(), kTableHeight},
                                                    platform::ui::TableViewStyle::Plain);
    envTableView_->setSectionFooterHeight(0);
    envTableView_->setBackgroundColor(Color::clearColor());
    envTableView_->setShowsVerticalScrollIndicator(false);
    envTableView_->setSeparatorColor(NUV_Skin::color("General_Seperator"));
    // An empty footer view keeps a plain table from drawing separators for empty rows below the
    // last one.
    envTableView_->setTableFooterView(platform::ui::View::create(Rect{}));
    envTableView_->setAllowsMultipleSelection(false);
    envTableView_->setScrollEnabled(false);
    envTableView_->registerClass<TavSiteInfoCell>(kCellIdentifier);
    auto self = sharedAs<TavChangeENVViewController>();
    envTableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    envTableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    view()->addSubview(envTableView_);
}

void TavChangeENVViewController::applySelectedAppENV(int64_t row) {
    // Must precede the reload, because tableViewWillDisplayCell reads the stored environment back
    // to place the mark.
    NUV_SettingManager::shareInstance()->changeAppENVWithStat(std::to_string(row));
    envTableView_->reloadData();
    // The check guards the icon alone; on an older system the environment has already been
    // switched by now.
    if (!platform::Device::systemVersionAtLeast(kIconVersion)) return;
    setAppIconWithName(iconNameForRow(row));
}

void TavChangeENVViewController::setAppIconWithName(const std::string& name) {
    auto application = platform::ui::Application::shared();
    if (!application->supportsAlternateIcons()) return;
    // No name at all, rather than an empty one, is what selects the primary icon.
    application->setAlternateIconName(name.empty() ? std::nullopt : std::optional<std::string>(name));
}

int64_t TavChangeENVViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(envDataList_.size());
}

std::shared_ptr<platform::ui::TableViewCell>
TavChangeENVViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavSiteInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    if (!cell) cell = TavSiteInfoCell::create(platform::ui::TableViewCellStyle::Default, std::string(kCellIdentifier));
    const auto row = size_t(indexPath.row);
    // A reused cell still carries its former text, so a row outside the list sets an empty one.
    cell->siteNameLabel->setText(row < envDataList_.size() ? envDataList_[row] : std::string());
    return cell;
}

void TavChangeENVViewController::tableViewWillDisplayCell(platform::ui::TableView& tableView,
                                                          platform::ui::TableViewCell& cell,
                                                          const platform::IndexPath& indexPath) {
    const int64_t stored = platform::text::integerValue(NUV_SettingManager::shareInstance()->getAppENVStatus());
    // Runs for unmatched rows too, so a reused cell is told that it is not the chosen one.
    TavSiteInfoCell::markChosen(tableView, cell, indexPath, indexPath.row == stored);
}

void TavChangeENVViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView&,
                                                                  const platform::IndexPath& indexPath) {
    applySelectedAppENV(indexPath.row);
}
