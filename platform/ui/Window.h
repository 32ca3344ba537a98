#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform::ui {

class Event;
class ViewController;

// The toolkit's window levels.
constexpr double kWindowLevelNormal = 0;
constexpr double kWindowLevelStatusBar = 1000;
constexpr double kWindowLevelAlert = 2000;

// The root of a view tree on the screen. It owns the first responder of its tree, takes touch events and hit
// tests them into its views, and can be the key window. A window starts hidden; makeKeyAndVisible shows it.
class Window : public View {
    APP_OBJECT(Window, View, "UIWindow")

public:
    ~Window() override;
    void initWithFrame(const Rect& frame) override;

    // Every live window of the launch, lowest level first (in creation order within a level).
    static std::vector<std::shared_ptr<Window>> windows();
    static std::shared_ptr<Window> keyWindow();
    bool isKeyWindow() const;
    void makeKeyWindow();
    void makeKeyAndVisible();
    virtual void becomeKeyWindow() {}
    virtual void resignKeyWindow() {}

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level);

    // The controller whose view fills the window. Replacing it takes the old root's view out (it disappears)
    // and puts the new one's view at the bottom of the window's subviews (it appears while the window shows).
    const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
    void setRootViewController(const std::shared_ptr<ViewController>& controller);
    // Showing or hiding the window makes the controllers whose views it holds appear or disappear.
    void setHidden(bool hidden) override;

    std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }
    // Replaces the first responder without asking anyone (what becomeFirstResponder and resignFirstResponder use).
    void setFirstResponder(const std::shared_ptr<Responder>& responder);

    // Delivers a touch event: hit testing at touch-down, gesture recognisers, then the touched views.
    virtual void sendEvent(Event& event);

protected:
    Window();
    // create() covers the main screen; create(frame) takes the frame.
    void init();
    void init(const Rect& frame) { initWithFrame(frame); }

private:
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<Responder> firstResponder_;
    double windowLevel_ = kWindowLevelNormal;
    uint64_t order_ = 0;
};

} // namespace platform::ui
