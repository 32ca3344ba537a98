#include "platform/ui/CollectionReusableView.h"

namespace platform::ui {

std::shared_ptr<CollectionReusableView> CollectionReusableView::create(const Rect& frame) {
    auto view = std::make_shared<CollectionReusableView>();
    view->initWithFrame(frame);
    return view;
}

} // namespace platform::ui
