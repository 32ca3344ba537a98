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

// A button of the framework home page's shortcut grid: an icon above a name 10 points off the bottom, or either
// alone filling the button. Main thread only.
class NUV_shortcutMenuButton : public platform::ui::Button {
    APP_OBJECT(NUV_shortcutMenuButton, platform::ui::Button)
public:
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::Image>& image() const { return image_; }
    using platform::ui::Button::setImage;
    void setImage(const std::shared_ptr<platform::Image>& image);
    const std::optional<std::string>& text() const { return text_; }
    void setText(const std::optional<std::string>& text);
    void setFont(const std::optional<platform::Font>& font);
    void setColor(const std::optional<platform::Color>& color);
    // True shows the icon cut to its largest ellipse.
    void setBClip(bool clip);
    bool bClip() const { return bClip_; }

    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    double labelHeight() const { return labelHeight_; }

    int64_t funcNum = 0;
    std::optional<std::string> strFuncNum;
    // How far the icon's centre sits above the button's middle.
    double fGap = 0;

protected:
    NUV_shortcutMenuButton() = default;

private:
    void layout();
    void showIcon();

    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> label_;
    double labelHeight_ = 0;
    std::shared_ptr<platform::Image> image_;
    std::optional<std::string> text_;
    std::optional<platform::Font> font_;
    std::optional<platform::Color> color_;
    bool bClip_ = false;
};
