#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <memory>

namespace platform {

// The stand-in for the store's in-app review prompt. The system decides on its own whether a prompt shows, so the
// app learns nothing back; the stand-in only counts the requests, for tests and the app runner to read. One per
// launch; main thread only.
class ReviewPrompt : public Object {
    APP_OBJECT(ReviewPrompt, Object)

public:
    static std::shared_ptr<ReviewPrompt> shared();

    void requestReview();
    // How many times the app asked, this launch.
    size_t requestCount() const { return requests_; }

protected:
    ReviewPrompt() = default;

private:
    size_t requests_ = 0;
};

} // namespace platform
