#pragma once

namespace platform::ui::detail {

class WebEngine;

// The process's one web engine: its module is opened and the engine made on first use, its dispatch
// pumped by the main run loop from then on. Main thread only.
WebEngine& sharedWebEngine();

} // namespace platform::ui::detail
