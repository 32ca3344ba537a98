/*
 * Feeds three replies to F10ListRows, which makes the sections and the height. Every setter
 * replaces one reply and reloads, and a reply not yet set reaches guDong as null.
 */
#include "f10/lists/NUV_GuDongList.h"

#include "f10/replies/NUV_StockF10GBQKRes.h"
#include "f10/replies/NUV_StockF10GDYJRes.h"
#include "f10/replies/NUV_StockF10JJCGRes.h"

void NUV_GuDongList::setGbqkData(const std::shared_ptr<NUV_StockF10GBQKRes>& data) {
    gbqkData_ = data;
    reloadSections();
}

void NUV_GuDongList::setGdyjData(const std::shared_ptr<NUV_StockF10GDYJRes>& data) {
    gdyjData_ = data;
    reloadSections();
}

void NUV_GuDongList::setJjcgData(const std::shared_ptr<NUV_StockF10JJCGRes>& data) {
    jjcgData_ = data;
    reloadSections();
}

std::vector<F10ListSection> NUV_GuDongList::sections() const {
    return F10ListRows::guDong(gbqkData_.get(), gdyjData_.get(), jjcgData_.get(), bounds().size.width);
}

double NUV_GuDongList::contentHeight() {
    // Counts news2Array only; news1Array adds nothing to the height. With no reply or no rows the
    // count is 0.
    const size_t holders = gdyjData_ && gdyjData_->news2Array ? gdyjData_->news2Array->size() : 0;
    const size_t funds = jjcgData_ && jjcgData_->newsArray ? jjcgData_->newsArray->size() : 0;
    return F10ListRows::guDongHeight(holders, funds);
}
