#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class BarButtonItem;
class View;

// What a navigation bar shows for one screen: the title or a title view, the left and right items (the first
// left item at the left edge, the first right item at the right edge), the back item that the next screen's bar
// shows, and whether the back button hides. A change shows in the bar that holds the item on its next layout.
class NavigationItem : public Object {
    APP_OBJECT(NavigationItem, Object, "UINavigationItem")

public:
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(const std::shared_ptr<View>& view);
    const std::optional<std::string>& prompt() const { return prompt_; }
    void setPrompt(const std::optional<std::string>& prompt);

    // The item the bar shows as back button when the next screen is on top (null: one titled with this title).
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backBarButtonItem_; }
    void setBackBarButtonItem(const std::shared_ptr<BarButtonItem>& item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // Left items normally replace the back button; with this set they follow it.
    bool leftItemsSupplementBackButton() const { return leftItemsSupplementBackButton_; }
    void setLeftItemsSupplementBackButton(bool supplements);

    // The single-item forms are the first of the arrays; setting one replaces the whole array.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items, bool animated = false);

    // The bar that shows the item (set by the bar), told when the item changes.
    void setHost(const std::shared_ptr<View>& host) { host_ = host; }
    std::shared_ptr<View> host() const { return host_.lock(); }

protected:
    NavigationItem() = default;
    // create(title).
    void init(const std::optional<std::string>& title = std::nullopt) { title_ = title; }

private:
    void changed();

    std::optional<std::string> title_;
    std::shared_ptr<View> titleView_;
    std::optional<std::string> prompt_;
    std::shared_ptr<BarButtonItem> backBarButtonItem_;
    bool hidesBackButton_ = false;
    bool leftItemsSupplementBackButton_ = false;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
    std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
    std::weak_ptr<View> host_;
};

} // namespace platform::ui
