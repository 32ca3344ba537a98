#pragma once

#include "platform/graphics/Geometry.h"

#include <concepts>
#include <cstdint>
#include <memory>

class UQ_KeyBoardViewSubViewDelegate;

// A page of the input keyboard: made with its frame, the keyboard's type and the keyboard as its delegate, it
// keeps the type and the delegate and builds its keys.
template <class T>
concept UQ_KeyBoardViewDecorationAble = requires(const platform::Rect& frame, uint64_t type,
                                                 const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d) {
    { T::create(frame, type, d) } -> std::convertible_to<std::shared_ptr<T>>;
};
