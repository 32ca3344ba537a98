#include "widgets/NUV_BaseToolBarItem.h"
#include "widgets/NUV_ChooseButton.h"
#include "widgets/NUV_editButton.h"
#include "widgets/NUV_imgLabelButton.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <memory>
#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

std::shared_ptr<platform::Image> swatch(const Color& color) { return platform::Image::withColor(color, {30, 30}, 2); }

std::vector<std::string> drawn(ui::View& view) {
    platform::RecordingContext recording;
    {
        platform::ScopedCurrentContext current(recording);
        view.drawRect(view.bounds());
    }
    return recording.lines();
}

} // namespace

// --- Tool-bar item -------------------------------------------------------------------------------------------------

TEST(ToolBarItem, SelectedVariantsFallBackToTheNormalOnes) {
    const auto normal = swatch(Color::grayColor()), selected = swatch(Color::redColor());
    auto item = NUV_BaseToolBarItem::create(Rect{0, 0, 64, 49});
    item->image = normal;
    item->title = "行情";

    item->setBSelected(true);
    EXPECT_EQ(item->imageView->image(), normal);
    EXPECT_EQ(item->label->text(), "行情");

    item->selectedImage = selected;
    item->selectedTitle = "行情中";
    item->setBSelected(true);
    EXPECT_EQ(item->imageView->image(), selected);
    EXPECT_EQ(item->label->text(), "行情中");

    item->setBSelected(false);
    EXPECT_EQ(item->imageView->image(), normal);
    EXPECT_EQ(item->label->text(), "行情");
    EXPECT_FALSE(item->bSelected());
}

TEST(ToolBarItem, LayoutPlacesIconAndTitle) {
    auto item = NUV_BaseToolBarItem::create(Rect{10, 0, 64, 50});
    // Before the first layout pass: icon over the top 60 %, title under it.
    EXPECT_EQ(item->imageView->frame(), (Rect{0, 0, 64, 30}));
    EXPECT_EQ(item->label->frame(), (Rect{0, 30, 64, 20}));
    EXPECT_EQ(item->label->textAlignment(), platform::TextAlignment::Center);

    item->image = swatch(Color::grayColor());
    item->title = "自选";
    item->titlefont = platform::Font::systemFont(10);
    item->titleColor = Color::redColor();
    item->setNeedsLayout();
    item->layoutIfNeeded();
    EXPECT_EQ(item->imageView->frame(), (Rect{17, 4, 30, 30}));
    EXPECT_EQ(item->label->frame(), (Rect{0, 50 - 4 - 10, 64, 10}));
    EXPECT_EQ(item->label->font().pointSize(), 10);
    EXPECT_EQ(item->label->textColor(), Color::redColor());
    EXPECT_EQ(item->label->text(), "自选");
}

// --- Check box -----------------------------------------------------------------------------------------------------

namespace {

struct TapTarget {
    int taps = 0;
    void chosen(ui::Button&) { ++taps; }
};

} // namespace

TEST(ChooseButton, ShowsNoImageUntilSetAndNeverFlipsItself) {
    const auto ticked = swatch(Color::blueColor()), unticked = swatch(Color::grayColor());
    auto target = std::make_shared<TapTarget>();
    auto box =
        NUV_ChooseButton::nuv_createChooseButton(Rect{5, 5, 24, 24}, unticked, ticked, 7, target, &TapTarget::chosen);
    EXPECT_EQ(box->buttonType(), ui::ButtonType::Custom);
    EXPECT_EQ(box->frame(), (Rect{5, 5, 24, 24}));
    EXPECT_EQ(box->tag(), 7);
    EXPECT_EQ(box->currentBackgroundImage(), nullptr);

    box->setBSelect(true);
    EXPECT_EQ(box->backgroundImageForState(ui::ControlStateNormal), ticked);
    box->setBSelect(false);
    EXPECT_EQ(box->backgroundImageForState(ui::ControlStateNormal), unticked);

    box->indexPath = platform::IndexPath::forRow(3, 1);
    box->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(target->taps, 1);
    EXPECT_FALSE(box->bSelect());
    EXPECT_EQ(box->indexPath->row, 3);
}

// --- Plus and cross ------------------------------------------------------------------------------------------------

TEST(EditButton, DrawsCrossPlusOrNothing) {
    auto button = NUV_editButton::create(Rect{0, 0, 20, 20});
    button->fJDSJBLToWidth = 4;
    button->editTitColor = Color::redColor();
    button->fLineWidth = 2;

    EXPECT_TRUE(drawn(*button).empty()); // type 0

    button->editType = 2;
    EXPECT_EQ(drawn(*button), (std::vector<std::string>{
                                  "setStrokeColor rgba(1, 0, 0, 1)",
                                  "setLineWidth 2",
                                  "beginPath",
                                  "moveTo {5, 5}",
                                  "lineTo {15, 15}",
                                  "moveTo {5, 15}",
                                  "lineTo {15, 5}",
                                  "strokePath stroke=rgba(1, 0, 0, 1) width=2",
                              }));

    button->editType = 1;
    const auto plus = drawn(*button);
    ASSERT_EQ(plus.size(), 8u);
    EXPECT_EQ(plus[3], "moveTo {5, 10}");
    EXPECT_EQ(plus[4], "lineTo {15, 10}");
    EXPECT_EQ(plus[5], "moveTo {10, 5}");
    EXPECT_EQ(plus[6], "lineTo {10, 15}");
}

TEST(EditButton, LineWidthZeroDrawsOnePointLinesAndIsKept) {
    auto button = NUV_editButton::create(Rect{0, 0, 20, 20});
    button->editType = 2;
    button->fJDSJBLToWidth = 3.5;
    const auto lines = drawn(*button);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "strokePath stroke=rgba(0, 0, 0, 1) width=1");
    EXPECT_EQ(button->fLineWidth, 1);

    // Without a positive ratio there is no inset to draw by.
    button->fJDSJBLToWidth = 0;
    EXPECT_TRUE(drawn(*button).empty());
}

TEST(EditButton, SmallButtonAnswersA44PointArea) {
    platform::TestClock clock;
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto small = NUV_editButton::create(Rect{100, 100, 20, 20});
    auto large = NUV_editButton::create(Rect{200, 100, 50, 30});
    window->addSubview(small);
    window->addSubview(large);

    struct Case {
        std::shared_ptr<NUV_editButton> button;
        Point point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {small, {-12, -12}, true}, {small, {31.9, 31.9}, true}, {small, {-12.1, 10}, false}, {small, {10, 32}, false},
        {large, {-1, 15}, false},  {large, {25, -7}, true},     {large, {25, -7.1}, false},  {large, {25, 36.9}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toString(c.button->frame()) + " " + platform::toString(c.point));
        EXPECT_EQ(c.button->pointInside(c.point, nullptr), c.inside);
    }

    // A touch 11 points left of the small button reaches it through the window.
    int taps = 0;
    small->addAction([&](ui::Control&, const ui::Event*) { ++taps; }, ui::ControlEventTouchUpInside);
    EXPECT_EQ(drive::hitView(window, {89, 110}), small);
    drive::tapAt(window, {89, 110});
    EXPECT_EQ(taps, 1);
    window->setHidden(true);
}

// --- Icon and label ------------------------------------------------------------------------------------------------

TEST(ImgLabelButton, LabelHeightAndIconCentreFollowTheButtonHeight) {
    struct Case {
        double height, labelHeight;
    };
    for (const Case c : {Case{60, 18}, Case{100, 20}}) {
        SCOPED_TRACE(c.height);
        auto button = NUV_imgLabelButton::create(Rect{0, 0, 80, c.height});
        EXPECT_EQ(button->labelHeight(), c.labelHeight);
        EXPECT_EQ(button->fGap, c.labelHeight / 2);
        button->setImage(swatch(Color::blueColor()));
        button->setText(std::string("交易"));
        EXPECT_EQ(button->label()->frame(), (Rect{0, c.height - c.labelHeight, 80, c.labelHeight}));
        const double s = 0.8 * std::min(80.0, c.height - c.labelHeight);
        EXPECT_EQ(button->imageView_->frame().size, (platform::Size{s, s}));
        EXPECT_EQ(button->imageView_->center(), (Point{40, c.height / 2 - c.labelHeight / 2}));
        EXPECT_EQ(button->label()->textAlignment(), platform::TextAlignment::Center);
        EXPECT_TRUE(button->label()->adjustsFontSizeToFitWidth());
    }
}

TEST(ImgLabelButton, EitherPartAloneFillsTheButton) {
    auto iconOnly = NUV_imgLabelButton::create(Rect{0, 0, 60, 60});
    iconOnly->setImage(swatch(Color::blueColor()));
    EXPECT_EQ(iconOnly->imageView_->frame(), (Rect{0, 0, 60, 60}));
    EXPECT_EQ(iconOnly->label()->frame(), Rect());

    auto textOnly = NUV_imgLabelButton::create(Rect{0, 0, 60, 60});
    textOnly->setColor(Color::redColor());
    textOnly->setFont(platform::Font::systemFont(13));
    textOnly->setText(std::string("更多"));
    EXPECT_EQ(textOnly->label()->frame(), (Rect{0, 0, 60, 60}));
    EXPECT_EQ(textOnly->label()->text(), "更多");
    EXPECT_EQ(textOnly->label()->textColor(), Color::redColor());
    EXPECT_EQ(textOnly->label()->font().pointSize(), 13);
}

TEST(ImgLabelButton, CallerPlacedIconIsOnlyRecentred) {
    auto button = NUV_imgLabelButton::create(Rect{0, 0, 80, 60});
    button->setImage(swatch(Color::blueColor()));
    button->resetImageFarme(Rect{5, 5, 24, 24});
    button->setText(std::string("开户"));
    EXPECT_EQ(button->imageView_->frame(), (Rect{40 - 12, 30 - 9 - 12, 24, 24}));
    // The label was never placed by the layout either.
    EXPECT_EQ(button->label()->frame(), Rect());
}

TEST(ImgLabelButton, ClipBorderAndStackingGlows) {
    auto button = NUV_imgLabelButton::create(Rect{0, 0, 80, 60});
    button->setImage(swatch(Color::blueColor()));
    button->setText(std::string("资讯"));
    const double side = button->imageView_->frame().size.width;

    button->setBClip(true);
    EXPECT_EQ(button->imageView_->layer()->cornerRadius(), side / 2);
    EXPECT_TRUE(button->imageView_->clipsToBounds());
    button->setBClip(false);
    EXPECT_EQ(button->imageView_->layer()->cornerRadius(), 0);

    button->setFImgBorderWidth(2);
    EXPECT_EQ(button->imageView_->layer()->borderWidth(), 2);
    EXPECT_EQ(button->imageView_->layer()->borderColor(), Color::whiteColor());

    const size_t before = button->layer()->sublayers().size();
    button->setShadowColor(Color::redColor());
    button->setFShadowWidth(6);
    const auto& sublayers = button->layer()->sublayers();
    ASSERT_EQ(sublayers.size(), before + 2);
    // The icon stays on top of its glows; the later glow has the later blur.
    EXPECT_EQ(sublayers.back(), button->imageView_->layer());
    const auto& glow = sublayers[sublayers.size() - 2];
    EXPECT_EQ(glow->frame(), button->imageView_->frame());
    EXPECT_EQ(glow->shadowRadius(), 6);
    EXPECT_EQ(glow->shadowOpacity(), 1);
    EXPECT_EQ(glow->shadowColor(), Color::redColor());
    EXPECT_EQ(glow->cornerRadius(), side / 2);
    EXPECT_EQ(sublayers[sublayers.size() - 3]->shadowRadius(), 0);
}

// --- The alert's close button --------------------------------------------------------------------------------------

namespace {

struct CountingDelegate : NUV_AlertViewDelegate {
    int calls = 0;
    bool respondsToAlertViewOK() const override { return true; }
    bool respondsToClickedButtonAtIndex() const override { return true; }
    void alertViewCancelWithAlertView(NUV_AlertView&) override { ++calls; }
    void alertViewOK(const std::vector<std::string>&, NUV_AlertView&) override { ++calls; }
    void NUV_AlertViewClickedButtonAtIndex(NUV_AlertView&, int64_t) override { ++calls; }
};

} // namespace

TEST(AlertCloseButton, CrossInThePanelCornerClosesWithoutADelegateCall) {
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto window = ui::Window::create();
    window->makeKeyAndVisible();

    for (int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        NUV_Skin::setSkinType(skin);
        auto alert = NUV_AlertView::initLabelAlertViewWithTitle("提示", "确认退出登录？", std::nullopt,
                                                                platform::TextAlignment::Center, "取消", "确定");
        auto delegate = std::make_shared<CountingDelegate>();
        alert->setNuvAlertDelegate(delegate);
        const size_t before = alert->displayView()->subviews().size();
        alert->rightTopAddDeleteButton();
        ASSERT_EQ(alert->displayView()->subviews().size(), before + 1);
        auto close = std::dynamic_pointer_cast<NUV_editButton>(alert->displayView()->subviews().back());
        ASSERT_TRUE(close);
        const double pw = alert->displayView()->frame().size.width;
        EXPECT_EQ(close->frame(), (Rect{pw - 19, 0, 19, 19}));
        EXPECT_EQ(close->buttonType(), ui::ButtonType::Custom);
        EXPECT_EQ(close->editType, 2);
        EXPECT_EQ(close->fJDSJBLToWidth, 3.5);
        EXPECT_EQ(close->fLineWidth, 2);
        EXPECT_EQ(close->editTitColor, NUV_Skin::color("FSKLine_Color_FSHorViewColseButt"));
        EXPECT_EQ(close->editTitColor->description(),
                  (skin == 0 ? Color::rgba(0x64 / 255.0, 0x6A / 255.0, 0x73 / 255.0)
                             : Color::rgba(0xA3 / 255.0, 0xA9 / 255.0, 0xB3 / 255.0))
                      .description());

        NUV_SupportFunManager::shareInstance()->bAlertViewShow = true;
        alert->alertViewShow();
        window->addSubview(alert);
        clock.advance(0.3);
        ASSERT_TRUE(drive::tap(*close));
        clock.advance(0.3);
        EXPECT_EQ(alert->superview(), nullptr);
        EXPECT_EQ(delegate->calls, 0);
        EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    }
    window->setHidden(true);
}

TEST(ImgLabelButton, IconFrameCornersFollowTheScreenWidth) {
    struct Case {
        double width, radius;
    };
    for (const Case c : {Case{320, 37}, Case{375, 37}, Case{414, 41}}) {
        platform::Device::setScreen({c.width, 736, 2});
        auto button = NUV_imgLabelButton::create(Rect{0, 0, 80, 80});
        button->addimageShadow();
        EXPECT_EQ(button->imageView_->layer()->cornerRadius(), c.radius) << c.width;
        EXPECT_EQ(button->imageView_->layer()->borderWidth(), 4);
        EXPECT_EQ(button->imageView_->layer()->borderColor(), Color::whiteColor());
    }
}
