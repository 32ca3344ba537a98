/*
 * Keeps a button's values per control state and shows those of the current state. Setters of such
 * values change one map entry and call refresh(), as do state and tint changes. refresh() looks
 * the values up, makes parts on first need, hands them their content and asks for a layout.
 * layoutSubviews() then goes from the bounds to the content rectangle and on to the frames of
 * image and title. The title is measured from the label's text, so refresh() has to run before a
 * size is asked for.
 */
#include "platform/ui/Button.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double kTitleFontSize = 15;
constexpr Color kSystemDisabledTitleColor = Color::white(0.6);

// How far a part moves for its insets under an alignment. Centred, it moves by half the
// difference: a lead of 10 and a trail of 4 give 3. Right-aligned, only the trailing inset counts,
// and Left and Fill use the leading one.
double shift(ContentHorizontalAlignment a, double lead, double trail) {
    switch (a) {
    case ContentHorizontalAlignment::Center: return (lead - trail) / 2;
    case ContentHorizontalAlignment::Right: return -trail;
    default: return lead;
    }
}

double shift(ContentVerticalAlignment a, double lead, double trail) {
    switch (a) {
    case ContentVerticalAlignment::Center: return (lead - trail) / 2;
    case ContentVerticalAlignment::Bottom: return -trail;
    default: return lead;
    }
}

// A part's top and height in the content rectangle under the vertical alignment.
std::pair<double, double> vertical(ContentVerticalAlignment a, const Rect& c, double h) {
    switch (a) {
    case ContentVerticalAlignment::Top: return {c.origin.y, h};
    case ContentVerticalAlignment::Bottom: return {c.maxY() - h, h};
    case ContentVerticalAlignment::Fill: return {c.origin.y, c.size.height};
    case ContentVerticalAlignment::Center: break;
    }
    // A part taller than the content rectangle sticks out equally above and below. With content
    // from 0 to 44, a height of 20 starts at 12 and a height of 60 at -8.
    return {c.midY() - h / 2, h};
}
} // namespace

struct Button::StateValues {
    std::map<unsigned, std::string> titles;
    std::map<unsigned, AttributedString> attributedTitles;
    std::map<unsigned, Color> titleColors;
    std::map<unsigned, Color> shadowColors;
    std::map<unsigned, std::shared_ptr<Image>> images;
    std::map<unsigned, std::shared_ptr<Image>> backgrounds;
};

Button::Button() : values_(std::make_unique<StateValues>()) {}
// Defined here because the unique_ptr needs the complete StateValues to delete it.
Button::~Button() = default;

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    auto button = alloc();
    button->type_ = type;
    button->initWithFrame({});
    return button;
}

void Button::initWithFrame(const Rect& frame) { Control::initWithFrame(frame); }

// The state is looked up as a whole mask: highlighted and selected together (1 | 4 = 5) tries key
// 5 and then normal, never 1 or 4 alone.
template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
    // A state without its own value shows the normal one (a selected button being pressed included).
    if (auto it = values.find(state); it != values.end()) return it->second;
    if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
    return std::nullopt;
}

namespace {
template <class T>
void store(std::map<unsigned, T>& values, unsigned state, const std::optional<T>& value) {
    // Storing no value erases the entry, so lookup() falls back to the normal state again. An
    // empty string is still a value and hides the normal title.
    if (value)
        values[state] = *value;
    else
        values.erase(state);
}
} // namespace

void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    store(values_->titles, state, title);
    refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const { return lookup(values_->titles, state); }

void Button::setAttributedTitle(const std::optional<AttributedString>& title, unsigned state) {
    store(values_->attributedTitles, state, title);
    refresh();
}

std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const {
    return lookup(values_->attributedTitles, state);
}

void Button::setTitleColor(const std::optional<Color>& color, unsigned state) {
    store(values_->titleColors, state, color);
    refresh();
}

std::optional<Color> Button::titleColorForState(unsigned state) const {
    // A colour set for the normal state also covers a disabled button, because lookup() falls back
    // to it before the defaults below are tried.
    if (auto c = lookup(values_->titleColors, state)) return c;
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    return (state & ControlStateDisabled) ? kSystemDisabledTitleColor : tintColor();
}

void Button::setTitleShadowColor(const std::optional<Color>& color, unsigned state) {
    store(values_->shadowColors, state, color);
    refresh();
}

std::optional<Color> Button::titleShadowColorForState(unsigned state) const {
    return lookup(values_->shadowColors, state);
}

void Button::setImage(const std::shared_ptr<Image>& image, unsigned state) {
    // A null image becomes an empty optional and erases the entry; stored as a null pointer it
    // would hide the normal state's image.
    store(values_->images, state, image ? std::optional(image) : std::nullopt);
    refresh();
}

std::shared_ptr<Image> Button::imageForState(unsigned state) const {
    return lookup(values_->images, state).value_or(nullptr);
}

void Button::setBackgroundImage(const std::shared_ptr<Image>& image, unsigned state) {
    store(values_->backgrounds, state, image ? std::optional(image) : std::nullopt);
    refresh();
}

std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const {
    return lookup(values_->backgrounds, state).value_or(nullptr);
}

std::optional<std::string> Button::currentTitle() const {
    // The attributed title already includes the fallback, so one set for normal wins over a plain
    // title set for exactly this state.
    if (auto a = currentAttributedTitle()) return a->string();
    return titleForState(state());
}
std::optional<AttributedString> Button::currentAttributedTitle() const { return attributedTitleForState(state()); }
// The dereference relies on titleColorForState() ending in a default colour when none was set.
Color Button::currentTitleColor() const { return *titleColorForState(state()); }
std::shared_ptr<Image> Button::currentImage() const { return imageForState(state()); }
std::shared_ptr<Image> Button::currentBackgroundImage() const { return backgroundImageForState(state()); }

const std::shared_ptr<Label>& Button::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = Label::create();
        titleLabel_->setFont(Font::systemFont(kTitleFontSize));
        titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
        addSubview(titleLabel_);
        // titleLabel_ is set by now, so this refresh() fills the label instead of coming back here
        // to make another.
        refresh();
    }
    return titleLabel_;
}

const std::shared_ptr<ImageView>& Button::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        imageView_->setContentMode(ContentMode::Center);
        // Keeps the image below the title whichever of the two is made first.
        if (titleLabel_)
            insertSubviewBelowSubview(imageView_, titleLabel_.get());
        else
            addSubview(imageView_);
        refresh();
    }
    return imageView_;
}

// Making a missing part goes through its accessor, which calls refresh() again with the part in
// place, so the outer call returns at once. If a state brings both a first title and a first
// image, three calls nest and the innermost one finishes the work.
void Button::refresh() {
    auto attributed = currentAttributedTitle();
    auto title = titleForState(state());
    if ((attributed || title) && !titleLabel_) {
        titleLabel();
        return; // titleLabel() refreshed
    }
    // A label stays once made. Without a title it gets an empty text, which titleSize() and
    // layoutSubviews() treat as no title.
    if (titleLabel_) {
        titleLabel_->setTextColor(currentTitleColor());
        if (attributed)
            titleLabel_->setAttributedText(*attributed);
        else
            titleLabel_->setText(title.value_or(""));
        titleLabel_->setShadowColor(titleShadowColorForState(state()));
    }
    auto image = currentImage();
    if (image && !imageView_) {
        imageView();
        return;
    }
    if (imageView_) imageView_->setImage(image);
    auto background = currentBackgroundImage();
    if (background && !backgroundView_) {
        backgroundView_ = ImageView::create();
        // Index 0 puts the background beneath an image view or label that already exists.
        insertSubview(backgroundView_, 0);
    }
    if (backgroundView_) backgroundView_->setImage(background);
    setNeedsLayout();
}

void Button::stateDidChange() { refresh(); }
// Buttons other than Custom take their default title colour from the tint, so the label has to be
// coloured again.
void Button::tintColorDidChange() { refresh(); }

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

Size Button::titleSize() const {
    if (!titleLabel_ || titleLabel_->text().empty()) return {};
    return titleLabel_->sizeThatFits({0, 0});
}

Rect Button::backgroundRectForBounds(const Rect& bounds) const { return bounds; }

Rect Button::contentRectForBounds(const Rect& bounds) const { return insetRect(bounds, contentEdgeInsets_); }

Rect Button::imageRectForContentRect(const Rect& c) const {
    Size image = imageSize();
    Size title = titleSize();
    // The image keeps its full width and the title gets what is left: in 100 points, an image of
    // 30 cuts a title of 90 to 70. The inner max keeps the upper bound from going below zero,
    // which std::clamp does not allow.
    title.width = std::clamp(title.width, 0.0, std::max(0.0, c.size.width - image.width));
    double total = image.width + title.width;
    double x = c.origin.x;
    // Image and title are centred as one block: in 100 points, 20 and 40 make 60, so the image
    // starts at 20 and the title at 40. Left and Fill start at the content's left edge.
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Center) x += (c.size.width - total) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = c.maxX() - total;
    auto [y, h] = vertical(contentVerticalAlignment(), c, image.height);
    return Rect(x + shift(contentHorizontalAlignment(), imageEdgeInsets_.left, imageEdgeInsets_.right),
                y + shift(contentVerticalAlignment(), imageEdgeInsets_.top, imageEdgeInsets_.bottom), image.width, h);
}

// Works out the same block as imageRectForContentRect(). The two must change together, or image
// and title would overlap or drift apart.
Rect Button::titleRectForContentRect(const Rect& c) const {
    Size image = imageSize();
    Size title = titleSize();
    title.width = std::clamp(title.width, 0.0, std::max(0.0, c.size.width - image.width));
    double total = image.width + title.width;
    double x = c.origin.x;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Center) x += (c.size.width - total) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = c.maxX() - total;
    x += image.width;
    // Under Fill the title takes all the room right of the image: 80 points for content of 100 and
    // an image of 20.
    double w = contentHorizontalAlignment() == ContentHorizontalAlignment::Fill ? c.maxX() - x : title.width;
    auto [y, h] = vertical(contentVerticalAlignment(), c, title.height);
    return Rect(x + shift(contentHorizontalAlignment(), titleEdgeInsets_.left, titleEdgeInsets_.right),
                y + shift(contentVerticalAlignment(), titleEdgeInsets_.top, titleEdgeInsets_.bottom), w, h);
}

void Button::layoutSubviews() {
    Control::layoutSubviews();
    Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(backgroundRectForBounds(b));
    Rect content = contentRectForBounds(b);
    // A part with nothing to show stays a subview but gets an empty frame, and its overridable
    // rectangle method is not asked.
    if (imageView_) imageView_->setFrame(currentImage() ? imageRectForContentRect(content) : Rect());
    if (titleLabel_) titleLabel_->setFrame(titleLabel_->text().empty() ? Rect() : titleRectForContentRect(content));
}

// The proposed size is ignored. The title and image insets do not count either, as they move the
// parts without making room. With content insets of 10 left and right, an image of 20 by 20 and a
// title of 50 by 18 need 90 by 20; a background of 100 by 30 raises that to 100 by 30.
Size Button::sizeThatFits(Size) const {
    Size image = imageSize(), title = titleSize();
    Size s{contentEdgeInsets_.left + contentEdgeInsets_.right + image.width + title.width,
           contentEdgeInsets_.top + contentEdgeInsets_.bottom + std::max(image.height, title.height)};
    if (auto background = currentBackgroundImage()) {
        s.width = std::max(s.width, background->size().width);
        s.height = std::max(s.height, background->size().height);
    }
    return s;
}

} // namespace platform::ui
