#include "platform/core/AppHome.h"

#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

struct HomeState {
    std::mutex mutex;
    std::string root;
    bool chosen = false;
};

HomeState& state() {
    static HomeState s;
    return s;
}

std::string defaultRoot() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = text::appendingPathComponent(home, ".local/share");
    else
        base = "/tmp";
    return text::appendingPathComponent(base, "broker-app/home");
}

bool makeFolders(const std::string& root) {
    bool ok = true;
    for (const char* sub : {"Documents", "Library/Caches", "Library/Preferences", "tmp"})
        ok = files::createDirectories(text::appendingPathComponent(root, sub)).ok() && ok;
    return ok;
}

} // namespace

bool AppHome::setRoot(const std::string& root) {
    bool ok = root.empty() || makeFolders(root);
    auto& s = state();
    std::unique_lock lock(s.mutex);
    s.root = root;
    s.chosen = !root.empty();
    lock.unlock();
    LaunchScope::begin();
    return ok;
}

std::string AppHome::root() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) {
        s.root = defaultRoot();
        makeFolders(s.root);
    }
    return s.root;
}

std::string AppHome::chosenRoot() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.chosen ? s.root : std::string();
}

std::string AppHome::documents() { return text::appendingPathComponent(root(), "Documents"); }
std::string AppHome::library() { return text::appendingPathComponent(root(), "Library"); }
std::string AppHome::caches() { return text::appendingPathComponent(root(), "Library/Caches"); }
std::string AppHome::preferences() { return text::appendingPathComponent(root(), "Library/Preferences"); }
std::string AppHome::tmp() { return text::appendingPathComponent(root(), "tmp"); }

} // namespace platform
