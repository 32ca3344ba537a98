#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A button with an icon above a centred label (or either alone filling it), with an optional circular icon, a white
// icon border and a coloured glow behind the icon. While nobody placed icon or label explicitly, setting the icon or
// the text lays both out: the label along the bottom, the icon centred fGap above the button's centre.
class NUV_imgLabelButton : public platform::ui::Button {
    APP_OBJECT(NUV_imgLabelButton, platform::ui::Button)

public:
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::Image>& image() const { return image_; }
    using platform::ui::Button::setImage;
    void setImage(const std::shared_ptr<platform::Image>& image);
    const std::optional<std::string>& text() const { return text_; }
    void setText(const std::optional<std::string>& text);
    // Stored and applied to the label at once.
    const std::optional<platform::Font>& font() const { return font_; }
    void setFont(const std::optional<platform::Font>& font);
    const std::optional<platform::Color>& color() const { return color_; }
    void setColor(const std::optional<platform::Color>& color);
    // A circular icon (corner radius half its width) or a square one.
    bool bClip() const { return bClip_; }
    void setBClip(bool clip);
    // A white border of that width round the icon.
    double fImgBorderWidth() const { return fImgBorderWidth_; }
    void setFImgBorderWidth(double width);
    // Adds one more glow layer behind the icon in the colour, blurred by fShadowWidth.
    const std::optional<platform::Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(const std::optional<platform::Color>& color);
    double fShadowWidth() const { return fShadowWidth_; }
    // Stores the blur and adds a glow in the stored colour.
    void setFShadowWidth(double width);
    // Place the icon or the label explicitly; later layouts only re-centre the icon.
    void resetImageFarme(const platform::Rect& frame);
    void resetLabelFrame(const platform::Rect& frame);
    // Rounded corners and a white 4-point frame round the icon.
    void addimageShadow();

    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    double labelHeight() const { return fLabelHeight_; }

    std::shared_ptr<platform::ui::ImageView> imageView_;
    // How far the icon's centre sits above the button's centre.
    double fGap = 0;
    // Free values the screens keep to remember which function the button opens.
    int64_t funcNum = 0;
    std::optional<std::string> strFuncNum;

protected:
    // The icon's side as a share of the room above the label.
    virtual double iconShare() const { return 0.8; }

private:
    // Lays out icon and label when both are present; false when one of them is missing.
    bool layoutBoth();

    std::shared_ptr<platform::ui::Label> label_;
    double fLabelHeight_ = 0;
    bool bImageView_Reset_ = true;
    std::shared_ptr<platform::Image> image_;
    std::optional<std::string> text_;
    std::optional<platform::Font> font_;
    std::optional<platform::Color> color_;
    bool bClip_ = false;
    double fImgBorderWidth_ = 0;
    std::optional<platform::Color> shadowColor_;
    double fShadowWidth_ = 0;
};
