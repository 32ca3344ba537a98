#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Timer;
}
namespace platform::ui {
class Label;
}

// A one-line band laid over the status bar in a window of its own, one per launch: a tip shows, stays its time and
// fades. A newer tip replaces the text and restarts the time; the window that was key before gets key status back
// when the band hides. Main thread only.
class NUV_StatusbarTips : public platform::ui::Window {
    APP_OBJECT(NUV_StatusbarTips, platform::ui::Window)

public:
    ~NUV_StatusbarTips() override;

    static std::shared_ptr<NUV_StatusbarTips> shareInstance();

    const std::optional<platform::Color>& background() const { return background_; }
    // Also the window's background colour.
    void setBackground(const std::optional<platform::Color>& color);
    const std::optional<platform::Color>& fontColor() const { return fontColor_; }
    // Also the label's text colour.
    void setFontColor(const std::optional<platform::Color>& color);

    // Shows the band with the text until hidden; a pending hide is dropped.
    void showTips(const std::string& text);
    // The same, hidden after the seconds.
    void showTips(const std::string& text, int64_t seconds);
    // Fades out over 0.1 s, then hides the window.
    void hideTips();

    const std::shared_ptr<platform::ui::Label>& tipsLabel() const { return tipsLabel_; }

protected:
    NUV_StatusbarTips() = default;
    // Over the status bar as it is at creation.
    void init();

private:
    void cancelHide();

    std::shared_ptr<platform::ui::Label> tipsLabel_;
    std::optional<platform::Color> background_;
    std::optional<platform::Color> fontColor_;
    std::shared_ptr<platform::Timer> hideTimer_;
    std::weak_ptr<platform::ui::Window> previousKey_;
    // Counts shows, so that a fade that a newer tip overtook does not hide it.
    uint64_t shows_ = 0;
};
