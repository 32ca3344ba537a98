#pragma once

#include "account/TavSelectAvatarViewControllerDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class CollectionView;
}

// The built-in avatar picker the personal centre pushes: four sections (plants, landscapes, animals, people) of
// four round avatars. A tap hands the avatar's key to the delegate, which saves it, and closes the picker. Main
// thread only.
class TavSelectAvatarViewController : public TavBaseViewController,
                                      public platform::ui::CollectionViewDataSource,
                                      public platform::ui::CollectionViewDelegateFlowLayout {
    APP_OBJECT(TavSelectAvatarViewController, TavBaseViewController)

public:
    static constexpr int64_t kSections = 4;
    static constexpr int64_t kItemsPerSection = 4;
    // The section inset's sides and bottom, the spacings and the header: four items and three gaps fill the width.
    static constexpr double kSideInset = 10;
    static constexpr double kLineSpacing = 10;
    static constexpr double kItemSpacing = 15;
    static constexpr double kHeaderHeight = 46;
    static constexpr const char* kCellIdentifier = "kAvatarCellID";
    static constexpr const char* kHeaderIdentifier = "kAvatarHeaderID";

    std::weak_ptr<platform::ui::CollectionView> collectionView;
    std::weak_ptr<TavSelectAvatarViewControllerDelegate> delegate;

    // The image key of an item: "avatar_" and section × 4 + item + 1.
    static std::string avatarKey(const platform::IndexPath& indexPath);
    // The side of an item on a screen of the width.
    static double itemSide(double screenWidth);

    void viewDidLoad() override;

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

protected:
    TavSelectAvatarViewController() = default;
};
