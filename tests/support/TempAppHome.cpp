#include "support/TempAppHome.h"

#include "platform/core/AppHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

namespace {

std::string makeTempFolder(const char* prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

} // namespace

TempAppHome::TempAppHome() : path_(makeTempFolder("apphome")), previous_(platform::AppHome::chosenRoot()) {
    platform::AppHome::setRoot(path_);
}

TempAppHome::~TempAppHome() {
    platform::AppHome::setRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempAppHome::relaunch() const { platform::AppHome::setRoot(path_); }

TempFolder::TempFolder() : path_(makeTempFolder("testdir")) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testsupport
