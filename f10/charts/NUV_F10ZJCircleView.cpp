/*
 * Draws a ring chart in two ways: the grey track in drawRect, the rest as subviews rebuilt by a
 * draw pass. A setter that changes the picture asks for a pass, and the next layout runs it. The
 * pass clears the subviews, reorders the shared list, posts the leaders and labels for later and
 * starts the first segment; the end of a segment's animation starts the next. These steps all
 * recompute their geometry from dataArray_ and the bounds.
 */
#include "f10/charts/NUV_F10ZJCircleView.h"

#include "f10/charts/F10RingGeometry.h"
#include "f10/charts/NUV_CircleViewCell.h"
#include "f10/charts/NUV_CircleViewModel.h"
#include "f10/charts/ShapeView.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>
#include <cmath>

void NUV_F10ZJCircleView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setOpaque(false);
    titleLabel_ =
        NUV_Category::nuv_createLable({}, "", platform::TextAlignment::Center, titleFont_, titleColor_, std::nullopt);
    addSubview(titleLabel_);
}

void NUV_F10ZJCircleView::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    titleLabel_->setText(title.value_or(""));
    // Centres in the view's own height, while drawPass centres on the ring. The two agree when the
    // view is 160 points lower than it is wide, such as 320 by 160.
    centreTitle();
}

void NUV_F10ZJCircleView::setTitleFont(const platform::Font& font) {
    titleFont_ = font;
    titleLabel_->setFont(font);
}

void NUV_F10ZJCircleView::setTitleColor(const platform::Color& color) {
    titleColor_ = color;
    titleLabel_->setTextColor(color);
}

void NUV_F10ZJCircleView::setDataArray(const std::shared_ptr<Items>& items) {
    dataArray_ = items;
    redraw();
}

void NUV_F10ZJCircleView::setBackgroundLineColor(const platform::Color& color) {
    backgroundLineColor_ = color;
    redraw();
}

void NUV_F10ZJCircleView::setFrame(const platform::Rect& frame) {
    View::setFrame(frame);
    // The label is null until initWithFrame has made it. A new frame moves the title alone; the
    // segments and leaders keep their places until the next draw pass.
    if (titleLabel_) centreTitle();
}

void NUV_F10ZJCircleView::centreTitle() {
    const auto size = NUV_Manage::nuv_stringSize(title_, titleLabel_->font());
    const double width = bounds().size.width, height = bounds().size.height;
    titleLabel_->setFrame({(width - size.width) / 2, height / 2 - size.height / 2, size.width, size.height});
}

// The draw pass rebuilds the chart's subviews, so it runs in the layout pass that follows a change; the ring itself
// is drawn with the view.
void NUV_F10ZJCircleView::redraw() {
    // Several changes before the next layout share one pass.
    needsDrawPass_ = true;
    setNeedsLayout();
    setNeedsDisplay();
}

void NUV_F10ZJCircleView::layoutSubviews() {
    if (!needsDrawPass_) return;
    // Cleared before the pass, because adding subviews can itself bring on another layout; with
    // the flag still set, the chart would be rebuilt again and its animations restarted.
    needsDrawPass_ = false;
    drawPass();
}

void NUV_F10ZJCircleView::drawRect(const platform::Rect&) {
    auto* context = platform::GraphicsContext::current();
    // An empty list still gets its track, a null one does not.
    if (!context || !dataArray_) return;
    const double width = bounds().size.width;
    context->saveGState();
    context->setStrokeColor(backgroundLineColor_);
    // Twice the width of the segments, which run along the same radius and so leave 7.5 points of
    // track on either side.
    context->setLineWidth(30);
    context->setLineCap(platform::LineCap::Butt);
    context->beginPath();
    context->addArc(F10RingGeometry::centre(width), F10RingGeometry::radius(width), 0, 2 * F10RingGeometry::kPi, true);
    context->strokePath();
    context->restoreGState();
}

std::vector<double> NUV_F10ZJCircleView::values() const {
    std::vector<double> out;
    // Gives a number for a null item too, so that a position here is the same position in
    // dataArray_.
    if (dataArray_)
        for (const auto& item : *dataArray_) out.push_back(item ? item->fValue : 0);
    return out;
}

void NUV_F10ZJCircleView::drawPass() {
    // Starts the chain of segments over from the first item.
    idrawIndex_ = 0;
    // A copy, since removing views changes the list being walked.
    const auto shown = subviews();
    for (const auto& view : shown) view->removeFromSuperview();
    if (!dataArray_) return;
    const double width = bounds().size.width;
    const auto size = NUV_Manage::nuv_stringSize(title_, titleFont_);
    titleLabel_->setFrame(
        {width / 2 - size.width / 2, F10RingGeometry::centre(width).y - size.height / 2, size.width, size.height});
    // The loop above took the title out with the rest; titleLabel_ kept it alive, and it now goes
    // back in beneath the segments.
    addSubview(titleLabel_);
    if (dataArray_->empty()) return;

    // Must come before anything that reads the list by index: the segment, leader and label passes
    // all rely on the new order. The caller sees the new order too, as the list is shared.
    std::rotate(dataArray_->begin(), dataArray_->begin() + ptrdiff_t(F10RingGeometry::rotation(values())),
                dataArray_->end());
    // Without a positive total there is nothing to divide the ring by, so the track and the title
    // stay alone.
    if (F10RingGeometry::segments(values()).empty()) return;
    // The leader lines and labels follow the segments; they belong to this pass and read the list as it stands.
    std::weak_ptr<NUV_F10ZJCircleView> weak = sharedAs<NUV_F10ZJCircleView>();
    // The weak pointer lets the view go away before the delay is over; the callback then does
    // nothing. At 0.4 s against 0.6 s of segment animation, the leaders can appear before the ring
    // has closed.
    platform::RunLoop::main().postDelayed(kLabelsDelay, [weak] {
        if (auto self = weak.lock()) self->leaderPass();
    });
    platform::RunLoop::main().postDelayed(kLabelsDelay, [weak] {
        if (auto self = weak.lock()) self->labelPass();
    });
    segmentPass();
}

void NUV_F10ZJCircleView::segmentPass() {
    const auto segments = F10RingGeometry::segments(values());
    // Also covers a list that has lost its items or its total since the animation began.
    if (idrawIndex_ >= segments.size()) return;
    const auto& segment = segments[idrawIndex_];
    const double width = bounds().size.width;
    const auto centre = F10RingGeometry::centre(width);
    const double radius = F10RingGeometry::radius(width);
    platform::Path path;
    // Begins the path on the arc's own first point, so no line leads in to it.
    path.moveTo({centre.x + radius * std::cos(segment.start), centre.y + radius * std::sin(segment.start)});
    path.addArc(centre, radius, segment.start, segment.start + segment.sweep, true);
    auto view = ShapeView::create(bounds());
    view->setTag(0);
    view->setStroke(path, (*dataArray_)[idrawIndex_]->primaryColor, 15);
    addSubview(view);
    // The time follows the share, which keeps the speed even around the ring: a quarter takes 0.15
    // s of the 0.6 s. The view is its own delegate, so the end of this animation comes back to
    // animationDidStop.
    view->animateStrokeEnd(segment.sweep / (2 * F10RingGeometry::kPi) * kSegmentsDuration,
                           std::static_pointer_cast<platform::ui::AnimationDelegate>(sharedAs<NUV_F10ZJCircleView>()));
}

void NUV_F10ZJCircleView::animationDidStop(platform::ui::Animation&, bool) {
    // Moves on whether or not the animation ran to its end.
    ++idrawIndex_;
    if (dataArray_ && idrawIndex_ < dataArray_->size()) segmentPass();
}

void NUV_F10ZJCircleView::leaderPass() {
    if (!dataArray_) return;
    // Items without a share have no leader, so leader.item, not the loop's position, picks the
    // colour.
    for (const auto& leader : F10RingGeometry::leaders(values(), bounds().size.width)) {
        platform::Path path;
        path.moveTo(leader.p1);
        path.addEllipse({leader.p1.x - 1, leader.p1.y - 1, 2, 2});
        // The dot leaves the pen on its rim; this brings it back to the centre before the line
        // starts.
        path.moveTo(leader.p1);
        path.lineTo(leader.p2);
        path.lineTo(leader.p3);
        path.addEllipse({leader.p3.x - 1, leader.p3.y - 1, 2, 2});
        auto view = ShapeView::create(bounds());
        view->setTag(1);
        view->setStroke(path, (*dataArray_)[leader.item]->primaryColor, 1);
        addSubview(view);
        // Passes no delegate, unlike the segments, whose count in idrawIndex_ must not move on
        // here.
        view->animateStrokeEnd(0.2);
    }
}

void NUV_F10ZJCircleView::labelPass() {
    if (!dataArray_) return;
    for (const auto& leader : F10RingGeometry::leaders(values(), bounds().size.width)) {
        auto cell = NUV_CircleViewCell::create(platform::Rect{});
        // The order matters: needSize measures the percentage and name with their fonts, so both
        // setters come before it, and the frame comes after.
        cell->setNPercentage(leader.percentage);
        cell->setModel((*dataArray_)[leader.item]);
        cell->setFrame(F10RingGeometry::labelFrame(leader, cell->needSize()));
        auto reveal = platform::ui::Transition::animation();
        reveal->type = "reveal";
        reveal->duration = 1.0;
        reveal->timingFunction = platform::ui::MediaTimingFunction::EaseIn;
        cell->layer()->addAnimation(reveal, "reveal");
        addSubview(cell);
    }
}
