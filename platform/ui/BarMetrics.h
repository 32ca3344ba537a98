#pragma once

namespace platform::ui {

// Bar styles and the metrics bar background images are set for (the toolkit's values).
enum class BarStyle { Default = 0, Black = 1 };
enum class BarMetrics { Default = 0, Compact = 1, DefaultPrompt = 101, CompactPrompt = 102 };

} // namespace platform::ui
