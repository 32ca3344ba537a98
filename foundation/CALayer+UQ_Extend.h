#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
}
namespace platform::ui {
class Layer;
}

// A layer's picture as an image or a one-page PDF, a drop shadow in one call, removal of all sublayers.
namespace UQ_Extend {

// The layer rendered into a bitmap of its bounds size at the screen's scale (opaque when the layer is).
std::shared_ptr<platform::Image> uq_snapshotImage(const platform::ui::Layer& self);
// One page whose media box is the layer's bounds, the layer drawn upright; nothing when no PDF can be made.
std::optional<std::vector<uint8_t>> uq_snapshotPDF(const platform::ui::Layer& self);
// The colour, offset and blur radius at full opacity, rasterised at the screen's scale.
void uq_setLayerShadow(platform::ui::Layer& self, const std::optional<platform::Color>& color, platform::Size offset,
                       double radius);
void uq_removeAllSublayers(platform::ui::Layer& self);

} // namespace UQ_Extend
