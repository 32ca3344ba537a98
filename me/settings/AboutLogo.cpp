/*
 * Builds a rounded logo view carrying the caller's long press, and answers that press by pushing a
 * screen looked up by class name. The two functions share no state; they meet only through the
 * recognizer that the caller passes to both.
 */
#include "me/settings/AboutLogo.h"

#include "platform/core/Object.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"

namespace ui = platform::ui;

namespace {
constexpr double kLogoCornerRadius = 7;
constexpr double kEnvironmentPressSeconds = 5.0;
} // namespace

std::shared_ptr<ui::ImageView> makeAboutLogo(const std::shared_ptr<ui::LongPressGestureRecognizer>& press) {
    auto logo = ui::ImageView::create(platform::Image::named("Me_AboutUs_Logo"));
    logo->layer()->setCornerRadius(kLogoCornerRadius);
    logo->layer()->setMasksToBounds(true);
    // The logo takes touches for the long press.
    logo->setUserInteractionEnabled(true);
    press->setMinimumPressDuration(kEnvironmentPressSeconds);
    logo->addGestureRecognizer(press);
    return logo;
}

void pushEnvironmentScreen(const ui::LongPressGestureRecognizer& press, ui::ViewController& from) {
    // A long press calls its handler again when it moves and ends; letting only Began through
    // keeps one press from pushing several screens.
    if (press.state() != ui::GestureRecognizerState::Began) return;
    auto screen =
        std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create("TavChangeENVViewController"));
    auto navigation = from.navigationController();
    // Either can be null: the screen when its class is not registered, the navigation controller
    // when the page is outside a stack.
    if (!screen || !navigation) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}
