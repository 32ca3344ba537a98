#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Image;
struct TextAttributes;
} // namespace platform

namespace platform::ui {

class View;

// A shift of a bar item's title, in points.
struct Offset {
    double horizontal = 0;
    double vertical = 0;

    bool operator==(const Offset&) const = default;
};

// What navigation bars, toolbars and tab bars show for an item: title, image, insets, tag, enabled and the title's
// text attributes per control state. A change shows in the bar that holds the item on its next layout.
class BarItem : public Object {
    APP_OBJECT(BarItem, Object, "UIBarItem")

public:
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(const std::optional<std::string>& title);
    const std::shared_ptr<Image>& image() const { return image_; }
    virtual void setImage(const std::shared_ptr<Image>& image);
    const EdgeInsets& imageInsets() const { return imageInsets_; }
    void setImageInsets(const EdgeInsets& insets);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }

    // Text attributes of the title in a control state (normal 0, highlighted 1, disabled 2, selected 4); null
    // when none were set for that state.
    void setTitleTextAttributes(const TextAttributes& attributes, unsigned state);
    virtual std::shared_ptr<const TextAttributes> titleTextAttributesForState(unsigned state) const;

    // The bar that shows the item (set by bars), told when the item changes.
    void setHost(const std::shared_ptr<View>& host) { host_ = host; }
    std::shared_ptr<View> host() const { return host_.lock(); }
    // The view that shows the item in its bar (its button, or its custom view); null before a bar has shown it.
    // The app's badge extensions draw on it.
    std::shared_ptr<View> itemView() const { return itemView_.lock(); }
    void setItemView(const std::shared_ptr<View>& view) { itemView_ = view; }

protected:
    BarItem() = default;

    void itemDidChange();

private:
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    EdgeInsets imageInsets_;
    bool enabled_ = true;
    int64_t tag_ = 0;
    std::vector<std::pair<unsigned, std::shared_ptr<const TextAttributes>>> titleAttributes_;
    std::weak_ptr<View> host_;
    std::weak_ptr<View> itemView_;
};

} // namespace platform::ui
