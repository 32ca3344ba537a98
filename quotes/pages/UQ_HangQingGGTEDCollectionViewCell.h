#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewCell.h"
#include "quotes/pages/UQ_HangQingGGTEDCollectionViewCellDelegate.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace platform::ui

// The quota row of the Stock Connect page. The page only dequeues it: its views get no frames, so it stays an
// empty, transparent row that keeps the room under the head view's card. Taps still reach a delegate if one is set.
class UQ_HangQingGGTEDCollectionViewCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(UQ_HangQingGGTEDCollectionViewCell, platform::ui::CollectionViewCell)

public:
    void initWithFrame(const platform::Rect& frame) override;
    // Colours the content view rather than the cell itself.
    void setBackgroundColor(const std::optional<platform::Color>& color) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void viewTouchEvent(platform::ui::TapGestureRecognizer& tap);

    platform::IndexPath indexPath;
    std::weak_ptr<UQ_HangQingGGTEDCollectionViewCellDelegate> delegate;

    const std::shared_ptr<platform::ui::View>& leftTouchView() const { return leftTouchView_; }
    const std::shared_ptr<platform::ui::View>& rightTouchView() const { return rightTouchView_; }

protected:
    UQ_HangQingGGTEDCollectionViewCell() = default;

private:
    std::shared_ptr<platform::ui::Label> topGap_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> leftTitle_, leftValue_, rightTitle_, rightValue_, date_;
    std::shared_ptr<platform::ui::ImageView> middleLine_, leftArrow_, rightArrow_;
    std::shared_ptr<platform::ui::View> leftTouchView_, rightTouchView_;
};
