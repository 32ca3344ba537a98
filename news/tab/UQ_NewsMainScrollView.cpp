#include "news/tab/UQ_NewsMainScrollView.h"

#include "platform/ui/PanGestureRecognizer.h"

void UQ_NewsMainScrollView::initWithFrame(const platform::Rect& frame) {
    platform::ui::ScrollView::initWithFrame(frame);
    panGestureRecognizer()->setDelegate(
        std::dynamic_pointer_cast<platform::ui::GestureRecognizerDelegate>(shared_from_this()));
}

bool UQ_NewsMainScrollView::gestureRecognizerShouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                                                           platform::ui::GestureRecognizer&) {
    return true;
}
