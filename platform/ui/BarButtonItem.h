#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/BarItem.h"

#include <functional>

namespace platform::ui {

// The toolkit's built-in bar button items.
enum class BarButtonSystemItem {
    Done = 0,
    Cancel = 1,
    Edit = 2,
    Save = 3,
    Add = 4,
    FlexibleSpace = 5,
    FixedSpace = 6,
    Compose = 7,
    Reply = 8,
    Action = 9,
    Organize = 10,
    Bookmarks = 11,
    Search = 12,
    Refresh = 13,
    Stop = 14,
    Camera = 15,
    Trash = 16,
    Play = 17,
    Pause = 18,
    Rewind = 19,
    FastForward = 20,
    Undo = 21,
    Redo = 22,
};

enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

// An item of a navigation bar or toolbar: a title, an image, a view of the app's own (a custom view, which takes
// its own touches) or a system item; fixed and flexible spaces only take room (a negative fixed space pulls its
// neighbours outward). A tap on a title or image item sends its action.
class BarButtonItem : public BarItem {
    APP_OBJECT(BarButtonItem, BarItem, "UIBarButtonItem")

public:
    using Action = std::function<void(BarButtonItem& sender)>;

    static std::shared_ptr<BarButtonItem> createWithTitle(const std::optional<std::string>& title,
                                                          BarButtonItemStyle style, Action action = nullptr);
    static std::shared_ptr<BarButtonItem> createWithImage(const std::shared_ptr<Image>& image, BarButtonItemStyle style,
                                                          Action action = nullptr);
    static std::shared_ptr<BarButtonItem> createWithCustomView(const std::shared_ptr<View>& view);
    static std::shared_ptr<BarButtonItem> createWithBarButtonSystemItem(BarButtonSystemItem item,
                                                                        Action action = nullptr);
    // A fixed space of the width (negative widths pull the neighbouring items toward the bar's edge).
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    bool isSpace() const;
    // The width of a fixed space, or of a title or image item (0: sized to its content).
    double width() const { return width_; }
    void setWidth(double width);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(const std::shared_ptr<View>& view);
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(const std::optional<Color>& color);

    // The action; a target held weakly makes the action do nothing once the target is gone.
    void setAction(Action action) { action_ = std::move(action); }
    template <class T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*method)(BarButtonItem&));
    template <class T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*method)());
    bool hasAction() const { return static_cast<bool>(action_); }
    // What a tap on the item's button does (when enabled).
    void sendAction();

protected:
    BarButtonItem() = default;

private:
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    double width_ = 0;
    std::shared_ptr<View> customView_;
    std::optional<Color> tintColor_;
    Action action_;
};

template <class T>
void BarButtonItem::setTarget(const std::shared_ptr<T>& target, void (T::*method)(BarButtonItem&)) {
    std::weak_ptr<T> weak = target;
    action_ = [weak, method](BarButtonItem& sender) {
        if (auto t = weak.lock()) (t.get()->*method)(sender);
    };
}

template <class T>
void BarButtonItem::setTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    action_ = [weak, method](BarButtonItem&) {
        if (auto t = weak.lock()) (t.get()->*method)();
    };
}

} // namespace platform::ui
