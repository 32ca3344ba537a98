/*
 * Drives the custom keyboard through real taps and checks what reaches its delegate, which page is
 * showing and where the views end up. make builds a keyboard of a given type in a host view, press
 * finds a key by title on the visible page and taps it, and Sent writes each callback down as a
 * short string that the tests compare in order. The later tests look at frames, key pictures and
 * side bands instead, and replace the screen size, machine name or bundle path before building the
 * keyboard.
 */
#include "search/keyboard/NUV_customKeyBoardView.h"

#include "KeyboardFixture.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

using testsupport::expectRect;

// What the keyboard sends: "text, YES" or "none, NO".
struct Sent : NUV_customKeyBoardViewDelegate {
    std::vector<std::string> sent;
    // Weak, so that recording does not keep the view alive. Each callback must pass this same
    // view, which make sets to the field the keyboard was created for.
    std::weak_ptr<ui::View> expectedView;
    void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                const std::shared_ptr<ui::View>& supView) override {
        EXPECT_EQ(supView, expectedView.lock());
        // A missing text is written as "none", which keeps the delete key ("none, NO") apart from
        // a key that adds but carries no text ("none, YES").
        sent.push_back(text.value_or("none") + (add ? ", YES" : ", NO"));
    }
    void clickOKOnEnglishKeyBoard() override { sent.push_back("ok"); }
};

class CustomKeyBoardViewTest : public testsupport::KeyboardFixture {
protected:
    // The keyboard in a host view of the window, as screens place it.
    std::shared_ptr<NUV_customKeyBoardView> make(int32_t type, double height = 220) {
        // Each call replaces host and keyboard but leaves the earlier host in the window, so loops
        // that measure frames remove it themselves.
        const auto screen = platform::Device::screen();
        host = ui::View::create(Rect{0, 0, screen.width, screen.height});
        window->addSubview(host);
        // The keyboard sits at the foot of the screen: with a height of 220 on a screen 667 points
        // high its y is 667 - 220 = 447.
        keyboard = NUV_customKeyBoardView::create(Rect{0, screen.height - height, screen.width, height}, type, field);
        keyboard->keyBoardDelegate = sent;
        sent->expectedView = field;
        host->addSubview(keyboard);
        return keyboard;
    }
    // The number page wins when it exists and is not hidden. Type 1004 has no number page, so the
    // letter page is the answer there without a look at its own hidden state.
    std::shared_ptr<ui::View> visiblePage() const {
        if (keyboard->numberView() && !keyboard->numberView()->hidden()) return keyboard->numberView();
        return keyboard->englishKeyBoardView;
    }
    // Searching only the visible page means that a title found on the hidden page cannot be
    // pressed by mistake. A failed assertion leaves press alone, and the calling test goes on.
    void press(const std::string& title) {
        auto key = buttonTitled(*visiblePage(), title);
        ASSERT_TRUE(key) << title;
        ASSERT_TRUE(drive::tap(*key)) << title;
    }

    std::shared_ptr<Sent> sent = std::make_shared<Sent>();
    std::shared_ptr<ui::View> host;
    std::shared_ptr<NUV_customKeyBoardView> keyboard;
};

TEST_F(CustomKeyBoardViewTest, StockCodeKeysArriveAsTextsAndNamesAndABCSwitchesToUpperCaseLetters) {
    make(1009);
    EXPECT_EQ(keyboard->numType, "s");
    for (const char* key : {"600", "1", "2", "delete", "clear", "system", "sure", "keyboardDown", "000", "002", "300"})
        press(key);
    // Only delete arrives without text and with NO. The command keys arrive as their own titles
    // with YES, just as digits do, so a delegate has to tell them apart by the text.
    EXPECT_EQ(sent->sent,
              (std::vector<std::string>{"600, YES", "1, YES", "2, YES", "none, NO", "clear, YES", "system, YES",
                                        "sure, YES", "keyboardDown, YES", "000, YES", "002, YES", "300, YES"}));
    sent->sent.clear();
    press("ABC");
    EXPECT_EQ(visiblePage(), keyboard->englishKeyBoardView);
    EXPECT_EQ(keyboard->numType, "e");
    press("A");
    press("Q");
    press("delete_e");
    press("123");
    EXPECT_EQ(visiblePage(), keyboard->numberView());
    EXPECT_EQ(keyboard->numType, "s");
    // Neither "ABC" nor "123" appears here: switching pages is the keyboard's own affair and is
    // not sent to the delegate.
    EXPECT_EQ(sent->sent, (std::vector<std::string>{"A, YES", "Q, YES", "none, NO"}));
}

TEST_F(CustomKeyBoardViewTest, TheDigitPagesTenthKeyByType) {
    struct Case {
        const char* what;
        int32_t type;
        std::string fieldText;
        std::string key;
        std::vector<std::string> sent;
    } cases[] = {
        {"a point on an empty field", 1002, "", ".", {}},
        {"a point after a digit", 1002, "3", ".", {"., YES"}},
        {"a second point", 1002, "3.1", ".", {}},
        {"whole numbers: the point sends a key without text", 1001, "3", ".", {"none, YES"}},
        {"thousands", 1003, "3", "000", {"000, YES"}},
        {"digits and delete", 1001, "", "7", {"7, YES"}},
        {"delete", 1003, "", "delete", {"none, NO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent->sent.clear();
        // The field's text decides whether the point of type 1002 is sent: "3" lets it through,
        // while an empty field and "3.1" hold it back.
        field->setText(c.fieldText);
        make(c.type);
        EXPECT_EQ(keyboard->numType, "n");
        press(c.key);
        EXPECT_EQ(sent->sent, c.sent);
        // The keyboard only reports keys. Even after "7, YES" the field is unchanged, as putting
        // the text in is left to the delegate.
        EXPECT_EQ(field->text(), c.fieldText);
    }
}

TEST_F(CustomKeyBoardViewTest, LetterPagesOfTypes1004And1005) {
    make(1004);
    EXPECT_FALSE(keyboard->numberView());
    EXPECT_EQ(keyboard->numType, "e");
    // On this type the switch key is found by its tag, and a tap on it must neither change the
    // page nor send anything.
    auto blank = buttonTagged(*keyboard->englishKeyBoardView, NUV_customKeyBoardView::kLetterSwitchTag);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->titleForState(0), "");
    ASSERT_TRUE(drive::tap(*blank));
    EXPECT_EQ(visiblePage(), keyboard->englishKeyBoardView);
    EXPECT_TRUE(sent->sent.empty());

    make(1005);
    EXPECT_EQ(visiblePage(), keyboard->numberView());
    press("ABC");
    EXPECT_EQ(visiblePage(), keyboard->englishKeyBoardView);
    EXPECT_EQ(keyboard->numType, "e");
    press("123");
    // Coming back from the letters restores the digit family of the type: "n" here, but "s" for
    // type 1009.
    EXPECT_EQ(keyboard->numType, "n");
    EXPECT_EQ(visiblePage(), keyboard->numberView());
    EXPECT_TRUE(sent->sent.empty());
    // These heights explain the letter frames in the next test: 667 - 169 = 498, 480 - 169 = 311
    // and 736 - 184 = 552.
    EXPECT_EQ(NUV_customKeyBoardView::letterPageHeight(220), 169);
    EXPECT_EQ(NUV_customKeyBoardView::letterPageHeight(242), 184);
}

// There are two outcomes. Either the host stays, the keyboard moves to the foot inside it and the
// bar goes above the keyboard, or the host itself moves to the foot with the keyboard at its top
// and the bar keeps its place. In the first, the bar's x is 375 - 60 - 10 = 305; its y is 447 - 38
// = 409 over digits, but 498 - 38 - 2 = 458 over letters.
TEST_F(CustomKeyBoardViewTest, ShowingAPageReFramesTheKeyboardItsHostAndTheBarsInTheHost) {
    struct Case {
        const char* what;
        double width, height;
        const char* machine;
        Rect host;
        bool numbers;
        Rect keyboard, hostAfter, bar;
    } cases[] = {
        {"digits, host as high as the keyboard",
         375,
         667,
         "x86_64",
         {0, 0, 375, 220},
         true,
         {0, 0, 375, 220},
         {0, 447, 375, 220},
         {1, 1, 60, 38}},
        {"digits, a higher host",
         375,
         667,
         "x86_64",
         {0, 0, 375, 667},
         true,
         {0, 447, 375, 220},
         {0, 0, 375, 667},
         {305, 409, 60, 38}},
        {"letters, host at the top",
         375,
         667,
         "x86_64",
         {0, 0, 375, 667},
         false,
         {0, 498, 375, 220},
         {0, 0, 375, 667},
         {305, 458, 60, 38}},
        {"letters, host lower",
         375,
         667,
         "x86_64",
         {0, 100, 375, 220},
         false,
         {0, 0, 375, 220},
         {0, 498, 375, 220},
         {1, 1, 60, 38}},
        {"letters, 414 points",
         414,
         736,
         "x86_64",
         {0, 0, 414, 736},
         false,
         {0, 552, 414, 242},
         {0, 0, 414, 736},
         {344, 512, 60, 38}},
        {"a 320 x 480 screen",
         320,
         480,
         "x86_64",
         {0, 0, 320, 480},
         false,
         {0, 0, 320, 220},
         {0, 311, 320, 220},
         {1, 1, 60, 38}},
        {"iPhone 5",
         375,
         667,
         "iPhone5,1",
         {0, 0, 375, 667},
         true,
         {0, 0, 375, 220},
         {0, 447, 375, 220},
         {1, 1, 60, 38}},
        {"iPhone 5c",
         375,
         667,
         "iPhone5,3",
         {0, 0, 375, 667},
         false,
         {0, 0, 375, 220},
         {0, 498, 375, 220},
         {1, 1, 60, 38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setScreenWidth(c.width, c.height);
        // The iPhone rows use the same 375 x 667 screen and tall host as the x86_64 rows, so the
        // machine name alone makes the host move there.
        platform::Device::setMachine(c.machine);
        // The height is cut to whole points: 414 / 375 * 220 is 242.88 and gives 242.
        const double h = c.width < 375 ? 220 : int(c.width / 375 * 220);
        auto hostView = ui::View::create(c.host);
        window->addSubview(hostView);
        auto kb = NUV_customKeyBoardView::create(Rect{0, 0, c.width, h}, 1005, field);
        hostView->addSubview(kb);
        auto bar = NUV_keyBoardAccessoryView::create(Rect{1, 1, 60, 38}, field);
        hostView->addSubview(bar);
        // Called once keyboard and bar are both in the host, because this call re-frames all
        // three. The bar starts at 1, 1 so that a case in which it must not move can be
        // recognised.
        kb->setDisplayKeyBoard(c.numbers);
        expectRect(kb->frame(), c.keyboard);
        expectRect(hostView->frame(), c.hostAfter);
        expectRect(bar->frame(), c.bar);
        hostView->removeFromSuperview();
    }
}

TEST_F(CustomKeyBoardViewTest, EveryKeyHasItsPicturesAndAMissingPictureLeavesTheKeyBlank) {
    for (int32_t type : {1002, 1003, 1005, 1009}) {
        SCOPED_TRACE(type);
        make(type);
        for (const auto& page : {keyboard->numberView(), keyboard->englishKeyBoardView}) {
            // A type may lack one of the two pages.
            if (!page) continue;
            for (const auto& view : page->subviews()) {
                auto key = std::dynamic_pointer_cast<ui::Button>(view);
                ASSERT_TRUE(key);
                EXPECT_TRUE(key->backgroundImageForState(ui::ControlStateNormal)) << key->titleForState(0).value_or("");
                EXPECT_TRUE(key->backgroundImageForState(ui::ControlStateHighlighted))
                    << key->titleForState(0).value_or("");
            }
        }
    }
    testsupport::TempFolder empty;
    platform::Bundle::setMainBundlePath(empty.path());
    // The keyboards made above have already loaded these pictures by name. Unless the cache is
    // emptied, they would still be found and the empty bundle would go unnoticed.
    platform::Image::clearNamedCache();
    make(1009);
    auto key = buttonTitled(*keyboard->numberView(), "600");
    EXPECT_FALSE(key->backgroundImageForState(ui::ControlStateNormal));
    // A key without its picture must still work.
    press("600");
    EXPECT_EQ(sent->sent, (std::vector<std::string>{"600, YES"}));
}

// The digit pages' delete key shows its icon in its middle, upright and turned: its clear title takes no room.
TEST_F(CustomKeyBoardViewTest, TheDeleteKeysIconSitsInTheKeysMiddle) {
    for (const auto& [width, height] : {std::pair{320.0, 568.0}, {375.0, 667.0}, {414.0, 896.0}, {896.0, 414.0}}) {
        SCOPED_TRACE(width);
        setScreenWidth(width, height);
        for (int32_t type : {1001, 1002, 1003}) {
            make(type);
            auto key = buttonTitled(*keyboard->numberView(), "delete");
            ASSERT_TRUE(key) << type;
            // The icon's frame is only meaningful after a layout pass, so one is forced before it
            // is read.
            key->layoutIfNeeded();
            ASSERT_TRUE(key->imageForState(ui::ControlStateNormal)) << type;
            const Rect icon = key->imageView()->frame();
            // An icon of no width could pass the check of the middle below, so its width is tested
            // first.
            EXPECT_GT(icon.size.width, 0) << type;
            EXPECT_NEAR(icon.midX(), key->bounds().midX(), 0.5) << type;
            host->removeFromSuperview();
        }
    }
}

TEST_F(CustomKeyBoardViewTest, ADragOutsideRestoresTheKeysPictureOfItsFamily) {
    make(1005);
    auto tenth = buttonTagged(*keyboard->numberView(), 10010);
    // Picture and numType are both spoiled by hand, so the values checked after the drag can only
    // have come from the key's drag handler.
    tenth->setBackgroundImage(nullptr, ui::ControlStateNormal);
    keyboard->numType = "n";
    tenth->sendActionsForControlEvents(ui::ControlEventTouchDragOutside);
    EXPECT_EQ(tenth->backgroundImageForState(ui::ControlStateNormal), platform::Image::named("ABC"));
    EXPECT_EQ(keyboard->numType, "e");

    // The same tag 10010 is the point key on this type, with pictures of its own for the normal
    // and the pressed state.
    make(1002);
    auto point = buttonTagged(*keyboard->numberView(), 10010);
    EXPECT_EQ(point->backgroundImageForState(ui::ControlStateNormal), platform::Image::named("dot"));
    EXPECT_EQ(point->backgroundImageForState(ui::ControlStateHighlighted), platform::Image::named("._pressed"));
}

} // namespace

TEST_F(CustomKeyBoardViewTest, OnATurnedNotchScreenTheKeysKeepClearOfTheSideBandsAndStillFillTheRow) {
    for (const auto& c : testsupport::kSideBandCases) {
        SCOPED_TRACE(c.width);
        setScreenWidth(c.width, c.height);
        for (int32_t type : {1001, 1004, 1005, 1009}) {
            SCOPED_TRACE(type);
            make(type);
            for (const std::shared_ptr<ui::View>& page : {keyboard->numberView(), keyboard->englishKeyBoardView}) {
                if (!page) continue;
                // The page's ground still runs to both edges.
                EXPECT_EQ(page->frame().size.width, c.width);
                const auto keys = buttonsBelow(*page);
                ASSERT_FALSE(keys.empty());
                // The starting values lie at the opposite edges, so that the first key replaces
                // both.
                double left = c.width, right = 0;
                for (const auto& key : keys) {
                    // The keys may sit in nested views, so their bounds are converted to the
                    // keyboard's coordinates before they are compared with the bands.
                    const Rect frame = key->convertRectToView(key->bounds(), keyboard.get());
                    left = std::min(left, frame.minX());
                    right = std::max(right, frame.maxX());
                }
                EXPECT_GE(left, c.band - 1e-9);
                EXPECT_LE(right, c.width - c.band + 1e-9);
                // The stock-code and letter rows span what the bands leave (the digit page keeps its upright width).
                if (page == keyboard->englishKeyBoardView || type == 1009) {
                    // Staying clear of the bands is not enough, as a row squeezed into the middle
                    // would do that too. The outermost keys may stand at most 6 points inside the
                    // bands.
                    EXPECT_LE(left, c.band + 6);
                    EXPECT_GE(right, c.width - c.band - 6);
                }
            }
            host->removeFromSuperview();
        }
    }
}
