#include "home/TavAdRollingView.h"

#include "home/HomePictureAddress.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView+Loading.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

TavAdRollingView::~TavAdRollingView() {
    if (pageFlowView) pageFlowView->stopTimer();
}

void TavAdRollingView::setAdItemInfoArr(const platform::ValueArray& items) {
    adItemInfoArr_ = items;
    adBannerCount = items.size();
    setupUI();
}

void TavAdRollingView::setImageURLArr(const platform::ValueArray& list) {
    imageURLArr = list;
    adBannerCount = list.size();
    setupUI();
}

void TavAdRollingView::setupUI() {
    if (pageFlowView) {
        pageFlowView->stopTimer();
        pageFlowView->removeFromSuperview();
    }
    const platform::Size size = frame().size;
    pageFlowView = ui::PagedCarousel::create(platform::Rect(0, 0, size.width, size.height));
    if (auto color = NUV_Skin::color("General_View_BG_Color")) pageFlowView->setBackgroundColor(*color);
    auto self = sharedAs<TavAdRollingView>();
    pageFlowView->dataSource = std::static_pointer_cast<ui::PagedCarouselDataSource>(self);
    pageFlowView->delegate = std::static_pointer_cast<ui::PagedCarouselDelegate>(self);
    pageFlowView->minimumPageAlpha = 0.4;
    pageFlowView->leftRightMargin = 30;
    pageFlowView->topBottomMargin = 0;
    pageFlowView->orginPageCount = int64_t(adBannerCount);
    pageFlowView->autoTime = timeInterval;
    pageFlowView->isOpenAutoScroll = true;
    pageFlowView->pageControl = ui::PageControl::create(platform::Rect(0, size.height - 24, size.width, 8));
    pageFlowView->addSubview(pageFlowView->pageControl);
    pageFlowView->reloadData();
    addSubview(pageFlowView);
}

int64_t TavAdRollingView::numberOfPagesInCarousel(ui::PagedCarousel&) { return int64_t(adBannerCount); }

platform::Size TavAdRollingView::sizeForPageInCarousel(ui::PagedCarousel&) {
    const double width = design_scale::screenWidth() - kSideRoom;
    return platform::Size(width, width * kPageRatio);
}

std::shared_ptr<ui::PagedCarouselCell> TavAdRollingView::cellForPageAtIndex(ui::PagedCarousel& carousel,
                                                                            int64_t index) {
    auto cell = carousel.dequeueReusableCell();
    if (!cell) {
        const platform::Size size = sizeForPageInCarousel(carousel);
        cell = ui::PagedCarouselCell::create(platform::Rect(0, 0, size.width, size.height));
        cell->setTag(index);
        cell->layer()->setCornerRadius(10);
        cell->setClipsToBounds(true);
    }
    const auto placeholder = platform::Image::named(kPlaceholder);
    std::optional<std::string> url;
    if (size_t(index) < adItemInfoArr_.size())
        if (const auto* path = adItemInfoArr_[size_t(index)].find("imageUrl"))
            url = HomePictureAddress::assembleImageURLFrom(path->asString());
    if (url)
        platform::ImageViewLoading::setImageWithURL(cell->mainImageView, *url, placeholder);
    else
        cell->mainImageView->setImage(placeholder);
    return cell;
}

void TavAdRollingView::didSelectCell(ui::PagedCarousel&, ui::PagedCarouselCell&, int64_t index) {
    auto keep = shared_from_this();
    if (index < 0 || size_t(index) >= adItemInfoArr_.size()) return;
    if (auto d = delegate.lock()) d->tavAdRollingViewDidClickAtIndex(index, adItemInfoArr_[size_t(index)]);
}
