#pragma once

#include "platform/ui/Control.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class AttributedString;
class Image;
} // namespace platform

namespace platform::ui {

class ImageView;
class Label;

enum class ButtonType { Custom = 0, System = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5 };

// A control with a title, an image and a background image per state. A state without its own value shows the
// normal state's. The image and the title sit side by side, placed by the content alignment within the content
// edge insets and moved by their own insets; the background image fills the button. Its parts are real subviews
// (background, image view, title label), as the toolkit's are.
class Button : public Control {
    APP_OBJECT(Button, Control, "UIButton")

public:
    ~Button() override;
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    void initWithFrame(const Rect& frame) override;
    ButtonType buttonType() const { return type_; }

    void setTitle(const std::optional<std::string>& title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    void setAttributedTitle(const std::optional<AttributedString>& title, unsigned state);
    std::optional<AttributedString> attributedTitleForState(unsigned state) const;
    void setTitleColor(const std::optional<Color>& color, unsigned state);
    std::optional<Color> titleColorForState(unsigned state) const;
    void setTitleShadowColor(const std::optional<Color>& color, unsigned state);
    std::optional<Color> titleShadowColorForState(unsigned state) const;
    void setImage(const std::shared_ptr<Image>& image, unsigned state);
    std::shared_ptr<Image> imageForState(unsigned state) const;
    void setBackgroundImage(const std::shared_ptr<Image>& image, unsigned state);
    std::shared_ptr<Image> backgroundImageForState(unsigned state) const;

    // What the current state shows.
    std::optional<std::string> currentTitle() const;
    std::optional<AttributedString> currentAttributedTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const;
    std::shared_ptr<Image> currentBackgroundImage() const;

    // The parts, made on first use.
    const std::shared_ptr<Label>& titleLabel();
    const std::shared_ptr<ImageView>& imageView();

    const EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    // Stored: the pressed look is not drawn.
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouchWhenHighlighted_ = shows; }

    // The rectangles the parts get, overridable as in the toolkit.
    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void tintColorDidChange() override;

protected:
    Button();

    void stateDidChange() override;

private:
    struct StateValues;
    template <class T>
    static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
    Size titleSize() const;
    Size imageSize() const;
    void refresh();

    ButtonType type_ = ButtonType::Custom;
    std::unique_ptr<StateValues> values_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> backgroundView_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
};

} // namespace platform::ui
