#include "platform/ui/UpdateCycle.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
bool gInstalled = false;
bool gLayoutPending = false;
bool gDisplayPending = false;

void install() {
    if (gInstalled) return;
    gInstalled = true;
    RunLoop::main().addEndOfTurnHook([] { UpdateCycle::run(); });
}

void displayTree(Layer& layer, Layer::UpdateCycleKey key) {
    if (layer.hidden()) return;
    auto keep = layer.shared_from_this();
    // Drawing code may place and fill subviews (a list that lays out its buttons in drawRect): each layer is laid
    // out before it draws, so they show what was set within the same pass.
    layer.layoutTreeIfNeeded(key);
    layer.displayIfNeeded();
    // By index, read afresh each step: drawing may add or remove sublayers, and copying every list on every pass
    // costs more than the walk.
    for (size_t i = 0; i < layer.sublayers().size(); ++i) displayTree(*layer.sublayers()[i], key);
}
} // namespace

void UpdateCycle::scheduleLayout() {
    gLayoutPending = true;
    install();
}

void UpdateCycle::scheduleDisplay() {
    gDisplayPending = true;
    install();
}

void UpdateCycle::run() {
    // A layout that marks an ancestor again is settled in the same pass, a few rounds at most.
    for (int round = 0; gLayoutPending && round < 4; ++round) {
        gLayoutPending = false;
        for (auto& window : Window::windows()) {
            window->layer()->layoutTreeIfNeeded({});
        }
    }
    if (gDisplayPending) {
        gDisplayPending = false;
        for (auto& window : Window::windows()) displayTree(*window->layer(), {});
    }
}

void UpdateCycle::prepare(Layer& root) {
    for (int round = 0; round < 4; ++round)
        if (!root.layoutTreeIfNeeded({})) break;
    displayTree(root, {});
}

} // namespace platform::ui
