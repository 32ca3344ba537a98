/*
 * Implements views as a tree in which each view draws and measures through its own layer. Geometry
 * and appearance setters write to the layer and, where they can animate, record the old and new
 * values. Changes to the tree keep the subview list and the layer order in step and surround each
 * move with will and did callbacks, which also reach the owning controllers. Hit testing, tint
 * lookup, coordinate conversion and the responder chain all walk this same tree. Parents hold
 * subviews strongly, while the link back up is weak.
 */
#include "platform/ui/View.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardUpdateScope.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewOwner.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {
// The toolkit's default tint, the system blue.
constexpr Color kSystemBlue = Color::rgba(0, 122.0 / 255, 1, 1);

// One axis of the autoresizing rule: the size change goes to the flexible parts (leading margin, length,
// trailing margin), shared in proportion to their current sizes, or evenly when those are all zero.
void resizeAxis(double& pos, double& len, double oldSuper, double newSuper, bool flexLead, bool flexLen,
                bool flexTrail) {
    double delta = newSuper - oldSuper;
    if (delta == 0 || !(flexLead || flexLen || flexTrail)) return;
    // In a superview growing from 100 to 150, a view at 20 with length 60 has a trailing margin of
    // 20. With length and trailing margin flexible the sum is 80, so the length gains 50 * 60 / 80
    // = 37.5 and the margin the other 12.5. The trailing share is not stored, as it follows from
    // the position and length.
    double lead = pos, trail = oldSuper - pos - len;
    double sum = (flexLead ? lead : 0) + (flexLen ? len : 0) + (flexTrail ? trail : 0);
    int count = int(flexLead) + int(flexLen) + int(flexTrail);
    auto share = [&](bool flexible, double value) {
        if (!flexible) return 0.0;
        return sum != 0 ? delta * value / sum : delta / count;
    };
    double dLead = share(flexLead, lead), dLen = share(flexLen, len);
    pos += dLead;
    len += dLen;
}

// The controller that owns the view, held for the call.
std::shared_ptr<Responder> ownerOf(const View& view, ViewOwner*& owner) {
    auto controller = view.viewController();
    owner = dynamic_cast<ViewOwner*>(controller.get());
    return controller;
}

// Tells the view first, then its controller, then the subviews. The view is held and the list
// copied because these callbacks may change the tree.
void willMoveTree(View& view, Window* window) {
    auto keep = view.shared_from_this();
    view.willMoveToWindow(window);
    ViewOwner* owner = nullptr;
    auto holder = ownerOf(view, owner);
    if (owner) owner->ownedViewWillMoveToWindow(window);
    auto subs = view.subviews();
    for (auto& sub : subs) willMoveTree(*sub, window);
}

void didMoveTree(View& view) {
    auto keep = view.shared_from_this();
    view.didMoveToWindow();
    ViewOwner* owner = nullptr;
    auto holder = ownerOf(view, owner);
    if (owner) owner->ownedViewDidMoveToWindow();
    auto subs = view.subviews();
    for (auto& sub : subs) didMoveTree(*sub);
}

// A first responder inside a tree that leaves its window resigns.
void resignInside(const std::shared_ptr<Window>& window, const View& tree) {
    if (!window) return;
    auto first = std::dynamic_pointer_cast<View>(window->firstResponder());
    if (!first || !first->isDescendantOfView(&tree)) return;
    KeyboardUpdateScope scope(window);
    // A view that refuses to resign is cleared anyway, because it is about to leave the window.
    if (!first->resignFirstResponder()) window->setFirstResponder(nullptr);
}
} // namespace

View::View() = default;

View::~View() {
    // The layer is shared and may outlive the view, so its pointer back must be cleared.
    if (layer_) layer_->detachView({});
}

void View::initWithFrame(const Rect& frame) { setFrame(frame); }

std::shared_ptr<Layer> View::makeLayer() const { return Layer::layer(); }

const std::shared_ptr<Layer>& View::layer() const {
    // Made on first use, since a constructor could not reach a subclass's makeLayer. This is why
    // even the const getters can create the layer.
    if (!layer_) {
        layer_ = makeLayer();
        layer_->attachView({}, const_cast<View*>(this));
    }
    return layer_;
}

// ---- geometry ----

Rect View::frame() const { return layer()->frame(); }
Rect View::bounds() const { return layer()->bounds(); }
Point View::center() const { return layer()->position(); }
AffineTransform View::transform() const { return layer()->affineTransform(); }

void View::setFrame(const Rect& frame) {
    Layer& l = *layer();
    // A frame is not animated as such: it is recorded as the position and bounds it results in.
    // Outside an animation the old values are not needed.
    if (!ViewAnimation::collecting()) return l.setFrame(frame);
    Point position = l.position();
    Rect bounds = l.bounds();
    l.setFrame(frame);
    ViewAnimation::recordChange(*this, "position", position, l.position());
    ViewAnimation::recordChange(*this, "bounds", bounds, l.bounds());
}

void View::setBounds(const Rect& bounds) {
    Layer& l = *layer();
    Rect old = l.bounds();
    l.setBounds(bounds);
    ViewAnimation::recordChange(*this, "bounds", old, l.bounds());
}

void View::setCenter(Point center) {
    Layer& l = *layer();
    Point old = l.position();
    l.setPosition(center);
    ViewAnimation::recordChange(*this, "position", old, l.position());
}

void View::setTransform(const AffineTransform& transform) {
    Layer& l = *layer();
    Transform3D old = l.transform();
    l.setAffineTransform(transform);
    ViewAnimation::recordChange(*this, "transform", old, l.transform());
}

void View::boundsDidChange(const Rect& oldBounds) {
    // A change of origin alone, as in scrolling, neither resizes subviews nor redraws.
    if (oldBounds.size == bounds().size) return;
    if (autoresizesSubviews_) resizeSubviews(oldBounds.size);
    if (contentMode_ == ContentMode::Redraw) setNeedsDisplay();
}

// Takes the old size because the bounds already hold the new one.
void View::resizeSubviews(Size oldSize) {
    Size newSize = bounds().size;
    // A copy, since resizing a subview can run code that changes the list.
    auto subs = subviews_;
    for (auto& sub : subs) {
        unsigned m = sub->autoresizingMask_;
        if (m == AutoresizingNone) continue;
        Rect f = sub->frame();
        resizeAxis(f.origin.x, f.size.width, oldSize.width, newSize.width, m & AutoresizingFlexibleLeftMargin,
                   m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin);
        resizeAxis(f.origin.y, f.size.height, oldSize.height, newSize.height, m & AutoresizingFlexibleTopMargin,
                   m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin);
        sub->setFrame(f);
    }
}

// ---- tree ----

std::shared_ptr<Window> View::window() const {
    // The walk starts at the view itself, so a window reports itself as its window.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (auto w = dynamic_cast<const Window*>(v))
            return std::static_pointer_cast<Window>(const_cast<Window*>(w)->shared_from_this());
    }
    return nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view) { insertAt(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, int64_t index) {
    // Negative indexes go to the back, and insertAt cuts down those past the end.
    insertAt(view, index < 0 ? 0 : static_cast<size_t>(index));
}

void View::insertSubviewBelowSubview(const std::shared_ptr<View>& view, const View* sibling) {
    if (!view || view.get() == sibling) return;
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
    if (it == subviews_.end()) return addSubview(view);
    size_t index = static_cast<size_t>(it - subviews_.begin());
    // The index counts the subviews without the moved view.
    if (view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        // With A, B, C, moving A below C finds index 2. Taking A out shifts C to 1, so the index
        // drops to 1 and the order becomes B, A, C.
        if (own < it) --index;
    }
    insertAt(view, index);
}

void View::insertSubviewAboveSubview(const std::shared_ptr<View>& view, const View* sibling) {
    if (!view || view.get() == sibling) return;
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
    if (it == subviews_.end()) return addSubview(view);
    // One past the sibling. With A, B, C, moving A above B gives 2, lowered to 1 because A leaves
    // a place before it, and the result is B, A, C.
    size_t index = static_cast<size_t>(it - subviews_.begin()) + 1;
    if (view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (own < it) --index;
    }
    insertAt(view, index);
}

void View::insertAt(const std::shared_ptr<View>& view, size_t index) {
    // Adding a view to itself or to one of its own descendants would close a loop, and the upward
    // walks would not end.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    // The parameter is a reference and may name a slot in a list that is erased from below, so a
    // copy of the pointer is held.
    auto keep = view;
    if (keep->superview().get() == this) {
        // Already here: only the order changes.
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), keep));
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
        placeLayer(*keep, index);
        return;
    }
    auto oldSuper = keep->superview();
    auto oldWindow = keep->window();
    auto newWindow = window();
    bool windowChanges = oldWindow != newWindow;
    // Done while the view is still in its old tree, so the resigning view can still find its
    // window.
    if (windowChanges) resignInside(oldWindow, *keep);
    // An inherited tint may change with the parent, so the old one is noted now and compared at
    // the end.
    Color oldTint = keep->tintColor();

    // The will callbacks run before either list changes and the did callbacks once view, superview
    // and layer agree. Code in them relies on that order.
    if (oldSuper) oldSuper->willRemoveSubview(keep.get());
    keep->willMoveToSuperview(this);
    if (windowChanges) willMoveTree(*keep, newWindow.get());
    if (oldSuper) {
        auto& siblings = oldSuper->subviews_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
        oldSuper->setNeedsLayout();
    }
    // Limited here rather than earlier, because the callbacks above may have shortened the list.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = std::static_pointer_cast<View>(shared_from_this());
    placeLayer(*keep, index);
    // A move within one window skips the window callbacks and sends just the superview ones.
    if (windowChanges) didMoveTree(*keep);
    keep->didMoveToSuperview();
    didAddSubview(keep.get());
    keep->setNeedsLayout();
    setNeedsLayout();
    // A view with its own tint looks the same under the new parent, so it is not told.
    if (!keep->tintColor_ && keep->tintColor() != oldTint) keep->notifyTintChanged();
}

// Expects the view to be at this index in subviews_ already. The layer is placed relative to the
// next view's layer and not by number, because layers that belong to no view may lie between them.
void View::placeLayer(View& view, size_t index) {
    Layer& own = *layer();
    const auto& viewLayer = view.layer();
    if (index + 1 < subviews_.size()) {
        own.insertSublayerBelow(viewLayer, subviews_[index + 1]->layer().get());
    } else {
        // On top of every sublayer, as the toolkit adds the topmost view's layer.
        own.addSublayer(viewLayer);
    }
}

// The list and the layers are reordered together: hitTest follows the list, so a mismatch would
// send touches to a view that is not the one on top. A view that is not a subview is ignored.
void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    layer()->addSublayer(keep->layer());
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    // Index 0 puts it beneath layers without a view as well.
    layer()->insertSublayer(keep->layer(), 0);
}

void View::exchangeSubviewAtIndex(int64_t index1, int64_t index2) {
    auto n = static_cast<int64_t>(subviews_.size());
    // An index out of range, or two equal ones, changes nothing.
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n || index1 == index2) return;
    auto& a = subviews_[static_cast<size_t>(index1)];
    auto& b = subviews_[static_cast<size_t>(index2)];
    layer()->exchangeSublayers({}, a->layer().get(), b->layer().get());
    std::swap(a, b);
    Layer::markChanged();
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    // The superview's list may hold the last strong reference, which goes when the entry is
    // erased.
    auto keep = std::static_pointer_cast<View>(shared_from_this());
    auto oldWindow = window();
    resignInside(oldWindow, *this);
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow) willMoveTree(*this, nullptr);
    auto& siblings = parent->subviews_;
    // Looked up after the callbacks, which may already have taken the view out of the list.
    auto it = std::find(siblings.begin(), siblings.end(), keep);
    if (it != siblings.end()) siblings.erase(it);
    // Cleared before the did callbacks, so they find no superview and no window.
    superview_.reset();
    layer()->removeFromSuperlayer();
    if (oldWindow) didMoveTree(*this);
    didMoveToSuperview();
    parent->setNeedsLayout();
}

// A view counts as its own descendant, which resignInside needs when the first responder is the
// very view being removed.
bool View::isDescendantOfView(const View* view) const {
    if (!view) return false;
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == view) return true;
    return false;
}

// Searches depth first, the view itself before its subviews, and returns the first match.
std::shared_ptr<View> View::viewWithTag(int64_t tag) {
    if (tag_ == tag) return std::static_pointer_cast<View>(shared_from_this());
    for (auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag)) return found;
    return nullptr;
}

// ---- appearance ----

bool View::hidden() const { return layer()->hidden(); }
void View::setHidden(bool hidden) { layer()->setHidden(hidden); }
double View::alpha() const { return layer()->opacity(); }
std::optional<Color> View::backgroundColor() const { return layer()->backgroundColor(); }

void View::setAlpha(double alpha) {
    double old = layer()->opacity();
    layer()->setOpacity(alpha);
    ViewAnimation::recordChange(*this, "opacity", old, alpha);
}

void View::setBackgroundColor(const std::optional<Color>& color) {
    auto old = layer()->backgroundColor();
    layer()->setBackgroundColor(color);
    if (!ViewAnimation::collecting()) return;
    // Either colour may be absent, and an empty animation value then stands for it.
    auto value = [](const std::optional<Color>& c) { return c ? AnimationValue(*c) : AnimationValue(); };
    ViewAnimation::recordChange(*this, "backgroundColor", value(old), value(color));
}
bool View::clipsToBounds() const { return layer()->masksToBounds(); }
void View::setClipsToBounds(bool clips) { layer()->setMasksToBounds(clips); }
bool View::opaque() const { return layer()->opaque(); }
void View::setOpaque(bool opaque) { layer()->setOpaque(opaque); }

Color View::tintColor() const {
    // The nearest view with a tint of its own decides, starting with this one.
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_) return *v->tintColor_;
    return kSystemBlue;
}

void View::setTintColor(const std::optional<Color>& color) {
    Color old = tintColor();
    tintColor_ = color;
    // Compares the tint in effect, so setting the colour that is inherited anyway notifies nobody.
    if (tintColor() != old) notifyTintChanged();
}

// Stops at subviews with their own tint, as nothing below them inherits the change.
void View::notifyTintChanged() {
    auto keep = shared_from_this();
    tintColorDidChange();
    Layer::markChanged();
    auto subs = subviews_;
    for (auto& sub : subs)
        if (!sub->tintColor_) sub->notifyTintChanged();
}

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    // Indexed by the number of the mode, so the entries must stay in the order of ContentMode. A
    // value past the end gets Resize.
    static const ContentsGravity gravities[] = {
        ContentsGravity::Resize,      ContentsGravity::ResizeAspect, ContentsGravity::ResizeAspectFill,
        ContentsGravity::Resize,      ContentsGravity::Center,       ContentsGravity::Top,
        ContentsGravity::Bottom,      ContentsGravity::Left,         ContentsGravity::Right,
        ContentsGravity::TopLeft,     ContentsGravity::TopRight,     ContentsGravity::BottomLeft,
        ContentsGravity::BottomRight,
    };
    auto index = static_cast<size_t>(mode);
    layer()->setContentsGravity(index < std::size(gravities) ? gravities[index] : ContentsGravity::Resize);
}

// ---- layout and display ----

void View::setNeedsLayout() { layer()->setNeedsLayout(); }
void View::layoutIfNeeded() { layer()->layoutIfNeeded(); }

void View::runLayout() {
    auto keep = shared_from_this();
    ViewOwner* owner = nullptr;
    // The controller is held until the end, so it survives a layout that drops it and still gets
    // its did-layout call.
    auto holder = ownerOf(*this, owner);
    if (owner) owner->ownedViewWillLayoutSubviews();
    layoutSubviews();
    if (owner) owner->ownedViewDidLayoutSubviews();
}

// Returns the present size, so sizeToFit changes nothing unless a subclass overrides this.
Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit() {
    Size size = sizeThatFits(bounds().size);
    setFrame(Rect(frame().origin, size));
}

void View::setNeedsDisplay() { layer()->setNeedsDisplay(); }
// The rectangle is ignored and the whole layer is marked.
void View::setNeedsDisplayInRect(const Rect&) { layer()->setNeedsDisplay(); }
void View::displayIfNeeded() { layer()->displayIfNeeded(); }

// ---- coordinates ----

namespace {
const View* rootOf(const View* view) {
    while (auto parent = view->superview()) view = parent.get();
    return view;
}
} // namespace

Point View::convertPointToView(Point point, const View* view) const {
    // A null view stands for the root of this view's tree, which is the window when the view is in
    // one.
    if (!view) view = rootOf(this);
    return layer()->convertPointToLayer(point, view->layer().get());
}

Point View::convertPointFromView(Point point, const View* view) const {
    if (!view) view = rootOf(this);
    return layer()->convertPointFromLayer(point, view->layer().get());
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
    if (!view) view = rootOf(this);
    return layer()->convertRectToLayer(rect, view->layer().get());
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    if (!view) view = rootOf(this);
    return layer()->convertRectFromLayer(rect, view->layer().get());
}

// ---- touches ----

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    // A view that is hidden, nearly transparent or not interactive also shuts out its subviews.
    if (hidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    // Subviews that stick out of this view get no touches there, because the search ends at its
    // own edge.
    if (!pointInside(point, event)) return nullptr;
    auto subs = subviews_;
    // Goes from the last subview to the first, so the frontmost one wins where they overlap.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        // Turns the point into the subview's coordinates. For an untransformed subview at 10, 20
        // with a zero bounds origin, 15, 25 becomes 5, 5.
        Point local = (*it)->layer()->transformToSuperlayer().inverted().apply(point);
        if (auto hit = (*it)->hitTest(local, event)) return hit;
    }
    return std::static_pointer_cast<View>(shared_from_this());
}

bool View::pointInside(Point point, const Event*) const { return bounds().contains(point); }

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recogniser belongs to one view at a time. The old view must let go first, since its
    // removal clears the link that is set below. Adding it to the same view again does nothing.
    if (auto old = recognizer->view()) {
        if (old.get() == this) return;
        old->removeGestureRecognizer(recognizer.get());
    }
    recognizer->setView({}, std::static_pointer_cast<View>(shared_from_this()));
    recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end()) return;
    (*it)->setView({}, nullptr);
    recognizers_.erase(it);
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }

std::shared_ptr<Responder> View::nextResponder() const {
    // A view with a controller passes events to it before they go further up the tree.
    if (auto controller = controller_.lock()) return controller;
    return superview();
}

bool View::endEditing(bool force) {
    auto w = window();
    if (!w) return true;
    auto first = std::dynamic_pointer_cast<View>(w->firstResponder());
    // Returns true when nothing inside this view is being edited, so there is nothing to end.
    if (!first || !first->isDescendantOfView(this)) return true;
    KeyboardUpdateScope scope(w);
    // A refusal to resign stands unless force is set, and the result then tells the caller that
    // editing goes on.
    if (!first->resignFirstResponder() && force) w->setFirstResponder(nullptr);
    return !first->isFirstResponder();
}

} // namespace platform::ui
