/*
 * Checks how views, their layers and windows behave by building small trees, applying one change
 * at a time and comparing the result with exact expected values. Views carry integer tags so that
 * sibling order can be compared as plain lists, and recording subclasses count or log the hooks
 * the toolkit calls on them. Layout and drawing are deferred, so those tests change state, run one
 * turn of the main run loop and only then read the counters. The run loop, the screen, the status
 * bar and the key window are reached through static accessors, so state set through them is not
 * local to one view tree.
 */
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

std::shared_ptr<View> tagged(int64_t tag, Rect frame = {}) {
    auto v = View::create(frame);
    v->setTag(tag);
    return v;
}

std::vector<int64_t> tags(const View& parent) {
    std::vector<int64_t> out;
    for (auto& v : parent.subviews()) out.push_back(v->tag());
    return out;
}

// The subviews' order as their layers stand among the parent's sublayers.
std::vector<int64_t> layerTags(const View& parent) {
    std::vector<int64_t> out;
    // Layers without a view are skipped, so the list can be compared directly with the subviews'
    // tags even when plain sublayers stand among them.
    for (auto& l : parent.layer()->sublayers())
        if (l->view()) out.push_back(l->view()->tag());
    return out;
}

// Runs the main loop once so that pending layout and drawing take place; the counters in the tests
// are only expected to move after this, unless layout or display is asked for directly.
void endTurn() { RunLoop::main().runOnce(0); }

} // namespace

TEST(ViewTree, SubviewOrderFollowsEveryOperationAndLayersFollowIt) {
    auto root = View::create();
    auto a = tagged(1), b = tagged(2), c = tagged(3), d = tagged(4);
    root->addSubview(a);
    root->addSubview(b);
    root->addSubview(c);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{1, 2, 3}));

    root->addSubview(a); // adding again moves it to the top
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 3, 1}));
    root->insertSubview(d, 1);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 4, 3, 1}));
    // The view leaves its old place before it is put back, so the list is {2, 3, 1} when the index
    // 99 is cut down to the end.
    root->insertSubview(d, 99); // past the end: on top
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 3, 1, 4}));
    root->insertSubviewBelowSubview(d, b.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{4, 2, 3, 1}));
    // The sibling's place counts after the moved view is taken out. From {4, 2, 3, 1} removing 4
    // leaves {2, 3, 1}, and above 3 gives {2, 3, 4, 1}; using the old index of 3 would land one
    // place too high.
    root->insertSubviewAboveSubview(d, c.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 3, 4, 1}));
    root->bringSubviewToFront(b.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{3, 4, 1, 2}));
    root->sendSubviewToBack(a.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{1, 3, 4, 2}));
    root->exchangeSubviewAtIndex(0, 3);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 3, 4, 1}));
    // Compared after the whole run of moves, so a layer order that had drifted from the view order
    // along the way and stayed so would show here.
    EXPECT_EQ(layerTags(*root), tags(*root));

    c->removeFromSuperview();
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 4, 1}));
    EXPECT_EQ(layerTags(*root), tags(*root));
    EXPECT_EQ(c->superview(), nullptr);
    EXPECT_EQ(c->layer()->superlayer(), nullptr);

    // Moving to another parent takes it out of the first.
    auto other = View::create();
    other->addSubview(a);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(a->superview(), other);

    // A view cannot become its own ancestor's subview.
    a->addSubview(other);
    // other already holds a, so accepting the call would close a loop in the tree; the request is
    // ignored and other stays a root.
    EXPECT_EQ(other->superview(), nullptr);
}

TEST(ViewTree, ExtraSublayersStayWhereTheyWerePutAmongViewLayers) {
    auto root = View::create();
    auto a = tagged(1), b = tagged(2);
    root->addSubview(a);
    auto glow = Layer::layer();
    root->layer()->insertSublayerBelow(glow, a->layer().get());
    // b is subview 1 but its layer has to become sublayer 2, because glow takes a place among the
    // layers only. Using the subview index for the layer would put b between glow and a.
    root->addSubview(b);
    const auto& subs = root->layer()->sublayers();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0], glow);
    EXPECT_EQ(subs[1], a->layer());
    EXPECT_EQ(subs[2], b->layer());
}

TEST(ViewTree, ViewWithTagSearchesDepthFirstStartingWithItself) {
    auto root = tagged(7);
    // deep and shallow share tag 5 and both end up two levels below root, under different
    // siblings, so the branch added first decides which one is found.
    auto left = tagged(1), right = tagged(2), deep = tagged(5), shallow = tagged(5);
    root->addSubview(left);
    left->addSubview(deep);
    root->addSubview(right);
    right->addSubview(shallow);
    EXPECT_EQ(root->viewWithTag(7), root);
    EXPECT_EQ(root->viewWithTag(5), deep); // the first branch is searched to the bottom first
    EXPECT_EQ(right->viewWithTag(5), shallow);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(ViewGeometry, FrameBoundsCenterAndTransformAgree) {
    auto v = View::create(Rect(10, 20, 100, 50));
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 50));
    // The centre is in the superview's coordinates: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(v->center(), (Point{60, 45}));

    v->setCenter({100, 100});
    EXPECT_EQ(v->frame(), Rect(50, 75, 100, 50));

    // The frame is derived from centre, bounds and transform. Doubled about (100, 100), the 100 ×
    // 50 bounds span x from 0 to 200 and y from 50 to 150, while the bounds themselves stay
    // unscaled.
    v->setTransform(AffineTransform::scale(2, 2));
    EXPECT_EQ(v->frame(), Rect(0, 50, 200, 100)); // scaled about the centre
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 50));

    v->setTransform(AffineTransform::scale(0, 0)); // the collapsed state of a pop-in animation
    EXPECT_EQ(v->frame(), Rect(100, 100, 0, 0));
    // A zero scale cannot be inverted, so the old frame can only come back because centre and
    // bounds were kept apart from the collapsed frame.
    v->setTransform(AffineTransform::identity());
    EXPECT_EQ(v->frame(), Rect(50, 75, 100, 50));

    // The centre is still (100, 100), so the origin becomes 100 - 40 / 2 = 80 on both axes.
    v->setBounds(Rect(0, 0, 40, 40)); // keeps the centre
    EXPECT_EQ(v->frame(), Rect(80, 80, 40, 40));
}

TEST(ViewGeometry, AutoresizingSharesTheSuperviewsChange) {
    // Each row pairs a mask with the child's frame after the superview gains 100 in width and 50
    // in height. A single flexible part takes the whole change on its axis; several split it by
    // their old sizes. For left margin and width that gives about 26.67 and 133.33, which with the
    // fixed right margin of 40 add up to 200.
    struct Case {
        unsigned mask;
        Rect expected;
    };
    // A 100 × 100 superview grows to 200 × 150; the child starts at (10, 20, 50, 30).
    const Case cases[] = {
        {AutoresizingNone, Rect(10, 20, 50, 30)},
        {AutoresizingFlexibleWidth, Rect(10, 20, 150, 30)},
        {AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, Rect(10, 20, 150, 80)},
        {AutoresizingFlexibleLeftMargin, Rect(110, 20, 50, 30)},
        // Top margin 20 and bottom margin 50 share 50 in proportion.
        {AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin, Rect(10, 20 + 50 * 20.0 / 70, 50, 30)},
        // Left margin 10 and width 50 share 100 in proportion: 10/60 and 50/60.
        {AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth, Rect(10 + 100.0 / 6, 20, 50 + 500.0 / 6, 30)},
    };
    for (const auto& c : cases) {
        auto parent = View::create(Rect(0, 0, 100, 100));
        auto child = View::create(Rect(10, 20, 50, 30));
        child->setAutoresizingMask(c.mask);
        // The child has to be in place before the parent is resized, because its new frame is
        // worked out from the parent's change in size.
        parent->addSubview(child);
        parent->setFrame(Rect(0, 0, 200, 150));
        Rect f = child->frame();
        // The proportional shares are fractions such as 500 / 6, so a tolerance is used; the mask
        // is printed to tell which row failed.
        EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-9) << c.mask;
        EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-9) << c.mask;
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-9) << c.mask;
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-9) << c.mask;
    }

    // Switched off on the superview, nothing follows.
    auto parent = View::create(Rect(0, 0, 100, 100));
    auto child = View::create(Rect(10, 20, 50, 30));
    child->setAutoresizingMask(AutoresizingFlexibleWidth);
    parent->addSubview(child);
    // The child's mask still asks for a flexible width, but the superview's switch overrides it.
    parent->setAutoresizesSubviews(false);
    parent->setFrame(Rect(0, 0, 300, 100));
    EXPECT_EQ(child->frame(), Rect(10, 20, 50, 30));
}

TEST(ViewGeometry, ConvertsPointsAndRectsThroughOffsetsBoundsAndTransforms) {
    auto window = Window::create(Rect(0, 0, 320, 480));
    auto outer = View::create(Rect(10, 20, 200, 200));
    auto inner = View::create(Rect(5, 5, 50, 50));
    window->addSubview(outer);
    outer->addSubview(inner);

    // A null target means window coordinates: 5 + 10 = 15 and 5 + 20 = 25.
    EXPECT_EQ(inner->convertPointToView({0, 0}, nullptr), (Point{15, 25}));
    EXPECT_EQ(inner->convertPointToView({1, 2}, outer.get()), (Point{6, 7}));
    EXPECT_EQ(outer->convertPointFromView({0, 0}, inner.get()), (Point{5, 5}));
    EXPECT_EQ(inner->convertRectToView(Rect(0, 0, 10, 10), window.get()), Rect(15, 25, 10, 10));

    // A scrolled bounds origin shifts what the subviews show.
    outer->setBounds(Rect(0, 100, 200, 200));
    // The bounds origin is subtracted on the way up: 5 - 100 + 20 = -75.
    EXPECT_EQ(inner->convertPointToView({0, 0}, nullptr), (Point{15, -75}));

    // A transform on the subview: doubled about its centre (30, 30) in outer's bounds.
    outer->setBounds(Rect(0, 0, 200, 200));
    inner->setTransform(AffineTransform::scale(2, 2));
    // The corner lies 25 from the centre on each axis; doubled that is 50, and 30 - 50 = -20. The
    // next line runs the inverse, and the last one shows that converted bounds equal the frame.
    EXPECT_EQ(inner->convertPointToView({0, 0}, outer.get()), (Point{-20, -20}));
    EXPECT_EQ(inner->convertPointFromView({-20, -20}, outer.get()), (Point{0, 0}));
    EXPECT_EQ(inner->convertRectToView(inner->bounds(), outer.get()), inner->frame());
}

namespace {
// Writes each move hook to a shared list under the view's name and counts layout and drawing
// calls. The move hooks use the log pointer without a check, so instances are made through
// logging(), which sets it before the view joins a tree.
class LoggingView : public View {
    APP_OBJECT(LoggingView, View)

public:
    // Not owned. The tests declare the vector before the views, so it is destroyed after their
    // handles.
    std::vector<std::string>* log = nullptr;
    std::string name;
    int layouts = 0;
    int draws = 0;
    void willMoveToSuperview(View* s) override { log->push_back(name + ".willMoveToSuperview" + (s ? "" : "(nil)")); }
    void didMoveToSuperview() override { log->push_back(name + ".didMoveToSuperview"); }
    void willMoveToWindow(Window* w) override { log->push_back(name + ".willMoveToWindow" + (w ? "" : "(nil)")); }
    // This hook gets no argument, so the suffix comes from window(), which must already hold the
    // new value when the hook runs.
    void didMoveToWindow() override { log->push_back(name + ".didMoveToWindow" + (window() ? "" : "(nil)")); }
    void didAddSubview(View*) override { log->push_back(name + ".didAddSubview"); }
    void willRemoveSubview(View*) override { log->push_back(name + ".willRemoveSubview"); }
    void layoutSubviews() override { ++layouts; }
    void drawRect(const Rect&) override { ++draws; }

protected:
    LoggingView() = default;
};

std::shared_ptr<LoggingView> logging(std::vector<std::string>& log, std::string name, Rect frame = {}) {
    auto v = LoggingView::create(frame);
    v->log = &log;
    v->name = std::move(name);
    return v;
}
} // namespace

TEST(ViewTree, MoveNotificationsComeInTheToolkitsOrderForTheWholeTree) {
    std::vector<std::string> log;
    auto window = Window::create();
    auto parent = logging(log, "parent");
    auto child = logging(log, "child");
    parent->addSubview(child);
    // Building the pair has already logged entries; clearing them leaves only what joining the
    // window causes.
    log.clear();

    window->addSubview(parent);
    // The superview pair encloses the window pair, and the whole subtree hears willMoveToWindow,
    // parent first, before any view hears didMoveToWindow.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willMoveToSuperview", "parent.willMoveToWindow",
                                             "child.willMoveToWindow", "parent.didMoveToWindow",
                                             "child.didMoveToWindow", "parent.didMoveToSuperview"}));
    log.clear();
    parent->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willMoveToSuperview(nil)", "parent.willMoveToWindow(nil)",
                                             "child.willMoveToWindow(nil)", "parent.didMoveToWindow(nil)",
                                             "child.didMoveToWindow(nil)", "parent.didMoveToSuperview"}));
    log.clear();
    // Without a window on either side only the superview notifications come.
    auto other = logging(log, "other");
    other->addSubview(child);
    // A change of parent is reported as one move: the old parent hears first, the child gets a
    // single willMoveToSuperview without "(nil)", and the new parent hears last.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willRemoveSubview", "child.willMoveToSuperview",
                                             "child.didMoveToSuperview", "other.didAddSubview"}));
}

TEST(ViewLayout, LayoutAndDrawingRunOnTheEndOfTurnPassForViewsInAWindow) {
    std::vector<std::string> log;
    auto window = Window::create();
    window->makeKeyAndVisible();
    auto view = logging(log, "v", Rect(0, 0, 100, 100));
    auto loose = logging(log, "loose", Rect(0, 0, 100, 100));
    window->addSubview(view);
    endTurn();
    EXPECT_EQ(view->layouts, 1);
    EXPECT_EQ(view->draws, 1); // drawn once when it first shows

    view->setNeedsLayout();
    view->setNeedsLayout();
    view->setNeedsDisplay();
    // Asking only marks the view; nothing runs until the turn ends.
    EXPECT_EQ(view->layouts, 1);
    endTurn();
    EXPECT_EQ(view->layouts, 2); // once per pass however often it was asked
    EXPECT_EQ(view->draws, 2);

    view->setFrame(Rect(5, 5, 100, 100)); // moving alone does not lay out again
    endTurn();
    EXPECT_EQ(view->layouts, 2);
    // The width goes from 100 to 120, and a change of size, unlike a change of origin, does ask
    // for layout.
    view->setFrame(Rect(5, 5, 120, 100));
    endTurn();
    EXPECT_EQ(view->layouts, 3);

    // Outside a window nothing runs on the pass, but asking directly does.
    loose->setNeedsLayout();
    loose->setNeedsDisplay();
    endTurn();
    EXPECT_EQ(loose->layouts, 0);
    EXPECT_EQ(loose->draws, 0);
    loose->layoutIfNeeded();
    loose->displayIfNeeded();
    EXPECT_EQ(loose->layouts, 1);
    EXPECT_EQ(loose->draws, 1);
    // The first direct call used up the pending request, so this one does nothing.
    loose->layoutIfNeeded();
    EXPECT_EQ(loose->layouts, 1);

    // A hidden view keeps its drawing until it shows.
    view->setHidden(true);
    view->setNeedsDisplay();
    endTurn();
    // Still 2 from before, which also shows that the earlier resize to 120 did not cause a redraw.
    EXPECT_EQ(view->draws, 2);
    view->setHidden(false);
    endTurn();
    EXPECT_EQ(view->draws, 3);
}

TEST(ViewLayout, ContentModeRedrawDrawsAgainWhenTheSizeChanges) {
    std::vector<std::string> log;
    auto window = Window::create();
    window->makeKeyAndVisible();
    auto view = logging(log, "v", Rect(0, 0, 100, 100));
    window->addSubview(view);
    endTurn();
    view->setFrame(Rect(0, 0, 50, 50));
    endTurn();
    // In the default content mode a new size leaves the existing drawing in use, so the count
    // stays at the first draw.
    EXPECT_EQ(view->draws, 1);
    view->setContentMode(ContentMode::Redraw);
    view->setFrame(Rect(0, 0, 60, 50));
    endTurn();
    EXPECT_EQ(view->draws, 2);
}

namespace {
class Fitting : public View {
    APP_OBJECT(Fitting, View)

public:
    Size sizeThatFits(Size) const override { return {42, 17}; }

protected:
    Fitting() = default;
};

// Counts tint notifications, so a test can tell a change that reached the view from one that did
// not.
class TintView : public View {
    APP_OBJECT(TintView, View)

public:
    int changes = 0;
    void tintColorDidChange() override { ++changes; }

protected:
    TintView() = default;
};
} // namespace

TEST(ViewLayout, SizeToFitUsesSizeThatFits) {
    auto v = Fitting::create(Rect(3, 4, 10, 10));
    v->sizeToFit();
    // Only the size is replaced; the origin (3, 4) stays.
    EXPECT_EQ(v->frame(), Rect(3, 4, 42, 17));
    auto plain = View::create(Rect(0, 0, 30, 20));
    // The plain implementation ignores the size offered and answers with the view's current one.
    EXPECT_EQ(plain->sizeThatFits({100, 100}), (Size{30, 20}));
}

TEST(ViewTint, InheritsFromTheNearestAncestorAndTellsTheSubtree) {
    auto root = View::create();
    auto child = TintView::create();
    root->addSubview(child);
    // With no tint set anywhere up the tree, the toolkit's default blue is returned.
    EXPECT_EQ(child->tintColor(), Color::rgba(0, 122.0 / 255, 1));
    root->setTintColor(Color::redColor());
    EXPECT_EQ(child->tintColor(), Color::redColor());
    EXPECT_EQ(child->changes, 1);
    child->setTintColor(Color::greenColor());
    root->setTintColor(Color::blueColor());
    EXPECT_EQ(child->tintColor(), Color::greenColor());
    // The second notification comes from the child's own colour. The root's change to blue is not
    // passed on, because the child's effective colour stays green.
    EXPECT_EQ(child->changes, 2);
}

namespace {
class WideHitView : public View {
    APP_OBJECT(WideHitView, View)

public:
    // A small button that takes touches in a 44 × 44 area around its centre.
    bool pointInside(Point p, const Event*) const override {
        Rect b = bounds();
        // A negative inset widens the rectangle. For a 20 × 20 view it is (20 - 44) / 2 = -12,
        // giving -12 to 32 on each axis; min with 0 keeps views larger than 44 from being shrunk.
        return b.insetBy(std::min(0.0, (b.size.width - 44) / 2), std::min(0.0, (b.size.height - 44) / 2)).contains(p);
    }

protected:
    WideHitView() = default;
};
} // namespace

TEST(ViewHitTest, HonoursHiddenAlphaInteractionAndPointInside) {
    auto window = Window::create(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto back = tagged(1, Rect(0, 0, 320, 480));
    auto front = tagged(2, Rect(100, 100, 100, 100));
    auto small = WideHitView::create(Rect(10, 10, 20, 20));
    small->setTag(3);
    window->addSubview(back);
    window->addSubview(front);
    front->addSubview(small);

    // Takes a point in window coordinates and turns the answer into a tag, with -1 when nothing is
    // hit.
    auto hit = [&](double x, double y) {
        auto v = window->hitTest({x, y}, nullptr);
        return v ? v->tag() : int64_t(-1);
    };
    EXPECT_EQ(hit(150, 150), 2);
    EXPECT_EQ(hit(50, 50), 1);
    EXPECT_EQ(hit(120, 120), 3);
    // In small's coordinates this is (-7, -7), outside its bounds but within the widened area, and
    // still inside front, which must accept the point before small is asked.
    EXPECT_EQ(hit(103, 103), 3); // within the widened 44 × 44 area

    front->setHidden(true);
    EXPECT_EQ(hit(150, 150), 1);
    front->setHidden(false);
    front->setAlpha(0);
    EXPECT_EQ(hit(150, 150), 1);
    // Made visible again, so that the next misses can only come from the interaction switch.
    front->setAlpha(0.5);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(hit(150, 150), 1);
    EXPECT_EQ(hit(120, 120), 1); // the subtree goes with it
    front->setUserInteractionEnabled(true);

    // A subview sticking out of its superview's bounds is not hit outside them.
    auto overhang = tagged(4, Rect(-50, 0, 40, 40));
    front->addSubview(overhang);
    // The overhang covers x from 50 to 90 in the window, so the point lies inside it, but front
    // starts at 100 and rejects the point before its subviews are asked.
    EXPECT_EQ(hit(60, 110), 1);
    EXPECT_EQ(hit(195, 110), 2);
}

TEST(Screen, ProfilesAndStatusBarHeights) {
    ScopedScreenProfile scope(ScreenProfiles::iPhone8());
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
    EXPECT_EQ(Screen::main().scale(), 2);

    // The in-call state raises a 20 point bar to 40, while the 44 point bar of the iPhone X keeps
    // its height.
    struct Case {
        ScreenProfile profile;
        bool inCall;
        double height;
    };
    const Case cases[] = {
        {ScreenProfiles::iPhone8(), false, 20},   {ScreenProfiles::iPhone8(), true, 40},
        {ScreenProfiles::iPhone5(), false, 20},   {ScreenProfiles::iPhoneX(), false, 44},
        {ScreenProfiles::iPhoneX(), true, 44},    {ScreenProfiles::iPhoneXR(), false, 44},
        {ScreenProfiles::iPhonePlus(), true, 40},
    };
    StatusBar& bar = StatusBar::shared();
    for (const auto& c : cases) {
        Screen::main().setProfile(c.profile);
        bar.setInCall(c.inCall);
        EXPECT_EQ(bar.height(), c.height) << c.profile.width << "x" << c.profile.height;
        EXPECT_EQ(bar.frame().size.width, c.profile.width);
    }
    // The last row left the in-call state on with a height of 40; hiding takes precedence over it.
    bar.setHidden(true);
    EXPECT_EQ(bar.height(), 0);
    bar.setStyle(StatusBarStyle::LightContent);
    EXPECT_EQ(bar.style(), StatusBarStyle::LightContent);
    // A new launch starts with a shown bar in the default style.
    platform::AppHome::setRoot(platform::AppHome::root());
    EXPECT_FALSE(StatusBar::shared().hidden());
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);

    ScreenProfile parsed;
    ASSERT_TRUE(ScreenProfiles::parse("414x736@3", parsed));
    EXPECT_EQ(parsed, ScreenProfiles::iPhonePlus());
    ASSERT_TRUE(ScreenProfiles::parse("320x568", parsed));
    EXPECT_EQ(parsed, ScreenProfiles::iPhone5());
    EXPECT_FALSE(ScreenProfiles::parse("wide", parsed));
    // Text left over after the scale makes the whole string invalid.
    EXPECT_FALSE(ScreenProfiles::parse("375x667@2x", parsed));
    // Landscape swaps width and height and keeps the scale.
    EXPECT_TRUE(ScreenProfiles::landscape(ScreenProfiles::iPhoneX()) ==
                (ScreenProfile{812, 375, 3, Orientation::LandscapeLeft}));
}

TEST(WindowTest, KeyWindowAndLevels) {
    auto a = Window::create();
    auto b = Window::create();
    EXPECT_TRUE(a->hidden());
    a->makeKeyAndVisible();
    EXPECT_FALSE(a->hidden());
    EXPECT_EQ(Window::keyWindow(), a);
    b->makeKeyWindow();
    EXPECT_TRUE(b->isKeyWindow());
    EXPECT_FALSE(a->isKeyWindow());
    a->setWindowLevel(kWindowLevelStatusBar + 10);
    auto all = Window::windows();
    // The count is exact, so windows made by earlier tests in the same process must no longer be
    // listed here.
    ASSERT_EQ(all.size(), 2u);
    // Windows are listed from the lowest level up: a was created and shown first, but its raised
    // level puts it after b.
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], a);
    // A window counts as its own window, so code can ask any view in the tree, the root included.
    EXPECT_EQ(a->window(), a);
}
