// The message-centre cells and the alert card: icons by type, the badge, read colours, the condition texts, the card's
// time and layout, and the card's tap.
#include "messages/NUV_MessageContentData.h"
#include "messages/alerts/NUV_MessageCenterCell.h"
#include "messages/alerts/NUV_MessageCenterCell_Title_Time.h"
#include "messages/alerts/NUV_NewMessageDetailView.h"
#include "messages/alerts/NUV_NewMessageDetailViewDelegate.h"
#include "messages/alerts/NUV_WarnListCell.h"
#include "net/NUV_WarnOrderData.h"
#include "platform/core/LaunchScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "quote.pb.h"
#include "skin/NUV_Skin.h"
#include "support/WidgetFixture.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using platform::Rect;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

class AlertViewsTest : public testsupport::WidgetFixture {
protected:
    std::shared_ptr<ui::TableView> table = ui::TableView::create(Rect(0, 0, 375, 600), ui::TableViewStyle::Plain);
};

std::shared_ptr<NUV_WarnOrderData> condition(const char* serviceId, const char* up, const char* productType,
                                             const char* price) {
    auto c = NUV_WarnOrderData::create();
    c->serviceId = serviceId;
    c->up = up;
    c->productType = productType;
    c->price = price;
    return c;
}

// Records what the card hands over.
class CardHost : public NUV_NewMessageDetailViewDelegate {
public:
    bool responds = true;
    std::vector<std::tuple<std::string, int32_t, std::string, std::optional<std::string>, std::optional<std::string>>>
        jumps;
    bool respondsToJumpToMarket() const override { return responds; }
    void jumpToMarket(const std::shared_ptr<protobuf::stock_details_data>& stock,
                      const std::optional<std::string>& content, const std::optional<std::string>& newsId) override {
        jumps.emplace_back(stock->stock_code(), stock->marketid(), stock->stock_name(), content, newsId);
    }
};

std::shared_ptr<NUV_MessageContentData> alertMessage() {
    auto message = NUV_MessageContentData::create();
    message->content = "浦发银行(600000)最新价10.50元，已达到您设置的预警价格。";
    message->time = "2018-06-01 10:20:30.0";
    message->marketId = "2";
    message->stockCode = "600000";
    message->stockName = "浦发银行";
    message->newsId = "1-7";
    return message;
}

} // namespace

TEST_F(AlertViewsTest, EachMessageTypeHasItsIconAndAnyOtherTheTransactionIcon) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Me_MessageCenter_YuJing.svg"},       {"2", "Me_MessageCenter_GongGao.svg"},
        {"3", "Me_MessageCenter_XinGuShenGou.svg"}, {"7", "Me_MessageCenter_XinGuZhongQian.svg"},
        {"8", "Me_MessageCenter_Transaction.svg"},  {"0", "Me_MessageCenter_Transaction.svg"},
        {"", "Me_MessageCenter_Transaction.svg"},
    };
    for (const auto& [type, icon] : cases) EXPECT_EQ(NUV_MessageCenterCell::iconNameOfType(type), icon) << type;
}

TEST_F(AlertViewsTest, TheTypeRowLaysOutByScreenAndShowsItsTextsAndBadge) {
    struct Case {
        ui::ScreenProfile profile;
        double left, top, icon;
    } cases[] = {
        {ui::ScreenProfiles::iPhone5(), 15, 10, 40},
        {ui::ScreenProfiles::iPhone8(), 15, 10, 40},
        {ui::ScreenProfiles::iPhonePlus(), 16, 10 * (736.0 / 667), 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile scoped(c.profile);
        table->setFrame(Rect(0, 0, c.profile.width, 600));
        auto cell = NUV_MessageCenterCell::cellWithTableView(*table);
        cell->setFrame(Rect(0, 0, c.profile.width, 70));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->iconView->frame(), Rect(c.left, c.top, c.icon, c.icon));
        EXPECT_EQ(cell->msgTypeLabel->frame().minY(), c.top);
        EXPECT_EQ(cell->msgDetailLabel->frame().minY(), cell->msgTypeLabel->frame().maxY());
        // The time ends a scaled 20 points before the row's right edge, however wide the new cell was.
        EXPECT_EQ(cell->timeLabel->frame().maxX(), c.profile.width - (c.profile.width > 375 ? 22 : 20));

        cell->setCellDataWithIconType("2", "公告", "浦发银行发布公告", "06-12 10:00");
        EXPECT_EQ(cell->msgTypeLabel->text(), "公告");
        EXPECT_EQ(cell->msgDetailLabel->text(), "浦发银行发布公告");
        EXPECT_EQ(cell->timeLabel->text(), "06-12 10:00");

        cell->showBadge(12);
        const auto& badge = cell->badgeView();
        EXPECT_EQ(badge->view(), cell->iconView);
        EXPECT_FALSE(badge->circle()->hidden());
        EXPECT_EQ(badge->countLabel()->text(), "12");
        EXPECT_EQ(badge->countLabel()->font().pointSize(), 12);
        // Half the standard circle, 10 to the right and 5 up of where the standard one sits.
        EXPECT_EQ(badge->baseFrame().size, platform::Size(17, 17));
        EXPECT_NEAR(badge->baseFrame().midX(), c.icon - BadgeCounter::kCircleSize * 2 / 3 + 17 + 10, 1e-9);
        cell->clearBadge();
        EXPECT_TRUE(badge->circle()->hidden());
        EXPECT_TRUE(badge->countLabel()->hidden());
    }
}

TEST_F(AlertViewsTest, TheTitleRowDimsBothTextsOnceRead) {
    for (int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        NUV_Skin::setSkinType(skin);
        auto cell = NUV_MessageCenterCell_Title_Time::cellWithTableView(*table, 56);
        cell->setCellDataWithMsgTitle("新股中签提醒", "06-12");
        EXPECT_EQ(cell->msgTitleLabel->frame(), Rect(15, 0, 375 - 30 - 65, 56));
        EXPECT_EQ(cell->timeLabel->frame(), Rect(375 - 15 - 65, 0, 65, 56));
        EXPECT_EQ(cell->msgTitleLabel->numberOfLines(), 2);
        cell->setMsgRead(true);
        EXPECT_EQ(cell->msgTitleLabel->textColor(), *NUV_Skin::color("News_FontColor_ListCellRead"));
        EXPECT_EQ(cell->timeLabel->textColor(), *NUV_Skin::color("News_FontColor_ListCellRead"));
        cell->setMsgRead(false);
        EXPECT_EQ(cell->msgTitleLabel->textColor(), *NUV_Skin::color("News_FontColor_ListCellTitle"));
        EXPECT_EQ(cell->timeLabel->textColor(), *NUV_Skin::color("News_FontColor_ListCellTime"));
    }
    NUV_Skin::setSkinType(0);
}

TEST_F(AlertViewsTest, ConditionsReadAsTextsByKindDirectionAndIndex) {
    struct Case {
        const char* serviceId;
        const char* up;
        const char* productType;
        const char* price;
        const char* text;
    } cases[] = {
        {"8201", "1", "1", "12.5", "股价涨到12.50元"},
        {"8201", "2", "1", "9.876", "股价跌到9.88元"},
        {"8201", "1", "2", "3200", "指数涨到3200.00点"},
        {"8201", "2", "2", "3000.1", "指数跌到3000.10点"},
        {"8202", "1", "1", "0.05", "日涨幅超过5.00%"},
        {"8202", "2", "1", "0.031", "日跌幅超过3.10%"},
        {"8202", "1", "2", "0.02", "指数日涨幅超过2.00%"},
        {"8202", "2", "2", "0.015", "指数日跌幅超过1.50%"},
        {"8207", "1", "1", "0", "涨跌停提醒"},
        {"8201", "3", "1", "12.5", ""},
        {"8202", nullptr, "1", "0.05", ""},
        {"9999", "1", "1", "12.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.serviceId) + "/" + (c.up ? c.up : "-") + "/" + c.productType);
        auto data = condition(c.serviceId, c.up ? c.up : "", c.productType, c.price);
        if (!c.up) data->up.reset();
        EXPECT_EQ(NUV_WarnListCell::getYuJingContent(*data), c.text);
    }

    auto cell = NUV_WarnListCell::cellWithTableView(*table);
    auto data = condition("8202", "1", "1", "0.05");
    data->stockCode = "600000";
    cell->setWarnData(data);
    EXPECT_EQ(cell->stockNameLabel.lock()->text(), "600000");
    data->stockName = "浦发银行";
    cell->setWarnData(data);
    EXPECT_EQ(cell->stockNameLabel.lock()->text(), "浦发银行600000");
    EXPECT_EQ(cell->warnDetailLabel.lock()->text(), "日涨幅超过5.00%");
    EXPECT_EQ(cell->noticeTypeLabel.lock()->text(), "消息提醒");
    EXPECT_TRUE(cell->iconView.lock()->image());
    // Placed by the row it is shown in: the icon centred on the row's height, a scaled 24 from the right.
    cell->setFrame(Rect(0, 0, 375, 60));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->iconView.lock()->frame(), Rect(375 - 24 - 20, 20, 20, 20));
    EXPECT_EQ(cell->noticeTypeLabel.lock()->frame(), Rect(375 - 24 - 20 - 80, 40, 80, 20));
    EXPECT_EQ(cell->warnDetailLabel.lock()->frame().minY(), 9 + 12 + 5);
}

TEST_F(AlertViewsTest, TheCardShowsItsTimeToTheMinute) {
    const std::pair<const char*, const char*> cases[] = {
        {"2018-06-01 10:20:30.0", "2018-06-01 10:20"},
        {"2018-06-01 10:20:30", "2018-06-01 10:20"},
        {"2018-06-01 10:20", "2018-06-01 10:20"},
        {"10:20", "10:20"},
        {"1.5", "1.5"},
        {"", ""},
    };
    for (const auto& [time, shown] : cases) EXPECT_EQ(NUV_NewMessageDetailView::cardTime(time), shown) << time;
}

TEST_F(AlertViewsTest, TheCardStacksItsRowsAndHandsItsStockToTheDelegate) {
    auto card = NUV_NewMessageDetailView::create(Rect(0, 0, 355, 400));
    window->addSubview(card);
    auto host = std::make_shared<CardHost>();
    card->messageDetailDelegate = host;
    card->setContentData(alertMessage());
    EXPECT_EQ(card->timeLabel->text(), "2018-06-01 10:20");
    EXPECT_EQ(card->timeLabel->frame(), Rect(355.0 / 4, 20, 355.0 / 2, 30));
    EXPECT_EQ(card->titleLabel->text(), "浦发银行  600000");
    EXPECT_EQ(card->checkDetail->text(), "查看详情");
    const auto& content = card->contentLabel->frame();
    EXPECT_EQ(content.minY(), 40);
    EXPECT_GT(content.size.height, 17);
    EXPECT_EQ(card->lineLabel->frame().minY(), content.maxY());
    EXPECT_EQ(card->checkDetail->frame().minY(), content.maxY() + 1);
    EXPECT_EQ(card->buttomBtn->frame(), Rect(0, 60, 355, 40 + content.size.height + 1 + 40 + 10));
    EXPECT_EQ(card->arrowView->frame(), Rect(355 - 30, 15, 10, 10));
    EXPECT_TRUE(card->arrowView->image());

    ASSERT_TRUE(drive::tap(*card->buttomBtn));
    ASSERT_EQ(host->jumps.size(), 1u);
    EXPECT_EQ(host->jumps[0], std::make_tuple(std::string("600000"), 2, std::string("浦发银行"),
                                              alertMessage()->content, std::optional<std::string>("1-7")));
    // A host that does not take the tap, or one gone, hears nothing.
    host->responds = false;
    ASSERT_TRUE(drive::tap(*card->buttomBtn));
    host->responds = true;
    card->messageDetailDelegate.reset();
    ASSERT_TRUE(drive::tap(*card->buttomBtn));
    EXPECT_EQ(host->jumps.size(), 1u);
}
