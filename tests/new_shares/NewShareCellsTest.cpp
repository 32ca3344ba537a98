// The cards of the subscription list and the rows of the awaiting-listing list.
#include "NewShareFixture.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_JJSGTableViewCell.h"
#include "new_shares/UQ_JRSGTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace newsharetest;
namespace ui = platform::ui;

namespace {

std::shared_ptr<NUV_XGSXListData> record(std::optional<std::string> date, std::optional<std::string> exchange) {
    auto row = NUV_XGSXListData::create();
    row->gpmc = "新股 甲";
    row->sgdm = "732001";
    row->fxjg = "9.80";
    row->syl = "22.99";
    row->sgsx = "12000股";
    row->sgrq = std::move(date);
    row->jysdm = std::move(exchange);
    row->wszql = "0.0412";
    row->ssrq = "--";
    return row;
}

class NewShareCellsTest : public NewShareFixture {};

} // namespace

TEST_F(NewShareCellsTest, TheCardShowsTheRecordWithItsDateAndMarketTag) {
    struct Case {
        std::optional<std::string> date;
        std::optional<std::string> exchange;
        const char* shownDate;
        const char* tag;
        const char* tagColour;
    };
    for (const Case& c :
         {Case{"20180620", "1", "2018.06.20", "深", "2E8FB0"}, Case{"2018-06-20", "0", "2018-06-20", "沪", "4A7FD1"},
          Case{"2018/06/20", "2", "", "沪", "4A7FD1"}, Case{"--", std::nullopt, "--", "沪", "4A7FD1"}}) {
        SCOPED_TRACE(c.shownDate);
        auto cell = UQ_JRSGTableViewCell::create(ui::TableViewCellStyle::Default,
                                                 std::optional<std::string>(UQ_JRSGTableViewCell::kReuseIdentifier));
        auto row = record(c.date, c.exchange);
        cell->fillUIWithData(row);
        EXPECT_EQ(row->gpmc, "新股甲");
        EXPECT_EQ(cell->nameLabel()->text(), "新股甲");
        EXPECT_EQ(cell->numLabel()->text(), "732001");
        EXPECT_EQ(cell->sgrqLabel()->text(), c.shownDate);
        EXPECT_EQ(cell->fxjNameLabel()->text(), "发行价格");
        EXPECT_EQ(cell->sgsxNameLabel()->text(), "申购上限");
        EXPECT_EQ(cell->sylNameLabel()->text(), "市盈率");
        EXPECT_EQ(cell->fxjLabel()->text(), "9.80");
        EXPECT_EQ(cell->sgsxLabel()->text(), "12000股");
        EXPECT_EQ(cell->sylLabel()->text(), "22.99");
        EXPECT_EQ(cell->marketLabel()->text(), c.tag);
        EXPECT_EQ(cell->marketLabel()->backgroundColor(), NUV_HexToUIColor::nuv_colorWithHexString(c.tagColour));
    }
}

TEST_F(NewShareCellsTest, TheFirstCardSitsFlushAndTheOthersLowerAtEachWidth) {
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneXR()}) {
        ui::ScopedScreenProfile scoped(profile);
        const double s = profile.width / 375 >= 1 ? profile.width / 375 : 1;
        auto scaled = [&](double n) { return std::trunc(n * s); };
        for (bool first : {true, false}) {
            SCOPED_TRACE(std::to_string(int(profile.width)) + (first ? " first" : " later"));
            auto cell = UQ_JRSGTableViewCell::create(ui::TableViewCellStyle::Default, std::optional<std::string>("c"));
            cell->bFirst = first;
            cell->fillUIWithData(record("20180620", "1"));
            const double rowHeight = first ? scaled(115) : scaled(129);
            cell->setFrame({0, 0, profile.width, rowHeight});
            cell->layoutIfNeeded();
            const auto card = cell->headContentView()->frame();
            EXPECT_EQ(card.minX(), scaled(10));
            EXPECT_EQ(card.size.width, profile.width - 2 * scaled(10));
            EXPECT_EQ(card.minY(), first ? 0 : scaled(13));
            // The content view leaves the separator's half point at the bottom of the row.
            const double content = cell->contentView()->bounds().size.height;
            EXPECT_EQ(card.size.height, first ? content - scaled(1) : content - scaled(16));
            EXPECT_EQ(cell->seperateLine()->frame(),
                      platform::Rect(scaled(10), scaled(47), card.size.width - 2 * scaled(10), scaled(1)));
            EXPECT_EQ(cell->marketLabel()->center().y, scaled(24));
            const auto date = cell->sgrqLabel()->frame();
            EXPECT_DOUBLE_EQ(date.maxX(), card.size.width - scaled(12));
            EXPECT_DOUBLE_EQ(cell->sylLabel()->frame().minX(), 2 * card.size.width / 3);
        }
    }
}

TEST_F(NewShareCellsTest, TheAwaitingRowShowsTheRateWithThreeDecimalsAndAnUnknownListingDate) {
    struct Case {
        const char* rate;
        std::optional<std::string> listing;
        const char* shownRate;
        const char* shownListing;
    };
    for (const Case& c : {Case{"0.0412", "--", "0.041%", "待公布"}, Case{"--", std::nullopt, "--", "待公布"},
                          Case{"abc", "20260310", "0.000%", "20260310"}, Case{"1.5", "2026--", "1.500%", "待公布"}}) {
        SCOPED_TRACE(c.rate);
        auto cell = UQ_JJSGTableViewCell::create(ui::TableViewCellStyle::Default,
                                                 std::optional<std::string>(UQ_JJSGTableViewCell::kReuseIdentifier));
        auto row = record("20180620", "1");
        row->wszql = c.rate;
        row->ssrq = c.listing;
        row->gpdm = "300001";
        cell->fillUIWithData(row);
        EXPECT_EQ(cell->nameLabel->text(), "新股甲");
        EXPECT_EQ(cell->numLabel->text(), "300001");
        EXPECT_EQ(cell->zqlLabel->text(), c.shownRate);
        EXPECT_EQ(cell->zqrqLabel->text(), c.shownListing);
        EXPECT_EQ(cell->jysLable->text(), "深");
    }
}
