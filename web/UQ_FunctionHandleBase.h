#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// What the function-key handlers share: the screen whose navigation controller takes the pages they open, and the
// key being handled, which the screen sets before each use. The screen owns its handlers, so the handler holds it
// weakly. Main thread only.
class UQ_FunctionHandleBase : public platform::Object {
    APP_OBJECT(UQ_FunctionHandleBase, platform::Object)
public:
    std::weak_ptr<platform::ui::ViewController> viewController;
    std::string sFunctionKey;

protected:
    UQ_FunctionHandleBase() = default;
};
