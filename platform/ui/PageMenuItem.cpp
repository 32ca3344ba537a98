#include "platform/ui/PageMenuItem.h"

#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

void PageMenuItem::initWithFrame(const Rect& frame) {
    Label::initWithFrame(frame);
    setUserInteractionEnabled(true);
    setTextAlignment(TextAlignment::Center);
    std::weak_ptr<PageMenuItem> weak = std::static_pointer_cast<PageMenuItem>(shared_from_this());
    addGestureRecognizer(TapGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self && recognizer.state() == GestureRecognizerState::Ended && self->tapAction) self->tapAction(*self);
    }));
    refresh();
}

void PageMenuItem::setSelected(bool selected) {
    selected_ = selected;
    refresh();
}

void PageMenuItem::refresh() {
    const double size = selected_ ? selectedSize : normalSize;
    setFont(fontForSize ? fontForSize(size) : Font::systemFont(size));
    setTextColor(selected_ ? selectedColor : normalColor);
}

} // namespace platform::ui
