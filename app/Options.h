#pragma once

#include "platform/core/Device.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the runner was asked to do, from its command line.
struct Options {
    std::string resources;        // the app bundle's resources; empty: "resources" beside the binary
    std::string home;             // the app home; empty: the platform's default folder, kept between runs
    std::string station;          // a running station's HTTP address; empty: an embedded one
    std::optional<uint64_t> seed; // the embedded station's market
    platform::ScreenProfile screen{375, 667, 2};
    std::string language; // "zh-Hans" or "zh-Hant"; empty: the device's default
    std::string skin;     // "DAY" or "NIGHT"; empty: the app's own choice
    std::string tour;     // a tour file; empty: the default tour
    std::string shots = "shots";
    // Function-ID entries overridden for the run: a function key and the class that serves it.
    std::vector<std::pair<std::string, std::string>> functions;
    bool window = false;
    bool checks = true; // each shot is examined for what a person would stop at (checks.txt)
    bool help = false;
};

// The outcome of reading the command line: the options, or a line naming the bad one (exit status 2).
struct ParsedOptions {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
// The usage text that --help prints.
std::string usageText();

} // namespace app
