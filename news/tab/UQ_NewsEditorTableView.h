#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::ui {
class DisplayLink;
class GestureRecognizer;
class ImageView;
} // namespace platform::ui
class UQ_NewsEditorCellTableViewDataSource;
class UQ_NewsEditorCellTableViewDelegate;

// A table whose rows a long press lifts and a drag carries to another place; held against the top or bottom edge
// it scrolls 4 points a frame. The data source's array is reordered along and handed to the delegate after each
// move. Any row moves anywhere.
class UQ_NewsEditorTableView : public platform::ui::TableView {
    APP_OBJECT(UQ_NewsEditorTableView, platform::ui::TableView)
public:
    static constexpr double kAutoScrollStep = 4;

    std::weak_ptr<platform::ui::ImageView> snapshot;
    std::optional<platform::IndexPath> originalIndexPath;
    std::optional<platform::IndexPath> relocatedIndexPath;
    std::shared_ptr<platform::ui::DisplayLink> autoScrollTimer;
    platform::Point fingerLocation;
    int32_t autoScrollDirection = 0; // 0 up, 1 down

    std::shared_ptr<UQ_NewsEditorCellTableViewDataSource> editorDataSource() const { return editorDataSource_.lock(); }
    void setEditorDataSource(const std::shared_ptr<UQ_NewsEditorCellTableViewDataSource>& dataSource);
    std::shared_ptr<UQ_NewsEditorCellTableViewDelegate> editorDelegate() const { return editorDelegate_.lock(); }
    void setEditorDelegate(const std::shared_ptr<UQ_NewsEditorCellTableViewDelegate>& delegate);

    void longPressGestureRecognized(platform::ui::GestureRecognizer& recognizer);
    void startAutoScroll();

protected:
    UQ_NewsEditorTableView() = default;
    void init(const platform::Rect& frame = {});

private:
    void cellSelectedAtIndexPath(const platform::IndexPath& indexPath);
    void cellRelocatedToNewIndexPath(const platform::IndexPath& indexPath);
    void updateDataSource(const platform::IndexPath& to);
    bool checkIfSnapshotMeetsEdge();
    void startAutoScrollTimer();
    void stopAutoScrollTimer();
    void didEndDraging();
    std::shared_ptr<platform::ui::ImageView> customSnapshotFromView(platform::ui::View& view);

    std::weak_ptr<UQ_NewsEditorCellTableViewDataSource> editorDataSource_;
    std::weak_ptr<UQ_NewsEditorCellTableViewDelegate> editorDelegate_;
};
