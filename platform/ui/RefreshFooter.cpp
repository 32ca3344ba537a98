/*
 * Gives the load-more footers their label, a text per state and their attachment to a scroll view.
 * A state change goes to the base first and then rewrites the label, because updateText reads
 * state(). With automatic hiding on, attaching and content size changes lead to a count of the
 * table's rows, which shows or hides the strip.
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace platform::ui {

void RefreshFooter::initWithFrame(const Rect& frame) {
    RefreshComponent::initWithFrame(frame);
    // A second call would add another label and overwrite titles set since the first.
    if (stateLabel_) return;
    setBackgroundColor(std::nullopt);
    stateLabel_ = Label::create();
    stateLabel_->setFont(Font::boldSystemFont(14));
    stateLabel_->setTextColor(Color::rgba(0.4, 0.4, 0.4));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    stateLabel_->setBackgroundColor(std::nullopt);
    addSubview(stateLabel_);
    titles_ = {{RefreshState::Idle, "上拉加载更多"},
               {RefreshState::Pulling, "松开加载更多"},
               {RefreshState::Refreshing, "正在加载…"},
               {RefreshState::NoMoreData, "已经全部加载完毕"}};
    updateText();
}

void RefreshFooter::attach(ScrollView& scrollView, const std::shared_ptr<RefreshFooter>& footer) {
    // Attaching the same footer again does not detach it, while null just removes the old one.
    if (auto old = of(scrollView); old && old != footer) old->removeFromSuperview();
    if (footer) insertBehindContent(scrollView, footer);
}

std::shared_ptr<RefreshFooter> RefreshFooter::of(const ScrollView& scrollView) {
    for (const auto& v : scrollView.subviews())
        if (auto footer = std::dynamic_pointer_cast<RefreshFooter>(v)) return footer;
    return nullptr;
}

void RefreshFooter::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    updateText();
}

std::string RefreshFooter::title(RefreshState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

void RefreshFooter::setState(RefreshState state) {
    RefreshComponent::setState(state);
    updateText();
}

void RefreshFooter::setAutomaticallyHidden(bool hides) {
    automaticallyHidden_ = hides;
    if (auto sv = scrollView()) hideWhenEmpty(*sv);
}

void RefreshFooter::attached(ScrollView& sv) {
    RefreshComponent::attached(sv);
    hideWhenEmpty(sv);
}

void RefreshFooter::scrollViewContentSizeDidChange(ScrollView& sv) {
    // Visibility is settled before placing, so a subclass whose position depends on being hidden
    // works with the new value.
    hideWhenEmpty(sv);
    RefreshComponent::scrollViewContentSizeDidChange(sv);
}

void RefreshFooter::hideWhenEmpty(ScrollView& sv) {
    if (!automaticallyHidden_) return;
    auto* table = dynamic_cast<TableView*>(&sv);
    // Scroll views that are not tables have no rows to count, so the footer keeps its visibility
    // there.
    if (!table) return;
    int64_t rows = 0;
    // Sections count for nothing by themselves: three empty ones hide the footer just as no
    // sections do.
    for (int64_t s = 0, n = table->numberOfSections(); s < n; ++s) rows += table->numberOfRowsInSection(s);
    setHidden(rows == 0);
}

void RefreshFooter::updateText() { stateLabel_->setText(title(state())); }

void RefreshFooter::placeSubviews() { stateLabel_->setFrame(bounds()); }

} // namespace platform::ui
