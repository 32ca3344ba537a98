// The development station as a program: serves the app's endpoints on 127.0.0.1 until interrupted.
#include "platform/core/Files.h"
#include "station/Endpoints.h"
#include "station/Station.h"
#include "station/sites/StartupScenarios.h"
#include "station/sites/StationGroup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

void usage() {
    std::printf("usage: station [--port N] [--https-port N] [--seed N] [--data DIR]\n"
                "               [--tls-cert PEM --tls-key PEM | --no-tls]\n"
                "       station --scenario NAME [--seed N] [--tls-cert PEM --tls-key PEM | --no-tls]\n"
                "  --port        HTTP port on 127.0.0.1 (default: an ephemeral port)\n"
                "  --https-port  HTTPS port (default: an ephemeral port)\n"
                "  --seed        seed of the sample market (default 1)\n"
                "  --data        a folder served below /\n"
                "  --tls-cert, --tls-key  the TLS identity (default: the one made for this checkout)\n"
                "  --scenario    a named start-up profile: two stations on ephemeral ports (--scenario help\n"
                "                lists them)\n");
}

// The whole text must be a decimal number from 0 to 65535: "80x" stops at the x and is refused, as
// is 65536. The port is left unchanged on failure.
bool parsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!end || *end || value < 0 || value > 65535) return false;
    port = uint16_t(value);
    return true;
}

// What the command line asks for.
struct Arguments {
    station::Station::Options options;
    // main fills these with default paths before parsing when the build names a TLS folder, so the
    // options only replace them.
    std::string certPath, keyPath;
    // When false, no identity is loaded, whatever the paths say.
    bool tls = true;
    // Empty means a single station with the full endpoints instead of a group.
    std::string scenario;
};

// An exit code when the program should stop at once (help, or a bad argument).
std::optional<int> parseArguments(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but ends the line matches none of its branches and is
        // reported as unknown.
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (arg == "--port" && hasValue) {
            // The comma operator prints the message and then yields 2, the exit code for bad
            // arguments. The increment consumes the value, so the loop does not read it as an
            // option.
            if (!parsePort(argv[++i], a.options.port)) return std::fprintf(stderr, "station: bad --port\n"), 2;
        } else if (arg == "--https-port" && hasValue) {
            if (!parsePort(argv[++i], a.options.httpsPort))
                return std::fprintf(stderr, "station: bad --https-port\n"), 2;
        } else if (arg == "--seed" && hasValue) {
            a.options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--data" && hasValue) {
            a.options.dataDir = argv[++i];
        } else if (arg == "--tls-cert" && hasValue) {
            a.certPath = argv[++i];
        } else if (arg == "--tls-key" && hasValue) {
            a.keyPath = argv[++i];
        } else if (arg == "--scenario" && hasValue) {
            a.scenario = argv[++i];
        } else if (arg == "--no-tls") {
            a.tls = false;
        } else {
            std::fprintf(stderr, "station: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    // The checks that combine options wait until the loop is done, so their order on the command
    // line does not matter. "help" is tested before the lookup, which treats the name as a
    // profile.
    if (a.scenario == "help") {
        std::printf("start-up profiles:\n%s", station::startupScenarioHelp().c_str());
        return 0;
    }
    if (!a.scenario.empty() && !station::findStartupScenario(a.scenario)) {
        std::fprintf(stderr, "station: no profile %s; these are:\n%s", a.scenario.c_str(),
                     station::startupScenarioHelp().c_str());
        return 2;
    }
    // A port of 0 counts as not given, so "--port 0" is accepted beside a scenario.
    if (!a.scenario.empty() && (a.options.port || a.options.httpsPort || !a.options.dataDir.empty())) {
        std::fprintf(stderr, "station: --scenario runs its stations on ephemeral ports without --data\n");
        return 2;
    }
    if (!a.options.dataDir.empty() && !std::filesystem::is_directory(a.options.dataDir)) {
        std::fprintf(stderr, "station: --data %s is not a folder\n", a.options.dataDir.c_str());
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
#ifdef STATION_TLS_DIR
    arguments.certPath = std::string(STATION_TLS_DIR) + "/server.pem";
    arguments.keyPath = std::string(STATION_TLS_DIR) + "/server.key";
#endif
    if (auto exitCode = parseArguments(argc, argv, arguments)) return *exitCode;
    station::Station::Options& options = arguments.options;
    // A failed load is not fatal: options.tls stays empty, and that same field later decides
    // whether HTTPS addresses are printed.
    if (arguments.tls && !arguments.certPath.empty()) {
        auto identity = station::TlsIdentity::load(arguments.certPath, arguments.keyPath);
        if (!identity) {
            std::fprintf(stderr, "station: no TLS (%s); serving HTTP only\n", identity.error().message.c_str());
        } else {
            options.tls = *identity;
        }
    }
#ifdef STATION_TLS_DIR
    // The business hall reads the app's tokens with the key made beside the identity.
    if (auto key = platform::files::readText(std::string(STATION_TLS_DIR) + "/palmhall.key"))
        options.palmHallKeyPem = *key;
#endif

    // Signals are taken synchronously on this thread; the station's own thread must not see them.
    sigset_t signals;
    // A new thread inherits its creator's signal mask, so the block must come before any station
    // starts. sigwait needs it as well: an unblocked SIGINT would end the process by default,
    // without the stop call.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Run by hand for long, however started: the capture keeps the last requests, and of large bodies only their size.
    options.captureLimit = 1000;
    // 64 << 10 is 65536 bytes.
    options.captureBodyLimit = 64 << 10;

    if (!arguments.scenario.empty()) {
        // The lookup can be dereferenced at once because parseArguments has already turned unknown
        // names away.
        const auto& scenario = *station::findStartupScenario(arguments.scenario);
        station::StationGroup group(scenario.profiles, options, scenario.startup);
        if (auto status = group.start(); !status) {
            std::fprintf(stderr, "station: %s\n", status.error().message.c_str());
            return 1;
        }
        // Runs on a started group, and before the listing below, so the printed states include
        // what it changed. A scenario may leave it empty.
        if (scenario.apply) scenario.apply(group);
        std::printf("station: profile %s: %s\n", scenario.name.c_str(), scenario.summary.c_str());
        for (size_t i = 0; i < group.size(); ++i) {
            const auto listed = group.listed()[i];
            const char* state = group[i].isRunning() ? "" : " (not running)";
            std::printf("station: http://%s:%u/%s\n", listed.host.c_str(), unsigned(listed.port), state);
            if (options.tls)
                std::printf("station: https://%s:%u/%s\n", listed.host.c_str(), unsigned(listed.httpsPort), state);
        }
        // Output to a pipe or file is fully buffered, and the program is about to wait. Without
        // the flush, a script reading the addresses would see nothing until exit.
        std::fflush(stdout);
        int received = 0;
        // Blocks until SIGINT or SIGTERM arrives. Shutdown then runs as ordinary code on this
        // thread, free of the limits of a signal handler.
        sigwait(&signals, &received);
        group.stop();
        return 0;
    }

    station::Station server(options);
    // Installed before the start, so that even the first request finds its routes.
    station::installEndpoints(server);
    if (auto status = server.start(); !status) {
        std::fprintf(stderr, "station: %s\n", status.error().message.c_str());
        return 1;
    }
    // Printed after the start, since an ephemeral port is not known earlier.
    std::printf("station: %s\n", server.baseURL().c_str());
    if (options.tls) std::printf("station: %s\n", server.httpsBaseURL().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
