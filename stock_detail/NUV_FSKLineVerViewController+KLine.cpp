// What the K-line chart tells the detail screen: a tap into landscape, the cross line, the price adjustment and
// the moving-average settings.
#include "stock_detail/NUV_FSKLineVerViewController.h"

void NUV_FSKLineVerViewController::KLineViewHandleTapFromRecognizer(int, bool) {}

void NUV_FSKLineVerViewController::KLineViewTouchDataIndex(int64_t, bool) {}

void NUV_FSKLineVerViewController::KLineViewFuQuanButtonSelectIndex(int64_t) {}

void NUV_FSKLineVerViewController::SetButtonClick() {}
