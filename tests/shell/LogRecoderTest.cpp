#include "shell/UQ_LogRecoder.h"

#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"

#include "support/TempAppHome.h"
#include <fcntl.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

void writeLog(const std::string& folder, const std::string& name) {
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/" + name, "x").ok());
}

ino_t inodeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST(LogRecoder, TheLaunchEntryChangesNothing) {
    const ino_t out = inodeOf(STDOUT_FILENO), err = inodeOf(STDERR_FILENO);
    UQ_LogRecoder::redirectLogToDocumentFolder();
    EXPECT_FALSE(platform::files::exists(UQ_LogRecoder::logFolderPath()));
    EXPECT_EQ(inodeOf(STDOUT_FILENO), out);
    EXPECT_EQ(inodeOf(STDERR_FILENO), err);
}

TEST(LogRecoder, CleanUpKeepsTodaysFilesAndNamesWithoutADate) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 2, 0, 10, 0);
    const std::string folder = UQ_LogRecoder::logFolderPath();
    struct Case {
        const char* name;
        bool kept;
    };
    const Case cases[] = {
        {"2026-03-02 00:05:00.log", true},
        {"2026-03-02 23:59:59.log", true},
        {"2026-03-01 23:59:59.log", false},
        {"2025-12-31 08:00:00.log", false},
        {"2026-03-03 08:00:00.log", true},
        {"notes.txt", true},
        {"2026-3-1.log", true},
        {"short", true},
    };
    for (const auto& c : cases) writeLog(folder, c.name);
    UQ_LogRecoder::removeLogsBeforeToday(folder, platform::Clock::now(), platform::Clock::localTimeZone());
    for (const auto& c : cases) EXPECT_EQ(platform::files::exists(folder + "/" + c.name), c.kept) << c.name;
}

// The recorder takes over the process's standard streams, so it runs in a child process of its own. The child
// starts afresh (no per-test app home there), so it makes its own home and removes it before it exits.
static int inTemporaryHome(const std::function<int()>& body) {
    int result;
    {
        testsupport::TempFolder home;
        if (!platform::AppHome::setRoot(home.path())) return 100;
        result = body();
    }
    std::fflush(nullptr);
    return result;
}

TEST(LogRecoderDeathTest, RecorderAppendsBothStreamsToTheLaunchFileAndDropsEarlierDays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(inTemporaryHome([] {
                    // Not a terminal, whoever runs the tests.
                    if (!std::freopen("/dev/null", "w", stdout)) return 10;
                    platform::TestClock clock;
                    clock.setLocal(2026, 3, 2, 9, 30, 15);
                    const std::string folder = UQ_LogRecoder::logFolderPath();
                    writeLog(folder, "2026-03-01 18:00:00.log");
                    writeLog(folder, "2026-03-02 08:00:00.log");

                    UQ_LogRecoder::recoderNSLogMessageToDocument();
                    std::printf("to standard output\n");
                    std::fprintf(stderr, "to standard error\n");
                    std::fflush(stdout);
                    std::fflush(stderr);
                    platform::DispatchQueue::global().waitUntilIdle();

                    const auto text = platform::files::readText(folder + "/2026-03-02 09:30:15.log");
                    int failures = 0;
                    if (!text || text->find("to standard output\n") == std::string::npos) failures |= 1;
                    if (!text || text->find("to standard error\n") == std::string::npos) failures |= 2;
                    if (platform::files::exists(folder + "/2026-03-01 18:00:00.log")) failures |= 4;
                    if (!platform::files::exists(folder + "/2026-03-02 08:00:00.log")) failures |= 8;
                    return failures;
                })),
                testing::ExitedWithCode(0), "");
}

TEST(LogRecoderDeathTest, RecorderLeavesATerminalAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(inTemporaryHome([] {
                    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
                    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return 10;
                    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
                    if (terminal < 0 || ::dup2(terminal, STDOUT_FILENO) < 0) return 11;
                    UQ_LogRecoder::recoderNSLogMessageToDocument();
                    return platform::files::exists(UQ_LogRecoder::logFolderPath()) ? 1 : 0;
                })),
                testing::ExitedWithCode(0), "");
}
