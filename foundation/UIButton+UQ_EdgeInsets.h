#pragma once

namespace platform::ui {
class Button;
}

// A gap between a button's image and title, and a mirror-image swap of the two.
namespace UQ_EdgeInsets {

// The image left of the title with the gap between them.
void layoutHorizontallyWithPadding(platform::ui::Button& self, double padding);
// The button turns half a turn and its image and title turn back upright, so they change sides.
void reverseChildViewHorizontalPosition(platform::ui::Button& self);

} // namespace UQ_EdgeInsets
