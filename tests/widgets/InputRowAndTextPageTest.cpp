#include "widgets/NUV_BaseTableViewCell.h"
#include "widgets/NUV_BaseTextViewController.h"
#include "widgets/NUV_BaseTextViewControllerDelegate.h"
#include "widgets/NUV_imgLabelTextField.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using platform::Rect;
namespace ui = platform::ui;

namespace {

std::shared_ptr<platform::Image> icon(double width, double height) {
    return platform::Image::withColor(platform::Color::grayColor(), {width, height}, 2);
}

} // namespace

TEST(InputRow, IconRowScalesTheIconAndIgnoresTheStartX) {
    struct Case {
        double screenWidth;
        Rect icon;
        double fieldX;
    };
    // A 44-point row, 300 wide.
    for (const Case& c :
         {Case{320, {0, 10.5, 19, 23}, 39}, Case{375, {0, 10.5, 19, 23}, 39}, Case{414, {0, 9.5, 20, 25}, 40}}) {
        SCOPED_TRACE(c.screenWidth);
        platform::Device::setScreen({c.screenWidth, 736, 2});
        auto field = ui::TextField::create();
        auto image = icon(10, 10);
        auto row = NUV_imgLabelTextField::create(Rect{10, 0, 300, 44}, image, field, 120.0);
        ASSERT_TRUE(row->iconView());
        EXPECT_EQ(row->iconView()->frame(), c.icon);
        EXPECT_EQ(row->iconView()->image(), image);
        EXPECT_EQ(field->frame(), (Rect{c.fieldX, 0, 300 - c.fieldX, 44}));
        EXPECT_EQ(field->superview(), row);
        EXPECT_EQ(row->textField, field);
    }
}

TEST(InputRow, LabelRowSplitsWhatTheStartXLeavesAroundTheField) {
    auto label = ui::Label::create(Rect{10, 5, 40, 30});
    auto field = ui::TextField::create();
    auto row = NUV_imgLabelTextField::create(Rect{0, 0, 300, 44}, label, field, 60.0);
    EXPECT_EQ(label->frame(), (Rect{10, 5, 40, 30}));
    EXPECT_EQ(label->superview(), row);
    // Gap (60 - 40) / 2 = 10 after the label, and as much before the right edge.
    EXPECT_EQ(field->frame(), (Rect{60, 0, 230, 44}));
    EXPECT_FALSE(row->iconView());
}

TEST(InputRow, TrailingViewRowCentresTheIconInTheFirstPoints) {
    auto field = ui::TextField::create();
    auto trailing = ui::Button::create();
    auto row = NUV_imgLabelTextField::create(Rect{20, 0, 335, 50}, icon(16, 20), field,
                                             std::shared_ptr<ui::View>(trailing), 50.0, 250.0);
    EXPECT_EQ(row->iconView()->frame(), (Rect{17, 15, 16, 20}));
    EXPECT_EQ(field->frame(), (Rect{50, 0, 150, 50}));
    EXPECT_EQ(trailing->frame(), (Rect{250, 0, 85, 50}));
    ASSERT_EQ(row->subviews().size(), 3u);
    EXPECT_EQ(row->subviews()[2], trailing);
}

TEST(InputRow, CornersFocusContentAndImage) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto field = ui::TextField::create();
    auto row = NUV_imgLabelTextField::create(Rect{0, 100, 300, 44}, icon(10, 10), field, 0.0);
    window->addSubview(row);

    row->setCornerRadius(5, std::nullopt);
    EXPECT_TRUE(row->clipsToBounds());
    EXPECT_EQ(row->layer()->cornerRadius(), 5);
    EXPECT_EQ(row->layer()->borderWidth(), 0);
    row->setCornerRadius(6, platform::Color::redColor());
    EXPECT_EQ(row->layer()->borderWidth(), 1);
    EXPECT_EQ(row->layer()->borderColor(), platform::Color::redColor());

    EXPECT_TRUE(row->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(ui::drive::typeText("13800138000"));
    EXPECT_EQ(row->getTextFieldContent(), "13800138000");

    auto other = icon(12, 12);
    row->setImage(other);
    EXPECT_EQ(row->image(), other);
    EXPECT_EQ(row->iconView()->image(), other);
    ui::drive::hideKeyboard();
    window->setHidden(true);
}

namespace {

class CountingCell : public NUV_BaseTableViewCell {
    APP_OBJECT(CountingCell, NUV_BaseTableViewCell)
public:
    void setUp() override {
        ++setUps;
        // The platform's cell is complete when the hook runs.
        hadContentView = contentView() != nullptr;
    }
    void update() override { ++updates; }
    int setUps = 0, updates = 0;
    bool hadContentView = false;

protected:
    CountingCell() = default;
};

} // namespace

TEST(BaseTableViewCell, SetUpRunsOnceAfterThePlatformCellIsBuilt) {
    auto cell = CountingCell::create(ui::TableViewCellStyle::Default, std::optional<std::string>("CELL"));
    EXPECT_EQ(cell->setUps, 1);
    EXPECT_TRUE(cell->hadContentView);
    EXPECT_EQ(cell->reuseIdentifier(), "CELL");
    EXPECT_EQ(cell->updates, 0);
    cell->update();
    EXPECT_EQ(cell->updates, 1);
    // The base hooks do nothing.
    auto plain = NUV_BaseTableViewCell::create(ui::TableViewCellStyle::Subtitle, std::optional<std::string>());
    plain->setUp();
    plain->update();
    EXPECT_EQ(plain->style(), ui::TableViewCellStyle::Subtitle);
}

namespace {

struct ConfirmDelegate : NUV_BaseTextViewControllerDelegate {
    bool responds = true;
    int confirms = 0;
    bool respondsToClickConfirmBtn() const override { return responds; }
    void NUV_ClickConfirmBtn() override { ++confirms; }
};

class TextPageTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        NUV_Skin::setSkinType(0);
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    // The page pushed over a root screen in a key window.
    std::shared_ptr<NUV_BaseTextViewController> push() {
        root = ui::ViewController::create();
        navigation = ui::NavigationController::create(root);
        window = ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        auto page = NUV_BaseTextViewController::create();
        navigation->pushViewController(page, false);
        return page;
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace

TEST_F(TextPageTest, ScrollAreaFillsTheScreenBelowTheBars) {
    struct Case {
        platform::ScreenProfile screen;
        bool inCall;
        Rect scroll;
    };
    for (const Case& c : {Case{{375, 667, 2}, false, {15, 0, 345, 603}}, Case{{375, 812, 3}, false, {15, 0, 345, 724}},
                          Case{{375, 667, 2}, true, {15, 0, 345, 583}}, Case{{320, 568, 2}, false, {15, 0, 290, 504}},
                          Case{{414, 736, 3}, false, {16, 0, 382, 672}}}) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        platform::Device::setScreen(c.screen);
        ui::StatusBar::shared().setInCall(c.inCall);
        auto page = NUV_BaseTextViewController::create();
        page->loadViewIfNeeded();
        ASSERT_TRUE(page->scrollView());
        EXPECT_EQ(page->scrollView()->frame(), c.scroll);
        EXPECT_EQ(page->scrollView()->superview(), page->view());
        EXPECT_FALSE(page->scrollView()->showsVerticalScrollIndicator());
        EXPECT_EQ(page->titleLabel()->frame(), (Rect{0, 0, c.scroll.size.width, 80}));
        EXPECT_EQ(page->textLabel()->frame(), (Rect{0, 80, c.scroll.size.width, c.scroll.size.height}));
        EXPECT_EQ(page->titleLabel()->superview(), page->scrollView());
        ui::StatusBar::shared().setInCall(false);
    }
}

TEST_F(TextPageTest, LabelsTakeTheSkinsFontsAndColours) {
    auto page = NUV_BaseTextViewController::create();
    page->loadViewIfNeeded();
    EXPECT_EQ(page->titleLabel()->textAlignment(), platform::TextAlignment::Center);
    EXPECT_EQ(page->titleLabel()->numberOfLines(), 0);
    EXPECT_EQ(page->titleLabel()->font().pointSize(), NUV_Skin::FontSize("FontSize_12"));
    EXPECT_EQ(page->titleLabel()->textColor(), *NUV_Skin::color("News_FontColor_DetailTitle"));
    EXPECT_EQ(page->textLabel()->textAlignment(), platform::TextAlignment::Left);
    EXPECT_EQ(page->textLabel()->numberOfLines(), 0);
    EXPECT_FALSE(page->textLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(page->textLabel()->textColor(), *NUV_Skin::color("News_FontColor_DetailText"));
}

TEST_F(TextPageTest, TextGoesBelowTheTitleAndTheScrollAreaFitsIt) {
    const std::string text(600, 'x');
    for (bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "titled" : "no title");
        auto page = push();
        if (titled) page->setTextViewWithTitleText("免责声明");
        page->setTextViewWithText(text, 10);
        const Rect label = page->textLabel()->frame();
        EXPECT_EQ(label.origin.x, 0);
        EXPECT_DOUBLE_EQ(label.origin.y, titled ? 90 : 10);
        EXPECT_LE(label.size.width, 345);
        EXPECT_GT(label.size.height, 100);
        EXPECT_EQ(page->scrollView()->contentSize(), (platform::Size{345, label.origin.y + label.size.height + 42}));
        // The line spacing and the label's colour travel with the text.
        const auto attributes = page->textLabel()->attributedText().attributesAt(0);
        ASSERT_TRUE(attributes.paragraphStyle);
        EXPECT_EQ(attributes.paragraphStyle->lineSpacing, 10);
        EXPECT_EQ(attributes.foregroundColor, *NUV_Skin::color("News_FontColor_DetailText"));
    }
}

TEST_F(TextPageTest, NoTextChangesNothingAndPlainTextIsNotMeasured) {
    auto page = push();
    page->setTextViewWithText(std::optional<std::string>(), 10);
    EXPECT_EQ(page->textLabel()->frame(), (Rect{0, 80, 345, 603}));
    page->setTextViewWithText(std::string("短文本"));
    EXPECT_EQ(page->textLabel()->text(), "短文本");
    EXPECT_EQ(page->textLabel()->frame(), (Rect{0, 80, 345, 603}));

    page->setTextViewWithFont(platform::Font::systemFont(15), platform::Color::redColor(),
                              platform::Color::whiteColor(), platform::TextAlignment::Center);
    EXPECT_EQ(page->textLabel()->font().pointSize(), 15);
    EXPECT_EQ(page->textLabel()->textColor(), platform::Color::redColor());
    EXPECT_EQ(page->textLabel()->backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(page->textLabel()->textAlignment(), platform::TextAlignment::Center);

    const auto attributes = page->setLineSpaceing(6, platform::Font::systemFont(14), platform::Color::blueColor());
    EXPECT_EQ(attributes.font->pointSize(), 14);
    EXPECT_EQ(attributes.paragraphStyle->lineSpacing, 6);
    EXPECT_EQ(attributes.foregroundColor, platform::Color::blueColor());
}

TEST_F(TextPageTest, ContentGivenBeforeThePageIsShownIsKept) {
    auto page = NUV_BaseTextViewController::create();
    EXPECT_FALSE(page->isViewLoaded());
    page->setTextViewWithTitleText("标题");
    page->setTextViewWithText(std::string(300, 'x'), 10);
    EXPECT_TRUE(page->isViewLoaded());
    EXPECT_EQ(page->titleLabel()->text(), "标题");
    EXPECT_DOUBLE_EQ(page->textLabel()->frame().origin.y, 90);
}

TEST_F(TextPageTest, ConfirmButtonClosesThePageOnlyForADelegateThatResponds) {
    auto page = push();
    auto delegate = std::make_shared<ConfirmDelegate>();
    page->delegate = delegate;
    auto button = ui::Button::create();

    button->setTag(10002);
    page->buttonAction(*button);
    button->setTag(10001);
    delegate->responds = false;
    page->buttonAction(*button);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(delegate->confirms, 0);

    delegate->responds = true;
    page->buttonAction(*button);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(delegate->confirms, 1);
}

TEST_F(TextPageTest, DaySkinGetsAGreyBackButtonThatGoesBack) {
    auto page = push();
    EXPECT_NE(page->title(), std::optional<std::string>(""));
    auto item = page->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    auto back = std::dynamic_pointer_cast<ui::Button>(item->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame(), (Rect{0, 0, 40, 40}));
    EXPECT_EQ(back->imageForState(ui::ControlStateNormal), platform::Image::named("navigationBack_Gray"));
    ASSERT_TRUE(back->imageForState(ui::ControlStateNormal));
    EXPECT_EQ(back->imageEdgeInsets(), (platform::EdgeInsets{0, -16, 0, 16}));
    EXPECT_EQ(back->subviews().front(), back->imageView());

    back->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TextPageTest, NightSkinKeepsTheBaseBackItemAndARootPageHasNoneAndBothKeepTheTitle) {
    NUV_Skin::setSkinType(1);
    auto page = NUV_BaseTextViewController::create();
    page->setTitle(std::string("旧标题"));
    root = ui::ViewController::create();
    navigation = ui::NavigationController::create(root);
    window = ui::Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->pushViewController(page, false);
    // The opener's title stays in the bar.
    EXPECT_EQ(page->title(), std::optional<std::string>("旧标题"));
    // The grey back image is the day style's; at night the base screen's own back item stays.
    auto item = page->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    auto back = std::dynamic_pointer_cast<ui::Button>(item->customView());
    ASSERT_TRUE(back);
    auto icon = UQ_Skin::uq_imageCollector(*back, ui::ControlStateNormal);
    EXPECT_EQ(icon ? icon->collectorKey() : std::nullopt, std::optional<std::string>("NavigationBar_Image_Back"));

    NUV_Skin::setSkinType(0);
    auto rootPage = NUV_BaseTextViewController::create();
    auto single = ui::NavigationController::create(rootPage);
    window->setRootViewController(single);
    EXPECT_NE(rootPage->title(), std::optional<std::string>(""));
    EXPECT_FALSE(rootPage->navigationItem()->leftBarButtonItem());
}

TEST_F(TextPageTest, SkinAndLanguageSwitchesLeaveTheBuiltViewsAlone) {
    auto page = push();
    auto scroll = page->scrollView();
    page->setTextViewWithTitleText("标题");
    platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
    platform::NotificationCenter::defaultCenter().post("Notification_SettingLanguage");
    EXPECT_EQ(page->scrollView(), scroll);
    EXPECT_EQ(page->titleLabel()->text(), "标题");
    size_t scrolls = 0;
    for (const auto& v : page->view()->subviews())
        if (std::dynamic_pointer_cast<ui::ScrollView>(v)) ++scrolls;
    EXPECT_EQ(scrolls, 1u);
}
