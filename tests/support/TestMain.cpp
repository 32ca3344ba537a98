#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

namespace {
// Each test starts with an empty main run loop.
class ResetRunLoop : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { platform::RunLoop::main().reset(); }
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetRunLoop);
    return RUN_ALL_TESTS();
}
