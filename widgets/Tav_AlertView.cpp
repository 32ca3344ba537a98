#include "widgets/Tav_AlertView.h"

#include "new_shares/NewShareItem.h"
#include "new_shares/Tav_UpxgAlertMiddleView.h"
#include "platform/core/LaunchScope.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"

using design_scale::scaled;

namespace {

// The delegate of the latest new-share alert; one per launch.
struct LastNewShareAlertDelegate {
    std::shared_ptr<NUV_AlertViewDelegate> delegate;
};

} // namespace

// By the screen's own width, as the alert sizes the panel the list goes into: on a screen turned on its side a list
// sized by the portrait width would run past the panel's edge.
platform::Size Tav_AlertView::listSize(size_t itemCount) {
    using design_scale::screenScaled;
    const double width = design_scale::screenWidth() - screenScaled(100);
    if (itemCount <= 2) return {width, screenScaled(85)};
    if (itemCount <= 6) return {width, Tav_UpxgAlertMiddleView::kRowHeight * double(itemCount)};
    return {width, screenScaled(250)};
}

std::shared_ptr<Tav_UpxgAlertMiddleView> Tav_AlertView::createListView(const std::vector<NewShareItem>& items) {
    auto list = Tav_UpxgAlertMiddleView::create();
    const platform::Size size = listSize(items.size());
    list->createUpgradeAlertMiddleView(platform::Rect{0, 0, size.width, size.height}, items);
    return list;
}

std::shared_ptr<HOLV_AlertView> Tav_AlertView::createAlertViewWithImageName(
    const std::string& imageName, double imageOriginY, const std::vector<NewShareItem>& texts,
    const std::string& mainTitle, const std::string& subTitle, const std::string& leftButton,
    const std::string& rightButton, int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto alert = HOLV_AlertView::initLabelAlertViewWithTopImage(imageName, imageOriginY, mainTitle, subTitle,
                                                                createListView(texts), leftButton, rightButton);
    showNewShareAlert(*alert, tag, delegate);
    return alert;
}

void Tav_AlertView::showNewShareAlert(NUV_AlertView& alert, int64_t tag,
                                      const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    alert.bAscend = true;
    alert.alertViewShow();
    alert.setNuvAlertDelegate(delegate);
    alert.setTag(tag);
    platform::LaunchScope::shared<LastNewShareAlertDelegate>()->delegate = delegate;
}
