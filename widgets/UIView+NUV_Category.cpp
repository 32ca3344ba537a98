/*
 * Sets a view's corners and border and returns the same view, so one call can be the argument of
 * the next, and empties a view of its subviews.
 */
#include "widgets/UIView+NUV_Category.h"

#include "foundation/UIView+UQ_AddVisuals.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace NUV_Category {

std::shared_ptr<platform::ui::View> nuv_setCornerRadius(double radius,
                                                        const std::optional<platform::Color>& borderColor,
                                                        const std::shared_ptr<platform::ui::View>& view) {
    UQ_AddVisuals::uq_setCornerRadius(*view, radius, borderColor, 0.5);
    return view;
}

std::shared_ptr<platform::ui::View> nuv_setBorderWidth(double width, const std::optional<platform::Color>& borderColor,
                                                       const std::shared_ptr<platform::ui::View>& view) {
    // Without a colour the layer is left wholly untouched: the width is dropped too, and an
    // earlier border stays as it was.
    if (!borderColor) return view;
    view->layer()->setBorderWidth(width);
    view->layer()->setBorderColor(*borderColor);
    return view;
}

void uq_removeAllSubViewsToNil(platform::ui::View& self) {
    // Copied first: removing while walking the live list would skip every second subview.
    const auto subviews = self.subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}

} // namespace NUV_Category
