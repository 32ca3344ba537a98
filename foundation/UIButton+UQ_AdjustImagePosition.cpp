/*
 * Moves a button's image and title from their default places by edge insets computed from the
 * current subviews. The measurements are taken once per call, so a new title, image or font needs
 * another call.
 */
#include "foundation/UIButton+UQ_AdjustImagePosition.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <limits>

namespace UQ_AdjustImagePosition {

void uq_imagePosition(platform::ui::Button& self, int64_t position, double s) {
    const auto& imageView = self.imageView();
    const auto& titleLabel = self.titleLabel();
    const double iw = imageView->image() ? imageView->image()->size().width : 0;
    const double tw = titleLabel->frame().size.width;
    const double fw = imageView->frame().size.width;
    const double fh = imageView->frame().size.height;
    // Without a size limit the title reports its natural size, even when its frame is cut short or
    // not laid out yet.
    constexpr double kUnbounded = std::numeric_limits<double>::max();
    const platform::Size content = titleLabel->sizeThatFits({kUnbounded, kUnbounded});
    const double cw = content.width;
    const double ch = content.height;
    // Insets are (top, left, bottom, right).
    switch (position) {
    case 0:
        self.setImageEdgeInsets({0, -s / 2, 0, s / 2});
        self.setTitleEdgeInsets({0, s / 2, 0, -s / 2});
        break;
    // With iw 20, tw 50 and s 8 the image moves 54 right and the title 24 left, which leaves 8
    // between them.
    case 1:
        self.setImageEdgeInsets({0, s / 2 + tw, 0, -(s / 2 + tw)});
        self.setTitleEdgeInsets({0, -(s / 2 + iw), 0, s / 2 + iw});
        break;
    // In a button that centres its content, a one-sided inset moves a part by half its amount.
    // With ch 17, fh 20 and s 8 the image rises 12.5 and the title sinks 14, so the centres lie
    // 26.5 apart and the gap is 8.
    case 2:
        self.setImageEdgeInsets({-ch - s, 0, 0, -cw});
        self.setTitleEdgeInsets({0, -fw, -fh - s, 0});
        break;
    case 3:
        self.setImageEdgeInsets({ch + s, 0, 0, -cw});
        self.setTitleEdgeInsets({0, -fw, fh + s, 0});
        break;
    default: break;
    }
}

} // namespace UQ_AdjustImagePosition
