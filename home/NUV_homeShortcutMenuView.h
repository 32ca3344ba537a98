#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}
namespace platform::ui {
class Control;
class LongPressGestureRecognizer;
class PageControl;
class ScrollView;
} // namespace platform::ui
class NUV_homeShortcutMenuModel;
class NUV_shortcutMenuButton;

class NUV_homeShortcutMenuViewDelegate {
public:
    virtual ~NUV_homeShortcutMenuViewDelegate() = default;
    virtual void clickHomeShortcutMenuWithModel(const std::shared_ptr<NUV_homeShortcutMenuModel>& /*model*/) {}
};

// The framework home page's paged grid of shortcut buttons (rows × columns a page, a page indicator when there is
// more than one page). A tap reports the button's item; a long press on any button, when enabled, reports the last
// item, the customise entry. Icons are SVG or images among the app's resources or downloaded ones in Documents.
// Main thread only.
class NUV_homeShortcutMenuView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
    APP_OBJECT(NUV_homeShortcutMenuView, platform::ui::View)
public:
    static constexpr int64_t kButtonTagBase = 100000001;
    static constexpr double kLongPressDuration = 1.0;
    static constexpr const char* kButtonFont = "HelveticaNeue-Light";
    static constexpr double kButtonFontSize = 14;

    using platform::ui::View::initWithFrame;
    void initWithFrame(const platform::Rect& frame, std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models,
                       int64_t lineNum, int64_t eachLineNum);
    void reSetShortcutMenuDataArray(std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models, int64_t lineNum,
                                    int64_t eachLineNum);
    void setPageControlIndicatorTintColor(const std::optional<platform::Color>& other,
                                          const std::optional<platform::Color>& current);
    std::shared_ptr<NUV_shortcutMenuButton> getHomeShortcutMenuButtonWithFunNum(const std::string& funNum) const;
    // The icon an entry's button shows: an SVG fitted to the size, a downloaded file or an image of the app.
    static std::shared_ptr<platform::Image> iconForEntry(const platform::Value& entry, platform::Size size);

    void buttonAction(platform::ui::Control& sender);
    void shortcutButtonLong(platform::ui::LongPressGestureRecognizer& recognizer);
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool decelerate) override;

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return pageControl_; }

    std::weak_ptr<NUV_homeShortcutMenuViewDelegate> homeShortcutMenuDelegate;
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> dataArray;
    int64_t nLineNum = 1;
    int64_t nEachLineNum = 1;
    bool bEnableLongPress = false;
    double fMenuViewHeight = 0;

protected:
    NUV_homeShortcutMenuView() = default;
    using platform::ui::View::init;
    void init(const platform::Rect& frame, std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models,
              int64_t lineNum, int64_t eachLineNum) {
        initWithFrame(frame, std::move(models), lineNum, eachLineNum);
    }

private:
    void createView();
    std::shared_ptr<NUV_shortcutMenuButton>
    createShortcutMenuButton(const platform::Rect& frame, const NUV_homeShortcutMenuModel& model, int64_t tag);
    void report(const std::shared_ptr<NUV_homeShortcutMenuModel>& model);

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::PageControl> pageControl_;
};
