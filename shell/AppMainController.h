#pragma once

#include <cstdint>
#include <memory>
#include <string>

class BaseViewControllerDelegate;
namespace platform {
class Image;
}

// What the application delegate tells the screens: the main controller once it exists, the router every base
// screen takes when it is created; and what the main controller asks of it once it has appeared. The application
// delegate implements it.
class AppMainController {
public:
    virtual ~AppMainController() = default;
    virtual std::shared_ptr<BaseViewControllerDelegate> mainViewController() const = 0;
    // Takes away the cover laid over the window at the hand-over, which swallows touches until then.
    virtual void removeCoverView() {}
    // The main controller's first appearance is over: what the first screen need not wait for starts now.
    virtual void mainControllerDidFirstAppear() {}
    // Sends a picture to the messaging app: scene 0 a chat, 1 the moments.
    virtual void sendImage(const std::shared_ptr<platform::Image>&, int32_t) {}
    // Keeps the icon of the next link share.
    virtual void setShareIcon(const std::shared_ptr<platform::Image>&) {}
    // Sends a web-page link (address, title, description) to the messaging app: scene 0 a chat, 1 the moments.
    virtual void sendText(const std::string&, const std::string&, const std::string&, int32_t) {}
    // Shares a link with a title only.
    virtual void sendTextTitleScene(const std::string&, const std::string&, int32_t) {}
    // Brings the watch-list and its cloud copy in step (upload, then download); nothing before the main controller
    // has first appeared. Signing out calls it while the user is still signed in.
    virtual void updateZiXuanGu() {}
};
