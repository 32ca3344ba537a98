#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "widgets/ShortcutGridLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Control;
class LongPressGestureRecognizer;
class PageControl;
class ScrollView;
} // namespace platform::ui
class TavServiceShortcutButton;
class TavServiceShortMenuViewDelegate;
class TavShortcutMenuModel;

// The user centre's paged grid of service shortcut buttons: pages of rows x columns in a paging scroll view, a page
// indicator below when there is more than one page. Lengths are designed for a 375-point screen; only the frame's
// width decides the layout, and the owner sizes the view to `fMenuViewHeight` after each build. A tap hands the
// button's item to the delegate; with `bEnableLongPress`, a press of a second hands over the menu's last item.
// Main thread only.
class TavServiceShortMenuView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
    APP_OBJECT(TavServiceShortMenuView, platform::ui::View)
public:
    static constexpr int64_t kButtonTagBase = 100000001;
    static constexpr double kLongPressSeconds = 1.0;

    static ShortcutGridMetrics metrics();
    // The metrics for a grid of that width and column count: wider than the upright screen, the buttons keep their
    // upright size and the columns spread out.
    static ShortcutGridMetrics metricsFor(double width, int64_t columns);

    using platform::ui::View::initWithFrame;
    void initWithFrame(const platform::Rect& frame, std::vector<std::shared_ptr<TavShortcutMenuModel>> items,
                       int64_t lineNum, int64_t eachLineNum);
    // Replaces the items, rows and columns and builds the grid again; scroll position and indicator page stay.
    void reSetShortcutMenuDataArray(std::vector<std::shared_ptr<TavShortcutMenuModel>> items, int64_t lineNum,
                                    int64_t eachLineNum);
    void setPageControlIndicatorTintColor(const std::optional<platform::Color>& other,
                                          const std::optional<platform::Color>& current);
    // The first button, in item order, whose function key is the text; null when none is.
    std::shared_ptr<TavServiceShortcutButton> getHomeShortcutMenuButtonWithFunNum(const std::string& funNum) const;

    void buttonAction(platform::ui::Control& sender);
    void shortcutButtonLong(platform::ui::LongPressGestureRecognizer& recognizer);

    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pageControl_; }

    std::vector<std::shared_ptr<TavShortcutMenuModel>> dataArray;
    // Rows per page and buttons per row; below 1 they count as 1.
    int64_t nLineNum = 1;
    int64_t nEachLineNum = 1;
    bool bEnableLongPress = false;
    double fMenuViewHeight = 0;
    std::weak_ptr<TavServiceShortMenuViewDelegate> delegate;

protected:
    TavServiceShortMenuView() = default;
    using platform::ui::View::init;
    void init(const platform::Rect& frame, std::vector<std::shared_ptr<TavShortcutMenuModel>> items, int64_t lineNum,
              int64_t eachLineNum) {
        initWithFrame(frame, std::move(items), lineNum, eachLineNum);
    }

private:
    void createView();
    std::shared_ptr<TavServiceShortcutButton> createShortcutMenuButton(const platform::Rect& frame,
                                                                       const TavShortcutMenuModel& model, int64_t tag);
    void report(const std::shared_ptr<TavShortcutMenuModel>& model);

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::PageControl> pageControl_;
    double fBeginScroll_ = 0;
};
