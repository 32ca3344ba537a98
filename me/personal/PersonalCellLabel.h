#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The label both personal-information cells start their texts from: no text, left aligned, the skin's cell font and
// colour, a clear ground.
namespace PersonalCellLabel {

std::shared_ptr<platform::ui::Label> make(const platform::Rect& frame);

} // namespace PersonalCellLabel
