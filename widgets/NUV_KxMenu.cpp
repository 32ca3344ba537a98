/*
 * Forwards the static calls to one shared instance, which holds the current panel and a single
 * orientation observer. show replaces the previous panel and registers the observer if there is
 * none; dismiss undoes both, and the orientation notification ends in that same dismiss. The
 * observing_ flag keeps registration and removal paired.
 */
#include "widgets/NUV_KxMenu.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "widgets/KxMenuView.h"
#include "widgets/NUV_KxMenuItem.h"

NUV_KxMenu::~NUV_KxMenu() {
    // The observer is named by raw pointer, as no shared reference to an object can be made while
    // it is being destroyed.
    if (observing_)
        platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const platform::Object*>(this));
}

std::shared_ptr<NUV_KxMenu> NUV_KxMenu::sharedMenu() { return platform::LaunchScope::shared<NUV_KxMenu>(); }

void NUV_KxMenu::showMenuInView(platform::ui::View& host, const platform::Rect& fromRect,
                                const std::vector<std::shared_ptr<NUV_KxMenuItem>>& items) {
    sharedMenu()->show(host, fromRect, items);
}

void NUV_KxMenu::dismissMenu() { sharedMenu()->dismiss(); }

std::optional<platform::Color> NUV_KxMenu::tintColor() { return sharedMenu()->tintColor_; }
void NUV_KxMenu::setTintColor(const std::optional<platform::Color>& color) { sharedMenu()->tintColor_ = color; }
std::optional<platform::Font> NUV_KxMenu::titleFont() { return sharedMenu()->titleFont_; }
void NUV_KxMenu::setTitleFont(const std::optional<platform::Font>& font) { sharedMenu()->titleFont_ = font; }

void NUV_KxMenu::show(platform::ui::View& host, const platform::Rect& fromRect,
                      const std::vector<std::shared_ptr<NUV_KxMenuItem>>& items) {
    if (menuView_) {
        menuView_->dismissMenu(false);
        menuView_.reset();
    }
    // Showing one menu after another keeps the first registration, so a notification is not
    // handled twice.
    if (!observing_) {
        observing_ = true;
        // The handler holds the menu weakly, so the stored closure does not keep it alive, and a
        // late notification does nothing.
        std::weak_ptr<NUV_KxMenu> weak = sharedAs<NUV_KxMenu>();
        platform::NotificationCenter::defaultCenter().addObserver(
            shared_from_this(), platform::ui::kApplicationWillChangeStatusBarOrientationNotification,
            [weak](const platform::Notification& n) {
                if (auto self = weak.lock()) self->orientationWillChange(n);
            });
    }
    // Stored before it is shown, so a dismissal during showing already finds this panel.
    menuView_ = KxMenuView::create();
    menuView_->showMenuInView(host, fromRect, items);
}

void NUV_KxMenu::dismiss() {
    if (menuView_) {
        menuView_->dismissMenu(false);
        menuView_.reset();
    }
    if (observing_) {
        observing_ = false;
        platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const platform::Object*>(this));
    }
}

void NUV_KxMenu::orientationWillChange(const platform::Notification&) { dismiss(); }
