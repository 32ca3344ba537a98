/*
 * Follows a spoken text through its start, finish and cancel blocks. The blocks append their names
 * to a list, and a test clock drives the playback, so the order of events can be compared without
 * real waiting.
 */
#include "foundation/NUV_SpeechManager.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

class SpeechManagerTest : public testing::Test {
protected:
    // The block holds a pointer to the fixture, so it must not run after the test has ended.
    NUV_SpeechManager::Block record(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    platform::TestClock clock;
    // One manager serves the whole process, so each test runs the clock until playback is over and
    // leaves it idle for the next.
    std::shared_ptr<NUV_SpeechManager> manager = NUV_SpeechManager::sharedInstance();
    Events events;
};

} // namespace

TEST_F(SpeechManagerTest, StartThenFinishUnderTheClock) {
    EXPECT_EQ(manager, NUV_SpeechManager::sharedInstance());
    manager->playSoundWithString("平安银行", record("start"), record("finish"), record("cancel"));
    EXPECT_TRUE(manager->isPlaying());
    // The start block is due without any time passing, but the clock has to be advanced for it to
    // be counted on.
    clock.advance(0);
    EXPECT_EQ(events, Events{"start"});
    clock.advance(30);
    EXPECT_EQ(events, (Events{"start", "finish"}));
    EXPECT_FALSE(manager->isPlaying());
}

TEST_F(SpeechManagerTest, ANewTextStopsTheOldOneAndItsCancelGoesToTheNewBlocks) {
    manager->playSoundWithString("old text", record("start old"), record("finish old"), record("cancel old"));
    clock.advance(0.1);
    // The old text's own cancel and finish blocks do not run; its interruption is reported through
    // the new cancel block, before the new start.
    manager->playSoundWithString("new", record("start new"), record("finish new"), record("cancel new"));
    clock.advance(30);
    EXPECT_EQ(events, (Events{"start old", "cancel new", "start new", "finish new"}));
}

TEST_F(SpeechManagerTest, StoppingAndEmptyBlocks) {
    manager->stopCurrentPlayer(); // idle: runs nothing
    // Missing start and finish blocks are skipped, while the cancel block still runs once.
    manager->playSoundWithString("text", nullptr, nullptr, record("cancel"));
    clock.advance(0.1);
    manager->stopCurrentPlayer();
    EXPECT_FALSE(manager->isPlaying());
    clock.advance(30);
    EXPECT_EQ(events, Events{"cancel"});

    manager->playSoundWithString("text", nullptr, nullptr, nullptr);
    clock.advance(30);
    EXPECT_EQ(events, Events{"cancel"});
}
