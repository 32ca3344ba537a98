#pragma once

#include "platform/core/Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::ui {
class View;
} // namespace platform::ui
class NUV_NewsListBaseViewController;
class TavHomePageViewController;
class TavTitleHeaderView;

// The kinds of card the home page's panel can name, in the order the page builds them.
enum class HomeCardKind : size_t { ShortcutMenu, AdBanner, NewsLive, Course, BottomShortcutMenu, News };
inline constexpr size_t kHomeCardKindCount = 6;

// The cards' geometry, in points.
namespace home_cards {
inline constexpr double kHeaderTop = 25;
inline constexpr double kHeaderHeight = 39;
// Where a card's own content starts, below its header.
inline constexpr double kCardTop = 64;
inline constexpr double kNoticeHeight = 35;
inline constexpr double kListMinHeight = 280;
inline constexpr double kLiveCardHeight = 345;
inline constexpr double kLiveCardInitialHeight = 344;
inline constexpr double kCarouselTop = 89;
inline constexpr double kServiceRoomHeight = 168;
} // namespace home_cards

// What the cards' heights depend on besides their kind.
struct HomeCardMeasures {
    double width = 0;
    // The shortcut grid's height, as the grid worked it out for its entries.
    double gridHeight = 0;
    // Whether the rolling notice under the grid shows.
    bool noticeShown = true;
    // The live-news list's content height, once the list reported one.
    std::optional<double> liveListContentHeight;
};

// What a tap on a card's header opens: a news list of one kind under a title, logged under an event labelled with
// the title.
struct HomeHeaderTap {
    const char* event;
    const char* title;
    const char* listKind;
    std::shared_ptr<NUV_NewsListBaseViewController> (*makeList)();
};

// A card as the page holds it: the panel entry it was filed from, and once built its view, its header and the
// height the stack gives it.
struct HomeCard {
    platform::Value entry;
    std::shared_ptr<platform::ui::View> view;
    std::shared_ptr<TavTitleHeaderView> header;
    double height = 0;
};

// One kind of card: the panel's "cardType", its header (tag, whether it takes taps itself, whether the page hears
// them), the page's builder (no view when the entry gives nothing to show), the height rule and what a tap on the
// header opens.
struct HomeCardRow {
    using Builder = std::shared_ptr<platform::ui::View> (TavHomePageViewController::*)(HomeCard&, const HomeCardRow&);
    const char* cardType;
    HomeCardKind kind;
    int32_t headerTag;
    bool headerClickable;
    bool headerToPage;
    Builder build;
    double (*height)(const HomeCardMeasures&);
    std::optional<HomeHeaderTap> tap;
};

namespace home_cards {

// The height rules.
// The header, the grid and, while it shows, the notice.
double shortcutMenuHeight(const HomeCardMeasures& m);
// The header room and the advert carousel, whose pages keep the design's ratio.
double adBannerHeight(const HomeCardMeasures& m);
// 344 until the list reports its content; then the content plus the header, never below 345.
double liveNewsHeight(const HomeCardMeasures& m);
// The course carousel (the advert ratio plus the course rows) and 10 below it.
double courseHeight(const HomeCardMeasures& m);
double serviceButtonsHeight(const HomeCardMeasures& m);
double majorNewsHeight(const HomeCardMeasures& m);

// What the two news headers open.
HomeHeaderTap liveNewsTap();
HomeHeaderTap majorNewsTap();

} // namespace home_cards
