/*
 * Lets the user reorder the news channels and switch them on or off, and stores the result on
 * Done. viewDidLoad reads the stored channels into listArr, which then backs the table's rows. A
 * switch writes into its model, and a drag hands back a reordered array of the same models, so
 * listArr holds the current state throughout. finishButtonAction turns it back into a document,
 * stores it, tells the completion block and leaves the screen.
 */
#include "news/tab/NUV_NewsEditViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "news/data/NUV_TagMenuDataSource.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "news/tab/UQ_NewsEditorCell.h"
#include "news/tab/UQ_NewsEditorTableView.h"
#include "platform/core/JsonMapper.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_NewsEditViewController);

namespace {
constexpr const char* kChannelsKey = "myChannel";
constexpr double kTitleViewWidth = 110, kBarHeight = 44;
} // namespace

void NUV_NewsEditViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setNavigationBar();
    // This first call builds the table and makes the screen its data source and delegate;
    // tableview_ may be used directly only after it.
    view()->addSubview(tableview());
    listArr.clear();
    if (auto document = NUV_TagMenuDataSource::dictionaryOfTagMenuData()) {
        // An entry that cannot be turned into a model is left out of listArr, and so also out of
        // the list that Done writes.
        if (const auto* channels = (*document)[kChannelsKey].arrayPtr())
            for (const auto& entry : *channels)
                if (auto model = platform::json::toModel<UQ_NewsEditorModel>(entry)) listArr.push_back(model);
    }
    tableview_->reloadData();
}

void NUV_NewsEditViewController::viewWillAppear(bool animated) {
    // The title, subtitle and Done are in the bar's own text colours, made for the coloured bar the news tab draws;
    // the bar is painted before the base screen picks its back image, which follows the bar.
    if (auto navigation = navigationController()) barColour_.paint(*navigation, "NavigationBar_Color_HQBackground");
    NUV_BaseViewController::viewWillAppear(animated);
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
}

void NUV_NewsEditViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    // Counterpart of the paint in viewWillAppear: the navigation bar is shared with the other
    // screens of the stack, so the colour must not outlast this one.
    if (auto navigation = navigationController()) barColour_.restore(*navigation);
}

void NUV_NewsEditViewController::setNavigationBar() {
    auto titleView = ui::View::create(Rect(0, 0, kTitleViewWidth, kBarHeight));
    titleView->setBackgroundColor(platform::Color::clearColor());
    // The title covers 2 to 24 and the subtitle 24 to 42, so the two lines stack without overlap
    // in the 44-point bar.
    auto title = ui::Label::create(Rect(0, 2, kTitleViewWidth, 22));
    title->setText(NUV_LocalizedText("News_EditorNavi_Title"));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(16)));
    UQ_Skin::setUq_textColorCollector(*title, UQ_SkinCollector::colorCollector("NavigationBar_Title_Color"));
    auto subtitle = ui::Label::create(Rect(0, 24, kTitleViewWidth, 18));
    subtitle->setText(NUV_LocalizedText("News_EditorNavi_Content"));
    subtitle->setTextAlignment(platform::TextAlignment::Center);
    subtitle->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(12)));
    UQ_Skin::setUq_textColorCollector(*subtitle, UQ_SkinCollector::colorCollector("NavigationBar_Detail_Color"));
    titleView->addSubview(title);
    titleView->addSubview(subtitle);
    navigationItem()->setTitleView(titleView);

    finishButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    finishButton_->setFrame(Rect(0, 0, 35, kBarHeight));
    finishButton_->setTitle(std::string("完成"), ui::ControlStateNormal);
    finishButton_->titleLabel()->setFont(
        NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(14)));
    UQ_Skin::uq_setTitleColorCollector(*finishButton_, UQ_SkinCollector::colorCollector("News_SegmentFontColor_Sel"),
                                       ui::ControlStateNormal);
    finishButton_->addTarget(sharedAs<NUV_NewsEditViewController>(), &NUV_NewsEditViewController::finishButtonAction,
                             ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(finishButton_));
}

const std::shared_ptr<UQ_NewsEditorTableView>& NUV_NewsEditViewController::tableview() {
    if (tableview_) return tableview_;
    // No room is kept for the tab bar, as viewWillAppear hides it: a height of 812 with insets of
    // 44 and 34 gives 812 - 44 - 44 - 34 = 690.
    const double height =
        design_scale::screenHeight() - kBarHeight - design_scale::topInset() - design_scale::bottomInset();
    tableview_ = UQ_NewsEditorTableView::create(Rect(0, 0, view()->bounds().size.width, height));
    tableview_->setBackgroundColor(platform::Color::clearColor());
    tableview_->setShowsVerticalScrollIndicator(false);
    tableview_->setShowsHorizontalScrollIndicator(false);
    tableview_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableview_->setAllowsSelection(true);
    auto self = sharedAs<NUV_NewsEditViewController>();
    tableview_->setEditorDataSource(self);
    tableview_->setEditorDelegate(self);
    return tableview_;
}

// Within this class changes are stored only here. Switches and drags touch listArr alone, so
// leaving the screen by another way does not write them.
void NUV_NewsEditViewController::finishButtonAction() {
    platform::ValueArray channels;
    for (const auto& model : listArr) channels.push_back(platform::json::toDictionary(*model));
    NUV_TagMenuDataSource::cahceMenuListData(
        platform::Value::dictionary({{kChannelsKey, platform::Value(std::move(channels))}}));
    // Called after the store and before the pop, so a block that reads the channels again finds
    // the new list.
    if (completionBlcok_) completionBlcok_(true);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

int64_t NUV_NewsEditViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(listArr.size());
}

std::optional<double> NUV_NewsEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                   const platform::IndexPath&) {
    return UQ_NewsEditorCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell>
NUV_NewsEditViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) {
    // The row number is part of the identifier, so a cell is reused only for the row number it was
    // made for, such as "UQ_NewsEditorCell3" for row 3.
    const std::string identifier = "UQ_NewsEditorCell" + std::to_string(indexPath.row);
    auto cell = std::dynamic_pointer_cast<UQ_NewsEditorCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = UQ_NewsEditorCell::create(ui::TableViewCellStyle::Default, identifier);
    // A reused cell still carries the callback and model of its last use, and after a drag its row
    // may belong to another channel, so both are set again on each pass.
    const auto model = listArr[size_t(indexPath.row)];
    // The model, not the row: a drag may have moved the row since.
    std::weak_ptr<UQ_NewsEditorModel> weakModel = model;
    // The weak pointer keeps a cell waiting for reuse from holding on to a model that listArr has
    // let go. The state is kept as the text "1" or "0".
    cell->block = [weakModel](bool on) {
        if (auto m = weakModel.lock()) m->isOpen = on ? "1" : "0";
    };
    cell->setEditorModel(model);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

// The rows wrap the models themselves, not copies, so a switch flipped before or after a drag
// stays with its channel.
platform::Value NUV_NewsEditViewController::originalArrayDataForTableView(UQ_NewsEditorTableView&) {
    platform::ValueArray rows;
    for (const auto& model : listArr) rows.emplace_back(std::static_pointer_cast<platform::Object>(model));
    return platform::Value(std::move(rows));
}

// Takes over the order after a drag; a value that is not an array changes nothing.
void NUV_NewsEditViewController::tableViewNewArrayDataForDataSource(UQ_NewsEditorTableView&,
                                                                    const platform::Value& array) {
    const auto* rows = array.arrayPtr();
    if (!rows) return;
    std::vector<std::shared_ptr<UQ_NewsEditorModel>> reordered;
    // Rows that hold no editor model are skipped here, which makes the count below fall short.
    for (const auto& row : *rows)
        if (auto model = std::dynamic_pointer_cast<UQ_NewsEditorModel>(row.object())) reordered.push_back(model);
    // The new order is accepted whole or not at all: with eight channels and only seven usable
    // rows, the old list stays, so a bad array cannot shorten it.
    if (reordered.size() == listArr.size()) listArr = std::move(reordered);
}
