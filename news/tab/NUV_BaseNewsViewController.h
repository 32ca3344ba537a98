#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ScrollView;
} // namespace platform::ui
class NUV_SegmentedControlView;

// The base of the news root, holding the segmented layout of the news functions: a bar of up to five segments,
// one page each (a native column or an H5 news page), and a panel of further functions behind "more".
class NUV_BaseNewsViewController : public NUV_BaseViewController,
                                   public NUV_SegmentedControlViewDelegate,
                                   public platform::ui::ScrollViewDelegate {
    APP_OBJECT(NUV_BaseNewsViewController, NUV_BaseViewController)
public:
    static constexpr const char* kZiXuanKey = "NUV_News_ZiXuan";
    static constexpr const char* kYaoWenKey = "NUV_News_YaoWen";

    std::vector<platform::Value> SourceArr;
    int64_t maxSegmentCount = 5;
    const std::shared_ptr<NUV_SegmentedControlView>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<platform::ui::ScrollView>& pageScrollView() const { return pageScrollView_; }
    const std::shared_ptr<platform::ui::View>& moreView() const { return moreView_; }
    bool isMore() const { return bMore_; }

    virtual void oldVersionNewsUI();
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void reloadNewsViewWithSegIndex(int64_t index);
    void handMovementRefresh() override;
    std::shared_ptr<platform::ui::View> createMoreView(const platform::Rect& frame);
    void buttonAction(platform::ui::Button& sender);
    virtual void handleSegScrollView(int64_t) {}

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

protected:
    NUV_BaseNewsViewController() = default;

    // The news functions of the configuration whose keys the function table knows.
    void loadNewsFunctions();
    // The page of function i: the native column or the H5 page, given its function.
    std::shared_ptr<platform::ui::ViewController> makeFunctionPage(int64_t index, const platform::Rect& frame);
    std::string functionKey(int64_t index) const;
    // The height of the pages under a bar of the given height, between the navigation bar and the tab bar, or the
    // screen's bottom when the screen was pushed with the tab bar hidden.
    double pageHeightUnder(double barHeight);
    // The segment titles and the selected segment's mark in the skin's segment colours, as the market pages show
    // theirs; without them every title would keep the button's plain white.
    void colourSegments();

    std::shared_ptr<NUV_SegmentedControlView> segmentedControl_;
    std::shared_ptr<platform::ui::ScrollView> pageScrollView_;
    std::shared_ptr<platform::ui::View> middleLine_;
    std::shared_ptr<platform::ui::View> moreView_;
    double lastPageOffset_ = 0;
    bool bMore_ = false;
};
