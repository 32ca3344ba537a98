#pragma once

#include <string>

namespace platform {

// Points, sizes and rectangles in points (doubles), y growing downwards, as views and drawing use them.

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    // Edges of the standardised rectangle (a negative width or height counts from the other side).
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    double width() const;  // absolute width
    double height() const; // absolute height
    Point center() const { return {midX(), midY()}; }

    // The null rectangle: what the intersection of disjoint rectangles gives.
    static Rect null();
    bool isNull() const;
    bool isEmpty() const; // null, or zero width or height
    static Rect infinite();
    bool isInfinite() const;

    Rect standardized() const;
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    Rect integral() const; // smallest rectangle with whole-number edges that holds this one
    Rect unionWith(const Rect& other) const;
    Rect intersection(const Rect& other) const; // null when they do not meet
    bool intersects(const Rect& other) const;
    bool contains(Point p) const; // the right and bottom edges are outside
    bool contains(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

// Insets from each edge, in the order top, left, bottom, right.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const EdgeInsets&) const = default;
};

// The rectangle with the insets removed (negative insets grow it).
Rect insetRect(const Rect& rect, const EdgeInsets& insets);

// Text forms "{x, y}", "{w, h}", "{{x, y}, {w, h}}" and "{top, left, bottom, right}", written with the
// shortest form of each number ("{0, 0.5}"). Readers take the numbers in order from the braces and give zero
// values for text they cannot read.
std::string toString(Point p);
std::string toString(Size s);
std::string toString(const Rect& r);
std::string toString(const EdgeInsets& e);
Point pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);
EdgeInsets edgeInsetsFromString(const std::string& text);

// A number as the text forms write it: shortest round-trip form, no trailing zeros ("1", "0.5", "-2.25").
std::string formatNumber(double value);

} // namespace platform
