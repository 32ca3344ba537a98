/*
 * Copies one view's size into another's through the layout accessors, with the superview as the
 * source for the fill functions.
 */
#include "widgets/UIView+NUV_FrameHelper.h"

#include "platform/ui/View.h"

namespace NUV_FrameHelper {

void heightEqualToView(platform::ui::View& self, const platform::ui::View& view) { setHeight(self, height(view)); }

void widthEqualToView(platform::ui::View& self, const platform::ui::View& view) { setWidth(self, width(view)); }

void sizeEqualToView(platform::ui::View& self, const platform::ui::View& view) { setSize(self, size(view)); }

void fillWidth(platform::ui::View& self) {
    if (auto superview = self.superview()) setWidth(self, width(*superview));
}

void fillHeight(platform::ui::View& self) {
    if (auto superview = self.superview()) setHeight(self, height(*superview));
}

void fill(platform::ui::View& self) {
    // A frame is in the superview's coordinates, so origin 0, 0 covers a 320 x 100 superview with
    // {0, 0, 320, 100}.
    if (auto superview = self.superview()) self.setFrame({0, 0, width(*superview), height(*superview)});
}

} // namespace NUV_FrameHelper
