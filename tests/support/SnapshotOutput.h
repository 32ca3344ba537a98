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

} // namespace testsupport
