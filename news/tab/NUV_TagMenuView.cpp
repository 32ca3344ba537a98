/*
 * Runs the channel editor on two lists, one per grid section, which serve directly as the
 * collection view's data. Taps and drags change these lists, and the grid is then moved or
 * reloaded to match, so list and grid must change together. The lists are set before the overlay
 * is shown; showInView stores the completion, and dismiss() fades out, reports through
 * sendCallBackBlock and leaves the superview. isInEditing decides what a tap on a user's channel
 * does and whether delete marks appear. A copy of the user's list as handed in serves to detect
 * changes at closing.
 */
#include "news/tab/NUV_TagMenuView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/data/NUV_TagModel.h"
#include "news/tab/NUV_TagCell.h"
#include "news/tab/NUV_TagHeaderView.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ReorderableCollectionViewFlowLayout.h"
#include "platform/ui/Window.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;

NUV_TagMenuView::NUV_TagMenuView() = default;
NUV_TagMenuView::~NUV_TagMenuView() = default;

void NUV_TagMenuView::initWithFrame(const platform::Rect& frame) {
    ui::View::initWithFrame(frame);
    setBackgroundColor(nuv_colorWithHexString("f3f3f3"));
    setAlpha(0.95);

    topHeaderView_ = ui::View::create();
    addSubview(topHeaderView_);
    closeButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    auto closeImage = platform::Image::named("news_menu_close_btn");
    closeButton_->setImage(closeImage, ui::ControlStateNormal);
    closeButton_->setImage(closeImage, ui::ControlStateHighlighted);
    closeButton_->setTitleColor(platform::Color::blueColor(), ui::ControlStateNormal);
    // sharedAs needs an object that already has a shared owner, so this wiring cannot move into
    // the constructor.
    closeButton_->addTarget(sharedAs<NUV_TagMenuView>(), &NUV_TagMenuView::dismiss, ui::ControlEventTouchUpInside);
    topHeaderView_->addSubview(closeButton_);

    auto layout = ui::ReorderableCollectionViewFlowLayout::create();
    collectionView_ = ui::CollectionView::create(platform::Rect(), layout);
    collectionView_->setBackgroundColor(nuv_colorWithHexString("f3f3f3"));
    // Cells and headers are dequeued by these identifiers later, so both classes must be
    // registered before the grid first asks for its content.
    collectionView_->registerClass<NUV_TagCell>(kCellID);
    collectionView_->registerClassForSupplementaryViewOfKind<NUV_TagHeaderView>(ui::kCollectionElementKindSectionHeader,
                                                                                kHeaderID);
    auto self = sharedAs<NUV_TagMenuView>();
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    addSubview(collectionView_);
    layoutSubviews();
}

void NUV_TagMenuView::layoutSubviews() {
    ui::View::layoutSubviews();
    const platform::Size size = bounds().size;
    topHeaderView_->setFrame(platform::Rect(0, 0, size.width, kTopHeaderHeight));
    closeButton_->setFrame(platform::Rect(size.width - 50 - 20, 0, 50, kTopHeaderHeight));
    // An overlay lower than the top bar, such as one created with an empty frame, would otherwise
    // give the grid a negative height.
    collectionView_->setFrame(
        platform::Rect(0, kTopHeaderHeight, size.width, std::max(0.0, size.height - kTopHeaderHeight)));
}

// Both vectors point to the same channel objects. Adding, removing or reordering channels in one
// leaves the other alone, but a text changed inside a channel shows in both and does not count as
// a change.
void NUV_TagMenuView::setSelectedList(const TagList& list) {
    selectedList_ = list;
    recoderSelectList_ = list;
}

// ---- showing and closing ----

void NUV_TagMenuView::showInView(const std::shared_ptr<ui::View>& view, Completion completion) {
    completion_ = std::move(completion);
    // Without a view the overlay is attached nowhere; a later dismiss() then finds no superview
    // and returns without calling the completion.
    if (view) view->addSubview(sharedAs<NUV_TagMenuView>());
    showAnimation();
}

void NUV_TagMenuView::showInWindowWithCompletion(Completion completion) {
    auto application = ui::Application::shared();
    std::shared_ptr<ui::View> window = application ? application->keyWindow() : nullptr;
    // With neither a key window nor any other, window stays null and showInView handles that case.
    if (!window && application) {
        auto windows = application->windows();
        if (!windows.empty()) window = windows.front();
    }
    showInView(window, std::move(completion));
}

void NUV_TagMenuView::showAnimation() {
    setAlpha(0);
    std::weak_ptr<NUV_TagMenuView> weak = sharedAs<NUV_TagMenuView>();
    ui::View::animateWithDuration(kAnimationDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState, [weak] {
        if (auto self = weak.lock()) self->setAlpha(1);
    });
}

void NUV_TagMenuView::dismiss() {
    // The animation blocks hold a strong reference, unlike those of showAnimation, so the overlay
    // lives until the fade has ended and the report is sent.
    auto self = sharedAs<NUV_TagMenuView>();
    ui::View::animateWithDuration(
        kAnimationDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState, [self] { self->setAlpha(0); },
        [self](bool) {
            // One report per dismissal, however often the close was asked for while the overlay faded.
            if (!self->superview()) return;
            self->sendCallBackBlock();
            // Leaving the superview is what stops a second dismissal's completion at the check
            // above; the report goes out while the overlay is still attached.
            self->removeFromSuperview();
        });
}

void NUV_TagMenuView::sendCallBackBlock() {
    if (!completion_) return;
    // The callback may show the overlay again and so replace completion_; the local copy keeps the
    // running function alive. The lists go out as references to the members, so a receiver that
    // wants to keep them has to copy them.
    auto completion = completion_;
    completion(recoderSelectIndex >= 0, recoderSelectIndex, compareOldArray(recoderSelectList_, selectedList_),
               selectedList_, unSelectedList_);
}

void NUV_TagMenuView::editButtonClick() {
    isInEditing = !isInEditing;
    // The reload asks for cells and headers again, which brings the delete marks and the button's
    // title in line with the new state.
    collectionView_->reloadData();
}

// The title is ignored: isInEditing alone decides which way the button switches, so changing the
// button's wording does not affect it.
void NUV_TagMenuView::tagHeaderView(NUV_TagHeaderView&, const std::string&) { editButtonClick(); }

// True means different. Order counts: A B C against A C B differs at the second pair. Removing the
// last channel and adding it again restores the same order and gives false. A null entry compares
// like a channel without text.
bool NUV_TagMenuView::compareOldArray(const TagList& oldList, const TagList& newList) {
    if (oldList.size() != newList.size()) return true;
    for (size_t i = 0; i < oldList.size(); ++i) {
        const auto oldText = oldList[i] ? oldList[i]->text : std::nullopt;
        const auto newText = newList[i] ? newList[i]->text : std::nullopt;
        if (oldText != newText) return true;
    }
    return false;
}

bool NUV_TagMenuView::needShowCloseImageAtIndexPath(const platform::IndexPath& indexPath) const {
    // Items 0 to 3 are the fixed channels. The same limit of 4 stands in
    // clickSelectedChannelInCollectionView and collectionViewCanMoveItemAtIndexPath, so the three
    // have to change together.
    return isInEditing && indexPath.section == 0 && indexPath.item() >= 4;
}

// Finds the place by inserting the channel, sorting and taking it out again; the caller does the
// real insertion. With numbers 5, 8, 9 in the list and 7 coming in, the sort gives 5, 7, 8, 9, the
// result is 1 and 5, 8, 9 remain. Among equal numbers the newcomer comes last, because it is
// appended first and the sort is stable. A null entry sorts as number 0.
int64_t NUV_TagMenuView::getObjectInListIndex(const std::shared_ptr<NUV_TagModel>& model) {
    unSelectedList_.push_back(model);
    std::stable_sort(unSelectedList_.begin(), unSelectedList_.end(),
                     [](const auto& a, const auto& b) { return (a ? a->index : 0) < (b ? b->index : 0); });
    auto found = std::find(unSelectedList_.begin(), unSelectedList_.end(), model);
    const int64_t position = found - unSelectedList_.begin();
    unSelectedList_.erase(found);
    return position;
}

// ---- taps ----

void NUV_TagMenuView::clickSelectedChannelInCollectionView(ui::CollectionView& collectionView,
                                                           const platform::IndexPath& indexPath) {
    const int64_t position = indexPath.item();
    if (position < 0 || size_t(position) >= selectedList_.size()) return;
    if (!isInEditing) {
        // The report reads the pick from this member, so it is stored before closing starts.
        recoderSelectIndex = position;
        dismiss();
        return;
    }
    if (position < 4) return;
    // This copy keeps the channel alive and usable after its entry is erased from the user's list.
    auto model = selectedList_[size_t(position)];
    const int64_t target = getObjectInListIndex(model);
    unSelectedList_.insert(unSelectedList_.begin() + target, model);
    selectedList_.erase(selectedList_.begin() + position);
    const auto moved = platform::IndexPath::forItem(target, 1);
    // Both lists are already updated here, because the collection view checks its item counts
    // against the data source when an item moves. With 6 and 3 channels, removing one must leave
    // the lists at 5 and 4 before this call.
    collectionView.moveItemAtIndexPath(indexPath, moved);
    refillLater(moved, model, false);
}

void NUV_TagMenuView::clickUnSelectedChannelInCollectionView(ui::CollectionView& collectionView,
                                                             const platform::IndexPath& indexPath) {
    // There is no check of isInEditing here: a tap on a recommended channel adds it to the user's
    // list in either state and leaves the overlay open.
    const int64_t position = indexPath.item();
    if (position < 0 || size_t(position) >= unSelectedList_.size()) return;
    auto model = unSelectedList_[size_t(position)];
    selectedList_.push_back(model);
    unSelectedList_.erase(unSelectedList_.begin() + position);
    // The channel has already been appended, so its place is the new size less one: a list of 6
    // grows to 7 and the item is 6.
    const auto moved = platform::IndexPath::forItem(int64_t(selectedList_.size()) - 1, 0);
    collectionView.moveItemAtIndexPath(indexPath, moved);
    // Outside editing no delete mark is due, so the moved cell can stay as it was filled.
    if (isInEditing) refillLater(moved, model, true);
}

// Moving an item carries its cell along without filling it again, so the delete mark would keep
// the state of the old grid. This sets the cell afresh once the delay has passed.
void NUV_TagMenuView::refillLater(const platform::IndexPath& indexPath, const std::shared_ptr<NUV_TagModel>& model,
                                  bool withEditor) {
    // Held weakly, so a pending refill does not prolong the life of a closed overlay.
    std::weak_ptr<NUV_TagMenuView> weak = sharedAs<NUV_TagMenuView>();
    platform::RunLoop::main().postDelayed(kRefillDelay, [weak, indexPath, model, withEditor] {
        auto self = weak.lock();
        if (!self) return;
        auto cell = std::dynamic_pointer_cast<NUV_TagCell>(self->collectionView_->cellForItemAtIndexPath(indexPath));
        // There is no cell when the place is scrolled out of view; the ordinary fill covers it
        // when it appears.
        if (cell) cell->setModelWithEditor(model, withEditor);
    });
}

void NUV_TagMenuView::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                             const platform::IndexPath& indexPath) {
    // A tap can lead to dismissal and to the owner letting go of the overlay, so it holds itself
    // until the handler is done.
    auto keep = shared_from_this();
    if (indexPath.section == 0)
        clickSelectedChannelInCollectionView(collectionView, indexPath);
    else
        clickUnSelectedChannelInCollectionView(collectionView, indexPath);
}

// ---- grids ----

int64_t NUV_TagMenuView::numberOfSectionsInCollectionView(ui::CollectionView&) { return 2; }

int64_t NUV_TagMenuView::collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t section) {
    // Counted from the live list at each call, so a change to a list needs a matching move or
    // reload of the grid.
    return int64_t(listOf(section).size());
}

std::shared_ptr<ui::CollectionViewCell>
NUV_TagMenuView::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                      const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_TagCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellID, indexPath));
    const auto& list = listOf(indexPath.section);
    // A path beyond the list leaves the dequeued cell unfilled instead of reading past the end.
    if (cell && indexPath.item() >= 0 && size_t(indexPath.item()) < list.size())
        cell->setModel(list[size_t(indexPath.item())], needShowCloseImageAtIndexPath(indexPath));
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> NUV_TagMenuView::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const platform::IndexPath& indexPath) {
    auto header = std::dynamic_pointer_cast<NUV_TagHeaderView>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderID, indexPath));
    if (!header) return nullptr;
    // Set at each request because a dequeued header may be new. The header holds it weakly, so
    // overlay and header do not keep each other alive.
    header->delegate = std::static_pointer_cast<NUV_TagHeaderDelegate>(sharedAs<NUV_TagMenuView>());
    header->updateUIWithIndexpath(indexPath, isInEditing);
    return header;
}

std::optional<platform::Size> NUV_TagMenuView::collectionViewLayoutSizeForItemAtIndexPath(ui::CollectionView&,
                                                                                          ui::CollectionViewLayout&,
                                                                                          const platform::IndexPath&) {
    // With a scale of 1 and a width of 375, the side insets leave 349: four tags with gaps of 2
    // take 286, five would need 358, so a row holds four.
    return platform::Size(design_scale::scaled(70), design_scale::scaled(30));
}

std::optional<platform::EdgeInsets>
NUV_TagMenuView::collectionViewLayoutInsetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&, int64_t) {
    return platform::EdgeInsets{design_scale::scaled(7), design_scale::scaled(13), design_scale::scaled(7),
                                design_scale::scaled(13)};
}

std::optional<double>
NUV_TagMenuView::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&,
                                                                         int64_t) {
    // The cell leaves a further scaled(5) free above its tag, so at a scale of 1 tags in
    // neighbouring rows stand 10 apart.
    return 5.0;
}

std::optional<double>
NUV_TagMenuView::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&,
                                                                              ui::CollectionViewLayout&, int64_t) {
    return 2.0;
}

std::optional<platform::Size>
NUV_TagMenuView::collectionViewLayoutReferenceSizeForHeaderInSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                                     int64_t) {
    return platform::Size(design_scale::screenWidth(), 40);
}

// ---- dragging ----

bool NUV_TagMenuView::collectionViewCanMoveItemAtIndexPath(ui::CollectionView&, const platform::IndexPath& indexPath) {
    // The first four channels never move, nor does anything in the recommended grid.
    return indexPath.section == 0 && indexPath.item() >= 4 && selectedList_.size() > 1;
}

void NUV_TagMenuView::collectionViewLayoutDidBeginDraggingItemAtIndexPath(ui::CollectionView&,
                                                                          ui::CollectionViewLayout&,
                                                                          const platform::IndexPath&) {
    // Clearing the flag first makes the toggle end in editing whatever the state was, and the
    // reload in editButtonClick shows the marks.
    isInEditing = false;
    editButtonClick();
}

void NUV_TagMenuView::collectionViewItemAtIndexPathDidMoveToIndexPath(ui::CollectionView&,
                                                                      const platform::IndexPath& from,
                                                                      const platform::IndexPath& to) {
    auto& source = listOf(from.section);
    if (from.item() < 0 || size_t(from.item()) >= source.size()) return;
    auto model = source[size_t(from.item())];
    // Removal comes before insertion, so the target place counts in the list without the dragged
    // channel. Dragging E from 4 to 6 in A B C D E F G leaves A B C D F G, and inserting at 6 puts
    // E at the end.
    source.erase(source.begin() + from.item());
    auto& target = listOf(to.section);
    // Source and target may be the same vector, so the size is read after the removal; the clamp
    // keeps the insertion between the start and the end.
    const size_t at = std::min(size_t(std::max<int64_t>(0, to.item())), target.size());
    target.insert(target.begin() + at, model);
}
