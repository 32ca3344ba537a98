#pragma once

#include "platform/ui/CollectionViewFlowLayout.h"

#include <optional>

namespace platform::ui {

class GestureRecognizer;
class LongPressGestureRecognizer;
class View;

// A flow layout whose items a person reorders by hand: a long press lifts the item under the finger when the data
// source (ReorderableCollectionViewDataSource) allows it, a picture of the cell follows the finger while the item's
// own place stays empty, and each time the picture's centre comes over another item the lifted item moves there
// (will-move, the collection view's move, did-move). Lifting the finger drops the picture back into the item's
// place. The delegate (ReorderableCollectionViewDelegateFlowLayout) hears the drag begin and end. The layout puts
// its long-press recogniser on the collection view the first time it is prepared for it.
class ReorderableCollectionViewFlowLayout : public CollectionViewFlowLayout {
    APP_OBJECT(ReorderableCollectionViewFlowLayout, CollectionViewFlowLayout)

public:
    // How long the drop takes to settle the picture into the item's place.
    static constexpr double kDropDuration = 0.3;

    ~ReorderableCollectionViewFlowLayout() override;

    const std::shared_ptr<LongPressGestureRecognizer>& longPressGestureRecognizer() const { return longPress_; }
    // The lifted item's place while a drag goes on.
    const std::optional<IndexPath>& selectedItemIndexPath() const { return selected_; }
    // The picture following the finger; null when nothing is lifted or dropping.
    const std::shared_ptr<View>& currentView() const { return currentView_; }

    void prepareLayout() override;
    std::vector<Attributes> layoutAttributesForElementsInRect(const Rect& rect) override;

protected:
    ReorderableCollectionViewFlowLayout() = default;

private:
    void handleLongPress(GestureRecognizer& recognizer);
    void lift(Point location);
    void follow(Point location);
    void drop();
    void removeCurrentView();

    std::shared_ptr<LongPressGestureRecognizer> longPress_;
    std::weak_ptr<View> installedOn_;
    std::optional<IndexPath> selected_;
    std::shared_ptr<View> currentView_;
    // From the finger to the picture's centre, so the picture does not jump under the finger.
    Point grabOffset_;
};

} // namespace platform::ui
