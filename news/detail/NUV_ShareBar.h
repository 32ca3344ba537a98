#pragma once

#include "platform/ui/Toolbar.h"

#include <functional>
#include <memory>

namespace platform {
class Image;
}
namespace platform::ui {
class BarButtonItem;
class Button;
} // namespace platform::ui

// The bottom bar of a news article with collect and share on the right. It only shows its collect state and
// reports taps; the host decides what they do.
class NUV_ShareBar : public platform::ui::Toolbar {
    APP_OBJECT(NUV_ShareBar, platform::ui::Toolbar)

public:
    static constexpr double kButtonWidth = 80;
    static constexpr const char* kNightColour = "0F1115";

    bool hasCollected = false;
    std::function<void()> shareBlock;
    std::function<void(bool)> collectBlock;

    // Made on first access.
    const std::shared_ptr<platform::ui::BarButtonItem>& collectButton();
    const std::shared_ptr<platform::ui::BarButtonItem>& shareButton();

    void setUpUI();
    static std::shared_ptr<platform::Image> imgeWithCollectState(bool collected);
    void switchCollectState(bool collected);
    void shareButtonClick();
    void collectButtonClick();
    void updateThemeWithNightModel(bool night);

protected:
    NUV_ShareBar() = default;
    using platform::ui::Toolbar::init;
    // create(frame, collectState, nightMode): night mode is the host's to apply (updateThemeWithNightModel).
    void init(const platform::Rect& frame, bool collectState, bool nightMode);

private:
    std::shared_ptr<platform::ui::Button> barButton(const std::shared_ptr<platform::Image>& image,
                                                    const std::string& title, void (NUV_ShareBar::*action)());

    std::shared_ptr<platform::ui::BarButtonItem> collectButton_;
    std::shared_ptr<platform::ui::Button> collect_;
    std::shared_ptr<platform::ui::BarButtonItem> shareButton_;
    std::shared_ptr<platform::ui::Button> share_;
};
