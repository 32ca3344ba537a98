/*
 * Builds custom buttons and dresses them with titles, fonts, background images and a corner
 * triangle. The uq_button overloads change a button the caller already has and hand the same
 * pointer back, so the header's templates can wrap them around nuv_createButton. They skip missing
 * values, apart from the title, while nuv_createButtonNamed passes missing ones on or replaces
 * them with a default. Pointers to buttons are used unchecked and must not be null.
 */
#include "widgets/UIButton+NUV_Category.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "widgets/UQ_TriangleView.h"

namespace NUV_Category {

namespace {

// Gives null for the empty alternative, for a name without an image and for a held null pointer
// alike, so callers need a single test.
std::shared_ptr<platform::Image> resolve(const ImageOrName& source) {
    if (const auto* name = std::get_if<std::string>(&source)) return platform::Image::named(*name);
    if (const auto* image = std::get_if<std::shared_ptr<platform::Image>>(&source)) return *image;
    return nullptr;
}

std::shared_ptr<platform::Image> named(const std::optional<std::string>& name) {
    return name ? platform::Image::named(*name) : nullptr;
}

} // namespace

std::shared_ptr<platform::ui::Button> uq_button(const std::shared_ptr<platform::ui::Button>& button,
                                                const std::optional<std::string>& title,
                                                const std::optional<platform::Color>& titleColor,
                                                const std::optional<platform::Font>& titleFont) {
    button->setTitle(title, platform::ui::ControlStateNormal);
    // The title label is shared by all states, so the font below applies beyond the normal state,
    // unlike this colour.
    if (titleColor) button->setTitleColor(titleColor, platform::ui::ControlStateNormal);
    if (titleFont) button->titleLabel()->setFont(*titleFont);
    return button;
}

std::shared_ptr<platform::ui::Button> uq_button(const std::shared_ptr<platform::ui::Button>& button,
                                                const ImageOrName& noSelectImg, const ImageOrName& selectImg) {
    // A name that resolves to no image leaves the present background in place instead of clearing
    // it. The two states are handled independently, so one may be given without the other.
    if (auto image = resolve(noSelectImg)) button->setBackgroundImage(image, platform::ui::ControlStateNormal);
    if (auto image = resolve(selectImg)) button->setBackgroundImage(image, platform::ui::ControlStateSelected);
    return button;
}

std::shared_ptr<platform::ui::Button> nuv_createButton(const platform::Rect& frame, int64_t tag) {
    auto button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setTag(tag);
    return button;
}

std::shared_ptr<platform::ui::Button> nuv_createButtonNamed(const platform::Rect& frame,
                                                            const std::optional<std::string>& noSelectImgName,
                                                            const std::optional<std::string>& selectImgName,
                                                            int64_t tag, const std::optional<std::string>& title,
                                                            const std::optional<platform::Color>& titleColor,
                                                            const std::optional<platform::Font>& titleFont) {
    auto button = nuv_createButton(frame, tag);
    button->setTitle(title, platform::ui::ControlStateNormal);
    button->setTitleColor(titleColor, platform::ui::ControlStateNormal);
    // The label takes a font, not an optional, so a missing one becomes the system font at 15.
    button->titleLabel()->setFont(titleFont ? *titleFont : platform::Font::systemFont(15));
    button->setBackgroundImage(named(noSelectImgName), platform::ui::ControlStateNormal);
    button->setBackgroundImage(named(selectImgName), platform::ui::ControlStateSelected);
    return button;
}

std::shared_ptr<UQ_TriangleView> uq_addRightBottomCornerTriangleWithColor(platform::ui::Button& self,
                                                                          const std::optional<platform::Color>& color,
                                                                          double width, double bottomPad,
                                                                          double rightPad) {
    // Taken from the frame at the time of the call, so size the button first. In a 100 x 40
    // button, width 10, bottom pad 2 and right pad 3 put the triangle at x = 100 - 10 - 3 = 87 and
    // y = 40 - 2 - 10 = 28.
    const platform::Size size = self.frame().size;
    auto triangle = UQ_TriangleView::create(
        color, platform::Rect{size.width - width - rightPad, size.height - bottomPad - width, width, width});
    // Each call adds a further triangle; the returned pointer lets the caller change or remove
    // this one.
    self.addSubview(triangle);
    return triangle;
}

} // namespace NUV_Category
