/*
 * Reads and moves a layer through named edges, sizes and centres, all derived from its frame.
 * Nothing is stored here: getters compute from the current frame, and setters read it, alter a
 * copy and write it back. Position setters keep the size and size setters keep the origin, so the
 * order of calls matters when both change.
 */
#include "foundation/CALayer+UQ_Layout.h"

#include "platform/ui/Layer.h"

using platform::ui::Layer;

namespace UQ_Layout {

namespace {
// The change receives a local copy by reference; the layer sees the result only through the one
// setFrame call.
template <class Change>
void changeFrame(Layer& self, Change change) {
    platform::Rect frame = self.frame();
    change(frame);
    self.setFrame(frame);
}
} // namespace

double left(const Layer& self) { return self.frame().origin.x; }
void setLeft(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.x = value; });
}
double top(const Layer& self) { return self.frame().origin.y; }
void setTop(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.y = value; });
}
double right(const Layer& self) { return self.frame().origin.x + self.frame().size.width; }
// With width 50, a value of 200 puts x at 150. A later setWidth(80) would move the right edge to
// 230, so set the width first.
void setRight(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.x = value - f.size.width; });
}
double bottom(const Layer& self) { return self.frame().origin.y + self.frame().size.height; }
void setBottom(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.y = value - f.size.height; });
}
double width(const Layer& self) { return self.frame().size.width; }
void setWidth(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.size.width = value; });
}
double height(const Layer& self) { return self.frame().size.height; }
void setHeight(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.size.height = value; });
}
double centerX(const Layer& self) { return self.frame().origin.x + self.frame().size.width * 0.5; }
// Uses the current width: 40 wide and centred on 100 gives x = 80.
void setCenterX(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.x = value - f.size.width * 0.5; });
}
double centerY(const Layer& self) { return self.frame().origin.y + self.frame().size.height * 0.5; }
void setCenterY(Layer& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.y = value - f.size.height * 0.5; });
}
platform::Point origin(const Layer& self) { return self.frame().origin; }
void setOrigin(Layer& self, platform::Point value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin = value; });
}
platform::Size frameSize(const Layer& self) { return self.frame().size; }
void setFrameSize(Layer& self, platform::Size value) {
    changeFrame(self, [&](platform::Rect& f) { f.size = value; });
}
platform::Point center(const Layer& self) { return {centerX(self), centerY(self)}; }
// Both axes change in one frame write, unlike setCenterX followed by setCenterY. A 40 by 20 frame
// centred on (100, 50) gets the origin (80, 40).
void setCenter(Layer& self, platform::Point value) {
    changeFrame(self, [&](platform::Rect& f) {
        f.origin.x = value.x - f.size.width * 0.5;
        f.origin.y = value.y - f.size.height * 0.5;
    });
}

} // namespace UQ_Layout
