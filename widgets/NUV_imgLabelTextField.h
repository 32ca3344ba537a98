#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
class TextField;
} // namespace platform::ui

// One row of a form: a leading icon or label, a text field, optionally a trailing view, laid out once when the
// row is made. The caller makes the field, the label and the trailing view and hands them in.
class NUV_imgLabelTextField : public platform::ui::Control {
    APP_OBJECT(NUV_imgLabelTextField, platform::ui::Control)

public:
    using Control::initWithFrame;
    // Icon row: a 19 x 23 icon (scaled) centred vertically at the left, the field from the icon's width + 20.
    // The start x is accepted and does not move the field.
    void initWithFrame(const platform::Rect& frame, const std::shared_ptr<platform::Image>& image,
                       const std::shared_ptr<platform::ui::TextField>& textField, double textFieldBeginX);
    // Label row: the label where the caller put it, the field after it by half of what start x leaves beyond the
    // label's width, and as much before the right edge.
    void initWithFrame(const platform::Rect& frame, const std::shared_ptr<platform::ui::Label>& label,
                       const std::shared_ptr<platform::ui::TextField>& textField, double textFieldBeginX);
    // Icon row with a trailing view: the icon at its own size centred in the first textFieldBeginX points, the
    // field up to lastViewBeginX less its start, the trailing view from lastViewBeginX to the right edge.
    void initWithFrame(const platform::Rect& frame, const std::shared_ptr<platform::Image>& image,
                       const std::shared_ptr<platform::ui::TextField>& textField,
                       const std::shared_ptr<platform::ui::View>& lastView, double textFieldBeginX,
                       double lastViewBeginX);

    // Clips the row to rounded corners; with a colour also a 1-point border of it.
    void setCornerRadius(double radius, const std::optional<platform::Color>& borderColor);
    // Focuses the embedded field.
    bool becomeFirstResponder() override;
    std::string getTextFieldContent() const;

    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(const std::shared_ptr<platform::Image>& image);
    std::shared_ptr<platform::ui::TextField> textField;
    std::shared_ptr<platform::ui::Label> label;
    std::shared_ptr<platform::ui::View> lastView;

    // The icon view of the icon rows (null in the label row).
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return imageView_; }

protected:
    NUV_imgLabelTextField() = default;

    void init(const platform::Rect& frame, const std::shared_ptr<platform::Image>& image,
              const std::shared_ptr<platform::ui::TextField>& textField, double textFieldBeginX) {
        initWithFrame(frame, image, textField, textFieldBeginX);
    }
    void init(const platform::Rect& frame, const std::shared_ptr<platform::ui::Label>& label,
              const std::shared_ptr<platform::ui::TextField>& textField, double textFieldBeginX) {
        initWithFrame(frame, label, textField, textFieldBeginX);
    }
    void init(const platform::Rect& frame, const std::shared_ptr<platform::Image>& image,
              const std::shared_ptr<platform::ui::TextField>& textField,
              const std::shared_ptr<platform::ui::View>& lastView, double textFieldBeginX, double lastViewBeginX) {
        initWithFrame(frame, image, textField, lastView, textFieldBeginX, lastViewBeginX);
    }

private:
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
};
