#include "news/tab/UQ_NewsEditorTableView.h"

#include "foundation/CALayer+UQ_Extend.h"
#include "news/tab/UQ_NewsEditorCellTableViewDataSource.h"
#include "news/tab/UQ_NewsEditorCellTableViewDelegate.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <utility>

namespace ui = platform::ui;
using platform::IndexPath;

namespace {
constexpr double kLiftDuration = 0.2;
constexpr double kLiftScale = 1.03;
constexpr double kLiftAlpha = 0.98;
} // namespace

void UQ_NewsEditorTableView::init(const platform::Rect& frame) {
    initWithFrameStyle(frame, ui::TableViewStyle::Plain);
    std::weak_ptr<UQ_NewsEditorTableView> weak = sharedAs<UQ_NewsEditorTableView>();
    addGestureRecognizer(ui::LongPressGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->longPressGestureRecognized(recognizer);
    }));
}

void UQ_NewsEditorTableView::setEditorDataSource(const std::shared_ptr<UQ_NewsEditorCellTableViewDataSource>& source) {
    editorDataSource_ = source;
    setDataSource(source);
}

void UQ_NewsEditorTableView::setEditorDelegate(const std::shared_ptr<UQ_NewsEditorCellTableViewDelegate>& delegate) {
    editorDelegate_ = delegate;
    setDelegate(delegate);
}

void UQ_NewsEditorTableView::longPressGestureRecognized(ui::GestureRecognizer& recognizer) {
    fingerLocation = recognizer.locationInView(this);
    relocatedIndexPath = indexPathForRowAtPoint(fingerLocation);
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        originalIndexPath = relocatedIndexPath;
        if (originalIndexPath) cellSelectedAtIndexPath(*originalIndexPath);
        break;
    case ui::GestureRecognizerState::Changed: {
        // A press that began outside the rows carries nothing.
        auto lifted = snapshot.lock();
        if (!lifted || !originalIndexPath) break;
        lifted->setCenter({lifted->center().x, fingerLocation.y});
        if (checkIfSnapshotMeetsEdge())
            startAutoScrollTimer();
        else
            stopAutoScrollTimer();
        if (relocatedIndexPath && *relocatedIndexPath != *originalIndexPath)
            cellRelocatedToNewIndexPath(*relocatedIndexPath);
        break;
    }
    case ui::GestureRecognizerState::Ended:
    case ui::GestureRecognizerState::Cancelled:
    case ui::GestureRecognizerState::Failed:
        stopAutoScrollTimer();
        if (originalIndexPath) didEndDraging();
        break;
    default: break;
    }
}

std::shared_ptr<ui::ImageView> UQ_NewsEditorTableView::customSnapshotFromView(ui::View& view) {
    auto picture = ui::ImageView::create(UQ_Extend::uq_snapshotImage(*view.layer()));
    picture->layer()->setMasksToBounds(false);
    picture->layer()->setCornerRadius(0);
    picture->layer()->setShadowOffset({-5, 0});
    picture->layer()->setShadowRadius(5);
    picture->layer()->setShadowOpacity(0.4);
    return picture;
}

void UQ_NewsEditorTableView::cellSelectedAtIndexPath(const IndexPath& indexPath) {
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    auto lifted = customSnapshotFromView(*cell);
    lifted->setFrame(cell->frame());
    addSubview(lifted);
    snapshot = lifted;
    cell->setHidden(true);
    const double fingerY = fingerLocation.y;
    ui::View::animateWithDuration(kLiftDuration, [lifted, fingerY] {
        lifted->setTransform(platform::AffineTransform::scale(kLiftScale, kLiftScale));
        lifted->setAlpha(kLiftAlpha);
        lifted->setCenter({lifted->center().x, fingerY});
    });
}

void UQ_NewsEditorTableView::cellRelocatedToNewIndexPath(const IndexPath& indexPath) {
    updateDataSource(indexPath);
    moveRowAtIndexPath(*originalIndexPath, indexPath);
    originalIndexPath = indexPath;
}

void UQ_NewsEditorTableView::updateDataSource(const IndexPath& to) {
    auto source = editorDataSource();
    auto delegate = editorDelegate();
    if (!source || !delegate || !originalIndexPath) return;
    const IndexPath from = *originalIndexPath;
    platform::Value data = source->originalArrayDataForTableView(*this);
    auto* rows = data.arrayPtr();
    if (!rows) return;
    bool sectioned = false;
    for (const auto& element : *rows) sectioned = sectioned || element.arrayPtr();
    auto inRange = [](const platform::ValueArray& array, int64_t i) { return i >= 0 && i < int64_t(array.size()); };
    if (sectioned) {
        if (!inRange(*rows, from.section) || !inRange(*rows, to.section)) return;
        auto* source = (*rows)[size_t(from.section)].arrayPtr();
        auto* target = (*rows)[size_t(to.section)].arrayPtr();
        if (!source || !target || !inRange(*source, from.row)) return;
        platform::Value moved = (*source)[size_t(from.row)];
        source->erase(source->begin() + from.row);
        target->insert(target->begin() + std::min<int64_t>(to.row, int64_t(target->size())), std::move(moved));
    } else {
        if (!inRange(*rows, from.row) || !inRange(*rows, to.row)) return;
        // Neighbour by neighbour, so the rows between shift by one.
        const int64_t step = to.row > from.row ? 1 : -1;
        for (int64_t i = from.row; i != to.row; i += step) std::swap((*rows)[size_t(i)], (*rows)[size_t(i + step)]);
    }
    delegate->tableViewNewArrayDataForDataSource(*this, data);
}

bool UQ_NewsEditorTableView::checkIfSnapshotMeetsEdge() {
    auto lifted = snapshot.lock();
    if (!lifted) return false;
    const platform::Rect frame = lifted->frame();
    if (frame.minY() < contentOffset().y) {
        autoScrollDirection = 0;
        return true;
    }
    if (frame.maxY() > contentOffset().y + bounds().size.height) {
        autoScrollDirection = 1;
        return true;
    }
    return false;
}

void UQ_NewsEditorTableView::startAutoScrollTimer() {
    if (autoScrollTimer) return;
    std::weak_ptr<UQ_NewsEditorTableView> weak = sharedAs<UQ_NewsEditorTableView>();
    autoScrollTimer = ui::DisplayLink::displayLinkWithTarget([weak](ui::DisplayLink&) {
        if (auto self = weak.lock()) self->startAutoScroll();
    });
    autoScrollTimer->addToRunLoop();
}

void UQ_NewsEditorTableView::stopAutoScrollTimer() {
    if (!autoScrollTimer) return;
    autoScrollTimer->invalidate();
    autoScrollTimer.reset();
}

void UQ_NewsEditorTableView::startAutoScroll() {
    auto lifted = snapshot.lock();
    if (!lifted) return;
    // 4 points a frame, the last step only as far as the edge of the content.
    double step = 0;
    if (autoScrollDirection == 1) {
        const double left = contentSize().height - (contentOffset().y + bounds().size.height);
        if (left > 0) step = std::min(kAutoScrollStep, left);
    } else if (contentOffset().y > 0) {
        step = -std::min(kAutoScrollStep, contentOffset().y);
    }
    if (step != 0) {
        setContentOffset({contentOffset().x, contentOffset().y + step});
        lifted->setCenter({lifted->center().x, lifted->center().y + step});
    }
    relocatedIndexPath = indexPathForRowAtPoint(lifted->center());
    if (relocatedIndexPath && originalIndexPath && *relocatedIndexPath != *originalIndexPath)
        cellRelocatedToNewIndexPath(*relocatedIndexPath);
}

void UQ_NewsEditorTableView::didEndDraging() {
    auto cell = cellForRowAtIndexPath(*originalIndexPath);
    auto lifted = snapshot.lock();
    if (cell) {
        cell->setHidden(false);
        cell->setAlpha(0);
    }
    std::weak_ptr<UQ_NewsEditorTableView> weak = sharedAs<UQ_NewsEditorTableView>();
    ui::View::animateWithDuration(
        kLiftDuration,
        [cell, lifted] {
            if (lifted && cell) lifted->setCenter(cell->center());
            if (lifted) {
                lifted->setAlpha(0);
                lifted->setTransform(platform::AffineTransform{});
            }
            if (cell) cell->setAlpha(1);
        },
        [weak, cell, lifted](bool) {
            if (cell) cell->setHidden(false);
            if (lifted) lifted->removeFromSuperview();
            if (auto self = weak.lock()) {
                self->originalIndexPath.reset();
                self->relocatedIndexPath.reset();
            }
        });
}
