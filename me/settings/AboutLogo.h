#pragma once

#include <memory>

namespace platform::ui {
class ImageView;
class LongPressGestureRecognizer;
class ViewController;
} // namespace platform::ui

// The logo of the about and version pages, with the hidden entrance: a five-second press on it opens the environment
// screen. The page makes the press with itself as target and calls pushEnvironmentScreen from its handler.
std::shared_ptr<platform::ui::ImageView>
makeAboutLogo(const std::shared_ptr<platform::ui::LongPressGestureRecognizer>& press);
// Pushes the environment screen once the press has lasted; nothing in a release build, which does not register it.
void pushEnvironmentScreen(const platform::ui::LongPressGestureRecognizer& press, platform::ui::ViewController& from);
