// How big a number from a data file may be. Past these the physics library asserts, float
// to int conversions overflow and loops over the map never end, so the loaders refuse them.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace eng::limits {

// Positions, in world units (a tile is one unit): far beyond any level, well inside floats.
constexpr double kWorldExtent = 100000;
// Any other float field of a component (speeds, forces, times, sizes).
constexpr double kFieldMagnitude = 1e6;
// Integer fields.
constexpr double kIntMagnitude = 1e9;
// Scale factors, either sign.
constexpr double kScaleMagnitude = 1e4;
// Rotations, in degrees.
constexpr double kRotationMagnitude = 36000;

inline bool Within(double v, double magnitude) { return std::isfinite(v) && std::fabs(v) <= magnitude; }

// "1e+308 is out of range (at most 100000 either way)"
inline std::string OutOfRange(double v, double magnitude) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g is out of range (at most %g either way)", v, magnitude);
    return buf;
}

}  // namespace eng::limits
