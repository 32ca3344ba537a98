#pragma once

#include "platform/core/RunLoop.h"

#include <deque>
#include <memory>
#include <string>

namespace platform {

struct SpeechUtterance {
    std::string text;
    std::string language = "zh-CN"; // a voice by language tag
    float rate = 0.5f;              // 0 (slowest) .. 1 (fastest); 0.5 is the normal pace
};

// Every callback is optional and arrives on the main run loop.
class SpeechSynthesizerDelegate {
public:
    virtual ~SpeechSynthesizerDelegate() = default;
    virtual void speechSynthesizerDidStart(const SpeechUtterance&) {}
    virtual void speechSynthesizerDidFinish(const SpeechUtterance&) {}
    virtual void speechSynthesizerDidCancel(const SpeechUtterance&) {}
};

// The speech synthesiser stand-in. It produces no audio: an utterance "speaks" for a time that grows with its
// length and shrinks with its rate, on the clock's timeline, so start, finish and cancel come in the order a
// real synthesiser gives them. Utterances spoken while one is in progress wait their turn. Main thread only.
class SpeechSynthesizer {
public:
    SpeechSynthesizer() = default;
    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    void speak(SpeechUtterance utterance);
    // Stops at once: the current utterance reports a cancel, waiting ones are dropped. False when idle.
    bool stopSpeaking();
    bool isSpeaking() const { return current_ != nullptr || !queue_.empty(); }

    // Seconds the stand-in takes for an utterance.
    static double duration(const SpeechUtterance& utterance);

    std::weak_ptr<SpeechSynthesizerDelegate> delegate;

private:
    void startNext();
    std::unique_ptr<SpeechUtterance> current_;
    std::deque<SpeechUtterance> queue_;
    TimerPtr finishTimer_;
};

} // namespace platform
