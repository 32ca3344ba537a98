/*
 * Reads and moves the edges, size and centre of a view. Most setters go through changeFrame, which
 * edits a copy of the frame and assigns it once; the two centre setters work on the view's centre
 * instead. Nothing is stored here, so each getter reflects the view as it is at the call.
 */
#include "foundation/UIView+UQ_Layout.h"

#include "platform/ui/View.h"

using platform::ui::View;

namespace UQ_Layout {

namespace {
// Reads the frame, changes one part and writes the whole frame back.
template <class Change>
void changeFrame(View& self, Change change) {
    // This is a copy, so the view sees no change until setFrame, and then a single one.
    platform::Rect frame = self.frame();
    change(frame);
    self.setFrame(frame);
}
} // namespace

double left(const View& self) { return self.frame().origin.x; }
void setLeft(View& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.x = value; });
}
double top(const View& self) { return self.frame().origin.y; }
void setTop(View& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin.y = value; });
}
double right(const View& self) { return self.frame().origin.x + self.frame().size.width; }
void setRight(View& self, double value) {
    // The position follows from the current width: value 300 with width 100 gives x 200. Set the
    // width first, because a later width change moves the right edge.
    changeFrame(self, [&](platform::Rect& f) { f.origin.x = value - f.size.width; });
}
double bottom(const View& self) { return self.frame().origin.y + self.frame().size.height; }
void setBottom(View& self, double value) {
    // Uses the current height, so set the height first: value 667 with height 44 gives y 623.
    changeFrame(self, [&](platform::Rect& f) { f.origin.y = value - f.size.height; });
}
double width(const View& self) { return self.frame().size.width; }
void setWidth(View& self, double value) {
    // The origin stays, so the right edge moves and the left one does not.
    changeFrame(self, [&](platform::Rect& f) { f.size.width = value; });
}
double height(const View& self) { return self.frame().size.height; }
void setHeight(View& self, double value) {
    changeFrame(self, [&](platform::Rect& f) { f.size.height = value; });
}
double centerX(const View& self) { return self.center().x; }
// Passes the present y back, so the view moves sideways only and keeps its size.
void setCenterX(View& self, double value) { self.setCenter({value, self.center().y}); }
double centerY(const View& self) { return self.center().y; }
void setCenterY(View& self, double value) { self.setCenter({self.center().x, value}); }
platform::Point origin(const View& self) { return self.frame().origin; }
void setOrigin(View& self, platform::Point value) {
    changeFrame(self, [&](platform::Rect& f) { f.origin = value; });
}
platform::Size size(const View& self) { return self.frame().size; }
void setSize(View& self, platform::Size value) {
    changeFrame(self, [&](platform::Rect& f) { f.size = value; });
}

} // namespace UQ_Layout
