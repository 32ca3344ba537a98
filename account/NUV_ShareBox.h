#pragma once

#include "account/NUV_ShareItem.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class CollectionView;
class Control;
} // namespace platform::ui

// The bottom sheet through which a screen asks where to share: a dimmed area over a collection view of one section
// with the targets between a header and a cancel footer, 0.28 of the panel high. It reports the chosen target's
// panel type to the caller's block and closes; the caller does the sharing. Callers keep no reference: the window
// holds the panel while it shows. Main thread only.
class NUV_ShareBox : public platform::ui::View,
                     public platform::ui::CollectionViewDataSource,
                     public platform::ui::CollectionViewDelegateFlowLayout {
    APP_OBJECT(NUV_ShareBox, platform::ui::View)

public:
    // Panel types, decided by the tapped target's title.
    static constexpr int64_t kTypeQQFriend = 0;
    static constexpr int64_t kTypeOther = 1;
    static constexpr int64_t kTypeWeChatFriend = 2;
    static constexpr int64_t kTypeWeChatMoments = 3;
    static constexpr int64_t kTypeWeibo = 4;
    // Share platform codes (what callers share by): 1 WeChat chat, 2 WeChat moments.
    static constexpr int64_t kShareWeChatSession = 1;
    static constexpr int64_t kShareWeChatTimeline = 2;

    static constexpr double kHeaderHeight = 50;
    static constexpr double kFooterHeight = 50;
    static constexpr double kSheetHeightRatio = 0.28;
    static constexpr double kSideInset = 20;
    static constexpr double kItemSpacing = 10;
    static constexpr double kFadeDuration = 0.25;
    static constexpr const char* kCellIdentifier = "shareCell";
    static constexpr const char* kHeaderIdentifier = "headerView";
    static constexpr const char* kFooterIdentifier = "UQ_ShareFooterView";

    // A new panel as large as the main screen, not shown yet.
    static std::shared_ptr<NUV_ShareBox> shareBox();
    // The platform code of a panel type: 2 → 1, 3 → 2, 0 and 1 → 3, any other → 0.
    static int64_t switchShareBoxTypeToShareSDKType(int64_t type);
    // The panel type of a target's title.
    static int64_t panelTypeOfTitle(const std::string& title);

    // Keeps the block and fades the panel in over the key window (the first window when there is none).
    void showWithShareBlock(std::function<void(int64_t type)> block);
    // Fades out, then leaves the window.
    void dismiss();

    // The targets, in order: WeChat friend, WeChat moments.
    const std::vector<NUV_ShareItem>& shareTypeArray() const { return shareTypeArray_; }
    const std::shared_ptr<platform::ui::Control>& masView();
    const std::shared_ptr<platform::ui::CollectionView>& collectionView();

    void layoutSubviews() override;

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

protected:
    NUV_ShareBox() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    // A square's side: a quarter of the screen's short side.
    double itemSide() const;

    std::vector<NUV_ShareItem> shareTypeArray_;
    std::function<void(int64_t)> shareBlock_;
    std::shared_ptr<platform::ui::Control> masView_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
};
