/*
 * Checks the alert's layout arithmetic, the buttons' reports to the delegate, the handling of
 * markup text and the closing of the alert. Most tests build an alert through a factory or init
 * method, then find its parts by type, tag or position among the panel's subviews and compare
 * frames with worked-out numbers. The expected lengths assume a 375 x 667 screen unless the test
 * sets another. Screen, skin, keyboard flag and the factories' delegate are shared state, so they
 * are set before the alert is built. Closing is animated and completes when the test clock is
 * advanced.
 */
#include "widgets/HOLV_AlertView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "shell/UQ_UpgradeAlertMiddleCell.h"
#include "shell/UQ_UpgradeAlertMiddleView.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "support/Pixels.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using platform::Rect;
namespace ui = platform::ui;

namespace {

// Answers yes to each "responds to" question and logs the calls in order. Tests compare the whole
// log, so a second report from one tap fails just as a wrong one does.
struct Recorder : NUV_AlertViewDelegate {
    std::vector<std::string> calls;
    bool respondsToAlertViewCancel() const override { return true; }
    void alertViewCancelWithAlertView(NUV_AlertView&) override { calls.push_back("cancel"); }
    bool respondsToAlertViewOK() const override { return true; }
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView&) override {
        // The number of texts is logged, so "ok 0" means the OK button was tapped and an empty
        // list came with it.
        calls.push_back("ok " + std::to_string(texts.size()));
    }
    bool respondsToClickedButtonAtIndex() const override { return true; }
    void NUV_AlertViewClickedButtonAtIndex(NUV_AlertView&, int64_t index) override {
        calls.push_back("index " + std::to_string(index));
    }
};

// Adds lookup helpers and a test clock to the shared widget fixture, which supplies the window the
// alerts are put in.
class HolvAlertViewTest : public testsupport::WidgetFixture {
protected:
    // Gives null when the tagged view is not a button, so a wrong tag shows up as a null pointer
    // at the caller.
    static std::shared_ptr<ui::Button> button(const NUV_AlertView& alert, int64_t tag) {
        return std::dynamic_pointer_cast<ui::Button>(alert.displayView()->viewWithTag(tag));
    }
    // Looks at direct children of the panel only and keeps their order, which the tests compare
    // along with the tags.
    static std::vector<int64_t> buttonTags(const NUV_AlertView& alert) {
        std::vector<int64_t> tags;
        for (const auto& v : alert.displayView()->subviews())
            if (std::dynamic_pointer_cast<ui::Button>(v)) tags.push_back(v->tag());
        return tags;
    }

    platform::TestClock clock;
};

} // namespace

// The margin of 25 is scaled and cut to whole points: at 414 wide, 25 * 414 / 375 = 27.6 becomes
// 27, and the panel gets 414 - 2 * 27 = 360.
TEST_F(HolvAlertViewTest, PanelWidthAndMarginByScreenWidth) {
    struct Case {
        double width, x, panelWidth;
    };
    for (const Case& c : {Case{375, 25, 325}, Case{414, 27, 360}}) {
        platform::Device::setScreen({c.width, 667, 2});
        auto alert = HOLV_AlertView::initAlertViewWithTitle("T", "m", platform::TextAlignment::Left, "", "OK");
        EXPECT_EQ(alert->displayView()->frame().origin.x, c.x) << c.width;
        EXPECT_EQ(alert->displayView()->frame().size.width, c.panelWidth) << c.width;
    }
}

// The text's height picks the view: one line gives a label of fixed height 85, more gives a text
// view held between 80 points and 0.3 of the screen height. With 667 points the upper limit is
// 200.1, which the 4000 letters reach, while 60 letters need less than 80 and are raised to it.
TEST_F(HolvAlertViewTest, BodyIsALabelForOneLineElseAScrollingViewBetween80And03H) {
    auto one = HOLV_AlertView::contentViewWithText("One line");
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::Label>(one));
    EXPECT_EQ(one->frame(), Rect(0, 0, 265, 85));

    auto longBody = HOLV_AlertView::contentViewWithText(std::string(4000, 'w'));
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::TextView>(longBody));
    EXPECT_DOUBLE_EQ(longBody->frame().size.height, 0.3 * 667);

    auto twoLines = HOLV_AlertView::contentViewWithText(std::string(60, 'w'));
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::TextView>(twoLines));
    EXPECT_EQ(twoLines->frame().size.height, 80);

    // Markup only when taller than a line; an opening tag alone stays plain text.
    auto markup = std::dynamic_pointer_cast<ui::TextView>(
        HOLV_AlertView::contentViewWithText("<b>Bold</b> " + std::string(400, 'w')));
    ASSERT_TRUE(markup);
    EXPECT_EQ(markup->text().substr(0, 5), "Bold ");
    auto openOnly = std::dynamic_pointer_cast<ui::TextView>(
        HOLV_AlertView::contentViewWithText("<b>Bold " + std::string(400, 'w')));
    ASSERT_TRUE(openOnly);
    EXPECT_EQ(openOnly->text().substr(0, 3), "<b>");
    // Text that fits one line goes into a label before markup is considered, so its tags stay
    // visible as typed.
    auto shortMarkup = std::dynamic_pointer_cast<ui::Label>(HOLV_AlertView::contentViewWithText("<b>B</b>"));
    ASSERT_TRUE(shortMarkup);
    EXPECT_EQ(shortMarkup->text(), "<b>B</b>");
}

// The text area is 261 wide, the 325-point panel less 32 on each side. Its height follows the text
// between two limits: 60 points for a single letter, and for a long text whatever the screen
// leaves once the bars, title and button row are taken off.
TEST_F(HolvAlertViewTest, PlainLayoutScrollsAbove473AndKeepsA60PointMinimum) {
    auto tall =
        HOLV_AlertView::initAlertViewWithTitle("T", std::string(6000, 'w'), platform::TextAlignment::Left, "", "OK");
    auto views = tall->displayView()->subviews();
    std::shared_ptr<ui::TextView> textView;
    for (const auto& v : views)
        if (auto t = std::dynamic_pointer_cast<ui::TextView>(v)) textView = t;
    ASSERT_TRUE(textView);
    // 667 - 20 - 44 - 75 - 10 - 45.
    EXPECT_EQ(textView->frame(), Rect(32, 75, 261, 473));

    auto shortOne = HOLV_AlertView::initAlertViewWithTitle("T", "m", platform::TextAlignment::Right, "", "OK");
    // The title comes first among the subviews and the body second, so index 1 is the message
    // label.
    auto label = std::dynamic_pointer_cast<ui::Label>(shortOne->displayView()->subviews().at(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), Rect(32, 75, 261, 60));
    EXPECT_EQ(label->textAlignment(), platform::TextAlignment::Right);
    // Panel height: separator at 75 + 60 + 32, row of 45 below it; centred below the 20-point status bar.
    const double c = 75 + 60 + 32 + 1.5 + 45;
    // With c = 213.5 the panel starts at (647 - 213.5) / 2 + 20 = 236.75, where 647 is the screen
    // height without the status bar.
    EXPECT_EQ(shortOne->displayView()->frame(), Rect(25, (647 - c) * 0.5 + 20, 325, c));
}

// On this screen the status bar takes 44 points, leaving 768, and the same 213.5-point panel
// starts at (768 - 213.5) / 2 + 44 = 321.25.
TEST_F(HolvAlertViewTest, PanelIsCentredBelowTheTallStatusBarAndRisesForTheKeyboard) {
    platform::Device::setScreen({375, 812, 3});
    auto alert = HOLV_AlertView::initAlertViewWithTitle("T", "m", platform::TextAlignment::Left, "", "OK");
    const double c = 75 + 60 + 32 + 1.5 + 45;
    EXPECT_EQ(alert->displayView()->frame().origin.y, (768 - c) * 0.5 + 44);
    EXPECT_EQ(alert->displayView()->frame().size.height, c);

    // With the keyboard up: this panel ends 233.25 above the bottom and stays; a tall one moves up to end S(220)
    // above it.
    NUV_SupportFunManager::shareInstance()->bKeyboardShow = true;
    // The frame is settled once the init method returns, so the keyboard flag has to be up before
    // the alert is built. This panel ends at 321.25 + 213.5 = 534.75, above the limit of 768 - 220
    // = 548, and keeps its centred place.
    auto kept = HOLV_AlertView::initAlertViewWithTitle("T", "m", platform::TextAlignment::Left, "", "OK");
    EXPECT_EQ(kept->displayView()->frame().origin.y, (768 - c) * 0.5 + 44);
    auto raised =
        HOLV_AlertView::initAlertViewWithTitle("T", std::string(6000, 'w'), platform::TextAlignment::Left, "", "OK");
    // 812 - 44 - 44 - 75 - 10 - 45 = 594 of scrolling text.
    const double tall = 75 + 594 + 32 + 1.5 + 45;
    // The long text makes the panel 747.5 high, and its foot is put on the 548 limit, so the top
    // follows from the height instead of from centring.
    EXPECT_EQ(raised->displayView()->frame().origin.y, 768 - 220 - tall);
}

// The left title decides the row: without it there is a single button, tag 90002, which reports
// cancel whatever the right title says. With both titles, 90003 cancels and 90004 reports OK.
TEST_F(HolvAlertViewTest, ButtonRowsReportByTag) {
    struct Case {
        std::string left, right;
        std::vector<int64_t> tags;
        std::vector<std::string> calls; // one per button, in order
    };
    for (const Case& c : {Case{"", "Right", {90002}, {"cancel"}}, Case{"", "", {90002}, {"cancel"}},
                          Case{"L", "R", {90003, 90004}, {"cancel", "ok 0"}}}) {
        // A tap closes the alert, so each button gets its own alert and its own recorder.
        for (size_t i = 0; i < c.tags.size(); ++i) {
            auto delegate = std::make_shared<Recorder>();
            auto alert = HOLV_AlertView::createAlertViewWithTitle("T", "m", platform::TextAlignment::Left, c.left,
                                                                  c.right, 7, delegate);
            EXPECT_EQ(buttonTags(*alert), c.tags) << c.left << "|" << c.right;
            EXPECT_EQ(alert->tag(), 7);
            alert->alertViewShow();
            window->addSubview(alert);
            button(*alert, c.tags[i])->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
            // The report is checked before the clock moves: the delegate hears of the tap at once,
            // and the alert leaves its superview only as the closing animation runs out, within
            // 0.3 s.
            EXPECT_EQ(delegate->calls, std::vector<std::string>{c.calls[i]}) << c.tags[i];
            clock.advance(0.3);
            EXPECT_FALSE(alert->superview());
        }
    }
    // Without any title the alert still closes: the single OK button.
    auto alert = HOLV_AlertView::createAlertViewWithTitle("T", "m", platform::TextAlignment::Left, "", "", 1, nullptr);
    // With both titles empty the button still needs a caption and falls back to this one.
    EXPECT_EQ(button(*alert, 90002)->titleForState(ui::ControlStateNormal), "确定");
}

// With all three titles the buttons stand in a column 60 points apart, each 275 - 2 * 36 = 203
// wide. An empty second title drops button 90006 and puts the other two side by side, the first on
// the left and cancel on the right; both keep their tags, so their reports do not shift.
TEST_F(HolvAlertViewTest, ThreeButtonColumnAndItsCollapsedRow) {
    auto full =
        HOLV_AlertView::createAlertViewWithImageName("", 0, "Main", "Sub", "Cancel", "First", "Second", 3, nullptr);
    EXPECT_EQ(buttonTags(*full), (std::vector<int64_t>{90005, 90006, 90007}));
    EXPECT_EQ(button(*full, 90005)->frame().origin.x, 36);
    EXPECT_EQ(button(*full, 90005)->frame().size.width, 275 - 72);
    EXPECT_EQ(button(*full, 90006)->frame().origin.y - button(*full, 90005)->frame().origin.y, 60);

    struct Case {
        int64_t tag;
        std::string call;
    };
    // The first button reports through the index callback, counted from 0, while 90007 goes
    // through the cancel callback in the collapsed row as well.
    for (const Case& c : {Case{90005, "index 0"}, Case{90007, "cancel"}}) {
        auto delegate = std::make_shared<Recorder>();
        auto collapsed =
            HOLV_AlertView::createAlertViewWithImageName("", 0, "Main", "", "Cancel", "First", "", 3, delegate);
        EXPECT_EQ(buttonTags(*collapsed), (std::vector<int64_t>{90005, 90007}));
        EXPECT_EQ(button(*collapsed, 90005)->titleForState(ui::ControlStateNormal), "First");
        EXPECT_LT(button(*collapsed, 90005)->frame().origin.x, button(*collapsed, 90007)->frame().origin.x);
        window->addSubview(collapsed);
        button(*collapsed, c.tag)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        EXPECT_EQ(delegate->calls, std::vector<std::string>{c.call});
        // Lets the closing animation finish before the next case puts another alert into the same
        // window.
        clock.advance(0.3);
    }
}

TEST_F(HolvAlertViewTest, ThreeButtonPictureHasItsFixedPlaceAndSubTitleSitsBelowIt) {
    // The vertical offset has no effect in this layout: three different values have to give the
    // same picture frame.
    for (double originY : {-74.0, 0.0, 40.0}) {
        auto alert = HOLV_AlertView::createAlertViewWithImageName("Alert_left_dianzan", originY, "", "Sub", "C", "F",
                                                                  "S", 1, nullptr);
        std::vector<std::shared_ptr<ui::ImageView>> pictures;
        std::vector<std::shared_ptr<ui::Label>> labels;
        for (const auto& v : alert->displayView()->subviews()) {
            if (auto i = std::dynamic_pointer_cast<ui::ImageView>(v)) pictures.push_back(i);
            // Labels without text are passed over, and since the main title is empty here, the sub
            // title is the one label left.
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v); l && !l->text().empty()) labels.push_back(l);
        }
        ASSERT_EQ(pictures.size(), 1u);
        // The 138-point picture is centred in the 275-point panel, which puts it at x = 68.5.
        EXPECT_EQ(pictures[0]->frame(), Rect((275 - 138) * 0.5, 15, 138, 87)) << originY;
        ASSERT_EQ(labels.size(), 1u);
        // The picture case's slot (112, 20 high), the sub title 7 below it.
        EXPECT_EQ(labels[0]->frame(), Rect(0, 112 + 20 + 7, 275, 28));
    }
}

TEST_F(HolvAlertViewTest, PictureLayoutsAndUnknownPictureName) {
    auto withPicture = HOLV_AlertView::createAlertViewWithImageName(
        "Alert_left_dianzan", -74, "Body", platform::TextAlignment::Center, "Main", "", "", "OK", 1, nullptr);
    // The panel must not clip, or a picture reaching past its edge would be cut off there.
    EXPECT_FALSE(withPicture->displayView()->clipsToBounds());
    EXPECT_TRUE(withPicture->bAscend);
    // Picture and title come before the body, hence index 2. In the alert without a picture below,
    // title and body move up to 0 and 1.
    auto body = std::dynamic_pointer_cast<ui::Label>(withPicture->displayView()->subviews().at(2));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->textAlignment(), platform::TextAlignment::Center);
    EXPECT_EQ(body->frame().origin.x, 25);

    // A name that names no image is no picture: the title takes the picture-less slot.
    auto unknown = HOLV_AlertView::createAlertViewWithImageName(
        "no_such_picture", -74, "Body", platform::TextAlignment::Center, "Main", "", "", "OK", 1, nullptr);
    auto title = std::dynamic_pointer_cast<ui::Label>(unknown->displayView()->subviews().at(0));
    ASSERT_TRUE(title);
    // 15 points, grown to one line of its 15-point font.
    const double line = std::ceil(title->font().lineHeight());
    EXPECT_EQ(title->frame(), Rect(0, 24, 325, std::max(15.0, line)));
    // The body starts 24 points under the title's real height: a 21-point line would put it at 24
    // + 21 + 24 = 69.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(unknown->displayView()->subviews().at(1))->frame().origin.y,
              24 + std::max(15.0, line) + 24);
}

// The factories share one strong hold on the latest delegate. It keeps the recorder alive after
// the caller lets go, and any of them replaces it: here a different factory ends the first
// delegate's life although the first alert still exists. Whoever needs an earlier delegate after
// creating a new alert must own it.
TEST_F(HolvAlertViewTest, EachFactoryReleasesThePreviousDelegate) {
    auto first = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> watch = first;
    auto alert = HOLV_AlertView::createAlertViewWithTitle("T", "m", platform::TextAlignment::Left, "", "OK", 1, first);
    // From here on only the factories' hold keeps the recorder alive, so the weak pointer shows
    // exactly when that is given up.
    first.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(alert->nuvAlertDelegate());
    HOLV_AlertView::createAlertViewWithImageName("", 0, "M", "S", "C", "F", "S", 2, std::make_shared<Recorder>());
    EXPECT_TRUE(watch.expired());
}

// Subview order carries the checks: picture, main title, sub title, line, body. The panel is P =
// 667 - 2 * 177 = 313 wide, so the picture starts at 78.25 and is 156.5 wide.
TEST_F(HolvAlertViewTest, LandscapeLayoutHalfWidthPictureLineUnderTitlesAndSlideIn) {
    platform::Device::setScreen({667, 375, 2});
    auto alert = HOLV_AlertView::createHorAlertViewWithImageName("tabbarLine", 0, "Body", platform::TextAlignment::Left,
                                                                 "Main", "Sub", "", "OK", 1, nullptr);
    // Sizes scale by 667 / 375: S(100) = 177, S(30) = 53, S(110) = 195.
    const double P = 667 - 2 * 177;
    auto panel = alert->displayView();
    std::vector<std::shared_ptr<ui::View>> views = panel->subviews();
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(views.at(0));
    ASSERT_TRUE(picture);
    // Half the panel wide at the picture's own aspect, centred.
    const platform::Size size = platform::Image::named("tabbarLine")->size();
    EXPECT_EQ(picture->frame(), Rect(P * 0.25, 0, P * 0.5, size.height / size.width * P * 0.5));
    // Main title, sub title, then the line under them, S(30) in from each side.
    auto line = std::dynamic_pointer_cast<ui::Label>(views.at(3));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->text().empty());
    EXPECT_EQ(line->frame().origin.x, 53);
    EXPECT_EQ(line->frame().size.width, P - 106);
    // The height is a float widened to double, and 0.6f is not the double 0.6, so the expected
    // value takes the same route.
    EXPECT_DOUBLE_EQ(line->frame().size.height, double(0.6f));
    // Body centred below the line.
    EXPECT_EQ(views.at(4)->frame().origin.x, (P - (667 - 2 * 195.0)) * 0.5);

    // Shown by the factory: it slides up over 0.5 s to its place, centred in the screen.
    const Rect target = panel->frame();
    // Here the panel is centred in the full 375 points, with no status bar taken off as the
    // upright layout does.
    EXPECT_EQ(target.origin.y, (375 - target.size.height) * 0.5);
    EXPECT_EQ(alert->layer()->animationForKey("opacity")->duration, 0.5);
    EXPECT_TRUE(panel->layer()->animationForKey("position"));
    // The frame already holds the final place while the clock stands still; the slide exists only
    // as the layer's animation, so code reading the frame need not wait for it.
    EXPECT_EQ(panel->frame(), target);
}

// The text is split at each "|" into one table row, in order, so row 1 is the second entry.
TEST_F(HolvAlertViewTest, ListFactoryShowsOneRowPerLine) {
    auto alert = HOLV_AlertView::createAlertViewWithImageNameWithTexts(
        "", 0, "修复已知问题|新增分组自选|优化行情刷新", "发现新版本", "", "以后再说", "立即升级", 1, nullptr);
    std::shared_ptr<UQ_UpgradeAlertMiddleView> middle;
    // Found by type, so the test does not depend on where the list sits among the subviews.
    for (const auto& v : alert->displayView()->subviews())
        if (auto m = std::dynamic_pointer_cast<UQ_UpgradeAlertMiddleView>(v)) middle = m;
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->lines(), (std::vector<std::string>{"修复已知问题", "新增分组自选", "优化行情刷新"}));
    // Below the title, one line of its 15-point font high.
    const double line = std::ceil(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15).lineHeight());
    EXPECT_EQ(middle->frame(), Rect(25, 24 + std::max(15.0, line) + 24, 265, 85));
    auto table = middle->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    // The cell is requested from the data source method directly, so the table needs no layout
    // pass first.
    auto cell = std::dynamic_pointer_cast<UQ_UpgradeAlertMiddleCell>(
        middle->tableViewCellForRowAtIndexPath(*table, platform::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel->text(), "新增分组自选");
    EXPECT_TRUE(alert->bAscend);
}

// A processing instruction in front of the markup must neither appear in the text nor keep the
// tags from being read. The 400 letters make the body taller than one line; a shorter one would
// land in a label with its markup left as typed.
TEST_F(HolvAlertViewTest, ServerMarkupWithProcessingInstructionsShowsItsText) {
    const std::string body = "<b>Notice</b> " + std::string(400, 'w');
    for (const char* form : {"<?x y?>", "<?xml version=\"1.0\"?>", "<?php echo 1; ?>"}) {
        SCOPED_TRACE(form);
        auto alert = HOLV_AlertView::createAlertViewWithImageName("", 0, form + body, platform::TextAlignment::Left,
                                                                  "Main", "", "", "OK", 1, nullptr);
        window->addSubview(alert);
        std::shared_ptr<ui::TextView> text;
        for (const auto& v : alert->displayView()->subviews())
            if (auto t = std::dynamic_pointer_cast<ui::TextView>(v)) text = t;
        // Finding a text view also proves that the body took the path for taller texts.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "Notice " + std::string(400, 'w'));
        alert->removeFromSuperview();
    }
}

namespace {

// Every label on the panel, in the panel's order.
std::vector<std::shared_ptr<ui::Label>> panelLabels(const NUV_AlertView& alert) {
    // Labels without text are skipped. The landscape layout, for one, draws its separator as an
    // empty label 0.6 points high, which a check of heights against the font's line could not
    // pass.
    std::vector<std::shared_ptr<ui::Label>> labels;
    for (const auto& v : alert.displayView()->subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(v); label && !label->text().empty())
            labels.push_back(label);
    return labels;
}

} // namespace

// Each screen comes with the bands its panel must keep out of: 20 points on top, or 44 on top and
// 34 below for the 414 x 896 one. Button titles may reach 17 points, or 18 with a short side of
// 414 (414 / 375 * 17 = 18.8, cut). Scaling by the 896-point side would allow 40 and break the
// limit.
TEST_F(HolvAlertViewTest, PortraitLayoutsFitTheSafeBandUprightAndOnTheirSideWithTitlesALineHigh) {
    struct Case {
        platform::ScreenProfile screen;
        double top, bottom;
    };
    // A copy of the screen, put back at the end so later tests do not inherit the last case.
    const auto before = platform::Device::screen();
    for (const Case& c : {Case{{375, 667, 2}, 20, 0}, Case{{320, 568, 2}, 20, 0}, Case{{414, 896, 3}, 44, 34},
                          Case{{667, 375, 2}, 20, 0}, Case{{568, 320, 2}, 20, 0}, Case{{896, 414, 3}, 44, 34}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.width)) + "x" + std::to_string(int(c.screen.height)));
        platform::Device::setScreen(c.screen);
        // Built anew for each case, since the layout is fixed from the screen at construction.
        const std::vector<std::shared_ptr<HOLV_AlertView>> alerts = {
            HOLV_AlertView::initAlertViewWithTopImage("GongGaoImage1", -57, "喜欢我们的应用吗？",
                                                      "您的评价是我们前进的动力", "给个好评", "我要吐槽", "以后再说"),
            HOLV_AlertView::initAlertViewWithTitle("本次更新内容", "新版本 1.0.0 已发布", platform::TextAlignment::Left,
                                                   "", "我知道了"),
        };
        for (const auto& alert : alerts) {
            const Rect panel = alert->displayView()->frame();
            EXPECT_GE(panel.minY(), c.top);
            EXPECT_LE(panel.maxY(), c.screen.height - c.bottom);
            for (const auto& label : panelLabels(*alert))
                EXPECT_GE(label->frame().size.height, std::floor(label->font().lineHeight())) << label->text();
            for (int64_t tag : buttonTags(*alert)) {
                // The button's frame is in the panel's own coordinates, so its foot is compared
                // with the panel's height and not with its lower edge on screen.
                const Rect frame = button(*alert, tag)->frame();
                EXPECT_LE(frame.maxY(), panel.size.height) << tag;
                // Lengths follow the short side: a turned phone keeps its upright sizes.
                EXPECT_LE(button(*alert, tag)->titleLabel()->font().pointSize(),
                          std::max(17.0, std::trunc(std::min(c.screen.width, c.screen.height) / 375 * 17)))
                    << tag;
            }
        }
    }
    platform::Device::setScreen(before);
}

// The margin comes out at 177 points. Scaled by the short side, as the upright layouts are, it
// would stay at 100 on this 667 x 375 screen.
TEST_F(HolvAlertViewTest, TheLandscapeLayoutKeepsLengthsOfTheLongSide) {
    const auto before = platform::Device::screen();
    platform::Device::setScreen({667, 375, 2});
    auto alert = HOLV_AlertView::initHorLabelAlertViewWithTopImage("", 0, "提示", "", nullptr, "", "知道了");
    // 100 points of the 375-point design, grown with the 667-point width.
    EXPECT_EQ(alert->displayView()->frame().origin.x, std::trunc(667.0 / 375 * 100));
    platform::Device::setScreen(before);
}

// The first stacked button is filled, so its title has to stand out from the button's own colour
// and not from the panel. A new alert is built under each style, after the style is set.
TEST_F(HolvAlertViewTest, TheRatingPromptsFilledButtonReadsInBothSkins) {
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        auto alert = HOLV_AlertView::initAlertViewWithTopImage("GongGaoImage1", -57, "喜欢我们的应用吗？", "",
                                                               "给个好评", "我要吐槽", "以后再说");
        auto filled = button(*alert, NUV_AlertView::kFirstStackedButtonTag);
        ASSERT_TRUE(filled);
        // The background colour is optional and is dereferenced next, so a button without a fill
        // has to stop the test here.
        ASSERT_TRUE(filled->backgroundColor());
        EXPECT_GE(testsupport::contrastRatio(filled->currentTitleColor(), *filled->backgroundColor()), 4.5);
    }
    // The style is shared by the whole program, so the day skin is put back for whatever runs
    // next.
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
}
