#include "account/TavSelectAvatarViewController.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "me/personal/TavAvatarHeaderView.h"
#include "me/personal/TavAvatarViewCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"

#include <array>

APP_REGISTER_CLASS(TavSelectAvatarViewController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

struct AvatarSection {
    const char* title;
    const char* titleColor;
};

// Deep enough to read on the page's light grey (3:1 at least).
constexpr std::array<AvatarSection, TavSelectAvatarViewController::kSections> kAvatarSections{{
    {"植物", "2A8F47"},
    {"风景", "4A90E2"},
    {"动物", "B87300"},
    {"人物", "7365D4"},
}};

} // namespace

std::string TavSelectAvatarViewController::avatarKey(const platform::IndexPath& indexPath) {
    return "avatar_" + std::to_string(indexPath.section * kItemsPerSection + indexPath.item() + 1);
}

double TavSelectAvatarViewController::itemSide(double screenWidth) {
    return (screenWidth - 2 * kSideInset - (kItemsPerSection - 1) * kItemSpacing) / kItemsPerSection;
}

void TavSelectAvatarViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle("我的头像");
    const auto bounds = view()->bounds();
    const double side = itemSide(bounds.size.width);
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({side, side});
    layout->setSectionInset({0, kSideInset, kSideInset, kSideInset});
    layout->setMinimumLineSpacing(kLineSpacing);
    layout->setMinimumInteritemSpacing(kItemSpacing);
    layout->setHeaderReferenceSize({bounds.size.width, kHeaderHeight});
    auto collection = ui::CollectionView::create(bounds, layout);
    collection->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    collection->setBackgroundColor(platform::Color::clearColor());
    collection->registerClass<TavAvatarViewCell>(kCellIdentifier);
    collection->registerClassForSupplementaryViewOfKind<TavAvatarHeaderView>(ui::kCollectionElementKindSectionHeader,
                                                                             kHeaderIdentifier);
    collection->setDataSource(sharedAs<TavSelectAvatarViewController>());
    collection->setDelegate(sharedAs<TavSelectAvatarViewController>());
    view()->addSubview(collection);
    collectionView = collection;
}

int64_t TavSelectAvatarViewController::numberOfSectionsInCollectionView(ui::CollectionView&) { return kSections; }

int64_t TavSelectAvatarViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t) {
    return kItemsPerSection;
}

std::shared_ptr<ui::CollectionViewCell>
TavSelectAvatarViewController::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                    const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavAvatarViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    if (!cell) return nullptr;
    cell->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("F1F1F1"));
    cell->avatarKey = avatarKey(indexPath);
    cell->avatarView->setImage(platform::Image::named(cell->avatarKey));
    cell->layer()->setCornerRadius(cell->frame().size.width / 2);
    cell->layer()->setMasksToBounds(true);
    return cell;
}

std::shared_ptr<ui::CollectionReusableView>
TavSelectAvatarViewController::collectionViewViewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                               const std::string& kind,
                                                                               const platform::IndexPath& indexPath) {
    auto header = std::dynamic_pointer_cast<TavAvatarHeaderView>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, indexPath));
    const auto section = size_t(indexPath.section);
    if (!header || section >= kAvatarSections.size()) return header;
    header->setTitle(kAvatarSections[section].title);
    header->titleLabel->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString(kAvatarSections[section].titleColor));
    return header;
}

void TavSelectAvatarViewController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                                           const platform::IndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    auto cell = std::dynamic_pointer_cast<TavAvatarViewCell>(collectionView.cellForItemAtIndexPath(indexPath));
    if (auto listener = delegate.lock(); listener && cell) listener->tavSelectAvatarViewControllerAt(cell->avatarKey);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
