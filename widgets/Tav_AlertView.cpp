#include "widgets/Tav_AlertView.h"

#include "new_shares/Tav_UpxgAlertMiddleView.h"
#include "widgets/DesignScale.h"

using design_scale::scaled;

platform::Size Tav_AlertView::listSize(size_t itemCount) {
    const double width = design_scale::screenWidth() - scaled(100);
    if (itemCount <= 2) return {width, scaled(85)};
    if (itemCount <= 6) return {width, Tav_UpxgAlertMiddleView::kRowHeight * double(itemCount)};
    return {width, scaled(250)};
}

std::shared_ptr<Tav_UpxgAlertMiddleView> Tav_AlertView::createListView(const std::vector<NewShareItem>& items) {
    auto list = Tav_UpxgAlertMiddleView::create();
    const platform::Size size = listSize(items.size());
    list->createUpgradeAlertMiddleView(platform::Rect{0, 0, size.width, size.height}, items);
    return list;
}
