#include "home/TavShortcutMenuController.h"

#include "foundation/NUV_LocalizedText.h"
#include "home/TavShortHeaderReusableView.h"
#include "home/TavShortcutMenuCell.h"
#include "home/TavShortcutMenuCellModel.h"
#include "home/TavShortcutMenuView.h"
#include "platform/graphics/Transform3D.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationItem.h"
#include "widgets/DesignScale.h"

#include <cmath>

namespace ui = platform::ui;
using platform::IndexPath;

APP_REGISTER_CLASS(TavShortcutMenuController);

namespace {
// "我的应用" and "可定制的应用", in the app's language.
constexpr const char* kSectionTitleKeys[] = {"home_ShortcutEditor_Mine", "home_ShortcutEditor_Offered"};
constexpr double kHeaderHeight = 69;
constexpr double kLabelRoom = 26;
constexpr double kProxyScale = 1.2;
} // namespace

std::shared_ptr<TavShortcutMenuController>
TavShortcutMenuController::columnMenuWithTagsArrM(const platform::ValueArray& tags, const platform::ValueArray& others,
                                                  const std::weak_ptr<TavShortcutMenuControllerDelegate>& delegate) {
    return create(tags, others, delegate);
}

void TavShortcutMenuController::initWithTagsArrM(const platform::ValueArray& tags, const platform::ValueArray& others,
                                                 const std::weak_ptr<TavShortcutMenuControllerDelegate>& menuDelegate) {
    delegate = menuDelegate;
    tagsArrM_.clear();
    otherArrM_.clear();
    for (const auto& entry : tags) {
        auto model = TavShortcutMenuCellModel::create();
        model->selected = true;
        model->infoDic = entry;
        tagsArrM_.push_back(model);
    }
    for (const auto& entry : others) {
        auto model = TavShortcutMenuCellModel::create();
        model->showAdd = true;
        model->infoDic = entry;
        otherArrM_.push_back(model);
    }
    if (collectionView_)
        collectionView_->reloadData();
    else
        initColumnMenuUI();
}

void TavShortcutMenuController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    // kTitle, in the app's language.
    setTitle(NUV_LocalizedText("home_ShortcutEditor_Title"));
}

void TavShortcutMenuController::initColumnMenuUI() {
    std::weak_ptr<TavShortcutMenuController> weak = sharedAs<TavShortcutMenuController>();
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithTitle(
        NUV_LocalizedText("nuv_Confirm"), ui::BarButtonItemStyle::Done, [weak](ui::BarButtonItem&) {
            if (auto me = weak.lock()) me->navCloseBtnClick();
        }));
    const double W = design_scale::screenWidth();
    const double k = TavShortcutMenuCell::iconSide();
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize(platform::Size((W - 50) / 4, k + kLabelRoom));
    layout->setSectionInset(platform::EdgeInsets{0, 0, 10, 0});
    collectionView_ = ui::CollectionView::create(view()->bounds(), layout);
    collectionView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    collectionView_->setBackgroundColor(platform::Color::clearColor());
    collectionView_->registerClass<TavShortcutMenuCell>(kCellIdentifier);
    collectionView_->registerClassForSupplementaryViewOfKind<TavShortHeaderReusableView>(
        ui::kCollectionElementKindSectionHeader, kHeaderIdentifier);
    auto self = sharedAs<TavShortcutMenuController>();
    collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegateFlowLayout>(self));
    view()->addSubview(collectionView_);

    longPress_ = ui::LongPressGestureRecognizer::create();
    longPress_->setMinimumPressDuration(kLongPressDuration);
    longPress_->addTarget(self, &TavShortcutMenuController::longPressGesture);
    collectionView_->addGestureRecognizer(longPress_);

    dragProxy_ = TavShortcutMenuCell::create(platform::Rect(platform::Point(0, 0), layout->itemSize()));
    dragProxy_->setHidden(true);
    collectionView_->addSubview(dragProxy_);
}

// ---- the lists ----

int64_t TavShortcutMenuController::numberOfSectionsInCollectionView(ui::CollectionView&) { return 2; }

int64_t TavShortcutMenuController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t section) {
    return int64_t(listOf(section).size());
}

std::shared_ptr<ui::CollectionViewCell>
TavShortcutMenuController::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavShortcutMenuCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto& list = listOf(indexPath.section);
    if (!cell || size_t(indexPath.item()) >= list.size()) return cell;
    cell->setModel(list[size_t(indexPath.item())]);
    cell->closeButton->setTag(indexPath.item());
    cell->closeButton->removeTarget(this, ui::ControlEventTouchUpInside);
    cell->closeButton->addTarget(sharedAs<TavShortcutMenuController>(), &TavShortcutMenuController::closeButtonClick,
                                 ui::ControlEventTouchUpInside);
    cell->setIsMoving(dragIndexPath_ && *dragIndexPath_ == indexPath && !dragProxy_->hidden());
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> TavShortcutMenuController::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const IndexPath& indexPath) {
    auto header = std::dynamic_pointer_cast<TavShortHeaderReusableView>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, indexPath));
    if (header) {
        header->setTitle(NUV_LocalizedText(kSectionTitleKeys[indexPath.section == 0 ? 0 : 1]));
        header->setSubTitle("");
    }
    return header;
}

std::optional<platform::Size>
TavShortcutMenuController::collectionViewLayoutSizeForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                      ui::CollectionViewLayout&, const IndexPath&) {
    return platform::Size(collectionView.bounds().size.width / 4 - 10, TavShortcutMenuCell::iconSide() + kLabelRoom);
}

std::optional<platform::EdgeInsets>
TavShortcutMenuController::collectionViewLayoutInsetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&,
                                                                      int64_t) {
    return platform::EdgeInsets{16, 10, 4, 10};
}

std::optional<double>
TavShortcutMenuController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(ui::CollectionView&,
                                                                                   ui::CollectionViewLayout&, int64_t) {
    return 4;
}

std::optional<double> TavShortcutMenuController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t) {
    return 5;
}

std::optional<platform::Size>
TavShortcutMenuController::collectionViewLayoutReferenceSizeForHeaderInSection(ui::CollectionView&,
                                                                               ui::CollectionViewLayout&, int64_t) {
    return platform::Size(0, kHeaderHeight);
}

// ---- taps ----

void TavShortcutMenuController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&,
                                                                       const IndexPath& indexPath) {
    moveToOtherSection(indexPath, true);
}

void TavShortcutMenuController::closeButtonClick(ui::Button& sender) {
    moveToOtherSection(IndexPath::forItem(sender.tag(), 0), true);
}

void TavShortcutMenuController::moveToOtherSection(const IndexPath& indexPath, bool report) {
    auto keep = shared_from_this();
    auto& from = listOf(indexPath.section);
    if (indexPath.item() < 0 || size_t(indexPath.item()) >= from.size()) return;
    auto model = from[size_t(indexPath.item())];
    if (indexPath.section == 0 && model->resident) return;
    from.erase(from.begin() + indexPath.item());
    if (indexPath.section == 1) {
        if (auto cell =
                std::dynamic_pointer_cast<TavShortcutMenuCell>(collectionView_->cellForItemAtIndexPath(indexPath)))
            cell->closeButton->setHidden(true);
        model->selected = true;
        model->showAdd = false;
        tagsArrM_.push_back(model);
        collectionView_->moveItemAtIndexPath(indexPath, IndexPath::forItem(int64_t(tagsArrM_.size()) - 1, 0));
        collectionView_->reloadItemsAtIndexPaths({IndexPath::forItem(int64_t(tagsArrM_.size()) - 1, 0)});
    } else {
        model->selected = false;
        model->showAdd = true;
        otherArrM_.insert(otherArrM_.begin(), model);
        collectionView_->moveItemAtIndexPath(indexPath, IndexPath::forItem(0, 1));
        collectionView_->reloadItemsAtIndexPaths({IndexPath::forItem(0, 1)});
    }
    refreshDeleteButtonsTag();
    if (!report) return;
    if (auto d = delegate.lock()) d->columnMenuDidSelectItem(model->infoDic, indexPath.item());
}

void TavShortcutMenuController::collectionViewMoveItemAtIndexPath(ui::CollectionView& collectionView,
                                                                  const IndexPath& from, const IndexPath& to) {
    auto& source = listOf(from.section);
    if (from.item() < 0 || size_t(from.item()) >= source.size()) return;
    auto model = source[size_t(from.item())];
    source.erase(source.begin() + from.item());
    model->selected = to.section == 0;
    auto& target = listOf(to.section);
    target.insert(target.begin() + std::min<int64_t>(to.item(), int64_t(target.size())), model);
    collectionView.reloadItemsAtIndexPaths({to});
    refreshDeleteButtonsTag();
}

void TavShortcutMenuController::refreshDeleteButtonsTag() {
    for (const auto& visible : collectionView_->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<TavShortcutMenuCell>(visible);
        if (!cell || cell == dragProxy_) continue;
        if (auto indexPath = collectionView_->indexPathForCell(*cell)) cell->closeButton->setTag(indexPath->item());
    }
}

// ---- dragging ----

void TavShortcutMenuController::longPressGesture(ui::LongPressGestureRecognizer& recognizer) {
    const platform::Point point = recognizer.locationInView(collectionView_.get());
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began: {
        dragIndexPath_ = collectionView_->indexPathForItemAtPoint(point);
        if (!dragIndexPath_) return;
        auto cell =
            std::dynamic_pointer_cast<TavShortcutMenuCell>(collectionView_->cellForItemAtIndexPath(*dragIndexPath_));
        if (!cell) {
            dragIndexPath_.reset();
            return;
        }
        collectionView_->bringSubviewToFront(dragProxy_.get());
        cell->setIsMoving(true);
        dragProxy_->setFrame(cell->frame());
        dragProxy_->setModel(cell->model());
        dragProxy_->setHidden(false);
        dragProxy_->layer()->setTransform(platform::Transform3D::scale(kProxyScale, kProxyScale, 1));
        break;
    }
    case ui::GestureRecognizerState::Changed: {
        if (!dragIndexPath_) return;
        dragProxy_->setCenter(point);
        std::optional<IndexPath> target;
        for (const auto& visible : collectionView_->visibleCells()) {
            auto cell = std::dynamic_pointer_cast<TavShortcutMenuCell>(visible);
            if (!cell || cell == dragProxy_) continue;
            auto indexPath = collectionView_->indexPathForCell(*cell);
            if (!indexPath || *indexPath == *dragIndexPath_ || !cell->frame().contains(point)) continue;
            target = indexPath;
        }
        if (!target) return;
        targetIndexPath_ = target;
        auto& source = listOf(dragIndexPath_->section);
        if (size_t(dragIndexPath_->item()) >= source.size()) return;
        auto model = source[size_t(dragIndexPath_->item())];
        source.erase(source.begin() + dragIndexPath_->item());
        auto& into = listOf(target->section);
        into.insert(into.begin() + std::min<int64_t>(target->item(), int64_t(into.size())), model);
        model->selected = target->section == 0;
        model->showAdd = target->section != 0;
        collectionView_->moveItemAtIndexPath(*dragIndexPath_, *target);
        dragIndexPath_ = target;
        refreshDeleteButtonsTag();
        break;
    }
    case ui::GestureRecognizerState::Ended:
    case ui::GestureRecognizerState::Cancelled:
    case ui::GestureRecognizerState::Failed: endDrag(); break;
    default: break;
    }
}

// The proxy settles on the dragged entry's place; the entry's cell comes back with the badges of its section.
void TavShortcutMenuController::endDrag() {
    if (!dragIndexPath_) return;
    const IndexPath dropped = *dragIndexPath_;
    dragIndexPath_.reset();
    targetIndexPath_.reset();
    dragProxy_->layer()->setTransform(platform::Transform3D::identity());
    auto cell = std::dynamic_pointer_cast<TavShortcutMenuCell>(collectionView_->cellForItemAtIndexPath(dropped));
    const platform::Rect frame = cell ? cell->frame() : dragProxy_->frame();
    std::weak_ptr<TavShortcutMenuController> weak = sharedAs<TavShortcutMenuController>();
    auto proxy = dragProxy_;
    ui::View::animateWithDuration(
        kDropDuration, [proxy, frame] { proxy->setFrame(frame); },
        [weak, proxy, dropped](bool) {
            proxy->setHidden(true);
            auto me = weak.lock();
            if (!me) return;
            if (auto shown = std::dynamic_pointer_cast<TavShortcutMenuCell>(
                    me->collectionView_->cellForItemAtIndexPath(dropped)))
                shown->setIsMoving(false);
            if (dropped.item() < me->collectionView_->numberOfItemsInSection(dropped.section))
                me->collectionView_->reloadItemsAtIndexPaths({dropped});
        });
}

// ---- closing ----

void TavShortcutMenuController::updateBlockArr() {
    platform::ValueArray tags, others;
    for (const auto& model : tagsArrM_) tags.push_back(model->infoDic);
    for (const auto& model : otherArrM_) others.push_back(model->infoDic);
    if (auto d = delegate.lock()) d->columnMenuTagsArr(tags, others);
}

void TavShortcutMenuController::navCloseBtnClick() {
    auto keep = shared_from_this();
    updateBlockArr();
    dismissViewControllerAnimated(true);
}

void TavShortcutMenuController::navItemClickBack(platform::Object*) {
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
}
