#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class GraphicsContext;
class Image;
} // namespace platform
namespace platform::ui {
class Button;
}

class NUV_KxMenuItem;

// The pop-up menu's panel: a dark, rounded, gradient-filled body with one row per item and an arrow pointing at
// the source rectangle, placed below, above, right or left of it wherever the menu fits (centred without an
// arrow when it fits nowhere), 5 points from the host view's edges. It grows out of the arrow tip when shown and
// shrinks back into it when dismissed.
class KxMenuView : public platform::ui::View {
    APP_OBJECT(KxMenuView, platform::ui::View)

public:
    // 0 no arrow, 1 on top pointing up, 2 at the bottom pointing down, 3 on the left, 4 on the right.
    enum ArrowDirection : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    static constexpr double kArrowSize = 12;
    static constexpr double kScreenMargin = 5;
    static constexpr double kCornerRadius = 8;
    static constexpr double kMinimumRowSize = 32;
    static constexpr double kAnimationDuration = 0.2;

    void initWithFrame(const platform::Rect& frame) override;

    // Builds the rows, places the panel by the source rectangle (in the host's coordinates) and shows it in a
    // new overlay over the host.
    void showMenuInView(platform::ui::View& host, const platform::Rect& fromRect,
                        const std::vector<std::shared_ptr<NUV_KxMenuItem>>& items);
    // Nothing when the panel is in no view; the overlay goes with the panel.
    void dismissMenu(bool animated);
    // A row's touch-up-inside: dismisses (animated), then runs the row's item.
    void performAction(platform::ui::Button& sender);
    // The arrow tip in the host view; the panel's centre without an arrow.
    platform::Point arrowPoint() const;
    // The rows for the items (none without items).
    std::shared_ptr<platform::ui::View> mkContentView();
    void setupFrameInView(platform::ui::View& host, const platform::Rect& fromRect);
    void drawBackground(const platform::Rect& frame, platform::GraphicsContext& context);
    void drawRect(const platform::Rect& rect) override;

    // The pressed row's background and the line between rows.
    static std::shared_ptr<platform::Image> selectedImage(platform::Size size);
    static std::shared_ptr<platform::Image> gradientLine(platform::Size size);
    // A left-to-right gradient at the screen's scale: `count` stops of RGBA components at the locations.
    static std::shared_ptr<platform::Image> gradientImageWithSize(platform::Size size, const double* locations,
                                                                  const double* components, size_t count);

    int32_t arrowDirection() const { return arrowDirection_; }
    double arrowPosition() const { return arrowPosition_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::vector<std::shared_ptr<NUV_KxMenuItem>>& menuItems() const { return menuItems_; }

protected:
    KxMenuView() = default;

private:
    void removeWithOverlay();

    int32_t arrowDirection_ = None;
    double arrowPosition_ = 0;
    std::shared_ptr<platform::ui::View> contentView_;
    std::vector<std::shared_ptr<NUV_KxMenuItem>> menuItems_;
};
