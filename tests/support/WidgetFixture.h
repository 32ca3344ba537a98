#pragma once

// Widget and screen tests: the app's resources as the main bundle, the skin engines loaded, and a key window the
// test puts its views in (hidden again after the test).

#include "platform/core/Bundle.h"
#include "platform/ui/Window.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class WidgetFixture : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        window = platform::ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }

    std::shared_ptr<platform::ui::Window> window;
};

} // namespace testsupport
