/*
 * Computes with rectangles whose sizes may be negative, and converts geometry values to and from
 * brace text. The edge accessors hide the sign of a size, and the combining operations build on
 * them. An infinite origin marks the null rectangle, so those operations test for it before doing
 * arithmetic. The readers run a small cursor over the text and give a zero value unless the whole
 * text fits the expected form.
 */
#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// The infinite rectangle as the phone system spells it: huge but finite, so arithmetic on it stays defined.
constexpr double kInfiniteOrigin = -8.9884656743115795e+307;
// The origin is minus half this value, so the far edge is still finite and the middle is 0.
constexpr double kInfiniteExtent = 1.7976931348623157e+308;
} // namespace

// With origin 10 and width -4 the edges are 6 and 10. midX() needs no case, since 10 + -4 / 2 = 8
// is right for either sign.
double Rect::minX() const { return size.width < 0 ? origin.x + size.width : origin.x; }
double Rect::maxX() const { return size.width < 0 ? origin.x : origin.x + size.width; }
double Rect::midX() const { return origin.x + size.width / 2; }
double Rect::minY() const { return size.height < 0 ? origin.y + size.height : origin.y; }
double Rect::maxY() const { return size.height < 0 ? origin.y : origin.y + size.height; }
double Rect::midY() const { return origin.y + size.height / 2; }
double Rect::width() const { return std::fabs(size.width); }
double Rect::height() const { return std::fabs(size.height); }

Rect Rect::null() { return Rect(kInf, kInf, 0, 0); }
bool Rect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
bool Rect::isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }
Rect Rect::infinite() { return Rect(kInfiniteOrigin, kInfiniteOrigin, kInfiniteExtent, kInfiniteExtent); }
bool Rect::isInfinite() const { return *this == infinite(); }

Rect Rect::standardized() const {
    if (isNull()) return null();
    return Rect(minX(), minY(), width(), height());
}

Rect Rect::insetBy(double dx, double dy) const {
    if (isNull()) return null();
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // Insetting a width of 10 by 5 leaves 0, an empty rectangle that keeps its position; insetting
    // it by 6 gives -2 and so null.
    if (r.size.width < 0 || r.size.height < 0) return null();
    return r;
}

Rect Rect::offsetBy(double dx, double dy) const {
    if (isNull()) return null();
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

Rect Rect::integral() const {
    if (isNull()) return null();
    Rect r = standardized();
    // Rounds the edges, not the size: x 0.5 with width 1 spans 0.5 to 1.5, which becomes 0 to 2, a
    // width of 2.
    double x0 = std::floor(r.origin.x), y0 = std::floor(r.origin.y);
    double x1 = std::ceil(r.maxX()), y1 = std::ceil(r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWith(const Rect& other) const {
    // Null adds nothing to a union. Without these tests its infinite origin would win the maximum
    // and make the result infinitely wide. An empty rectangle that is not null still counts with
    // its position.
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    double x0 = std::min(minX(), other.minX()), y0 = std::min(minY(), other.minY());
    double x1 = std::max(maxX(), other.maxX()), y1 = std::max(maxY(), other.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::intersection(const Rect& other) const {
    if (isNull() || other.isNull()) return null();
    double x0 = std::max(minX(), other.minX()), y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX()), y1 = std::min(maxY(), other.maxY());
    // Rectangles that only touch pass this test: spans 0 to 10 and 10 to 15 give x0 = x1 = 10, a
    // zero width that is empty but not null, so intersects() still says no.
    if (x1 < x0 || y1 < y0) return null();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Rect::intersects(const Rect& other) const {
    Rect r = intersection(other);
    return !r.isNull() && !r.isEmpty();
}

bool Rect::contains(Point p) const {
    if (isNull()) return false;
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& other) const {
    if (isNull() || other.isNull()) return false;
    return unionWith(other) == standardized();
}

// Works on the origin and size as they stand. Insets larger than the size give a negative size,
// not null as in insetBy(): width 10 with 6 on each side becomes -2.
Rect insetRect(const Rect& rect, const EdgeInsets& insets) {
    return Rect(rect.origin.x + insets.left, rect.origin.y + insets.top, rect.size.width - insets.left - insets.right,
                rect.size.height - insets.top - insets.bottom);
}

std::string formatNumber(double value) {
    if (value == 0) return "0"; // also for -0
    char buf[64];
    // The shortest form may be scientific: 100000 becomes "1e+05", which the readers below accept.
    // to_chars writes no terminator, hence the string built from a range.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string toString(Point p) { return "{" + formatNumber(p.x) + ", " + formatNumber(p.y) + "}"; }
std::string toString(Size s) { return "{" + formatNumber(s.width) + ", " + formatNumber(s.height) + "}"; }
std::string toString(const Rect& r) { return "{" + toString(r.origin) + ", " + toString(r.size) + "}"; }
std::string toString(const EdgeInsets& e) {
    return "{" + formatNumber(e.top) + ", " + formatNumber(e.left) + ", " + formatNumber(e.bottom) + ", " +
           formatNumber(e.right) + "}";
}

namespace {

// Reads the brace forms: a group is "{" followed by numbers or groups separated by commas, then "}".
class BraceReader {
public:
    // The reader only views the text, so the string must outlive it.
    explicit BraceReader(std::string_view t) : text_(t) {}

    // Reads "{n, n, ...}" with exactly `count` numbers.
    std::optional<std::vector<double>> numbers(size_t count) {
        // A failure leaves the cursor where it stopped, so the caller has to give up on the text.
        if (!take('{')) return std::nullopt;
        std::vector<double> out;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0 && !take(',')) return std::nullopt;
            auto n = number();
            if (!n) return std::nullopt;
            out.push_back(*n);
        }
        if (!take('}')) return std::nullopt;
        return out;
    }

    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool atEnd() {
        skipSpace();
        return pos_ == text_.size();
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    std::optional<double> number() {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '+') ++pos_; // from_chars takes no plus sign
        double v = 0;
        auto res = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), v);
        // Covers both text that is no number and a number outside the range of a double.
        if (res.ec != std::errc()) return std::nullopt;
        pos_ = size_t(res.ptr - text_.data());
        return v;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

Point pointFromString(const std::string& text) {
    BraceReader r(text);
    auto n = r.numbers(2);
    // Trailing text fails the whole reading: "{1, 2} x" gives zeros, not 1 and 2.
    if (!n || !r.atEnd()) return {};
    return {(*n)[0], (*n)[1]};
}

Size sizeFromString(const std::string& text) {
    Point p = pointFromString(text);
    return {p.x, p.y};
}

Rect rectFromString(const std::string& text) {
    BraceReader r(text);
    // numbers() reads only flat groups, so the outer braces and the comma between the groups are
    // taken here.
    if (!r.take('{')) return {};
    auto o = r.numbers(2);
    if (!o || !r.take(',')) return {};
    auto s = r.numbers(2);
    if (!s || !r.take('}') || !r.atEnd()) return {};
    return Rect((*o)[0], (*o)[1], (*s)[0], (*s)[1]);
}

EdgeInsets edgeInsetsFromString(const std::string& text) {
    BraceReader r(text);
    auto n = r.numbers(4);
    if (!n || !r.atEnd()) return {};
    return {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

} // namespace platform
