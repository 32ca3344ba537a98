#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

class NUV_iToastSettings;

// A short message on a dark translucent tag that goes by itself: showView builds the tag, arms its timer and
// hands it back for the caller to add to a window or view; the toast never adds itself. A tap removes it at once.
// Toasts neither queue nor replace each other. Main thread only.
class NUV_iToast : public platform::Object {
    APP_OBJECT(NUV_iToast, platform::Object)

public:
    ~NUV_iToast() override;

    static std::shared_ptr<NUV_iToast> makeText(const std::optional<std::string>& text);

    // Each writes into the toast's own settings and returns the toast, so that calls chain.
    std::shared_ptr<NUV_iToast> setDuration(int64_t milliseconds);
    std::shared_ptr<NUV_iToast> setGravity(int32_t gravity);
    std::shared_ptr<NUV_iToast> setGravity(int32_t gravity, int64_t offsetLeft, int64_t offsetTop);
    std::shared_ptr<NUV_iToast> setPostion(platform::Point position);
    // The toast's own settings, copied from the shared ones on first use.
    std::shared_ptr<NUV_iToastSettings> theSettings();

    // Builds, arms and returns the toast's tag.
    std::shared_ptr<platform::ui::Button> showView();
    void hideToast();
    void removeToast();
    void deviceOrientationChange();

    // A centred toast whose top edge is at yOffSet in the application delegate's window.
    static void showBottomToastWithTitle(const std::string& title, double yOffSet, int64_t duration);

    const std::string& text() const { return text_; }
    // The tag last built by showView.
    std::shared_ptr<platform::ui::Button> v;

protected:
    NUV_iToast() = default;
    void init(const std::optional<std::string>& text) { initWithText(text); }
    void initWithText(const std::optional<std::string>& text);

private:
    std::shared_ptr<NUV_iToast> self();

    std::shared_ptr<NUV_iToastSettings> settings_;
    int64_t offsetLeft_ = 0;
    int64_t offsetTop_ = 0;
    std::shared_ptr<platform::ui::View> view_;
    std::string text_;
};
