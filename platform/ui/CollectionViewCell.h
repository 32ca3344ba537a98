#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace platform::ui {

// A cell of a collection view: its content goes in the content view; the background and selected-background views
// fill it behind the content. setSelected, setHighlighted and prepareForReuse are the subclassing points;
// overrides call the base.
class CollectionViewCell : public CollectionReusableView {
    APP_OBJECT(CollectionViewCell, CollectionReusableView, "UICollectionViewCell")

public:
    void initWithFrame(const Rect& frame) override;

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);
    // Shown instead of the background while selected or highlighted; none by default.
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const std::shared_ptr<View>& view);

    bool selected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool highlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    void prepareForReuse() override;

    void layoutSubviews() override;

protected:
    CollectionViewCell() = default;

private:
    void updateBackgrounds();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace platform::ui
