// What a person sees of the three feedback screens, day and night, on the 375-point screens with and without the
// notch: PNGs for a look by eye, decided by sampled pixels (the counter's red digits, the bubbles' grounds with
// their texts standing out, the input bar on the keyboard).
#include "me/feedback/NUV_FeedbackTableViewCell.h"
#include "me/feedback/NUV_MeUserFeedbackViewController.h"
#include "me/feedback/TavFeedbackViewController.h"
#include "me/feedback/UQ_FeedbackViewController.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/IndexPath.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_imgLabelTextField.h"

#include "FeedbackFixture.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::Rect;

class FeedbackSnapshotTest : public feedbacktest::FeedbackFixture {
protected:
    // Laid out with the fonts they are drawn with, so wrapped texts get the lines they need.
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    // Whether some pixels of the rectangle stand out from the ground (a text is drawn and readable).
    // A hint is drawn fainter than a text: 2 to 1 is enough for it.
    static bool textDrawn(const platform::Image& image, const Rect& r, const platform::Color& ground, double scale,
                          double contrast = 3) {
        return testsupport::count(
                   image, r, [&](const platform::Color& c) { return testsupport::contrastRatio(c, ground) > contrast; },
                   scale) > 20;
    }
    static std::vector<std::pair<const char*, ui::ScreenProfile>> screens() {
        return {{"375x667", ui::ScreenProfiles::iPhone8()}, {"375x812", ui::ScreenProfiles::iPhoneX()}};
    }
    // Each screen size and skin in turn, the window fitted to the screen.
    void forEachLook(const std::function<void(const std::string& variant, double scale)>& body) {
        for (const auto& [name, profile] : screens()) {
            ui::ScopedScreenProfile scoped(profile);
            window->setFrame(ui::Screen::main().bounds());
            for (const std::string skin : {"DAY", "NIGHT"}) {
                const std::string variant = std::string(name) + "-" + skin;
                SCOPED_TRACE(variant);
                switchSkin(skin);
                body(variant, testsupport::shotScale());
                drive::hideKeyboard();
                navigation->popToRootViewControllerAnimated(false);
                settle();
            }
        }
    }
};

TEST_F(FeedbackSnapshotTest, TheFormWithItsRedCounter) {
    forEachLook([&](const std::string& variant, double scale) {
        auto form = open<TavFeedbackViewController>();
        settle();
        auto image = shoot(variant);
        ASSERT_TRUE(image);
        const Rect counter = inWindow(*form->textLengthLabel);
        // "300" in red at the counter's middle, the rest grey.
        const int red = testsupport::count(
            *image, counter, [](const platform::Color& c) { return c.red > 0.8 && c.green < 0.35 && c.blue < 0.35; },
            scale);
        EXPECT_GT(red, 30);
        EXPECT_GT(testsupport::count(*image, counter, *NUV_Skin::color("Gen_Label_Text_level3"), 0.06, scale), 30);
        const auto ground = form->view()->backgroundColor().value_or(platform::Color::whiteColor());
        EXPECT_TRUE(textDrawn(*image, inWindow(*form->placeholderLabel_), ground, scale, 2));
    });
}

TEST_F(FeedbackSnapshotTest, TheContactForm) {
    forEachLook([&](const std::string& variant, double scale) {
        auto form = open<UQ_FeedbackViewController>();
        settle();
        auto image = shoot(variant);
        ASSERT_TRUE(image);
        const Rect button = inWindow(*form->submitButton_);
        EXPECT_GT(testsupport::count(*image, Rect(button.minX() + 4, button.minY() + 4, 20, 10),
                                     testsupport::hex(0xFF3D00), 0.03, scale),
                  int(20 * 10 * scale * scale * 0.9));
        EXPECT_TRUE(textDrawn(*image, button, testsupport::hex(0xFF3D00), scale));
        const auto rowGround = *NUV_Skin::color("Me_Color_FeedBack_TextViewBackground");
        EXPECT_TRUE(textDrawn(*image, inWindow(*form->imgLabelTextPhone_), rowGround, scale));
        // The night skin's row icons stand out from their row.
        if (const auto& icon = form->imgLabelTextPhone_->iconView(); icon && icon->image()) {
            EXPECT_TRUE(textDrawn(*image, inWindow(*icon), rowGround, scale, 2));
        }
        EXPECT_TRUE(textDrawn(*image, inWindow(*form->placeholderLabel_), rowGround, scale, 2));
    });
}

TEST_F(FeedbackSnapshotTest, TheChatWithHistoryAndTheKeyboardUp) {
    {
        auto earlier = open<NUV_MeUserFeedbackViewController>();
        ASSERT_TRUE(settled());
        for (const char* text :
             {"行情刷新有点慢，能不能快一些？", "K线图的均线颜色在夜间模式下看不太清楚，希望调整一下配色。"}) {
            earlier->inputTextField_->setText(text);
            earlier->sendFeedbackInformation();
            ASSERT_TRUE(settled());
        }
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    forEachLook([&](const std::string& variant, double scale) {
        auto chat = open<NUV_MeUserFeedbackViewController>();
        ASSERT_TRUE(settled());
        drive::showKeyboard(*chat->inputTextField_);
        settle();
        auto image = shoot(variant);
        ASSERT_TRUE(image);
        ASSERT_EQ(chat->feedbackInfoArray_.size(), 2u);
        // The last row is in view above the bar, the bar right on the keyboard.
        const auto bar = inWindow(*chat->bottInputView_);
        EXPECT_NEAR(bar.maxY(), window->bounds().size.height - ui::Keyboard::systemKeyboardHeight(), 0.5);
        auto cell = std::dynamic_pointer_cast<NUV_FeedbackTableViewCell>(
            chat->chatTableView_->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0)));
        ASSERT_TRUE(cell);
        const Rect right = inWindow(*cell->rightFontBackImgView_), left = inWindow(*cell->leftFontBackImgView_);
        EXPECT_LE(left.maxY(), bar.minY());
        // The bubbles' grounds: the user's light blue, the reply's white, each with its text readable.
        const auto blue = testsupport::hex(0xEAF3FF), white = testsupport::hex(0xFFFFFF);
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, right.maxX() - 12, right.midY(), scale), blue, 0.03));
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, left.maxX() - 12, left.midY(), scale), white, 0.03));
        EXPECT_TRUE(textDrawn(*image, inWindow(*cell->rightContentLabel_), blue, scale));
        EXPECT_TRUE(textDrawn(*image, inWindow(*cell->leftContentLabel_), white, scale));
    });
}

} // namespace
