/*
 * Carries a menu row's data and runs its action on a weakly held target, whose life is checked
 * anew at each call.
 */
#include "widgets/NUV_KxMenuItem.h"

#include <cstdio>

std::shared_ptr<NUV_KxMenuItem> NUV_KxMenuItem::menuItem(const std::optional<std::string>& title,
                                                         const std::shared_ptr<platform::Image>& image,
                                                         const std::weak_ptr<void>& target, int64_t tag,
                                                         Action action) {
    return create(title, image, target, tag, std::move(action));
}

void NUV_KxMenuItem::init(const std::optional<std::string>& title_, const std::shared_ptr<platform::Image>& image_,
                          const std::weak_ptr<void>& target_, int64_t tag_, Action action_) {
    title = title_;
    image = image_;
    target = target_;
    tag = tag_;
    action = std::move(action_);
}

bool NUV_KxMenuItem::enabled() const { return !target.expired() && bool(action); }

void NUV_KxMenuItem::performAction() {
    // The lock keeps the target alive for the whole call; testing enabled() first would not, as it
    // holds nothing.
    auto living = target.lock();
    if (!living || !action) return;
    // The action may release the menu's rows, this item among them, while its reference is still
    // in use.
    auto keep = sharedAs<NUV_KxMenuItem>();
    action(living, *this);
}

std::string NUV_KxMenuItem::description() const {
    // Room for a 64-bit pointer such as "0x" and 16 digits; snprintf cuts off anything longer.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + " #" + address + " " + title.value_or("(null)") + ">";
}
