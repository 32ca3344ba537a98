/*
 * Keeps three replies and turns them into list sections and a total height through F10ListRows.
 * Each setter stores its reply and calls reloadSections, so the replies can be set in any order;
 * sections() passes null for one still unset.
 */
#include "f10/lists/NUV_GaiKuangList.h"

#include "f10/replies/NUV_StockF10FHSPRes.h"
#include "f10/replies/NUV_StockF10GSGKRes.h"
#include "f10/replies/NUV_StockF10ZYGCRes.h"

void NUV_GaiKuangList::setGsgkData(const std::shared_ptr<NUV_StockF10GSGKRes>& data) {
    gsgkData_ = data;
    reloadSections();
}

void NUV_GaiKuangList::setZygcData(const std::shared_ptr<NUV_StockF10ZYGCRes>& data) {
    zygcData_ = data;
    reloadSections();
}

void NUV_GaiKuangList::setFhspData(const std::shared_ptr<NUV_StockF10FHSPRes>& data) {
    fhspData_ = data;
    reloadSections();
}

std::vector<F10ListSection> NUV_GaiKuangList::sections() const {
    return F10ListRows::gaiKuang(gsgkData_.get(), zygcData_.get(), fhspData_.get(), bounds().size.width);
}

double NUV_GaiKuangList::contentHeight() {
    // Stored before the total, which takes it as an argument.
    fZYYWRowHeight_ = F10ListRows::mainBusinessRowHeight(gsgkData_.get(), bounds().size.width);
    // A null reply or an unset newsArray counts as 0 rows.
    auto count = [](const auto& data) { return data && data->newsArray ? data->newsArray->size() : 0; };
    return F10ListRows::gaiKuangHeight(count(zygcData_), count(fhspData_), fZYYWRowHeight_);
}
