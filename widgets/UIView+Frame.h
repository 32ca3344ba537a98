#pragma once

#include "foundation/UIView+UQ_Layout.h"

// Frame accessors by edge name; the foundation's layout accessors are the one implementation.
namespace Frame {

using UQ_Layout::bottom;
using UQ_Layout::height;
using UQ_Layout::left;
using UQ_Layout::right;
using UQ_Layout::setBottom;
using UQ_Layout::setHeight;
using UQ_Layout::setLeft;
using UQ_Layout::setRight;
using UQ_Layout::setTop;
using UQ_Layout::setWidth;
using UQ_Layout::top;
using UQ_Layout::width;

} // namespace Frame
