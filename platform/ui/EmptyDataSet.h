#pragma once

#include "platform/graphics/AttributedString.h"

#include <memory>
#include <optional>

namespace platform {
class Image;
}

namespace platform::ui {

class ScrollView;
class View;

// What a table's empty-list placeholder shows: asked afresh at every reload of the placeholder. Nothing given
// (no image, no title) leaves the placeholder blank.
class EmptyDataSetSource {
public:
    virtual ~EmptyDataSetSource() = default;
    virtual std::shared_ptr<Image> imageForEmptyDataSet(ScrollView& /*scrollView*/) { return nullptr; }
    virtual std::optional<AttributedString> titleForEmptyDataSet(ScrollView& /*scrollView*/) { return std::nullopt; }
};

// How the placeholder behaves; every method is optional.
class EmptyDataSetDelegate {
public:
    virtual ~EmptyDataSetDelegate() = default;
    // The table scrolls (and bounces) while the placeholder shows only when this answers true.
    virtual bool emptyDataSetShouldAllowScroll(ScrollView& /*scrollView*/) { return false; }
    virtual void emptyDataSetDidTapView(ScrollView& /*scrollView*/, View& /*view*/) {}
};

} // namespace platform::ui
