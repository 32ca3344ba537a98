#include "platform/core/Bundle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/FixedTextMeasurer.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/WebView.h"
#include "startup/assembly/AppAssembly.h"
#include "support/RealTimeWait.h"
#include "support/TempAppHome.h"
#include "support/TemporaryFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Each test is a launch of its own: a fresh app home in a temporary folder starts a new launch scope, so every
// app-wide object (the application, the device's settings, the keyboard, the stores of the home...) starts anew.
// What is left here is process-wide: the main run loop's pending work and the installed app's resources folder.
class PerTestEnvironment : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        home_ = std::make_unique<testsupport::TempAppHome>();
        // A busy machine can slow a page's answer past the app's bound; tests of the bound set their own.
        platform::ui::WebView::setScriptEvaluationTimeoutForTesting(testsupport::kRealTimeWait);
        // Pages share one web process unless a test's subject is a process of a page's own (OwnWebProcess.h), or
        // APP_TEST_OWN_WEB_PROCESSES=1 gives every page one of its own (to tell whether sharing is behind a failure).
        platform::ui::WebView::setSharesWebProcess(!ownWebProcesses_);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        platform::RunLoop::main().reset();
        platform::Bundle::setMainBundlePath("");
        home_.reset();
    }
    std::unique_ptr<testsupport::TempAppHome> home_;
    const bool ownWebProcesses_ = [] {
        const char* own = std::getenv("APP_TEST_OWN_WEB_PROCESSES");
        return own && std::string(own) == "1";
    }();
};

// The web engine's processes are children of the test process and share its output. One left behind (a process
// stopped on a loaded machine was seen outliving its test) keeps the output open, so the test runner waits for it
// until the shard's time-out. The app's own end is tested apart; here the children end with the tests.
void endChildProcesses() {
    const pid_t self = ::getpid();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses, so read after the last ')'.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2 || parent != self) continue;
        const pid_t child = pid_t(std::stol(name));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::removeTemporaryFoldersOfEndedProcesses();
    // Every launch a test starts (its own app home, a relaunch) is wired as the app wires itself.
    installAppAssembly();
    // Geometry in tests must not depend on the installed fonts; tests of real text install pango themselves. The
    // measurer is process-wide and stays installed.
    platform::TextMeasurer::install(std::make_shared<platform::FixedTextMeasurer>());
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
    const int result = RUN_ALL_TESTS();
    // Background work a test started (an image written to the disk cache, say) must end before the process's
    // libraries shut down under it.
    platform::DispatchQueue::global().waitUntilIdle();
    endChildProcesses();
    return result;
}
