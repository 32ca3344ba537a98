#include "app/ShotChecks.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView+Loading.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/RealTimeWait.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Color;
using platform::Rect;
using platform::ui::Button;
using platform::ui::ControlStateDisabled;
using platform::ui::ControlStateNormal;
using platform::ui::Label;
using platform::ui::View;

const Color kBlue = Color::rgba(0.1, 0.35, 0.8);

// A window of its own on a white screen, with the real fonts so that what the checks measure is what is drawn.
class ShotChecksTest : public testsupport::StationFixture {
protected:
    void show(const platform::ui::ScreenProfile& profile = {375, 667, 2}) {
        screen = std::make_unique<platform::ui::ScopedScreenProfile>(profile);
        controller = platform::ui::ViewController::create();
        controller->view()->setBackgroundColor(Color::whiteColor());
        window = platform::ui::Window::create();
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
    }
    View& root() { return *controller->view(); }
    void TearDown() override {
        if (window) window->setHidden(true);
        StationFixture::TearDown();
    }

    std::vector<app::ShotFinding> check(const std::vector<app::ShotCheckRule>& rules = {}) {
        auto shot = platform::ui::snapshotScreen();
        EXPECT_TRUE(shot);
        return shot ? app::checkShot(*shot, rules) : std::vector<app::ShotFinding>{};
    }
    // The findings of one check.
    std::vector<app::ShotFinding> check(const std::string& name, const std::vector<app::ShotCheckRule>& rules = {}) {
        auto all = check(rules);
        std::vector<app::ShotFinding> out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                     [&](const app::ShotFinding& f) { return f.check == name; });
        return out;
    }
    static std::string lines(const std::vector<app::ShotFinding>& findings) {
        std::string out;
        for (const auto& f : findings) out += app::findingLine("shot.png", f) + "\n";
        return out;
    }

    std::shared_ptr<Label> label(const Rect& frame, const std::string& text, double size = 15,
                                 const Color& colour = Color::blackColor(), View* in = nullptr) {
        auto l = Label::create(frame);
        l->setText(text);
        l->setFont(platform::Font::systemFont(size));
        l->setTextColor(colour);
        (in ? *in : root()).addSubview(l);
        return l;
    }
    std::shared_ptr<Button> button(const Rect& frame, const std::string& title, const Color& colour,
                                   const Color& background) {
        auto b = Button::buttonWithType(platform::ui::ButtonType::Custom);
        b->setFrame(frame);
        b->setTitle(title, ControlStateNormal);
        b->setTitleColor(colour, ControlStateNormal);
        b->setBackgroundColor(background);
        root().addSubview(b);
        return b;
    }
    void draw() { platform::RunLoop::main().runOnce(); }

    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};
    std::unique_ptr<platform::ui::ScopedScreenProfile> screen;
    std::shared_ptr<platform::ui::ViewController> controller;
    std::shared_ptr<platform::ui::Window> window;
};

TEST_F(ShotChecksTest, AButtonTitleWithoutContrastToWhatIsBehindItIsFoundInEveryStateShown) {
    struct Case {
        const char* what;
        Color title, background;
        bool enabled;
        bool found;
    } cases[] = {
        {"white on white", Color::whiteColor(), Color::whiteColor(), true, true},
        {"white on blue", Color::whiteColor(), kBlue, true, false},
        {"light grey on white", Color::white(0.8), Color::whiteColor(), true, true},
        {"black on white", Color::blackColor(), Color::whiteColor(), true, false},
        // A disabled button shows its disabled title colour.
        {"disabled, light grey on white", Color::blackColor(), Color::whiteColor(), false, true},
    };
    for (const auto& c : cases) {
        show();
        auto b = button(Rect(40, 200, 200, 44), "确定", c.title, c.background);
        b->setTitleColor(Color::white(0.85), ControlStateDisabled);
        b->setEnabled(c.enabled);
        draw();
        const auto found = check(app::shot_check::kContrast);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what << "\n" << lines(found);
        if (c.found && found.size() == 1) {
            EXPECT_EQ(found[0].viewClass, "UIButton") << c.what;
            EXPECT_EQ(found[0].text, "确定");
            EXPECT_TRUE(Rect(40, 200, 200, 44).contains(found[0].frame)) << lines(found);
        }
        window->setHidden(true);
    }
}

TEST_F(ShotChecksTest, TheContrastFigureIsTheRatioOfTheTextToTheColourBehindIt) {
    show();
    label(Rect(20, 100, 200, 30), "白字白底", 15, Color::whiteColor());
    auto grey = label(Rect(20, 150, 200, 30), "浅灰", 15, Color::white(0.75));
    draw();
    const auto found = check(app::shot_check::kContrast);
    ASSERT_EQ(found.size(), 2u) << lines(found);
    EXPECT_EQ(found[0].figure, "1.00:1");
    EXPECT_EQ(found[0].text, "白字白底");
    // 0.75 grey on white: 1.83 (rounded down, from the pixels behind it).
    EXPECT_TRUE(found[1].figure == "1.83:1" || found[1].figure == "1.82:1") << found[1].figure;
    // Placeholders and field texts count too.
    grey->removeFromSuperview();
    auto field = platform::ui::TextField::create(Rect(20, 200, 300, 40));
    field->setPlaceholder("请输入");
    field->setPlaceholderColor(Color::white(0.9));
    root().addSubview(field);
    draw();
    const auto withField = check(app::shot_check::kContrast);
    EXPECT_EQ(withField.size(), 2u) << lines(withField);
}

TEST_F(ShotChecksTest, ATextCutByItsFrameOrAClippingAncestorIsFoundAndAFittingOrShortenedOneIsNot) {
    struct Case {
        const char* what;
        Rect frame;
        platform::LineBreakMode mode;
        bool inClippingBox;
        bool found;
    } cases[] = {
        {"clipped", Rect(20, 100, 60, 30), platform::LineBreakMode::Clip, false, true},
        {"fitting", Rect(20, 100, 300, 30), platform::LineBreakMode::Clip, false, false},
        // Labels are often lower than their font's line; the letters still show whole.
        {"lower than its line", Rect(20, 100, 300, 18), platform::LineBreakMode::TruncateTail, false, false},
        {"lower than its letters", Rect(20, 100, 300, 10), platform::LineBreakMode::TruncateTail, false, true},
        {"shortened with an ellipsis", Rect(20, 100, 60, 30), platform::LineBreakMode::TruncateTail, false, false},
        {"wrapped onto one line", Rect(20, 100, 60, 30), platform::LineBreakMode::WordWrap, false, true},
        // A box 10 points high around the label's middle cuts its glyphs at the top and the bottom.
        {"in a box lower than its letters", Rect(0, -10, 300, 30), platform::LineBreakMode::TruncateTail, true, true},
        {"in a box that holds it", Rect(0, 10, 300, 30), platform::LineBreakMode::TruncateTail, true, false},
    };
    for (const auto& c : cases) {
        show();
        View* host = &root();
        if (c.inClippingBox) {
            auto box = View::create(Rect(20, 100, 320, c.frame.minY() < 0 ? 10 : 60));
            box->setClipsToBounds(true);
            root().addSubview(box);
            host = box.get();
        }
        auto l = label(c.frame, "委托买入确认", 16, Color::blackColor(), host);
        l->setLineBreakMode(c.mode);
        draw();
        const auto found = check(app::shot_check::kCut);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what << "\n" << lines(found);
        window->setHidden(true);
    }
}

TEST_F(ShotChecksTest, AViewLaidOverPartOfATextCutsItAndOneOverAllOfItHidesItFromEveryCheck) {
    show();
    label(Rect(20, 100, 300, 30), "部分遮住的文字", 16);
    auto part = View::create(Rect(80, 95, 60, 40));
    part->setBackgroundColor(kBlue);
    root().addSubview(part);
    // White on white, but a screen lies over it.
    label(Rect(20, 300, 300, 30), "下面的文字", 16, Color::whiteColor());
    auto over = View::create(Rect(0, 250, 375, 200));
    over->setBackgroundColor(Color::whiteColor());
    root().addSubview(over);
    draw();
    const auto found = check();
    ASSERT_EQ(found.size(), 1u) << lines(found);
    EXPECT_EQ(found[0].check, app::shot_check::kCut);
    EXPECT_EQ(found[0].text, "部分遮住的文字");
    EXPECT_NE(found[0].figure.find("covered by"), std::string::npos) << found[0].figure;
}

TEST_F(ShotChecksTest, HiddenTransparentOffWindowAndEmptyTextsAreNotLookedAt) {
    show();
    auto hidden = View::create(Rect(0, 100, 375, 100));
    hidden->setHidden(true);
    root().addSubview(hidden);
    label(Rect(20, 10, 300, 30), "藏起来的", 16, Color::whiteColor(), hidden.get());
    label(Rect(20, 250, 300, 30), "透明的", 16, Color::whiteColor())->setAlpha(0);
    label(Rect(400, 300, 300, 30), "屏幕外的", 16, Color::whiteColor());
    label(Rect(20, 350, 300, 30), "", 16, Color::whiteColor());
    label(Rect(20, 400, 300, 30), "   ", 16, Color::whiteColor());
    draw();
    EXPECT_EQ(lines(check()), "");
}

TEST_F(ShotChecksTest, ATextUnderTheNotchIsFoundWhereTheScreenHasOneAndNotBelowAPlainStatusBar) {
    for (bool notch : {true, false}) {
        show(notch ? platform::ui::ScreenProfile{414, 896, 3} : platform::ui::ScreenProfile{375, 667, 2});
        label(Rect(20, 26, 200, 18), "账户总览", 15);
        // A picture across the top is a background, not a text or a control.
        auto header = platform::ui::ImageView::create(Rect(0, 0, 414, 100));
        header->setBackgroundColor(Color::white(0.97));
        root().insertSubview(header, 0);
        draw();
        const auto found = check(app::shot_check::kSafeArea);
        EXPECT_EQ(found.size(), notch ? 1u : 0u) << lines(found);
        if (notch && found.size() == 1) {
            EXPECT_NE(found[0].figure.find("the notch"), std::string::npos);
        }
        window->setHidden(true);
    }
    // A button in the home indicator's strip.
    show({414, 896, 3});
    button(Rect(20, 870, 200, 24), "下一步", Color::whiteColor(), kBlue);
    draw();
    const auto found = check(app::shot_check::kSafeArea);
    EXPECT_FALSE(found.empty()) << lines(found);
    for (const auto& f : found) EXPECT_NE(f.figure.find("the home indicator"), std::string::npos) << lines(found);
}

TEST_F(ShotChecksTest, TwoTextsWhoseGlyphsMeetOverlapAndNeighboursDoNot) {
    show();
    label(Rect(20, 100, 200, 20), "最新价", 16);
    label(Rect(60, 104, 200, 20), "涨跌幅", 16);
    label(Rect(20, 200, 100, 20), "成交量", 16);
    label(Rect(120, 200, 100, 20), "成交额", 16);
    draw();
    const auto found = check(app::shot_check::kOverlap);
    ASSERT_EQ(found.size(), 1u) << lines(found);
    EXPECT_EQ(found[0].text, "涨跌幅");
    EXPECT_NE(found[0].figure.find("最新价"), std::string::npos) << found[0].figure;
}

TEST_F(ShotChecksTest, ARowsLineUnderAPinnedBarIsOutOfSightWhileOneLaidOverItStillCounts) {
    show();
    // Two lines of a text and a bar a little taller than its first line, with a small title level with that line.
    const auto twoLines = [&](View* in, double y, const std::string& text) {
        auto l = label(Rect(20, y, 200, 0), text, 16, Color::blackColor(), in);
        l->setNumberOfLines(2);
        l->setFrame(Rect(20, y, 200, l->sizeThatFits({200, 1000}).height));
        return l->frame().size.height / 2;
    };
    const auto barOver = [&](double y, double line, const std::string& title) {
        auto bar = View::create(Rect(0, y, 375, line + 4));
        bar->setBackgroundColor(Color::whiteColor());
        root().addSubview(bar);
        label(Rect(20, 0, 40, line - 2), title, 10, kBlue, bar.get());
    };
    // A list whose row has scrolled half under a bar pinned over the list's top.
    auto list = platform::ui::ScrollView::create(Rect(0, 100, 375, 150));
    list->setContentSize({375, 1200});
    root().addSubview(list);
    barOver(100, twoLines(list.get(), 0, "隆基能源：签订重大销售合同，订单排产"), "新闻");
    // Outside a list the same half-covered text is a fault the checks still name.
    barOver(300, twoLines(nullptr, 300, "签订重大销售合同，订单排产至明年"), "公告");
    draw();
    const auto found = check(app::shot_check::kOverlap);
    ASSERT_EQ(found.size(), 1u) << lines(found);
    EXPECT_EQ(found[0].text, "公告");
}

TEST_F(ShotChecksTest, AControlPartlyOutsideTheScreenIsFoundUnlessScrollingBringsItIn) {
    show({320, 568, 2});
    button(Rect(260, 300, 100, 40), "提交", Color::whiteColor(), kBlue);
    auto list = platform::ui::ScrollView::create(Rect(0, 380, 320, 188));
    list->setContentSize({320, 600});
    root().addSubview(list);
    auto inList = Button::buttonWithType(platform::ui::ButtonType::Custom);
    inList->setFrame(Rect(20, 500, 100, 40));
    inList->setTitle(std::string("更多"), ControlStateNormal);
    inList->setBackgroundColor(kBlue);
    list->addSubview(inList);
    draw();
    const auto found = check(app::shot_check::kOffScreen);
    ASSERT_EQ(found.size(), 1u) << lines(found);
    EXPECT_EQ(found[0].text, "提交");
    // What it shows, its title, is measured, not its tap area.
    EXPECT_TRUE(found[0].figure.ends_with("% outside the screen")) << found[0].figure;
}

TEST_F(ShotChecksTest, APictureWhoseLoadFailedNamesItsAddressAndStatus) {
    startStations({testsupport::serving({1})});
    show();
    auto picture = platform::ui::ImageView::create(Rect(20, 100, 200, 100));
    root().addSubview(picture);
    auto loaded = platform::ui::ImageView::create(Rect(20, 250, 200, 100));
    root().addSubview(loaded);
    const std::string address = at(0).baseURL() + "no-such-picture.png";
    bool done = false;
    platform::ImageViewLoading::setImageWithURL(picture, address, nullptr, [&](auto&&...) { done = true; });
    platform::RunLoop::main().runUntil([&] { return done; }, testsupport::kRealTimeWait);
    ASSERT_TRUE(done);
    draw();
    const auto found = check(app::shot_check::kPicture);
    ASSERT_EQ(found.size(), 1u) << lines(found);
    EXPECT_EQ(found[0].text, address);
    EXPECT_EQ(found[0].figure, "HTTP 404");
    EXPECT_EQ(found[0].viewClass, "UIImageView");
    // Another view of the same address fails at once, and still says why.
    auto again = platform::ui::ImageView::create(Rect(20, 400, 200, 100));
    root().addSubview(again);
    done = false;
    platform::ImageViewLoading::setImageWithURL(again, address, nullptr, [&](auto&&...) { done = true; });
    platform::RunLoop::main().runUntil([&] { return done; }, testsupport::kRealTimeWait);
    // A hidden picture is not looked at.
    picture->setHidden(true);
    draw();
    const auto second = check(app::shot_check::kPicture);
    ASSERT_EQ(second.size(), 1u) << lines(second);
    EXPECT_EQ(second[0].figure, "HTTP 404");
    EXPECT_EQ(second[0].frame.minY(), 400);
}

TEST_F(ShotChecksTest, ARuleSilencesOneCheckForItsClassAndTextOnly) {
    show();
    label(Rect(20, 100, 200, 30), "白字", 15, Color::whiteColor());
    label(Rect(20, 150, 200, 30), "也是白字", 15, Color::whiteColor());
    draw();
    const auto rules = app::parseShotCheckRules("# none yet\n\n"
                                                "contrast UILabel \"白字\" -- drawn over the page's picture\n"
                                                "cut UILabel -- another check\n");
    ASSERT_TRUE(rules.ok()) << rules.error;
    ASSERT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.rules[0].reason, "drawn over the page's picture");
    const auto found = check(app::shot_check::kContrast, rules.rules);
    ASSERT_EQ(found.size(), 1u) << lines(found);
    EXPECT_EQ(found[0].text, "也是白字");
    EXPECT_EQ(
        check(app::shot_check::kContrast, app::parseShotCheckRules("contrast UILabel -- all labels").rules).size(), 0u);
}

TEST_F(ShotChecksTest, CheckingAScreenLeavesItAsItWas) {
    show();
    label(Rect(20, 100, 60, 30), "委托买入确认", 16)->setLineBreakMode(platform::LineBreakMode::Clip);
    label(Rect(40, 110, 200, 30), "白字", 15, Color::whiteColor());
    button(Rect(40, 200, 200, 44), "确定", Color::whiteColor(), Color::whiteColor());
    auto field = platform::ui::TextField::create(Rect(20, 300, 300, 40));
    field->setText("600000");
    root().addSubview(field);
    draw();
    const auto before = platform::ui::snapshot(*window);
    ASSERT_TRUE(before);
    EXPECT_FALSE(check().empty());
    EXPECT_TRUE(*before == *platform::ui::snapshot(*window));
}

TEST(ShotCheckRulesTest, ABadRuleNamesItsLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"contrast UILabel\n", "line 1: a rule says why after \" -- \""},
        {"# a comment\ncontrast UILabel --   \n", "line 2: a rule says why after \" -- \""},
        {"colour UILabel -- why\n", "line 1: no check \"colour\""},
        {"contrast -- why\n", "line 1: a rule names a class"},
        {"cut UILabel 价格 -- why\n", "line 1: a text after the class is in double quotes"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::parseShotCheckRules(c.text).error, c.error) << c.text;
}

TEST(ShotCheckLineTest, AFindingIsOneLineOfTabSeparatedFields) {
    app::ShotFinding f{"contrast", "UILabel in NUV_MeCell", "两行\n文字\t", Rect(10.25, 20, 100.5, 17), "1.04:1"};
    EXPECT_EQ(app::findingLine("me.png", f),
              "me.png\tcontrast\tUILabel in NUV_MeCell\t两行 文字 \t10.3,20,100.5,17\t1.04:1");
}

} // namespace
