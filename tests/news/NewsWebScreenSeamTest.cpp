// The list factory's H5 news screens come from the maker the app's assembly installs: the screens carry the page,
// the refresh item and the bottom bar as asked; without a maker the factory makes none.
#include "quotes/NewsWebScreenSeam.h"
#include "news/web/NUV_NewsDetailWebViewController.h"
#include "news/web/NUV_NewsMoreWebViewController.h"
#include "quotes/NUV_createListViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Serves both as the input of a case and as the record of a call, so the two can be compared field
// by field.
struct ScreenCase {
    std::string page;
    bool showRefreshItem;
    bool hiddenBottomBar;
};

// The first two cases set the flags to opposite values, so swapped arguments would show; the third
// sets both.
const std::vector<ScreenCase> kCases = {
    {"web/view/news/newsDetail.html", false, true},
    {"web/view/news/yaowenTitle.html", true, false},
    {"web/view/news/more.html", true, true},
};

// Notes each request and makes no screen. The record shows that the factory asked, even though the
// caller gets null.
class RecordingMaker : public NewsWebScreenSeam {
public:
    std::shared_ptr<NUV_NewsDetailWebViewController> newsDetailScreen(const std::string& fileName, bool showRefreshItem,
                                                                      bool hiddenBottomBar) override {
        asked.push_back({fileName, showRefreshItem, hiddenBottomBar});
        return nullptr;
    }
    std::shared_ptr<NUV_NewsMoreWebViewController> newsMoreScreen(const std::string& urlPath, bool showRefreshItem,
                                                                  bool hiddenBottomBar) override {
        asked.push_back({urlPath, showRefreshItem, hiddenBottomBar});
        return nullptr;
    }
    // Both methods append to this one list, which keeps the order of calls across the two kinds of
    // screen.
    std::vector<ScreenCase> asked;
};

} // namespace

// Installs no maker itself, so the app's own must already be in place when it starts.
TEST(NewsWebScreenSeamTest, TheAssembledFactoryMakesTheNewsScreensAsAsked) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.page);
        auto detail = NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
            c.page, c.showRefreshItem, c.hiddenBottomBar);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->fileName, c.page);
        EXPECT_EQ(detail->bShowRefreshItem, c.showRefreshItem);
        EXPECT_EQ(detail->hidesBottomBarWhenPushed(), c.hiddenBottomBar);

        // The same page goes to both kinds of screen, whatever its name; the path has to arrive
        // unchanged.
        auto more = NUV_createListViewController::createNewsMoreWebViewControllerWithurlPath(c.page, c.showRefreshItem,
                                                                                             c.hiddenBottomBar);
        ASSERT_TRUE(more);
        EXPECT_EQ(more->urlPath, c.page);
        EXPECT_EQ(more->bShowRefreshItem, c.showRefreshItem);
        EXPECT_EQ(more->hidesBottomBarWhenPushed(), c.hiddenBottomBar);
    }
}

TEST(NewsWebScreenSeamTest, TheFactoryAsksTheInstalledMakerAndMakesNothingWithoutOne) {
    auto maker = std::make_shared<RecordingMaker>();
    // Takes the place of the maker installed until now. The test keeps its own pointer to read the
    // record afterwards.
    NewsWebScreenSeams::install(maker);
    for (const auto& c : kCases) {
        // The recorder returns null, and the factory must pass that on without making a screen of
        // its own.
        EXPECT_FALSE(NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(
            c.page, c.showRefreshItem, c.hiddenBottomBar));
        EXPECT_FALSE(NUV_createListViewController::createNewsMoreWebViewControllerWithurlPath(c.page, c.showRefreshItem,
                                                                                              c.hiddenBottomBar));
    }
    // Stops the test on a wrong count, since the loop below indexes the record unchecked. Three
    // cases with two calls each make six entries.
    ASSERT_EQ(maker->asked.size(), 2 * kCases.size());
    for (size_t i = 0; i < kCases.size(); ++i) {
        // Case i made the detail call at 2 * i and the more call right after it, so case 1 owns
        // entries 2 and 3.
        for (size_t j : {2 * i, 2 * i + 1}) {
            EXPECT_EQ(maker->asked[j].page, kCases[i].page);
            EXPECT_EQ(maker->asked[j].showRefreshItem, kCases[i].showRefreshItem);
            EXPECT_EQ(maker->asked[j].hiddenBottomBar, kCases[i].hiddenBottomBar);
        }
    }

    // With no maker at all, both calls must still return, and return null.
    NewsWebScreenSeams::install(nullptr);
    EXPECT_FALSE(
        NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(kCases[0].page, false, true));
    EXPECT_FALSE(NUV_createListViewController::createNewsMoreWebViewControllerWithurlPath(kCases[0].page, false, true));
}
