/*
 * Keeps one maker in a launch-scoped slot that both functions reach through installedHere(). A
 * second install() replaces the first, and installed() shares ownership with its caller.
 */
#include "quotes/NewsWebScreenSeam.h"

#include "platform/core/LaunchScope.h"

namespace {

// What is installed in this launch.
struct Installed {
    std::shared_ptr<NewsWebScreenSeam> maker;
};

Installed& installedHere() { return *platform::LaunchScope::shared<Installed>(); }

} // namespace

namespace NewsWebScreenSeams {

void install(std::shared_ptr<NewsWebScreenSeam> maker) { installedHere().maker = std::move(maker); }

std::shared_ptr<NewsWebScreenSeam> installed() { return installedHere().maker; }

} // namespace NewsWebScreenSeams
