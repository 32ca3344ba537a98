#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

// What the system alerts and action sheets show: a dimmed screen with a panel of a title, a message and buttons.
// An alert's panel is 270 points wide in the middle of the screen, with two buttons side by side (the cancel one on
// the left) or every button in a column (the cancel one last); an action sheet's panel runs along the bottom with
// the cancel button apart below the others. A tap on a button calls back with the button's index.
class AlertPanelView : public View {
    APP_OBJECT(AlertPanelView, View, "_UIAlertControllerView")

public:
    enum class Style { ActionSheet = 0, Alert = 1 };
    enum class ButtonKind { Default = 0, Cancel = 1, Destructive = 2 };
    struct Button {
        std::string title;
        ButtonKind kind = ButtonKind::Default;
        bool enabled = true;
    };
    using TapHandler = std::function<void(size_t index)>;

    static constexpr double kAlertWidth = 270;
    static constexpr double kAlertButtonHeight = 44;
    static constexpr double kSheetButtonHeight = 57;

    Style style() const { return style_; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    void setButtons(std::vector<Button> buttons);
    void setTexts(const std::optional<std::string>& title, const std::optional<std::string>& message);

    // Geometry in this view's coordinates, after layout.
    Rect panelFrame() const;
    Rect buttonFrame(size_t index) const;
    // The first button with that title.
    std::optional<size_t> buttonIndexWithTitle(const std::string& title) const;
    // A tap on the button (what a touch on it does).
    void tapButton(size_t index);

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;

protected:
    AlertPanelView() = default;
    // create(style, title, message, buttons, onTap): a panel that follows its superview's size.
    void init(Style style, const std::optional<std::string>& title, const std::optional<std::string>& message,
              std::vector<Button> buttons, TapHandler onTap);

private:
    struct Layout {
        Rect panel;       // the alert's panel, or the sheet's upper group
        Rect cancelGroup; // the sheet's cancel group (empty for alerts)
        Rect titleFrame;
        Rect messageFrame;
        std::vector<Rect> buttons;
    };
    Layout computeLayout() const;

    Style style_ = Style::Alert;
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::vector<Button> buttons_;
    TapHandler onTap_;
    Layout layout_;
    std::optional<size_t> pressed_;
};

} // namespace platform::ui
