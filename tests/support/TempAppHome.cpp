/*
 * Gives a test a fresh temporary folder, either as the app's home or on its own, and removes it
 * afterwards.
 */
#include "support/TempAppHome.h"

#include "platform/core/AppHome.h"
#include "support/TemporaryFolders.h"

#include <filesystem>

namespace testsupport {

TempAppHome::TempAppHome() : path_(makeTemporaryFolder("apphome")), previous_(platform::AppHome::chosenRoot()) {
    platform::AppHome::setRoot(path_);
}

TempAppHome::~TempAppHome() {
    // The earlier root returns first, so the home stops naming this folder before it is deleted.
    platform::AppHome::setRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempAppHome::relaunch() const { platform::AppHome::setRoot(path_); }

TempFolder::TempFolder() : path_(makeTemporaryFolder("testdir")) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testsupport
