#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Responder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class Layer;
class Window;

// How a view's content fits its bounds (the phone toolkit's values).
enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// Which parts of a view's frame follow a change of its superview's size (flags, the phone toolkit's values).
enum ViewAutoresizing : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

// View animation options (flags, the toolkit's values).
enum ViewAnimationOptions : unsigned {
    ViewAnimationOptionLayoutSubviews = 1 << 0,
    ViewAnimationOptionAllowUserInteraction = 1 << 1,
    ViewAnimationOptionBeginFromCurrentState = 1 << 2,
    ViewAnimationOptionRepeat = 1 << 3,
    ViewAnimationOptionAutoreverse = 1 << 4,
    ViewAnimationOptionOverrideInheritedDuration = 1 << 5,
    ViewAnimationOptionOverrideInheritedCurve = 1 << 6,
    ViewAnimationOptionAllowAnimatedContent = 1 << 7,
    ViewAnimationOptionShowHideTransitionViews = 1 << 8,
    ViewAnimationOptionCurveEaseInOut = 0 << 16,
    ViewAnimationOptionCurveEaseIn = 1 << 16,
    ViewAnimationOptionCurveEaseOut = 2 << 16,
    ViewAnimationOptionCurveLinear = 3 << 16,
    ViewAnimationOptionTransitionNone = 0 << 20,
    ViewAnimationOptionTransitionFlipFromLeft = 1 << 20,
    ViewAnimationOptionTransitionFlipFromRight = 2 << 20,
    ViewAnimationOptionTransitionCurlUp = 3 << 20,
    ViewAnimationOptionTransitionCurlDown = 4 << 20,
    ViewAnimationOptionTransitionCrossDissolve = 5 << 20,
    ViewAnimationOptionTransitionFlipFromTop = 6 << 20,
    ViewAnimationOptionTransitionFlipFromBottom = 7 << 20,
};

enum class ViewAnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// A rectangle on screen in a tree of views: geometry, the subview order, appearance, layout on the end-of-turn
// pass, drawing through drawRect and touches through hit testing. Views are made with create(frame) (which runs
// initWithFrame) and held by shared_ptr; a superview holds its subviews.
class View : public Responder {
    APP_OBJECT(View, Responder, "UIView")

public:
    ~View() override;
    // Sets the frame (through the overridable setFrame). Subclasses call their base first.
    virtual void initWithFrame(const Rect& frame);

    // The backing layer, made on first use by makeLayer.
    const std::shared_ptr<Layer>& layer() const;

    // Geometry.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    Point center() const;
    virtual void setCenter(Point center);
    AffineTransform transform() const;
    virtual void setTransform(const AffineTransform& transform);

    // The tree.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // The window at the root of this view's tree, or null.
    std::shared_ptr<Window> window() const;
    // Adds on top; a view already here moves to the top.
    void addSubview(const std::shared_ptr<View>& view);
    // An index past the end puts the view on top.
    void insertSubview(const std::shared_ptr<View>& view, int64_t index);
    void insertSubviewBelowSubview(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviewAtIndex(int64_t index1, int64_t index2);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const; // true for the view itself
    // Depth-first search that starts with this view.
    std::shared_ptr<View> viewWithTag(int64_t tag);

    // Tree notifications, in the toolkit's order: willMoveToSuperview, willMoveToWindow (the whole moved tree),
    // didMoveToWindow (the whole moved tree), didMoveToSuperview, then the new superview's didAddSubview.
    virtual void willMoveToSuperview(View* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* /*subview*/) {}
    virtual void willRemoveSubview(View* /*subview*/) {}

    // Appearance.
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    bool hidden() const;
    virtual void setHidden(bool hidden);
    double alpha() const;
    virtual void setAlpha(double alpha);
    std::optional<Color> backgroundColor() const;
    virtual void setBackgroundColor(const std::optional<Color>& color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool opaque() const;
    void setOpaque(bool opaque);
    bool userInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool multipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool exclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    // The tint: this view's own, else the nearest ancestor's, else the system blue.
    Color tintColor() const;
    void setTintColor(const std::optional<Color>& color);
    // Called on a view and its subtree when the tint it shows changes.
    virtual void tintColorDidChange() {}
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    bool clearsContextBeforeDrawing() const { return clearsContextBeforeDrawing_; }
    void setClearsContextBeforeDrawing(bool clears) { clearsContextBeforeDrawing_ = clears; }
    const EdgeInsets& layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(const EdgeInsets& margins) { layoutMargins_ = margins; }

    // Layout: setNeedsLayout asks for layoutSubviews on the layout pass at the end of the run-loop turn;
    // layoutIfNeeded runs pending layout now.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The size that fits the given size; a plain view answers its current size.
    virtual Size sizeThatFits(Size size) const;
    // Resizes to sizeThatFits(current size), keeping the origin.
    void sizeToFit();

    // Drawing: setNeedsDisplay asks for drawRect on the display pass at the end of the run-loop turn (for a view
    // in a window), or at displayIfNeeded.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    void displayIfNeeded();
    virtual void drawRect(const Rect& /*rect*/) {}

    // Coordinates. A null view means the window (or, outside a window, the root of the tree).
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;

    // Touches. hitTest finds the deepest visible, interactive view under the point (in this view's coordinates)
    // whose pointInside answers true, trying later subviews first.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;

    // Gesture recognisers attached to this view.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // Asked before a recogniser whose touches include this view begins; false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);

    // The controller whose view this is: the next responder after the view (set by controllers).
    void setViewController(const std::weak_ptr<Responder>& controller) { controller_ = controller; }
    std::shared_ptr<Responder> viewController() const { return controller_.lock(); }
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override { return window(); }
    // Makes the first responder in this view's tree resign (force: even when it would refuse). True when none is
    // left.
    bool endEditing(bool force);

    // Animation blocks. The changes made in `animations` to frame, bounds, center, transform, alpha and background
    // colour take their final values at once; each becomes an animation record on the view's layer (under
    // "position", "bounds", "transform", "opacity" or "backgroundColor"). The completion runs after the delay and
    // duration on the clock, with finished false when a newer animation of the same property (or removing the
    // layer's animations) cut one of the block's animations short. A block with no change completes all the same.
    static void animateWithDuration(double duration, std::function<void()> animations,
                                    std::function<void(bool finished)> completion = {});
    static void animateWithDuration(double duration, double delay, unsigned options, std::function<void()> animations,
                                    std::function<void(bool finished)> completion = {});
    // A transition (flip, curl, cross-dissolve) of the view's whole content, recorded on its layer under
    // "transition"; the changes apply at once.
    static void transitionWithView(View& view, double duration, unsigned options, std::function<void()> animations,
                                   std::function<void(bool finished)> completion = {});
    // Puts toView in fromView's place (or, with ShowHideTransitionViews, hides one and shows the other).
    static void transitionFromView(View& fromView, const std::shared_ptr<View>& toView, double duration,
                                   unsigned options, std::function<void(bool finished)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& actions);
    // For the launch: a new launch starts with animations on, and the blocks still in flight go with the old one.
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // The older begin/commit form (0.2 s unless set); setAnimationDidStop stands for the delegate and selector.
    static void beginAnimations(const std::string& animationID = {});
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(ViewAnimationCurve curve);
    static void setAnimationRepeatCount(float count);
    static void setAnimationRepeatAutoreverses(bool autoreverses);
    static void setAnimationDidStop(std::function<void(bool finished)> didStop);
    static void commitAnimations();

    // Passkey (see Clock.h): the view's layer tells it about bounds changes and runs its layout.
    class LayerKey {
        friend class Layer;
        LayerKey() = default;
    };
    void layerBoundsDidChange(LayerKey, const Rect& oldBounds) { boundsDidChange(oldBounds); }
    void layoutSublayersOfLayer(LayerKey) { runLayout(); }

protected:
    View();

    // The factory's initialisers: a view starts with a frame (empty unless given), as the toolkit's init does.
    void init(const Rect& frame = {}) { initWithFrame(frame); }

    // The layer class of this view (the toolkit's layerClass); called once.
    virtual std::shared_ptr<Layer> makeLayer() const;
    // After the bounds changed: lays out again and resizes subviews when the size changed.
    virtual void boundsDidChange(const Rect& oldBounds);

private:
    void runLayout();
    void insertAt(const std::shared_ptr<View>& view, size_t index);
    void placeLayer(View& view, size_t index);
    void resizeSubviews(Size oldSize);
    void notifyTintChanged();

    mutable std::shared_ptr<Layer> layer_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
    std::weak_ptr<Responder> controller_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    int64_t tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool autoresizesSubviews_ = true;
    bool clearsContextBeforeDrawing_ = true;
    std::optional<Color> tintColor_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    unsigned autoresizingMask_ = AutoresizingNone;
    EdgeInsets layoutMargins_{8, 8, 8, 8};
};

} // namespace platform::ui
