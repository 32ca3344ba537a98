#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "news/NewsBarColour.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class NUV_SegmentedControlView;
class UQ_NewStockDetailViewController;
class UQ_NewStockSGZNewsViewController;
namespace platform::ui {
class Label;
class ScrollView;
} // namespace platform::ui

// The new-share calendar: a three-segment strip (open for subscription, awaiting listing, listed), a card with
// today's subscribable count, the one-key subscription and the follow-me link, and a pager with one page per
// segment. It fetches nothing itself; its pages do. Main thread only.
class UQ_NewStockNewsViewController : public NUV_BaseViewController,
                                      public NUV_SegmentedControlViewDelegate,
                                      public platform::ui::ScrollViewDelegate,
                                      public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(UQ_NewStockNewsViewController, NUV_BaseViewController)

public:
    static constexpr const char* kTitle = "新股日历";
    static constexpr const char* kFollowMePage = "trade/views/ptjy/xgsg/dxgz.html";
    static constexpr const char* kFollowMeClass = "UQ_XGRLDXGZWebViewController";

    ~UQ_NewStockNewsViewController() override;

    std::shared_ptr<platform::ui::ScrollView> segScrollView;
    std::shared_ptr<NUV_SegmentedControlView> segmentView;
    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::Label> xinGuLab;
    // The card's two buttons and caption, and the pages, for the tests and the tour.
    std::shared_ptr<platform::ui::View> headerCard;
    std::shared_ptr<platform::ui::Button> yjsgButton;
    std::shared_ptr<platform::ui::Button> followMeButton;
    std::shared_ptr<UQ_NewStockSGZNewsViewController> subscriptionPage;
    std::shared_ptr<UQ_NewStockDetailViewController> awaitingPage;
    std::shared_ptr<UQ_NewStockDetailViewController> listedPage;

    void setTitleName(const std::string& title) { titleName_ = title; }
    const std::string& titleName() const { return titleName_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    std::shared_ptr<platform::ui::View> createDXHeaderViewWithFram(const platform::Rect& frame);
    void navItemClickBack(platform::Object* sender) override;
    void setFrame(const platform::Rect& frame);

    void YJSGAction();
    void jumpToLoginWeb();
    void loginJumpToWeb();
    void noLoginJumpToWeb();
    void registerViewControllerComplete() override;
    void followMeToDiscount();

    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    // Shows the count of the records the notification carries.
    void reloadXinGuLab(size_t count);

protected:
    UQ_NewStockNewsViewController() = default;

private:
    std::vector<std::string> segmentTitles() const;
    void buildOnce();
    void restyle();
    std::string titleName_;
    NewsBarColour barColour_;
};
