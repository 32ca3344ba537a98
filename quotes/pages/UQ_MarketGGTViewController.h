#pragma once

#include "quotes/NUV_ZPDHeadViewDelegate.h"
#include "quotes/pages/NUV_BaseCollectionViewController.h"
#include "quotes/pages/NUV_GGTHeadViewDelegate.h"
#include "quotes/pages/UQ_HangQingGGTEDCollectionViewCellDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NUV_GGTHeadView;
class NUV_GGTTrdsesRes;
class NUV_SGTTrdsesRes;

// The Stock Connect page: the Shanghai connect's daily quota in a head view over the content, then the connect's
// five highest and five lowest change percentages in one section. The index section at the top is built but asked
// for nothing, so it stays empty under the head view. The timer refreshes it only in the connect's hours.
// Main thread only.
class UQ_MarketGGTViewController : public NUV_BaseCollectionViewController,
                                   public UQ_HangQingGGTEDCollectionViewCellDelegate,
                                   public NUV_GGTHeadViewDelegate,
                                   public NUV_ZPDHeadViewDelegate {
    APP_OBJECT(UQ_MarketGGTViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kIndexCellIdentifier = "hangqingCOllectionCellGGTZS";
    static constexpr const char* kQuotaCellIdentifier = "hangqingcollectionCellGGTED";
    static constexpr const char* kStockCellIdentifier = "hangqingCollectionCellGGTList";

    void viewDidLoad() override;
    void createDataArray() override;
    void viewWillDisappear(bool animated) override;
    void requestData() override;
    void handMovementRefresh() override;
    void autoRefresh() override;
    bool hasHeader(int64_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    void moreButtonClick(int64_t section) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    void requestAllData();
    void requestStockListData(int64_t market, int64_t productType, int64_t sortType, int64_t sortDirection,
                              int64_t requestCount);
    // Puts a ranking half in place and refills the section: the direction-1 half, then the direction-0 half.
    void handleResData(const std::string& market, bool direction, const std::vector<Row>& rows,
                       std::vector<Row>& objectData);
    void addGGTHeadView();
    void referGGTHeadView();

    void NUV_GGTHeadViewDidSelected(int64_t index) override;
    void NUV_HangQingGGTEDCollectionViewCellDidClick(const platform::IndexPath&) override {}
    void NUV_HangQingGGTEDTopViewDidClick(bool right) override;

    std::shared_ptr<NUV_GGTTrdsesRes> HGTTrdData;
    // Nothing fills these; the page shows the Shanghai connect only.
    std::shared_ptr<NUV_SGTTrdsesRes> SGTTrdData;
    std::vector<Row> hgtDownData;
    std::vector<Row> hgtUpData;
    std::vector<Row> sgtDownData;
    std::vector<Row> sgtUpData;
    std::shared_ptr<NUV_GGTHeadView> ggtHeadView;

    std::shared_ptr<NUV_MarketViewObject> sectionAt(int64_t section) const;

protected:
    UQ_MarketGGTViewController() = default;
};
