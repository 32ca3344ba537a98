#pragma once

#include "platform/graphics/Geometry.h"

namespace platform::ui {
class View;
}

// Edges, size, centre and origin of a view by name. Each setter changes only the named part of the frame.
// The widgets' accessors of the same names are these.
namespace UQ_Layout {

double left(const platform::ui::View& self);
void setLeft(platform::ui::View& self, double value);
double top(const platform::ui::View& self);
void setTop(platform::ui::View& self, double value);
double right(const platform::ui::View& self);
// Moves the view so that its right edge is at the value; the width stays.
void setRight(platform::ui::View& self, double value);
double bottom(const platform::ui::View& self);
void setBottom(platform::ui::View& self, double value);
double width(const platform::ui::View& self);
void setWidth(platform::ui::View& self, double value);
double height(const platform::ui::View& self);
void setHeight(platform::ui::View& self, double value);
double centerX(const platform::ui::View& self);
void setCenterX(platform::ui::View& self, double value);
double centerY(const platform::ui::View& self);
void setCenterY(platform::ui::View& self, double value);
platform::Point origin(const platform::ui::View& self);
void setOrigin(platform::ui::View& self, platform::Point value);
platform::Size size(const platform::ui::View& self);
void setSize(platform::ui::View& self, platform::Size value);

} // namespace UQ_Layout
