#pragma once

#include <functional>

// Wires the subsystems of one launch: every seam one subsystem leaves for another is connected here, once, so
// the app and every test meet the same real neighbours. Runs at the start of each launch (the launch scope
// calls it once it is installed with installAppAssembly). `adjust`, when given, runs once the seams are in place and
// before the settings store first opens: a test puts its own seams there.
void assembleApp(const std::function<void()>& adjust = {});

// Makes assembleApp the launch scope's assembly, so every new launch (and each test) is wired.
void installAppAssembly();
