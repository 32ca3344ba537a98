#pragma once

#include "platform/core/Value.h"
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
class NUV_imgLabelButton;
class TavShortcutMenuModel;

class TavShortcutMenuViewDelegate {
public:
    virtual ~TavShortcutMenuViewDelegate() = default;
    virtual void clickHomeShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& /*model*/) {}
};

// The home page's paged grid of shortcut buttons: pages of rows and columns side by side in a paging scroll view
// with a page indicator under them, sizes designed for a 375-point screen. Each button shows its entry's bundle icon
// (or "shortcut_OTC") until the icon of the same name on the file server arrives; a tap reports its model. The view
// does not size itself: the host gives it `fMenuViewHeight`. Main thread only.
class TavShortcutMenuView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
    APP_OBJECT(TavShortcutMenuView, platform::ui::View)
public:
    static constexpr int64_t kButtonTagBase = 100000001;
    static constexpr const char* kPlaceholderIcon = "shortcut_OTC";

    // The design metrics at the current screen width.
    using Metrics = ShortcutGridMetrics;
    static Metrics metrics();

    using platform::ui::View::initWithFrame;
    void initWithFrame(const platform::Rect& frame, std::vector<std::shared_ptr<TavShortcutMenuModel>> models,
                       int64_t lineNum, int64_t eachLineNum);
    void reSetShortcutMenuDataArray(std::vector<std::shared_ptr<TavShortcutMenuModel>> models, int64_t lineNum,
                                    int64_t eachLineNum);
    void setPageControlIndicatorTintColor(const std::optional<platform::Color>& other,
                                          const std::optional<platform::Color>& current);
    // Gives the button the entry's title and function key, its bundle icon (or the placeholder) and then the icon
    // of the same name on the file server, when that arrives and the button is still there.
    static void fillButtonWithEntry(NUV_imgLabelButton& button, const platform::Value& entry);
    // The first button, in entry order, whose function key is the text.
    std::shared_ptr<NUV_imgLabelButton> getHomeShortcutMenuButtonWithFunNum(const std::string& funNum) const;

    void buttonAction(platform::ui::Control& sender);
    // For a host that attaches a long press to the grid: reports the last entry once, as the press begins.
    void shortcutButtonLong(platform::ui::LongPressGestureRecognizer& recognizer);

    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pageControl_; }

    std::vector<std::shared_ptr<TavShortcutMenuModel>> dataArray;
    int64_t nLineNum = 1;
    int64_t nEachLineNum = 1;
    bool bEnableLongPress = false;
    double fMenuViewHeight = 0;
    std::weak_ptr<TavShortcutMenuViewDelegate> homeShortcutMenuDelegate;

protected:
    TavShortcutMenuView() = default;
    using platform::ui::View::init;
    void init(const platform::Rect& frame, std::vector<std::shared_ptr<TavShortcutMenuModel>> models, int64_t lineNum,
              int64_t eachLineNum) {
        initWithFrame(frame, std::move(models), lineNum, eachLineNum);
    }

private:
    void createView();
    std::shared_ptr<NUV_imgLabelButton> createShortcutMenuButton(const platform::Rect& frame,
                                                                 const TavShortcutMenuModel& model, int64_t tag);
    void report(const std::shared_ptr<TavShortcutMenuModel>& model);

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::PageControl> pageControl_;
    double dragStartOffset_ = 0;
};
