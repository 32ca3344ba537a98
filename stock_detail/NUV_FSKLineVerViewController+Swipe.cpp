// Swiping to the previous or next stock of the opening list, and the first-use guide that shows how.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

void NUV_FSKLineVerViewController::installSwipeRecognizer() {}

void NUV_FSKLineVerViewController::panRecognizer(platform::ui::PanGestureRecognizer&) {}

void NUV_FSKLineVerViewController::singleTapGestureCaptured(platform::ui::TapGestureRecognizer&) {}

void NUV_FSKLineVerViewController::StockDetailOperateGuideViewDismiss() {}

void NUV_FSKLineVerViewController::showOperateGuideIfDue() {}

void NUV_FSKLineVerViewController::removeOperateGuide() {}
