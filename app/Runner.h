#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace station {
class StationGroup;
}

namespace app {

struct Options;

// What surrounds a run: where its lines go, how time passes, and the embedded station's TLS identity. The
// program uses the defaults (the real clock); tests in the same process pass the test clock's.
struct RunEnvironment {
    std::ostream* out = nullptr; // null: standard output
    std::ostream* err = nullptr; // null: standard error
    // Lets the app's time pass by that many seconds with the main loop running (replies arriving meanwhile).
    // Empty: real time.
    std::function<void(double seconds)> passTime;
    // Told once the embedded station group runs, before the app launches (tests fault its calls here).
    std::function<void(station::StationGroup&)> stationsStarted;
    // The embedded stations' start-up profile (station/sites/StartupScenarios.h).
    std::string scenario = "default";
    // Where "server.pem" and "server.key" are, the TLS identity the app's pinned "server.cer" was made from.
    std::string tlsDirectory;
};

// Launches the app through its real start-up against a station, follows the tour, writes the screenshots and,
// with --window, shows the app until the window closes. Answers the exit status: 0, 1 when something failed (a
// line says what), 2 for a bad option, or the app's own status when it ended itself.
int run(const Options& options, const RunEnvironment& environment = {});

} // namespace app
