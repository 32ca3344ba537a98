#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "new_shares/UQ_XGNewsViewHeightDelegate.h"
#include "news/NewsBarColour.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_NewStockSGDetailRes;
class NUV_SegmentedControlView;
class NUV_XGSXListData;
class UQ_XGNewsMainViewController;
namespace platform::ui {
class Button;
class Label;
class ScrollView;
} // namespace platform::ui

// One new share's subscription detail: ten rows of basic data, the lottery card, a four-tab bar that stays pinned
// at the top once scrolled to, and the share's information block under it, all in one scroll view; while the
// share is open for subscription, a subscribe button under it. Main thread only.
class UQ_SGDetailViewController : public NUV_BaseViewController,
                                  public NUV_SegmentedControlViewDelegate,
                                  public platform::ui::ScrollViewDelegate,
                                  public UQ_XGNewsViewHeightDelegate,
                                  public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(UQ_SGDetailViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kScrollViewTag = 20170516;
    static constexpr const char* kListingUnknown = "待公布";
    // The subscribe buttons' ground, under their white titles.
    static constexpr const char* kSubscribeButtonColour = "2F7DEB";

    std::string titleName;
    std::string newsId;
    std::string typeStr;
    bool isKSG = false;
    bool isZQ = false;
    std::shared_ptr<NUV_XGSXListData> xgsxlistData;

    // Sets the inputs from a list row: the row, its id, its name, "X" + its state, and whether it is open today.
    void openWithRow(const std::shared_ptr<NUV_XGSXListData>& row);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void refreshViewData(const std::shared_ptr<NUV_NewStockSGDetailRes>& reply);
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;
    // Also notes that the detail request went without an answer, so that coming back asks again.
    void cancelRequest() override;

    void sgBtnAction();
    void registerViewControllerComplete() override;
    void jumpToLoginWeb();
    void loginJumpToWeb();
    void noLoginJumpToWeb();

    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void newsViewController(UQ_XGNewsMainViewController& controller, int64_t contentHeight, bool bPullUp) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void createFootView(bool show);
    void pullUpRefreshAction();

    // "yyyyMMdd" → "yyyy.MM.dd"; missing or with a "-" as it is; another text that is no date → "".
    static std::optional<std::string> insertHorForDate(const std::optional<std::string>& text);
    static double sizeToLabelHeightWithFont(const platform::Font& font, double width, const std::string& text);
    static double getStringHeightWithWidth(double width, const platform::Font& font, const std::string& text);
    // The winning rate as shown: "--" as it is, else its number with three decimals and "%".
    static std::string winningRateText(const std::string& rate);

    // What the screen shows, for its tests.
    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<NUV_SegmentedControlView> segmentView;
    std::shared_ptr<platform::ui::Button> sgButton;
    std::vector<std::string> labelTextArray;
    std::vector<std::shared_ptr<platform::ui::Label>> fxzkLabelArr;
    std::shared_ptr<platform::ui::Label> wszqlLabel;
    std::shared_ptr<platform::ui::Label> zqhmLable;
    std::shared_ptr<platform::ui::Label> wszqlLabelContent;
    std::shared_ptr<platform::ui::View> lotteryCard;
    double wszqlLabelContent_Height = 0;
    double segmentOffsetY_ = 0;
    const std::shared_ptr<NUV_NewStockSGDetailRes>& detail() const { return detail_; }
    const std::shared_ptr<UQ_XGNewsMainViewController>& newsViewController();

protected:
    UQ_SGDetailViewController() = default;

private:
    void buildContent();
    void applyValues();
    void sendDetailRequest();
    std::shared_ptr<NUV_NewStockSGDetailRes> detail_;
    std::shared_ptr<UQ_XGNewsMainViewController> newsViewController_;
    bool requestPending_ = false;
    NewsBarColour barColour_;
};
