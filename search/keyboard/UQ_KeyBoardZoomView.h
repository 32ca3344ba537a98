#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class UQ_KeyBoardButton;

// The pop-up over a key under the finger: the key's title large on the pop-up picture, its bottom edge 5 points
// above the key's bottom edge.
class UQ_KeyBoardZoomView : public platform::ui::View {
    APP_OBJECT(UQ_KeyBoardZoomView, platform::ui::View)

public:
    static constexpr double kWidth = 60;
    static constexpr double kHeight = 106;
    static constexpr double kAboveKeyBottom = 5;

    // A new pop-up of 60 × 106.
    static std::shared_ptr<UQ_KeyBoardZoomView> zoomView();

    std::shared_ptr<platform::ui::Label> zoomLabel;
    std::shared_ptr<platform::ui::ImageView> bgImgView;

    std::shared_ptr<UQ_KeyBoardButton> itemBtn() const { return itemBtn_.lock(); }
    // Shows the pop-up over the key.
    void setItemBtn(const std::shared_ptr<UQ_KeyBoardButton>& key);
    // Takes the key's title and moves over the key, in the window's coordinates.
    void showWithItemBtn(const UQ_KeyBoardButton& key);

    void initWithFrame(const platform::Rect& frame) override;

protected:
    UQ_KeyBoardZoomView() = default;

private:
    std::weak_ptr<UQ_KeyBoardButton> itemBtn_;
};
