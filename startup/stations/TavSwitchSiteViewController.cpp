/*
 * Shows the stations in a table with a speed-test button as its footer, and switches to the
 * station of a tapped row. viewDidLoad takes the station records from NUV_ServerManager, and the
 * speed test, the reply handlers and the cells all work on that one list. Replies and failures are
 * applied to it through StationSpeedColumn, and a table reload then brings the new texts into the
 * cells. The chosen row is not held here: applySelectedSite writes its index to NUV_ServerManager,
 * and tableViewWillDisplayCell reads it back to mark the row.
 */
#include "startup/stations/TavSwitchSiteViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/stations/StationSpeedColumn.h"
#include "startup/stations/TavSiteInfoCell.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

using platform::Color;
using platform::Rect;

APP_REGISTER_CLASS(TavSwitchSiteViewController);

namespace {
constexpr const char* kTitle = "切换站点";
constexpr double kFooterHeight = 84;
} // namespace

void TavSwitchSiteViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(std::string(kTitle));
    view()->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    // Taken before the table gets its data source, so the row count is already right when the
    // table first asks for it.
    stationServerInfoArray_ = NUV_ServerManager::serverManager()->getServerArray();

    const double W = design_scale::screenWidth();
    const double H = design_scale::screenHeight() - design_scale::topInset() - 44 - design_scale::bottomInset();
    tableView_ = platform::ui::TableView::create(Rect{0, 0, W, H}, platform::ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSectionFooterHeight(0);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorColor(NUV_Skin::color("General_Seperator"));
    // One row at a time, to match the single index that the server manager keeps.
    tableView_->setAllowsMultipleSelection(false);
    tableView_->registerClass<TavSiteInfoCell>(kCellIdentifier);
    auto self = sharedAs<TavSwitchSiteViewController>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));

    auto footer = platform::ui::View::create(Rect{0, 0, W, kFooterHeight});
    // The button covers 37 to 82 of the footer's 84 points in height and stays 30 points from
    // either side.
    auto button = NUV_Category::nuv_createButton(Rect{30, 37, W - 60, 45}, kTestButtonTag, self,
                                                 &TavSwitchSiteViewController::buttonAction);
    NUV_Category::uq_button(button, NUV_LocalizedText("nuv_TestSpeed"), Color::whiteColor(),
                            platform::Font::systemFont(16));
    // The broker blue deep enough for its white title.
    button->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("2B6DE5"));
    NUV_Category::nuv_setCornerRadius(20, std::nullopt, button);
    footer->addSubview(button);
    tableView_->setTableFooterView(footer);
    view()->addSubview(tableView_);
}

void TavSwitchSiteViewController::buttonAction(platform::ui::Button& sender) {
    if (sender.tag() == kTestButtonTag) testSiteSpeed();
}

// The controller passes itself along with the list; results reach it in URLDataReceiverDidFinish
// and URLDataReceiverFail.
void TavSwitchSiteViewController::testSiteSpeed() { StationSpeedColumn::testSiteSpeed(stationServerInfoArray_, this); }

// The index and the station are stored before updateTradeAddress runs. The reload comes last,
// because the cells it displays are marked by comparing their row with the index stored here.
void TavSwitchSiteViewController::applySelectedSite(int64_t row) {
    // The negative test must come before the cast, which would turn -1 into a huge number. With 3
    // stations, rows 0 to 2 pass and row 3 changes nothing.
    if (row < 0 || size_t(row) >= stationServerInfoArray_.size()) return;
    auto table = NUV_ServerManager::serverManager();
    table->setNSwitchSiteSelectIndex(row);
    table->setSelectSiteWithStationInfo(stationServerInfoArray_[size_t(row)], -1);
    NUV_TradeEntrace::getInstance()->updateTradeAddress();
    auto switches = NUV_SupportFunManager::shareInstance();
    switches->bNeedUpdatePTJYAddress = true;
    switches->bNeedUpdateRZRQAddress = true;
    tableView_->reloadData();
}

void TavSwitchSiteViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    TavBaseViewController::URLDataReceiverDidFinish(reply);
    if (reply) StationSpeedColumn::applyReply(stationServerInfoArray_, *reply);
    // The table is made in viewDidLoad, so a reply handled before that updates the records but has
    // nothing to reload. A null reply changes no record, yet still reloads.
    if (tableView_) tableView_->reloadData();
}

void TavSwitchSiteViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                      const std::optional<platform::Error>& error) {
    TavBaseViewController::URLDataReceiverFail(reply, error);
    // applyFailure gets the list and the error but not the reply, so what it needs to know about
    // the failure has to come from those two.
    StationSpeedColumn::applyFailure(stationServerInfoArray_, error);
    if (tableView_) tableView_->reloadData();
}

int64_t TavSwitchSiteViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(stationServerInfoArray_.size());
}

std::shared_ptr<platform::ui::TableViewCell>
TavSwitchSiteViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                            const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavSiteInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    // The cast gives null both for no cell and for a cell of another class; a new one is made in
    // either case, so the labels used below exist.
    if (!cell) cell = TavSiteInfoCell::create(platform::ui::TableViewCellStyle::Default, std::string(kCellIdentifier));
    const auto row = size_t(indexPath.row);
    if (row < stationServerInfoArray_.size() && stationServerInfoArray_[row]) {
        const auto& station = *stationServerInfoArray_[row];
        cell->siteNameLabel->setText(station.sStationName);
        cell->connectInfoLabel->setText(StationSpeedColumn::speedText(station));
    }
    return cell;
}

// Marking happens when a cell is about to appear, for unchosen rows as well as the chosen one, so
// a reused cell loses the mark of the row it showed before. With a stored index of 2, row 2 is
// selected and the others are deselected.
void TavSwitchSiteViewController::tableViewWillDisplayCell(platform::ui::TableView& tableView,
                                                           platform::ui::TableViewCell& cell,
                                                           const platform::IndexPath& indexPath) {
    TavSiteInfoCell::markChosen(tableView, cell, indexPath,
                                indexPath.row == NUV_ServerManager::serverManager()->nSwitchSiteSelectIndex());
}

void TavSwitchSiteViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView&,
                                                                   const platform::IndexPath& indexPath) {
    // The tap's own selection is not what keeps the mark: the index is stored, the table reloads,
    // and the mark is set again from that index.
    applySelectedSite(indexPath.row);
}
