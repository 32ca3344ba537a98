#pragma once

#include "quotes/pages/NUV_BaseCollectionViewController.h"
#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCellDelegate.h"

#include <cstdint>
#include <memory>

// The sectors page of the market container: the five strongest industry, concept and region sectors, one block
// ranking per section. A row opens that sector's stocks; "more" opens the full sector ranking. Sections, rows and
// titles outlive skin and language switches. Main thread only.
class NUV_MarketBKViewController : public NUV_BaseCollectionViewController,
                                   public NUV_HangQingBanKuaiCollectionViewCellDelegate {
    APP_OBJECT(NUV_MarketBKViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kCellIdentifier = "hangqingCollectionCellBK";
    static constexpr int64_t kMarket = 3;
    static constexpr int64_t kRowCount = 5;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void createDataArray() override;

    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;
    void moreButtonClick(int64_t section) override;
    void NUV_HangQingBanKuaiCollectionViewCellDidClick(const platform::IndexPath& indexPath) override;

    void handMovementRefresh() override;
    // Only while Shanghai and Shenzhen trade: the page's pending requests are dropped, then asked again.
    void autoRefresh() override;
    void requestData() override;
    // One block ranking per section, closed ones too.
    void requestAllData();
    void requestHQSecondType(int64_t market, int64_t productType, int64_t sortType, int64_t sortDirection,
                             int64_t requestCount);
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

protected:
    NUV_MarketBKViewController() = default;

private:
    std::shared_ptr<NUV_MarketViewObject> sectionAt(int64_t section) const;
};
