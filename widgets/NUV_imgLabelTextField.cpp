/*
 * Builds a form row in one of three layouts, each an initWithFrame overload that computes the
 * frames from the row's size and adds the parts as subviews. The parts are kept in members, and
 * the later calls for focus, content and image go through those with a check for null. Nothing
 * here lays the row out again, so a new row size or a new image leaves the parts where they were.
 */
#include "widgets/NUV_imgLabelTextField.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "widgets/DesignScale.h"
#include "widgets/UIImageView+NUV_Category.h"

using design_scale::scaled;
using platform::Rect;

void NUV_imgLabelTextField::initWithFrame(const Rect& frame, const std::shared_ptr<platform::Image>& image,
                                          const std::shared_ptr<platform::ui::TextField>& field, double) {
    Control::initWithFrame(frame);
    const double W = frame.size.width, H = frame.size.height;
    image_ = image;
    textField = field;
    const double iconWidth = scaled(19), iconHeight = scaled(23);
    imageView_ =
        NUV_Category::nuv_createImageViewWithFrame(Rect{0, (H - iconHeight) / 2, iconWidth, iconHeight}, image);
    addSubview(imageView_);
    // The gap of 20 is not scaled. At a scale of 1 a row 300 wide puts the field at 39 with a
    // width of 261.
    const double x = iconWidth + 20;
    if (textField) {
        textField->setFrame(Rect{x, 0, W - x, H});
        addSubview(textField);
    }
}

void NUV_imgLabelTextField::initWithFrame(const Rect& frame, const std::shared_ptr<platform::ui::Label>& leading,
                                          const std::shared_ptr<platform::ui::TextField>& field,
                                          double textFieldBeginX) {
    Control::initWithFrame(frame);
    const double W = frame.size.width, H = frame.size.height;
    label = leading;
    textField = field;
    // Without a label the rectangle is empty, so the field starts at half of textFieldBeginX.
    const Rect labelFrame = label ? label->frame() : Rect{};
    if (label) addSubview(label);
    // A label at x 10, 80 wide, with a start of 100 gives a gap of 10: the field begins at 100 and
    // is 190 wide in a row of 300. It begins exactly at textFieldBeginX only when the label's own
    // x equals the gap. The start has to be at least the label's width, or the gap turns negative
    // and the field slides over the label.
    const double gap = (textFieldBeginX - labelFrame.size.width) / 2;
    const double x = labelFrame.origin.x + labelFrame.size.width + gap;
    if (textField) {
        textField->setFrame(Rect{x, 0, W - gap - x, H});
        addSubview(textField);
    }
}

void NUV_imgLabelTextField::initWithFrame(const Rect& frame, const std::shared_ptr<platform::Image>& image,
                                          const std::shared_ptr<platform::ui::TextField>& field,
                                          const std::shared_ptr<platform::ui::View>& trailing, double textFieldBeginX,
                                          double lastViewBeginX) {
    Control::initWithFrame(frame);
    const double W = frame.size.width, H = frame.size.height;
    const double b = textFieldBeginX, c = lastViewBeginX;
    image_ = image;
    textField = field;
    lastView = trailing;
    // This size is read once: without an image the icon view gets no area, and a later setImage
    // swaps the picture but not the frame.
    const platform::Size icon = image ? image->size() : platform::Size{};
    imageView_ = NUV_Category::nuv_createImageViewWithFrame(
        Rect{(b - icon.width) / 2, (H - icon.height) / 2, icon.width, icon.height}, image);
    addSubview(imageView_);
    if (textField) {
        // The field stops one textFieldBeginX short of the trailing view: with b 40 and c 250 it
        // runs from 40 to 210. This needs c to be at least twice b.
        textField->setFrame(Rect{b, 0, c - 2 * b, H});
        addSubview(textField);
    }
    if (lastView) {
        lastView->setFrame(Rect{c, 0, W - c, H});
        addSubview(lastView);
    }
}

void NUV_imgLabelTextField::setCornerRadius(double radius, const std::optional<platform::Color>& borderColor) {
    setClipsToBounds(true);
    layer()->setCornerRadius(radius);
    // Without a colour, a border set by an earlier call stays.
    if (borderColor) {
        layer()->setBorderWidth(1);
        layer()->setBorderColor(*borderColor);
    }
}

bool NUV_imgLabelTextField::becomeFirstResponder() { return textField && textField->becomeFirstResponder(); }

std::string NUV_imgLabelTextField::getTextFieldContent() const { return textField ? textField->text() : std::string(); }

void NUV_imgLabelTextField::setImage(const std::shared_ptr<platform::Image>& image) {
    image_ = image;
    if (imageView_) imageView_->setImage(image);
}
