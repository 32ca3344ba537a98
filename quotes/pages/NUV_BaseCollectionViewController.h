#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "quotes/NUV_BaseHangQingHomeViewController.h"
#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCellDelegate.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeaderDelegate.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCellDelegate.h"
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCellDelegate.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCellDelegate.h"
#include "quotes/pages/NUV_MarketViewObject.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class Image;
}
namespace platform::ui {
class CollectionView;
}
class UQ_SkinCollector;

// The base of the grid-shaped market pages: a collection view of sections, each with a 40-point header that opens
// and closes it and a "more" button, laid out by the market flow layout. Pages fill dataArr_ and answer the grid
// through the hooks below; the base keeps which sections are closed (for the page's life, never stored), counts the
// page's outstanding replies, ends the pull-to-refresh and opens the stock detail screen from a stock or index
// cell. The base sends no request itself. Main thread only.
class NUV_BaseCollectionViewController : public NUV_BaseHangQingHomeViewController,
                                         public platform::ui::CollectionViewDataSource,
                                         public platform::ui::CollectionViewDelegateFlowLayout,
                                         public NUV_HangQingCollectionViewHeaderDelegate,
                                         public NUV_HangQingGGTCollectionViewCellDelegate,
                                         public NUV_HangQingZhiShuCollectionViewCellDelegate,
                                         public NUV_HangQingHangYeCollectionViewCellDelegate,
                                         public NUV_FSKLineVerViewControllerDelegate {
    APP_OBJECT(NUV_BaseCollectionViewController, NUV_BaseHangQingHomeViewController)

public:
    using Row = NUV_MarketViewObject::Row;
    // A section of the page: its descriptor, or a plain list of rows.
    using Section = std::variant<std::shared_ptr<NUV_MarketViewObject>, std::vector<Row>>;

    static constexpr const char* kCellReuseIdentifier = "BaseCellResueIdent";
    static constexpr const char* kHeaderReuseIdentifier = "CollectHeader";
    // A section's header carries this plus the section number as its tag.
    static constexpr int64_t kHeaderTagBase = 3892;

    void viewDidLoad() override;
    // The base's build: the header images, createDataArray and the titles; a rebuild reloads the grid.
    void createView(const platform::Rect& frame) override;

    // Hooks -----------------------------------------------------------------------------------------------------
    virtual void createDataArray() {}
    virtual int64_t numberOfSections();
    // Without a section list 3 for section 0 and 8 for the others; else the section's rows.
    virtual int64_t numberOfItemsInSection(int64_t section);
    // A plain empty cell here; pages answer their own (and an empty cell for a row the section no longer has).
    virtual std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView);
    virtual platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath);
    // Stock ranking sections stand their cells 0.5 apart (except in skin 3); others have none.
    virtual platform::EdgeInsets insetForSectionAtIndex(int64_t section);
    virtual bool hasHeader(int64_t section);
    // Whether the section starts open.
    virtual bool haveExpand(int64_t section);
    virtual bool hasMoreButton(int64_t section);
    virtual std::vector<std::string> headerText();
    // After a header tap toggled the section; bExpand is true when it has just opened.
    virtual void headerViewDidClick(int64_t section, bool bExpand);
    virtual void moreButtonClick(int64_t section);
    virtual void didSelectItemAtIndexPath(const platform::IndexPath& indexPath);
    // An industry tile was tapped: pushes the industry's stock list from the ranking lists' factory (market 3,
    // type 0, change % descending, from row 0, the sector's code), titled with the sector's name.
    virtual void openIndustryStockList(const std::shared_ptr<protobuf::blockRank_repeated>& row);

    // Operations ------------------------------------------------------------------------------------------------
    void refreshAction();
    void endRefresh();
    // Shows the grid, then reloads it on the main queue (after the running reply handler has filled the rows).
    void reloadCollectionView();
    // Forgets the outstanding count, ends the pull-to-refresh, stops the indicator and cancels the requests.
    void cancelRequest() override;
    // Each lowers the count; the base screen's handling (or only the indicator's stop, for a failure) runs once
    // it reaches 0; failures end the pull-to-refresh at once. A failed page shows no message and keeps its rows.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // The rows of a section: its descriptor's last reply or the list itself; none for a section that is not there.
    std::vector<Row> rowsOfSection(int64_t section) const;
    bool isSectionClosed(int64_t section) const;

    std::string statusBarTipsSuccessString() const;
    std::string statusBarTipsFailedString() const;

    // Header and cell delegates.
    void NUV_HangQingCollectionViewHeaderDidTouch(NUV_HangQingCollectionViewHeader& header) override;
    void NUV_HangQingCollectionViewHeaderButtonDidTouch(NUV_HangQingCollectionViewHeader& header) override;
    void NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath& indexPath) override;
    void NUV_HangQingZhiShuCollectionViewCellDidClick(const platform::IndexPath& indexPath) override;
    void NUV_HangQingHangYeCollectionViewCellDidClick(const platform::IndexPath& indexPath) override;

    // The stock detail screen's delegate: the swipe to the neighbouring stock of the same section, and the back
    // button, which returns below the first detail screen of the stack (to the root when that one is the root).
    bool respondsToTranslation() const override { return true; }
    void translationWithCurrentStockData(const std::shared_ptr<protobuf::stock_details_data>& record, bool direction,
                                         const platform::IndexPath& indexPath) override;
    bool respondsToNavItemClickBack() const override { return true; }
    void navItemClickBack() override;
    using NUV_BaseHangQingHomeViewController::navItemClickBack;

    // The collection view's questions, answered through the hooks.
    int64_t numberOfSectionsInCollectionView(platform::ui::CollectionView& collectionView) override;
    int64_t collectionViewNumberOfItemsInSection(platform::ui::CollectionView& collectionView,
                                                 int64_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                         const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView>
    collectionViewViewForSupplementaryElementOfKind(platform::ui::CollectionView& collectionView,
                                                    const std::string& kind,
                                                    const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> collectionViewLayoutSizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             platform::ui::CollectionViewLayout&,
                                                                             const platform::IndexPath& p) override;
    std::optional<platform::EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(platform::ui::CollectionView&,
                                                                                   platform::ui::CollectionViewLayout&,
                                                                                   int64_t section) override;
    std::optional<double> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&,
                                                                                  platform::ui::CollectionViewLayout&,
                                                                                  int64_t section) override;
    std::optional<double> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, int64_t section) override;
    std::optional<platform::Size>
    collectionViewLayoutReferenceSizeForHeaderInSection(platform::ui::CollectionView&,
                                                        platform::ui::CollectionViewLayout&, int64_t section) override;
    bool collectionViewShouldSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::IndexPath&) override {
        return true;
    }
    void collectionViewDidSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                const platform::IndexPath& indexPath) override;

    bool bCanExpanding = false;
    // Set before loading for a page without pull-to-refresh.
    bool bHidePullRefresh = false;
    std::shared_ptr<platform::Image> headImageExpanding;
    std::shared_ptr<UQ_SkinCollector> headMoreButtonImg;

    const std::shared_ptr<platform::ui::CollectionView>& hangQingCollectionView() const {
        return hangQingCollectionView_;
    }
    int64_t requestCount() const { return nReqCount_; }

protected:
    NUV_BaseCollectionViewController() = default;

    // Pushes the stock detail screen for a quote row of the tapped cell; nothing for a row that is not there.
    void openStockDetail(const platform::IndexPath& indexPath);

    std::shared_ptr<platform::ui::CollectionView> hangQingCollectionView_;
    std::vector<Section> dataArr_;
    std::vector<std::string> headerTitle_;
    int64_t nReqCount_ = 0;
    std::vector<int64_t> unExpandingSectionIndexs_;
    std::vector<int64_t> clickedArr_;
    std::string cellReuseIdentifier;
};
