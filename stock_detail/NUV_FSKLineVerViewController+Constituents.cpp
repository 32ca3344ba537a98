// The index constituents under the chart of an index: the ranking reply into rows, the cells, their taps, and this
// screen as the delegate of a constituent's detail screen.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "quote.pb.h"

int64_t NUV_FSKLineVerViewController::collectionViewNumberOfItemsInSection(platform::ui::CollectionView&, int64_t) {
    return int64_t(cfgDataArr_.size());
}

platform::Size NUV_FSKLineVerViewController::sizeForItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                                                    const platform::IndexPath&) {
    return {collectionView.frame().size.width, 53};
}

std::shared_ptr<platform::ui::CollectionViewCell>
NUV_FSKLineVerViewController::collectionViewCellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                   const platform::IndexPath&) {
    return nullptr;
}

void NUV_FSKLineVerViewController::NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath&) {}

void NUV_FSKLineVerViewController::takeStockRankReply(const protobuf::multi_stockRank_rep&) {}

bool NUV_FSKLineVerViewController::respondsToTranslation() const { return false; }

void NUV_FSKLineVerViewController::translationWithCurrentStockData(const std::shared_ptr<protobuf::stock_details_data>&,
                                                                   bool, const platform::IndexPath&) {}

bool NUV_FSKLineVerViewController::respondsToNavItemClickBack() const { return false; }

void NUV_FSKLineVerViewController::navItemClickBack() {}
