/*
 * Joins a build-time root with a relative path and keeps each distinct result once, behind a lock.
 */
#include "support/SourcePaths.h"

#include <deque>
#include <mutex>
#include <string>

namespace testsupport {
namespace {

const char* intern(std::string text) {
    static std::mutex lock;
    static std::deque<std::string> kept; // a deque never moves what it holds
    std::lock_guard guard(lock);
    for (const auto& held : kept)
        if (held == text) return held.c_str();
    return kept.emplace_back(std::move(text)).c_str();
}

} // namespace

// Nothing is inserted between root and relative text, so any separator must come from one of them.
const char* sourcePath(const char* relative) { return intern(std::string(APP_SOURCE_DIR) + relative); }
const char* fixturesPath(const char* relative) { return intern(std::string(APP_FIXTURES_DIR) + relative); }

} // namespace testsupport
