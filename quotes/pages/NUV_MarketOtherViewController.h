#pragma once

#include "platform/core/Value.h"
#include "quotes/pages/NUV_BaseCollectionViewController.h"
#include "shell/RouterMessages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_HangQingOtherItem;

// The other-markets page of the market container: a grid of named buttons in groups, one per market or product
// without a page of its own, all from the page configuration. A tap opens that market's ranking list (the
// reverse-repo list for repos), or for the indices key the screen the configuration names. It also carries out
// the home shortcuts' jumps the container hands on. It asks for no quotes. Main thread only.
class NUV_MarketOtherViewController : public NUV_BaseCollectionViewController {
    APP_OBJECT(NUV_MarketOtherViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kCellIdentifier = "hangqingCollectionCellOther";
    static constexpr const char* kGroupsPanel = "NUV_HangQingOther_FunctionList";
    static constexpr const char* kMoreGroupsPanel = "NUV_HangQingOther_QingHuoFunctionList";
    static constexpr const char* kScreensPanel = "NUV_HangQingOther_FunctionList1";
    static constexpr const char* kIndicesKey = "UQ_DaPan_ZS";
    static constexpr int64_t kJumpMessage = router_messages::kMsgHangQing;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    // Builds the sections and their header titles from the configuration.
    void itemsArr();
    int64_t numberOfSections() override;
    int64_t numberOfItemsInSection(int64_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(int64_t section) override;
    bool hasHeader(int64_t section) override;
    std::optional<double> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&,
                                                                                  platform::ui::CollectionViewLayout&,
                                                                                  int64_t section) override;
    std::optional<double> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, int64_t section) override;
    void didSelectItemAtIndexPath(const platform::IndexPath& indexPath) override;

    // Opens the ranking list of an item: nothing for Hong Kong, the repo list for repos, else the stock list.
    void pushItemFuncation(const NUV_HangQingOtherItem& item);
    void reciveData(const platform::Value& data, int64_t msgID) override;
    void dealWithShortMenuJumpSubFun();

    const std::vector<std::vector<std::shared_ptr<NUV_HangQingOtherItem>>>& sections() const { return items_; }

protected:
    NUV_MarketOtherViewController() = default;

private:
    void openIndicesScreen(const NUV_HangQingOtherItem& item);

    std::vector<std::vector<std::shared_ptr<NUV_HangQingOtherItem>>> items_;
    // A jump from a home shortcut, held until the sections exist.
    std::optional<platform::Value> jumpData_;
    int64_t jumpMsgID_ = 0;
    bool bJumpWaitsForView_ = false;
};
