#pragma once

#include <cstdint>

// The user's day or night choice on the settings screens, applied the one way every chooser uses: the skin style,
// the numbered skin type, the stored "SKin", the trade pages' skin and the news night mode follow it. Main thread
// only.
namespace skin_choice {

inline constexpr int64_t kDay = 0;
inline constexpr int64_t kNight = 1;

// Switches everything to the skin type (kNight for night, anything else day) without telling the screens yet,
// so a caller can close itself first.
void applySkinType(int64_t type);
// Tells the screens: "Notification_SettingSkin", then the news night-mode notification, each once.
void announceSkinChange();

} // namespace skin_choice
