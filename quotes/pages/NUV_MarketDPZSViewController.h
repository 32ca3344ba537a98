#pragma once

#include "quotes/pages/NUV_BaseCollectionViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The indices page of the market container: the main and the other indices as tiles, both sections fed by one
// selected-stocks request for all their codes, followed by the futures-index request. The sections shown are made
// from the request list on every reply, so a tile always sits in table order. Headers neither collapse nor carry
// "more". Main thread only.
class NUV_MarketDPZSViewController : public NUV_BaseCollectionViewController {
    APP_OBJECT(NUV_MarketDPZSViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kCellIdentifier = "DaPanZhiShuCollectionCell";
    static constexpr int64_t kMarket = 3;
    // Every index of both sections in one reply.
    static constexpr int64_t kIndexCount = 12;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    bool hasMoreButton(int64_t section) override;
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;

    void handMovementRefresh() override;
    // Only while Shanghai and Shenzhen trade: the page's pending requests are dropped, then asked again.
    void autoRefresh() override;
    void requestData() override;
    void requestAllData();
    // Asks the codes with their markets (the market argument is not sent), then the futures index.
    void requestZiXuanType(int64_t market, const std::optional<std::string>& codes,
                           const std::optional<std::string>& markets, int64_t sortType, int64_t sortDirection);
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    // No status-bar tips on this page.
    std::string statusBarTipsSuccessString() const { return {}; }
    std::string statusBarTipsFailedString() const { return {}; }

    // The sections the page asks for, built once.
    const std::vector<std::shared_ptr<NUV_MarketViewObject>>& requestList() const { return reqDataArr_; }

protected:
    NUV_MarketDPZSViewController() = default;

private:
    void showRequestedSections();

    std::vector<std::shared_ptr<NUV_MarketViewObject>> reqDataArr_;
};
