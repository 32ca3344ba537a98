/*
 * Shows the station list and lets the user time the stations and pick one. createView takes the
 * station records and builds the table over them with two buttons on top. Speed results arrive
 * through the two URLDataReceiver overrides, which have them written into those same records and
 * then reload the table. Because the mark is worked out from tappedRow_ whenever a cell is filled,
 * a reload in the middle of a choice does not lose it. The tapped row index, the record index and
 * the index stored in the server manager are one and the same number.
 */
#include "startup/stations/NUV_MeSysSetSwitchSiteViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/stations/NUV_StationTableCell.h"
#include "startup/stations/StationSpeedColumn.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIView+NUV_Category.h"

using design_scale::scaled;
using platform::Color;
using platform::Rect;

APP_REGISTER_CLASS(NUV_MeSysSetSwitchSiteViewController);

namespace {

constexpr double kBaseRowHeight = 55;
constexpr double kButtonCornerRadius = 6;

// Both buttons share one handler, so the tag is the only thing that tells buttonAction which of
// them was pressed.
std::shared_ptr<platform::ui::Button> makeButton(const Rect& frame, int64_t tag, const std::string& titleKey,
                                                 const std::string& backgroundKey,
                                                 const std::shared_ptr<NUV_MeSysSetSwitchSiteViewController>& target) {
    auto button =
        NUV_Category::nuv_createButton(frame, tag, target, &NUV_MeSysSetSwitchSiteViewController::buttonAction);
    NUV_Category::uq_button(
        button, NUV_LocalizedText(titleKey), NUV_Skin::color("Me_Color_SysSet_SwiteSite_ButtFont"),
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_10")));
    button->setBackgroundColor(NUV_Skin::color(backgroundKey));
    NUV_Category::nuv_setCornerRadius(kButtonCornerRadius, std::nullopt, button);
    return button;
}

} // namespace

double NUV_MeSysSetSwitchSiteViewController::rowHeight() {
    const double height = design_scale::screenHeight();
    // The two branches meet at 667, so there is no jump: a height of 568 gives 55, 667 gives 55
    // and 736 gives about 60.7.
    return height >= 667 ? kBaseRowHeight * height / 667 : kBaseRowHeight;
}

void NUV_MeSysSetSwitchSiteViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // A later call with the flag cleared keeps the table, the records and the tapped row, and adds
    // no second pair of buttons.
    if (!bFirstCreateView_) return;
    // Filled before the table gets its data source, so the row count is right from the first time
    // the table asks for it.
    stationServerInfoArray_ = NUV_ServerManager::serverManager()->getServerArray();

    const double W = design_scale::screenWidth();
    const double tableHeight = design_scale::screenHeight() - design_scale::topInset() - 44;
    tableView_ = platform::ui::TableView::create(Rect{0, 0, W, tableHeight}, platform::ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableBack"));
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSectionFooterHeight(0);
    tableView_->setRowHeight(rowHeight());
    tableView_->setSeparatorColor(NUV_Skin::color("HomeMenu_Color_Separator"));
    tableView_->setSeparatorInset(platform::EdgeInsets{});
    auto self = sharedAs<NUV_MeSysSetSwitchSiteViewController>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);

    const double buttonWidth = scaled(140), buttonHeight = scaled(45);
    // The buttons lie over the lower end of the table and are added after it, so they stay on top.
    // If scaled() leaves lengths unchanged and the table is 603 high, y is 603 - 45 - 40 = 518.
    const double y = tableHeight - buttonHeight - 4 * scaled(10);
    // Centres the pair with its gap. With W = 375 and unscaled lengths, confirmX is (375 - 280 -
    // 10) / 2 = 42.5; the second button runs from 192.5 to 332.5, which leaves 42.5 on the right
    // as well.
    const double confirmX = (W - 2 * buttonWidth - scaled(10)) / 2;
    view()->addSubview(makeButton(Rect{confirmX, y, buttonWidth, buttonHeight}, kConfirmButtonTag, "nuv_OK",
                                  "Me_Color_SysSet_SwiteSite_buttBack", self));
    view()->addSubview(makeButton(Rect{confirmX + buttonWidth + scaled(10), y, buttonWidth, buttonHeight},
                                  kTestButtonTag, "nuv_TestSpeed", "Me_Color_SysSet_SwiteSite_speedButtBack", self));
}

void NUV_MeSysSetSwitchSiteViewController::buttonAction(platform::ui::Button& sender) {
    if (sender.tag() == kTestButtonTag) return testSiteSpeed();
    if (sender.tag() != kConfirmButtonTag) return;
    // With no tap the stored selection stays as it is, but the steps below still run and the
    // screen still closes. The cast turns a negative row into a huge number, so one comparison
    // covers both ends of the range.
    if (tappedRow_ && size_t(*tappedRow_) < stationServerInfoArray_.size()) {
        auto table = NUV_ServerManager::serverManager();
        table->setNSwitchSiteSelectIndex(*tappedRow_);
        // The -1 stands where NUV_SiteSelectHandle passes a single module code; here the station
        // is taken for every site type.
        table->setSelectSiteWithStationInfo(stationServerInfoArray_[size_t(*tappedRow_)], -1);
    }
    // Comes after the selection is stored, so that anything it reads from the site table is
    // already the new choice.
    NUV_TradeEntrace::getInstance()->updateTradeAddress();
    auto switches = NUV_SupportFunManager::shareInstance();
    switches->bNeedUpdatePTJYAddress = true;
    switches->bNeedUpdateRZRQAddress = true;
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void NUV_MeSysSetSwitchSiteViewController::testSiteSpeed() {
    StationSpeedColumn::testSiteSpeed(stationServerInfoArray_, this);
}

void NUV_MeSysSetSwitchSiteViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    // Without a reply the records stay unchanged, and the table is still reloaded.
    if (reply) StationSpeedColumn::applyReply(stationServerInfoArray_, *reply);
    // The table exists only once createView has built it, hence the check.
    if (tableView_) tableView_->reloadData();
}

void NUV_MeSysSetSwitchSiteViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                               const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    StationSpeedColumn::applyFailure(stationServerInfoArray_, error);
    if (tableView_) tableView_->reloadData();
}

bool NUV_MeSysSetSwitchSiteViewController::isMarked(int64_t row) const {
    // A tap outranks the stored index. With 2 stored and row 5 tapped, only row 5 is marked,
    // although the manager still holds 2 until the confirm button is pressed.
    if (tappedRow_) return row == *tappedRow_;
    return row == NUV_ServerManager::serverManager()->nSwitchSiteSelectIndex();
}

int64_t NUV_MeSysSetSwitchSiteViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(stationServerInfoArray_.size());
}

std::optional<double>
NUV_MeSysSetSwitchSiteViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::IndexPath&) {
    return rowHeight();
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_MeSysSetSwitchSiteViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                     const platform::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<NUV_StationTableCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; either way a new one is made.
    if (!cell) {
        cell = NUV_StationTableCell::create(platform::ui::TableViewCellStyle::Default, std::string(kCellIdentifier));
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setFCellHeight(rowHeight());
    }
    cell->setBackgroundColor(NUV_Skin::color("Me_Color_Cell_Table"));
    // Set on every pass, because a reused cell still carries the mark of the row it showed before.
    cell->setBSelectCell(isMarked(indexPath.row));
    // tableViewDidSelectRowAtIndexPath compares this path with the tapped one, so it has to follow
    // each reuse or the wrong row would be marked.
    cell->cellIndexPath = indexPath;
    const auto row = size_t(indexPath.row);
    if (row < stationServerInfoArray_.size() && stationServerInfoArray_[row]) {
        const auto& station = *stationServerInfoArray_[row];
        cell->nameLabel->setText(station.sStationName);
        cell->speedLabel->setText(StationSpeedColumn::speedText(station));
    }
    return cell;
}

void NUV_MeSysSetSwitchSiteViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                            const platform::IndexPath& indexPath) {
    tappedRow_ = indexPath.row;
    // Only the cells on screen are changed in place, which saves a reload. Rows that scroll in
    // later get their mark from isMarked, which already sees the new tappedRow_.
    for (const auto& visible : tableView.visibleCells())
        if (auto cell = std::dynamic_pointer_cast<NUV_StationTableCell>(visible))
            cell->setBSelectCell(cell->cellIndexPath.row == indexPath.row);
}
