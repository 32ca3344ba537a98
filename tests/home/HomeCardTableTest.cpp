// The card home page's table of card kinds as values: each kind's panel type, header, height for a set of
// measures and what a tap on its header opens; the page's lookups by panel type.
#include "home/HomeCardTable.h"
#include "home/TavHomePageViewController.h"
#include "news/lists/NUV_NewsListBaseViewController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HomeCardTableTest, EachKindsTypeHeaderHeightAndTap) {
    // The station's set-up at 375 points: a grid of 170, the notice showing, the live list not yet reported.
    const HomeCardMeasures measures{375, 170, true, std::nullopt};
    struct Row {
        const char* type;
        HomeCardKind kind;
        int32_t tag;
        bool clickable, toPage;
        double height;
        // What the header's tap opens: the event and title logged, the list's kind and class; empty for nothing.
        std::string event, title, listKind, listClass;
    };
    const Row expected[] = {
        {"ShortcutMenu", HomeCardKind::ShortcutMenu, 0, false, false, 64 + 170 + 35, "", "", "", ""},
        {"AdBanner", HomeCardKind::AdBanner, 1, false, false, 228.86, "", "", "", ""},
        {"NewsLive", HomeCardKind::NewsLive, 2, true, true, 344, "home010", "股市直播", "N3",
         "TavLiveNewsListViewController"},
        {"Course", HomeCardKind::Course, 4, false, true, 333.86, "", "", "", ""},
        {"BottomShortcutMenu", HomeCardKind::BottomShortcutMenu, 5, false, false, 232, "", "", "", ""},
        {"News", HomeCardKind::News, 3, true, true, 344, "home011", "澄岳资讯", "N1",
         "NUV_NewsListImportantViewController"},
    };
    const auto table = TavHomePageViewController::cardTable();
    ASSERT_EQ(table.size(), std::size(expected));
    ASSERT_EQ(table.size(), kHomeCardKindCount);
    for (size_t i = 0; i < table.size(); ++i) {
        const HomeCardRow& row = table[i];
        const Row& e = expected[i];
        SCOPED_TRACE(e.type);
        EXPECT_EQ(std::string(row.cardType), e.type);
        EXPECT_EQ(row.kind, e.kind);
        // The page keeps its cards by kind in the table's order.
        EXPECT_EQ(size_t(row.kind), i);
        EXPECT_EQ(row.headerTag, e.tag);
        EXPECT_EQ(row.headerClickable, e.clickable);
        EXPECT_EQ(row.headerToPage, e.toPage);
        EXPECT_TRUE(row.build);
        ASSERT_TRUE(row.height);
        EXPECT_NEAR(row.height(measures), e.height, 1e-9);
        ASSERT_EQ(row.tap.has_value(), !e.event.empty());
        if (!row.tap) continue;
        EXPECT_EQ(row.tap->event, e.event);
        EXPECT_EQ(row.tap->title, e.title);
        EXPECT_EQ(row.tap->listKind, e.listKind);
        auto list = row.tap->makeList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->className(), e.listClass);
        // Each tap makes a list of its own.
        EXPECT_NE(row.tap->makeList(), list);
    }
}

TEST(HomeCardTableTest, HeightsFollowTheWidthTheNoticeAndTheLiveList) {
    struct Case {
        const char* name;
        HomeCardKind kind;
        HomeCardMeasures measures;
        double height;
    };
    const Case cases[] = {
        {"the notice hidden", HomeCardKind::ShortcutMenu, {375, 170, false, std::nullopt}, 64 + 170},
        {"a taller grid", HomeCardKind::ShortcutMenu, {375, 250, true, std::nullopt}, 64 + 250 + 35},
        {"adverts at 320", HomeCardKind::AdBanner, {320, 0, true, std::nullopt}, 89 + 260 * 0.444},
        {"adverts at 414", HomeCardKind::AdBanner, {414, 0, true, std::nullopt}, 89 + 354 * 0.444},
        {"courses at 320", HomeCardKind::Course, {320, 0, true, std::nullopt}, 89 + 260 * 0.444 + 95 + 10},
        {"a short live list", HomeCardKind::NewsLive, {375, 0, true, 200.0}, 345},
        {"a live list of exactly the minimum", HomeCardKind::NewsLive, {375, 0, true, 280.0}, 345},
        {"a long live list, rounded up", HomeCardKind::NewsLive, {375, 0, true, 500.3}, 566},
        {"an empty live list", HomeCardKind::NewsLive, {375, 0, true, 0.0}, 345},
        {"the service buttons at 414", HomeCardKind::BottomShortcutMenu, {414, 0, true, std::nullopt}, 232},
        {"the news list whatever the live list", HomeCardKind::News, {320, 0, false, 900.0}, 344},
    };
    const auto table = TavHomePageViewController::cardTable();
    for (const Case& c : cases) EXPECT_NEAR(table[size_t(c.kind)].height(c.measures), c.height, 1e-9) << c.name;
}

TEST(HomeCardTableTest, PanelTypesFindTheirRowsAndOthersNone) {
    for (const auto& row : TavHomePageViewController::cardTable())
        EXPECT_EQ(TavHomePageViewController::cardRow(row.cardType), &row) << row.cardType;
    for (const char* type : {"EmbedWeb", "", "news", "NewsLive "})
        EXPECT_EQ(TavHomePageViewController::cardRow(type), nullptr) << type;
}

} // namespace
