#pragma once

#include <string>

namespace platform {
class Image;
}

namespace testsupport {

// Writes a snapshot as PNG under the build's test output folder, one file per test and variant
// ("<suite>.<test>-<variant>.png"), for a look by eye; tests still decide by the pixels they sample. Returns the
// file's path, or "" when it could not be written.
std::string writeSnapshotPNG(const platform::Image& image, const std::string& variant);

// The folder the snapshots go to.
std::string snapshotOutputFolder();

// The scale a screen test draws its snapshots at: the main screen's, but at most 2. The screen keeps its profile's
// points, safe area and scale for the layout; only the drawing has fewer pixels (a 3x shot has 2.25 times a 2x one's),
// which serves a look by eye and the sampled pixels alike. A test whose subject is the 3x drawing itself draws at
// Screen::main().scale().
double shotScale();

} // namespace testsupport
