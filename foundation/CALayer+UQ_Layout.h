#pragma once

#include "platform/graphics/Geometry.h"

namespace platform::ui {
class Layer;
}

// Edges, size, centre and origin of a layer by name, the centre computed from the frame. Each setter changes
// only the named part of the frame.
namespace UQ_Layout {

double left(const platform::ui::Layer& self);
void setLeft(platform::ui::Layer& self, double value);
double top(const platform::ui::Layer& self);
void setTop(platform::ui::Layer& self, double value);
double right(const platform::ui::Layer& self);
// Moves the view so that its right edge is at the value; the width stays.
void setRight(platform::ui::Layer& self, double value);
double bottom(const platform::ui::Layer& self);
void setBottom(platform::ui::Layer& self, double value);
double width(const platform::ui::Layer& self);
void setWidth(platform::ui::Layer& self, double value);
double height(const platform::ui::Layer& self);
void setHeight(platform::ui::Layer& self, double value);
double centerX(const platform::ui::Layer& self);
void setCenterX(platform::ui::Layer& self, double value);
double centerY(const platform::ui::Layer& self);
void setCenterY(platform::ui::Layer& self, double value);
platform::Point origin(const platform::ui::Layer& self);
void setOrigin(platform::ui::Layer& self, platform::Point value);
platform::Size frameSize(const platform::ui::Layer& self);
void setFrameSize(platform::ui::Layer& self, platform::Size value);
platform::Point center(const platform::ui::Layer& self);
// Moves the layer so that the middle of its frame is at the point.
void setCenter(platform::ui::Layer& self, platform::Point value);

} // namespace UQ_Layout
