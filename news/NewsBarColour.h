#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform {
class Image;
}
namespace platform::ui {
class NavigationController;
}

// The news screens that write their bar items in the bar's own text colours colour the shared navigation bar while
// they show, and give it back as they found it when they leave, so the screens under and after them keep their look.
// Painting binds the bar's background to the skin colour, so a skin switch repaints it and the back item, chosen
// by the bar's colour, comes in the light form.
class NewsBarColour {
public:
    void paint(platform::ui::NavigationController& navigation, const char* colourKey);
    void restore(platform::ui::NavigationController& navigation);
    bool painted() const { return painted_; }

private:
    bool painted_ = false;
    std::shared_ptr<platform::Image> imageBefore_;
    std::shared_ptr<UQ_SkinCollector> colourBefore_;
};
