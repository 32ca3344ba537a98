#pragma once

#include "platform/graphics/Color.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class Layer;
}

// Edge lines of the keyboard's keys and bars.
namespace UQ_KeyBoard {

// Adds a sublayer of the colour, `stroke` thick, along one edge of the layer's frame: 0 bottom, 1 top, 2 right,
// 3 left; any other position adds an empty line. Returns the line.
std::shared_ptr<platform::ui::Layer> uq_addBoardPosition(platform::ui::Layer& layer, uint64_t position, double stroke,
                                                         const platform::Color& color);

} // namespace UQ_KeyBoard
