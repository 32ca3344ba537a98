/*
 * Checks who is called when the style changes, in which order and for how long. Operations can be
 * attached to an object through static calls on UQ_SkinSupport, some of which also run them at
 * once, or registered on the engine for an observer, as selectors, blocks or keyed blocks that
 * wait for the next switch. The fixture starts the engine in DAY, and the callbacks write to one
 * shared log that is compared after each switch. Registrations do not keep their object alive, so
 * the tests hold the objects themselves and drop them to see the entries go. The last test covers
 * the weak dictionary by itself.
 */
#include "SkinTestBundle.h"

#include "skin/NSMutableDictionary+WEAKDIC.h"
#include "skin/UQ_SkinStyleChangeOperationProxy.h"

#include <vector>

using platform::Object;
using platform::Value;
using skintest::SkinTestBundle;

namespace {

// An observer that answers one named selector.
class SelectorObserver : public Object, public UQ_SkinSelectorResponder {
    APP_OBJECT(SelectorObserver, Object)
public:
    // Borrowed from the fixture and not owned. It must be set before a switch, because
    // performSkinSelector writes through it.
    std::vector<std::string>* log = nullptr;
    // Turning one selector down lets a test show that the engine asks first and skips what the
    // observer does not answer.
    bool respondsToSkinSelector(const std::string& selector) const override { return selector != "unknown"; }
    void performSkinSelector(const std::string& selector) override { log->push_back("sel:" + selector); }

protected:
    SelectorObserver() = default;
};

} // namespace

class SkinObservers : public SkinTestBundle {
protected:
    void SetUp() override {
        SkinTestBundle::SetUp();
        writeDayNightSkin();
        engine = UQ_SkinSupport::sharedSupport();
        // Gives the tests a current style of DAY, which operations that run at once receive.
        engine->skinSupportInitConfig();
    }
    void switchTo(const char* style) { engine->uq_setSkinStyle(style); }
    // Gives an operation that logs its name with the style, such as "a:DAY". It captures the
    // fixture, whose log it writes to.
    UQ_SkinStyleChangeOperation logAs(const std::string& name) {
        return [this, name](const std::shared_ptr<Object>&, const std::optional<std::string>& style) {
            log.push_back(name + ":" + style.value_or("nil"));
        };
    }

    std::shared_ptr<UQ_SkinSupport> engine;
    std::vector<std::string> log;
};

TEST_F(SkinObservers, AddedOperationsRunAtOnceThenInOrderAfterEverySwitchWhileTheObjectLives) {
    auto object = Object::create();
    // Runs the operation at once with the current style, so the object is styled without waiting
    // for a switch.
    UQ_SkinSupport::uq_addSkinStyleChangeOperation(object, logAs("a"));
    UQ_SkinSupport::uq_addSkinStyleChangeOperation(object, logAs("b"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:DAY", "b:DAY"}));
    switchTo("NIGHT");
    EXPECT_EQ(log, (std::vector<std::string>{"a:DAY", "b:DAY", "a:NIGHT", "b:NIGHT"}));

    // Drops the only strong reference. The next switch must neither call the operations nor keep
    // the entry.
    object.reset();
    log.clear();
    switchTo("DAY");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine->observerDic().empty());
}

TEST_F(SkinObservers, KeyedOperationsReplaceAndRemove) {
    auto object = Object::create();
    UQ_SkinSupport::uq_setSkinStyleChangeOperationForKey(object, "theme", logAs("first"));
    // The second operation takes the place of the first under the same key, but still runs at
    // once; only its entry follows at the switch.
    UQ_SkinSupport::uq_setSkinStyleChangeOperationForKey(object, "theme", logAs("second"));
    switchTo("NIGHT");
    EXPECT_EQ(log, (std::vector<std::string>{"first:DAY", "second:DAY", "second:NIGHT"}));

    // A null operation removes the one under the key and runs nothing.
    UQ_SkinSupport::uq_setSkinStyleChangeOperationForKey(object, "theme", nullptr);
    log.clear();
    switchTo("DAY");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine->observerDic().size(), 1u); // stays an observer with nothing to run
}

TEST_F(SkinObservers, PushedOperationsRunOnlyTheNewestWithALiveMapTarget) {
    auto object = Object::create();
    auto x = Object::create();
    auto y = Object::create();
    // The flag decides whether the operation runs on being pushed: A logs DAY here, and B stays
    // silent until the switch.
    UQ_SkinSupport::uq_pushSkinStyleChangeOperationRunNow(object, true, x, logAs("A"));
    UQ_SkinSupport::uq_pushSkinStyleChangeOperationRunNow(object, false, y, logAs("B"));
    switchTo("NIGHT");
    EXPECT_EQ(log, (std::vector<std::string>{"A:DAY", "B:NIGHT"}));

    // Without its map target B no longer counts, and A, the next newest with a living target, runs
    // again.
    y.reset();
    log.clear();
    switchTo("DAY");
    EXPECT_EQ(log, std::vector<std::string>{"A:DAY"});
}

TEST_F(SkinObservers, SelectorsBlocksAndKeyedBlocksRunInThatOrderForEachObserver) {
    auto observer = SelectorObserver::create();
    observer->log = &log;
    // Set holds a single selector, so the second call replaces the first; the added ones are kept
    // beside it and do not push it out.
    engine->setSkinStyleChangeTarget(observer, "single");
    engine->setSkinStyleChangeTarget(observer, "replaced");
    engine->uq_addSkinStyleChangeTarget(observer, std::string("added"));
    engine->uq_addSkinStyleChangeTarget(observer, std::string("unknown"));
    // Registered before the block yet run after it: the order goes by the kind of registration and
    // not by the time of it.
    engine->uq_setSkinStyleChange2Target(observer, "k", logAs("keyed"));
    engine->uq_addSkinStyleChangeTarget(observer, logAs("block"));
    EXPECT_EQ(engine->observerDic().size(), 1u); // one entry however many registrations

    switchTo("NIGHT");
    EXPECT_EQ(log, (std::vector<std::string>{"sel:replaced", "sel:added", "block:NIGHT", "keyed:NIGHT"}));

    // Takes away the plain blocks, and the next call the keyed ones. Selectors are kept apart from
    // both and go on running.
    engine->removeSkinStyleChangeTargetOperation(observer);
    engine->uq_removeSkinStyleChange2TargetOperation(observer);
    log.clear();
    switchTo("DAY");
    EXPECT_EQ(log, (std::vector<std::string>{"sel:replaced", "sel:added"}));
}

TEST_F(SkinObservers, MissingTargetsOrBlocksRegisterNothing) {
    // Needs both a target and something to run. Either one missing gives a false result and leaves
    // no empty entry behind.
    EXPECT_FALSE(engine->uq_addSkinStyleChangeTarget(nullptr, logAs("x")));
    EXPECT_FALSE(engine->uq_addSkinStyleChangeTarget(Object::create(), UQ_SkinStyleChangeOperation()));
    EXPECT_FALSE(engine->uq_setSkinStyleChange2Target(nullptr, "k", logAs("x")));
    engine->setSkinStyleChangeTarget(nullptr, "sel");
    EXPECT_TRUE(engine->observerDic().empty());
}

TEST_F(SkinObservers, CallbacksMayRegisterDuringASwitchForTheNextOne) {
    auto object = Object::create();
    auto late = Object::create();
    UQ_SkinSupport::uq_addSkinStyleChangeOperation(
        object, [&](const std::shared_ptr<Object>& target, const std::optional<std::string>& style) {
            log.push_back("outer:" + style.value_or("nil"));
            if (style == "NIGHT") {
                // Adds to the very observer whose operations are running, and the next line adds a
                // new observer. Neither may disturb the running switch, and both must wait for the
                // following one.
                engine->uq_addSkinStyleChangeTarget(target, logAs("inner"));
                engine->uq_addSkinStyleChangeTarget(late, logAs("late"));
            }
        });
    switchTo("NIGHT");
    EXPECT_EQ(log, (std::vector<std::string>{"outer:DAY", "outer:NIGHT"}));
    log.clear();
    switchTo("DAY");
    // Outer, inner and late run once each. Only the count is checked, so the order between the two
    // observers is left open.
    EXPECT_EQ(log.size(), 3u);
}

TEST(SkinWeakDictionary, DropsEntriesOfObjectsThatAreGone) {
    WEAKDIC::Dictionary dictionary;
    auto object = Object::create();
    WEAKDIC::weak_setObject(dictionary, object, "k");
    EXPECT_EQ(WEAKDIC::weak_getObjectForKey(dictionary, "k"), object);
    // The local pointer is the one owner, so the reset below really ends the object.
    EXPECT_EQ(object.use_count(), 1); // never kept alive by the dictionary
    object.reset();
    EXPECT_FALSE(WEAKDIC::weak_getObjectForKey(dictionary, "k"));
    // The entry itself is gone after the lookup, not just its value, so dead keys do not pile up.
    EXPECT_TRUE(dictionary.empty());
    EXPECT_FALSE(WEAKDIC::weak_getObjectForKey(dictionary, "none"));
}
