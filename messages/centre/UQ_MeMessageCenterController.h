#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>

class MessageListScreen;
class NUV_SegmentedControlView;
class UQ_MeMessageGGController;
class UQ_MeMessageHDController;
class UQ_MeMessageXGController;
namespace platform::ui {
class Button;
class Label;
class ScrollView;
} // namespace platform::ui

// "我的消息": a bar of three tabs (new shares, announcements, activity messages) over a paged area holding the three
// message lists, one page per tab; a red dot on a tab whose list reported more messages than the user had been
// shown, and a bin in the navigation bar that clears the list on screen. It asks for nothing itself: each list
// loads its own pages as the screen opens. Main thread only.
class UQ_MeMessageCenterController : public NUV_BaseViewController,
                                     public NUV_SegmentedControlViewDelegate,
                                     public platform::ui::ScrollViewDelegate {
    APP_OBJECT(UQ_MeMessageCenterController, NUV_BaseViewController)

public:
    static constexpr int64_t kTabCount = 3;
    static constexpr const char* kDotColour = "F64851";
    // The title's colour on the plain navigation bar the base screens paint.
    static constexpr const char* kTitleColour = "Gen_Label_Text_level1";

    // The tab the screen opens on; set before the view loads. Later tab changes leave it as it is.
    int64_t currentSegmentIndex = 0;
    void setCurrentSegmentIndex(int64_t index) { currentSegmentIndex = index; }

    void viewDidLoad() override;
    void setNavigationBar();
    void setSegmentController();
    // The title's colour again after a skin switch.
    void createView(const platform::Rect& frame) override;

    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void messageDeleteAction(platform::ui::Button& sender);

    void addXinGuMoreView();
    void addGongGaoMoreView();
    void addHuoDongMoreView();
    void deleteXinGuMoreView();
    void deleteGongGaoMoreView();
    const std::shared_ptr<platform::ui::View>& xgRoundView();
    const std::shared_ptr<platform::ui::View>& ggRoundView();
    const std::shared_ptr<platform::ui::View>& hdRoundView();

    std::shared_ptr<NUV_SegmentedControlView> segmentView_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> breakLineSegToScrView_;
    std::shared_ptr<UQ_MeMessageXGController> xiGuDetailController;
    std::shared_ptr<UQ_MeMessageGGController> ggDetailController;
    std::shared_ptr<UQ_MeMessageHDController> hdDetailController;
    std::shared_ptr<platform::ui::Button> deleteButton;

    // The list and the dot of a tab (0 to 2); null outside.
    std::shared_ptr<MessageListScreen> listAt(int64_t index) const;
    std::shared_ptr<platform::ui::View> roundViewAt(int64_t index);

protected:
    UQ_MeMessageCenterController() = default;

private:
    void colourTitle();
    void showDot(int64_t index);
    void removeDot(int64_t index);

    std::array<std::shared_ptr<platform::ui::View>, kTabCount> roundViews_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
};
