/*
 * Builds long-press recognisers already wired to a member function of the target. The short form
 * fills in the default duration and goes through the longer one.
 */
#pragma once

#include "platform/ui/LongPressGestureRecognizer.h"

#include <memory>

// Long-press recognisers of the keyboard's keys.
namespace UQ_KeyBoard {

// The recogniser is returned unattached, so the caller still has to add it to a view.
template <class T, class R>
std::shared_ptr<platform::ui::LongPressGestureRecognizer>
uq_createWithPressDuration(double duration, const std::shared_ptr<T>& target, void (T::*action)(R&)) {
    auto recognizer = platform::ui::LongPressGestureRecognizer::create();
    recognizer->setMinimumPressDuration(duration);
    recognizer->addTarget(target, action);
    return recognizer;
}

inline constexpr double kDefaultPressDuration = 0.5;

template <class T, class R>
std::shared_ptr<platform::ui::LongPressGestureRecognizer> uq_createWithTarget(const std::shared_ptr<T>& target,
                                                                              void (T::*action)(R&)) {
    return uq_createWithPressDuration(kDefaultPressDuration, target, action);
}

} // namespace UQ_KeyBoard
