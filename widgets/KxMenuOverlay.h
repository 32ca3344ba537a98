#pragma once

#include "platform/ui/View.h"

namespace platform::ui {
class GestureRecognizer;
}

// The transparent layer over the host view that holds the pop-up menu and dismisses it on a tap outside its
// rows.
class KxMenuOverlay : public platform::ui::View {
    APP_OBJECT(KxMenuOverlay, platform::ui::View)

public:
    void initWithFrame(const platform::Rect& frame) override;
    // Dismisses, animated, every menu panel it holds.
    void singleTap(platform::ui::GestureRecognizer& recognizer);

protected:
    KxMenuOverlay() = default;
};
