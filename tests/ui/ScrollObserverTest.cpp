#include "platform/ui/ScrollView.h"

#include "platform/core/Clock.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

struct Watcher : ScrollViewObserver {
    explicit Watcher(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void scrollViewContentOffsetDidChange(ScrollView& sv) override {
        log.push_back(name + " offset " + std::to_string(int(sv.contentOffset().y)));
    }
    void scrollViewContentSizeDidChange(ScrollView& sv) override {
        log.push_back(name + " size " + std::to_string(int(sv.contentSize().height)));
    }
    void scrollViewContentInsetDidChange(ScrollView& sv) override {
        log.push_back(name + " inset " + std::to_string(int(sv.contentInset().top)));
    }
    Log& log;
    std::string name;
};

struct Delegate : ScrollViewDelegate {
    explicit Delegate(Log& log) : log(log) {}
    void scrollViewDidScroll(ScrollView&) override { log.push_back("delegate scroll"); }
    Log& log;
};

} // namespace

TEST(ScrollObservers, HearRealChangesAfterTheDelegateWhileAlive) {
    Log log;
    auto scroll = ScrollView::create(Rect(0, 0, 320, 400));
    auto delegate = std::make_shared<Delegate>(log);
    scroll->setDelegate(delegate);
    auto first = std::make_shared<Watcher>(log, "first");
    auto second = std::make_shared<Watcher>(log, "second");
    scroll->addScrollObserver(first);
    scroll->addScrollObserver(second);
    scroll->addScrollObserver(first);

    scroll->setContentSize({320, 1000});
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 30});
    scroll->setContentOffset({0, 30});
    scroll->setContentInset({10, 0, 0, 0});
    scroll->setContentInset({10, 0, 0, 0});
    EXPECT_EQ(log, (Log{"first size 1000", "second size 1000", "delegate scroll", "first offset 30", "second offset 30",
                        "first inset 10", "second inset 10"}));

    log.clear();
    scroll->removeScrollObserver(first.get());
    second.reset();
    scroll->setContentOffset({0, 60});
    EXPECT_EQ(log, (Log{"delegate scroll"}));
}

TEST(ScrollObservers, FollowADragAndItsBounce) {
    TestClock clock;
    Log log;
    auto window = Window::create(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto scroll = ScrollView::create(Rect(0, 0, 320, 400));
    scroll->setContentSize({320, 2000});
    window->addSubview(scroll);
    auto watcher = std::make_shared<Watcher>(log, "w");
    scroll->addScrollObserver(watcher);
    drive::dragScrollView(*scroll, {0, -100}, false);
    EXPECT_EQ(log.back(), "w offset -50");
    clock.advance(1);
    EXPECT_EQ(log.back(), "w offset 0");
    window->setHidden(true);
}
