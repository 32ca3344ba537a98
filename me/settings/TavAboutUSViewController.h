#pragma once

#include "shell/TavBaseViewController.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
class LongPressGestureRecognizer;
} // namespace platform::ui

// The broker's about page: the logo, the app's name, the company's introduction and its copyright. A press of 5
// seconds on the logo opens the environment-switch screen where the build has one. Pushed by the broker settings
// screen. Main thread only.
class TavAboutUSViewController : public TavBaseViewController {
    APP_OBJECT(TavAboutUSViewController, TavBaseViewController)

public:
    static constexpr double kLogoCornerRadius = 7;
    static constexpr double kEnvironmentPressSeconds = 5.0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Only as the press begins: pushes one environment-switch screen.
    void handleLongPress(platform::ui::LongPressGestureRecognizer& recognizer);

    std::weak_ptr<platform::ui::ImageView> logoImageView;
    std::weak_ptr<platform::ui::Label> titleLabel;
    std::weak_ptr<platform::ui::Label> companyInfoLabel;
    std::weak_ptr<platform::ui::Label> title2Label;

protected:
    TavAboutUSViewController() = default;
};
