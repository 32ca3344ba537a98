#include "home/TavCourseBannerRolView.h"

#include "home/HomePictureAddress.h"
#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView+Loading.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

TavCourseBannerRolView::~TavCourseBannerRolView() {
    if (pageFlowView) pageFlowView->stopTimer();
}

void TavCourseBannerRolView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    // The pages' shadows spill over the edges.
    setClipsToBounds(false);
}

void TavCourseBannerRolView::setItemInfoArr(const platform::ValueArray& items) {
    itemInfoArr_ = items;
    adBannerCount = items.size();
    setupUI();
}

void TavCourseBannerRolView::setupUI() {
    if (pageFlowView) {
        pageFlowView->stopTimer();
        pageFlowView->removeFromSuperview();
    }
    const platform::Size size = frame().size;
    pageFlowView = ui::PagedCarousel::create(platform::Rect(0, 0, size.width, size.height));
    if (auto color = NUV_Skin::color("General_View_BG_Color")) pageFlowView->setBackgroundColor(*color);
    auto self = sharedAs<TavCourseBannerRolView>();
    pageFlowView->dataSource = std::static_pointer_cast<ui::PagedCarouselDataSource>(self);
    pageFlowView->delegate = std::static_pointer_cast<ui::PagedCarouselDelegate>(self);
    pageFlowView->minimumPageAlpha = 1.0;
    pageFlowView->leftRightMargin = 30;
    pageFlowView->topBottomMargin = 0;
    pageFlowView->orginPageCount = int64_t(adBannerCount);
    pageFlowView->autoTime = timeInterval;
    pageFlowView->isOpenAutoScroll = false;
    pageFlowView->isCarousel = true;
    pageFlowView->reloadData();
    addSubview(pageFlowView);
}

int64_t TavCourseBannerRolView::numberOfPagesInCarousel(ui::PagedCarousel&) { return int64_t(adBannerCount); }

platform::Size TavCourseBannerRolView::sizeForPageInCarousel(ui::PagedCarousel&) {
    const double width = design_scale::screenWidth() - TavAdRollingView::kSideRoom;
    return platform::Size(width, width * TavAdRollingView::kPageRatio + kExtraHeight);
}

std::shared_ptr<ui::PagedCarouselCell> TavCourseBannerRolView::cellForPageAtIndex(ui::PagedCarousel& carousel,
                                                                                  int64_t index) {
    auto cell = std::dynamic_pointer_cast<TavCourseBannerView>(carousel.dequeueReusableCell());
    const auto shadow = NUV_Skin::color("Home_Shawdow_Color");
    if (!cell) {
        cell = TavCourseBannerView::create(
            platform::Rect(0, 0, frame().size.width - TavAdRollingView::kSideRoom, kCellHeight));
        cell->setTag(index);
        cell->layer()->setCornerRadius(10);
        cell->layer()->setBorderWidth(0.5);
        if (shadow) cell->layer()->setBorderColor(*shadow);
    }
    if (shadow) cell->layer()->setShadowColor(*shadow);
    cell->layer()->setShadowOpacity(1.0);
    cell->layer()->setShadowRadius(5);
    cell->layer()->setShadowOffset(platform::Size(1, 6));
    cell->setClipsToBounds(false);
    const platform::Value item = size_t(index) < itemInfoArr_.size() ? itemInfoArr_[size_t(index)] : platform::Value();
    cell->setInfoDic(item);
    const auto placeholder = platform::Image::named(TavAdRollingView::kPlaceholder);
    std::optional<std::string> url;
    if (const auto* path = item.find("imageUrl")) url = HomePictureAddress::assembleImageURLFrom(path->asString());
    if (url)
        platform::ImageViewLoading::setImageWithURL(cell->mainImageView, *url, placeholder);
    else
        cell->mainImageView->setImage(placeholder);
    std::weak_ptr<TavCourseBannerRolView> weak = sharedAs<TavCourseBannerRolView>();
    cell->didSelectCellBlockAtRow = [weak](int64_t row, TavCourseBannerView& view, const platform::Value& course) {
        if (auto me = weak.lock()) me->didCourseListClick(row, course, view.infoDic());
    };
    return cell;
}

void TavCourseBannerRolView::didSelectCell(ui::PagedCarousel&, ui::PagedCarouselCell&, int64_t index) {
    auto keep = shared_from_this();
    if (index < 0 || size_t(index) >= itemInfoArr_.size()) return;
    if (auto d = delegate.lock()) d->tavCourceBannerRolViewDidClickAtImage(index, itemInfoArr_[size_t(index)]);
}

void TavCourseBannerRolView::didCourseListClick(int64_t row, const platform::Value& course,
                                                const platform::Value& page) {
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->tavCourseBannerRolViewDidClickAtIndex(row, course, page);
}
