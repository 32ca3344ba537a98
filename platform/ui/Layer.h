#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Transform3D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayList;
class GraphicsContext;
class Image;
} // namespace platform

namespace platform::ui {

class Animation;
class LayerDelegate;
class View;
namespace detail {
struct ViewBlockChange;
struct ViewBlocks;
} // namespace detail

// Where a layer's contents image goes in its bounds (top is the top of the screen).
enum class ContentsGravity {
    Resize,
    ResizeAspect,
    ResizeAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// A rectangle of content in a tree of layers: geometry (bounds, position, anchor point, transform), appearance
// (background, corners, border, shadow, opacity, mask) and drawn content. Every view is backed by one; other
// layers are added as sublayers and drawn by their delegate or their subclass. Sublayers draw in order, later
// ones on top, and outside the layer's bounds unless masksToBounds is set.
class Layer : public Object {
    APP_OBJECT(Layer, Object, "CALayer")

public:
    ~Layer() override;
    static std::shared_ptr<Layer> layer();

    // Geometry. frame is derived from bounds, position, anchor point and transform.
    const Rect& bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point position() const { return position_; }
    virtual void setPosition(Point position);
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point anchorPoint);
    double zPosition() const { return zPosition_; }
    void setZPosition(double z);
    const Transform3D& transform() const { return transform_; }
    void setTransform(const Transform3D& transform);
    AffineTransform affineTransform() const { return transform_.affine(); }
    void setAffineTransform(const AffineTransform& transform) { setTransform(Transform3D::fromAffine(transform)); }
    Rect frame() const;
    virtual void setFrame(const Rect& frame);

    // The transform's key paths ("transform.rotation" = ".z", "transform.scale" sets all three,
    // "transform.translation.x", ...) and the plain numeric ones ("opacity", "cornerRadius", "borderWidth",
    // "position.x", "position.y", "bounds.size.width", ...). Setting one part of the transform keeps the others.
    // False (and no change) for a key path the layer does not know.
    bool setValueForKeyPath(const std::string& keyPath, double value);
    std::optional<double> valueForKeyPath(const std::string& keyPath) const;

    // Appearance.
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const std::optional<Color>& color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool opaque() const { return opaque_; }
    void setOpaque(bool opaque);
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(const std::optional<Color>& color);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    // Stored only: rasterising changes no observable result here.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }
    double rasterizationScale() const { return rasterizationScale_; }
    void setRasterizationScale(double scale) { rasterizationScale_ = scale; }
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double scale) { contentsScale_ = scale; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // A layer whose alpha masks this one (a shape layer's path for rounded chosen corners). It is not a sublayer.
    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(const std::shared_ptr<Layer>& mask);
    // Content given as an image (what an image view shows), placed in the bounds by the gravity.
    const std::shared_ptr<const Image>& contents() const { return contents_; }
    void setContents(const std::shared_ptr<const Image>& image);
    ContentsGravity contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentsGravity gravity);
    bool needsDisplayOnBoundsChange() const { return needsDisplayOnBoundsChange_; }
    void setNeedsDisplayOnBoundsChange(bool needs) { needsDisplayOnBoundsChange_ = needs; }

    // The tree.
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    // An index past the end appends.
    void insertSublayer(const std::shared_ptr<Layer>& layer, size_t index);
    // A sibling that is not a sublayer of this one appends (above) or puts the layer first (below).
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void replaceSublayer(const Layer* oldLayer, const std::shared_ptr<Layer>& newLayer);
    void removeFromSuperlayer();
    bool isDescendantOf(const Layer* ancestor) const;

    // Drawing. The delegate draws a plain layer; a view's layer is drawn by its view.
    std::shared_ptr<LayerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<LayerDelegate>& delegate) { delegate_ = delegate; }
    View* view() const { return view_; }
    // Marks the content for drawing on the next display pass (the end of the run-loop turn).
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void displayIfNeeded();
    // Draws the content now: drawInContext (a view's drawRect) into a fresh display list that is kept as the
    // layer's drawn content and shown by every rendering until the next display.
    virtual void display();
    virtual void drawInContext(GraphicsContext& context);
    // How many times the content was drawn (tests of drawing on demand read it).
    uint64_t displayCount() const { return displayCount_; }
    // What the last display drew; null when it drew nothing.
    const std::shared_ptr<DisplayList>& drawnContent() const { return content_; }

    // Renders the layer and its sublayers as they look now, in the layer's own coordinates with its bounds origin
    // at the context's origin: background and shadow, contents, drawn content, sublayers (clipped when
    // masksToBounds), border, each with corners, opacity and mask. pixelScale is the bitmap's pixels per point
    // (0 when unknown), for drawn content that needs a surface of its own.
    void renderInContext(GraphicsContext& context, double pixelScale = 0) const;

    // Layout: layoutSublayers runs on the layout pass for layers marked with setNeedsLayout.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSublayers();

    // Coordinates: a point in the other layer's coordinates to this one's and back (nullptr: the root's
    // superlayer space, which for a window is the screen).
    Point convertPointFromLayer(Point point, const Layer* layer) const;
    Point convertPointToLayer(Point point, const Layer* layer) const;
    Rect convertRectFromLayer(const Rect& rect, const Layer* layer) const;
    Rect convertRectToLayer(const Rect& rect, const Layer* layer) const;
    // This layer's coordinates to its superlayer's.
    AffineTransform transformToSuperlayer() const;
    AffineTransform transformToRoot() const;

    // Animations: records added under a key (a copy is added; an animation under the same key stops unfinished).
    // Each stops after its active duration on the clock, telling its delegate, and leaves the layer unless
    // removedOnCompletion is off. Removing one that runs tells its delegate it did not finish.
    void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

    // Counts every visible change in any layer tree, so a window on screen knows when to draw again.
    static uint64_t renderGeneration();
    static void markChanged();

    // Passkey (see Clock.h): a view makes a layer its own (drawn by the view, and drawn when it first shows in a
    // window) and keeps the sublayers in its subviews' order.
    class ViewKey {
        friend class View;
        ViewKey() = default;
    };
    void attachView(ViewKey, View* view);
    void detachView(ViewKey) { view_ = nullptr; }
    void exchangeSublayers(ViewKey, const Layer* a, const Layer* b);

    // Passkey (see Clock.h): the end-of-turn pass lays out the trees that wait for it.
    class UpdateCycleKey {
        friend class UpdateCycle;
        UpdateCycleKey() = default;
    };
    // Lays out the tree when this layer or one below it waits for layout; true when it did.
    bool layoutTreeIfNeeded(UpdateCycleKey);

    // Passkey (see Clock.h): a view animation block adds each change as a running animation that makes its record
    // only when one is asked for (animationForKey), so a block of hundreds of changes (a skin switch) makes none.
    class ViewBlockKey {
        friend struct detail::ViewBlocks;
        ViewBlockKey() = default;
    };
    // Runs the change under the key as addAnimation runs a record (an animation under the key stops unfinished).
    void addBlockChange(ViewBlockKey, const char* key, detail::ViewBlockChange&& change);
    // The animation running under the key: its change while it has made no record (else null, and *record is set to
    // its record); both null for none.
    detail::ViewBlockChange* blockChangeForKey(ViewBlockKey, const char* key, Animation** record);

protected:
    Layer();

    // Subclasses that draw a shape of their own (shape layers) draw it here, after the contents.
    virtual void renderShape(GraphicsContext& /*context*/) const {}

private:
    void setBoundsInternal(const Rect& bounds);
    void detachForMove(const std::shared_ptr<Layer>& layer);
    void markAncestorsForLayout();
    void layoutTree();
    struct RunningAnimation;
    void finishAnimation(const RunningAnimation* entry);
    void render(GraphicsContext& context, double parentAlpha, bool root, double scale) const;

    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5, 0.5};
    double zPosition_ = 0;
    Transform3D transform_;
    std::optional<Color> backgroundColor_;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    Color borderColor_ = Color::blackColor();
    double opacity_ = 1;
    bool hidden_ = false;
    bool opaque_ = false;
    std::optional<Color> shadowColor_ = Color::blackColor();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    bool shouldRasterize_ = false;
    double rasterizationScale_ = 1;
    double contentsScale_ = 1;
    std::string name_;
    std::shared_ptr<Layer> mask_;
    std::shared_ptr<const Image> contents_;
    ContentsGravity contentsGravity_ = ContentsGravity::Resize;
    std::shared_ptr<DisplayList> content_;
    bool needsDisplayOnBoundsChange_ = false;

    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::weak_ptr<Layer> superlayer_;
    std::weak_ptr<LayerDelegate> delegate_;
    View* view_ = nullptr;

    bool needsDisplay_ = false;
    bool needsLayout_ = false;
    bool descendantNeedsLayout_ = false;
    uint64_t displayCount_ = 0;
    std::vector<std::unique_ptr<RunningAnimation>> animations_;
};

} // namespace platform::ui
