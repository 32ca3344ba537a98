#include "stock_detail/NUV_ToolBarItem.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

#include <algorithm>

void NUV_ToolBarItem::initWithFrame(const platform::Rect& frame) {
    NUV_BaseToolBarItem::initWithFrame(frame);
    const double w = frame.size.width, h = frame.size.height;
    platform::Rect imageFrame = imageView->frame();
    imageFrame.size.height *= 0.6;
    imageView->setFrame(imageFrame);
    label->setFrame({0, 0.6 * h, w, 0.4 * h});
    label->setAdjustsFontSizeToFitWidth(false);
    middelLine_ = platform::ui::ImageView::create(platform::Rect{});
    addSubview(middelLine_);
}

void NUV_ToolBarItem::setBImgItemLeftLine(bool show) {
    bImgItemLeftLine_ = show;
    setNeedsLayout();
}

void NUV_ToolBarItem::layoutSubviews() {
    NUV_BaseToolBarItem::layoutSubviews();
    layOut(bounds(), 0);
}

void NUV_ToolBarItem::lastReferUI() {
    NUV_BaseToolBarItem::layoutSubviews();
    layOut(bounds(), 10);
}

void NUV_ToolBarItem::layOut(const platform::Rect& rect, double imageShift) {
    const auto& shownImage = imageView->image();
    const platform::Size imageSize = shownImage ? shownImage->size() : platform::Size{};
    imageView->setFrame({imageView->frame().origin, imageSize});
    if (!shownImage) {
        label->setFrame({0, 0, rect.size.width, rect.size.height});
        label->setTextAlignment(platform::TextAlignment::Center);
        middelLine_->setHidden(true);
        return;
    }
    const double gap = design_scale::ratioScaled(5);
    const std::optional<platform::Font> font = titlefont ? titlefont : std::optional<platform::Font>(label->font());
    const double textWidth = NUV_Manage::nuv_stringSize(label->text(), font).width;
    // The shift moves the last item's content right, but never so far that its title runs past the item.
    const double imageX = std::min((rect.size.width - imageSize.width - textWidth - gap) / 2 + imageShift,
                                   rect.size.width - imageSize.width - textWidth - gap);
    imageView->setFrame({imageX, (rect.size.height - imageSize.height) / 2, imageSize.width, imageSize.height});
    label->setFrame({imageX + imageSize.width + gap, 0, textWidth, rect.size.height});
    label->setTextAlignment(platform::TextAlignment::Left);
    middelLine_->setHidden(!bImgItemLeftLine_);
    if (bImgItemLeftLine_) {
        middelLine_->setFrame({0, label->frame().origin.y, 1, label->frame().size.height});
        middelLine_->setBackgroundColor(NUV_Skin::color("HQ_Color_ShareBarLineColor"));
        middelLine_->setAlpha(1);
    }
}
