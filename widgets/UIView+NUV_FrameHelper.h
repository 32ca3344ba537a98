#pragma once

#include "foundation/UIView+UQ_Layout.h"

// Frame accessors by coordinate name, on the foundation's layout accessors, and frame copies from other views.
namespace NUV_FrameHelper {

using UQ_Layout::bottom;
using UQ_Layout::centerX;
using UQ_Layout::centerY;
using UQ_Layout::height;
using UQ_Layout::origin;
using UQ_Layout::right;
using UQ_Layout::setBottom;
using UQ_Layout::setCenterX;
using UQ_Layout::setCenterY;
using UQ_Layout::setHeight;
using UQ_Layout::setOrigin;
using UQ_Layout::setRight;
using UQ_Layout::setSize;
using UQ_Layout::setWidth;
using UQ_Layout::size;
using UQ_Layout::width;

inline double x(const platform::ui::View& self) { return UQ_Layout::left(self); }
inline void setX(platform::ui::View& self, double value) { UQ_Layout::setLeft(self, value); }
inline double y(const platform::ui::View& self) { return UQ_Layout::top(self); }
inline void setY(platform::ui::View& self, double value) { UQ_Layout::setTop(self, value); }

void heightEqualToView(platform::ui::View& self, const platform::ui::View& view);
void widthEqualToView(platform::ui::View& self, const platform::ui::View& view);
// Own origin with the other view's size.
void sizeEqualToView(platform::ui::View& self, const platform::ui::View& view);
// Width, height or whole frame from the superview's size (nothing without a superview).
void fillWidth(platform::ui::View& self);
void fillHeight(platform::ui::View& self);
void fill(platform::ui::View& self);

} // namespace NUV_FrameHelper
