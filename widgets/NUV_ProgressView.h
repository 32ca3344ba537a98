#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ProgressOverlay;
class View;
} // namespace platform::ui

// Busy and message overlays over a view, on the platform's progress overlay. Every overlay made here takes
// itself out of its view once hidden. A missing view does nothing. Main thread only.
class NUV_ProgressView {
public:
    // The text alone, hidden after the whole seconds (0: on the next turn of the run loop).
    static void showTextDialog(const std::string& text, const std::shared_ptr<platform::ui::View>& view,
                               uint32_t showTime);
    // The same at the bottom edge of the view, over a light dimming of the whole view.
    static void showtextDialogAtButtom(const std::string& text, const std::shared_ptr<platform::ui::View>& view,
                                       uint32_t showTime);
    // A spinner with the text until hidden.
    static void showProgressDialog(const std::optional<std::string>& text,
                                   const std::shared_ptr<platform::ui::View>& view);
    // Hides the topmost overlay of the view that is not already on its way out.
    static void hideProgressDialogInView(const std::shared_ptr<platform::ui::View>& view);
    static void hideAllProgressDialogInView(const std::shared_ptr<platform::ui::View>& view);

    // Overlays among the view's direct subviews only: the topmost still showing, and all in subview order.
    static std::shared_ptr<platform::ui::ProgressOverlay> hudInView(const std::shared_ptr<platform::ui::View>& view);
    static std::vector<std::shared_ptr<platform::ui::ProgressOverlay>>
    allHUDsForView(const std::shared_ptr<platform::ui::View>& view);
};
