/*
 * Holds the parts of the alert that its layouts share: backdrop and panel, title, buttons, the
 * panel's final place, showing, dismissing and the answers to the delegate. initAlertSkeleton runs
 * first and makes displayView_; the layouts add their views, and setDisplayFrame or resetFrame
 * gives the panel its height before alertViewShow brings it in. A press lands in buttonAction,
 * which picks the delegate call by the button's tag and normally ends in dismiss. Keyboard
 * observers move the panel from the skeleton's creation until the closing animation is over.
 */
#include "widgets/NUV_AlertView.h"

#include "foundation/NSString+UQ_HtmlHandle.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_editButton.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cmath>

using design_scale::scaled;
using platform::Rect;

namespace {

platform::Font regular15() { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15); }

} // namespace

double NUV_AlertView::PW() const { return displayView_ ? displayView_->frame().size.width : 0; }

// The view starts one screen height down, out of sight, until alertViewShow moves it to the top.
void NUV_AlertView::initAlertSkeleton() {
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    initWithFrame({0, H, W, H});
    createBaseBackView({0, H, W, H});
}

void NUV_AlertView::createBaseBackView(const Rect& r) {
    setBackgroundColor(platform::Color::clearColor());
    auto backdrop = platform::ui::View::create(Rect{0, 0, r.size.width, r.size.height});
    backdrop->setBackgroundColor(platform::Color::rgba(0, 0, 0, 0.3));
    addSubview(backdrop);

    const double W = design_scale::screenWidth();
    // The panel's side margin is 25 on a screen 320 wide, 30 on others whose widthRatio() is below
    // 1, and scaled(30.5) from there on. The panel's height stays 0 until setDisplayFrame or
    // resetFrame knows the content.
    const double margin = W == 320 ? 25 : design_scale::widthRatio() < 1 ? 30 : scaled(30.5);
    displayView_ =
        platform::ui::View::create(Rect{margin, (r.size.height - scaled(200)) / 2, r.size.width - 2 * margin, 0});
    NUV_Category::nuv_setCornerRadius(4, std::nullopt, displayView_);
    UQ_Skin::setUq_backgroundColorCollector(*displayView_,
                                            UQ_SkinCollector::colorCollector("HangQing_Color_CollectionBackground"));
    addSubview(displayView_);

    // The handlers hold the alert weakly, since a strong pointer would keep it alive for as long
    // as they are registered.
    std::weak_ptr<NUV_AlertView> weak = sharedAs<NUV_AlertView>();
    auto& center = platform::NotificationCenter::defaultCenter();
    showObserver_ = center.addObserverForName(platform::ui::kKeyboardWillShowNotification, [weak](const auto& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n);
    });
    hideObserver_ = center.addObserverForName(platform::ui::kKeyboardWillHideNotification, [weak](const auto& n) {
        if (auto self = weak.lock()) self->keyboardWillHide(n);
    });
}

Rect NUV_AlertView::createTitle(const std::string& title, bool bottomLine) {
    // The title block ends where the layouts say; the label reaches up from there by a whole line of its font,
    // so the line under it never crosses the title.
    const auto font = regular15();
    const double height = std::max(scaled(15), font.lineHeight());
    // With scaled() changing nothing and a line height of 21, the label runs from 18 to 39, where
    // the line begins if there is one.
    const Rect titleFrame{0, scaled(24) + scaled(15) - height, PW(), height};
    auto label =
        NUV_Category::nuv_createLable(titleFrame, title, platform::TextAlignment::Center, font,
                                      UQ_SkinCollector::currentColor("FSKLine_FontColor_ZiDuanTitle"), std::nullopt);
    displayView_->addSubview(label);
    if (!bottomLine) return titleFrame;
    const Rect lineFrame{0, scaled(24) + scaled(15), PW(), 1};
    auto line = NUV_Category::nuv_createLable(lineFrame, "", platform::TextAlignment::Left, std::nullopt, std::nullopt,
                                              platform::Color::lightGrayColor());
    displayView_->addSubview(line);
    return lineFrame;
}

std::shared_ptr<platform::ui::Button> NUV_AlertView::makeButton(const Rect& frame, int64_t tag,
                                                                const std::string& title,
                                                                const std::optional<platform::Color>& color,
                                                                const platform::Font& font) {
    auto button = NUV_Category::nuv_createButton(frame, tag, std::optional<std::string>(title), color,
                                                 std::optional<platform::Font>(font), sharedAs<NUV_AlertView>());
    displayView_->addSubview(button);
    // The slot is the tag's distance from kSingleButtonTag, which lets buttonWithTag find the
    // button without a search. A second button with the same tag takes over the slot.
    if (tag >= kSingleButtonTag && tag <= kCancelStackedButtonTag) buttons_[size_t(tag - kSingleButtonTag)] = button;
    return button;
}

std::shared_ptr<platform::ui::Button> NUV_AlertView::buttonWithTag(int64_t tag) const {
    if (tag < kSingleButtonTag || tag > kCancelStackedButtonTag) return nullptr;
    return buttons_[size_t(tag - kSingleButtonTag)];
}

// Gives a left and right pair the tags of the stacked layout, so that the left button reports an
// index and the right one cancel. With the pair's own tags buttonAction would report cancel for
// the left and OK for the right. A single button keeps its tag, which already reports cancel.
void NUV_AlertView::reportRowAsStacked() {
    auto retag = [this](int64_t from, int64_t to) {
        auto& button = buttons_[size_t(from - kSingleButtonTag)];
        if (!button) return;
        button->setTag(to);
        buttons_[size_t(to - kSingleButtonTag)] = std::move(button);
    };
    retag(kLeftButtonTag, kFirstStackedButtonTag);
    retag(kRightButtonTag, kCancelStackedButtonTag);
}

// Centres one or two buttons in r and returns the frame whose foot ends the content: the only
// button's, the right one's, or r itself when both titles are empty, so the panel still keeps the
// row's height. A lone button gets the single tag whichever title it came from, so buttonAction
// reports cancel for it.
Rect NUV_AlertView::createOpeButton(const std::string& left, const std::string& right, const Rect& r) {
    const bool hasLeft = !left.empty(), hasRight = !right.empty();
    auto rounded = [&](const std::shared_ptr<platform::ui::Button>& button) {
        button->setBackgroundColor(platform::Color::clearColor());
        NUV_Category::nuv_setCornerRadius(4, std::nullopt, button);
        return button->frame();
    };
    if (!hasLeft && !hasRight) return r;
    if (hasLeft != hasRight) {
        const double width = scaled(150);
        return rounded(makeButton({r.origin.x + (r.size.width - width) / 2, r.origin.y, width, r.size.height},
                                  kSingleButtonTag, hasLeft ? left : right,
                                  UQ_SkinCollector::currentColor("FSKLine_Color_SettingButton_Title"), regular15()));
    }
    const double B = scaled(110), G = scaled(10);
    // With r 300 wide from 0 and scaled() changing nothing, the pair takes 110 + 10 + 110 = 230,
    // so the left button starts at 35 and the right one at 155.
    const double x = r.origin.x + (r.size.width - 2 * B - G) / 2;
    rounded(makeButton({x, r.origin.y, B, r.size.height}, kLeftButtonTag, left,
                       UQ_SkinCollector::currentColor("HangQing_FontColor_ListTableListCode"), regular15()));
    return rounded(makeButton({x + B + G, r.origin.y, B, r.size.height}, kRightButtonTag, right,
                              UQ_SkinCollector::currentColor("FSKLine_Color_SettingButton_Title"), regular15()));
}

Rect NUV_AlertView::createCancleButton(const std::string& cancel, const std::string& first, const std::string& second,
                                       const Rect& r) {
    // The stack needs all three titles. Otherwise first and cancel share a row as left and right,
    // and are retagged afterwards because createOpeButton gives them the row's own tags.
    if (cancel.empty() || first.empty() || second.empty()) {
        const Rect result = createOpeButton(first, cancel, r);
        reportRowAsStacked();
        return result;
    }
    // Each button gives up 1 of its height for a line. A row height of 45 gives h = 44, and the
    // buttons run from y + 1 to y + 45, y + 46 to y + 90 and y + 91 to y + 135, three rows of 45
    // in all. The inner lines at y + 44 and y + 88 lie over the foot of the button above.
    const double h = r.size.height - 1;
    const auto lineImage = NUV_Category::nuv_imageWithColor(NUV_HexToUIColor::nuv_colorWithHexString("E6E9F1"));
    auto line = [&](const Rect& frame) {
        auto view = platform::ui::ImageView::create(frame);
        view->setImage(lineImage);
        displayView_->addSubview(view);
    };
    const auto color = NUV_HexToUIColor::nuv_colorWithHexString("899189");
    const auto font = NUV_FontHandle::nuv_fontWithName("Helvetica", NUV_Skin::FontSize("FontSize_10"));
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, inset = scaled(15);
    line({0, y, w, 1});
    makeButton({x, y + 1, w, h}, kFirstStackedButtonTag, first, color, font);
    line({inset, y + h, w - 2 * inset, 1});
    makeButton({x, y + h + 2, w, h}, kSecondStackedButtonTag, second, color, font);
    line({inset, y + 2 * h, w - 2 * inset, 1});
    return makeButton({x, y + 2 * h + 3, w, h}, kCancelStackedButtonTag, cancel, color, font)->frame();
}

// P, the panel's height, is the foot of the last button plus padding. The panel is roughly
// centred, but with the keyboard up it must leave scaled(220) free below. With A = 600, P = 300
// and scaled() changing nothing, y is 153 and only 147 are left, so y becomes 600 - 220 - 300 =
// 80.
void NUV_AlertView::setDisplayFrame(const Rect& r) {
    const double A = design_scale::screenHeight() - design_scale::topInset();
    const double P = r.origin.y + r.size.height + scaled(10) + scaled(5);
    double y = (A - P) / 2 + scaled(3);
    if (NUV_SupportFunManager::shareInstance()->bKeyboardShow && A - (y + P) < scaled(220)) y = A - scaled(220) - P;
    const Rect frame = displayView_->frame();
    displayView_->setFrame({frame.origin.x, y, frame.size.width, P});
}

// For buttons that reach the panel's foot: P has no padding, and the panel is centred in the area
// below the top inset. With a screen height of 800, T = 20 and P = 300, y is (780 - 300) / 2 + 20
// = 260.
void NUV_AlertView::resetFrame(const Rect& r) {
    const double T = design_scale::topInset();
    const double A = design_scale::screenHeight() - T;
    const double P = r.origin.y + r.size.height;
    double y = (A - P) / 2 + T;
    if (NUV_SupportFunManager::shareInstance()->bKeyboardShow && A - (y + P) < scaled(220)) y = A - scaled(220) - P;
    const Rect frame = displayView_->frame();
    displayView_->setFrame({frame.origin.x, y, frame.size.width, P});
}

void NUV_AlertView::alertViewShow() {
    const Rect own = frame();
    setFrame({0, 0, own.size.width, own.size.height});
    setAlpha(0);
    if (bAscend) {
        // The final place is noted before the panel is put below the foot of the view, so that the
        // slide can end there. The layout therefore has to be finished by now.
        const Rect target = displayView_->frame();
        displayView_->setFrame({target.origin.x, own.size.height, target.size.width, target.size.height});
        View::animateWithDuration(0.5, [this, target] {
            setAlpha(1);
            displayView_->setFrame(target);
        });
    } else {
        View::animateWithDuration(0.3, [this] { setAlpha(1); });
    }
}

// Passes the press on by tag and then dismisses the alert. The exception is an empty password
// field, which leaves the alert up so that the user can fill it in.
void NUV_AlertView::buttonAction(platform::ui::Button& sender) {
    APP_ASSERT_MAIN_THREAD();
    if (currTextField) currTextField->resignFirstResponder();
    const auto delegate = nuvAlertDelegate();
    switch (sender.tag()) {
    case kSingleButtonTag:
    case kLeftButtonTag:
    case kCancelStackedButtonTag:
        if (delegate && delegate->respondsToAlertViewCancel()) delegate->alertViewCancelWithAlertView(*this);
        break;
    case kRightButtonTag: {
        std::vector<std::string> texts;
        if (!checkPasswordFields(texts)) return;
        if (delegate && delegate->respondsToAlertViewOK()) delegate->alertViewOK(texts, *this);
        break;
    }
    case kFirstStackedButtonTag:
    case kSecondStackedButtonTag:
        // The index counts from kFirstStackedButtonTag, so the first stacked button reports 0.
        if (delegate && delegate->respondsToClickedButtonAtIndex())
            delegate->NUV_AlertViewClickedButtonAtIndex(*this, sender.tag() - kFirstStackedButtonTag);
        break;
    default: break;
    }
    dismiss();
}

// Collects the texts in row order and stops at the first empty field, which it names by its
// caption. An alert without field rows has no pairs in textArray and passes with an empty list.
bool NUV_AlertView::checkPasswordFields(std::vector<std::string>& texts) {
    const size_t rows = textArray.size() / 2;
    for (size_t i = 0; i < rows; ++i) {
        const std::string text = i < passwordFields_.size() ? passwordFields_[i]->text() : std::string();
        if (text.empty()) {
            auto alert = platform::ui::AlertView::create(
                NUV_LocalizedText(NUV_LocalizedKeys::kWarmTips),
                NUV_LocalizedText("nuv_PlaseInput") + textArray[2 * i] + NUV_LocalizedText("nuv_Password"),
                std::weak_ptr<platform::ui::AlertViewDelegate>(), NUV_LocalizedText(NUV_LocalizedKeys::kOK));
            alert->show();
            return false;
        }
        texts.push_back(text);
    }
    return true;
}

// Closes without telling the delegate, unlike the other buttons.
void NUV_AlertView::closeButtonClick() { dismiss(); }

void NUV_AlertView::rightTopAddDeleteButton() {
    const double side = scaled(19);
    auto button = NUV_editButton::create(Rect{PW() - side, 0, side, side});
    button->editType = 2;
    button->fJDSJBLToWidth = 3.5;
    button->editTitColor = NUV_Skin::color("FSKLine_Color_FSHorViewColseButt");
    button->fLineWidth = 2;
    button->addTarget(sharedAs<NUV_AlertView>(), &NUV_AlertView::closeButtonClick,
                      platform::ui::ControlEventTouchUpInside);
    displayView_->addSubview(button);
}

void NUV_AlertView::dismiss() {
    // An alert on its way out blocks no other: an answer that lands while it fades shows its own alert.
    if (window()) NUV_SupportFunManager::shareInstance()->bAlertViewShow = false;
    // Held by the completion: a creator may drop its last reference while the alert fades out.
    auto self = sharedAs<NUV_AlertView>();
    // Runs after the animation, since removing the view at once would cut the fade short. The
    // animation blocks hold only this, so the self kept here is what they rely on.
    auto completion = [self](bool) {
        self->stopObservingKeyboard();
        self->removeFromSuperview();
    };
    if (bAscend) {
        View::animateWithDuration(
            0.5,
            [this] {
                setAlpha(0);
                const Rect f = displayView_->frame();
                displayView_->setFrame({f.origin.x, bounds().size.height, f.size.width, f.size.height});
            },
            completion);
    } else {
        View::animateWithDuration(
            0.3, [this] { setAlpha(0); }, completion);
    }
}

// Clears the flag also when the view leaves its window without dismiss, say along with its parent.
// inWindow_ limits this to a real departure: a call for a view that was not in a window changes
// nothing.
void NUV_AlertView::didMoveToWindow() {
    View::didMoveToWindow();
    const bool inWindow = window() != nullptr;
    if (inWindow_ && !inWindow) NUV_SupportFunManager::shareInstance()->bAlertViewShow = false;
    inWindow_ = inWindow;
}

void NUV_AlertView::stopObservingKeyboard() {
    showObserver_.reset();
    hideObserver_.reset();
}

// index counts from the single button, which is 0. An index with no button behind it is ignored.
void NUV_AlertView::setButtonBackColor(const std::string& hexColor, int64_t index) {
    if (auto button = buttonWithTag(kSingleButtonTag + index))
        button->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(hexColor));
}

// Sets the panel's foot on the keyboard's top edge: with H = 800, a keyboard 300 high and a panel
// 200 high, y becomes 300.
void NUV_AlertView::keyboardWillShow(const platform::Notification& notification) {
    const Rect keyboard = convertRectFromView(platform::ui::Keyboard::frameEnd(notification), nullptr);
    const double H = design_scale::screenHeight();
    View::animateWithDuration(platform::ui::Keyboard::animationDuration(notification), [this, keyboard, H] {
        const Rect f = displayView_->frame();
        displayView_->setFrame({f.origin.x, H - f.size.height - keyboard.size.height, f.size.width, f.size.height});
    });
}

// Centres the panel in the full screen height, without the insets and offsets that setDisplayFrame
// and resetFrame count in.
void NUV_AlertView::keyboardWillHide(const platform::Notification& notification) {
    const double H = design_scale::screenHeight();
    View::animateWithDuration(platform::ui::Keyboard::animationDuration(notification), [this, H] {
        const Rect f = displayView_->frame();
        displayView_->setFrame({f.origin.x, (H - f.size.height) / 2, f.size.width, f.size.height});
    });
}

// Recorded so that buttonAction, touchesBegan and a tap on a table row can end editing.
void NUV_AlertView::textFieldDidBeginEditing(platform::ui::TextField& textField) {
    currTextField = textField.sharedAs<platform::ui::TextField>();
}

void NUV_AlertView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) {
    // Swallowed: a tap on the dimmed screen only ends editing.
    if (currTextField) currTextField->resignFirstResponder();
}

// The same scan as the foundation's tag filter: one implementation.
std::string NUV_AlertView::removeHTML(const std::string& text) { return UQ_HtmlHandle::uq_filterHTML(text); }
