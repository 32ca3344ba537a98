// The toolbar at the bottom of the detail screen and what its buttons do, the screenshot share, and the quote
// panel's expansion under the mask.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "platform/ui/ScrollView.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/StockToolBarKind.h"

std::vector<int64_t> NUV_FSKLineVerViewController::getStockInfoToolBarTagArray() const {
    return ::getStockInfoToolBarTagArray(
        StockToolBarKind{bIndexType_, bIndexType_HGT_, bIndexType_SGT_, bTypeRZRQ_, bRZRQStatus_});
}

std::shared_ptr<NUV_StockInfoToolBar> NUV_FSKLineVerViewController::createToolView() { return nullptr; }

void NUV_FSKLineVerViewController::referToolView() {
    if (toolView_) toolView_->removeFromSuperview();
    toolView_ = createToolView();
    if (!toolView_) return;
    view()->addSubview(toolView_);
    placeToolView();
    if (mengbanView_) view()->bringSubviewToFront(mengbanView_.get());
}

void NUV_FSKLineVerViewController::shareWithType(int64_t) {}

void NUV_FSKLineVerViewController::NUV_StockInfoToolBarDidClick(const std::shared_ptr<NUV_ToolBarItem>&) {}

void NUV_FSKLineVerViewController::registerViewControllerComplete() {}

void NUV_FSKLineVerViewController::NUV_StockInformationViewDidClick(bool expanded) {
    // The mask lies under the expanded panel and stops the page scrolling until a tap collapses it.
    if (mengbanView_) mengbanView_->setHidden(!expanded);
    if (backScrollView_) backScrollView_->setScrollEnabled(!expanded);
}
