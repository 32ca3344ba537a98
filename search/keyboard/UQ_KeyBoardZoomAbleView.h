#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Timer;
}
namespace platform::ui {
class LongPressGestureRecognizer;
}
class UQ_KeyBoardButton;
class UQ_KeyBoardZoomView;

// A keyboard page whose keys can be chosen by sliding: a 0.2-s long press selects the key under the finger, shows
// the pop-up over it and follows the finger; the release hands the selected key (or none) to dismissZoomViewIn.
// A tap can show the pop-up over a key for a moment (showZoomView with the key).
class UQ_KeyBoardZoomAbleView : public platform::ui::View {
    APP_OBJECT(UQ_KeyBoardZoomAbleView, platform::ui::View)

public:
    static constexpr double kSlidePressDuration = 0.2;
    static constexpr double kTapZoomDuration = 0.15;

    ~UQ_KeyBoardZoomAbleView() override;

    bool isLongPressed = false;
    std::shared_ptr<UQ_KeyBoardZoomView> zoomView;

    std::shared_ptr<UQ_KeyBoardButton> selectedItemBtn() const { return selectedItemBtn_.lock(); }
    // Does nothing for the key already selected during a slide; otherwise selects it and shows the pop-up.
    void setSelectedItemBtn(const std::shared_ptr<UQ_KeyBoardButton>& key);

    void longPress(platform::ui::LongPressGestureRecognizer& recognizer);
    // The first subview, in subview order, that may be selected and holds the point; every subview up to it is
    // asked isNeedZoom.
    std::shared_ptr<UQ_KeyBoardButton> itemBtnWithLocation(platform::Point location);
    // The pop-up over the selected key in the window, or away when none is selected.
    void showZoomView();
    // The tap pop-up: over the key, gone 0.15 s later.
    void showZoomView(const std::shared_ptr<UQ_KeyBoardButton>& key);
    void dismissZoomView();

    // May the key take part in a slide.
    virtual bool isNeedZoom(UQ_KeyBoardButton& key);
    // A slide ended over the key (null: over none).
    virtual void dismissZoomViewIn(const std::shared_ptr<UQ_KeyBoardButton>& key);

    void initWithFrame(const platform::Rect& frame) override;

protected:
    UQ_KeyBoardZoomAbleView() = default;

private:
    std::weak_ptr<UQ_KeyBoardButton> selectedItemBtn_;
    std::shared_ptr<platform::Timer> dismissTimer_;
};
