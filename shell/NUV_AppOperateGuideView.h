#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "shell/NUV_AppOperateGuideViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ScrollView;
} // namespace platform::ui

// The operation guide: full-screen picture pages swiped sideways, from the page configuration's guide panel or,
// when it has no entries, the app's four own pages. A tap on the lower quarter of the last page tells the
// delegate; the view never removes itself.
class NUV_AppOperateGuideView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
    APP_OBJECT(NUV_AppOperateGuideView, platform::ui::View)

public:
    std::weak_ptr<NUV_AppOperateGuideViewDelegate> delegate;

    void dismissAppOperateGuideBtnDidClick();
    void performSelectorToDissmiss();
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

    // The pages' picture names (file paths for downloaded icons), in page order.
    const std::vector<std::string>& pageImageNames() const { return pageImageNames_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::Button>& dismissButton() const { return dismissButton_; }

protected:
    NUV_AppOperateGuideView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    static std::vector<std::string> guideImageNames();

    std::vector<std::string> pageImageNames_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::Button> dismissButton_;
};
