/*
 * Keeps a layer's state and its place in the tree, and decides when its layout and drawing are run
 * again. Setters store a value and raise one global change counter, while layout and drawing are
 * put off: a flag is set, UpdateCycle is told, and layoutTree or display later clears the flag and
 * does the work. Size changes pass through setBoundsInternal, which asks for layout, and frame is
 * computed rather than stored. Tree edits keep sublayers_ and the weak superlayer_ in step, and
 * coordinate conversions climb those superlayer links to the root.
 */
#include "platform/ui/Layer.h"

#include "platform/graphics/DisplayList.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/LayerDelegate.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// One counter is shared by all layer trees, so a change anywhere raises it. It is not atomic, so
// layers must not be changed from two threads at once.
uint64_t gRenderGeneration = 0;

bool sizeChanged(const Rect& a, const Rect& b) { return a.size != b.size; }
} // namespace

std::shared_ptr<Layer> Layer::layer() { return alloc(); }

uint64_t Layer::renderGeneration() { return gRenderGeneration; }
void Layer::markChanged() { ++gRenderGeneration; }

// ---- geometry ----

void Layer::setBounds(const Rect& bounds) {
    // The old rectangle is compared with what was really stored, so the view hears nothing when
    // the call changed nothing, including when a null rectangle was turned into an empty one that
    // was already there.
    Rect old = bounds_;
    setBoundsInternal(bounds);
    if (view_ && old != bounds_) view_->layerBoundsDidChange({}, old);
}

// Stores the bounds without telling the view, so that setFrame can change position and bounds
// first and notify once at the end. A null rectangle becomes an empty one at the origin.
void Layer::setBoundsInternal(const Rect& bounds) {
    Rect next = bounds.isNull() ? Rect() : bounds;
    if (next == bounds_) return;
    bool resized = sizeChanged(next, bounds_);
    bounds_ = next;
    markChanged();
    // Moving only the bounds origin shifts the sublayers when they are rendered but leaves their
    // frames as they were, so only a new size asks for layout.
    if (resized) {
        setNeedsLayout();
        // Without this flag the display list recorded at the old size is kept and replayed until
        // something else asks for display.
        if (needsDisplayOnBoundsChange_) setNeedsDisplay();
    }
}

void Layer::setPosition(Point position) {
    if (position == position_) return;
    position_ = position;
    markChanged();
}

void Layer::setAnchorPoint(Point anchorPoint) {
    if (anchorPoint == anchorPoint_) return;
    anchorPoint_ = anchorPoint;
    markChanged();
}

void Layer::setZPosition(double z) {
    zPosition_ = z;
    markChanged();
}

void Layer::setTransform(const Transform3D& transform) {
    if (transform == transform_) return;
    transform_ = transform;
    markChanged();
}

// Places the bounds around the anchor point, applies the transform there, then moves the result to
// position. With size 100 x 50, anchor (0.5, 0.5) and position (200, 100), the local box starts at
// (-50, -25) and the frame is (150, 75, 100, 50). The bounds origin plays no part.
Rect Layer::frame() const {
    const Size& s = bounds_.size;
    Rect local(-anchorPoint_.x * s.width, -anchorPoint_.y * s.height, s.width, s.height);
    if (!transform_.isIdentity()) local = transform_.affine().apply(local);
    return local.offsetBy(position_.x, position_.y);
}

void Layer::setFrame(const Rect& frame) {
    Rect f = frame.standardized();
    if (f.isNull()) f = Rect();
    Size size = f.size;
    if (!transform_.isIdentity()) {
        // The bounds whose transformed box is the frame: exact for scales and quarter turns.
        AffineTransform t = transform_.affine();
        // A matrix with a zero determinant has no inverse, so the frame's own size is then used
        // for the bounds. With a scale of 2, a 100 x 60 frame gives 50 x 30 bounds.
        if (t.a * t.d - t.b * t.c != 0) size = t.inverted().apply(Rect(0, 0, f.size.width, f.size.height)).size;
    }
    // Position and size are both in place before the view is told, so its callback never sees the
    // new size with the old position. The bounds origin is kept.
    Rect old = bounds_;
    setPosition({f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height});
    setBoundsInternal(Rect(bounds_.origin, size));
    if (view_ && old != bounds_) view_->layerBoundsDidChange({}, old);
}

// ---- key paths ----

namespace {
// Returns a pointer into the caller's copy of the components, so writing through it changes no
// layer until the copy is composed and set. Null means the path names no single component, which
// includes "transform.scale" and "transform.translation".
double* componentFor(TransformComponents& c, const std::string& path) {
    if (path == "transform.rotation" || path == "transform.rotation.z") return &c.rotationZ;
    if (path == "transform.rotation.x") return &c.rotationX;
    if (path == "transform.rotation.y") return &c.rotationY;
    if (path == "transform.scale.x") return &c.scaleX;
    if (path == "transform.scale.y") return &c.scaleY;
    if (path == "transform.scale.z") return &c.scaleZ;
    if (path == "transform.translation.x") return &c.translationX;
    if (path == "transform.translation.y") return &c.translationY;
    if (path == "transform.translation.z") return &c.translationZ;
    return nullptr;
}
} // namespace

bool Layer::setValueForKeyPath(const std::string& keyPath, double value) {
    if (keyPath.rfind("transform.", 0) == 0) {
        // The matrix is split into parts, one part is replaced and the whole is composed again.
        // Setting "transform.rotation" on a layer scaled by 2 therefore keeps the scale.
        TransformComponents c = transform_.components();
        if (keyPath == "transform.scale") {
            c.scaleX = c.scaleY = c.scaleZ = value;
        } else if (keyPath == "transform.translation") {
            // One number cannot say which axis to move along, so the caller must name it, as in
            // "transform.translation.x".
            return false;
        } else if (double* field = componentFor(c, keyPath)) {
            *field = value;
        } else {
            return false;
        }
        setTransform(c.compose());
        return true;
    }
    // These paths go through the public setters, so a new "bounds.size.width" also asks for layout
    // and tells the view, just as a direct setBounds call does.
    if (keyPath == "opacity")
        setOpacity(value);
    else if (keyPath == "cornerRadius")
        setCornerRadius(value);
    else if (keyPath == "borderWidth")
        setBorderWidth(value);
    else if (keyPath == "shadowOpacity")
        setShadowOpacity(value);
    else if (keyPath == "shadowRadius")
        setShadowRadius(value);
    else if (keyPath == "zPosition")
        setZPosition(value);
    else if (keyPath == "position.x")
        setPosition({value, position_.y});
    else if (keyPath == "position.y")
        setPosition({position_.x, value});
    else if (keyPath == "anchorPoint.x")
        setAnchorPoint({value, anchorPoint_.y});
    else if (keyPath == "anchorPoint.y")
        setAnchorPoint({anchorPoint_.x, value});
    else if (keyPath == "bounds.origin.x")
        setBounds(Rect(value, bounds_.origin.y, bounds_.size.width, bounds_.size.height));
    else if (keyPath == "bounds.origin.y")
        setBounds(Rect(bounds_.origin.x, value, bounds_.size.width, bounds_.size.height));
    else if (keyPath == "bounds.size.width")
        setBounds(Rect(bounds_.origin, {value, bounds_.size.height}));
    else if (keyPath == "bounds.size.height")
        setBounds(Rect(bounds_.origin, {bounds_.size.width, value}));
    else
        return false;
    // True means the path is known, even when the value was equal to the current one.
    return true;
}

// Answers for the same paths that setValueForKeyPath accepts. Plain values come back as they were
// set, before any limit that rendering applies.
std::optional<double> Layer::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath.rfind("transform.", 0) == 0) {
        TransformComponents c = transform_.components();
        if (keyPath == "transform.scale") return c.averageScale();
        if (double* field = componentFor(c, keyPath)) return *field;
        return std::nullopt;
    }
    if (keyPath == "opacity") return opacity_;
    if (keyPath == "cornerRadius") return cornerRadius_;
    if (keyPath == "borderWidth") return borderWidth_;
    if (keyPath == "shadowOpacity") return shadowOpacity_;
    if (keyPath == "shadowRadius") return shadowRadius_;
    if (keyPath == "zPosition") return zPosition_;
    if (keyPath == "position.x") return position_.x;
    if (keyPath == "position.y") return position_.y;
    if (keyPath == "anchorPoint.x") return anchorPoint_.x;
    if (keyPath == "anchorPoint.y") return anchorPoint_.y;
    if (keyPath == "bounds.origin.x") return bounds_.origin.x;
    if (keyPath == "bounds.origin.y") return bounds_.origin.y;
    if (keyPath == "bounds.size.width") return bounds_.size.width;
    if (keyPath == "bounds.size.height") return bounds_.size.height;
    return std::nullopt;
}

// ---- appearance ----

void Layer::setBackgroundColor(const std::optional<Color>& color) {
    backgroundColor_ = color;
    markChanged();
}

void Layer::setCornerRadius(double radius) {
    // Stored as given. Rendering limits it to half the shorter side, so 30 on a 100 x 40 layer
    // draws as 20 and becomes 30 again if the layer grows enough.
    cornerRadius_ = radius;
    markChanged();
}

void Layer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    markChanged();
}

void Layer::setBorderWidth(double width) {
    borderWidth_ = width;
    markChanged();
}

void Layer::setBorderColor(const Color& color) {
    borderColor_ = color;
    markChanged();
}

void Layer::setOpacity(double opacity) {
    // Not clamped here. Rendering limits it to 0 to 1 and multiplies it by the opacity of the
    // layers above.
    opacity_ = opacity;
    markChanged();
}

void Layer::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    markChanged();
    // Content held back while hidden is drawn when the layer shows again.
    if (!hidden) UpdateCycle::scheduleDisplay();
}

void Layer::setOpaque(bool opaque) {
    opaque_ = opaque;
    markChanged();
}

void Layer::setShadowColor(const std::optional<Color>& color) {
    shadowColor_ = color;
    markChanged();
}

void Layer::setShadowOpacity(double opacity) {
    // Rendering multiplies this by the shadow colour's own alpha: 0.5 with a colour of alpha 0.5
    // gives a shadow of 0.25.
    shadowOpacity_ = opacity;
    markChanged();
}

void Layer::setShadowOffset(Size offset) {
    shadowOffset_ = offset;
    markChanged();
}

void Layer::setShadowRadius(double radius) {
    shadowRadius_ = radius;
    markChanged();
}

void Layer::setContents(const std::shared_ptr<const Image>& image) {
    // Rendering draws the image straight from this pointer, so a change needs no display pass, and
    // content recorded by display is still drawn over it.
    contents_ = image;
    markChanged();
}

void Layer::setContentsGravity(ContentsGravity gravity) {
    contentsGravity_ = gravity;
    markChanged();
}

void Layer::setMask(const std::shared_ptr<Layer>& mask) {
    // The mask is not put in sublayers_ and its superlayer_ is not set, so the layout walk does
    // not reach it.
    mask_ = mask;
    markChanged();
}

// ---- tree ----

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { insertSublayer(layer, sublayers_.size()); }

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, size_t index) {
    // Inserting a layer into itself or into one of its own descendants would close a loop, and the
    // walks up the superlayer links would then never end.
    if (!layer || layer.get() == this || isDescendantOf(layer.get())) return;
    // The argument may refer to an element of the very list that is changed below, so a copy keeps
    // the layer alive and the reference usable.
    auto keep = layer;
    if (keep->superlayer().get() == this) {
        // Moving within this layer: the index counts the sublayers without it.
        auto it = std::find(sublayers_.begin(), sublayers_.end(), keep);
        // The layer may be missing from the list even though this is its superlayer, because
        // detachForMove has already taken it out.
        if (it != sublayers_.end()) sublayers_.erase(it);
    } else {
        keep->removeFromSuperlayer();
    }
    // Clamped after the removal, when the list may be shorter. Moving A in [A, B, C] to index 3
    // leaves [B, C], so the index becomes 2 and the result is [B, C, A].
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = std::static_pointer_cast<Layer>(shared_from_this());
    // A subtree can arrive with layout still waiting. Its new ancestors must be flagged, or the
    // pass from the root would not come down to it.
    if (keep->needsLayout_ || keep->descendantNeedsLayout_) keep->markAncestorsForLayout();
    UpdateCycle::scheduleDisplay();
    markChanged();
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    if (layer.get() == sibling) return;
    auto keep = layer;
    // The moved layer goes out before the sibling is looked up. Moving A below C in [A, B, C]
    // finds C at 1 in [B, C] and gives [B, A, C]; an index of 2 from the full list would put A
    // after C.
    detachForMove(keep);
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
    insertSublayer(keep, it == sublayers_.end() ? 0 : static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    if (layer.get() == sibling) return;
    auto keep = layer;
    detachForMove(keep);
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
    insertSublayer(keep, it == sublayers_.end() ? sublayers_.size() : static_cast<size_t>(it - sublayers_.begin()) + 1);
}

// Leaves superlayer_ pointing here, so insertSublayer must follow to put the layer back in the
// list.
void Layer::detachForMove(const std::shared_ptr<Layer>& layer) {
    // Moving within this layer: a sibling's index counts the sublayers without the moved one.
    if (!layer || layer->superlayer().get() != this) return;
    auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
    if (it != sublayers_.end()) sublayers_.erase(it);
}

void Layer::replaceSublayer(const Layer* oldLayer, const std::shared_ptr<Layer>& newLayer) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == oldLayer; });
    if (it == sublayers_.end() || !newLayer) return;
    // The index is taken now because the removal below invalidates the iterator.
    size_t index = static_cast<size_t>(it - sublayers_.begin());
    auto old = *it;
    old->removeFromSuperlayer();
    insertSublayer(newLayer, index);
}

void Layer::removeFromSuperlayer() {
    auto parent = superlayer_.lock();
    superlayer_.reset();
    if (!parent) return;
    auto& subs = parent->sublayers_;
    auto it = std::find_if(subs.begin(), subs.end(), [this](auto& l) { return l.get() == this; });
    // The list may hold the last reference to this layer, so the erase can destroy it. Nothing
    // after it may touch a member; markChanged is static.
    if (it != subs.end()) subs.erase(it);
    markChanged();
}

// Looks strictly above this layer, so a layer is not its own descendant and insertSublayer has to
// test for that case separately.
bool Layer::isDescendantOf(const Layer* ancestor) const {
    for (auto p = superlayer_.lock(); p; p = p->superlayer_.lock())
        if (p.get() == ancestor) return true;
    return false;
}

// ---- display ----

void Layer::attachView(ViewKey, View* view) {
    // A plain pointer that does not own the view; it stays set until detachView clears it, so the
    // view must detach before it is destroyed.
    view_ = view;
    needsDisplay_ = true;
}

void Layer::exchangeSublayers(ViewKey, const Layer* a, const Layer* b) {
    auto la = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == a; });
    auto lb = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == b; });
    if (la != sublayers_.end() && lb != sublayers_.end()) std::iter_swap(la, lb);
}

bool Layer::layoutTreeIfNeeded(UpdateCycleKey) {
    if (!needsLayout_ && !descendantNeedsLayout_) return false;
    layoutTree();
    return true;
}

void Layer::setNeedsDisplay() {
    needsDisplay_ = true;
    UpdateCycle::scheduleDisplay();
}

void Layer::displayIfNeeded() {
    if (needsDisplay_) display();
}

void Layer::display() {
    // Cleared before drawing, so a setNeedsDisplay made by the drawing code is kept for a later
    // pass.
    needsDisplay_ = false;
    ++displayCount_;
    // Drawing runs view or delegate code that may drop the last outside reference to this layer.
    // This requires the layer to be owned by a shared_ptr.
    auto keep = shared_from_this();
    auto list = std::make_shared<DisplayList>();
    {
        ScopedCurrentContext current(*list);
        drawInContext(*list);
    }
    // The previous content stays in place until drawing has finished. An empty list is stored as
    // null, so rendering skips the replay.
    content_ = list->empty() ? nullptr : list;
    markChanged();
}

void Layer::drawInContext(GraphicsContext& context) {
    // A view draws with drawRect into the current context (the one display made current).
    if (view_)
        view_->drawRect(bounds_);
    else if (auto d = delegate_.lock())
        d->drawLayer(*this, context);
}

// ---- layout ----

void Layer::setNeedsLayout() {
    needsLayout_ = true;
    markAncestorsForLayout();
    UpdateCycle::scheduleLayout();
}

void Layer::markAncestorsForLayout() {
    for (auto p = superlayer_.lock(); p; p = p->superlayer_.lock()) {
        // An earlier walk that set this flag also went on to the layers above, so climbing further
        // would only repeat it.
        if (p->descendantNeedsLayout_) break;
        p->descendantNeedsLayout_ = true;
    }
    UpdateCycle::scheduleLayout();
}

void Layer::layoutIfNeeded() {
    // Layout runs from the highest ancestor that waits for it, so a superview's layout comes first.
    Layer* top = this;
    // The loop goes on past ancestors that do not wait, so the last match is the highest one. If
    // none waits, layout starts at this layer.
    for (auto p = superlayer_.lock(); p; p = p->superlayer_.lock())
        if (p->needsLayout_) top = p.get();
    top->layoutTree();
}

void Layer::layoutTree() {
    auto keep = shared_from_this();
    // Both flags are cleared before the layout code runs, so marks made during it are not wiped
    // out.
    descendantNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSublayers();
    }
    // Most passes lay out few sublayers or none. Up to the first that waits no code runs, so the list is read in
    // place; from there on layout may add or remove sublayers, and the rest is walked over a copy.
    for (size_t first = 0; first < sublayers_.size(); ++first) {
        if (!sublayers_[first]->needsLayout_ && !sublayers_[first]->descendantNeedsLayout_) continue;
        // With [A, B, C] and only B waiting, A is passed over and B and C are copied. C is tested
        // again in its turn, since laying out B may have marked it.
        const std::vector<std::shared_ptr<Layer>> subs(sublayers_.begin() + static_cast<std::ptrdiff_t>(first),
                                                       sublayers_.end());
        for (auto& sub : subs) {
            // Layout of an earlier sublayer may have removed this one or moved it to another
            // parent, whose own walk then takes care of it.
            if (sub->superlayer_.lock().get() != this) continue;
            if (sub->needsLayout_ || sub->descendantNeedsLayout_) sub->layoutTree();
        }
        return;
    }
}

void Layer::layoutSublayers() {
    // The view comes first: a delegate is asked only when the layer has no view, the same order as
    // in drawInContext.
    if (view_) {
        view_->layoutSublayersOfLayer({});
        return;
    }
    if (auto d = delegate_.lock()) d->layoutSublayersOfLayer(*this);
}

// ---- coordinates ----

AffineTransform Layer::transformToSuperlayer() const {
    // Three steps: the anchor point moves to the origin, the transform acts around it, and the
    // result moves to position. With bounds (0, 0, 100, 50), a centred anchor and position (200,
    // 100), the point (0, 0) goes to (-50, -25) and then to (150, 75).
    AffineTransform toAnchor = AffineTransform::translation(-bounds_.origin.x - anchorPoint_.x * bounds_.size.width,
                                                            -bounds_.origin.y - anchorPoint_.y * bounds_.size.height);
    AffineTransform t = transform_.isIdentity() ? toAnchor : toAnchor.concat(transform_.affine());
    return t.concat(AffineTransform::translation(position_.x, position_.y));
}

AffineTransform Layer::transformToRoot() const {
    AffineTransform t = transformToSuperlayer();
    // Each superlayer's matrix is applied after those below it. The root's own matrix is included,
    // so the result lies in the space around the root.
    for (auto p = superlayer_.lock(); p; p = p->superlayer_.lock()) t = t.concat(p->transformToSuperlayer());
    return t;
}

Point Layer::convertPointFromLayer(Point point, const Layer* layer) const {
    if (layer == this) return point;
    Point root = layer ? layer->transformToRoot().apply(point) : point;
    // Both layers must be in the same tree, since the root's space is the common ground between
    // them.
    return transformToRoot().inverted().apply(root);
}

Point Layer::convertPointToLayer(Point point, const Layer* layer) const {
    if (layer == this) return point;
    Point root = transformToRoot().apply(point);
    return layer ? layer->transformToRoot().inverted().apply(root) : root;
}

Rect Layer::convertRectFromLayer(const Rect& rect, const Layer* layer) const {
    if (layer == this) return rect;
    AffineTransform t = layer ? layer->transformToRoot() : AffineTransform{};
    // The two matrices are joined before the rectangle is applied, so its bounding box is taken
    // once. Between siblings both turned by 45 degrees a 10 x 10 square stays 10 x 10; boxing it
    // at each step would give about 14 and then 20.
    return t.concat(transformToRoot().inverted()).apply(rect);
}

Rect Layer::convertRectToLayer(const Rect& rect, const Layer* layer) const {
    if (layer == this) return rect;
    AffineTransform t = transformToRoot();
    if (layer) t = t.concat(layer->transformToRoot().inverted());
    return t.apply(rect);
}

} // namespace platform::ui
