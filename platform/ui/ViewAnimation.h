#pragma once

#include "platform/ui/Animation.h"

namespace platform::ui {

class View;

// The animation blocks of views: while a block runs, the animatable view setters report their changes here, and
// each becomes a layer animation record of the block (the view keeps the new value at once).
namespace ViewAnimation {
// True while an animation block is collecting changes.
bool collecting();
void recordChange(View& view, const char* keyPath, const AnimationValue& from, const AnimationValue& to);
} // namespace ViewAnimation

} // namespace platform::ui
