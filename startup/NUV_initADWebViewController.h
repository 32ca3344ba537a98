#pragma once

#include "web/NUV_WebViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class NavigationController;
class Window;
} // namespace platform::ui

// The page a tap on the launch advert opens, in a navigation controller of its own laid over everything on the
// window. Its back button takes it off the window; the launch hand-over, held back while the page was open, then
// installs the main screen, at once when start-up has already finished. Main thread only.
class NUV_initADWebViewController : public NUV_WebViewController {
    APP_OBJECT(NUV_initADWebViewController, NUV_WebViewController)

public:
    // Makes the page for the address, wraps it in a new navigation controller and lays that over the window's
    // views; the window keeps the navigation controller until the page's back button takes it off.
    static std::shared_ptr<platform::ui::NavigationController>
    showOnWindow(const std::shared_ptr<platform::ui::Window>& window, const std::string& urlPath);

    bool isNavItemLeftBack() override { return true; }
    // The page's own back button as the bar's left item.
    void viewWillAppear(bool animated) override;
    void navItemClickBack(platform::Object* sender) override;
    // An advert's page sends no commands.
    void JSCallNativeMethod(const std::string&, std::vector<std::string>&) override {}

protected:
    NUV_initADWebViewController() = default;
};
