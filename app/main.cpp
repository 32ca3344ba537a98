// The app runner: launches the app, drives it and writes what it shows.
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_ErrorLogViewController.h"
#include "startup/AppAssembly.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void usage() {
    std::printf("usage: broker-app [--resources DIR] [--home DIR] [--log-viewer] [--shots DIR]\n"
                "  --resources DIR  the app bundle's resources (default: \"resources\" beside the binary)\n"
                "  --home DIR       the app home with Documents, Library and tmp (default: the user's data folder)\n"
                "  --log-viewer     opens the log viewer (the files of Documents/Log) and writes its screenshot\n"
                "  --shots DIR      where screenshots go (default: \"shots\")\n");
}

// The log viewer as the search screen will open it: presented over the screen in its own navigation controller.
// Writes the screenshot "log-viewer.png" into the folder; false when it could not.
bool shootLogViewer(const std::string& shots) {
    auto root = platform::ui::ViewController::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto navigation = NUV_BaseNavigationController::create(NUV_ErrorLogViewController::create());
    root->presentViewController(navigation, false);
    platform::RunLoop::main().runOnce(0);
    auto shot = platform::ui::snapshotImage(*window, 2);
    auto png = shot ? shot->pngData() : std::nullopt;
    const std::string path = shots + "/log-viewer.png";
    if (!png || !platform::files::createDirectories(shots).ok() || !platform::files::writeAtomically(path, *png).ok()) {
        std::fprintf(stderr, "broker-app: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("broker-app: log viewer shown, screenshot %s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string resources, home, shots = "shots";
    bool logViewer = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "broker-app: %s needs a value\n", arg.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (arg == "--resources") {
            if (!value(resources)) return 2;
        } else if (arg == "--home") {
            if (!value(home)) return 2;
        } else if (arg == "--shots") {
            if (!value(shots)) return 2;
        } else if (arg == "--log-viewer") {
            logViewer = true;
        } else {
            std::fprintf(stderr, "broker-app: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (!resources.empty()) platform::Bundle::setMainBundlePath(resources);
    installAppAssembly();
    if (!home.empty() && !platform::AppHome::setRoot(home)) {
        std::fprintf(stderr, "broker-app: cannot use %s as the app home\n", home.c_str());
        return 1;
    }
    // Without a chosen home the launch starts here, in the default home.
    if (home.empty()) platform::LaunchScope::begin();

    bool ran = false;
    platform::RunLoop::main().post([&] { ran = true; });
    platform::RunLoop::main().runUntil([&] { return ran; }, 1.0);
    std::printf("broker-app: resources %s, home %s\n", platform::Bundle::main()->bundlePath().c_str(),
                platform::AppHome::root().c_str());
    if (logViewer) return ran && shootLogViewer(shots) ? 0 : 1;
    std::printf("broker-app: the platform core runs; the runner does not launch the app yet (see the README).\n");
    return ran ? 0 : 1;
}
