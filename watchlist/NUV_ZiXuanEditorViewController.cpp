#include "watchlist/NUV_ZiXuanEditorViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/NavigationBarIcons.h"
#include "shell/RouterMessages.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "watchlist/ZiXuanEditorCell.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_ChooseButton.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

APP_REGISTER_CLASS(NUV_ZiXuanEditorViewController);

using platform::IndexPath;
using platform::Rect;
using platform::ui::Button;

namespace {

constexpr const char* kTitle = "自选编辑";
constexpr const char* kAddTitle = "添加";
constexpr int64_t kNavigationBarHideTag = 1234;
// Design sizes of a 375 by 667 screen.
constexpr double kTableTop = 10;
constexpr double kTableCornerRadius = 5;
constexpr double kChooseSide = 20;
constexpr double kBottomBarHeight = 40;

} // namespace

double NUV_ZiXuanEditorViewController::chooseOffset() const {
    const double h = rowHeight(), side = kChooseSide * design_scale::heightFactor();
    return (h - side) / 2 * 2 / 3;
}

double NUV_ZiXuanEditorViewController::nameLeft() const {
    return chooseOffset() * 2 + kChooseSide * design_scale::heightFactor();
}

double NUV_ZiXuanEditorViewController::contentLeft() const { return 0; }

Rect NUV_ZiXuanEditorViewController::tableFrame(const Rect& frame) const {
    const double bottom = design_scale::screenHeight() - kNavigationBarHeight - design_scale::topInset() -
                          design_scale::bottomInset() - kBottomBarHeight * design_scale::heightFactor();
    return {0, kTableTop, frame.size.width, bottom - kTableTop};
}

void NUV_ZiXuanEditorViewController::createView(const Rect& frame) {
    const bool first = bFirstCreateView_;
    NUV_BaseZiXuanEditorViewController::createView(frame);
    if (!first) return;
    tableView_->layer()->setCornerRadius(kTableCornerRadius);
    tableView_->setClipsToBounds(true);
    const Rect table = tableView_->frame();
    const double hf = design_scale::heightFactor();
    bottomBar_ = platform::ui::View::create(Rect{0, table.maxY(), frame.size.width, kBottomBarHeight * hf});
    UQ_Skin::setUq_backgroundColorCollector(*bottomBar_,
                                            UQ_SkinCollector::colorCollector("HangQing_Zixuan_edit_ListCell"));
    view()->addSubview(bottomBar_);

    const auto font = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 13);
    const auto titleColor = UQ_SkinCollector::colorCollector("HangQing_FontColor_ListTableListName");
    auto self = sharedAs<NUV_ZiXuanEditorViewController>();
    selectAllBtn = NUV_Category::nuv_createButton(Rect{15, 10 * hf, 84, 20}, kSelectAllTag, self,
                                                  &NUV_ZiXuanEditorViewController::deleteZiXunStock);
    UQ_Skin::uq_setImageCollector(*selectAllBtn, imageKey("hangqing_zixuangu_editor_nol"),
                                  platform::ui::ControlStateNormal);
    UQ_Skin::uq_setImageCollector(*selectAllBtn, imageKey("hangqing_zixuangu_editor_select"),
                                  platform::ui::ControlStateSelected);
    selectAllBtn->setTitle(NUV_LocalizedText("nuv_SelectAll"), platform::ui::ControlStateNormal);
    selectAllBtn->titleLabel()->setFont(font);
    UQ_Skin::uq_setTitleColorCollector(*selectAllBtn, titleColor, platform::ui::ControlStateNormal);
    selectAllBtn->setImageEdgeInsets({0, -14, 0, 0});
    bottomBar_->addSubview(selectAllBtn);

    const double deleteWidth = design_scale::scaled(85), deleteHeight = 22;
    deleteBtn =
        NUV_Category::nuv_createButton(Rect{frame.size.width - 16 - deleteWidth,
                                            (kBottomBarHeight * hf - deleteHeight) / 2, deleteWidth, deleteHeight},
                                       kDeleteTag, self, &NUV_ZiXuanEditorViewController::deleteZiXunStock);
    for (unsigned state : {platform::ui::ControlStateNormal, platform::ui::ControlStateSelected})
        UQ_Skin::uq_setImageCollector(*deleteBtn, imageKey("hangqing_zixuangu_delet"), state);
    deleteBtn->titleLabel()->setFont(font);
    UQ_Skin::uq_setTitleColorCollector(*deleteBtn, titleColor, platform::ui::ControlStateNormal);
    deleteBtn->setImageEdgeInsets({0, -15, 0, 0});
    deleteBtn->setTitle(NUV_LocalizedText("nuv_Delete") + "(0)", platform::ui::ControlStateNormal);
    bottomBar_->addSubview(deleteBtn);
}

void NUV_ZiXuanEditorViewController::viewWillAppear(bool animated) {
    NUV_BaseZiXuanEditorViewController::viewWillAppear(animated);
    // The title and the bar's items are light: the bar takes the quotes bar's colour whichever screen opened the
    // editor, so that they never stand on a light bar.
    if (auto navigation = navigationController())
        UQ_Skin::uq_setBackgroundImageFromColorCollector(
            *navigation->navigationBar(),
            UQ_SkinCollector::skinCollectorWithCollectorKey(navigation_bar_icons::kQuotesBarColorKey),
            platform::ui::BarMetrics::Default);
    if (auto screen = navigationScreen()) {
        auto item = screen->navigationItem();
        savedRightItems_ = item->rightBarButtonItems();
        auto add = NUV_Category::nuv_createButton(
            Rect{0, 0, kNavigationBarHeight, kNavigationBarHeight}, 0, std::string(kAddTitle),
            NUV_Skin::color("NavigationBar_FontColor_LeftRightTitle"),
            NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 13),
            sharedAs<NUV_ZiXuanEditorViewController>(), &NUV_ZiXuanEditorViewController::navRightItemClick);
        item->setRightBarButtonItems(std::vector<std::shared_ptr<platform::ui::BarButtonItem>>{
            platform::ui::BarButtonItem::createWithCustomView(add)});
    }
    auto title = platform::ui::Label::create(Rect{0, 0, 100, 50});
    title->setText(kTitle);
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), 18));
    UQ_Skin::setUq_textColorCollector(*title, UQ_SkinCollector::colorCollector("Hangqing_Zixuan_Editor_title"));
    navigationItem()->setTitleView(title);
    if (auto navigation = navigationController())
        if (auto hidden = navigation->navigationBar()->viewWithTag(kNavigationBarHideTag)) hidden->setHidden(true);
}

void NUV_ZiXuanEditorViewController::viewWillDisappear(bool animated) {
    NUV_BaseZiXuanEditorViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        if (auto hidden = navigation->navigationBar()->viewWithTag(kNavigationBarHideTag)) hidden->setHidden(false);
}

void NUV_ZiXuanEditorViewController::viewDidDisappear(bool animated) {
    NUV_BaseZiXuanEditorViewController::viewDidDisappear(animated);
    if (auto screen = navigationScreen()) screen->navigationItem()->setRightBarButtonItems(savedRightItems_);
}

void NUV_ZiXuanEditorViewController::navRightItemClick(Button&) {
    sendData(platform::Value(), router_messages::kMsgKeyBoard, router_messages::kFrameSelf);
}

void NUV_ZiXuanEditorViewController::deleteZiXunStock(Button& sender) {
    switch (sender.tag()) {
    case kChooseTag: {
        auto* choose = dynamic_cast<NUV_ChooseButton*>(&sender);
        if (!choose || !choose->indexPath) break;
        auto chosen = std::find(delIndexPathArray_.begin(), delIndexPathArray_.end(), *choose->indexPath);
        const bool choosing = chosen == delIndexPathArray_.end();
        if (choosing)
            delIndexPathArray_.push_back(*choose->indexPath);
        else
            delIndexPathArray_.erase(chosen);
        choose->setBSelect(choosing);
        break;
    }
    case kSelectAllTag:
        if (delIndexPathArray_.size() != dataSourceArray.size()) {
            delIndexPathArray_.clear();
            for (size_t row = 0; row < dataSourceArray.size(); ++row)
                delIndexPathArray_.push_back(IndexPath::forRow(int64_t(row), 0));
        } else {
            delIndexPathArray_.clear();
        }
        if (tableView_) tableView_->reloadData();
        break;
    case kDeleteTag:
        if (!delIndexPathArray_.empty()) {
            deleteZiXianStock(delIndexPathArray_);
            delIndexPathArray_.clear();
        }
        showBlankViewIfEmpty();
        break;
    default: return;
    }
    updateBottomBar();
}

void NUV_ZiXuanEditorViewController::updateBottomBar() {
    if (selectAllBtn) selectAllBtn->setSelected(delIndexPathArray_.size() == dataSourceArray.size());
    if (deleteBtn)
        deleteBtn->setTitle(NUV_LocalizedText("nuv_Delete") + "(" + std::to_string(delIndexPathArray_.size()) + ")",
                            platform::ui::ControlStateNormal);
}

void NUV_ZiXuanEditorViewController::moveRowResetDeleteIndexPathArrayAtIndexPath(const IndexPath& from,
                                                                                 const IndexPath& to) {
    const size_t before = dataSourceArray.size();
    NUV_BaseZiXuanEditorViewController::moveRowResetDeleteIndexPathArrayAtIndexPath(from, to);
    if (before != dataSourceArray.size() || from.row == to.row) return;
    // Each choice stays on its stock.
    for (auto& chosen : delIndexPathArray_) chosen.row = rowAfterMove(chosen.row, from.row, to.row);
    if (tableView_) tableView_->reloadData();
}

void NUV_ZiXuanEditorViewController::replaceRows(std::vector<Row> rows) {
    std::vector<IndexPath> kept;
    for (const auto& chosen : delIndexPathArray_) {
        if (chosen.row < 0 || chosen.row >= int64_t(dataSourceArray.size())) continue;
        const Row& was = dataSourceArray[size_t(chosen.row)];
        auto now = std::find_if(rows.begin(), rows.end(),
                                [&](const Row& r) { return r.code == was.code && r.marketId == was.marketId; });
        if (now != rows.end()) kept.push_back(IndexPath::forRow(now - rows.begin(), chosen.section));
    }
    delIndexPathArray_ = std::move(kept);
    NUV_BaseZiXuanEditorViewController::replaceRows(std::move(rows));
    updateBottomBar();
}

void NUV_ZiXuanEditorViewController::initCell(ZiXuanEditorCell& cell, const IndexPath& indexPath) {
    NUV_BaseZiXuanEditorViewController::initCell(cell, indexPath);
    const double side = kChooseSide * design_scale::heightFactor();
    auto choose = NUV_ChooseButton::nuv_createChooseButton(
        Rect{chooseOffset(), (rowHeight() - side) / 2, side, side},
        imageKey("hangqing_zixuangu_editor_nol")->uq_image(), imageKey("hangqing_zixuangu_editor_select")->uq_image(),
        kChooseTag, sharedAs<NUV_ZiXuanEditorViewController>(), &NUV_ZiXuanEditorViewController::deleteZiXunStock);
    cell.contentView()->addSubview(choose);
    cell.chooseButton = choose;
}

void NUV_ZiXuanEditorViewController::resetCell(ZiXuanEditorCell& cell, const IndexPath& indexPath) {
    NUV_BaseZiXuanEditorViewController::resetCell(cell, indexPath);
    const auto& choose = cell.chooseButton;
    if (!choose) return;
    // The images again: the skin may have changed since the cell was made.
    choose->setSelectImage(imageKey("hangqing_zixuangu_editor_select")->uq_image(),
                           imageKey("hangqing_zixuangu_editor_nol")->uq_image());
    choose->indexPath = indexPath;
    choose->setBSelect(std::find(delIndexPathArray_.begin(), delIndexPathArray_.end(), indexPath) !=
                       delIndexPathArray_.end());
}

platform::ui::TableViewCellEditingStyle
NUV_ZiXuanEditorViewController::tableViewEditingStyleForRowAtIndexPath(platform::ui::TableView&, const IndexPath&) {
    return platform::ui::TableViewCellEditingStyle::None;
}

bool NUV_ZiXuanEditorViewController::tableViewShouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView&,
                                                                                     const IndexPath&) {
    return false;
}
