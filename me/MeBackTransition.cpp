/*
 * Pops a screen with a sideways push transition in place of the standard animation.
 */
#include "me/MeBackTransition.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

void popWithMeBackTransition(platform::ui::ViewController& screen, MeBackTransitionSide side) {
    auto navigation = screen.navigationController();
    if (!navigation) return;
    auto transition = platform::ui::Transition::animation();
    transition->duration = kMeBackTransitionSeconds;
    transition->timingFunction = platform::ui::MediaTimingFunction::EaseInEaseOut;
    transition->type = "push";
    if (side == MeBackTransitionSide::FromLeft) transition->subtype = "fromLeft";
    // Added before the pop, so that the change of screens falls under the transition; an animated
    // pop would run a second movement alongside it.
    navigation->view()->layer()->addAnimation(transition, kMeBackTransitionKey);
    navigation->popViewControllerAnimated(false);
}
