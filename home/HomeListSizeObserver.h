#pragma once

#include "platform/ui/ScrollView.h"

#include <functional>
#include <utility>

// Hears a card's list change its content size and hands the list to its owner, so the owner follows the list
// without observing scroll views itself. Held by the owner: lists hold their observers weakly.
class HomeListSizeObserver : public platform::ui::ScrollViewObserver {
public:
    explicit HomeListSizeObserver(std::function<void(platform::ui::ScrollView&)> sizeChanged)
        : sizeChanged_(std::move(sizeChanged)) {}

    void scrollViewContentSizeDidChange(platform::ui::ScrollView& scrollView) override {
        if (sizeChanged_) sizeChanged_(scrollView);
    }

private:
    std::function<void(platform::ui::ScrollView&)> sizeChanged_;
};
