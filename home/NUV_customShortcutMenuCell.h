#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace platform::ui {
class Label;
}
class NUV_customShortcutMenuCell;
class NUV_customShortcutMenuModel;
class NUV_editButton;

class NUV_customShortcutMenuCellDelegate {
public:
    virtual ~NUV_customShortcutMenuCellDelegate() = default;
    virtual void NUV_customShortcutMenuCellClickEdit(NUV_customShortcutMenuCell& /*cell*/) {}
};

// A tile of the custom shortcut-menu editor: the entry's name on a rounded plate and, in the top right corner, a
// disc with a cross (added section) or a plus (offered section) that moves the tile to the other section. A quick
// tap on the name does the same; a longer touch goes on to the board, which drags the tile. Main thread only.
class NUV_customShortcutMenuCell : public platform::ui::View {
    APP_OBJECT(NUV_customShortcutMenuCell, platform::ui::View)
public:
    // A touch released sooner than this counts as a tap on the mark.
    static constexpr double kQuickTap = 0.1;

    void initWithFrame(const platform::Rect& frame, const std::shared_ptr<NUV_customShortcutMenuModel>& model,
                       const std::optional<platform::Color>& editBackColor,
                       const std::optional<platform::Color>& editTitleColor);
    using platform::ui::View::initWithFrame;

    void setBAdd(bool add);
    bool bAdd() const { return bAdd_; }
    void setEditBackColor(const std::optional<platform::Color>& color);
    void setEditTitColor(const std::optional<platform::Color>& color);
    void editButtonClick();

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    std::weak_ptr<NUV_customShortcutMenuCellDelegate> customMenuCellDelegate;
    std::shared_ptr<NUV_customShortcutMenuModel> model;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<NUV_editButton> editButton;

protected:
    NUV_customShortcutMenuCell() = default;
    using platform::ui::View::init;
    void init(const platform::Rect& frame, const std::shared_ptr<NUV_customShortcutMenuModel>& m,
              const std::optional<platform::Color>& editBackColor,
              const std::optional<platform::Color>& editTitleColor) {
        initWithFrame(frame, m, editBackColor, editTitleColor);
    }

private:
    bool bAdd_ = false;
    double touchBeganAt_ = 0;
};
