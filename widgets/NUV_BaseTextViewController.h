#pragma once

#include "platform/graphics/AttributedString.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Font;
}
namespace platform::ui {
class Button;
class Label;
class ScrollView;
} // namespace platform::ui
class NUV_BaseTextViewControllerDelegate;

// A page that shows a title and a long scrolling text (disclaimers and the like) under a plain navigation bar.
// Filling it loads its view when needed. Its views are built once; skin and language switches leave them as
// they are.
class NUV_BaseTextViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_BaseTextViewController, NUV_BaseViewController)

public:
    void createView(const platform::Rect& frame) override;
    void viewWillAppear(bool animated) override;

    void setTextViewWithTitleText(const std::string& text);
    // Plain text, without measuring again.
    void setTextViewWithText(const std::string& text);
    // The text in the label's font and colour with the line spacing, then measured again; nothing for no text.
    void setTextViewWithText(const std::optional<std::string>& text, double lineSpacing);
    void setTextViewWithFont(const platform::Font& font, const platform::Color& textColor,
                             const std::optional<platform::Color>& backColor, platform::TextAlignment alignment);
    platform::TextAttributes setLineSpaceing(double lineSpacing, const platform::Font& font,
                                             const platform::Color& color) const;
    // Fits the text label to its text below the title (at the top when there is no title) and the scroll area
    // to the label.
    void setTextLabelFrameWithLineSpacing(double lineSpacing);
    // The confirm button (tag 10001) closes the page and tells the delegate, when the delegate responds.
    void buttonAction(platform::ui::Button& button);
    // An empty title and, in the day skin on a pushed page, a grey back button.
    void HOLVPersonalityNav();

    std::weak_ptr<NUV_BaseTextViewControllerDelegate> delegate;

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }

protected:
    NUV_BaseTextViewController() = default;

private:
    // Loads the view when needed; false when a subclass built no page views.
    bool ensureViews();

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> textLabel_;
};
