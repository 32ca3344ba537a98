#pragma once

#include <memory>

class TavShortcutMenuModel;

class TavServiceShortMenuViewDelegate {
public:
    virtual ~TavServiceShortMenuViewDelegate() = default;
    // The item of the tapped button, or the menu's last item after a long press.
    virtual void clickShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& /*model*/) {}
};
