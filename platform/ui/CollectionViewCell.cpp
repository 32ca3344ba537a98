/*
 * Keeps a cell's views stacked back to front as background, selected background, content, with the
 * shown ones sized to the bounds. Selected and highlighted are independent flags, and either one
 * brings in the selected background. The setters funnel into updateBackgrounds, which adds or
 * removes that view to match the flags. initWithFrame must run before layoutSubviews, which uses
 * the content view unchecked.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform::ui {

void CollectionViewCell::initWithFrame(const Rect& frame) {
    CollectionReusableView::initWithFrame(frame);
    // A repeated init keeps the existing content view and whatever was put in it.
    if (contentView_) return;
    contentView_ = View::create(bounds());
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(const std::shared_ptr<View>& view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) {
        view->setFrame(bounds());
        insertSubview(view, 0);
    }
    updateBackgrounds();
}

void CollectionViewCell::setSelectedBackgroundView(const std::shared_ptr<View>& view) {
    if (selectedBackgroundView_ == view) return;
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    updateBackgrounds();
}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateBackgrounds();
}

// Goes through the virtual setters so that overrides see the reset, but only for a flag that is
// on.
void CollectionViewCell::prepareForReuse() {
    if (highlighted_) setHighlighted(false);
    if (selected_) setSelected(false);
}

void CollectionViewCell::updateBackgrounds() {
    if (!selectedBackgroundView_) return;
    if (selected_ || highlighted_) {
        selectedBackgroundView_->setFrame(bounds());
        // Inserted only when not already a child, directly below the content and so above the
        // background at index 0.
        if (selectedBackgroundView_->superview().get() != this)
            insertSubviewBelowSubview(selectedBackgroundView_, contentView_.get());
    } else if (selectedBackgroundView_->superview().get() == this) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void CollectionViewCell::layoutSubviews() {
    Rect b = bounds();
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->setFrame(b);
}

} // namespace platform::ui
