#include "platform/ui/DisplayLink.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

namespace platform::ui {

std::shared_ptr<DisplayLink> DisplayLink::displayLinkWithTarget(Callback callback) {
    return create(std::move(callback));
}

DisplayLink::~DisplayLink() {
    if (timer_) timer_->invalidate();
}

void DisplayLink::addToRunLoop() {
    if (!valid_ || timer_) return;
    // The timer holds the link weakly: a link nobody keeps stops with its owner.
    std::weak_ptr<DisplayLink> weak = std::static_pointer_cast<DisplayLink>(shared_from_this());
    timer_ = RunLoop::main().scheduleTimer(kFrameDuration, true, [weak](Timer&) {
        if (auto link = weak.lock()) link->frame();
    });
}

void DisplayLink::invalidate() {
    valid_ = false;
    if (timer_) timer_->invalidate();
    timer_.reset();
    callback_ = nullptr;
}

void DisplayLink::frame() {
    if (!valid_ || paused_ || !callback_) return;
    timestamp_ = Clock::timelineSeconds();
    // The callback may invalidate the link, which drops the callback while it runs: keep it alive till it returns.
    auto callback = callback_;
    callback(*this);
}

} // namespace platform::ui
