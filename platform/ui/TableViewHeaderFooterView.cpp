#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

namespace {
constexpr Color kPlainBand = Color::white(0.97);
constexpr Color kGroupedText = Color::white(0.43);
} // namespace

void TableViewHeaderFooterView::initWithReuseIdentifier(const std::optional<std::string>& reuseIdentifier) {
    View::initWithFrame({});
    layer()->setNeedsDisplayOnBoundsChange(true);
    reuseIdentifier_ = reuseIdentifier;
    if (!contentView_) {
        contentView_ = View::create();
        addSubview(contentView_);
    }
}

void TableViewHeaderFooterView::initWithFrame(const Rect& frame) {
    initWithReuseIdentifier(std::nullopt);
    setFrame(frame);
}

void TableViewHeaderFooterView::setTitle(const std::string& title) {
    title_ = title;
    setNeedsDisplay();
}

void TableViewHeaderFooterView::setGrouped(bool grouped) {
    grouped_ = grouped;
    setNeedsDisplay();
}

void TableViewHeaderFooterView::layoutSubviews() { contentView_->setFrame(bounds()); }

void TableViewHeaderFooterView::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    Rect b = bounds();
    if (!grouped_ && !backgroundColor()) {
        context->setFillColor(kPlainBand);
        context->fillRect(b);
    }
    if (title_.empty()) return;
    TextAttributes attributes;
    attributes.font = grouped_ ? Font::systemFont(13) : Font::boldSystemFont(14);
    attributes.foregroundColor = grouped_ ? kGroupedText : Color::blackColor();
    AttributedString text(grouped_ ? text::uppercase(title_) : title_, attributes);
    Size size = TextMeasurer::current().boundingSize(text, {});
    double y = grouped_ ? b.size.height - size.height - 6 : (b.size.height - size.height) / 2;
    context->drawText(text, Point{15, y});
}

} // namespace platform::ui
