#include "search/keyboard/UQ_KeyBoardZoomAbleView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "search/keyboard/UILongPressGestureRecognizer+UQ_KeyBoard.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardZoomView.h"

namespace ui = platform::ui;

UQ_KeyBoardZoomAbleView::~UQ_KeyBoardZoomAbleView() {
    if (dismissTimer_) dismissTimer_->invalidate();
}

void UQ_KeyBoardZoomAbleView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    zoomView = UQ_KeyBoardZoomView::zoomView();
    addGestureRecognizer(UQ_KeyBoard::uq_createWithPressDuration(
        kSlidePressDuration, sharedAs<UQ_KeyBoardZoomAbleView>(), &UQ_KeyBoardZoomAbleView::longPress));
}

void UQ_KeyBoardZoomAbleView::longPress(ui::LongPressGestureRecognizer& recognizer) {
    const auto state = recognizer.state();
    if (state == ui::GestureRecognizerState::Began || state == ui::GestureRecognizerState::Changed) {
        auto key = itemBtnWithLocation(recognizer.locationInView(this));
        if (auto previous = selectedItemBtn()) previous->paintNormal();
        setSelectedItemBtn(key);
        if (key) key->paintPressDown();
        isLongPressed = true;
    } else if (state == ui::GestureRecognizerState::Ended || state == ui::GestureRecognizerState::Cancelled ||
               state == ui::GestureRecognizerState::Failed) {
        isLongPressed = false;
        auto key = selectedItemBtn();
        if (key) key->paintNormal();
        dismissZoomViewIn(key);
    }
}

std::shared_ptr<UQ_KeyBoardButton> UQ_KeyBoardZoomAbleView::itemBtnWithLocation(platform::Point location) {
    // Copied: a page's answer may repaint keys, never add or remove them, but the walk must not depend on that.
    const auto keys = subviews();
    for (const auto& view : keys) {
        auto key = std::dynamic_pointer_cast<UQ_KeyBoardButton>(view);
        if (key && isNeedZoom(*key) && key->frame().contains(location)) return key;
    }
    return nullptr;
}

void UQ_KeyBoardZoomAbleView::setSelectedItemBtn(const std::shared_ptr<UQ_KeyBoardButton>& key) {
    if (isLongPressed && key == selectedItemBtn()) return;
    selectedItemBtn_ = key;
    showZoomView();
}

void UQ_KeyBoardZoomAbleView::showZoomView() {
    auto key = selectedItemBtn();
    auto host = window();
    if (!key || !host) {
        zoomView->removeFromSuperview();
        return;
    }
    host->addSubview(zoomView);
    zoomView->setItemBtn(key);
}

void UQ_KeyBoardZoomAbleView::showZoomView(const std::shared_ptr<UQ_KeyBoardButton>& key) {
    selectedItemBtn_ = key;
    showZoomView();
    if (dismissTimer_) dismissTimer_->invalidate();
    std::weak_ptr<UQ_KeyBoardZoomAbleView> weak = sharedAs<UQ_KeyBoardZoomAbleView>();
    dismissTimer_ = platform::RunLoop::main().postDelayed(kTapZoomDuration, [weak] {
        if (auto self = weak.lock()) self->dismissZoomView();
    });
}

void UQ_KeyBoardZoomAbleView::dismissZoomView() { zoomView->removeFromSuperview(); }

bool UQ_KeyBoardZoomAbleView::isNeedZoom(UQ_KeyBoardButton&) { return false; }

void UQ_KeyBoardZoomAbleView::dismissZoomViewIn(const std::shared_ptr<UQ_KeyBoardButton>&) { dismissZoomView(); }
