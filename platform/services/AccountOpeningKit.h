#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The stand-in for the broker's account-opening kit: its main screen, which the app configures through the kit's
// setters and presents modally. There is no account opening here: the screen records what it was given, shows a
// plain page naming the action asked, and its leave button hands the screen to the quit callback, as the kit does
// when the person leaves. Main thread only.
class AccountOpeningViewController : public ui::ViewController {
    APP_OBJECT(AccountOpeningViewController, ui::ViewController)

public:
    using QuitCallback = std::function<void(const std::shared_ptr<ui::ViewController>& kitScreen)>;

    // "0" the production environment, "1" a test one.
    void setType(const std::string& type) { type_ = type; }
    const std::string& type() const { return type_; }
    void setIdentifier(const std::string& identifier) { identifier_ = identifier; }
    const std::string& identifier() const { return identifier_; }
    void setAccessKey(const std::string& accessKey) { accessKey_ = accessKey; }
    const std::string& accessKey() const { return accessKey_; }
    void setTopViewColor(const Color& color) { topViewColor_ = color; }
    const std::optional<Color>& topViewColor() const { return topViewColor_; }
    // Extra parameters the kit appends to its own addresses ("&open_type=1").
    void setExt(const std::string& ext) { ext_ = ext; }
    const std::string& ext() const { return ext_; }
    void quitSjkh(QuitCallback callback) { quit_ = std::move(callback); }
    bool hasQuitCallback() const { return static_cast<bool>(quit_); }

    // What the page names: the kind of opening the extra parameters ask for.
    std::string actionText() const;
    // The leave button: the quit callback gets this screen; without one the screen stays.
    void leave();

protected:
    AccountOpeningViewController() = default;
    void viewDidLoad() override;

private:
    std::string type_;
    std::string identifier_;
    std::string accessKey_;
    std::optional<Color> topViewColor_;
    std::string ext_;
    QuitCallback quit_;
};

} // namespace platform
