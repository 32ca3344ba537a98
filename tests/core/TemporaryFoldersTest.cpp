#include "support/TemporaryFolders.h"
#include "platform/core/Files.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Folders a test process leaves behind when it ends early go when the next one starts; nothing else does.
TEST(TemporaryFolders, ThoseOfEndedProcessesGoAndEverythingElseStays) {
    testsupport::TempFolder base;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    auto make = [&](const std::string& name) {
        ASSERT_TRUE(platform::files::createDirectories(base.path() + "/" + name + "/Documents").ok());
        ASSERT_TRUE(platform::files::writeAtomically(base.path() + "/" + name + "/Documents/a", std::string("x")).ok());
    };
    const std::string gone[] = {"apphome-" + ended + "-a1B2c3", "testdir-" + ended + "-Zz9yX8"};
    const std::string kept[] = {"apphome-" + running + "-a1B2c3", "apphome-" + ended + "-short",
                                "apphome-x" + ended + "-a1B2c3", "cache-" + ended + "-a1B2c3", "apphome-a1B2c3"};
    for (const auto& name : gone) make(name);
    for (const auto& name : kept) make(name);
    const std::string file = base.path() + "/apphome-" + ended + "-f1l3f1";
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string("not a folder")).ok());

    testsupport::removeTemporaryFoldersOfEndedProcesses(base.path());
    for (const auto& name : gone) EXPECT_FALSE(fs::exists(base.path() + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(base.path() + "/" + name + "/Documents/a")) << name;
    EXPECT_TRUE(fs::exists(file));
}

} // namespace
