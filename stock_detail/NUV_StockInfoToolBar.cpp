#include "stock_detail/NUV_StockInfoToolBar.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "stock_detail/NUV_Toolbar.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr uint64_t kColorResolver = 2;
constexpr uint64_t kImageResolver = 1;
constexpr const char* kSeparatorColor = "HangQing_Color_SeparatorLine";
constexpr double kListWidth = 127;
constexpr double kAnimation = 0.2;
constexpr int64_t kTitleLabelTag = 10000;
constexpr int64_t kImageViewTag = 9999;
constexpr int64_t kTopLineTag = 10001;
// The buttons meet edge to edge. The phone's bar puts its own spacing around a fixed space, which a space of -11
// took back; ours puts none, so the space between buttons is empty.
constexpr double kItemGap = 0;
// The height of a tab bar's item band, above a notch screen's home-indicator strip.
constexpr double kItemBandHeight = 49;

struct TagEntry {
    const char* title;
    const char* image;
};

// Index = tag. Titles other than "0" (the empty slot) and "" are localisation keys.
constexpr TagEntry kTags[] = {
    {"0", "0"},
    {"HQ_GGXQ_Buy", ""},
    {"HQ_GGXQ_Sell", ""},
    {"HQ_GGXQ_Withdraw", "hangqing_toolBar_Chedan"},
    {"HQ_GGXQ_PTMR", ""},
    {"HQ_GGXQ_PTMC", ""},
    {"HQ_GGXQ_RZRQBuy", ""},
    {"HQ_GGXQ_RZRQSell", ""},
    {"HQ_GGXQ_AddZiXuan", "hangqing_toolBar_AddZiXuan"},
    {"HQ_GGXQ_YuJing", "hangqing_toolBar_Warming"},
    {"HQ_GGXQ_Share", "hangqing_toolBar_Share"},
    {"HQ_GGXQ_ZhenDuan", "stockDetail_ZhenDuan"},
    {"", "stockDetail_ZhenDuan"},
    {"HQ_GGXQ_QHWXYJY", ""},
    {"HQ_GGXQ_QHWPTJY", ""},
    {"HQ_GGXQ_DBPMR", ""},
    {"HQ_GGXQ_RZMR", ""},
    {"HQ_GGXQ_BuyQHK", ""},
    {"HQ_GGXQ_DBPMC", ""},
    {"HQ_GGXQ_RQMC", ""},
    {"HQ_GGXQ_SellQHK", ""},
    {"HQ_GGXQ_SC", "news_un_collect"},
};
constexpr int64_t kTagCount = int64_t(sizeof(kTags) / sizeof(kTags[0]));

using design_scale::screenWidth;

std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, kColorResolver);
}

std::shared_ptr<ui::View> lineView(const Rect& frame, unsigned autoresizing) {
    auto line = ui::View::create(frame);
    line->setAutoresizingMask(autoresizing);
    UQ_Skin::setUq_backgroundColorCollector(*line, colorOf(kSeparatorColor));
    return line;
}

} // namespace

void NUV_StockInfoToolBar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    auto self = sharedAs<NUV_StockInfoToolBar>();
    popupView_ = ui::View::create(Rect{});
    moreTableView = ui::TableView::create(Rect{}, ui::TableViewStyle::Plain);
    moreTableView->setTag(kMoreList);
    moreTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    moreTableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    moreTableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    popupView_->addSubview(moreTableView);
    addSubview(popupView_);
    // Above the popup, so a list at y = 0 stays hidden behind the bar.
    toolbar_ = NUV_Toolbar::create(Rect{{0, 0}, frame.size});
    toolbar_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    addSubview(toolbar_);
    addSubview(lineView({0, 0, frame.size.width, 0.5}, ui::AutoresizingFlexibleWidth));
}

void NUV_StockInfoToolBar::setItemsData(const std::vector<std::shared_ptr<ui::View>>& items) {
    itemsData_ = items;
    setTableViewItemCount();
    setNeedsLayout();
}

void NUV_StockInfoToolBar::setTableViewItemCount() {
    const int64_t c = int64_t(itemsData_.size()), m = maxToolBarItemCount;
    if (m == 0)
        tableViewItemCount_ = 0;
    else if (!bTypeRZRQ)
        tableViewItemCount_ = c > m ? c - m + 1 : 0;
    else if (bShowingMeltBuy)
        tableViewItemCount_ = 2;
    else if (bShowingMeltSell)
        tableViewItemCount_ = 3;
    else
        // The last five items belong to the margin lists (two buy, three sell).
        tableViewItemCount_ = c > m ? std::max<int64_t>(0, c - m - 4) : 0;
}

std::vector<std::string> NUV_StockInfoToolBar::getStockInfoToolBarTitleArray(const std::vector<int64_t>& tags) {
    std::vector<std::string> titles;
    for (int64_t tag : tags) {
        if (tag < 0 || tag >= kTagCount) {
            titles.emplace_back();
            continue;
        }
        const std::string key = kTags[tag].title;
        titles.push_back(key.empty() || key == "0" ? key : NUV_LocalizedText(key));
    }
    return titles;
}

std::vector<std::string> NUV_StockInfoToolBar::getStockInfoToolBarImgNameArray(const std::vector<int64_t>& tags) {
    std::vector<std::string> names;
    for (int64_t tag : tags) names.emplace_back(tag < 0 || tag >= kTagCount ? "" : kTags[tag].image);
    return names;
}

void NUV_StockInfoToolBar::layoutSubviews() {
    const Rect rect = bounds();
    // A bar that runs under the home indicator keeps its items in the band above that strip, which shows the
    // bar's colour.
    Rect toolRect = rect;
    const double strip = design_scale::bottomInset();
    if (strip > 0 && rect.size.height >= kItemBandHeight + strip) {
        toolRect.size.height = rect.size.height - strip;
        setBackgroundColor(backColor);
    }
    toolbar_->setFrame(toolRect);
    toolbar_->setBackgroundColor(backColor);
    const int64_t c = int64_t(itemsData_.size()), m = maxToolBarItemCount;
    const int64_t b = m == 0 || c <= m ? c : m - 1;
    const platform::Size screen = ui::Screen::main().bounds().size;
    std::vector<std::shared_ptr<ui::BarButtonItem>> barItems{
        ui::BarButtonItem::fixedSpace(screen.width == 414 && screen.height == 736 ? -20 : -16)};
    auto self = sharedAs<NUV_StockInfoToolBar>();
    for (int64_t i = 0; i < b; ++i) {
        auto item = std::dynamic_pointer_cast<NUV_ToolBarItem>(itemsData_[size_t(i)]);
        if (!item) continue;
        item->addTarget(self, &NUV_StockInfoToolBar::itemClick, ui::ControlEventTouchUpInside);
        item->setBackgroundColor(platform::Color::clearColor());
        barItems.push_back(ui::BarButtonItem::createWithCustomView(item));
        if (i != b - 1) barItems.push_back(ui::BarButtonItem::fixedSpace(kItemGap));
    }
    const int64_t n = tableViewItemCount_;
    if (n > 0) {
        auto more = moreItem ? moreItem : defaultMoreItem();
        more->addTarget(self, &NUV_StockInfoToolBar::moreItemClick, ui::ControlEventTouchUpInside);
        more->setBackgroundColor(platform::Color::clearColor());
        // The same gap as between the other items: without it the bar's own spacing pushes "more" off the screen.
        if (b > 0) barItems.push_back(ui::BarButtonItem::fixedSpace(kItemGap));
        barItems.push_back(ui::BarButtonItem::createWithCustomView(more));
        const double e = design_scale::scaled(160);
        popupView_->setFrame({rect.size.width - e - 1, 0, e + 1, kRowHeight * double(n) + 1});
        popupView_->setBackgroundColor(moreMenuBorderColor);
        moreTableView->setFrame({0.5, 0.5, e, 0});
        moreTableView->setBackgroundColor(backColor);
    }
    toolbar_->setItems(barItems);
}

std::shared_ptr<NUV_ToolBarItem> NUV_StockInfoToolBar::defaultMoreItem() const {
    auto item = NUV_ToolBarItem::create(Rect{0, 3, screenWidth() / 5, 50});
    item->image = UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_toolBar_More", kImageResolver)->uq_image();
    item->title = std::string("更多");
    item->titleColor = titleColor;
    item->titlefont = titlefont;
    item->setBImgItemLeftLine(true);
    item->lastReferUI();
    return item;
}

void NUV_StockInfoToolBar::slidePopupTo(const Rect& frame, bool hideAfter) {
    auto popup = popupView_;
    View::animateWithDuration(
        kAnimation, [popup, frame] { popup->setFrame(frame); },
        [popup, hideAfter](bool) {
            if (hideAfter) popup->setAlpha(0);
        });
}

void NUV_StockInfoToolBar::moreItemClick() {
    bShowingMeltSell = false;
    bShowingMeltBuy = false;
    setTableViewItemCount();
    cellNumber = 0;
    moreTableView->setTag(kMoreList);
    moreTableView->reloadData();
    const bool wasUp = bShowingMoreMenu_;
    bShowingMoreMenu_ = !bShowingMoreMenu_;
    const double W = screenWidth(), height = kRowHeight * double(tableViewItemCount_);
    if (wasUp) {
        slidePopupTo({5 * W / 8, 0, 3 * W / 8, height}, false);
        popupView_->setAlpha(0);
        return;
    }
    popupView_->setFrame({W - kListWidth, 0, kListWidth, height});
    moreTableView->setFrame({0, 0, kListWidth, height});
    popupView_->setAlpha(1);
    slidePopupTo({W - kListWidth, -height, kListWidth, height}, false);
}

void NUV_StockInfoToolBar::hideMeltBuyAndSellMenu() {
    // The flags just changed, and with them the rows the list shows.
    setTableViewItemCount();
    moreTableView->reloadData();
    const double height = kRowHeight * double(tableViewItemCount_);
    const Rect listFrame{0, 0, kListWidth, height};
    auto riseOrSink = [&](double x, bool showing) {
        moreTableView->setFrame(listFrame);
        if (showing) {
            popupView_->setFrame({x, 0, kListWidth, height});
            popupView_->setAlpha(1);
            slidePopupTo({x, -height, kListWidth, height}, false);
        } else {
            slidePopupTo({x, 0, kListWidth, height}, true);
        }
    };
    switch (moreTableView->tag()) {
    case kMeltBuyList: riseOrSink(0, bShowingMeltBuy); break;
    case kMeltSellList: {
        // Centred over the bar's second slot; a limit of 0 counts as 1.
        const double m = double(std::max<int64_t>(1, maxToolBarItemCount));
        riseOrSink(screenWidth() / (2 * m) * 3 - 63, bShowingMeltSell);
        break;
    }
    case kMoreList: {
        bShowingMoreMenu_ = false;
        bShowingMeltBuy = false;
        bShowingMeltSell = false;
        Rect lowered = popupView_->frame();
        lowered.origin.y = 0;
        slidePopupTo(lowered, true);
        break;
    }
    default: break;
    }
    bShowingMoreMenu_ = false;
}

void NUV_StockInfoToolBar::hideMoreMenu() {
    if (!bHiddenBounce) return;
    bShowingMoreMenu_ = false;
    bShowingMeltBuy = false;
    bShowingMeltSell = false;
    Rect lowered = popupView_->frame();
    lowered.origin.y = 0;
    slidePopupTo(lowered, false);
    bHiddenBounce = false;
}

void NUV_StockInfoToolBar::setItemVisibleWithIndex(int64_t index, bool visible) {
    if (index < 0 || index >= int64_t(itemsData_.size())) return;
    if (const auto& item = itemsData_[size_t(index)]) item->setHidden(!visible);
}

platform::Size NUV_StockInfoToolBar::sizeWithText(const std::string& text, const platform::Font& font) const {
    return NUV_Manage::nuv_stringSize(text, platform::Size{screenWidth() - 30, 1e9}, font);
}

void NUV_StockInfoToolBar::itemClick(NUV_ToolBarItem& item) {
    if (bShowingMoreMenu_) hideMoreMenu();
    auto target = delegate.lock();
    if (target && target->respondsToDidClick()) target->NUV_StockInfoToolBarDidClick(item.sharedAs<NUV_ToolBarItem>());
}

std::shared_ptr<ui::View> NUV_StockInfoToolBar::itemForRow(int64_t row) const {
    const int64_t index = row + maxToolBarItemCount + cellNumber - 1;
    if (index < 0 || index >= int64_t(itemsData_.size())) return nullptr;
    return itemsData_[size_t(index)];
}

int64_t NUV_StockInfoToolBar::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) { return tableViewItemCount_; }

std::optional<double> NUV_StockInfoToolBar::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                             const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell>
NUV_StockInfoToolBar::tableViewCellForRowAtIndexPath(ui::TableView& tableView, const platform::IndexPath& path) {
    const int64_t list = tableView.tag();
    const char* identifier = list == kMeltBuyList ? "CELLBuy" : list == kMeltSellList ? "CELLSELL" : "CELLMORE";
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, std::optional<std::string>(identifier));
    cell->setBackgroundColor(backColor);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = tableView.bounds().size.width, height = kRowHeight;
    cell->setFrame({0, 0, width, height});

    auto item = std::dynamic_pointer_cast<NUV_ToolBarItem>(itemForRow(path.row));
    auto label = ui::Label::create(Rect{});
    label->setTag(kTitleLabelTag);
    label->setNumberOfLines(2);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setText(item && item->title ? *item->title : std::string());
    if (titleColor) label->setTextColor(*titleColor);
    auto imageView = ui::ImageView::create(Rect{});
    imageView->setTag(kImageViewTag);
    if (list == kMoreList) {
        const auto image = item ? item->image : nullptr;
        const platform::Size imageSize = image ? image->size() : platform::Size{};
        imageView->setImage(image);
        imageView->setFrame({15, (height - imageSize.height) / 2, imageSize.width, imageSize.height});
        // The measure of "  切换成  " holds the short titles; a longer one ("切换成普通交易") takes the row up to its
        // edge, so its two lines are never cut.
        const double labelX = 15 + imageSize.width + 15;
        const double titleWidth = NUV_Manage::nuv_stringSize(label->text(), titlefont).width;
        const double labelWidth =
            std::max(NUV_Manage::nuv_stringSize("  切换成  ", titlefont).width, std::min(titleWidth, width - labelX));
        label->setFrame({labelX, 0, labelWidth, height});
        // The alert and share rows take a font of their own.
        const int64_t shifted = (item ? item->tag() : 0) + cellNumber;
        if (shifted == 9 || shifted == 10)
            label->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(14)));
        else if (titlefont)
            label->setFont(*titlefont);
    } else {
        label->setFrame({0, 0, width, height});
        label->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(15)));
        imageView->setHidden(true);
    }
    const auto& content = cell->contentView();
    content->addSubview(imageView);
    content->addSubview(label);
    auto top = lineView({0, 0, width, 0.5}, ui::AutoresizingFlexibleWidth);
    top->setTag(kTopLineTag);
    content->addSubview(top);
    content->addSubview(lineView({0, 0, 0.5, height}, ui::AutoresizingNone));
    content->addSubview(lineView({width - 0.5, 0, 0.5, height}, ui::AutoresizingFlexibleLeftMargin));
    return cell;
}

void NUV_StockInfoToolBar::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const platform::IndexPath& path) {
    tableView.deselectRowAtIndexPath(path, false);
    hideMoreMenu();
    auto item = std::dynamic_pointer_cast<NUV_ToolBarItem>(itemForRow(path.row));
    auto target = delegate.lock();
    if (item && target && target->respondsToDidClick()) target->NUV_StockInfoToolBarDidClick(item);
}

std::shared_ptr<ui::View> NUV_StockInfoToolBar::hitTest(platform::Point point, const ui::Event* event) {
    if (auto hit = View::hitTest(point, event)) return hit;
    if (popupView_->frame().contains(point)) return moreTableView;
    if (point.y < 0) {
        hideMoreMenu();
        // Arms the next close: a touch above the bar closes a list that a later tap raised.
        bHiddenBounce = true;
    }
    return nullptr;
}
