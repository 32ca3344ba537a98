// What a person sees of the price-alert chat and of the message-centre cells and alert card, day and night, as PNGs
// for a look by eye, decided by sampled pixels: the bubbles, the badge, the alert row's background and note icon.
#include "AlertChatFixture.h"

#include "messages/NUV_MessageContentData.h"
#include "messages/alerts/NUV_MessageCenterCell.h"
#include "messages/alerts/NUV_MessageCenterCell_Title_Time.h"
#include "messages/alerts/NUV_MessageDetailCell.h"
#include "messages/alerts/NUV_MessageDetailFrame.h"
#include "messages/alerts/NUV_NewMessageDetailView.h"
#include "messages/alerts/NUV_WarnListCell.h"
#include "net/NUV_WarnOrderData.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/BadgeCounter.h"

#include <gtest/gtest.h>

using namespace alertchattest;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;

namespace {

constexpr unsigned kBubbleFill = 0xEAF3FF;
constexpr unsigned kNightBubbleFill = 0x1F2C40;
constexpr unsigned kBadge = 0xFF5900;

// The message-centre cells and the alert card in a table, as a message screen could show them.
class ViewsHost : public NUV_BaseViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
    APP_OBJECT(ViewsHost, NUV_BaseViewController)
public:
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<NUV_NewMessageDetailView> card;

    void createView(const platform::Rect& frame) override {
        if (!bFirstCreateView_) return;
        table = ui::TableView::create(frame, ui::TableViewStyle::Plain);
        table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        table->setBackgroundColor(platform::Color::clearColor());
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<ViewsHost>()));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<ViewsHost>()));
        card = NUV_NewMessageDetailView::create(platform::Rect(0, 0, frame.size.width, 230));
        auto message = NUV_MessageContentData::create();
        message->content = "浦发银行(600000)最新价10.50元，已达到您设置的预警价格。";
        message->time = "2018-06-01 10:20:30.0";
        message->stockCode = "600000";
        message->stockName = "浦发银行";
        card->setContentData(message);
        table->setTableFooterView(card);
        view()->addSubview(table);
    }
    int64_t tableViewNumberOfRowsInSection(ui::TableView&, int64_t) override { return 6; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, const platform::IndexPath& ip) override {
        return ip.row < 2 ? 70 : ip.row < 4 ? 44 : 60;
    }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                      const platform::IndexPath& ip) override {
        if (ip.row < 2) {
            auto cell = NUV_MessageCenterCell::cellWithTableView(tableView);
            if (ip.row == 0) {
                cell->setCellDataWithIconType("1", "价格预警", "浦发银行最新价10.50元", "10:20");
                cell->showBadge(3);
            } else {
                cell->setCellDataWithIconType("8", "活动消息", "开户即送Level-2行情体验", "昨天");
                cell->clearBadge();
            }
            return cell;
        }
        if (ip.row < 4) {
            auto cell = NUV_MessageCenterCell_Title_Time::cellWithTableView(tableView, 44);
            cell->setCellDataWithMsgTitle(ip.row == 2 ? "新股申购：今日可申购两只新股" : "公告：临时股东大会通知",
                                          "06-12");
            cell->setMsgRead(ip.row == 3);
            return cell;
        }
        auto cell = NUV_WarnListCell::cellWithTableView(tableView);
        auto condition = NUV_WarnOrderData::create();
        condition->stockName = ip.row == 4 ? "浦发银行" : "上证指数";
        condition->stockCode = ip.row == 4 ? "600000" : "000001";
        condition->serviceId = ip.row == 4 ? "8201" : "8202";
        condition->productType = ip.row == 4 ? "1" : "2";
        condition->price = ip.row == 4 ? "10.5" : "0.02";
        condition->up = ip.row == 4 ? "1" : "2";
        cell->setWarnData(condition);
        return cell;
    }

protected:
    ViewsHost() = default;
};

class AlertSnapshotTest : public AlertChatFixture {
protected:
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        clock().advance(4);
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, 2);
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    platform::Rect inWindow(const ui::View& view) { return view.convertRectToView(view.bounds(), window.get()); }
};

} // namespace

TEST_F(AlertSnapshotTest, TheChatDayAndNight) {
    signIn(kUser);
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::to_string(int(profile.height)) + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            auto chat = open();
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            auto cell = std::dynamic_pointer_cast<NUV_MessageDetailCell>(
                chat->msgTableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
            ASSERT_TRUE(cell);
            // The bubble's fill beside its text: light blue by day, dark blue at night (no glare on the dark ground).
            const bool night = skin == "NIGHT";
            const auto bubble = inWindow(*cell->bubbleView);
            EXPECT_GT(testsupport::count(*image, bubble, hex(night ? kNightBubbleFill : kBubbleFill), 0.03),
                      int(bubble.size.width * 10));
            // The text is drawn inside the bubble, dark on the light fill, light on the dark one.
            const auto text = inWindow(*cell->chatLabel);
            EXPECT_GT(testsupport::count(*image, text,
                                         [night](const platform::Color& c) {
                                             return night ? c.red > 0.7 && c.blue > 0.7 : c.red < 0.5 && c.blue < 0.5;
                                         }),
                      20);
            navigation->popViewControllerAnimated(false);
            platform::RunLoop::main().runOnce();
        }
    }
    switchSkin("DAY");
}

TEST_F(AlertSnapshotTest, TheCentreCellsAndTheAlertCardDayAndNight) {
    for (const std::string skin : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(skin);
        switchSkin(skin);
        auto host = ViewsHost::create();
        navigation->pushViewController(host, false);
        auto image = shoot(skin);
        ASSERT_TRUE(image);
        auto typeRow = std::dynamic_pointer_cast<NUV_MessageCenterCell>(
            host->table->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(typeRow);
        EXPECT_GT(testsupport::count(*image, inWindow(*typeRow->badgeView()->circle()), hex(kBadge), 0.03), 100);
        auto alertRow = std::dynamic_pointer_cast<NUV_WarnListCell>(
            host->table->cellForRowAtIndexPath(platform::IndexPath::forRow(4, 0)));
        ASSERT_TRUE(alertRow);
        const auto background = *NUV_Skin::color("YuJing_Color_WarnListCell_Background");
        const auto row = inWindow(*alertRow);
        EXPECT_TRUE(near(testsupport::at(*image, row.minX() + 4, row.maxY() - 4), background, 0.03));
        const auto note = hex(skin == "DAY" ? 0xFF8A00 : 0xFF9A2A);
        EXPECT_GT(testsupport::count(*image, inWindow(*alertRow->iconView.lock()), note, 0.05), 20);
        navigation->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    switchSkin("DAY");
}
