#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"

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

// One item of a bottom tool bar: a 30 x 30 icon over a one-line title, each with a selected variant that falls back
// to the normal one. The item lays itself out in every layout pass; nothing toggles on a tap, the screen sets the
// state.
class NUV_BaseToolBarItem : public platform::ui::Control {
    APP_OBJECT(NUV_BaseToolBarItem, platform::ui::Control)

public:
    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;

    bool bSelected() const { return bSelected_; }
    // Stores the state and shows the matching icon and title at once.
    void setBSelected(bool selected);

    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<platform::ui::Label> label;
    // Changing these takes effect at the next layout pass.
    std::shared_ptr<platform::Image> image;
    std::shared_ptr<platform::Image> selectedImage;
    std::optional<std::string> title;
    std::optional<std::string> selectedTitle;
    std::optional<platform::Font> titlefont;
    std::optional<platform::Color> titleColor;

    static constexpr double kIconSide = 30;

private:
    void showState();

    bool bSelected_ = false;
};
