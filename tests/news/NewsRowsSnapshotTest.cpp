#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/cells/NUV_NewsCellRoll.h"
#include "news/cells/NUV_NewsCellSelfChoice.h"
#include "news/cells/NUV_NewsCellThreeImage.h"
#include "news/cells/NUV_NewsCellTopic.h"
#include "news/cells/NUV_NewsRightImageCell.h"
#include "news/cells/TavLiveNewsViewCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using testsupport::at;
using testsupport::count;
using testsupport::near;

namespace {

Color skinColor(const char* key) { return *UQ_SkinCollector::currentColor(key); }

Color over(const Color& background, const Color& color, double alpha) {
    return Color::rgba(background.red + (color.red - background.red) * alpha,
                       background.green + (color.green - background.green) * alpha,
                       background.blue + (color.blue - background.blue) * alpha);
}

std::shared_ptr<NUV_BaseNewsListModel> item(const std::string& title, bool read = false) {
    auto model = NUV_BaseNewsListModel::create();
    model->newsId = title;
    model->title = title;
    model->sTime = "2018-06-12 09:30";
    model->source = "财经日报";
    model->isReaded = read;
    return model;
}

class NewsRowsSnapshotTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        clock.setLocal(2018, 6, 12, 10, 0);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string("DAY"));
        UQ_Skin::setUq_backgroundColorCollector(*window, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                             "HangQing_background_color", UQ_SkinResolverTypeColor));
    }
    // Puts the row under the previous one.
    template <class Cell>
    std::shared_ptr<Cell> add(double height) {
        auto cell = Cell::create(TableViewCellStyle::Default, std::string("row"));
        cell->setFrame(Rect(0, top, 375, height));
        top += height;
        window->addSubview(cell);
        return cell;
    }
    // Both skins, each written out and checked.
    void shoot(const std::function<void(const Image&)>& check) {
        for (const char* style : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(style);
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
            clock.advance(1);
            RunLoop::main().runOnce(0);
            auto shot = snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
            check(*shot);
        }
    }

    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    TestClock clock;
    double top = 20;
};

TEST_F(NewsRowsSnapshotTest, ArticleRowsInBothSkins) {
    auto unread = add<NUV_NewsCellCommon>(72);
    unread->setupWithModel(item("央行开展逆回购操作 市场流动性保持合理充裕"));
    auto read = add<NUV_NewsCellCommon>(72);
    read->setupWithModel(item("沪深两市成交额连续三日突破万亿元", true));
    auto right = add<NUV_NewsRightImageCell>(93);
    auto video = item("新能源车企发布三季度交付数据，多家企业同比大幅增长");
    video->newsType = "1";
    right->setupWithModel(video);
    auto left = add<NUV_NewsCellLeftImage>(93);
    auto stock = item("浦发银行：关于召开临时股东大会的通知");
    stock->name = "浦发银行";
    left->setupWithModel(stock);
    auto three = add<NUV_NewsCellThreeImage>(130);
    three->setupWithModel(item("图集：秋季广交会开幕首日见闻"));
    auto topic = add<NUV_NewsCellTopic>(85);
    auto topicItem = item("专题：半导体产业链全景");
    topicItem->newsType = "2";
    topic->setTopicModel(topicItem);
    auto self = add<NUV_NewsCellSelfChoice>(85);
    self->setupWithModel(stock);

    shoot([&](const Image& shot) {
        Rect unreadTitle = unread->titleLabel()->convertRectToView(unread->titleLabel()->bounds(), window.get());
        Rect readTitle = read->titleLabel()->convertRectToView(read->titleLabel()->bounds(), window.get());
        auto unreadColour = skinColor("News_Content_Text_Color_No_Read");
        auto readColour = skinColor("News_Content_Text_Color_Read");
        EXPECT_GT(count(shot, unreadTitle, unreadColour, 0.05), 20);
        EXPECT_GT(count(shot, readTitle, readColour, 0.05), 20);
        // Grey text's edges blend towards the background, never towards the unread colour.
        EXPECT_EQ(count(shot, readTitle, unreadColour, 0.05), 0);
        EXPECT_TRUE(near(at(shot, 100, 20 + 72 - 0.75), skinColor("News_List_SeparatorLine_Color"), 0.03));
        // The placeholder pictures until the items' pictures load (none here).
        EXPECT_TRUE(near(at(shot, 272, 20 + 144 + 13), testsupport::hex(0xEEF0F3), 0.03));
        EXPECT_TRUE(near(at(shot, 20, 20 + 144 + 93 + 13), testsupport::hex(0xEEF0F3), 0.03));
    });
}

TEST_F(NewsRowsSnapshotTest, TimelineRowsInBothSkins) {
    std::string longText;
    for (int i = 0; i < 8; ++i) longText += "交易所发布市场运行情况通报，";
    auto first = add<UQ_NewsCellRollFirstCell>(70);
    first->setupWithModel(item("早盘沪指高开，券商板块领涨"));
    auto middle = add<NUV_NewsCellRoll>(140);
    middle->setupWithModel(item(longText));
    auto last = add<UQ_NewsCellRollLastCell>(70);
    auto important = item("重要：央行宣布降准0.25个百分点");
    important->important = "1";
    last->setupWithModel(important);
    auto folded = TavLiveNewsViewCell::create(TableViewCellStyle::Default, std::string("live"));
    folded->setModel(item(longText));
    folded->setCellType(0);
    auto unfoldedItem = item(longText);
    unfoldedItem->isUnfold = true;
    auto unfolded = TavLiveNewsViewCell::create(TableViewCellStyle::Default, std::string("live"));
    unfolded->setModel(unfoldedItem);
    unfolded->setCellType(2);
    for (auto& live : {folded, unfolded}) {
        double height = live->sizeThatFits(Size(375, 0)).height + 0.5;
        live->setFrame(Rect(0, top, 375, height));
        top += height;
        window->addSubview(live);
    }

    shoot([&](const Image& shot) {
        auto background = skinColor("HangQing_background_color");
        // The line runs from the first row's dot down through the middle row.
        EXPECT_TRUE(near(at(shot, 12, 20 + 5), background, 0.03)) << "no line above the first dot";
        EXPECT_TRUE(near(at(shot, 12, 20 + 70 + 50), over(background, testsupport::hex(0x4898F6), 0.15), 0.03));
        EXPECT_TRUE(near(at(shot, 12, 20 + 70 + 140 + 50), background, 0.03)) << "no line below the last dot";
        EXPECT_FALSE(middle->foldButton()->hidden());
        EXPECT_FALSE(folded->foldButton()->hidden());
    });
}

} // namespace
