#pragma once

#include "platform/graphics/Geometry.h"

// The main screen's size and scale.
namespace UQ_Extend {

platform::Size size();
// The size with width and height exchanged.
platform::Size swapSize();
double width();
double height();
double scale();

} // namespace UQ_Extend
