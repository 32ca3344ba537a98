/*
 * Arranges a button's image and title, either by insets with a gap or by turning the button and
 * its parts.
 */
#include "foundation/UIButton+UQ_EdgeInsets.h"

#include "foundation/UIButton+UQ_AdjustImagePosition.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <numbers>

namespace UQ_EdgeInsets {

void layoutHorizontallyWithPadding(platform::ui::Button& self, double padding) {
    UQ_AdjustImagePosition::uq_imagePosition(self, 0, padding);
}

void reverseChildViewHorizontalPosition(platform::ui::Button& self) {
    // Two half turns make a full one, so the parts stay upright. A second call sets the same
    // transforms again and does not undo the swap.
    const auto halfTurn = platform::AffineTransform::rotation(std::numbers::pi);
    self.setTransform(halfTurn);
    self.imageView()->setTransform(halfTurn);
    self.titleLabel()->setTransform(halfTurn);
}

} // namespace UQ_EdgeInsets
