#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
}
class NUV_imgLabelButton;
class TavShortcutMenuCellModel;

// A cell of the shortcut-menu editor: the entry's icon and title (it takes no touches itself), a close badge that
// shakes with the cell in the chosen section and an add badge in the other. Main thread only.
class TavShortcutMenuCell : public platform::ui::CollectionViewCell {
    APP_OBJECT(TavShortcutMenuCell, platform::ui::CollectionViewCell)
public:
    static constexpr const char* kCloseImage = "shortcut_close";
    static constexpr const char* kAddImage = "shortcut_add";
    static constexpr const char* kShakeKey = "shake";
    static constexpr double kBadgeSide = 17;
    // The icon's side at the current screen width (the grid's button width).
    static double iconSide();

    void initWithFrame(const platform::Rect& frame) override;
    const std::shared_ptr<TavShortcutMenuCellModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<TavShortcutMenuCellModel>& model);
    bool isShaking() const { return shaking_; }
    void setShaking(bool shaking);
    bool isMoving() const { return isMoving_; }
    void setIsMoving(bool moving);

    std::shared_ptr<NUV_imgLabelButton> imageMenuButton;
    std::shared_ptr<platform::ui::Button> closeButton;
    std::shared_ptr<platform::ui::Button> addButton;
    bool isFixed = false;

protected:
    TavShortcutMenuCell() = default;

private:
    std::shared_ptr<TavShortcutMenuCellModel> model_;
    bool shaking_ = false;
    bool isMoving_ = false;
};
