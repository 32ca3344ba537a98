#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/NUV_NewsCellBigImage.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/cells/NUV_NewsCellRoll.h"
#include "news/cells/NUV_NewsCellRollDelegate.h"
#include "news/cells/NUV_NewsCellSelfChoice.h"
#include "news/cells/NUV_NewsCellTZRL.h"
#include "news/cells/NUV_NewsCellThreeImage.h"
#include "news/cells/NUV_NewsCellTopic.h"
#include "news/cells/NUV_NewsHomeCell.h"
#include "news/cells/NUV_NewsRightImageCell.h"
#include "news/cells/TavLiveNewsViewCell.h"
#include "news/cells/UQ_HomeRollNewsCell.h"
#include "news/cells/UQ_NewsSimpleCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListTZRLModel.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

std::shared_ptr<NUV_BaseNewsListModel> item(const std::string& title, const std::string& time = "2018-06-12 09:30") {
    auto model = NUV_BaseNewsListModel::create();
    model->newsId = "n1";
    model->title = title;
    model->sTime = time;
    return model;
}

// A row of the class at the width and height, set up with the item and laid out.
template <class Cell>
std::shared_ptr<Cell> row(double width, double height, const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    auto cell = Cell::create(TableViewCellStyle::Default, std::string("test"));
    cell->setFrame(Rect(0, 0, width, height));
    cell->setupWithModel(model);
    cell->layoutIfNeeded();
    return cell;
}

// The height the row's content has: the row less its separator line.
double content(const TableViewCell& cell) { return cell.contentView()->bounds().size.height; }

// A view's frame in the row's content view.
Rect inRow(const View& view, const TableViewCell& cell) {
    return view.convertRectToView(view.bounds(), cell.contentView().get());
}

class NewsRowsTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string("DAY"));
        clock.setLocal(2018, 6, 12, 10, 0);
    }
    Color skin(const char* key) { return UQ_SkinCollector::currentColor(key).value_or(Color::blackColor()); }

    TestClock clock;
};

TEST_F(NewsRowsTest, TheTimeShowsTheTimeOfDayYesterdayOrTheDateAndNothingForAnUnreadableText) {
    struct Case {
        int day;
        std::string sTime;
        std::string shown;
        int month = 6, hour = 10;
    } cases[] = {
        {12, "2018-06-12 09:30", "09:30"},
        {13, "2018-06-12 09:30", "昨天"},
        {20, "2018-06-12 09:30", "2018.06.12"},
        {20, "2018-06-12", "2018.06.12"},
        // Across a month's end, just after midnight.
        {1, "2018-07-01 00:00", "00:00", 7, 0},
        {1, "2018-06-30 23:59", "昨天", 7, 0},
        {1, "2018-06-29 23:59", "2018.06.29", 7, 0},
        {1, "2018-06-01 00:01", "2018.06.01", 7, 0},
    };
    auto cell = row<NUV_NewsCellCommon>(375, 80, item("t"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.sTime + " on " + std::to_string(c.month) + "/" + std::to_string(c.day));
        clock.setLocal(2018, c.month, c.day, c.hour, 0);
        cell->setupWithModel(item("t", c.sTime));
        EXPECT_EQ(cell->timeLabel()->text(), c.shown);
    }
    // A reused row shows what a fresh row shows for a time it cannot read, not the previous item's time.
    cell->setupWithModel(item("t", "18-6-12"));
    EXPECT_EQ(cell->timeLabel()->text(), "");

    auto calendar = NUV_NewsCellTZRL::create(TableViewCellStyle::Default, std::string("tzrl"));
    auto tzrl = NUV_NewsListTZRLModel::create();
    tzrl->date = "2018-06-12";
    calendar->setupWithTZRLModel(tzrl);
    EXPECT_EQ(calendar->timeLabel()->text(), "18/06/12");
    tzrl->date = "2018-6-1";
    calendar->setupWithTZRLModel(tzrl);
    EXPECT_EQ(calendar->timeLabel()->text(), "");
}

TEST_F(NewsRowsTest, ReuseIdentifiersFollowTheStockNameThenTheLayoutAndBadgesTheNewsType) {
    struct Case {
        std::optional<std::string> name, layout;
        const char* identifier;
    } cases[] = {
        {"浦发银行", "2", kNewsCellTypeLeftImage},
        {"", "1", kNewsCellTypeLeftImage},
        {std::nullopt, "2", kNewsCellTypeBigImage},
        {"", "3", kNewsCellTypeThreeImage},
        {"", "4", kNewsCellTypeRightImage},
        {"", "5", kNewsCellTypeCommon},
        {"", "-1", kNewsCellTypeCommon},
        {"", std::nullopt, kNewsCellTypeCommon},
    };
    for (auto& c : cases) {
        auto model = item("t");
        model->name = c.name;
        model->layout = c.layout;
        EXPECT_EQ(NUV_BaseNewsListCell::reuseIdForModel(*model), c.identifier) << c.layout.value_or("none");
    }
    EXPECT_EQ(newsTypeBadgeText("2"), "专题");
    EXPECT_EQ(newsTypeBadgeText("1"), "视频");
    for (auto text : {std::optional<std::string>("0"), std::optional<std::string>("3"), std::optional<std::string>()})
        EXPECT_EQ(newsTypeBadgeText(text), "");
}

TEST_F(NewsRowsTest, TimelineRowsShowTheDateOnlyInTheMiddle) {
    auto today = item("t", "2018-06-12 09:30");
    auto earlier = item("t", "2018-06-11 14:05");
    auto middle = row<NUV_NewsCellRoll>(375, 80, today);
    EXPECT_EQ(middle->timeLabel()->text(), "09:30");
    middle->setupWithModel(earlier);
    EXPECT_EQ(middle->timeLabel()->text(), "18/06/11 14:05");
    for (auto cell : {std::static_pointer_cast<NewsTimelineCell>(row<UQ_NewsCellRollFirstCell>(375, 80, earlier)),
                      std::static_pointer_cast<NewsTimelineCell>(row<UQ_NewsCellRollLastCell>(375, 80, earlier))}) {
        EXPECT_EQ(cell->timeLabel()->text(), "14:05") << cell->className();
        cell->setupWithModel(today);
        EXPECT_EQ(cell->timeLabel()->text(), "09:30");
    }
    EXPECT_FALSE(std::dynamic_pointer_cast<NUV_NewsCellRoll>(row<UQ_NewsCellRollFirstCell>(375, 80, today)));
}

TEST_F(NewsRowsTest, TextRowsPlaceTitleTimeAndSeparator) {
    auto common = row<NUV_NewsCellCommon>(375, 200, item("短标题"));
    EXPECT_EQ(common->titleLabel()->frame().minX(), 15);
    EXPECT_EQ(common->titleLabel()->frame().maxX(), 360);
    EXPECT_EQ(common->titleLabel()->frame().minY(), 10);
    EXPECT_EQ(common->timeLabel()->frame().maxX(), 360);
    EXPECT_EQ(common->timeLabel()->frame().minY(), common->titleLabel()->frame().maxY() + 5);
    EXPECT_EQ(common->bottomView()->frame(), Rect(15, content(*common) - 1, 345, 1));
    double oneLine = common->sizeThatFits(Size(375, 0)).height;
    EXPECT_EQ(oneLine, 10 + common->titleLabel()->frame().height() + 5 + common->timeLabel()->frame().height() + 15);
    common->setupWithModel(item(std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z')));
    EXPECT_GT(common->sizeThatFits(Size(375, 0)).height, oneLine) << "a two-line title makes a higher row";
    EXPECT_EQ(common->titleLabel()->numberOfLines(), 2);

    auto home = row<NUV_NewsHomeCell>(375, 60, item("短标题"));
    EXPECT_EQ(home->titleLabel()->frame().minX(), 17);
    EXPECT_EQ(home->titleLabel()->frame().maxX(), 358);
    EXPECT_EQ(home->bottomLine()->frame(), Rect(0, content(*home) - 0.5, 375, 0.5));
}

TEST_F(NewsRowsTest, PictureRowsPlaceTheirPicturesAndTextAsTheDesignSays) {
    auto right = row<NUV_NewsRightImageCell>(375, 93, item("标题"));
    EXPECT_EQ(right->rightImageView()->frame(), Rect(269, 10, 90, 65));
    EXPECT_EQ(right->leftContentView()->frame(), Rect(16, 10, 243, content(*right) - 20));
    EXPECT_EQ(inRow(*right->sourceLabel(), *right).minX(), 16 + 40) << "the tag keeps its place without a badge";
    EXPECT_EQ(right->typeLabel()->text(), "");

    auto left = row<NUV_NewsCellLeftImage>(375, 93, item("标题"));
    EXPECT_EQ(left->leftImageView()->frame(), Rect(15, 10, 75, 47.5));
    EXPECT_EQ(left->rightContentView()->frame(), Rect(100, 10, 260, content(*left) - 20));
    EXPECT_FALSE(left->sourceLabel()->superview()) << "never shows source or badge";

    auto three = row<NUV_NewsCellThreeImage>(375, 120, item("标题"));
    for (auto* view : {&three->imageView1(), &three->imageView2(), &three->imageView3()})
        EXPECT_EQ(inRow(**view, *three).width(), 107);
    EXPECT_EQ(inRow(*three->imageView3(), *three).maxX(), 358);
    EXPECT_EQ(three->imageContentView()->frame().height(), content(*three) - 78);

    auto big = row<NUV_NewsCellBigImage>(375, 200, item("标题"));
    EXPECT_EQ(big->bigImageView()->frame(), Rect(17, 40, 341, content(*big) - 75));
}

TEST_F(NewsRowsTest, TopicWatchListAndCalendarRowsPlaceTheirLabels) {
    auto topicItem = item("专题标题");
    topicItem->newsType = "2";
    auto topic = row<NUV_NewsCellTopic>(375, 85, nullptr);
    topic->setTopicModel(topicItem);
    topic->layoutIfNeeded();
    EXPECT_EQ(topic->leftImageView()->frame(), Rect(16, 10, 75, 65));
    const Rect badge(294, content(*topic) - 10 - 18, 30, 18);
    EXPECT_EQ(inRow(*topic->typeLabel(), *topic), badge);
    EXPECT_EQ(topic->typeLabel()->text(), "专题");
    EXPECT_EQ(topic->timeLabel()->text(), "") << "a topic shows no time";
    topicItem->newsType = "1";
    topic->setTopicModel(topicItem);
    topic->layoutIfNeeded();
    EXPECT_EQ(inRow(*topic->typeLabel(), *topic), badge) << "the badge does not move for the time";
    EXPECT_EQ(topic->typeLabel()->text(), "视频");
    EXPECT_EQ(inRow(*topic->timeLabel(), *topic).maxX(), 359);

    auto watched = item("标题");
    watched->name = "浦发银行";
    auto self = row<NUV_NewsCellSelfChoice>(375, 85, watched);
    EXPECT_EQ(self->titleLabel()->frame().minX(), 15);
    EXPECT_EQ(self->titleLabel()->frame().maxX(), 360);
    EXPECT_EQ(self->nameLabel()->frame().minX(), 15);
    EXPECT_EQ(self->nameLabel()->frame().maxY(), content(*self) - 10);
    EXPECT_EQ(self->timeLabel()->frame().maxX(), 360);
    EXPECT_TRUE(self->titleLabel()->hasAttributedText());
    watched->name.reset();
    watched->newsType = "1";
    watched->title = "";
    self->setupWithModel(watched);
    self->layoutIfNeeded();
    EXPECT_EQ(self->typeLabel()->frame().minX(), 30) << "15 points right of the empty tag";
    EXPECT_FALSE(self->titleLabel()->hasAttributedText());

    for (auto [profile, caption] : {std::pair{ScreenProfiles::iPhone5(), 57.0}, {ScreenProfiles::iPhonePlus(), 62.0}}) {
        ScopedScreenProfile screen(profile);
        auto calendar = NUV_NewsCellTZRL::create(TableViewCellStyle::Default, std::string("tzrl"));
        auto tzrl = NUV_NewsListTZRLModel::create();
        tzrl->date = "2018-06-12";
        tzrl->title = "标题";
        tzrl->stocks = "600000-000001";
        calendar->setupWithTZRLModel(tzrl);
        // The content's height and the separator line below it.
        calendar->setFrame(Rect(0, 0, profile.width, calendar->sizeThatFits(Size(profile.width, 0)).height + 0.5));
        calendar->layoutIfNeeded();
        EXPECT_EQ(calendar->modelName()->frame().width(), caption);
        EXPECT_EQ(calendar->stockCode()->frame().width(), caption);
        EXPECT_EQ(calendar->stockCodeValue()->text(), "600000000001");
        EXPECT_EQ(tzrl->stocks, "600000000001") << "the item keeps the shortened text";
        EXPECT_EQ(inRow(*calendar->modelName(), *calendar).minX(), 40);
        EXPECT_LE(calendar->stockCodeValue()->frame().maxY(), calendar->timeLabel()->frame().minY());
    }
}

TEST_F(NewsRowsTest, TheSimpleRowGrowsItsLengthsOnWideScreens) {
    ScopedScreenProfile screen(ScreenProfiles::iPhonePlus());
    auto simple = UQ_NewsSimpleCell::create(TableViewCellStyle::Default, std::string(kNewsCellTypeSimple));
    simple->setFrame(Rect(0, 0, 414, 64));
    simple->setupWithModel(item(std::string(80, 'x')));
    simple->layoutIfNeeded();
    EXPECT_EQ(simple->titleLa()->font().pointSize(), 16);
    EXPECT_EQ(simple->timeLa()->font().pointSize(), 14);
    EXPECT_EQ(simple->titleLa()->frame().minX(), 13);
    EXPECT_EQ(simple->timeLa()->frame().width(), 77);
    EXPECT_EQ(simple->timeLa()->frame().maxX(), 414 - 9);
    EXPECT_GE(simple->timeLa()->frame().minX() - simple->titleLa()->frame().maxX(), 11);
}

class FoldLog : public NUV_NewsCellRollDelegate {
public:
    int updates = 0;
    void updateCellHeight(NUV_BaseNewsListCell&) override { ++updates; }
};

TEST_F(NewsRowsTest, ATimelineRowFoldsATitleFromEightyPointsOfText) {
    // A font whose lines are 20 points high: four lines measure exactly 80.
    auto cell = NUV_NewsCellRoll::create(TableViewCellStyle::Default, std::string("rollCell"));
    auto delegate = std::make_shared<FoldLog>();
    cell->cellRollDelegate = delegate;
    cell->setFrame(Rect(0, 0, 375, 200));
    // Eighteen characters a line in the 313 measuring points: sixty make four lines.
    std::string fourLines;
    for (int i = 0; i < 6; ++i) fourLines += "一二三四五六七八九十";
    for (auto [size, shown] : {std::pair{19.975 / 1.2, false}, {20 / 1.2, true}}) {
        cell->titleLabel()->setFont(Font::systemFont(size));
        cell->setupWithModel(item(fourLines));
        ASSERT_EQ(cell->getTextHeight().height, 4 * size * 1.2);
        EXPECT_EQ(!cell->foldButton()->hidden(), shown) << cell->getTextHeight().height;
    }
    EXPECT_EQ(cell->foldButton()->currentTitle(), "查看全部");
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->foldButton()->frame(), Rect(304, content(*cell) - 25, 56, 20));

    auto long_ = item(fourLines + fourLines);
    long_->isUnfold = true;
    cell->setupWithModel(long_);
    cell->onfoldButtonClick();
    double measured = cell->getTextHeight().height;
    EXPECT_EQ(cell->foldButton()->currentTitle(), "收起内容");
    EXPECT_DOUBLE_EQ(cell->addHeight, measured - 80);
    EXPECT_DOUBLE_EQ(cell->sizeThatFits(Size(375, 0)).height,
                     55 + cell->titleLabel()->sizeThatFits(Size(338, 0)).height);
    EXPECT_EQ(delegate->updates, 1);
}

TEST_F(NewsRowsTest, ALiveRowFoldsPastThreeLinesAndTakesItsHeightFromTheButton) {
    auto cell = TavLiveNewsViewCell::create(TableViewCellStyle::Default, std::string("live"));
    double T = TavLiveNewsViewCell::foldThreshold();
    ASSERT_DOUBLE_EQ(T, 3 * 16 * 1.2);
    // 341 points of title: 21 wide characters a line.
    std::string lines3;
    for (int i = 0; i < 3; ++i) lines3 += "一二三四五六七八九十一二三四五六七八九十一";
    cell->setModel(item(lines3));
    EXPECT_DOUBLE_EQ(cell->getTextHeight().height, T);
    EXPECT_TRUE(cell->foldButton()->hidden()) << "exactly three lines do not fold";
    EXPECT_DOUBLE_EQ(cell->sizeThatFits(Size(375, 0)).height, 48 + T);

    auto longer = item(lines3 + "一");
    cell->setModel(longer);
    EXPECT_FALSE(cell->foldButton()->hidden());
    EXPECT_EQ(cell->foldButton()->currentTitle(), "查看全部");
    EXPECT_DOUBLE_EQ(cell->sizeThatFits(Size(375, 0)).height, 68 + T);
    longer->isUnfold = true;
    cell->setModel(longer);
    EXPECT_EQ(cell->foldButton()->currentTitle(), "收起内容");
    EXPECT_DOUBLE_EQ(cell->sizeThatFits(Size(375, 0)).height, 68 + 4 * 16 * 1.2);

    std::optional<IndexPath> tapped;
    cell->indexPath = IndexPath::forRow(3, 0);
    cell->moreButtonClickedBlock = [&](const IndexPath& p) { tapped = p; };
    cell->onfoldButtonClick();
    EXPECT_EQ(tapped, IndexPath::forRow(3, 0));

    for (auto [type, up, down] : {std::tuple{0u, false, true}, {1u, true, true}, {2u, true, false}}) {
        cell->setCellType(type);
        EXPECT_EQ(!cell->upLineView->hidden(), up) << type;
        EXPECT_EQ(!cell->downLineView->hidden(), down) << type;
    }
    cell->setModel(item("t", "2018-05-03 09:30"));
    EXPECT_EQ(cell->timeLabel()->text(), "09:30");
    cell->setModel(item("t", "2018-05-03"));
    EXPECT_EQ(cell->timeLabel()->text(), "2018-05-03");
}

TEST_F(NewsRowsTest, TitlesTakeTheReadColourAndFollowASkinSwitchWithoutAReload) {
    auto unread = item("标题");
    auto cell = row<NUV_NewsCellCommon>(375, 80, unread);
    EXPECT_EQ(cell->titleLabel()->textColor(), skin("News_Content_Text_Color_No_Read"));
    auto read = item("标题");
    read->isReaded = true;
    cell->setupWithModel(read);
    EXPECT_EQ(cell->titleLabel()->textColor(), skin("News_Content_Text_Color_Read"));
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string("NIGHT"));
    clock.advance(1);
    EXPECT_EQ(cell->titleLabel()->textColor(), skin("News_Content_Text_Color_Read"));
    EXPECT_NE(skin("News_Content_Text_Color_Read"), skin("News_Content_Text_Color_No_Read"));

    auto dark = NUV_NewsCellCommon::create(TableViewCellStyle::Default, std::string("c"));
    dark->balckGroundMode = true;
    dark->setupWithModel(unread);
    EXPECT_EQ(dark->titleLabel()->textColor(), Color::whiteColor());
    dark->setupWithModel(read);
    EXPECT_EQ(dark->titleLabel()->textColor(), Color::grayColor());
    EXPECT_EQ(dark->backgroundColor(), Color::clearColor());

    auto important = item("要闻");
    important->important = "1";
    auto roll = row<UQ_HomeRollNewsCell>(375, 80, important);
    auto timeline = row<NUV_NewsCellRoll>(375, 80, important);
    EXPECT_EQ(roll->titleLabel()->textColor(), Color::redColor());
    EXPECT_EQ(timeline->titleLabel()->textColor(), Color::redColor());
    important->isReaded = true;
    roll->setupWithModel(important);
    timeline->setupWithModel(important);
    EXPECT_EQ(roll->titleLabel()->textColor(), skin("News_Content_Text_Color_Read"));
    EXPECT_EQ(timeline->titleLabel()->textColor(), skin("News_Content_Text_Color_Read"));

    important->title = "<b>要闻</b>";
    important->sTime = "2018-06-12";
    roll->setupWithModel(important);
    EXPECT_EQ(roll->titleLabel()->text(), "要闻");
    EXPECT_EQ(roll->timeLabel()->text(), "2018-06-12");
}

} // namespace
