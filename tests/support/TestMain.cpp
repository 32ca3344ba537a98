#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/FixedTextMeasurer.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "startup/AppAssembly.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Each test starts with an empty main run loop, a fresh app home in a temporary folder (a new launch scope) and the
// device's defaults (screen, languages, network, URL opener, a fresh application without alerts).
class PerTestEnvironment : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home_ = std::make_unique<testsupport::TempAppHome>(); }
    void OnTestEnd(const testing::TestInfo&) override {
        platform::Reachability::resetForTesting();
        platform::RunLoop::main().reset();
        platform::ui::Keyboard::shared().reset();
        platform::ui::Application::resetForTesting();
        platform::Device::resetToDefaults();
        platform::URLOpener::resetForTesting();
        platform::UserDefaults::resetGlobalValues();
        platform::Bundle::setMainBundlePath("");
        home_.reset();
    }
    std::unique_ptr<testsupport::TempAppHome> home_;
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Every launch a test starts (its own app home, a relaunch) is wired as the app wires itself.
    installAppAssembly();
    // Geometry in tests must not depend on the installed fonts; tests of real text install pango themselves.
    platform::TextMeasurer::install(std::make_shared<platform::FixedTextMeasurer>());
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
    return RUN_ALL_TESTS();
}
