#include "f10/lists/NUV_CaiWuList.h"

#include "f10/lists/NUV_CaiWuDelegate.h"
#include "f10/replies/NUV_StockF10CWXXRes.h"
#include "platform/ui/Control.h"

void NUV_CaiWuList::setListData(const std::shared_ptr<NUV_StockF10CWXXRes>& data) {
    listData_ = data;
    reloadSections();
}

std::vector<F10ListSection> NUV_CaiWuList::sections() const {
    return F10ListRows::caiWu(listData_.get(), bounds().size.width);
}

void NUV_CaiWuList::btnClick(platform::ui::Control& sender) {
    const auto titles = leftTitleArr();
    const int64_t index = sender.tag() - 100;
    if (index < 0 || index >= int64_t(titles.size())) return;
    auto delegate = caiWuDelegate.lock();
    if (delegate && delegate->respondsToShowMoreCaiWu()) delegate->showMoreCaiWu(titles[size_t(index)], index);
}
