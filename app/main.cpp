// The app runner: launches the app, drives it and writes what it shows.
#include "platform/core/RunLoop.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: broker-app [--resources DIR] [--home DIR]\n");
            return 0;
        }
    }
    bool ran = false;
    platform::RunLoop::main().post([&] { ran = true; });
    platform::RunLoop::main().runUntil([&] { return ran; }, 1.0);
    std::printf("broker-app: the platform core runs; the app's screens are not built yet.\n");
    return ran ? 0 : 1;
}
