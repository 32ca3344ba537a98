/*
 * Works out where a ring chart's segments, leader lines and labels go. The caller first reorders
 * its list by rotation, then asks for segments and leaders; both walk the list from startAngle, so
 * they agree on where an item lies. The label frames come last, once the size of a label is known.
 */
#include "f10/charts/F10RingGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace F10RingGeometry {

namespace {

double total(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// Past a full turn, back by one.
double wrapped(double angle) { return angle > 2 * kPi ? angle - 2 * kPi : angle; }

} // namespace

double radius(double width) { return width / 2 - 95; }

// At width 320 the radius is 65 and the centre (160, 80); a band 30 wide then reaches 80 out from
// the centre, just to y = 0.
platform::Point centre(double width) { return {width / 2, width / 2 - 80}; }

std::vector<double> counted(const std::vector<double>& values) {
    std::vector<double> out;
    out.reserve(values.size());
    // NaN and infinite values become 0 as well, since one of them would spoil the total. Nothing
    // is dropped, so indexes still match the caller's list.
    for (double v : values) out.push_back(std::isfinite(v) ? std::max(v, 0.0) : 0.0);
    return out;
}

size_t rotation(const std::vector<double>& values) {
    const auto v = counted(values);
    const size_t n = v.size();
    if (n == 0) return 0;
    // 1 % n keeps a single item in range by pairing it with itself.
    double best = v[0] + v[1 % n];
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        const double pair = v[i] + v[(i + 1) % n];
        // For 5, 1, 2 the pairs are 6, 3 and 7, so k is 1 and the list becomes 1, 2, 5. The strict
        // comparison makes a second run on that list return 0, so repeated passes keep the order.
        if (pair < best) {
            best = pair;
            k = i;
        }
    }
    return k;
}

double startAngle(const std::vector<double>& values) {
    const auto v = counted(values);
    const double sum = total(v);
    if (v.empty() || sum <= 0) return 0;
    const double first2 = v.size() == 1 ? v[0] : v[0] + v[1];
    // Goes back from the bottom by half the pair's sweep. For 1, 2, 5 the pair takes 135°, so it
    // runs from 22.5° to 157.5°.
    return kPi / 2 - first2 / sum * kPi;
}

std::vector<Segment> segments(const std::vector<double>& values) {
    const auto v = counted(values);
    const double sum = total(v);
    std::vector<Segment> out;
    if (sum <= 0) return out;
    double start = startAngle(values);
    for (double value : v) {
        const double sweep = value / sum * 2 * kPi;
        out.push_back({start, sweep});
        start = wrapped(start + sweep);
    }
    return out;
}

std::vector<Leader> leaders(const std::vector<double>& values, double width) {
    const auto v = counted(values);
    const double sum = total(v);
    std::vector<Leader> out;
    if (sum <= 0) return out;
    // Starts 25 points outside the band's middle line, clear of the band itself.
    const double r = radius(width) + 25;
    const double cy = centre(width).y;
    const double diagonal = 5 * std::sqrt(2.0);
    double c = startAngle(values);
    for (size_t i = 0; i < v.size(); ++i) {
        const double f = v[i] / sum * 2 * kPi;
        // Not wrapped, so that the comparisons below still work for an item that runs past a full
        // turn.
        const double e = c + f;
        if (f > 0) {
            Leader leader;
            leader.item = i;
            // An item that spans 200° to 220° gets its leader at 210°, one that spans 320° to 340°
            // at 330°; others use their middle. A single item runs from -90° to 270° and so lands
            // on 210°.
            if (c < 10 * kPi / 9 && e > 11 * kPi / 9)
                leader.angle = 7 * kPi / 6;
            else if (e > 17 * kPi / 9 && c < 16 * kPi / 9)
                leader.angle = 11 * kPi / 6;
            else
                leader.angle = c + f / 2;
            const double t = leader.angle;
            leader.p1 = {width / 2 + r * std::cos(t), cy + r * std::sin(t)};
            // A middle past 2π is back in the lower half, which the second test takes care of.
            leader.upper = t > kPi && t < 2 * kPi;
            if (leader.upper) {
                leader.left = t < 3 * kPi / 2;
                const double dx = leader.left ? -1 : 1;
                leader.p2 = {leader.p1.x + 10 * dx, leader.p1.y};
                // A step of 5√2 both sideways and down gives a last stretch 10 points long at 45°.
                leader.p3 = {leader.p2.x + diagonal * dx, leader.p2.y + diagonal};
            } else {
                leader.p2 = {leader.p1.x + 10 * std::cos(t), leader.p1.y + 10 * std::sin(t)};
                leader.p3 = {leader.p2.x + 10 * std::cos(t), leader.p2.y + 10 * std::sin(t)};
            }
            // Rounded item by item, so the labels need not add up to 100: three equal items show
            // 33 each.
            leader.percentage = int(std::lround(v[i] / sum * 100));
            out.push_back(leader);
        }
        c = wrapped(e);
    }
    return out;
}

platform::Rect labelFrame(const Leader& leader, platform::Size size) {
    const double w = size.width, h = size.height;
    if (leader.upper) return {leader.left ? leader.p3.x - w : leader.p3.x, leader.p3.y, w, h};
    // Moves the label's centre sideways by up to half its diagonal: straight below the ring it is
    // centred under the leader, towards the sides it moves outwards.
    const double reach = std::cos(leader.angle) * std::sqrt((w / 2) * (w / 2) + (h / 2) * (h / 2));
    return {leader.p3.x + reach - w / 2, leader.p3.y, w, h};
}

} // namespace F10RingGeometry
