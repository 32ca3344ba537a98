#pragma once

// The app's main thread is the one that runs main() (and static initialisation). Screens, managers and their
// callbacks live there; main-thread objects check it in debug builds instead of taking locks.
namespace platform {

bool isMainThread();

} // namespace platform

#ifdef NDEBUG
#define APP_ASSERT_MAIN_THREAD() ((void)0)
#else
#define APP_ASSERT_MAIN_THREAD() ::platform::detail::assertMainThread(__FILE__, __LINE__)
namespace platform::detail {
void assertMainThread(const char* file, int line);
}
#endif
