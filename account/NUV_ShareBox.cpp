#include "account/NUV_ShareBox.h"

#include "account/NUV_ShareHeaderView.h"
#include "account/NUV_ShareItemCell.h"
#include "account/UQ_ShareFooterView.h"
#include "platform/core/MainThread.h"
#include "platform/core/MethodHooks.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>

namespace ui = platform::ui;
using platform::Rect;

APP_DECLARE_HOOK_POINT(NUV_ShareBox, "collectionView:didSelectItemAtIndexPath:");

std::shared_ptr<NUV_ShareBox> NUV_ShareBox::shareBox() { return create(ui::Screen::main().bounds()); }

int64_t NUV_ShareBox::switchShareBoxTypeToShareSDKType(int64_t type) {
    switch (type) {
    case kTypeQQFriend:
    case kTypeOther: return 3;
    case kTypeWeChatFriend: return kShareWeChatSession;
    case kTypeWeChatMoments: return kShareWeChatTimeline;
    default: return 0;
    }
}

int64_t NUV_ShareBox::panelTypeOfTitle(const std::string& title) {
    if (title == "微信好友") return kTypeWeChatFriend;
    if (title == "微信朋友圈") return kTypeWeChatMoments;
    if (title == "新浪微博") return kTypeWeibo;
    if (title == "QQ好友") return kTypeQQFriend;
    return kTypeOther;
}

void NUV_ShareBox::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    shareTypeArray_ = {{"微信好友", "share_weChat"}, {"微信朋友圈", "shre_weChat_moment"}};
    addSubview(masView());
    addSubview(collectionView());
}

const std::shared_ptr<ui::Control>& NUV_ShareBox::masView() {
    if (!masView_) {
        masView_ = ui::Control::create();
        masView_->setBackgroundColor(platform::Color::blackColor());
        masView_->setAlpha(0.6);
        masView_->addTarget(sharedAs<NUV_ShareBox>(), &NUV_ShareBox::dismiss, ui::ControlEventTouchUpInside);
    }
    return masView_;
}

const std::shared_ptr<ui::CollectionView>& NUV_ShareBox::collectionView() {
    if (!collectionView_) {
        // The metrics follow the panel's width: four squares a row between 20-point insets; on its side the squares
        // keep the upright size, a quarter of the short side, so that a row and the cancel button fit the height.
        const double width = frame().size.width;
        const double side = itemSide();
        auto layout = ui::CollectionViewFlowLayout::create();
        layout->setItemSize({side, side});
        layout->setSectionInset({0, kSideInset, 0, kSideInset});
        layout->setMinimumLineSpacing(0);
        layout->setMinimumInteritemSpacing(kItemSpacing);
        layout->setHeaderReferenceSize({width, kHeaderHeight});
        layout->setFooterReferenceSize({width, kFooterHeight});
        collectionView_ = ui::CollectionView::create(Rect{}, layout);
        collectionView_->setShowsVerticalScrollIndicator(false);
        collectionView_->setBounces(false);
        collectionView_->setScrollEnabled(false);
        UQ_Skin::setUq_backgroundColorCollector(
            *collectionView_, UQ_SkinCollector::colorCollector("HangQing_Color_CollectionBackground"));
        collectionView_->registerClass<NUV_ShareItemCell>(kCellIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<NUV_ShareHeaderView>(
            ui::kCollectionElementKindSectionHeader, kHeaderIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<UQ_ShareFooterView>(
            ui::kCollectionElementKindSectionFooter, kFooterIdentifier);
        collectionView_->setDataSource(sharedAs<NUV_ShareBox>());
        collectionView_->setDelegate(sharedAs<NUV_ShareBox>());
    }
    return collectionView_;
}

void NUV_ShareBox::layoutSubviews() {
    View::layoutSubviews();
    const auto size = bounds().size;
    // A fixed share of the panel, or more where the title row, one row of squares and the cancel button need it
    // (the smallest screens, a screen on its side).
    const double sheetHeight =
        std::min(size.height, std::max(size.height * kSheetHeightRatio, kHeaderHeight + itemSide() + kFooterHeight));
    collectionView()->setFrame(Rect{0, size.height - sheetHeight, size.width, sheetHeight});
    masView()->setFrame(Rect{0, 0, size.width, size.height - sheetHeight});
}

double NUV_ShareBox::itemSide() const {
    const auto size = frame().size;
    return std::min(size.width, size.height) / 4;
}

int64_t NUV_ShareBox::collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t) {
    return int64_t(shareTypeArray_.size());
}

std::shared_ptr<ui::CollectionViewCell>
NUV_ShareBox::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                   const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_ShareItemCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    if (!cell) return nullptr;
    const auto row = size_t(indexPath.item());
    if (row < shareTypeArray_.size()) cell->setItem(shareTypeArray_[row]);
    // The tiles take the panel's colour: their titles are dark by day and light at night.
    UQ_Skin::setUq_backgroundColorCollector(*cell,
                                            UQ_SkinCollector::colorCollector("HangQing_Color_CollectionBackground"));
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> NUV_ShareBox::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const platform::IndexPath& indexPath) {
    if (kind == ui::kCollectionElementKindSectionHeader)
        return collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, indexPath);
    if (kind != ui::kCollectionElementKindSectionFooter) return nullptr;
    auto footer = std::dynamic_pointer_cast<UQ_ShareFooterView>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kFooterIdentifier, indexPath));
    if (footer) {
        std::weak_ptr<NUV_ShareBox> weak = sharedAs<NUV_ShareBox>();
        footer->block = [weak] {
            if (auto self = weak.lock()) self->dismiss();
        };
    }
    return footer;
}

void NUV_ShareBox::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, const platform::IndexPath& indexPath) {
    const auto row = size_t(indexPath.item());
    if (row < shareTypeArray_.size() && shareBlock_) {
        auto keep = sharedAs<NUV_ShareBox>();
        shareBlock_(panelTypeOfTitle(shareTypeArray_[row].title));
        dismiss();
    }
    APP_HOOK_POINT("collectionView:didSelectItemAtIndexPath:");
}

void NUV_ShareBox::showWithShareBlock(std::function<void(int64_t type)> block) {
    APP_ASSERT_MAIN_THREAD();
    shareBlock_ = std::move(block);
    auto app = ui::Application::shared();
    auto window = app->keyWindow();
    if (!window) {
        auto windows = app->windows();
        if (!windows.empty()) window = windows.front();
    }
    if (!window) return;
    window->addSubview(sharedAs<NUV_ShareBox>());
    setAlpha(0);
    auto self = sharedAs<NUV_ShareBox>();
    View::animateWithDuration(kFadeDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState,
                              [self] { self->setAlpha(1); });
}

void NUV_ShareBox::dismiss() {
    APP_ASSERT_MAIN_THREAD();
    auto self = sharedAs<NUV_ShareBox>();
    View::animateWithDuration(
        kFadeDuration, 0, ui::ViewAnimationOptionBeginFromCurrentState, [self] { self->setAlpha(0); },
        [self](bool) { self->removeFromSuperview(); });
}
