#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_MainTabbarTheme.h"
#include "widgets/NUV_AlertView.h"

#include "support/Pixels.h"
#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::hex;

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources")); }
};

template <class T>
std::shared_ptr<T> firstSubview(const ui::View& view) {
    for (const auto& v : view.subviews())
        if (auto t = std::dynamic_pointer_cast<T>(v)) return t;
    return nullptr;
}

} // namespace

TEST_F(ResourcesTest, MainTabbarThemeFromBothNumberedTables) {
    struct Case {
        int64_t type;
        Color selected, normal;
    };
    for (const Case& c : {Case{0, hex(0x2B6DE5), hex(0x80868F)}, Case{1, hex(0x3D7EFF), hex(0x6B717C)}}) {
        NUV_Skin::setSkinType(c.type);
        EXPECT_EQ(UQ_MainTabbarTheme::tintColor(), c.selected);
        const auto font = UQ_MainTabbarTheme::tabbarItemFont();
        EXPECT_EQ(font.name(), "PingFangSC-Regular");
        EXPECT_EQ(font.pointSize(), 11);
        EXPECT_EQ(UQ_MainTabbarTheme::tabbarItemNormalAttributes().foregroundColor, c.normal);
        EXPECT_EQ(UQ_MainTabbarTheme::tabbarItemSelectedAttributes().foregroundColor, c.selected);
        EXPECT_EQ(UQ_MainTabbarTheme::tabbarItemSelectedAttributes().font, font);
    }
}

TEST_F(ResourcesTest, ToolboxViewFactories) {
    auto label = NUV_PublicMethod::createLable({0, 0, 50, 20}, "x", platform::TextAlignment::Right,
                                               platform::Font::systemFont(12), Color::redColor(), std::nullopt);
    EXPECT_EQ(label->backgroundColor(), Color::clearColor());
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());

    struct Target : ButtonActionTarget {
        int taps = 0;
        void buttonAction(ui::Button&) override { ++taps; }
    };
    auto target = std::make_shared<Target>();
    auto button = NUV_PublicMethod::createButton({0, 0, 40, 20}, std::string("Alert_left_dianzan"), std::nullopt, 3,
                                                 std::string("T"), Color::redColor(), std::nullopt, target);
    EXPECT_TRUE(button->backgroundImageForState(ui::ControlStateNormal));
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(target->taps, 1);

    auto field = NUV_PublicMethod::createTextFiled({0, 0, 100, 30}, platform::Font::systemFont(14), Color::blackColor(),
                                                   platform::TextAlignment::Left, 0, std::nullopt,
                                                   NUV_PublicMethod::kSystemKeyboardType, true, {});
    EXPECT_FALSE(field->inputView());
    EXPECT_FALSE(field->inputAccessoryView());
    EXPECT_EQ(field->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(field->clearButtonMode(), ui::TextFieldViewMode::WhileEditing);
}

TEST_F(ResourcesTest, ToolboxAlertFactories) {
    auto alert = NUV_PublicMethod::createAlertViewWithTextView(0, "one line", std::nullopt, std::nullopt,
                                                               std::string("Go"), 4, nullptr);
    EXPECT_EQ(alert->frame().origin.y, 0) << "shown";
    EXPECT_EQ(alert->alpha(), 1);
    EXPECT_EQ(alert->tag(), 4);
    auto textView = firstSubview<ui::TextView>(*alert->displayView());
    ASSERT_TRUE(textView);
    EXPECT_EQ(textView->font(), platform::Font::systemFont(18));
    EXPECT_EQ(textView->frame().size.width, 280);
    // A right title alone: one button with it, no "nuv_OK" added.
    auto single = std::dynamic_pointer_cast<ui::Button>(alert->displayView()->viewWithTag(90002));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->titleForState(ui::ControlStateNormal), "Go");

    auto tall = NUV_PublicMethod::createAlertViewWithTextView(0, std::string(20000, 'x'), "T", std::nullopt,
                                                              std::nullopt, 4, nullptr);
    EXPECT_DOUBLE_EQ(firstSubview<ui::TextView>(*tall->displayView())->frame().size.height, 0.6 * 667);

    auto three = NUV_PublicMethod::createALertViewWithTitle(std::nullopt, std::nullopt, "", "", 2, nullptr);
    auto ok = std::dynamic_pointer_cast<ui::Button>(three->displayView()->viewWithTag(90002));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->titleForState(ui::ControlStateNormal), "确定");
    EXPECT_EQ(firstSubview<ui::Label>(*three->displayView())->text(), "温馨提示");
}
