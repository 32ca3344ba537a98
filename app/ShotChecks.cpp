#include "app/ShotChecks.h"

#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/AlertPanelView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView+Loading.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationButton.h"
#include "platform/ui/NavigationTitleView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace app {

namespace {

using platform::Color;
using platform::Rect;
using platform::ui::View;

// Less than this much of a box past an edge is rounding, not a cut or an overlap (points).
constexpr double kSlack = 1;
// What a disabled label draws its text in (the label's own rule).
constexpr Color kDisabledLabelText = Color::white(0.56);
// Samples of a text's box read for the colour behind it: enough for its dominant colour, few enough to stay cheap.
constexpr double kBackgroundSamples = 600;
// A view above a text this opaque hides what it covers; this translucent dims it out of the reading (a pop-up's veil).
constexpr double kOpaque = 0.95;
constexpr double kVeil = 0.25;
// A control larger than this part of the screen is a background or a catch-all tap area, not a control one aims at.
constexpr double kBackdropShare = 0.4;
// A text or a control that only touches the notch's or the home indicator's strip is not under it (points).
constexpr double kBandSlack = 2;

// A length as findings give it: one decimal at most.
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(v * 10) / 10);
    std::string s = buffer;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

// --- colours -----------------------------------------------------------------------------------------------------

double luminance(const Color& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrastRatio(const Color& a, const Color& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color over(const Color& top, double alpha, const Color& below) {
    const double a = std::clamp(top.alpha * alpha, 0.0, 1.0);
    return Color::rgba(top.red * a + below.red * (1 - a), top.green * a + below.green * (1 - a),
                       top.blue * a + below.blue * (1 - a));
}

double distance(const Color& a, const Color& b) {
    return std::max({std::fabs(a.red - b.red), std::fabs(a.green - b.green), std::fabs(a.blue - b.blue)});
}

Color unpack(uint32_t px) {
    // Shots are opaque; the channels are used as they are.
    return Color::rgba(((px >> 16) & 255) / 255.0, ((px >> 8) & 255) / 255.0, (px & 255) / 255.0);
}

// The pixels of a shot, read in points.
class Pixels {
public:
    explicit Pixels(const platform::Image& shot) : shot_(shot), scale_(shot.scale()) {}

    // Pixel bounds of a rectangle in points, inside the image.
    struct Span {
        int x0, y0, x1, y1;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Span span(const Rect& r) const {
        return {std::max(0, int(std::floor(r.minX() * scale_ + 0.5))),
                std::max(0, int(std::floor(r.minY() * scale_ + 0.5))),
                std::min(shot_.pixelWidth(), int(std::floor(r.maxX() * scale_ + 0.5))),
                std::min(shot_.pixelHeight(), int(std::floor(r.maxY() * scale_ + 0.5)))};
    }
    double scale() const { return scale_; }
    uint32_t at(int x, int y) const { return shot_.argb32()[size_t(y) * size_t(shot_.pixelWidth()) + size_t(x)]; }

    // The colours in a rectangle, counted by near colour (a few levels a channel), sampled on an even grid of at most
    // about `samples` points; most frequent first, each as the mean of its pixels.
    std::vector<std::pair<Color, double>> colours(const Rect& r, double samples) const {
        const Span s = span(r);
        std::vector<std::pair<Color, double>> out;
        if (s.empty()) return out;
        const double area = double(s.x1 - s.x0) * double(s.y1 - s.y0);
        const int step = std::max(1, int(std::sqrt(area / samples)));
        struct Bin {
            double r = 0, g = 0, b = 0;
            int n = 0;
        };
        std::unordered_map<uint32_t, Bin> bins;
        int total = 0;
        for (int y = s.y0 + step / 2; y < s.y1; y += step)
            for (int x = s.x0 + step / 2; x < s.x1; x += step) {
                const uint32_t px = at(x, y);
                Bin& bin = bins[(px >> 3) & 0x1F1F1F];
                bin.r += (px >> 16) & 255;
                bin.g += (px >> 8) & 255;
                bin.b += px & 255;
                ++bin.n;
                ++total;
            }
        for (const auto& [key, bin] : bins)
            out.emplace_back(Color::rgba(bin.r / bin.n / 255, bin.g / bin.n / 255, bin.b / bin.n / 255),
                             double(bin.n) / total);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return out;
    }

    // Pixels along a line one pixel inside an edge of `inside` (top, bottom, left or right) over the box's extent that
    // read as the text's colour rather than the background's: glyphs that run on past the edge.
    int inkAlongEdge(const Rect& box, const Rect& inside, char edge, const Color& ink, const Color& background) const {
        const Span s = span(box.intersection(inside));
        if (s.empty()) return 0;
        const Span in = span(inside);
        int n = 0;
        auto test = [&](int x, int y) {
            const Color c = unpack(at(x, y));
            if (distance(c, ink) < distance(c, background) && distance(ink, background) > 0.1) ++n;
        };
        if (edge == 't' || edge == 'b') {
            const int y = edge == 't' ? in.y0 : in.y1 - 1;
            if (y < 0 || y >= shot_.pixelHeight()) return 0;
            for (int x = s.x0; x < s.x1; ++x) test(x, y);
        } else {
            const int x = edge == 'l' ? in.x0 : in.x1 - 1;
            if (x < 0 || x >= shot_.pixelWidth()) return 0;
            for (int y = s.y0; y < s.y1; ++y) test(x, y);
        }
        return n;
    }

private:
    const platform::Image& shot_;
    double scale_;
};

// The colour behind a text: the dominant one, unless that is the text's own and another fills a good part too (a
// heavy text in a tight box).
Color backgroundOf(const std::vector<std::pair<Color, double>>& colours, const std::optional<Color>& ink) {
    if (colours.empty()) return Color::whiteColor();
    if (ink && colours.size() > 1 && distance(colours[0].first, *ink) < 0.06 &&
        colours[1].second >= 0.25 * colours[0].second)
        return colours[1].first;
    return colours[0].first;
}

// --- the view tree ------------------------------------------------------------------------------------------------

// A view as drawn: where it is on the screen, what its clipping ancestors leave of it, and how transparent it is.
struct Seen {
    std::shared_ptr<View> view;
    size_t parent = SIZE_MAX;                           // index of the superview's entry
    Rect frame;                                         // on the screen
    Rect clip;                                          // what the clipping ancestors leave visible (null: nothing)
    double alpha = 1;                                   // with its ancestors'
    bool interactive = true;                            // it and its ancestors take touches
    const platform::ui::ScrollView* scroller = nullptr; // the nearest scroll view around it
};

bool isToolkitClass(const std::string& name) {
    return name.size() > 2 && name[0] == 'U' && name[1] == 'I' && std::isupper(static_cast<unsigned char>(name[2]));
}

class Tree {
public:
    Tree() {
        auto windows = platform::ui::Application::shared()->windows();
        std::stable_sort(windows.begin(), windows.end(),
                         [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
        screen_ = platform::ui::Screen::main().bounds();
        for (const auto& window : windows)
            if (!window->hidden()) add(window, *window, SIZE_MAX, Rect(-1e6, -1e6, 2e6, 2e6), 1, true, nullptr);
    }

    const std::vector<Seen>& views() const { return seen_; }
    const Rect& screen() const { return screen_; }

    // The view's class, and the app's view or screen a toolkit view is part of.
    std::string describe(size_t i) const {
        const std::string own = seen_[i].view->className();
        if (isToolkitClass(own)) {
            if (auto owner = ownerOf(i)) return own + " in " + owner->className();
        }
        return own;
    }
    bool matches(size_t i, const std::string& className) const {
        if (seen_[i].view->isKindOfClassNamed(className)) return true;
        auto owner = isToolkitClass(seen_[i].view->className()) ? ownerOf(i) : nullptr;
        return owner && owner->isKindOfClassNamed(className);
    }
    bool isAncestor(size_t ancestor, size_t i) const {
        for (size_t p = seen_[i].parent; p != SIZE_MAX; p = seen_[p].parent)
            if (p == ancestor) return true;
        return false;
    }

    // How much of a box, a part of view i, views drawn above it cover: 0 none, 1 all, between for part. Only opaque
    // views and veils count; `nearby` keeps to views laid over it in its own layout (a sibling of it or of an
    // ancestor, short of a scroll view, whose rows slide under headers by design).
    struct Cover {
        double share = 0;  // of the sample points, by opaque views or veils
        double opaque = 0; // by opaque views nearby
        size_t by = SIZE_MAX;
    };
    Cover coverOf(size_t i, const Rect& box) const {
        Cover cover;
        if (box.isEmpty()) return cover;
        constexpr int kColumns = 5, kRows = 3;
        int covered = 0, hidden = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const platform::Point p{box.minX() + box.width() * (c + 0.5) / kColumns,
                                        box.minY() + box.height() * (r + 0.5) / kRows};
                bool any = false, near = false;
                for (size_t j : coverers_) {
                    if (j <= i || isAncestor(i, j)) continue;
                    const Seen& s = seen_[j];
                    if (!s.frame.intersection(s.clip).contains(p)) continue;
                    any = true;
                    if (opaque(j) && laidOver(j, i)) {
                        near = true;
                        cover.by = j;
                    }
                }
                covered += any;
                hidden += near;
            }
        cover.share = double(covered) / (kColumns * kRows);
        cover.opaque = double(hidden) / (kColumns * kRows);
        return cover;
    }

private:
    // The nearest of the app's own views or screens around a view (or the view's own screen).
    std::shared_ptr<platform::Object> ownerOf(size_t i) const {
        for (size_t p = i; p != SIZE_MAX; p = seen_[p].parent) {
            const auto& view = seen_[p].view;
            if (p != i && !isToolkitClass(view->className())) return view;
            if (auto controller = view->viewController(); controller && !isToolkitClass(controller->className()))
                return controller;
        }
        return nullptr;
    }

    void add(const std::shared_ptr<View>& view, const platform::ui::Window& window, size_t parent, Rect clip,
             double alpha, bool interactive, const platform::ui::ScrollView* scroller) {
        if (view->hidden() || view->alpha() <= 0.01) return;
        Seen s;
        s.view = view;
        s.parent = parent;
        const Rect inWindow = view->convertRectToView(view->bounds(), nullptr);
        const Rect w = window.frame();
        s.frame = inWindow.offsetBy(w.minX(), w.minY());
        s.clip = clip;
        s.alpha = alpha * view->alpha();
        s.interactive = interactive && view->userInteractionEnabled();
        s.scroller = scroller;
        const size_t index = seen_.size();
        seen_.push_back(s);
        // An alert or a sheet draws its veil itself.
        const bool veil = dynamic_cast<const platform::ui::AlertPanelView*>(view.get()) != nullptr;
        if (auto background = view->backgroundColor();
            (veil || (background && background->alpha * s.alpha >= kVeil)) && !s.frame.intersection(clip).isEmpty())
            coverers_.push_back(index);
        const Rect inner = view->clipsToBounds() ? clip.intersection(s.frame) : clip;
        if (inner.isEmpty() && view->clipsToBounds()) return;
        auto* scroll = dynamic_cast<const platform::ui::ScrollView*>(view.get());
        // A copy: drawing the list does not change it, but the loop must not depend on that.
        const auto subviews = view->subviews();
        for (const auto& sub : subviews)
            add(sub, window, index, inner, s.alpha, s.interactive, scroll ? scroll : scroller);
    }

    bool opaque(size_t j) const {
        auto background = seen_[j].view->backgroundColor();
        return background && background->alpha * seen_[j].alpha >= kOpaque;
    }
    // View j sits over view i in i's own layout: j's superview is an ancestor of i with no scroll view from there
    // down to i.
    bool laidOver(size_t j, size_t i) const {
        const size_t host = seen_[j].parent;
        for (size_t p = seen_[i].parent; p != SIZE_MAX; p = seen_[p].parent) {
            if (dynamic_cast<const platform::ui::ScrollView*>(seen_[p].view.get())) return false;
            if (p == host) return true;
        }
        return false;
    }

    std::vector<Seen> seen_;
    std::vector<size_t> coverers_;
    Rect screen_;
};

// --- texts --------------------------------------------------------------------------------------------------------

// A text as drawn: its glyph boxes on the screen, its colours when the view says them, and what its own layout cut.
struct Text {
    size_t view = 0;
    size_t report = 0; // the view findings name: a button for its title
    std::string text;
    std::vector<Rect> lines; // glyph boxes, on the screen
    std::vector<Color> inks; // the colours it is drawn in; empty: read from the pixels
    Rect own;                // the rectangle its drawing is cut to
    std::string ownCut;      // what its own layout cut, when it did
    const platform::ui::Label* label = nullptr;
    std::vector<Rect> lineBoxes; // a label's lines with their full height, on the screen
    bool measured = true;        // lines are the text's own, not its view's bounds
};

Rect unionOf(const std::vector<Rect>& boxes) {
    Rect all;
    for (const auto& b : boxes) all = all.isEmpty() ? b : all.unionWith(b);
    return all;
}

std::string points(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

// The glyphs of a line: from the top of its tallest letters to the bottom of its descenders, narrower than the line's
// own height (a label lower than its line still shows its letters whole).
Rect glyphBox(double x, double width, double baseline, double size) {
    return Rect(x, baseline - 0.82 * size, width, 0.98 * size);
}

bool wraps(platform::LineBreakMode mode) {
    return mode == platform::LineBreakMode::WordWrap || mode == platform::LineBreakMode::CharWrap;
}

// The layout a label draws with (its own rule for one and for several lines).
platform::TextLayoutOptions labelOptions(double width, double height, int64_t lines, platform::LineBreakMode mode) {
    platform::TextLayoutOptions o;
    o.maxSize = {width > 0 ? width : o.kUnlimited, height > 0 ? height : o.kUnlimited};
    o.maximumNumberOfLines = size_t(lines);
    if (lines == 1 || wraps(mode)) {
        o.lineBreakMode = mode;
    } else {
        o.lineBreakMode = platform::LineBreakMode::WordWrap;
        o.truncatesLastVisibleLine = mode != platform::LineBreakMode::Clip;
    }
    return o;
}

double largestFont(const platform::AttributedString& text, double fallback) {
    double size = 0;
    for (const auto& run : text.runs())
        if (run.attributes.font) size = std::max(size, run.attributes.font->pointSize());
    return size > 0 ? size : fallback;
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A label's text as it draws it, in one colour when asked.
platform::AttributedString drawnLabelText(const platform::ui::Label& label, const platform::Font& font,
                                          const std::optional<Color>& colour) {
    platform::AttributedString styled;
    const platform::AttributedString own = label.attributedText();
    for (const auto& run : own.runs()) {
        platform::TextAttributes a = run.attributes;
        if (font.pointSize() != label.font().pointSize()) a.font = font;
        if (colour) a.foregroundColor = colour;
        styled.append(own.substring(run.range).string(), a);
    }
    return styled;
}

// Where a label's glyphs fall, drawn again on their own with room around them (on the screen): exactly, where the
// boxes of its lines only bound them.
std::optional<Rect> labelInk(const platform::ui::Label& label, const Rect& frame, double scale) {
    const Rect bounds = label.bounds();
    if (bounds.width() <= 0 || bounds.height() <= 0) return std::nullopt;
    const auto text = drawnLabelText(label, label.fontForDrawing(), Color::blackColor());
    const auto& measurer = platform::TextMeasurer::current();
    auto options = labelOptions(bounds.width(), bounds.height(), label.numberOfLines(), label.lineBreakMode());
    double height = measurer.boundingSize(text, options).height;
    if (height <= 0) {
        options = labelOptions(bounds.width(), 0, 1, label.lineBreakMode());
        height = measurer.boundingSize(text, options).height;
    }
    const double top = (bounds.height() - height) / 2, pad = std::max(8.0, height);
    auto bitmap = platform::CairoContext::bitmap({bounds.width() + 2 * pad, height + 2 * pad}, scale);
    if (!bitmap) return std::nullopt;
    options.clipsToRect = false;
    bitmap->drawText(text, Rect(pad, pad, bounds.width(), height), options);
    auto image = bitmap->takeImage();
    if (!image) return std::nullopt;
    // The rows and columns that carry strokes: a few solid pixels at least, so that the soft tip of a bracket or a
    // comma does not count as letters.
    const int w = image->pixelWidth(), h = image->pixelHeight();
    std::vector<int> rows(size_t(h), 0), columns(size_t(w), 0);
    const auto& argb = image->argb32();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((argb[size_t(y) * size_t(w) + size_t(x)] >> 24) > 128) ++rows[size_t(y)], ++columns[size_t(x)];
    auto span = [](const std::vector<int>& counts, int least, int& first, int& last) {
        first = -1, last = -1;
        for (int i = 0; i < int(counts.size()); ++i)
            if (counts[size_t(i)] >= least) {
                if (first < 0) first = i;
                last = i;
            }
    };
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    span(columns, 1, x0, x1);
    span(rows, 1, y0, y1);
    if (x1 < 0 || y1 < 0) return std::nullopt;
    span(rows, std::max(2, int(0.03 * (x1 + 1 - x0))), y0, y1);
    span(columns, std::max(2, int(0.03 * (y1 + 1 - y0))), x0, x1);
    if (x1 < 0 || y1 < 0) return std::nullopt;
    const Rect inLabel(x0 / scale - pad, y0 / scale - pad + top, (x1 + 1 - x0) / scale, (y1 + 1 - y0) / scale);
    const double sx = frame.width() / bounds.width(), sy = frame.height() / bounds.height();
    return Rect(frame.minX() + inLabel.minX() * sx, frame.minY() + inLabel.minY() * sy, inLabel.width() * sx,
                inLabel.height() * sy);
}

std::optional<Text> labelText(const Tree& tree, size_t i, const platform::ui::Label& label) {
    if (blank(label.text())) return std::nullopt;
    Text t;
    t.view = t.report = i;
    t.text = label.text();
    const Seen& s = tree.views()[i];
    if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(label.superview());
        button && button->titleLabel().get() == &label && s.parent != SIZE_MAX)
        t.report = s.parent;
    const Rect bounds = label.bounds();
    const platform::Font font = label.fontForDrawing();
    const platform::AttributedString styled = drawnLabelText(label, font, std::nullopt);
    t.label = &label;
    const double scaleX = bounds.width() > 0 ? s.frame.width() / bounds.width() : 1;
    const double scaleY = bounds.height() > 0 ? s.frame.height() / bounds.height() : 1;
    const auto& measurer = platform::TextMeasurer::current();
    auto options = labelOptions(bounds.width(), bounds.height(), label.numberOfLines(), label.lineBreakMode());
    auto layout = measurer.layout(styled, options);
    if (layout.size.height <= 0) {
        // Not even the first line fits the height: it shows centred and cut at the bounds.
        options = labelOptions(bounds.width(), 0, 1, label.lineBreakMode());
        layout = measurer.layout(styled, options);
    }
    const double top = (bounds.height() - layout.size.height) / 2;
    const double size = largestFont(styled, font.pointSize());
    for (const auto& line : layout.lines) {
        if (line.width <= 0) continue;
        auto onScreen = [&](const Rect& box) {
            return Rect(s.frame.minX() + box.minX() * scaleX, s.frame.minY() + box.minY() * scaleY,
                        box.width() * scaleX, box.height() * scaleY);
        };
        t.lines.push_back(onScreen(glyphBox(line.x, line.width, top + line.baseline, size)));
        t.lineBoxes.push_back(onScreen(Rect(line.x, top + line.y, line.width, line.height)));
    }
    t.own = s.frame;
    // Text the label leaves out without the "…" its mode asks for.
    const bool ellipsis = label.lineBreakMode() != platform::LineBreakMode::Clip && !wraps(label.lineBreakMode());
    const auto natural = measurer.layout(styled, labelOptions(0, 0, 1, label.lineBreakMode())).size.width;
    if (!layout.allTextShown && !ellipsis) {
        t.ownCut = label.numberOfLines() == 1
                       ? "shows " + points(std::min(natural, bounds.width())) + " of " + points(natural) + " pt"
                       : "lines left out without an ellipsis";
    } else if (label.numberOfLines() == 1 && natural > bounds.width() + kSlack) {
        // Shortened with "…" where its button has room for the whole text.
        auto button = std::dynamic_pointer_cast<platform::ui::Button>(label.superview());
        if (button && button->titleLabel().get() == &label && button->bounds().width() >= natural + kSlack)
            t.ownCut = "shortened to " + points(bounds.width()) + " pt in a " + points(button->bounds().width()) +
                       " pt button that fits its " + points(natural) + " pt";
    }
    // The colours drawn.
    if (!label.enabled()) {
        t.inks.push_back(kDisabledLabelText);
    } else if (label.highlighted() && label.highlightedTextColor()) {
        t.inks.push_back(*label.highlightedTextColor());
    } else {
        for (const auto& run : styled.runs()) {
            if (blank(styled.substring(run.range).string())) continue;
            const Color c = run.attributes.foregroundColor.value_or(label.textColor());
            // A clear colour hides a text on purpose.
            if (c.alpha < 0.05) continue;
            if (std::none_of(t.inks.begin(), t.inks.end(), [&](const Color& k) { return distance(k, c) < 0.01; }))
                t.inks.push_back(c);
        }
    }
    if (t.inks.empty()) return std::nullopt;
    return t;
}

std::optional<Text> fieldText(const Tree& tree, size_t i, const platform::ui::TextField& field) {
    const bool placeholder = field.text().empty();
    const std::string shown = placeholder ? field.placeholder() : field.text();
    if (blank(shown)) return std::nullopt;
    Text t;
    t.view = t.report = i;
    // A password stays out of the findings.
    t.text = field.secureTextEntry() && !placeholder ? "(hidden text)" : shown;
    const Seen& s = tree.views()[i];
    const auto& measurer = platform::TextMeasurer::current();
    platform::Font font = field.font();
    Color ink = field.textColor();
    double width = 0;
    if (placeholder) {
        auto attributed = field.attributedPlaceholder();
        ink = field.placeholderColor();
        if (attributed && !attributed->runs().empty()) {
            if (attributed->runs()[0].attributes.foregroundColor)
                ink = *attributed->runs()[0].attributes.foregroundColor;
            width = measurer.boundingSize(*attributed, {}).width;
            font = platform::Font::systemFont(largestFont(*attributed, font.pointSize()));
        }
    }
    if (width <= 0) {
        platform::TextAttributes a;
        a.font = field.font();
        width = measurer.boundingSize(platform::AttributedString(shown, a), {}).width;
    }
    const Rect area =
        field.editing() ? field.editingRectForBounds(field.bounds()) : field.textRectForBounds(field.bounds());
    const auto metrics = measurer.metrics(field.font());
    double top = area.minY();
    switch (field.contentVerticalAlignment()) {
    case platform::ui::ContentVerticalAlignment::Top: break;
    case platform::ui::ContentVerticalAlignment::Bottom: top = area.maxY() - metrics.lineHeight; break;
    default: top = area.midY() - metrics.lineHeight / 2; break;
    }
    double x = area.minX();
    const double shownWidth = std::min(width, area.width());
    if (field.textAlignment() == platform::TextAlignment::Center) x = area.midX() - shownWidth / 2;
    if (field.textAlignment() == platform::TextAlignment::Right) x = area.maxX() - shownWidth;
    const Rect box = glyphBox(x, shownWidth, top + metrics.ascender, font.pointSize());
    t.lines.push_back(box.offsetBy(s.frame.minX() - field.bounds().minX(), s.frame.minY() - field.bounds().minY()));
    t.own = area.offsetBy(s.frame.minX(), s.frame.minY());
    if (!field.editing() && width > area.width() + kSlack)
        t.ownCut = "shows " + points(area.width()) + " of " + points(width) + " pt";
    t.inks.push_back(ink);
    return t;
}

// A text a bar draws itself: its box, its colour read from the pixels.
Text drawnText(const Tree& tree, size_t i, const std::string& text, const Rect& inView) {
    Text t;
    t.view = t.report = i;
    t.text = text;
    const Seen& s = tree.views()[i];
    const Rect bounds = s.view->bounds();
    t.lines.push_back(inView.offsetBy(s.frame.minX() - bounds.minX(), s.frame.minY() - bounds.minY()));
    t.own = s.frame;
    t.measured = false;
    return t;
}

std::optional<Text> textOf(const Tree& tree, size_t i) {
    View& view = *tree.views()[i].view;
    if (auto label = dynamic_cast<platform::ui::Label*>(&view)) return labelText(tree, i, *label);
    if (auto field = dynamic_cast<platform::ui::TextField*>(&view)) return fieldText(tree, i, *field);
    if (auto tab = dynamic_cast<platform::ui::TabBarButton*>(&view)) {
        auto item = tab->item();
        if (!item || !item->title() || blank(*item->title())) return std::nullopt;
        return drawnText(tree, i, *item->title(), tab->titleFrame());
    }
    if (auto button = dynamic_cast<platform::ui::NavigationButton*>(&view)) {
        const std::string title = button->titleText();
        if (blank(title)) return std::nullopt;
        return drawnText(tree, i, title, view.bounds());
    }
    if (auto title = dynamic_cast<platform::ui::NavigationTitleView*>(&view)) {
        if (blank(title->text())) return std::nullopt;
        const auto size = title->sizeThatFits(view.bounds().size);
        const Rect b = view.bounds();
        const double w = std::min(size.width, b.width()), h = std::min(size.height, b.height());
        return drawnText(tree, i, title->text(), Rect(b.midX() - w / 2, b.midY() - h / 2, w, h));
    }
    return std::nullopt;
}

// --- the checks ---------------------------------------------------------------------------------------------------

std::string ratioText(double ratio) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f:1", std::floor(ratio * 100) / 100);
    return buffer;
}

// The strip of the screen that the status bar or the notch and the home indicator take, as the screen profile has
// them.
std::vector<std::pair<Rect, std::string>> unsafeBands(const Rect& screen) {
    std::vector<std::pair<Rect, std::string>> bands;
    const auto& main = platform::ui::Screen::main();
    if (main.hasNotch()) {
        if (main.isLandscape()) {
            bands.push_back({Rect(0, 0, 44, screen.height()), "the notch"});
            bands.push_back({Rect(screen.maxX() - 44, 0, 44, screen.height()), "the notch"});
            bands.push_back({Rect(0, screen.maxY() - 21, screen.width(), 21), "the home indicator"});
        } else {
            bands.push_back({Rect(0, 0, screen.width(), 44), "the notch"});
            bands.push_back({Rect(0, screen.maxY() - 34, screen.width(), 34), "the home indicator"});
        }
    } else if (auto bar = platform::ui::StatusBar::shared().frame(); !bar.isEmpty()) {
        bands.push_back({bar, "the status bar"});
    }
    return bands;
}

// Where an image view's picture shows in its frame (on the screen): all of it when scaled to fill, else the picture
// fitted or at its own size, centred (the other placements are rare for icons).
Rect pictureIn(const platform::ui::ImageView& view, const Rect& frame) {
    using platform::ui::ContentMode;
    const auto mode = view.contentMode();
    if (mode == ContentMode::ScaleToFill || mode == ContentMode::ScaleAspectFill || mode == ContentMode::Redraw)
        return frame;
    const auto size = view.image()->size();
    if (size.width <= 0 || size.height <= 0) return frame;
    const double fit = mode == ContentMode::ScaleAspectFit
                           ? std::min(frame.width() / size.width, frame.height() / size.height)
                           : std::min(1.0, std::min(frame.width() / size.width, frame.height() / size.height));
    const double w = size.width * fit, h = size.height * fit;
    return Rect(frame.midX() - w / 2, frame.midY() - h / 2, w, h);
}

// Whether a view holds a text or a picture in sight.
bool showsSomething(const Tree& tree, size_t i) {
    const auto& views = tree.views();
    for (size_t j = i + 1; j < views.size() && tree.isAncestor(i, j); ++j) {
        View* view = views[j].view.get();
        if (auto* label = dynamic_cast<platform::ui::Label*>(view); label && !blank(label->text())) return true;
        if (auto* image = dynamic_cast<platform::ui::ImageView*>(view); image && image->image()) return true;
    }
    return false;
}

// A control a person aims at: visible content, taking touches.
bool isTarget(const Tree& tree, size_t i) {
    const Seen& s = tree.views()[i];
    auto* control = dynamic_cast<platform::ui::Control*>(s.view.get());
    if (!control || !s.interactive) return false;
    const bool coloured = control->backgroundColor() && control->backgroundColor()->alpha > 0.05;
    if (auto* button = dynamic_cast<platform::ui::Button*>(control)) {
        const bool shows = (button->currentTitle() && !blank(*button->currentTitle())) || button->currentImage() ||
                           button->currentBackgroundImage() || coloured;
        if (!shows) return false;
    } else if (!dynamic_cast<platform::ui::TextField*>(control) &&
               !dynamic_cast<platform::ui::NavigationButton*>(control) &&
               !dynamic_cast<platform::ui::TabBarButton*>(control) && !showsSomething(tree, i)) {
        // A control that shows no text or picture is a tap area over something else (or an empty slot of a bar),
        // and that is what a person sees and aims at.
        return false;
    }
    const Rect screen = tree.screen();
    return s.frame.width() * s.frame.height() < kBackdropShare * screen.width() * screen.height();
}

// Whether scrolling brings a rectangle of a scroll view's content into sight: it lies inside the content.
bool reachableByScrolling(const Seen& s) {
    if (!s.scroller) return false;
    const auto* scroll = s.scroller;
    const Rect inContent = s.view->convertRectToView(s.view->bounds(), scroll);
    const auto size = scroll->contentSize();
    const auto inset = scroll->contentInset();
    const Rect content(-inset.left, -inset.top,
                       std::max(size.width, scroll->bounds().width()) + inset.left + inset.right,
                       std::max(size.height, scroll->bounds().height()) + inset.top + inset.bottom);
    return content.insetBy(-kSlack, -kSlack).contains(inContent);
}

class Checker {
public:
    Checker(const platform::Image& shot, const std::vector<ShotCheckRule>& rules) : pixels_(shot), rules_(rules) {}

    std::vector<ShotFinding> run() {
        const auto& views = tree_.views();
        for (size_t i = 0; i < views.size(); ++i) {
            if (auto text = textOf(tree_, i)) examineText(std::move(*text));
        }
        for (size_t i = 0; i < views.size(); ++i) {
            if (isTarget(tree_, i)) examineControl(i);
            examinePicture(i);
        }
        checkOverlaps();
        return std::move(findings_);
    }

private:
    void add(size_t view, const char* check, const std::string& text, const Rect& frame, const std::string& figure) {
        for (const auto& rule : rules_)
            if (rule.check == check && tree_.matches(view, rule.viewClass) && (!rule.text || *rule.text == text))
                return;
        findings_.push_back({check, tree_.describe(view), text, frame, figure});
    }

    // What of a box shows: inside its view's own drawing, its clipping ancestors and the screen.
    Rect visiblePart(const Text& t, const Rect& box) const {
        const Seen& s = tree_.views()[t.view];
        return box.intersection(t.own).intersection(s.clip).intersection(tree_.screen());
    }

    void examineText(Text t) {
        const Seen& s = tree_.views()[t.view];
        if (s.alpha < 0.05) return;
        std::vector<Rect> shown;
        // A list's row passes under a bar pinned above the list as it scrolls: a line of it wholly under a view laid
        // over it is out of sight.
        for (const auto& line : t.lines)
            if (auto part = visiblePart(t, line);
                !part.isEmpty() && (!s.scroller || tree_.coverOf(t.view, part).share < 1))
                shown.push_back(part);
        if (shown.empty()) return;
        const Rect all = unionOf(shown);
        const auto cover = tree_.coverOf(t.view, all);
        if (cover.share >= 1) return; // under a screen or a veil above it
        // Where it shows, the screen's edge aside: the off-screen check measures against that.
        glyphs_[t.view] = unionOf(t.lines).intersection(t.own).intersection(s.clip);
        const Rect frame = unionOf(t.lines);

        // Contrast, against the colours behind it where it shows.
        const auto colours = pixels_.colours(all, kBackgroundSamples);
        std::optional<Color> firstInk = t.inks.empty() ? std::nullopt : std::optional<Color>(t.inks[0]);
        const Color background = backgroundOf(colours, firstInk);
        double worst = 1e9;
        std::optional<Color> drawnInk = firstInk;
        if (!t.inks.empty()) {
            for (const auto& ink : t.inks) {
                const double ratio = contrastRatio(over(ink, s.alpha, background), background);
                if (ratio < worst) {
                    worst = ratio;
                    drawnInk = over(ink, s.alpha, background);
                }
            }
        } else {
            // A text a bar draws itself: its strongest colour that is more than a stray pixel.
            worst = 1;
            for (const auto& [colour, share] : pixels_.colours(all, 4000))
                if (share >= 0.003) worst = std::max(worst, contrastRatio(colour, background));
        }
        if (worst < shot_check::kMinimumContrast) add(t.report, shot_check::kContrast, t.text, frame, ratioText(worst));

        // Cut: by its own layout, by a clipping ancestor or the screen, or by a view laid over it.
        if (t.measured) {
            std::string cut = t.ownCut;
            if (cut.empty() && drawnInk) cut = cutAtEdges(t, *drawnInk, background);
            if (cut.empty() && cover.opaque > 0 && cover.by != SIZE_MAX) cut = "covered by " + tree_.describe(cover.by);
            if (!cut.empty()) add(t.report, shot_check::kCut, t.text, frame, cut);
            texts_.push_back({t.view, t.report, t.text, shown});
        }

        // Under the status bar, the notch or the home indicator; a list's rows pass under them as it scrolls.
        if (reachableByScrolling(s)) return;
        for (const auto& [band, name] : unsafeBands(tree_.screen())) {
            const Rect in = all.intersection(band);
            if (!in.isEmpty() && in.height() > kBandSlack && in.width() > kBandSlack) {
                add(t.report, shot_check::kSafeArea, t.text, frame, points(in.height()) + " pt under " + name);
                break;
            }
        }
    }

    // Glyphs that run past an edge: the text's box goes beyond the rectangle that cuts it, and the row or column of
    // pixels just inside that edge holds the text's ink.
    std::string cutAtEdges(const Text& t, const Color& ink, const Color& background) const {
        const Seen& s = tree_.views()[t.view];
        // Rows of a list slide out of sight under its edges by design; its clip does not count.
        const Rect limit = s.scroller ? t.own : t.own.intersection(s.clip).intersection(tree_.screen());
        if (t.label) {
            // Only a line that reaches past the limit can have its glyphs cut: those are drawn again to see.
            if (std::all_of(t.lineBoxes.begin(), t.lineBoxes.end(), [&](const Rect& b) { return limit.contains(b); }))
                return {};
            auto drawn = labelInk(*t.label, s.frame, pixels_.scale());
            if (!drawn || !drawn->intersects(limit)) return {};
            // Less than a pixel and a half is an edge's soft pixels, not letters a person sees cut.
            const double pixel = 1.5 / pixels_.scale();
            const struct {
                const char* edge;
                double past;
            } edges[] = {{"top", limit.minY() - drawn->minY()},
                         {"bottom", drawn->maxY() - limit.maxY()},
                         {"left", limit.minX() - drawn->minX()},
                         {"right", drawn->maxX() - limit.maxX()}};
            for (const auto& e : edges)
                if (e.past > pixel) return "cut by " + number(e.past) + " pt at its " + e.edge;
            return {};
        }
        for (const auto& line : t.lines) {
            if (limit.contains(line) || !line.intersects(limit)) continue;
            const struct {
                char edge;
                double past;
            } edges[] = {{'t', limit.minY() - line.minY()},
                         {'b', line.maxY() - limit.maxY()},
                         {'l', limit.minX() - line.minX()},
                         {'r', line.maxX() - limit.maxX()}};
            for (const auto& e : edges) {
                if (e.past <= kSlack / 2) continue;
                if (pixels_.inkAlongEdge(line, limit, e.edge, ink, background) >= 2)
                    return "cut by " + points(std::ceil(e.past)) + " pt at its " +
                           (e.edge == 't'   ? "top"
                            : e.edge == 'b' ? "bottom"
                            : e.edge == 'l' ? "left"
                                            : "right");
            }
        }
        return {};
    }

    // What a control shows: its texts and pictures, else its own frame when it is coloured; a control's frame is often
    // a larger tap area around what it shows.
    Rect contentOf(size_t i) const {
        const auto& views = tree_.views();
        Rect content;
        for (size_t j = i + 1; j < views.size() && tree_.isAncestor(i, j); ++j) {
            View* view = views[j].view.get();
            bool shows = false;
            Rect shown = views[j].frame;
            // A label's frame is often a whole row high: its letters are what shows.
            if (auto glyphs = glyphs_.find(j); glyphs != glyphs_.end()) {
                shows = true;
                shown = glyphs->second;
            }
            if (auto* image = dynamic_cast<platform::ui::ImageView*>(view); image && image->image()) {
                shows = true;
                shown = pictureIn(*image, shown);
            }
            if (shows) content = content.isEmpty() ? shown : content.unionWith(shown);
        }
        if (!content.isEmpty()) return content;
        return views[i].frame;
    }

    void examineControl(size_t i) {
        const Seen& s = tree_.views()[i];
        const Rect visible = contentOf(i).intersection(s.clip);
        if (visible.isEmpty() || s.alpha < 0.05) return;
        if (tree_.coverOf(i, visible.intersection(tree_.screen())).share >= 1) return;
        const Rect screen = tree_.screen();
        const std::string text = controlText(i);
        // Outside the window, out of reach, unless scrolling brings it in.
        if (!screen.insetBy(-kSlack, -kSlack).contains(visible) && !reachableByScrolling(s)) {
            const Rect inside = visible.intersection(screen);
            bool report = !inside.isEmpty();
            // Wholly outside counts only where what holds it reaches into the screen (a drawer parked outside does
            // not).
            if (!report && s.parent != SIZE_MAX) {
                const Seen& host = tree_.views()[s.parent];
                report = host.frame.intersects(screen) && host.frame.insetBy(-kSlack, -kSlack).contains(s.frame);
            }
            if (report) {
                const double shownShare =
                    inside.isEmpty() ? 0 : inside.width() * inside.height() / (visible.width() * visible.height());
                add(i, shot_check::kOffScreen, text, s.frame,
                    inside.isEmpty() ? "wholly outside the screen"
                                     : points(100 - 100 * shownShare) + "% outside the screen");
            }
        }
        // Under the tab bar, drawn before it.
        for (size_t j = i + 1; j < tree_.views().size(); ++j) {
            const Seen& bar = tree_.views()[j];
            if (!dynamic_cast<const platform::ui::TabBar*>(bar.view.get())) continue;
            const Rect under = visible.intersection(bar.frame.intersection(bar.clip));
            if (!under.isEmpty() && under.height() > kSlack && !reachableByScrolling(s))
                add(i, shot_check::kOffScreen, text, s.frame, points(under.height()) + " pt under the tab bar");
            break;
        }
        // Under the status bar, the notch or the home indicator; a list's rows pass under them as it scrolls.
        if (dynamic_cast<const platform::ui::TabBarButton*>(s.view.get()) || reachableByScrolling(s)) return;
        for (const auto& [band, name] : unsafeBands(screen)) {
            const Rect in = visible.intersection(band);
            if (!in.isEmpty() && in.height() > kBandSlack && in.width() > kBandSlack) {
                add(i, shot_check::kSafeArea, text, s.frame, points(in.height()) + " pt under " + name);
                break;
            }
        }
    }

    std::string controlText(size_t i) const {
        View& view = *tree_.views()[i].view;
        if (auto button = dynamic_cast<platform::ui::Button*>(&view)) return button->currentTitle().value_or("");
        if (auto field = dynamic_cast<platform::ui::TextField*>(&view))
            return field->text().empty() || field->secureTextEntry() ? field->placeholder() : field->text();
        if (auto item = dynamic_cast<platform::ui::NavigationButton*>(&view)) return item->titleText();
        if (auto tab = dynamic_cast<platform::ui::TabBarButton*>(&view))
            if (auto item = tab->item()) return item->title().value_or("");
        return {};
    }

    void examinePicture(size_t i) {
        const Seen& s = tree_.views()[i];
        const Rect visible = s.frame.intersection(s.clip).intersection(tree_.screen());
        if (visible.isEmpty() || s.alpha < 0.05) return;
        if (const auto* failed = platform::ImageViewLoading::failedImageLoad(*s.view)) {
            if (tree_.coverOf(i, visible).share >= 1) return;
            const auto& error = failed->error;
            const std::string figure = error.domain == platform::ImageLoader::kErrorDomain && error.code > 0
                                           ? "HTTP " + std::to_string(error.code)
                                           : error.message;
            add(i, shot_check::kPicture, failed->url, s.frame, figure);
            return;
        }
        if (auto* web = dynamic_cast<platform::ui::WebView*>(s.view.get())) {
            if (web->loading() || tree_.coverOf(i, visible).share >= 1) return;
            examinePage(i, *web);
        }
    }

    // The page's pictures in sight that the engine could not load.
    void examinePage(size_t i, platform::ui::WebView& web) {
        static constexpr const char* kBroken = R"js((function () {
  var out = [], images = document.images;
  for (var i = 0; i < images.length; i++) {
    var image = images[i], address = image.currentSrc || image.src;
    if (!address || !image.complete || image.naturalWidth > 0) continue;
    var box = image.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0 || box.bottom <= 0 || box.top >= innerHeight) continue;
    if (getComputedStyle(image).visibility === "hidden") continue;
    out.push([box.left, box.top, box.width, box.height].join(" ") + " " + address);
  }
  return out.join("\n");
})())js";
        std::istringstream lines(web.stringByEvaluatingJavaScriptFromString(kBroken));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            double x = 0, y = 0, w = 0, h = 0;
            std::string address;
            if (!(fields >> x >> y >> w >> h >> address)) continue;
            const platform::Point origin = web.convertPointToView({x, y}, nullptr);
            add(i, shot_check::kPicture, address, Rect(origin.x, origin.y, w, h), "the page could not load it");
        }
    }

    void checkOverlaps() {
        for (size_t a = 0; a < texts_.size(); ++a)
            for (size_t b = a + 1; b < texts_.size(); ++b) {
                const auto &lower = texts_[a], &upper = texts_[b];
                if (tree_.isAncestor(lower.view, upper.view)) continue;
                for (const auto& x : lower.lines)
                    for (const auto& y : upper.lines) {
                        const Rect both = x.intersection(y);
                        if (both.isEmpty() || both.width() <= kSlack || both.height() <= kSlack) continue;
                        add(upper.report, shot_check::kOverlap, upper.text, unionOf(upper.lines),
                            "over " + tree_.describe(lower.report) + " \"" + lower.text + "\" by " +
                                points(both.width()) + "x" + points(both.height()) + " pt");
                        goto next;
                    }
            next:;
            }
    }

    struct Shown {
        size_t view, report;
        std::string text;
        std::vector<Rect> lines;
    };

    Tree tree_;
    Pixels pixels_;
    const std::vector<ShotCheckRule>& rules_;
    std::vector<ShotFinding> findings_;
    std::vector<Shown> texts_;
    std::map<size_t, Rect> glyphs_; // where each text in sight shows, by its view
};

std::string flat(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

ShotCheckRules parseShotCheckRules(const std::string& text) {
    ShotCheckRules out;
    std::istringstream lines(text);
    int n = 0;
    const std::vector<std::string> checks = {shot_check::kContrast, shot_check::kCut,     shot_check::kSafeArea,
                                             shot_check::kOverlap,  shot_check::kPicture, shot_check::kOffScreen};
    for (std::string line; std::getline(lines, line);) {
        ++n;
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        auto bad = [&](const std::string& why) {
            out.error = "line " + std::to_string(n) + ": " + why;
            return out;
        };
        const auto dashes = line.find(" -- ");
        if (dashes == std::string::npos) return bad("a rule says why after \" -- \"");
        ShotCheckRule rule;
        rule.reason = line.substr(dashes + 4);
        rule.reason.erase(0, rule.reason.find_first_not_of(" \t"));
        while (!rule.reason.empty() && std::isspace(static_cast<unsigned char>(rule.reason.back())))
            rule.reason.pop_back();
        if (rule.reason.empty()) return bad("a rule says why after \" -- \"");
        std::istringstream head(line.substr(0, dashes));
        head >> rule.check >> rule.viewClass;
        if (std::find(checks.begin(), checks.end(), rule.check) == checks.end())
            return bad("no check \"" + rule.check + "\"");
        if (rule.viewClass.empty()) return bad("a rule names a class");
        std::string rest;
        std::getline(head, rest);
        rest.erase(0, rest.find_first_not_of(" \t"));
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
        if (!rest.empty()) {
            if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
                return bad("a text after the class is in double quotes");
            rule.text = rest.substr(1, rest.size() - 2);
        }
        out.rules.push_back(std::move(rule));
    }
    return out;
}

std::vector<ShotFinding> checkShot(const platform::Image& shot, const std::vector<ShotCheckRule>& rules) {
    return Checker(shot, rules).run();
}

std::string findingLine(const std::string& png, const ShotFinding& f) {
    return png + "\t" + f.check + "\t" + flat(f.viewClass) + "\t" + flat(f.text) + "\t" + number(f.frame.minX()) + "," +
           number(f.frame.minY()) + "," + number(f.frame.width()) + "," + number(f.frame.height()) + "\t" +
           flat(f.figure);
}

ShotCheckLog::ShotCheckLog(std::string shotsFolder, std::vector<ShotCheckRule> rules, std::ostream& out)
    : path_(platform::text::appendingPathComponent(shotsFolder, kFileName)), rules_(std::move(rules)), out_(out) {}

bool ShotCheckLog::examine(const platform::Image& shot, const std::string& png) {
    std::ofstream file(path_, started_ ? std::ios::app : std::ios::trunc);
    started_ = true;
    for (const auto& finding : checkShot(shot, rules_)) {
        const std::string line = findingLine(png, finding);
        out_ << "check: " << line << "\n";
        file << line << "\n";
    }
    file.flush();
    return bool(file);
}

} // namespace app
