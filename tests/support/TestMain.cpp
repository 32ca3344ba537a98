#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/FixedTextMeasurer.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/WebView.h"
#include "startup/AppAssembly.h"
#include "support/RealTimeWait.h"
#include "support/TempAppHome.h"
#include "support/TemporaryFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Each test is a launch of its own: a fresh app home in a temporary folder starts a new launch scope, so every
// app-wide object (the application, the device's settings, the keyboard, the stores of the home...) starts anew.
// What is left here is process-wide: the main run loop's pending work and the installed app's resources folder.
class PerTestEnvironment : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        home_ = std::make_unique<testsupport::TempAppHome>();
        // A busy machine can slow a page's answer past the app's bound; tests of the bound set their own.
        platform::ui::WebView::setScriptEvaluationTimeoutForTesting(testsupport::kRealTimeWait);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        platform::RunLoop::main().reset();
        platform::Bundle::setMainBundlePath("");
        home_.reset();
    }
    std::unique_ptr<testsupport::TempAppHome> home_;
};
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
    return RUN_ALL_TESTS();
}
