#include "ChildProcess.h"
#include "platform/network/URLConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace {

// A process's resident memory in KiB, from its status file (-1 when it cannot be read).
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The station program run with a start-up profile, as a person leaves it running: large bodies it has been sent
// are not all kept.
TEST(StationProgramTest, AProfileRunKeepsOnlyTheSizeOfLargeCapturedBodies) {
    // Freed blocks go back to the system at once (no sanitizer quarantine; without the sanitizer, large blocks always
    // mapped apart instead of kept in the heap once freed), so what the station holds shows.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    testsupport::ChildProcess station(
        STATION_BINARY, {"--scenario", "default", "--no-tls"},
        {"ASAN_OPTIONS=" + (sanitizer ? std::string(sanitizer) + ":" : std::string()) + "quarantine_size_mb=0",
         "MALLOC_MMAP_THRESHOLD_=131072"});
    ASSERT_TRUE(station.started());
    ASSERT_TRUE(station.waitForOutput("station: http://", 20)) << station.output();
    station.waitForOutput("/\n", 5);
    std::smatch match;
    const std::string output = station.output();
    ASSERT_TRUE(std::regex_search(output, match, std::regex("station: (http://127\\.0\\.0\\.1:[0-9]+/)"))) << output;
    const std::string url = match[1];

    const std::string body(8 << 20, 'b');
    auto post = [&] {
        platform::URLRequest request(url + "api/upload", 60);
        request.httpMethod = "POST";
        request.httpBody = platform::Data(body.begin(), body.end());
        return platform::URLConnection::sendSynchronousRequest(request);
    };
    ASSERT_FALSE(post().error);
    const long before = residentKiB(station.pid());
    for (int i = 0; i < 6; ++i) ASSERT_FALSE(post().error) << i;
    const long after = residentKiB(station.pid());
    ASSERT_GT(before, 0);
    // The six bodies kept would be 48 MiB.
    EXPECT_LT(after - before, 24 << 10) << before << " KiB before, " << after << " KiB after";

    station.terminate();
    EXPECT_EQ(station.wait(10), 0) << station.output();
}

} // namespace
