/*
 * Hooks screens' lifecycle and configured methods so that usage is recorded without those screens
 * calling the statistics themselves. Setup runs from init: the bundled property list is read, the
 * two page-view interceptors go in, then the event blocks. Later the interceptors lead to
 * viewWillAppear and viewWillDisappear, which report the class name, while the event blocks go
 * straight to the statistics class without touching the instance.
 */
#include "account/UQ_ViewControllerIntercepter.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MethodHooks.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/ViewController.h"
#include "shell/UQ_ViewControlllerNetRequestAble.h"

#include <memory>

namespace {

constexpr const char* kLaunchControllerClass = "NUV_InitViewController";

// A text member of a configuration entry; nothing for a missing or non-text one.
const std::string* textMember(const platform::Value& entry, const char* key) { return entry[key].stringPtr(); }

} // namespace

std::shared_ptr<UQ_ViewControllerIntercepter> UQ_ViewControllerIntercepter::shareInstance() {
    return platform::LaunchScope::shared<UQ_ViewControllerIntercepter>();
}

void UQ_ViewControllerIntercepter::init() {
    platform::ValueDictionary configuration;
    // A missing, unreadable or non-dictionary file leaves the configuration empty, which still
    // gets page views but no events.
    if (auto path = platform::Bundle::main()->pathForResource(kConfigurationName, "plist"))
        if (auto read = platform::plist::readFile(*path); read && read->dictionaryPtr())
            configuration = *read->dictionaryPtr();
    setupWithConfiguration(configuration);
}

void UQ_ViewControllerIntercepter::setupWithConfiguration(const platform::ValueDictionary& configuration) {
    // Comes before the return below, so page views do not depend on the configuration having
    // events.
    trackPageView();
    auto events = configuration.find("trackedEvents");
    if (events == configuration.end() || !events->second.arrayPtr()) return;
    auto hooks = platform::MethodHooks::shared();
    for (const auto& entry : *events->second.arrayPtr()) {
        const auto* className = textMember(entry, "class");
        const auto* selector = textMember(entry, "selector");
        const auto* label = textMember(entry, "label");
        // An incomplete entry is skipped alone: one with "class" and "selector" but no "label"
        // adds no hook, and the loop goes on.
        if (!className || !selector || !label) continue;
        // The label serves as the event id. The block holds its own copy because init's
        // configuration is gone by the time the method runs.
        hooks->addAfterBlock(*className, *selector,
                             [eventId = *label](platform::Object&) { NUV_StatisticsAnalysis::event(eventId); });
    }
}

void UQ_ViewControllerIntercepter::trackPageView() {
    // The interceptors are registered for view controllers in general, so they hold the instance
    // weakly and do nothing once it is gone.
    std::weak_ptr<UQ_ViewControllerIntercepter> weak = sharedAs<UQ_ViewControllerIntercepter>();
    platform::ui::ViewController::addViewWillAppearInterceptor(
        [weak](platform::ui::ViewController& screen, bool animated) {
            if (auto self = weak.lock()) self->viewWillAppear(animated, screen);
        });
    platform::ui::ViewController::addViewWillDisappearInterceptor(
        [weak](platform::ui::ViewController& screen, bool animated) {
            if (auto self = weak.lock()) self->viewWillDisappear(animated, screen);
        });
}

void UQ_ViewControllerIntercepter::viewWillAppear(bool, platform::ui::ViewController& viewController) {
    NUV_StatisticsAnalysis::beginLogPageView(viewController.className());
}

void UQ_ViewControllerIntercepter::viewWillDisappear(bool, platform::ui::ViewController& viewController) {
    // Must use the same name as viewWillAppear, or the end would not match the page view that was
    // begun.
    NUV_StatisticsAnalysis::endLogPageView(viewController.className());
    injectionCancleRequestWhenDisappear(viewController);
}

void UQ_ViewControllerIntercepter::injectionCancleRequestWhenDisappear(platform::ui::ViewController& viewController) {
    if (viewController.isKindOfClassNamed(kLaunchControllerClass)) return;
    // A screen opts in by also deriving from the request interface; for others the cast gives null
    // and nothing is cancelled.
    if (auto* requester = dynamic_cast<UQ_ViewControlllerNetRequestAble*>(&viewController)) requester->cancelRequest();
}
