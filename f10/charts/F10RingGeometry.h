#pragma once

#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <vector>

// The ring chart's geometry, worked out apart from its views. Angles are radians from the positive x axis,
// clockwise on the screen (π/2 points down). A value below 0 counts as 0; with no items or a total of 0 there is
// no segment, no leader line and no label.
namespace F10RingGeometry {

constexpr double kPi = 3.14159265358979323846;

// The ring's radius and centre in a chart of width W: the band's outer edge touches the top, 80 points stay free
// at each side for the labels.
double radius(double width);
platform::Point centre(double width);

// The values as the ring counts them: negatives as 0.
std::vector<double> counted(const std::vector<double>& values);
// How often the first item moves to the end so that the smallest adjacent pair (the first found on a tie) opens
// the list.
size_t rotation(const std::vector<double>& values);
// Where the first item starts: the first two together centred on the bottom of the ring. 0 without a total.
double startAngle(const std::vector<double>& values);

struct Segment {
    double start = 0;
    double sweep = 0;
};
// One segment per item in list order, from the start angle on.
std::vector<Segment> segments(const std::vector<double>& values);

// The leader line and label of one item with a share of the ring.
struct Leader {
    size_t item = 0;
    double angle = 0;
    platform::Point p1, p2, p3; // from the ring outwards
    bool upper = false;         // bent sideways above the ring
    bool left = false;
    int percentage = 0;
};
std::vector<Leader> leaders(const std::vector<double>& values, double width);
// Where a label of the given size stands at the end of its leader.
platform::Rect labelFrame(const Leader& leader, platform::Size size);

} // namespace F10RingGeometry
