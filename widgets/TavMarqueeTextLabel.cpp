/*
 * Scrolls a text by animating two identical labels that swap roles. init measures the text and
 * adds the second label only when the first is wider than the view. start puts the copies into
 * their slots and launches a pass; the end of each pass resets them and launches the next, until
 * isStop is found set.
 */
#include "widgets/TavMarqueeTextLabel.h"

#include "platform/core/Text.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"

#include <utility>

namespace {

// A pass lasts one second for every five UTF-16 units of its text.
constexpr size_t kUnitsPerSecond = 5;

} // namespace

void TavMarqueeTextLabel::init(const platform::Rect& frame, const std::string& title,
                               const std::optional<platform::Font>& font, const std::optional<platform::Color>& color) {
    initWithFrame(frame);
    setClipsToBounds(true);
    // The spaces belong to the measured width, so they form the gap between the copies, and a
    // title that fits by less than their width still scrolls.
    const std::string text = title + "    ";
    timeInterval = displayDurationForString(text);

    auto first = makeLabel(text, font, color);
    const double w = first->sizeThatFits({platform::TextLayoutOptions::kUnlimited, frame.size.height}).width;
    rectMark1 = {0, 0, w, frame.size.height};
    rectMark2 = {w, 0, w, frame.size.height};
    first->setFrame(rectMark1);
    addSubview(first);
    labelArr.push_back(first);

    isNeedReserve = frame.size.width < w;
    if (!isNeedReserve) return;
    auto second = makeLabel(text, font, color);
    second->setFrame(rectMark2);
    addSubview(second);
    labelArr.push_back(second);
}

std::shared_ptr<platform::ui::Label> TavMarqueeTextLabel::makeLabel(const std::string& text,
                                                                    const std::optional<platform::Font>& font,
                                                                    const std::optional<platform::Color>& color) {
    auto label = platform::ui::Label::create();
    label->setBackgroundColor(platform::Color::clearColor());
    if (color) label->setTextColor(*color);
    if (font) label->setFont(*font);
    label->setText(text);
    return label;
}

double TavMarqueeTextLabel::displayDurationForString(const std::string& text) const {
    // Whole-number division: 14 units give 2 seconds, fewer than 5 give 0, which start refuses.
    return double(platform::text::length(text) / kUnitsPerSecond);
}

void TavMarqueeTextLabel::start() {
    // A pass of no length would loop without ever yielding the time to anything else.
    if (!isNeedReserve || labelArr.size() < 2 || !(timeInterval > 0)) return;
    isStop = false;
    if (passRunning_) return;
    // Frames and indices change together, so index 0 ends up in the left slot, where a pass
    // expects its leader.
    labelArr[0]->setFrame(rectMark2);
    labelArr[1]->setFrame(rectMark1);
    std::swap(labelArr[0], labelArr[1]);
    paomaAnimate();
}

void TavMarqueeTextLabel::stop() { isStop = true; }

void TavMarqueeTextLabel::paomaAnimate() {
    // A stop takes effect here, after the completion has cleared passRunning_ and put the copies
    // back, so a later start can launch a new loop.
    if (isStop || labelArr.size() < 2) return;
    passRunning_ = true;
    const double w = rectMark1.size.width, h = rectMark1.size.height;
    // The completion holds the view weakly; once the view is gone, the loop ends there.
    std::weak_ptr<TavMarqueeTextLabel> weak = sharedAs<TavMarqueeTextLabel>();
    View::transitionWithView(
        *this, timeInterval, platform::ui::ViewAnimationOptionCurveLinear,
        [this, w, h] {
            // With w 120 the leader goes from 0 to -120 and the other copy from 120 to 0.
            auto& lead = labelArr[0];
            lead->setFrame({-w, 0, w, h});
            const platform::Rect led = lead->frame();
            labelArr[1]->setFrame({led.origin.x + led.size.width, 0, w, h});
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->passRunning_ = false;
            // The leading copy goes round behind the other one.
            self->labelArr[0]->setFrame(self->rectMark2);
            // This copy already rests at the left edge after a full pass, and w exceeds the view's
            // width, so neither move shows.
            self->labelArr[1]->setFrame(self->rectMark1);
            std::swap(self->labelArr[0], self->labelArr[1]);
            self->paomaAnimate();
        });
}
