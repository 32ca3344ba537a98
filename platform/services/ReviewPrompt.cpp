/*
 * Counts review requests on the launch's shared instance, asserting first that the caller is on
 * the main thread.
 */
#include "platform/services/ReviewPrompt.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"

namespace platform {

std::shared_ptr<ReviewPrompt> ReviewPrompt::shared() { return LaunchScope::shared<ReviewPrompt>(); }

void ReviewPrompt::requestReview() {
    APP_ASSERT_MAIN_THREAD();
    ++requests_;
}

} // namespace platform
