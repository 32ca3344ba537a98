/*
 * Lays a clear layer over its frame and turns a recognised tap into an animated dismissal of the
 * KxMenuView panels among its direct subviews.
 */
#include "widgets/KxMenuOverlay.h"

#include "platform/ui/TapGestureRecognizer.h"
#include "widgets/KxMenuView.h"

void KxMenuOverlay::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
    setOpaque(false);
    auto tap = platform::ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<KxMenuOverlay>(), &KxMenuOverlay::singleTap);
    addGestureRecognizer(tap);
}

void KxMenuOverlay::singleTap(platform::ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != platform::ui::kGestureRecognized) return;
    // Iterates over a copy, so a change to the live subview list cannot disturb the loop.
    const auto subviews = this->subviews();
    for (const auto& view : subviews)
        if (auto menu = std::dynamic_pointer_cast<KxMenuView>(view)) menu->dismissMenu(true);
}
