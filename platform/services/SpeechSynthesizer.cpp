/*
 * Plays utterances one at a time by timer instead of by sound. speak queues, startNext moves the
 * front of the queue into current_ and arms finishTimer_, and the timer's callback empties both
 * and starts the next. Delegate calls are posted to the main run loop, not made directly.
 */
#include "platform/services/SpeechSynthesizer.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace platform {

namespace {
// About five characters a second at the normal pace.
constexpr double kSecondsPerUnitAtNormalRate = 0.2;

// The posted task owns its utterance, since current_ may have changed by the time it runs. A
// delegate that has gone by then is skipped.
template <class Fn>
void notify(const std::weak_ptr<SpeechSynthesizerDelegate>& delegate, SpeechUtterance utterance, Fn fn) {
    RunLoop::main().post([delegate, utterance = std::move(utterance), fn] {
        if (auto d = delegate.lock()) fn(*d, utterance);
    });
}
} // namespace

SpeechSynthesizer::~SpeechSynthesizer() {
    if (finishTimer_) finishTimer_->invalidate();
}

double SpeechSynthesizer::duration(const SpeechUtterance& utterance) {
    // The clamp keeps a rate of 0 from dividing by zero. Ten units take 2 s at rate 0.5 and 1 s at
    // rate 1; an empty text counts as one unit.
    double rate = std::clamp(double(utterance.rate), 0.05, 1.0);
    double units = double(std::max<size_t>(1, text::length(utterance.text)));
    return units * kSecondsPerUnitAtNormalRate * 0.5 / rate;
}

void SpeechSynthesizer::speak(SpeechUtterance utterance) {
    queue_.push_back(std::move(utterance));
    if (!current_) startNext();
}

void SpeechSynthesizer::startNext() {
    if (queue_.empty()) return;
    current_ = std::make_unique<SpeechUtterance>(std::move(queue_.front()));
    queue_.pop_front();
    notify(delegate, *current_,
           [](SpeechSynthesizerDelegate& d, const SpeechUtterance& u) { d.speechSynthesizerDidStart(u); });
    // The timer dies with the synthesiser (destructor, stop), so it may hold this.
    finishTimer_ = RunLoop::main().postDelayed(duration(*current_), [this] {
        auto utterance = std::move(current_);
        finishTimer_.reset();
        notify(delegate, *utterance,
               [](SpeechSynthesizerDelegate& d, const SpeechUtterance& u) { d.speechSynthesizerDidFinish(u); });
        startNext();
    });
}

bool SpeechSynthesizer::stopSpeaking() {
    if (!isSpeaking()) return false;
    queue_.clear();
    // A timer left running would find current_ empty, or end a later utterance too early.
    if (finishTimer_) finishTimer_->invalidate();
    finishTimer_.reset();
    if (auto utterance = std::move(current_)) {
        notify(delegate, *utterance,
               [](SpeechSynthesizerDelegate& d, const SpeechUtterance& u) { d.speechSynthesizerDidCancel(u); });
    }
    return true;
}

} // namespace platform
