#pragma once

#include "quotes/pages/NUV_BaseCollectionViewController.h"

#include <cstdint>
#include <memory>

// The NEEQ page: five short rankings (five rows each, change % descending) of the NEEQ market's groups. The first
// two sections start open and are asked on every refresh; the others are asked once each time they are opened. The
// app timer does not refresh this page. Main thread only.
class NUV_MarketGZViewController : public NUV_BaseCollectionViewController {
    APP_OBJECT(NUV_MarketGZViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kCellIdentifier = "hangqingCollectionCellGGList";
    static constexpr int64_t kMarket = 4;
    static constexpr int64_t kRows = 5;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void createDataArray() override;
    bool hasHeader(int64_t section) override;
    bool haveExpand(int64_t section) override;
    void headerViewDidClick(int64_t section, bool bExpand) override;
    void moreButtonClick(int64_t section) override;
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;
    void requestData() override;
    void handMovementRefresh() override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    void requestAllData();
    void requestData(int64_t productType, int64_t sortType, int64_t sortDirection, int64_t requestCount);

    std::shared_ptr<NUV_MarketViewObject> sectionAt(int64_t section) const;

protected:
    NUV_MarketGZViewController() = default;
};
