/*
 * Finds the alert panel or image picker on screen and acts on it for a test. Panels are searched
 * for through the view trees of all windows, pickers along the key window's chain of presented
 * controllers. Taps go through the window as touches, while picking and cancelling call the picker
 * directly.
 */
#include "platform/ui/testing/AlertInput.h"

#include "platform/ui/AlertPanelView.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

namespace platform::ui::drive {

namespace {
// Searches depth first from the last subview, which is drawn on top, and tests the view itself
// last; a hidden view rules out its whole subtree.
std::shared_ptr<AlertPanelView> topPanelIn(const std::shared_ptr<View>& view) {
    if (!view || view->hidden()) return nullptr;
    auto subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto found = topPanelIn(*it)) return found;
    return std::dynamic_pointer_cast<AlertPanelView>(view);
}
} // namespace

std::shared_ptr<AlertPanelView> visibleAlertPanel() {
    auto windows = Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto panel = topPanelIn(*it)) return panel;
    return nullptr;
}

bool tapAlertButtonAtIndex(size_t index) {
    // Runs before the panel is looked up, so the button's frame is read after pending updates.
    UpdateCycle::run();
    auto panel = visibleAlertPanel();
    if (!panel || index >= panel->buttons().size()) return false;
    auto window = panel->window();
    Rect frame = panel->buttonFrame(index);
    tapAt(window, panel->convertPointToView(frame.center(), window.get()));
    return true;
}

bool tapAlertButton(const std::string& title) {
    auto panel = visibleAlertPanel();
    auto index = panel ? panel->buttonIndexWithTitle(title) : std::nullopt;
    return index && tapAlertButtonAtIndex(*index);
}

std::shared_ptr<ImagePickerController> visibleImagePicker() {
    auto window = Window::keyWindow();
    if (!window || !window->rootViewController()) return nullptr;
    std::shared_ptr<ViewController> top = window->rootViewController();
    while (auto presented = top->presentedViewController()) {
        if (auto picker = std::dynamic_pointer_cast<ImagePickerController>(presented)) return picker;
        // A controller that reports itself as presented would keep this walk going for ever.
        if (presented == top) break;
        top = presented;
    }
    return nullptr;
}

bool pickImage(const std::shared_ptr<Image>& image) {
    auto picker = visibleImagePicker();
    if (!picker) return false;
    picker->pick(image);
    return true;
}

bool cancelImagePicker() {
    auto picker = visibleImagePicker();
    if (!picker) return false;
    picker->cancel();
    return true;
}

} // namespace platform::ui::drive
