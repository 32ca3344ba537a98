#pragma once

namespace platform::ui {

class Layer;

// The UI's pass at the end of every run-loop turn: layout of every window's tree (layers marked with
// setNeedsLayout, top-down), then display of marked layers that are shown in a window. Installed on the main run
// loop the first time anything asks for it.
class UpdateCycle {
public:
    static void scheduleLayout();
    static void scheduleDisplay();
    // Runs the pass now (what the end-of-turn hook runs).
    static void run();
    // Lays out and draws what waits in one tree now, in a window or not (before rendering it).
    static void prepare(Layer& root);
};

} // namespace platform::ui
