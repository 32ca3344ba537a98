#pragma once

#include "platform/core/Object.h"

// Declares a platform UI class whose className() is the phone toolkit's own name ("UIView", "CALayer"), so the
// app's exact-name and kind tests by name work on platform objects as they do on the phone.
#define PLATFORM_UI_CLASS(ToolkitName, Base)                                                                           \
public:                                                                                                                \
    static constexpr const char* staticClassName() { return #ToolkitName; }                                            \
    std::string className() const override { return #ToolkitName; }                                                   \
    bool isKindOfClassNamed(const std::string& n) const override {                                                     \
        return n == #ToolkitName || Base::isKindOfClassNamed(n);                                                       \
    }                                                                                                                  \
                                                                                                                       \
private:
