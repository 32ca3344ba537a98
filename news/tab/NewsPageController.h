#pragma once

#include "platform/ui/PageController.h"

#include <memory>
#include <string>

class UQ_SkinCollector;

// The news tab's paging controller: its menu dressed in the app's skin. The menu background and the title
// colours are skin collectors, resolved whenever the menu is built or coloured, and the menu carries a separator
// line along its bottom.
class NewsPageController : public platform::ui::PageController {
    APP_OBJECT(NewsPageController, platform::ui::PageController)
public:
    std::shared_ptr<UQ_SkinCollector> menuBackgroundCollector;
    std::shared_ptr<UQ_SkinCollector> titleNormalCollector, titleSelectedCollector;
    // The face of the titles; none: the system font.
    std::optional<std::string> titleFontName;

protected:
    NewsPageController() = default;

    void addMenuView() override;
    void resetMenuView() override;
    std::optional<platform::Color> menuTitleColorForState(platform::ui::PageMenuItemState state) override;
    std::shared_ptr<platform::ui::PageMenuItem> menuItemAtIndex(int64_t index, const platform::Rect& frame) override;

private:
    void addSeparatorLine();
    std::weak_ptr<platform::ui::View> separatorLine_;
};
