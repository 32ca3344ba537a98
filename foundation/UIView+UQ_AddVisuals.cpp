/*
 * Rounds a view's corners through its layer, by the layer's own radius or by a mask shaped for
 * chosen corners.
 */
#include "foundation/UIView+UQ_AddVisuals.h"

#include "platform/graphics/Path.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

namespace UQ_AddVisuals {

void uq_setCornerRadius(platform::ui::View& self, double radius, const std::optional<platform::Color>& borderColor,
                        double borderWidth) {
    auto& layer = *self.layer();
    // Without this the radius would not cut off sublayers that reach into the corners.
    layer.setMasksToBounds(true);
    layer.setCornerRadius(radius);
    if (!borderColor) return;
    layer.setBorderWidth(borderWidth);
    layer.setBorderColor(*borderColor);
}

void uq_setRadius(platform::ui::View& self, double radius, unsigned corners) {
    const platform::Rect bounds = self.bounds();
    auto mask = platform::ui::ShapeLayer::create();
    // A mask lies in the layer's own coordinates, so it takes the bounds and not the frame.
    mask->setFrame(bounds);
    mask->setPath(platform::Path::roundedRect(bounds, radius, corners));
    self.layer()->setMask(mask);
}

} // namespace UQ_AddVisuals
