#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
struct Notification;
}
namespace platform::ui {
class View;
}

class KxMenuView;
class NUV_KxMenuItem;

// Shows one pop-up menu at a time, for the whole app. A new menu removes the one still on screen at once; a
// coming change of the status-bar orientation dismisses it. The tint and the title font take effect at the next
// show.
class NUV_KxMenu : public platform::Object {
    APP_OBJECT(NUV_KxMenu, platform::Object)

public:
    ~NUV_KxMenu() override;
    static std::shared_ptr<NUV_KxMenu> sharedMenu();

    // The source rectangle is in the host view's coordinates.
    static void showMenuInView(platform::ui::View& host, const platform::Rect& fromRect,
                               const std::vector<std::shared_ptr<NUV_KxMenuItem>>& items);
    static void dismissMenu();
    // The body's light colour (its alpha ignored); none: the built-in grey.
    static std::optional<platform::Color> tintColor();
    static void setTintColor(const std::optional<platform::Color>& color);
    // None: the bold system font of size 16.
    static std::optional<platform::Font> titleFont();
    static void setTitleFont(const std::optional<platform::Font>& font);

    // The last panel shown, kept until the next show or dismissal even after it dismissed itself.
    const std::shared_ptr<KxMenuView>& menuView() const { return menuView_; }
    bool observing() const { return observing_; }
    void orientationWillChange(const platform::Notification& notification);

protected:
    NUV_KxMenu() = default;

private:
    // What the class methods forward to.
    void show(platform::ui::View& host, const platform::Rect& fromRect,
              const std::vector<std::shared_ptr<NUV_KxMenuItem>>& items);
    void dismiss();

    std::shared_ptr<KxMenuView> menuView_;
    bool observing_ = false;
    std::optional<platform::Color> tintColor_;
    std::optional<platform::Font> titleFont_;
};
