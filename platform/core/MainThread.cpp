#include "platform/core/MainThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {
// Static initialisation runs on the thread that goes on to run main().
const std::thread::id kMainThread = std::this_thread::get_id();
} // namespace

bool isMainThread() { return std::this_thread::get_id() == kMainThread; }

namespace detail {
void assertMainThread(const char* file, int line) {
    if (isMainThread()) return;
    std::fprintf(stderr, "%s:%d: a main-thread object was used from another thread\n", file, line);
    std::abort();
}
} // namespace detail

} // namespace platform
