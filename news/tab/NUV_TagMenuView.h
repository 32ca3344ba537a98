#pragma once

#include "news/tab/NUV_TagHeaderDelegate.h"
#include "platform/ui/ReorderableCollectionViewDataSource.h"
#include "platform/ui/ReorderableCollectionViewDelegateFlowLayout.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class CollectionView;
} // namespace platform::ui
class NUV_TagModel;

// The channel editor as a full-screen overlay of two tag grids, the user's channels above the recommended ones.
// Not editing, a tap picks a channel and closes the overlay; editing, a tap moves a channel between the grids and
// the user's channels from the fifth on can be dragged to a new place (a drag turns editing on). Closing reports
// the pick, whether the user's list changed and both lists.
class NUV_TagMenuView : public platform::ui::View,
                        public platform::ui::ReorderableCollectionViewDataSource,
                        public platform::ui::ReorderableCollectionViewDelegateFlowLayout,
                        public NUV_TagHeaderDelegate {
    APP_OBJECT(NUV_TagMenuView, platform::ui::View)

public:
    using TagList = std::vector<std::shared_ptr<NUV_TagModel>>;
    // Whether a channel was picked, its place in the user's grid (-1 without), whether the user's list differs
    // from the one handed in, the user's list, the recommended list.
    using Completion = std::function<void(bool picked, int64_t selectIndex, bool changed, const TagList& selectedList,
                                          const TagList& unSelectedList)>;

    static constexpr double kTopHeaderHeight = 64;
    static constexpr double kAnimationDuration = 0.25;
    // A moved channel's cell is filled again this long after a tap moved it.
    static constexpr double kRefillDelay = 0.2;
    static constexpr const char* kCellID = "cellID";
    static constexpr const char* kHeaderID = "headView";

    ~NUV_TagMenuView() override;
    void initWithFrame(const platform::Rect& frame) override;

    const TagList& selectedList() const { return selectedList_; }
    // Also kept as handed in, to tell at closing whether the user changed it.
    void setSelectedList(const TagList& list);
    const TagList& unSelectedList() const { return unSelectedList_; }
    void setUnSelectedList(const TagList& list) { unSelectedList_ = list; }
    const TagList& recoderSelectList() const { return recoderSelectList_; }
    int64_t recoderSelectIndex = -1;
    bool isInEditing = false;
    const std::shared_ptr<platform::ui::View>& topHeaderView() const { return topHeaderView_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }

    void showInView(const std::shared_ptr<platform::ui::View>& view, Completion completion);
    // On the key window, or the first window when none is key.
    void showInWindowWithCompletion(Completion completion);
    void showAnimation();
    void dismiss();
    void sendCallBackBlock();
    void editButtonClick();
    // Whether the lists differ in length or in the text of some pair, walking both in order.
    static bool compareOldArray(const TagList& oldList, const TagList& newList);
    bool needShowCloseImageAtIndexPath(const platform::IndexPath& indexPath) const;
    // Where the channel would stand in the recommended list ordered by number (that list is left so ordered).
    int64_t getObjectInListIndex(const std::shared_ptr<NUV_TagModel>& model);
    void clickSelectedChannelInCollectionView(platform::ui::CollectionView& collectionView,
                                              const platform::IndexPath& indexPath);
    void clickUnSelectedChannelInCollectionView(platform::ui::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath);

    void layoutSubviews() override;

    // Grids.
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
    void collectionViewDidSelectItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> collectionViewLayoutSizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             platform::ui::CollectionViewLayout&,
                                                                             const platform::IndexPath&) override;
    std::optional<platform::EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(platform::ui::CollectionView&,
                                                                                   platform::ui::CollectionViewLayout&,
                                                                                   int64_t) override;
    std::optional<double> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&,
                                                                                  platform::ui::CollectionViewLayout&,
                                                                                  int64_t) override;
    std::optional<double>
    collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(platform::ui::CollectionView&,
                                                                 platform::ui::CollectionViewLayout&, int64_t) override;
    std::optional<platform::Size>
    collectionViewLayoutReferenceSizeForHeaderInSection(platform::ui::CollectionView&,
                                                        platform::ui::CollectionViewLayout&, int64_t) override;

    // Dragging.
    bool collectionViewCanMoveItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                              const platform::IndexPath& indexPath) override;
    void collectionViewLayoutDidBeginDraggingItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                                             platform::ui::CollectionViewLayout& layout,
                                                             const platform::IndexPath& indexPath) override;
    void collectionViewItemAtIndexPathDidMoveToIndexPath(platform::ui::CollectionView& collectionView,
                                                         const platform::IndexPath& from,
                                                         const platform::IndexPath& to) override;

    // The edit button of the first grid's header.
    void tagHeaderView(NUV_TagHeaderView& headerView, const std::string& clickedButtonTitle) override;

protected:
    NUV_TagMenuView();

private:
    TagList& listOf(int64_t section) { return section == 0 ? selectedList_ : unSelectedList_; }
    void refillLater(const platform::IndexPath& indexPath, const std::shared_ptr<NUV_TagModel>& model, bool withEditor);

    TagList selectedList_;
    TagList unSelectedList_;
    TagList recoderSelectList_;
    std::shared_ptr<platform::ui::View> topHeaderView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    Completion completion_;
};
