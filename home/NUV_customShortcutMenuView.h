#pragma once

#include "home/NUV_customShortcutMenuCell.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}
class NUV_customShortcutMenuModel;

class NUV_customShortcutMenuViewDelegate {
public:
    using Models = std::vector<std::shared_ptr<NUV_customShortcutMenuModel>>;
    virtual ~NUV_customShortcutMenuViewDelegate() = default;
    virtual void NUV_customShortcutMenuFinish(const Models& /*addArray*/, const Models& /*noAddArray*/) {}
    virtual void NUV_customShortcutMenuAddFail(const std::string& /*message*/) {}
};

// The board of the custom shortcut-menu editor: the added tiles four to a row (a line after every eight, one page
// of the home grid), then the offered tiles, each section under its title with its count. A tile's mark or a quick
// tap moves it to the other section (the added section keeps at least four); dragging a tile onto another of its
// section reorders the section. Main thread only.
class NUV_customShortcutMenuView : public platform::ui::ScrollView, public NUV_customShortcutMenuCellDelegate {
    APP_OBJECT(NUV_customShortcutMenuView, platform::ui::ScrollView)
public:
    using Models = NUV_customShortcutMenuViewDelegate::Models;
    static constexpr int64_t kAddTagBase = 100000001;
    static constexpr int64_t kNoAddTagBase = 200000001;
    static constexpr size_t kMinimumAdded = 4;
    static constexpr double kReorderDuration = 0.4;

    // A tile position: its tag and its tile's centre.
    struct Slot {
        int64_t tag;
        platform::Point center;
    };

    using platform::ui::ScrollView::initWithFrame;
    void initWithFrame(const platform::Rect& frame, Models addArray, Models noAddArray,
                       const std::optional<platform::Color>& addEditBackColor,
                       const std::optional<platform::Color>& noAddEditBackColor,
                       const std::optional<platform::Color>& editTitleColor);
    void setAddTitle(const std::string& title);
    void setNoAddTitle(const std::string& title);
    void createView();
    void switchFramesFromTag(int64_t fromTag, int64_t toTag);
    void returnOldFrame();

    void NUV_customShortcutMenuCellClickEdit(NUV_customShortcutMenuCell& cell) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    // A touch the system takes away puts the dragged tile back.
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // The tile at a position of a section, or nothing.
    std::shared_ptr<NUV_customShortcutMenuCell> tileWithTag(int64_t tag) const;

    std::weak_ptr<NUV_customShortcutMenuViewDelegate> customMenuDelegate;
    std::vector<Slot> addTagFrameArray;
    std::vector<Slot> noAddTagFrameArray;
    bool bLock = false;
    std::shared_ptr<NUV_customShortcutMenuCell> touchedView;
    platform::Point touchedViewCenter;
    std::shared_ptr<NUV_customShortcutMenuCell> endTouchedView;
    std::optional<platform::Color> addEditBackColor;
    std::optional<platform::Color> noAddEditBackColor;
    std::optional<platform::Color> editTitColor;
    std::string addTitle;
    std::string noAddTitle;
    Models addArray;
    Models noAddArray;
    std::shared_ptr<platform::ui::Label> addTitleLabel;
    std::shared_ptr<platform::ui::Label> noAddTitleLabel;
    // The y of the lines drawn by the last layout: between groups, and each section's closing line.
    std::vector<double> lineYs;

protected:
    NUV_customShortcutMenuView() = default;
    using platform::ui::ScrollView::init;
    void init(const platform::Rect& frame, Models add, Models noAdd, const std::optional<platform::Color>& addBack,
              const std::optional<platform::Color>& noAddBack, const std::optional<platform::Color>& title) {
        initWithFrame(frame, std::move(add), std::move(noAdd), addBack, noAddBack, title);
    }

private:
    std::shared_ptr<NUV_customShortcutMenuCell>
    createMenuCellWithFrame(const platform::Rect& frame, const std::shared_ptr<NUV_customShortcutMenuModel>& model,
                            const std::optional<platform::Color>& editBackColor,
                            const std::optional<platform::Color>& editTitleColor, int64_t tag);
    void showTitle(platform::ui::Label& label, const std::string& title, size_t count);
    void finish();
    void forgetTouch();
};
