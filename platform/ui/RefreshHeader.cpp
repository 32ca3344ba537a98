/*
 * Turns a pull past the top of the content into a refresh and shows its progress in images and
 * texts. During a drag, offset changes set the pulling percent and switch between idle and
 * pulling; letting go while pulling begins refreshing, which opens the top inset by animation and
 * then runs the action. Ending stamps the time, closes the inset and clears the percent.
 * originalInset_ follows the view's inset until refreshing starts and then stays fixed, since the
 * opened inset is 54 points larger.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kFrameSeconds = 0.1;
constexpr double kImageGap = 20;

std::shared_ptr<Label> makeTextLabel() {
    auto label = Label::create();
    label->setFont(Font::boldSystemFont(14));
    label->setTextColor(Color::rgba(0.4, 0.4, 0.4));
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(std::nullopt);
    label->setAutoresizingMask(AutoresizingFlexibleWidth);
    return label;
}
} // namespace

void RefreshHeader::initWithFrame(const Rect& frame) {
    RefreshComponent::initWithFrame(frame);
    if (imageView_) return;
    setBackgroundColor(std::nullopt);
    imageView_ = ImageView::create();
    imageView_->setContentMode(ContentMode::Center);
    addSubview(imageView_);
    stateLabel_ = makeTextLabel();
    addSubview(stateLabel_);
    lastUpdatedTimeLabel_ = makeTextLabel();
    addSubview(lastUpdatedTimeLabel_);
    titles_ = {
        {RefreshState::Idle, "下拉刷新"}, {RefreshState::Pulling, "松开刷新"}, {RefreshState::Refreshing, "正在刷新…"}};
    updateTexts();
}

void RefreshHeader::attach(ScrollView& scrollView, const std::shared_ptr<RefreshHeader>& header) {
    if (auto old = of(scrollView); old && old != header) old->removeFromSuperview();
    if (!header) return;
    // A list shorter than its view can still be pulled down.
    scrollView.setAlwaysBounceVertical(true);
    insertBehindContent(scrollView, header);
}

std::shared_ptr<RefreshHeader> RefreshHeader::of(const ScrollView& scrollView) {
    for (const auto& v : scrollView.subviews())
        if (auto header = std::dynamic_pointer_cast<RefreshHeader>(v)) return header;
    return nullptr;
}

void RefreshHeader::setImages(const std::vector<std::shared_ptr<Image>>& images, RefreshState state) {
    // Eight images give a cycle of 0.8 seconds.
    setImages(images, double(images.size()) * kFrameSeconds, state);
}

void RefreshHeader::setImages(const std::vector<std::shared_ptr<Image>>& images, double duration, RefreshState state) {
    images_[state] = images;
    durations_[state] = duration;
    // The current state's images must change at once; those of another state are picked up by
    // setState when it is entered.
    if (state == this->state()) showImagesOfState();
    setNeedsLayout();
}

const std::vector<std::shared_ptr<Image>>& RefreshHeader::images(RefreshState state) const {
    // Static because it is returned by reference and has to outlive the call.
    static const std::vector<std::shared_ptr<Image>> none;
    auto it = images_.find(state);
    return it == images_.end() ? none : it->second;
}

void RefreshHeader::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    updateTexts();
}

void RefreshHeader::setStateLabelHidden(bool hidden) {
    stateLabel_->setHidden(hidden);
    setNeedsLayout();
}

void RefreshHeader::setLastUpdatedTimeLabelHidden(bool hidden) {
    lastUpdatedTimeLabel_->setHidden(hidden);
    setNeedsLayout();
}

void RefreshHeader::updateTexts() {
    auto it = titles_.find(state());
    stateLabel_->setText(it == titles_.end() ? "" : it->second);
    lastUpdatedTimeLabel_->setText(lastUpdatedTime_ ? "最后更新：" + DateFormatter::format(*lastUpdatedTime_, "HH:mm")
                                                    : "最后更新：无记录");
}

void RefreshHeader::showImagesOfState() {
    const auto& list = images(state());
    if (list.empty()) {
        imageView_->stopAnimating();
        return;
    }
    if (state() == RefreshState::Idle) {
        // Idle shows the frame for how far the header is pulled.
        imageView_->stopAnimating();
        // Ten images with the header pulled 27 of its 54 points give 0.5 * 10, frame 5; pulled
        // whole or further, the index is held at the last frame, 9. The lower bound comes before
        // the cast because converting a negative double to size_t is undefined.
        size_t index = std::min(list.size() - 1, size_t(std::max(0.0, pullingPercent()) * double(list.size())));
        imageView_->setImage(list[index]);
        return;
    }
    imageView_->stopAnimating();
    if (list.size() == 1) {
        imageView_->setImage(list.front());
        return;
    }
    imageView_->setAnimationImages(list);
    imageView_->setAnimationDuration(durations_[state()]);
    imageView_->startAnimating();
}

void RefreshHeader::setPullingPercent(double percent) {
    RefreshComponent::setPullingPercent(percent);
    // The other states play their own images, which would start over with each change of the
    // percent.
    if (state() == RefreshState::Idle) showImagesOfState();
}

void RefreshHeader::setState(RefreshState newState) {
    const RefreshState old = state();
    // Repeats stop here: a second Refreshing would take the opened inset as the original and run
    // the action again.
    if (old == newState) return;
    RefreshComponent::setState(newState);
    updateTexts();
    showImagesOfState();
    auto sv = scrollView();
    auto self = std::static_pointer_cast<RefreshHeader>(shared_from_this());
    if (newState == RefreshState::Refreshing) {
        if (!sv) {
            runRefreshingAction();
            return;
        }
        // Read afresh, because the owner may call beginRefreshing when no offset change has
        // brought the copy up to date.
        originalInset_ = sv->contentInset();
        EdgeInsets inset = originalInset_;
        inset.top += kHeight;
        View::animateWithDuration(
            kOpenDuration,
            [sv, inset] {
                sv->setContentInset(inset);
                // With a top inset of 64 the opened one is 118, and offset -118 shows the header
                // whole. During a drag the offset is left to the finger.
                if (!sv->dragging()) sv->setContentOffset({sv->contentOffset().x, -inset.top});
            },
            [self](bool) { self->runRefreshingAction(); });
    } else if (old == RefreshState::Refreshing) {
        lastUpdatedTime_ = Clock::now();
        updateTexts();
        if (!sv) return;
        EdgeInsets inset = sv->contentInset();
        // Just the top goes back; the other edges keep their present values, so room a footer has
        // added at the bottom is not undone.
        inset.top = originalInset_.top;
        View::animateWithDuration(
            kCloseDuration,
            [sv, inset] {
                sv->setContentInset(inset);
                // A view still resting in the header's room is moved up; one already scrolled into
                // the content stays where it is.
                if (!sv->dragging() && sv->contentOffset().y < -inset.top)
                    sv->setContentOffset({sv->contentOffset().x, -inset.top});
            },
            [self](bool) { self->setPullingPercent(0); });
    }
}

void RefreshHeader::scrollViewContentOffsetDidChange(ScrollView& sv) {
    if (state() == RefreshState::Refreshing) return;
    originalInset_ = sv.contentInset();
    const double offsetY = sv.contentOffset().y;
    const double happen = -originalInset_.top;
    // The header is out of sight here, so a leftover percent is cleared once and not again at each
    // scroll step.
    if (offsetY > happen) {
        if (pullingPercent() != 0) setPullingPercent(0);
        return;
    }
    const double pullingOffset = happen - kHeight;
    // With a top inset of 64, offset -91 is 27 points past -64, which gives 0.5. The state turns
    // to pulling below -118; at exactly -118 it is still idle.
    const double percent = (happen - offsetY) / kHeight;
    if (sv.dragging()) {
        setPullingPercent(percent);
        if (state() == RefreshState::Idle && offsetY < pullingOffset)
            setState(RefreshState::Pulling);
        else if (state() == RefreshState::Pulling && offsetY >= pullingOffset)
            setState(RefreshState::Idle);
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();
    } else if (percent < 1) {
        setPullingPercent(percent);
    }
}

void RefreshHeader::placeInScrollView(ScrollView& sv) {
    Rect f = frame();
    if (f.size.width == 0) f = {0, 0, sv.bounds().size.width, kHeight};
    // The content starts at y 0, so the strip lies just above it and scrolls with it.
    f.origin.y = -kHeight;
    f.size.height = kHeight;
    setFrame(f);
}

void RefreshHeader::placeSubviews() {
    const Rect b = bounds();
    const bool stateShown = !stateLabel_->hidden(), timeShown = !lastUpdatedTimeLabel_->hidden();
    if (!stateShown && !timeShown) {
        imageView_->setContentMode(ContentMode::Center);
        imageView_->setFrame(b);
        return;
    }
    double textWidth = 0;
    if (stateShown) {
        const double h = timeShown ? b.size.height / 2 : b.size.height;
        stateLabel_->setFrame({0, 0, b.size.width, h});
        textWidth = stateLabel_->sizeThatFits({b.size.width, h}).width;
    }
    if (timeShown) {
        const double y = stateShown ? b.size.height / 2 : 0;
        // Two texts share the 54 points as 27 each; one alone gets the whole height.
        lastUpdatedTimeLabel_->setFrame({0, y, b.size.width, b.size.height - y});
        textWidth = std::max(textWidth, lastUpdatedTimeLabel_->sizeThatFits({b.size.width, b.size.height - y}).width);
    }
    imageView_->setContentMode(ContentMode::Right);
    // The images end 20 points left of the centred text: a width of 320 and a text 100 wide give
    // 160 - 50 - 20 = 90. The width is held at zero when the text leaves no room.
    imageView_->setFrame(
        {0, 0, std::max(0.0, std::floor(b.size.width / 2 - textWidth / 2 - kImageGap)), b.size.height});
}

} // namespace platform::ui
