#pragma once

#include "shell/TavBaseViewController.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
class LongPressGestureRecognizer;
} // namespace platform::ui

// The broker's current-version page: the logo, the app's name, "v" and the short version, and a note. A press of 5
// seconds on the logo opens the environment-switch screen where the build has one. Pushed by the broker settings
// screen. Main thread only.
class TavAppVersionViewController : public TavBaseViewController {
    APP_OBJECT(TavAppVersionViewController, TavBaseViewController)

public:
    void viewDidLoad() override;
    // Lays the page out and sizes the note to its text.
    void viewDidLayoutSubviews() override;
    // Only as the press begins: pushes one environment-switch screen.
    void handleLongPress(platform::ui::LongPressGestureRecognizer& recognizer);

    std::weak_ptr<platform::ui::Label> versionLabel;
    std::weak_ptr<platform::ui::Label> textLabel;
    std::weak_ptr<platform::ui::ImageView> logoImageView;
    std::weak_ptr<platform::ui::Label> titleLabel;

protected:
    TavAppVersionViewController() = default;
};
