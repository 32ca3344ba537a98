/*
 * Names a rendered image after the running test and stores it as a PNG, reporting any failure as
 * an empty path.
 */
#include "support/SnapshotOutput.h"

#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

double shotScale() { return std::min(platform::ui::Screen::main().scale(), 2.0); }

std::string snapshotOutputFolder() { return std::string(APP_TEST_OUTPUT_DIR) + "/snapshots"; }

std::string writeSnapshotPNG(const platform::Image& image, const std::string& variant) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the shot falls back to a fixed name.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "snapshot";
    // Joined before slashes are replaced, so S.t/0 with variant a/b gives S.t_0-a_b.
    if (!variant.empty()) name += "-" + variant;
    // Parameterised test names carry "/", which is no part of a file name.
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string folder = snapshotOutputFolder();
    auto png = image.pngData();
    if (!png || !platform::files::createDirectories(folder).ok()) return "";
    const std::string path = folder + "/" + name + ".png";
    if (!platform::files::writeAtomically(path, *png).ok()) return "";
    return path;
}

} // namespace testsupport
