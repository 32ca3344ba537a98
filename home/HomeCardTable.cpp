#include "home/HomeCardTable.h"

#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerRolView.h"
#include "news/lists/NUV_NewsListImportantViewController.h"
#include "news/lists/TavLiveNewsListViewController.h"

#include <cmath>

namespace home_cards {

double shortcutMenuHeight(const HomeCardMeasures& m) {
    const double full = kCardTop + m.gridHeight + kNoticeHeight;
    return m.noticeShown ? full : full - kNoticeHeight;
}

double adBannerHeight(const HomeCardMeasures& m) {
    const double carouselHeight = (m.width - TavAdRollingView::kSideRoom) * TavAdRollingView::kPageRatio;
    return kCarouselTop + carouselHeight;
}

double liveNewsHeight(const HomeCardMeasures& m) {
    if (!m.liveListContentHeight) return kLiveCardInitialHeight;
    const double h = *m.liveListContentHeight;
    return h > kListMinHeight ? std::ceil(h) + 65 : kLiveCardHeight;
}

double courseHeight(const HomeCardMeasures& m) {
    const double carouselHeight =
        (m.width - TavAdRollingView::kSideRoom) * TavAdRollingView::kPageRatio + TavCourseBannerRolView::kExtraHeight;
    return kCarouselTop + carouselHeight + 10;
}

double serviceButtonsHeight(const HomeCardMeasures&) { return kCardTop + kServiceRoomHeight; }

double majorNewsHeight(const HomeCardMeasures&) { return kCardTop + kListMinHeight; }

HomeHeaderTap liveNewsTap() {
    return {"home010", "股市直播", "N3", [] {
                return std::static_pointer_cast<NUV_NewsListBaseViewController>(
                    TavLiveNewsListViewController::create());
            }};
}

HomeHeaderTap majorNewsTap() {
    return {"home011", "澄岳资讯", "N1", [] {
                return std::static_pointer_cast<NUV_NewsListBaseViewController>(
                    NUV_NewsListImportantViewController::create());
            }};
}

} // namespace home_cards
