#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_BaseToolBarItem.h"
#include "widgets/NUV_ChooseButton.h"
#include "widgets/NUV_LabelAlignmentHor.h"
#include "widgets/NUV_editButton.h"
#include "widgets/NUV_imgLabelButton.h"
#include "widgets/TavMarqueeTextLabel.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UQ_ArcView.h"
#include "widgets/UQ_ArrowView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::at;
using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {

Color skinColor(const std::string& key) {
    return UQ_SkinCollector::colorCollector(key)->uq_color().value_or(Color::magentaColor());
}

std::shared_ptr<platform::Image> swatch(const Color& color, double side) {
    return platform::Image::withColor(color, {side, side}, 2);
}

struct Scene {
    std::shared_ptr<ui::View> root;
    std::shared_ptr<TavMarqueeTextLabel> marquee;
};

// Every widget of the two families on a panel in the style's background, with the style's text colours.
Scene makeScene(const Color& blue, const Color& red) {
    Scene scene;
    auto root = ui::View::create(Rect{0, 0, 375, 667});
    root->setBackgroundColor(skinColor("HangQing_Color_CollectionBackground"));
    const Color title = skinColor("FSKLine_FontColor_ZiDuanTitle");
    const Color grey = skinColor("HangQing_FontColor_ListTableListCode");

    // Two tool-bar items, the second selected.
    for (int i = 0; i < 2; ++i) {
        auto item = NUV_BaseToolBarItem::create(Rect{20.0 + 70 * i, 20, 64, 50});
        item->image = swatch(grey, 30);
        item->selectedImage = swatch(blue, 30);
        item->title = "行情";
        item->selectedTitle = "自选";
        item->titlefont = platform::Font::systemFont(11);
        item->titleColor = title;
        item->setBSelected(i == 1);
        root->addSubview(item);
    }

    // Check boxes, ticked and not.
    for (int i = 0; i < 2; ++i) {
        auto box = NUV_ChooseButton::create(Rect{170.0 + 36 * i, 33, 24, 24});
        box->setSelectImage(swatch(blue, 24), swatch(grey, 24));
        box->setBSelect(i == 0);
        root->addSubview(box);
    }

    // Plus and cross in the close button's colour.
    for (int i = 0; i < 2; ++i) {
        auto edit = NUV_editButton::create(Rect{260.0 + 50 * i, 25, 40, 40});
        edit->editType = i == 0 ? 1 : 2;
        edit->fJDSJBLToWidth = 4;
        edit->fLineWidth = 3;
        edit->editTitColor = NUV_Skin::color("FSKLine_Color_FSHorViewColseButt");
        root->addSubview(edit);
    }

    // Icon-label buttons: round icon with a glow and a white border, and a text alone.
    auto iconButton = NUV_imgLabelButton::create(Rect{20, 90, 80, 80});
    iconButton->setColor(title);
    iconButton->setFont(platform::Font::systemFont(13));
    iconButton->setImage(swatch(blue, 40));
    iconButton->setText(std::string("资讯"));
    iconButton->setBClip(true);
    iconButton->setFImgBorderWidth(2);
    iconButton->setShadowColor(red);
    iconButton->setFShadowWidth(4);
    root->addSubview(iconButton);
    auto textButton = NUV_imgLabelButton::create(Rect{120, 90, 80, 80});
    textButton->setColor(title);
    textButton->setFont(platform::Font::systemFont(15));
    textButton->setText(std::string("更多"));
    root->addSubview(textButton);

    // A button with a corner triangle.
    auto cornered = ui::Button::create(Rect{230, 110, 120, 40});
    cornered->setBackgroundColor(grey);
    NUV_Category::uq_addRightBottomCornerTriangleWithColor(*cornered, red, 12, 0, 0);
    root->addSubview(cornered);

    // A dome on a panel of its colour, and a chevron.
    auto dome = UQ_ArcView::create(Rect{0, 200, 375, 20});
    dome->setFillColor(blue);
    root->addSubview(dome);
    auto band = ui::View::create(Rect{0, 220, 375, 40});
    band->setBackgroundColor(blue);
    root->addSubview(band);
    root->addSubview(UQ_ArrowView::create(grey, Rect{340, 280, 12, 12}));

    // A justified paragraph cut at its last whole line, and a scrolling notice.
    auto paragraph = NUV_LabelAlignmentHor::create(Rect{20, 300, 300, 100});
    paragraph->setText("沪深两市今日早盘小幅高开，随后震荡走强。截至午间收盘，上证指数上涨0.85%，深证成指上涨1.12%，"
                       "创业板指上涨1.36%。两市成交额较上一交易日有所放大，北向资金净流入超过二十亿元。",
                       8);
    paragraph->setFont(platform::Font::named("PingFangSC-Regular", 15));
    paragraph->setTextColor(title);
    root->addSubview(paragraph);

    scene.marquee = TavMarqueeTextLabel::create(Rect{20, 420, 200, 24}, "公告：系统将于今晚22:00至23:00进行升级维护",
                                                platform::Font::named("PingFangSC-Regular", 14), title);
    root->addSubview(scene.marquee);
    scene.root = root;
    return scene;
}

} // namespace

TEST(SmallButtonsAndShapesSnapshot, DayAndNight) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto window = ui::Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();

    const Color blue = hex(0x2B6DE5), red = hex(0xE5342B);
    struct Style {
        const char* name;
        int skinType;
        Color background, text, stroke, grey;
    };
    for (const Style& s : {Style{"DAY", 0, hex(0xFFFFFF), hex(0x1F2329), hex(0x646A73), hex(0x646A73)},
                           Style{"NIGHT", 1, hex(0x1A1D24), hex(0xE6E8EB), hex(0xA3A9B3), hex(0xA3A9B3)}}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
        NUV_Skin::setSkinType(s.skinType);
        Scene scene = makeScene(blue, red);
        window->addSubview(scene.root);
        scene.marquee->start();
        clock.advance(1);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, s.name);
        SCOPED_TRACE(std::string(s.name) + " " + path);
        const platform::Image& image = *shot;

        EXPECT_TRUE(near(at(image, 5, 660), s.background));
        // Tool-bar icons: the normal one grey, the selected one blue; titles in the text colour.
        EXPECT_TRUE(near(at(image, 52, 39), s.grey));
        EXPECT_TRUE(near(at(image, 122, 39), blue));
        EXPECT_GT(count(image, {20, 55, 64, 15}, s.text, 0.1), 10);
        EXPECT_GT(count(image, {90, 55, 64, 15}, s.text, 0.1), 10);
        // Check boxes: ticked blue, unticked grey.
        EXPECT_TRUE(near(at(image, 182, 45), blue));
        EXPECT_TRUE(near(at(image, 218, 45), s.grey));
        // Plus and cross cross their centres in the close button's colour; their corners stay clear.
        EXPECT_TRUE(near(at(image, 280, 45), s.stroke, 0.05));
        EXPECT_TRUE(near(at(image, 330, 45), s.stroke, 0.05));
        EXPECT_TRUE(near(at(image, 262, 27), s.background));
        EXPECT_GT(count(image, {310, 25, 40, 40}, s.stroke, 0.05), 100);
        // The icon-label button: round blue icon with a white border, a red glow round it, the title under it.
        EXPECT_TRUE(near(at(image, 60, 114), blue));
        EXPECT_GT(count(image, {20, 90, 80, 56}, Color::whiteColor(), 0.05), 50);
        EXPECT_GT(count(image, {20, 90, 80, 56}, [&](const Color& c) { return c.red - c.blue > 0.1; }), 50);
        EXPECT_GT(count(image, {20, 152, 80, 18}, s.text, 0.1), 10);
        EXPECT_GT(count(image, {120, 90, 80, 80}, s.text, 0.1), 10);
        // The corner triangle: red in the bottom-right corner, the button's grey across the diagonal.
        EXPECT_TRUE(near(at(image, 348, 148), red));
        EXPECT_TRUE(near(at(image, 340, 140), s.grey));
        // The dome: blue at its top centre and near the bottom corners, the background beside its top.
        EXPECT_TRUE(near(at(image, 187, 202), blue));
        EXPECT_TRUE(near(at(image, 20, 202), s.background));
        EXPECT_TRUE(near(at(image, 20, 218), blue));
        EXPECT_TRUE(near(at(image, 187, 240), blue));
        // The chevron's tip at (347, 286).
        EXPECT_GT(count(image, {344, 283, 4, 6}, s.grey, 0.15), 2);
        // The paragraph and the notice draw in the text colour, the paragraph only inside its frame.
        EXPECT_GT(count(image, {20, 300, 300, 100}, s.text, 0.1), 500);
        EXPECT_EQ(count(image, {20, 400, 300, 19}, s.text, 0.1), 0);
        EXPECT_GT(count(image, {20, 420, 200, 24}, s.text, 0.1), 100);
        EXPECT_EQ(count(image, {221, 420, 40, 24}, s.text, 0.1), 0);

        scene.marquee->stop();
        scene.root->removeFromSuperview();
        clock.advance(30);
    }
}

TEST(SmallButtonsAndShapesSnapshot, AlertCloseButtonInBothStyles) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto window = ui::Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();

    struct Style {
        const char* name;
        int skinType;
        Color panel, cross;
    };
    for (const Style& s :
         {Style{"DAY", 0, hex(0xFFFFFF), hex(0x646A73)}, Style{"NIGHT", 1, hex(0x1A1D24), hex(0xA3A9B3)}}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
        NUV_Skin::setSkinType(s.skinType);
        auto alert = NUV_AlertView::initLabelAlertViewWithTitle(
            "温馨提示", "您的登录已过期，请重新登录。", std::nullopt, platform::TextAlignment::Center, "取消", "登录");
        alert->rightTopAddDeleteButton();
        alert->alertViewShow();
        window->addSubview(alert);
        clock.advance(0.3);

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        const std::string path = testsupport::writeSnapshotPNG(*shot, std::string("alert-") + s.name);
        SCOPED_TRACE(path);
        const Rect panel = alert->displayView()->frame();
        // The 19-point cross, inset by 19 / 3.5 points, crosses at the corner square's centre.
        const Rect corner{panel.maxX() - 19, panel.minY(), 19, 19};
        EXPECT_TRUE(near(at(*shot, corner.midX(), corner.midY()), s.cross, 0.06));
        EXPECT_TRUE(near(at(*shot, corner.minX() + 2, corner.midY()), s.panel));
        EXPECT_GT(count(*shot, corner, s.cross, 0.06), 40);
        alert->removeFromSuperview();
    }
}
