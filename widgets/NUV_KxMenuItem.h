#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/ParagraphStyle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

// One row of the pop-up menu: a title, an optional icon and the target's action, called with the item when the
// row is chosen. An item whose target is gone, or that has no action, shows as a caption that cannot be chosen.
class NUV_KxMenuItem : public platform::Object {
    APP_OBJECT(NUV_KxMenuItem, platform::Object)

public:
    // The action as a call on the (living) target.
    using Action = std::function<void(const std::shared_ptr<void>& target, NUV_KxMenuItem& item)>;

    static std::shared_ptr<NUV_KxMenuItem> menuItem(const std::optional<std::string>& title,
                                                    const std::shared_ptr<platform::Image>& image,
                                                    const std::weak_ptr<void>& target, int64_t tag, Action action);
    // The target's method, called with the item.
    template <class T>
    static std::shared_ptr<NUV_KxMenuItem>
    menuItem(const std::optional<std::string>& title, const std::shared_ptr<platform::Image>& image,
             const std::shared_ptr<T>& target, int64_t tag, void (T::*action)(NUV_KxMenuItem&)) {
        Action call;
        if (action)
            call = [action](const std::shared_ptr<void>& t, NUV_KxMenuItem& item) {
                (static_cast<T*>(t.get())->*action)(item);
            };
        return menuItem(title, image, std::weak_ptr<void>(target), tag, std::move(call));
    }

    // A living target and an action.
    bool enabled() const;
    // Calls the action on the target now (the menu runs on the main thread); nothing when it is not enabled.
    void performAction();
    // "<NUV_KxMenuItem #0x... title>".
    std::string description() const;

    std::optional<std::string> title; // empty or none: no label
    std::shared_ptr<platform::Image> image;
    int64_t tag = 0;
    std::weak_ptr<void> target;
    Action action;
    std::optional<platform::Color> foreColor; // none: white
    platform::TextAlignment alignment = platform::TextAlignment::Left;

protected:
    NUV_KxMenuItem() = default;
    void init(const std::optional<std::string>& title, const std::shared_ptr<platform::Image>& image,
              const std::weak_ptr<void>& target, int64_t tag, Action action);
};
