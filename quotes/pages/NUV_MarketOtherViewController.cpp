/*
 * Turns panels of the page configuration into a two-level table of items, items_, that the grid,
 * the taps and the jumps all work from. createView rebuilds the table through itemsArr, and the
 * grid's callbacks then read it by section and item. A tap looks its item up by position, a jump
 * by function key; both lead to pushItemFuncation, except a tap on the indices key, which goes to
 * openIndicesScreen. A jump can only be matched once the table is filled, so reciveData stores it
 * and either plays it at once or leaves it for viewDidLoad.
 */
#include "quotes/pages/NUV_MarketOtherViewController.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingOtherCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"
#include "shell/NUV_BaseViewController.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

APP_REGISTER_CLASS(NUV_MarketOtherViewController);

namespace ui = platform::ui;

namespace {

// Compared with an item's marketCode in pushItemFuncation; a match opens no list at all.
constexpr int64_t kHongKongMarket = 5;
// Picks the repo list over the stock list in pushItemFuncation, and is also handed to that list as
// its product type.
constexpr int64_t kRepoProductType = 530;
// The collection view's strip above the first row.
constexpr int64_t kTopStripTag = 2222;

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// The entries of a panel of the page configuration; none for a missing panel.
std::vector<platform::Value> panel(const std::string& id) {
    std::vector<platform::Value> out;
    auto entries = NUV_ConfigManager::getInstance()->functionsArrWithPanelID(id, NUV_ConfigManager::kOnlineType);
    // A value that is not an array counts as an empty panel too, so callers can loop over the
    // result without checking it. The entries keep their configured order, which becomes the order
    // of the sections and buttons.
    if (!entries || !entries->isArray()) return out;
    for (size_t i = 0; i < entries->size(); ++i) out.push_back((*entries)[i]);
    return out;
}

// The entry's goods code becomes the item's productType, the value that later decides which kind
// of list opens.
std::shared_ptr<NUV_HangQingOtherItem> itemOf(const platform::Value& entry) {
    return NUV_HangQingOtherItem::create(
        NUV_ConfigManager::functionName(entry), NUV_ConfigManager::functionMarketCode(entry),
        NUV_ConfigManager::functionGoodsCode(entry), NUV_ConfigManager::functionFunKey(entry));
}

} // namespace

void NUV_MarketOtherViewController::viewDidLoad() {
    bHidePullRefresh = true;
    NUV_BaseCollectionViewController::viewDidLoad();
    hangQingCollectionView_->registerClass<NUV_HangQingOtherCollectionViewCell>(kCellIdentifier);
    UQ_Skin::setUq_backgroundColorCollector(*hangQingCollectionView_, color("HangQing_Color_CollectionBackground"));
    hangQingCollectionView_->setHidden(false);
    bCanExpanding = false;
    // Set by reciveData when a jump came while items_ was still empty. It is played only after the
    // base's viewDidLoad, since the search for its key runs over items_.
    if (bJumpWaitsForView_) {
        bJumpWaitsForView_ = false;
        dealWithShortMenuJumpSubFun();
    }
    UQ_Skin::setUq_backgroundColorCollector(*view(), color("HangQing_Color_CollectionBackground"));
}

void NUV_MarketOtherViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    endRefresh();
}

void NUV_MarketOtherViewController::createView(const platform::Rect& frame) {
    // Not the sectioned base's build: this page has no header images and no sections of quotes.
    NUV_BaseHangQingHomeViewController::createView(frame);
    // The first build runs before the base has made the collection view.
    if (hangQingCollectionView_) {
        if (auto strip = hangQingCollectionView_->viewWithTag(kTopStripTag))
            UQ_Skin::setUq_backgroundColorCollector(*strip, color("HangQing_HS_Cell_backgrounTop_Color"));
    }
    // The table must be rebuilt before the reload, because the reload asks numberOfSections,
    // numberOfItemsInSection and the cell callback for the new contents. On the first build the
    // reload is left out.
    itemsArr();
    if (!bFirstCreateView_ && hangQingCollectionView_) hangQingCollectionView_->reloadData();
}

// Builds items_ and headerTitle_ from scratch on each call, so repeated calls do not pile up
// sections. The groups of kGroupsPanel come first, then those of kMoreGroupsPanel. A group's
// function key is itself the id of the panel that holds its entries.
void NUV_MarketOtherViewController::itemsArr() {
    items_.clear();
    headerTitle_.clear();
    std::vector<platform::Value> groups = panel(kGroupsPanel);
    for (const auto& group : panel(kMoreGroupsPanel)) groups.push_back(group);
    for (const auto& group : groups) {
        std::vector<std::shared_ptr<NUV_HangQingOtherItem>> items;
        for (const auto& entry : panel(NUV_ConfigManager::functionFunKey(group).value_or("")))
            items.push_back(itemOf(entry));
        // An empty group is dropped before either vector grows, which keeps items_ and
        // headerTitle_ the same length and index. Groups with 4, 0 and 2 entries give two
        // sections, and headerTitle_[1] is the name of the third group.
        if (items.empty()) continue;
        items_.push_back(std::move(items));
        headerTitle_.push_back(NUV_ConfigManager::functionName(group).value_or(""));
    }
}

int64_t NUV_MarketOtherViewController::numberOfSections() { return int64_t(items_.size()); }

int64_t NUV_MarketOtherViewController::numberOfItemsInSection(int64_t section) {
    // The sign is tested before the cast, since a negative section cast to size_t would become a
    // huge index. An unknown section has 0 items.
    return section >= 0 && size_t(section) < items_.size() ? int64_t(items_[size_t(section)].size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell>
NUV_MarketOtherViewController::cellForItemAtIndexPath(const platform::IndexPath& indexPath,
                                                      ui::CollectionView& collectionView) {
    auto cell = std::dynamic_pointer_cast<NUV_HangQingOtherCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    // A dequeued cell of another type, or none, falls back to the base's cell. For a position
    // outside items_ the dequeued cell is returned without being filled.
    if (!cell) return NUV_BaseCollectionViewController::cellForItemAtIndexPath(indexPath, collectionView);
    if (indexPath.section < 0 || size_t(indexPath.section) >= items_.size()) return cell;
    const auto& section = items_[size_t(indexPath.section)];
    if (indexPath.item() < 0 || size_t(indexPath.item()) >= section.size()) return cell;
    cell->name = section[size_t(indexPath.item())]->name;
    cell->nameTextFont = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 15);
    UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_Color_CollectionBackground"));
    cell->layer()->setBorderWidth(0.5);
    UQ_Skin::setUq_borderColorCollector(*cell->layer(), color("HangQing_DPZS_Cell_Border_Color"));
    cell->layer()->setCornerRadius(4);
    cell->setNeedsLayout();
    return cell;
}

platform::Size NUV_MarketOtherViewController::sizeForItemAtIndexPath(const platform::IndexPath&) {
    // Fits three buttons to a row. The side insets (10 + 10) and two gaps of 10 take 40, and the
    // remaining 4 are slack. At a width of 375 each button is 331 / 3, about 110.3 wide, and the
    // row takes 371. Change the insets or the item spacing together with the 44, or the third
    // button may wrap.
    return {(view()->frame().size.width - 44) / 3, design_scale::scaled(30)};
}

platform::EdgeInsets NUV_MarketOtherViewController::insetForSectionAtIndex(int64_t) { return {10, 10, 10, 10}; }

bool NUV_MarketOtherViewController::hasHeader(int64_t) { return true; }

std::optional<double> NUV_MarketOtherViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t) {
    return 10;
}

std::optional<double> NUV_MarketOtherViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t) {
    return 10;
}

void NUV_MarketOtherViewController::didSelectItemAtIndexPath(const platform::IndexPath& indexPath) {
    if (indexPath.section < 0 || size_t(indexPath.section) >= items_.size()) return;
    const auto& section = items_[size_t(indexPath.section)];
    if (indexPath.item() < 0 || size_t(indexPath.item()) >= section.size()) return;
    // A reference to an item owned by items_, so the table must not be rebuilt while the called
    // method still uses it.
    const NUV_HangQingOtherItem& item = *section[size_t(indexPath.item())];
    if (item.funKey == kIndicesKey)
        openIndicesScreen(item);
    else
        pushItemFuncation(item);
}

void NUV_MarketOtherViewController::openIndicesScreen(const NUV_HangQingOtherItem& item) {
    std::optional<platform::Value> found;
    // The loop does not stop at a match, so if several entries share the key the last one wins.
    for (const auto& entry : panel(kScreensPanel))
        if (NUV_ConfigManager::functionFunKey(entry) == item.funKey) found = entry;
    if (!found) return;
    const auto className = NUV_ConfigManager::functionClass(*found);
    // The screen is created from the class name in the configuration. A missing name, an unknown
    // class or one not derived from NUV_BaseViewController leaves screen null, and the tap then
    // does nothing.
    auto screen = className
                      ? std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(*className))
                      : nullptr;
    auto nav = navigationController();
    if (!screen || !nav) return;
    screen->setTitle(item.name);
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

void NUV_MarketOtherViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    // Tested before the product type, so an item of market 5 opens nothing even when its product
    // type is 530.
    if (item.marketCode == kHongKongMarket) return;
    std::shared_ptr<ui::ViewController> list;
    if (item.productType == kRepoProductType) {
        auto repos = NUV_createListViewController::creatUQ_MarketNationalDebtViewController();
        repos->setStockListData(item.marketCode, kRepoProductType, 21, 0, 0, std::nullopt);
        list = repos;
    } else {
        auto stocks = NUV_createListViewController::createHangQingStockListViewController();
        stocks->functionCode = item.funKey;
        stocks->setStockListData(item.marketCode, item.productType, 8, 1, 0, std::nullopt);
        list = stocks;
    }
    auto nav = navigationController();
    // The list is already built and set up here; without a navigation controller it is simply
    // released.
    if (!nav) return;
    list->setTitle(item.name);
    nav->pushViewController(list, true);
}

void NUV_MarketOtherViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseCollectionViewController::reciveData(data, msgID);
    if (msgID != kJumpMessage) return;
    // Only one jump is held: a later one replaces a jump still waiting. A filled items_ is the
    // sign that the key can be looked up now.
    jumpData_ = data;
    jumpMsgID_ = msgID;
    if (!items_.empty())
        dealWithShortMenuJumpSubFun();
    else
        bJumpWaitsForView_ = true;
}

void NUV_MarketOtherViewController::dealWithShortMenuJumpSubFun() {
    if (!jumpData_) return;
    // Copied out first, because the reset below destroys the stored value. The jump is used up
    // even when it is no dictionary, has no key or matches no item.
    const platform::Value data = *jumpData_;
    // A jump is carried out once.
    jumpData_.reset();
    if (!data.isDictionary()) return;
    const auto key = NUV_ConfigManager::functionFunKey(data);
    if (!key) return;
    for (const auto& section : items_) {
        for (const auto& found : section) {
            if (found->funKey != key) continue;
            // The title comes from the jump's own data, while market and product type come from
            // the configured item. The first item with the key, in section order, is used and ends
            // the search.
            auto item = NUV_HangQingOtherItem::create(NUV_ConfigManager::functionName(data), found->marketCode,
                                                      found->productType, key);
            pushItemFuncation(*item);
            return;
        }
    }
}
