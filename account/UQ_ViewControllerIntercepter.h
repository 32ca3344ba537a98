#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>

namespace platform::ui {
class ViewController;
}

// Watches every screen of the launch: reports each screen's appearance and disappearance as TalkingData page views
// under its class name, cancels a disappearing screen's pending requests (the launch controller's excepted), and
// reports the label of each method the statistics configuration ("StatisticAnalysis.plist": "trackedEvents" of
// {"class", "selector", "label"}) names, each time it runs. Made by the launch's assembly before the application
// starts, so the first screen is watched. One per launch; main thread only.
class UQ_ViewControllerIntercepter : public platform::Object {
    APP_OBJECT(UQ_ViewControllerIntercepter, platform::Object)

public:
    static constexpr const char* kConfigurationName = "StatisticAnalysis";

    static std::shared_ptr<UQ_ViewControllerIntercepter> shareInstance();

    // Installs the page-view hooks, then one event hook per configured entry whose class and method carry a hook
    // point; the others add nothing.
    void setupWithConfiguration(const platform::ValueDictionary& configuration);

    void viewWillAppear(bool animated, platform::ui::ViewController& viewController);
    void viewWillDisappear(bool animated, platform::ui::ViewController& viewController);
    // Cancels the screen's pending requests when it can and is not the launch controller.
    void injectionCancleRequestWhenDisappear(platform::ui::ViewController& viewController);

protected:
    UQ_ViewControllerIntercepter() = default;
    void init();

private:
    void trackPageView();
};
