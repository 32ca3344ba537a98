#include "platform/core/RunLoop.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Each test starts with an empty main run loop and a fresh app home in a temporary folder.
class PerTestEnvironment : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home_ = std::make_unique<testsupport::TempAppHome>(); }
    void OnTestEnd(const testing::TestInfo&) override {
        platform::RunLoop::main().reset();
        home_.reset();
    }
    std::unique_ptr<testsupport::TempAppHome> home_;
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment);
    return RUN_ALL_TESTS();
}
