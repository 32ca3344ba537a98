#include "platform/services/SpeechSynthesizer.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::SpeechSynthesizer;
using platform::SpeechUtterance;

namespace {

struct Recorder : platform::SpeechSynthesizerDelegate {
    std::vector<std::string> events;
    void speechSynthesizerDidStart(const SpeechUtterance& u) override { events.push_back("start " + u.text); }
    void speechSynthesizerDidFinish(const SpeechUtterance& u) override { events.push_back("finish " + u.text); }
    void speechSynthesizerDidCancel(const SpeechUtterance& u) override { events.push_back("cancel " + u.text); }
};

using Events = std::vector<std::string>;

} // namespace

TEST(SpeechSynthesizerTest, SpeaksInTurnAndReportsOnTheRunLoop) {
    platform::TestClock clock;
    auto recorder = std::make_shared<Recorder>();
    SpeechSynthesizer synth;
    synth.delegate = recorder;

    SpeechUtterance one{"涨停了", "zh-TW", 0.5f}, two{"two", "en-US", 0.5f};
    synth.speak(one);
    synth.speak(two);
    EXPECT_TRUE(synth.isSpeaking());
    EXPECT_TRUE(recorder->events.empty()); // nothing is reported inside speak()

    clock.advance(0);
    EXPECT_EQ(recorder->events, Events{"start 涨停了"});
    clock.advance(SpeechSynthesizer::duration(one) - 0.01);
    EXPECT_EQ(recorder->events, Events{"start 涨停了"});
    clock.advance(0.02);
    EXPECT_EQ(recorder->events, (Events{"start 涨停了", "finish 涨停了", "start two"}));
    clock.advance(SpeechSynthesizer::duration(two));
    EXPECT_EQ(recorder->events, (Events{"start 涨停了", "finish 涨停了", "start two", "finish two"}));
    EXPECT_FALSE(synth.isSpeaking());
}

TEST(SpeechSynthesizerTest, StopCancelsTheCurrentTextAndDropsWaitingOnes) {
    platform::TestClock clock;
    auto recorder = std::make_shared<Recorder>();
    SpeechSynthesizer synth;
    synth.delegate = recorder;
    EXPECT_FALSE(synth.stopSpeaking());

    synth.speak({"first"});
    synth.speak({"waiting"});
    clock.advance(0.1);
    EXPECT_TRUE(synth.stopSpeaking());
    EXPECT_FALSE(synth.isSpeaking());
    clock.advance(60);
    EXPECT_EQ(recorder->events, (Events{"start first", "cancel first"}));
}

TEST(SpeechSynthesizerTest, SlowerRatesTakeLongerAndAGoneDelegateHearsNothing) {
    SpeechUtterance text{"一二三四五"};
    text.rate = 0.25f;
    double slow = SpeechSynthesizer::duration(text);
    text.rate = 1.0f;
    EXPECT_GT(slow, SpeechSynthesizer::duration(text));

    platform::TestClock clock;
    SpeechSynthesizer synth;
    {
        auto recorder = std::make_shared<Recorder>();
        synth.delegate = recorder;
    }
    synth.speak(text);
    clock.advance(60);
    EXPECT_FALSE(synth.isSpeaking());
}
