/*
 * Puts three message lists side by side in a paging scroll view under a segmented bar, and marks
 * tabs with dots. viewDidLoad sets the navigation bar, then setSegmentController builds the bar,
 * the scroll view and the lists. Bar and pages steer one another: segmentedControl moves the
 * scroll view, and scrollViewDidScroll selects the tab nearest to the offset. A list reports
 * further messages through its block, which can lead to showDot, and segmentedControl takes the
 * dot of its tab away. The delete button hands over to the selected list.
 */
#include "messages/centre/UQ_MeMessageCenterController.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "messages/centre/MessageCentreLayout.h"
#include "messages/centre/UQ_MeMessageGGController.h"
#include "messages/centre/UQ_MeMessageHDController.h"
#include "messages/centre/UQ_MeMessageXGController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <string>
#include <vector>

APP_REGISTER_CLASS(UQ_MeMessageCenterController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr double kDotSize = 6;
constexpr double kDotY = 5;
// Where each tab's dot sits: this share of the screen's width, plus 20 points.
constexpr double kDotShare[] = {0.25, 0.5, 0.75};

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// The order is shared: listAt, kDotShare, roundViews_ and the add and delete methods at the end
// use the same indexes, so a tab moved here must move there too.
std::vector<std::string> tabTitles() { return {"新股", "公告", "消息"}; }

} // namespace

void UQ_MeMessageCenterController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setNavigationBar();
    setSegmentController();
}

void UQ_MeMessageCenterController::setNavigationBar() {
    auto title = ui::Label::create(Rect(0, 0, 100, 44));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setText("我的消息");
    title->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(16)));
    navigationItem()->setTitleView(title);
    titleLabel_ = title;
    colourTitle();

    deleteButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    deleteButton->setFrame(Rect(0, 0, 16, 16));
    UQ_Skin::uq_setImageCollector(
        *deleteButton,
        UQ_SkinCollector::skinCollectorWithCollectorKey("Me_MessageCenter_delete", UQ_SkinResolverTypeImage),
        ui::ControlStateNormal);
    deleteButton->addTarget(sharedAs<UQ_MeMessageCenterController>(),
                            &UQ_MeMessageCenterController::messageDeleteAction, ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(deleteButton));
}

void UQ_MeMessageCenterController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // The title's colour is set directly, not through a collector as the segmented bar's colours
    // are, so it is applied again when createView runs.
    colourTitle();
}

void UQ_MeMessageCenterController::colourTitle() {
    // The bar below is the base screens' plain one: its title colour, which both skins keep readable on it.
    if (titleLabel_) titleLabel_->setTextColor(NUV_Skin::color(kTitleColour).value_or(platform::Color::blackColor()));
}

void UQ_MeMessageCenterController::setSegmentController() {
    const double w = view()->frame().size.width;
    auto self = sharedAs<UQ_MeMessageCenterController>();

    segmentView_ = NUV_SegmentedControlView::create(
        Rect(0, -0.5, w, design_scale::scaled(35) + 1), tabTitles(), 0, 0, platform::Color::clearColor(),
        std::static_pointer_cast<NUV_SegmentedControlViewDelegate>(self), 0, 3);
    segmentView_->segmentDirection = 1;
    segmentView_->segmentType = 1;
    segmentView_->reSetViewTitle(tabTitles());
    segmentView_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    segmentView_->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    segmentView_->setSegmentControlButtonBackColor(colour("HangQing_SegBackColor_Sel"),
                                                   colour("HangQing_SegBackColor_Nol"));
    segmentView_->setSegmentControlButtonFontColor(colour("HangQing_FontColor_SegmentSel"),
                                                   colour("HangQing_FontColor_SegmentNor"));
    segmentView_->isShowBottomLine = true;
    view()->addSubview(segmentView_);

    const Rect bar = segmentView_->frame();
    breakLineSegToScrView_ = ui::View::create(Rect(0, bar.maxY(), w, 1));
    UQ_Skin::setUq_backgroundColorCollector(*breakLineSegToScrView_, colour("HangQing_Color_SegmentControlBottomLine"));
    view()->addSubview(breakLineSegToScrView_);

    // With scaled(35) at 35 the bar ends at 35.5, the break line at 36.5 and the pages start at
    // 37.5; on a 375 x 812 screen outside a call that leaves 812 - 44 - 44 - 37.5 = 686.5 for
    // them.
    const double top = breakLineSegToScrView_->frame().maxY() + 1;
    const double height =
        ui::Screen::main().bounds().size.height - message_centre_layout::statusBarAllowance() - 44 - top;
    scrollView_ = ui::ScrollView::create(Rect(0, top, w, height));
    scrollView_->setContentMode(ui::ContentMode::Center);
    scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(NUV_Skin::color("HangQing_BackColor_ListTable"));
    scrollView_->setContentSize({ui::Screen::main().bounds().size.width * double(kTabCount), height});
    view()->addSubview(scrollView_);

    // Done once scrollView_ exists, so that a segmentedControl call this may lead to has something
    // to move.
    segmentView_->setSegmentControlSelectIndex(currentSegmentIndex);

    xiGuDetailController = UQ_MeMessageXGController::create();
    ggDetailController = UQ_MeMessageGGController::create();
    hdDetailController = UQ_MeMessageHDController::create();
    // The centre holds the lists and a list holds its block: a strong pointer captured there would
    // close a cycle and keep them alive.
    std::weak_ptr<UQ_MeMessageCenterController> weak = self;
    for (int64_t index = 0; index < kTabCount; ++index) {
        auto list = listAt(index);
        addChildViewController(list);
        const platform::Size area = scrollView_->frame().size;
        // At a width of 375 the lists start at 0, 375 and 750, the offsets segmentedControl
        // computes for the same indexes.
        list->view()->setFrame(Rect(double(index) * area.width, 0, area.width, area.height));
        scrollView_->addSubview(list->view());
        list->block = [weak, index](bool more) {
            auto centre = weak.lock();
            if (!centre || !more || index == centre->currentSegmentIndex) return;
            centre->showDot(index);
        };
    }
}

std::shared_ptr<MessageListScreen> UQ_MeMessageCenterController::listAt(int64_t index) const {
    switch (index) {
    case 0: return xiGuDetailController;
    case 1: return ggDetailController;
    case 2: return hdDetailController;
    default: return nullptr;
    }
}

void UQ_MeMessageCenterController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    // Without animation the offset jumps straight to the page and does not pass the tabs in
    // between. For index 1 at a width of 375 it becomes 375, which scrollViewDidScroll maps back
    // to tab 1.
    if (scrollView_) scrollView_->setContentOffset({double(index) * scrollView_->frame().size.width, 0}, false);
    removeDot(index);
}

void UQ_MeMessageCenterController::scrollViewDidScroll(ui::ScrollView& scrolled) {
    if (!segmentView_ || &scrolled != scrollView_.get()) return;
    const double x = scrolled.contentOffset().x;
    const double w = view()->frame().size.width;
    // At w = 375 an offset under 187.5 is tab 0, one between 187.5 and 562.5 tab 1, and from 562.5
    // on tab 2. Exactly 187.5 matches no branch and leaves the selection as it is.
    if (x < w / 2)
        segmentView_->setSegmentControlSelectIndex(0);
    else if (x > w / 2 && x < 1.5 * w)
        segmentView_->setSegmentControlSelectIndex(1);
    else if (x >= 1.5 * w)
        segmentView_->setSegmentControlSelectIndex(2);
}

void UQ_MeMessageCenterController::messageDeleteAction(ui::Button&) {
    // Clearing needs an identifier, so a user without one is asked to register a phone number and
    // no list is reached.
    if (NUV_SettingManager::shareInstance()->sIdentifierId().empty()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string("请先注册手机号"));
        return;
    }
    if (auto list = listAt(segmentView_ ? segmentView_->nCurrSelectIndex : 0)) list->sendClearRequest();
}

std::shared_ptr<ui::View> UQ_MeMessageCenterController::roundViewAt(int64_t index) {
    if (index < 0 || index >= kTabCount) return nullptr;
    // A reference into the array, so that the assignment below fills the slot and later calls give
    // the same view.
    auto& dot = roundViews_[size_t(index)];
    if (!dot) {
        dot = ui::View::create(Rect(0, 0, kDotSize, kDotSize));
        dot->layer()->setCornerRadius(kDotSize / 2);
        dot->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(kDotColour));
    }
    return dot;
}

const std::shared_ptr<ui::View>& UQ_MeMessageCenterController::xgRoundView() {
    // Called for its effect: it fills the slot that is then returned by reference.
    roundViewAt(0);
    return roundViews_[0];
}

const std::shared_ptr<ui::View>& UQ_MeMessageCenterController::ggRoundView() {
    roundViewAt(1);
    return roundViews_[1];
}

const std::shared_ptr<ui::View>& UQ_MeMessageCenterController::hdRoundView() {
    roundViewAt(2);
    return roundViews_[2];
}

void UQ_MeMessageCenterController::showDot(int64_t index) {
    auto dot = roundViewAt(index);
    if (!dot || !segmentView_) return;
    const double w = view()->frame().size.width;
    // At a width of 375 the dots sit at x = 113.75, 207.5 and 301.25. One view is kept per tab, so
    // showing a dot again places the same one and adds no second.
    dot->setFrame(Rect(w * kDotShare[index] + 20, kDotY, kDotSize, kDotSize));
    segmentView_->addSubview(dot);
}

void UQ_MeMessageCenterController::removeDot(int64_t index) {
    // Looks at the slot itself and not through roundViewAt, which would create a dot just to
    // remove it. The view stays in roundViews_ for the next showDot.
    if (index < 0 || index >= kTabCount || !roundViews_[size_t(index)]) return;
    roundViews_[size_t(index)]->removeFromSuperview();
}

// These act whatever tab is open: the test against currentSegmentIndex is in the list's block, not
// in showDot.
void UQ_MeMessageCenterController::addXinGuMoreView() { showDot(0); }
void UQ_MeMessageCenterController::addGongGaoMoreView() { showDot(1); }
void UQ_MeMessageCenterController::addHuoDongMoreView() { showDot(2); }
void UQ_MeMessageCenterController::deleteXinGuMoreView() { removeDot(0); }
void UQ_MeMessageCenterController::deleteGongGaoMoreView() { removeDot(1); }
