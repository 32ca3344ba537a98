/*
 * Lays out a picture-drawn keyboard and turns taps into messages for its delegate. init builds the
 * pages its type calls for and shows one. Keys are made by addKey, which wires them back to this
 * view, and buttonAction sorts a tap by page, type and tag into a text, a deletion or a page
 * switch. A key's title is drawn in a clear colour, but it names the pictures and is often the
 * text sent. Page switches go through setDisplayKeyBoard, which ends in reframe; numType follows
 * the switch keys' titles separately and steers the picture choice while dragging.
 */
#include "search/keyboard/NUV_customKeyBoardView.h"

#include "foundation/NSString+VO_FormatterTimeString.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "search/keyboard/NUV_keyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui = platform::ui;
using platform::Rect;

namespace {

// Tags count up from kFirstKeyTag in list order, so these constants must change when a key moves:
// "ABC" is at index 16 of kStockKeys, hence 10001 + 16 = 10017.
constexpr int64_t kTenthKeyTag = 10010;
constexpr int64_t kDigitDeleteTag = 10012;
constexpr int64_t kStockDeleteTag = 10005;
constexpr int64_t kStockLetterTag = 10017;
constexpr double kBarWidth = 60;
constexpr double kBarHeight = 38;
constexpr double kBarRight = 70;

const std::vector<std::string> kStockKeys{"600", "1", "2", "3", "delete", "000", "4",   "5", "6",    "clear",
                                          "002", "7", "8", "9", "system", "300", "ABC", "0", "sure", "keyboardDown"};
constexpr const char* kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

// A design font size for the 375-point width, scaled down to whole points on wider screens.
double scaledSize(double size) { return design_scale::scaledFor(platform::Device::screen().width, size); }

// The tenth digit key's own picture in its normal state.
std::string tenthKeyPicture(const std::string& title) { return title == "." ? "dot" : title; }

} // namespace

// Three quarters of the height in whole points, plus 4: a height of 216 gives 3 * 54 + 4 = 166.
double NUV_customKeyBoardView::letterPageHeight(double height) { return 3 * std::floor(height / 4) + 4; }

// The pages read bounds() and keyBoardType_, so both must be set before a page is built. A type
// not listed in the switch gets no page.
void NUV_customKeyBoardView::init(const Rect& frame, int32_t type, const std::shared_ptr<ui::View>& view) {
    initWithFrame(frame);
    setBackgroundColor(platform::Color::rgba(219.0 / 255, 219.0 / 255, 219.0 / 255));
    keyBoardType_ = type;
    supView = view;
    switch (type) {
    case kTypeNumber:
    case kTypeDecimal:
    case kTypeThousands:
        numType = "n";
        buildDigitPage();
        break;
    case kTypeLetters:
        numType = "e";
        buildLetterPage();
        break;
    case kTypeNumberAndLetters:
        numType = "e";
        buildDigitPage();
        buildLetterPage();
        break;
    case kTypeStockCode:
        numType = "s";
        buildStockCodePage();
        buildLetterPage();
        break;
    default: break;
    }
    setDisplayKeyBoard(numberView_ != nullptr);
    // setDisplayKeyBoard has just re-framed the keyboard as a side effect, so the caller's frame
    // is put back last.
    setFrame(frame);
}

std::shared_ptr<ui::Button> NUV_customKeyBoardView::addKey(ui::View& page, const Rect& frame, int64_t tag,
                                                           const std::string& title, double fontSize) {
    auto self = sharedAs<NUV_customKeyBoardView>();
    auto key =
        NUV_Category::nuv_createButton(frame, std::nullopt, std::nullopt, tag, title, platform::Color::clearColor(),
                                       NUV_FontHandle::nuv_fontWithName("Arial", scaledSize(fontSize)), self);
    key->addTarget(self, &NUV_customKeyBoardView::buttonTouchUpOutside, ui::ControlEventTouchUpInside);
    key->addTarget(self, &NUV_customKeyBoardView::buttonTouchDragOutside, ui::ControlEventTouchDragOutside);
    // The pictures carry the labels; they keep their colours while pressed.
    key->setAdjustsImageWhenHighlighted(false);
    page.addSubview(key);
    return key;
}

void NUV_customKeyBoardView::buildDigitPage() {
    const auto size = bounds().size;
    numberView_ = ui::View::create(Rect{0, 0, size.width, size.height});
    numberView_->setBackgroundColor(backgroundColor());
    addSubview(numberView_);
    const std::string tenth = keyBoardType_ == kTypeNumber || keyBoardType_ == kTypeDecimal ? "."
                              : keyBoardType_ == kTypeThousands                             ? "000"
                                                                                            : "ABC";
    const std::vector<std::string> titles{"1", "2", "3", "4", "5", "6", "7", "8", "9", tenth, "0", "delete"};
    // The keys' pictures hold their digits: on a turned screen the keys keep their upright width, centred, so no
    // digit is stretched sideways.
    const auto screen = platform::Device::screen();
    const double pageWidth = std::min(size.width, std::min(screen.width, screen.height));
    const double left = (size.width - pageWidth) / 2;
    // 18 is two side margins of 6 and two gaps of 3; the 21 below is two margins of 6 and three
    // gaps of 3. A page 375 wide gives keys 119 wide, so the second column starts 6 + 122 = 128
    // points into the page.
    const double kw = (pageWidth - 18) / 3;
    const double kh = (size.height - 21) / 4;
    for (int i = 0; i < 12; ++i) {
        const auto& title = titles[size_t(i)];
        auto key = addKey(*numberView_, Rect{left + 6 + (kw + 3) * (i % 3), 6 + (kh + 3) * (i / 3), kw, kh},
                          kFirstKeyTag + i, title, 24);
        const auto pressed = platform::Image::named(title + "_pressed");
        key->setBackgroundImage(
            platform::Image::named(kFirstKeyTag + i == kTenthKeyTag ? tenthKeyPicture(title) : title),
            ui::ControlStateNormal);
        key->setBackgroundImage(pressed, ui::ControlStateHighlighted);
        key->setBackgroundImage(pressed, ui::ControlStateSelected);
        if (kFirstKeyTag + i == kDigitDeleteTag) {
            key->setImage(NUV_CustomSVGImage::nuv_imageNamed("delete", {kw / 2, kh / 2}), ui::ControlStateNormal);
            // The key keeps its clear title (its name for the pictures); the icon alone sits in the middle.
            const Rect content = key->contentRectForBounds(key->bounds());
            const double offset = content.midX() - key->imageRectForContentRect(content).midX();
            // Opposite insets shift the icon without resizing it: with the content's middle at 60
            // and the icon's at 45, the offset of 15 moves it 15 points right.
            key->setImageEdgeInsets(platform::EdgeInsets{0, offset, 0, -offset});
        }
    }
}

void NUV_customKeyBoardView::buildStockCodePage() {
    const auto size = bounds().size;
    numberView_ = ui::View::create(Rect{0, 0, size.width, size.height});
    numberView_->setBackgroundColor(platform::Color::rgba(219.0 / 255, 219.0 / 255, 219.0 / 255));
    addSubview(numberView_);
    // The page's ground runs to the edges; on a turned notch screen its keys keep clear of the side bands.
    const double band = ui::Screen::main().notchSideBand(size.width);
    // 24 is two margins of 6 and four gaps of 3; a width of 375 without a band gives keys 70.2
    // wide.
    const double kw = (size.width - 2 * band - 24) / 5;
    const double kh = (size.height - 21) / 4;
    for (int i = 0; i < int(kStockKeys.size()); ++i) {
        const auto& title = kStockKeys[size_t(i)];
        auto key = addKey(*numberView_, Rect{band + 6 + (kw + 3) * (i % 5), 6 + (kh + 3) * (i / 5), kw, kh},
                          kFirstKeyTag + i, title, 24);
        key->setBackgroundImage(platform::Image::named("s_" + title + ".png"), ui::ControlStateNormal);
        key->setBackgroundImage(platform::Image::named("s_" + title + "_pressed.png"), ui::ControlStateHighlighted);
    }
}

void NUV_customKeyBoardView::buildLetterPage() {
    const auto size = bounds().size;
    englishKeyBoardView = ui::View::create(Rect{0, 0, size.width, size.height});
    englishKeyBoardView->setBackgroundColor(platform::Color::rgba(208.0 / 255, 208.0 / 255, 208.0 / 255));
    addSubview(englishKeyBoardView);
    const double band = ui::Screen::main().notchSideBand(size.width);
    const double m = (size.width - 2 * band - 66) / 10;
    // Three rows of this height fit into letterPageHeight: for a height of 216, l is 42, the rows
    // start at 10, 62 and 114, and the last ends at 156, within the 166 points that show.
    const double l = (size.height - 48) / 4;
    auto add = [&](const Rect& frame, int64_t tag, const std::string& title) {
        auto key = addKey(*englishKeyBoardView, frame, tag, title, 20);
        key->setBackgroundImage(platform::Image::named(title + ".png"), ui::ControlStateNormal);
        key->setBackgroundImage(platform::Image::named(title + "_pressed.png"), ui::ControlStateHighlighted);
    };
    // Tags run on without a gap: 20001 to 20010 for the top row, 20011 to 20019 for the middle
    // one, 20020 for the switch key, 20021 to 20027 for the bottom row and 20028 for delete. A
    // longer row would collide with the fixed tags.
    int64_t tag = kFirstLetterTag;
    const std::string top = kLetterRows[0];
    for (size_t c = 0; c < top.size(); ++c)
        add(Rect{band + 6 + (m + 6) * double(c), 10, m, l}, tag++, top.substr(c, 1));
    const std::string middle = kLetterRows[1];
    for (size_t c = 0; c < middle.size(); ++c)
        add(Rect{band + 6 + m / 2 + (m + 6) * double(c), l + 20, m, l}, tag++, middle.substr(c, 1));
    // A letters-only keyboard has no other page, so this key gets an empty title and its tap does
    // nothing.
    add(Rect{band + 4, 2 * l + 30, 1.5 * m + 2, l}, kLetterSwitchTag, keyBoardType_ == kTypeLetters ? "" : "123");
    tag = kLetterSwitchTag + 1;
    const std::string bottom = kLetterRows[2];
    for (size_t c = 0; c < bottom.size(); ++c)
        add(Rect{band + 8 + m / 2 + (m + 6) * double(c + 1), 2 * l + 30, m, l}, tag++, bottom.substr(c, 1));
    add(Rect{size.width - band - 1.5 * m - 6, 2 * l + 30, 1.5 * m + 2, l}, kLetterDeleteTag, "delete_e");
}

void NUV_customKeyBoardView::send(const std::optional<std::string>& text, bool add) {
    // Both the delegate and the bound view are weak: without a delegate the key is dropped,
    // without a view the delegate receives null.
    if (auto d = keyBoardDelegate.lock()) d->changeKeyBoardViewWith(text, add, supView.lock());
}

void NUV_customKeyBoardView::buttonAction(ui::Button& sender) {
    const int64_t tag = sender.tag();
    const auto title = sender.titleForState(ui::ControlStateNormal).value_or("");
    // The page is tested before the type because a stock-code keyboard has a letter page too; its
    // "123" key would otherwise be sent as text.
    if (englishKeyBoardView && sender.superview().get() == englishKeyBoardView.get()) {
        if (tag == kLetterSwitchTag) {
            if (numberView_) setDisplayKeyBoard(true);
        } else if (tag == kLetterDeleteTag) {
            send(std::nullopt, false);
        } else {
            send(platform::text::uppercase(title), true);
        }
        return;
    }
    if (keyBoardType_ == kTypeStockCode) {
        if (tag == kStockDeleteTag)
            send(std::nullopt, false);
        else if (tag == kStockLetterTag)
            setDisplayKeyBoard(false);
        else
            send(title, true);
        return;
    }
    if (tag == kDigitDeleteTag) {
        send(std::nullopt, false);
    } else if (tag != kTenthKeyTag) {
        send(title, true);
    } else if (keyBoardType_ == kTypeDecimal) {
        // A point only after a non-empty number without one.
        auto view = supView.lock();
        auto field = std::dynamic_pointer_cast<ui::TextField>(view);
        // "12" takes the point, while "" and "1.2" do not. With no bound view the point is sent
        // unchecked; a bound view that is not a text field gets none.
        if (!view || (field && !field->text().empty() && field->text().find('.') == std::string::npos))
            send(std::string("."), true);
    } else if (keyBoardType_ == kTypeNumber) {
        // Whole numbers: the point enters no text, but its owner still hears of a key.
        send(std::nullopt, true);
    } else if (keyBoardType_ == kTypeThousands) {
        send(title, true);
    } else if (keyBoardType_ == kTypeNumberAndLetters) {
        setDisplayKeyBoard(false);
    }
}

// Only "ABC" and "123" change the picture family, and only for the two types that have two pages.
// The page itself is switched in buttonAction.
void NUV_customKeyBoardView::followTitle(const std::string& title) {
    if (keyBoardType_ == kTypeStockCode) {
        if (title == "ABC") numType = "e";
        if (title == "123") numType = "s";
    } else if (keyBoardType_ == kTypeNumberAndLetters) {
        if (title == "ABC") numType = "e";
        if (title == "123") numType = "n";
    }
}

void NUV_customKeyBoardView::buttonTouchUpOutside(ui::Button& sender) {
    followTitle(sender.titleForState(ui::ControlStateNormal).value_or(""));
}

void NUV_customKeyBoardView::buttonTouchDragOutside(ui::Button& sender) {
    const auto title = sender.titleForState(ui::ControlStateNormal).value_or("");
    // The same title has a different picture on each page: "1" is "s_1" among the stock-code keys
    // and plain "1" among the digits.
    std::string picture = numType == "s" ? "s_" + title : title;
    if (numType == "n" && sender.tag() == kTenthKeyTag && sender.superview() == numberView_)
        picture = tenthKeyPicture(title);
    sender.setBackgroundImage(platform::Image::named(picture), ui::ControlStateNormal);
    // Runs after the picture is chosen: "ABC" on the stock-code page needs "s_ABC", which a family
    // already moved to "e" would miss.
    followTitle(title);
}

void NUV_customKeyBoardView::setDisplayKeyBoard(bool showNumbers) {
    const auto shown = showNumbers ? numberView_ : englishKeyBoardView;
    const auto other = showNumbers ? englishKeyBoardView : numberView_;
    if (shown) {
        shown->setHidden(false);
        bringSubviewToFront(shown.get());
    }
    // Hidden even when the page asked for was never built, which would leave no page visible, so
    // ask only for a page the type has.
    if (other) other->setHidden(true);
    reframe(showNumbers);
}

// Moves either the keyboard inside its host or the host itself; s is the y at which the keys must
// end. The letter page keeps the full height h but starts lower: with s at 667 and h at 216 its
// top is 667 - 166 = 501, and the unused last 50 points fall below s.
void NUV_customKeyBoardView::reframe(bool showNumbers) {
    const auto screen = platform::Device::screen();
    // The keys end above the home indicator's band of a notch screen; the keyboard's window takes the band too.
    const double band = ui::Keyboard::inputViewBand();
    const double s = screen.height - band;
    const double d = screen.width;
    const double h = UQ_KeyBoardView::designKeyBoardHeight();
    const double visible = showNumbers ? h : letterPageHeight(h);
    auto host = superview();
    const auto model = VO_FormatterTimeString::platform();
    // Here only the host is moved, whatever its present frame; without a host nothing changes.
    if ((d == 320 && s == 480) || model == "iPhone 5" || model == "iPhone 5c") {
        if (host) host->setFrame({0, s - visible, d, h + band});
        return;
    }
    // Without a host, its height and y read as 0, so the keyboard moves itself.
    const auto hostFrame = host ? host->frame() : Rect{};
    // The bars are looked up by type among the host's subviews, so each one there gets the same
    // frame.
    auto moveBars = [&](double y) {
        if (!host) return;
        for (const auto& view : host->subviews())
            if (std::dynamic_pointer_cast<NUV_keyBoardAccessoryView>(view))
                view->setFrame({NUV_keyBoardAccessoryView::barLeft(d, kBarRight), y, kBarWidth, kBarHeight});
    };
    if (showNumbers) {
        // A host exactly as tall as the keyboard plus the band is moved as a whole; in any other
        // the keyboard moves itself. The else branch uses host unchecked, which relies on h + band
        // not being 0.
        if (hostFrame.size.height != h + band) {
            setFrame({0, s - h, d, h});
            moveBars(s - h - kBarHeight);
        } else {
            host->setFrame({0, s - h, d, h + band});
        }
    } else if (hostFrame.origin.y == 0) {
        setFrame({0, s - visible, d, h});
        // 44 is the 4 from letterPageHeight, the bar's height of 38 and a gap of 2 above the keys.
        moveBars(s - 3 * std::floor(h / 4) - 44);
    } else {
        host->setFrame({0, s - visible, d, h + band});
    }
}
