#include "startup/AppAssembly.h"

#include "platform/core/LaunchScope.h"

void assembleApp() {}

void installAppAssembly() { platform::LaunchScope::setAssembly(&assembleApp); }
