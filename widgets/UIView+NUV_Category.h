#pragma once

#include "platform/graphics/Color.h"

#include <memory>
#include <optional>

namespace platform::ui {
class View;
}

// Layer helpers that return the view they were given, so that calls nest.
namespace NUV_Category {

// Rounded, clipped corners; with a colour also a 0.5-point border in it.
std::shared_ptr<platform::ui::View> nuv_setCornerRadius(double radius,
                                                        const std::optional<platform::Color>& borderColor,
                                                        const std::shared_ptr<platform::ui::View>& view);
// The border's width and colour, only when a colour is given.
std::shared_ptr<platform::ui::View> nuv_setBorderWidth(double width, const std::optional<platform::Color>& borderColor,
                                                       const std::shared_ptr<platform::ui::View>& view);
// Removes every subview.
void uq_removeAllSubViewsToNil(platform::ui::View& self);

} // namespace NUV_Category
