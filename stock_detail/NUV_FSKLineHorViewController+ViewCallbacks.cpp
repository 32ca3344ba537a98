// What the charts and the header tell the landscape chart screen: the way back to portrait, the cross lines, the
// indicator the K-line chart shows, the side panels' taps and the moving-average settings.
#include "stock_detail/NUV_FSKLineHorViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "me/UQ_MeSysSettingKLineHorViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace ui = platform::ui;

// Carries what the header, charts and side panels report to the rest of the screen. The close
// callbacks and the tap callbacks, the latter only for value 1 with bChange set, meet in
// changeToVerticalView. The two touch callbacks keep bTouching_ and the header in step, and the
// side panel taps go through wdmxSegment_ rather than moving the panels themselves.
void NUV_FSKLineHorViewController::changeToVerticalView() {
    if (auto window = view()->window()) {
        auto transition = ui::Transition::animation();
        transition->duration = 0.5;
        transition->timingFunction = ui::MediaTimingFunction::EaseInEaseOut;
        transition->type = "push";
        transition->subtype = "fromLeft";
        window->layer()->addAnimation(transition, "transition");
    }
    // Not animated, because the transition on the window's layer already supplies the movement.
    dismissViewControllerAnimated(false, [] {});
}

void NUV_FSKLineHorViewController::clickCloseView() { changeToVerticalView(); }

void NUV_FSKLineHorViewController::NUV_KLineHorTopLabelViewDidClickCloseBtn() { changeToVerticalView(); }

void NUV_FSKLineHorViewController::fsViewHandleTapFromRecognizer(int orientation, bool bChange) {
    if (orientation == 1 && bChange) changeToVerticalView();
}

void NUV_FSKLineHorViewController::KLineViewHandleTapFromRecognizer(int mode, bool bChange) {
    if (mode == 1 && bChange) changeToVerticalView();
}

void NUV_FSKLineHorViewController::changeTouchFSToSelectFSDataIndex(int64_t index, bool bTouch) {
    bTouching_ = bTouch;
    topLabelInforView_->setIsCorss(bTouch);
    topLabelInforView_->setCurrSelectIndex(bTouch ? index : 100000, false);
}

void NUV_FSKLineHorViewController::KLineViewTouchDataIndex(int64_t index, bool bTouching) {
    // Both columns lie over the chart's right edge, so they give way while a bar is being touched
    // and return afterwards.
    optionControlFQ_->setHidden(bTouching);
    optionControl_->setHidden(bTouching);
    topLabelInforView_->setIsCorss(bTouching);
    bTouching_ = bTouching;
    topLabelInforView_->setCurrSelectIndex(bTouching ? index : 100000, true);
}

void NUV_FSKLineHorViewController::KLineChangeZhiBiaoAndCurrentZhiBiao(int64_t position) {
    optionControl_->setSelectIndex(position);
}

// A tap on one panel selects the other one's segment; segmentedControl then brings that panel to
// the front.
void NUV_FSKLineHorViewController::clickBuySellFiveRangeView() { wdmxSegment_->setSegmentControlSelectIndex(1); }

void NUV_FSKLineHorViewController::clickFenBiView() { wdmxSegment_->setSegmentControlSelectIndex(0); }

void NUV_FSKLineHorViewController::SetButtonClick() {
    UQ_BaiduManager::setBaiduEventWithLogString("market005", "MA均线设置");
    auto settings = UQ_MeSysSettingKLineHorViewController::create();
    // maSettings_ keeps the settings screen, and that screen keeps the block; a strong pointer
    // here would close an ownership cycle.
    std::weak_ptr<NUV_FSKLineHorViewController> weak = sharedAs<NUV_FSKLineHorViewController>();
    settings->setBlock([weak] {
        if (auto self = weak.lock()) self->handMovementRefresh();
    });
    addChildViewController(settings);
    view()->addSubview(settings->view());
    settings->view()->setFrame(view()->bounds());
    maSettings_ = settings;
}
