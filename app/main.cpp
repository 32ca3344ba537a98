// The app runner: launches the app against a development station, drives it and writes what it shows.
#include "app/Options.h"
#include "app/Runner.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/LaunchScope.h"
#include "startup/assembly/AppAssembly.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "broker-app: %s\n", parsed.error.c_str());
        return 2;
    }
    installAppAssembly();
    const int status = app::run(parsed.options);
    // The launch's objects go while the process-wide services they sign off from still stand; nothing is wired anew.
    platform::LaunchScope::setAssembly(nullptr);
    platform::LaunchScope::begin();
    // Background work (an image written to the disk cache, say) ends before the process's libraries shut down.
    platform::DispatchQueue::global().waitUntilIdle();
    return status;
}
