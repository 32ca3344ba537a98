#include "app/Options.h"

#include "platform/core/Object.h"
#include "platform/ui/Screen.h"

#include <cstdlib>

namespace app {

namespace {

// The screens the platform offers, each also on its side.
bool knownScreen(const platform::ScreenProfile& wanted) {
    namespace profiles = platform::ui::ScreenProfiles;
    const platform::ScreenProfile portrait[] = {profiles::iPhone5(),    profiles::iPhone8(),  profiles::iPhoneX(),
                                                profiles::iPhonePlus(), profiles::iPhoneXR(), {414, 896, 3}};
    for (const auto& p : portrait) {
        for (const auto& candidate : {p, profiles::landscape(p)}) {
            if (candidate.width == wanted.width && candidate.height == wanted.height && candidate.scale == wanted.scale)
                return true;
        }
    }
    return false;
}

bool parseSeed(const std::string& text, uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return false;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

bool looksLikeHttpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 && url.size() > 7; }

} // namespace

std::string usageText() {
    return "usage: broker-app [options]\n"
           "  --home DIR        the app home, kept between runs (default: \"broker-app\" in the user's data folder)\n"
           "  --station URL     a running station's HTTP address instead of the embedded one\n"
           "  --seed N          the embedded station's market (not with --station)\n"
           "  --screen WxH@S    the screen: 320x568@2, 375x667@2, 375x812@3, 414x736@3, 414x896@2, 414x896@3,\n"
           "                    or one of them on its side (667x375@2...)\n"
           "  --language L      zh-Hans or zh-Hant, the device's language and the app's for this run\n"
           "  --skin S          day or night, for this run\n"
           "  --tour FILE       the steps to follow once the main screen shows (default: every tab)\n"
           "  --shots DIR       where the screenshots go (default: \"shots\")\n"
           "  --function K=C    the function key K is served by the class C for this run (may be repeated)\n"
           "  --window          shows the app in a window after the tour (or at once with no tour)\n"
           "  --resources DIR   the app bundle's resources (default: \"resources\" beside the binary)\n"
           "  --no-checks       shots without the checks of what a person would stop at (\"check:\" lines, "
           "checks.txt)\n"
           "  --help            this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    auto fail = [&](std::string line) {
        parsed.error = std::move(line);
        return parsed;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--window") {
            o.window = true;
            continue;
        }
        if (arg == "--no-checks") {
            o.checks = false;
            continue;
        }
        const bool takesValue = arg == "--home" || arg == "--station" || arg == "--seed" || arg == "--screen" ||
                                arg == "--language" || arg == "--skin" || arg == "--tour" || arg == "--shots" ||
                                arg == "--resources" || arg == "--function";
        if (!takesValue) return fail("unknown option " + arg);
        if (i + 1 >= arguments.size()) return fail(arg + " needs a value");
        const std::string& value = arguments[++i];
        if (arg == "--home") {
            if (value.empty()) return fail("--home: an empty folder name");
            o.home = value;
        } else if (arg == "--station") {
            if (!looksLikeHttpAddress(value)) return fail("--station " + value + ": not an http:// address");
            o.station = value.back() == '/' ? value : value + "/";
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!parseSeed(value, seed)) return fail("--seed " + value + ": not a whole number");
            o.seed = seed;
        } else if (arg == "--screen") {
            platform::ScreenProfile profile;
            if (!platform::ui::ScreenProfiles::parse(value, profile) || !knownScreen(profile))
                return fail("--screen " + value + ": not one of the platform's screens (see --help)");
            o.screen = profile;
        } else if (arg == "--language") {
            if (value != "zh-Hans" && value != "zh-Hant") return fail("--language " + value + ": zh-Hans or zh-Hant");
            o.language = value;
        } else if (arg == "--skin") {
            if (value != "day" && value != "night") return fail("--skin " + value + ": day or night");
            o.skin = value == "day" ? "DAY" : "NIGHT";
        } else if (arg == "--tour") {
            o.tour = value;
        } else if (arg == "--shots") {
            if (value.empty()) return fail("--shots: an empty folder name");
            o.shots = value;
        } else if (arg == "--resources") {
            o.resources = value;
        } else if (arg == "--function") {
            const auto equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
                return fail("--function " + value + ": not KEY=CLASS");
            const std::string className = value.substr(equals + 1);
            if (!platform::ClassRegistry::isRegistered(className))
                return fail("--function " + value + ": no class " + className + " in the app");
            o.functions.emplace_back(value.substr(0, equals), className);
        }
    }
    if (!o.station.empty() && o.seed) return fail("--seed: the market is the running station's own with --station");
    return parsed;
}

} // namespace app
