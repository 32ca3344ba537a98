#include "messages/NUV_MsgServicePushListData.h"
#include "messages/centre/UQ_MeMessageCell.h"
#include "messages/centre/UQ_MeMessageEmptyView.h"
#include "messages/centre/UQ_MeMessageGGController.h"
#include "messages/centre/UQ_MeMessageHDController.h"
#include "messages/centre/UQ_MeMessageXGController.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/ShellScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ui = platform::ui;

namespace {

class MessageCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::useAppResources();
        clock.setLocal(2018, 6, 12, 10, 30, 0);
    }
    static std::shared_ptr<NUV_MsgServicePushListData> record(const char* title, const char* content,
                                                              std::optional<std::string> time) {
        auto r = NUV_MsgServicePushListData::create();
        r->title = title;
        r->content = content;
        r->time = std::move(time);
        return r;
    }
    platform::TestClock clock;
};

TEST_F(MessageCellTest, TimesReadRelativeToNowOnTheClock) {
    const struct {
        std::optional<std::string> time;
        const char* shown;
    } cases[] = {
        {std::nullopt, "--"},
        {"", "--"},
        {"2018-06-12 10:30:00", "0分钟前"},
        {"2018-06-12 09:31:00", "59分钟前"},
        {"2018-06-12 09:29:00", "1小时前"},
        {"2018-06-12 00:00:01", "10小时前"},
        {"2018-06-11 23:59:00", "18/06/11 "}, // yesterday, however close
        {"2018-06-12 11:00:00", "0分钟前"},   // a server clock ahead of ours
        {"2017-12-31 08:00:00", "17/12/31 "},
        {"2018-06", "2018/06"}, // too short for the short date: as it is
        {"not a time!", "t a time!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.value_or("(none)"));
        EXPECT_EQ(UQ_MeMessageCell::setTimeStyleWithString(c.time), c.shown);
    }
}

TEST_F(MessageCellTest, TheNewShareListShowsTheContentAndTheOthersTheTitle) {
    auto cell =
        UQ_MeMessageCell::create(ui::TableViewCellStyle::Default, std::string(UQ_MeMessageCell::kReuseIdentifier));
    EXPECT_EQ(cell->contentLa()->text(), "测试数据");
    EXPECT_EQ(cell->timeLa()->text(), "20分钟前");
    auto r = record("标题", "内容", "2018-06-12 08:30:00");
    cell->setUpWithModel(r);
    EXPECT_EQ(cell->contentLa()->text(), "内容");
    EXPECT_EQ(cell->timeLa()->text(), "2小时前");
    cell->setGGWithModel(record("标题", "内容", std::nullopt));
    EXPECT_EQ(cell->contentLa()->text(), "标题");
    EXPECT_EQ(cell->timeLa()->text(), "--");
}

TEST_F(MessageCellTest, TheCellIsAsHighAsItsTextAcrossScreenWidths) {
    const struct {
        ui::ScreenProfile profile;
        double contentSize, timeSize;
    } cases[] = {
        {ui::ScreenProfiles::iPhone5(), 16, 14},
        {ui::ScreenProfiles::iPhone8(), 16, 14},
        {ui::ScreenProfiles::iPhonePlus(), 17, 15},
    };
    for (const auto& c : cases) {
        ui::ScopedScreenProfile scoped(c.profile);
        const double w = c.profile.width;
        SCOPED_TRACE(w);
        auto cell =
            UQ_MeMessageCell::create(ui::TableViewCellStyle::Default, std::string(UQ_MeMessageCell::kReuseIdentifier));
        EXPECT_EQ(cell->contentLa()->font().pointSize(), c.contentSize);
        EXPECT_EQ(cell->timeLa()->font().pointSize(), c.timeSize);
        cell->setGGWithModel(record(std::string(200, 'x').c_str(), "", "2018-06-12 10:00:00"));
        const double height = cell->sizeThatFits({w, 0}).height;
        cell->setFrame({0, 0, w, height});
        cell->layoutIfNeeded();
        const auto content = cell->contentLa()->frame();
        const auto time = cell->timeLa()->frame();
        const auto line = cell->bottomLine()->frame();
        EXPECT_EQ(content.origin.x, 15);
        EXPECT_EQ(content.origin.y, 10);
        EXPECT_EQ(content.size.width, w - 30);
        EXPECT_GT(content.size.height, cell->contentLa()->font().lineHeight() * 2); // wraps
        EXPECT_EQ(time.origin.y, content.maxY() + 5);
        EXPECT_EQ(time.maxX(), w - 15);
        EXPECT_EQ(height, time.maxY() + 10);
        EXPECT_EQ(line.origin.x, 15);
        EXPECT_EQ(line.size.width, w - 30);
        EXPECT_EQ(line.size.height, 0.5);
        EXPECT_EQ(line.maxY(), cell->contentView()->bounds().size.height);
    }
}

TEST_F(MessageCellTest, EachListHasItsEmptyTextUnderThePicture) {
    const struct {
        std::shared_ptr<MessageListScreen> list;
        const char* text;
    } cases[] = {
        {UQ_MeMessageXGController::create(), "暂时没有新股哦~"},
        {UQ_MeMessageGGController::create(), "暂时没有公告哦~"},
        {UQ_MeMessageHDController::create(), "暂时没有消息哦~"},
    };
    for (const auto& c : cases) {
        auto empty = UQ_MeMessageEmptyView::create(platform::Rect(0, 0, 375, 500));
        empty->setTitleStr(c.list->emptyText());
        empty->layoutIfNeeded();
        EXPECT_EQ(empty->titleLa()->text(), c.text);
        EXPECT_EQ(empty->titleStr(), c.text);
        ASSERT_TRUE(empty->imageView()->image());
        EXPECT_EQ(empty->imageView()->frame().origin.y, 103);
        EXPECT_DOUBLE_EQ(empty->imageView()->frame().midX(), 187.5);
        EXPECT_EQ(empty->titleLa()->frame().origin.y, empty->imageView()->frame().maxY() + 8);
        EXPECT_DOUBLE_EQ(empty->titleLa()->frame().midX(), 187.5);
    }
}

} // namespace
