#include "platform/ui/SystemKeyboardView.h"

#include "platform/core/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr Color kPanel = Color::rgba(0.82, 0.84, 0.86);
constexpr Color kKey = Color::rgba(1, 1, 1);
constexpr Color kControlKey = Color::rgba(0.68, 0.71, 0.75);
constexpr Color kKeyText = Color::rgba(0.08, 0.09, 0.10);
constexpr double kGap = 6;
constexpr double kRowGap = 10;

const std::vector<std::string> kLetterRows[] = {{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
                                                {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
                                                {"z", "x", "c", "v", "b", "n", "m"}};
const std::vector<std::string> kDigitRows[] = {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                                               {"-", "/", ":", ";", "(", ")", "@", "&", "\""},
                                               {".", ",", "?", "!", "'", "*", "#"}};

bool isControl(const std::string& title) {
    return title == SystemKeyboardView::kDeleteTitle || title == SystemKeyboardView::kSpaceTitle ||
           title == SystemKeyboardView::kReturnTitle || title == SystemKeyboardView::kDigitsTitle ||
           title == SystemKeyboardView::kLettersTitle;
}

} // namespace

void SystemKeyboardView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(kPanel);
    build();
}

void SystemKeyboardView::setShowsDigits(bool digits) {
    if (digits == digits_) return;
    digits_ = digits;
    build();
}

void SystemKeyboardView::build() {
    for (const auto& row : keys_)
        for (const auto& key : row) key->removeFromSuperview();
    keys_.clear();
    std::weak_ptr<SystemKeyboardView> weak = sharedAs<SystemKeyboardView>();
    auto makeKey = [&](const std::string& title) {
        auto key = Button::buttonWithType(ButtonType::Custom);
        key->setTitle(title, ControlStateNormal);
        key->setTitleColor(kKeyText, ControlStateNormal);
        key->titleLabel()->setFont(Font::systemFont(isControl(title) ? 15 : 20));
        key->setBackgroundColor(isControl(title) ? kControlKey : kKey);
        key->layer()->setCornerRadius(5);
        key->addAction(
            [weak, title](Control&, const Event*) {
                if (auto self = weak.lock()) self->press(title);
            },
            ControlEventTouchUpInside);
        addSubview(key);
        return key;
    };
    const auto& rows = digits_ ? kDigitRows : kLetterRows;
    for (size_t r = 0; r < 3; ++r) {
        std::vector<std::shared_ptr<Button>> row;
        for (const auto& title : rows[r]) row.push_back(makeKey(title));
        if (r == 2) row.push_back(makeKey(kDeleteTitle));
        keys_.push_back(row);
    }
    keys_.push_back({makeKey(digits_ ? kLettersTitle : kDigitsTitle), makeKey(kSpaceTitle), makeKey(kReturnTitle)});
    setNeedsLayout();
}

void SystemKeyboardView::layoutSubviews() {
    View::layoutSubviews();
    const Size size = bounds().size;
    if (keys_.empty() || size.width <= 0 || size.height <= 0) return;
    const double rows = double(keys_.size());
    const double keyHeight = std::max(1.0, (size.height - kRowGap * (rows + 1)) / rows);
    // Every key of a row is one tenth of the width less the gaps; the shorter rows are centred.
    const double unit = (size.width - kGap * 11) / 10;
    for (size_t r = 0; r < keys_.size(); ++r) {
        const auto& row = keys_[r];
        const double y = kRowGap + double(r) * (keyHeight + kRowGap);
        if (r + 1 == keys_.size()) {
            // Switch and return take two units each, space the rest.
            const double side = 2 * unit + kGap;
            const double space = size.width - 2 * side - 4 * kGap;
            row[0]->setFrame({kGap, y, side, keyHeight});
            row[1]->setFrame({2 * kGap + side, y, space, keyHeight});
            row[2]->setFrame({size.width - kGap - side, y, side, keyHeight});
            continue;
        }
        const double count = double(row.size());
        const double width = count * unit + (count - 1) * kGap;
        double x = (size.width - width) / 2;
        for (const auto& key : row) {
            key->setFrame({x, y, unit, keyHeight});
            x += unit + kGap;
        }
    }
}

void SystemKeyboardView::press(const std::string& title) {
    if (title == kDigitsTitle || title == kLettersTitle) {
        setShowsDigits(title == kDigitsTitle);
        layoutIfNeeded();
        return;
    }
    if (title == kDeleteTitle) {
        if (onDelete) onDelete();
        return;
    }
    const std::string text = title == kSpaceTitle ? " " : title == kReturnTitle ? "\n" : title;
    if (onText) onText(text);
}

} // namespace platform::ui
