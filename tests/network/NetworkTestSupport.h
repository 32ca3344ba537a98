#pragma once

#include "platform/core/RunLoop.h"
#include "platform/network/URLConnection.h"
#include "station/Station.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nettest {

inline std::string text(const platform::Data& data) { return std::string(data.begin(), data.end()); }

// Records what a connection tells its delegate, in order.
class Recorder : public platform::URLConnectionDelegate {
public:
    std::vector<std::string> events; // "response", "data", "upload", "finish", "fail"
    std::vector<platform::HTTPURLResponse> responses;
    std::string body;
    int chunks = 0;
    std::optional<platform::Error> error;
    int64_t uploaded = 0;
    std::function<void(const std::shared_ptr<platform::URLConnection>&)> onFirstData;

    bool ended() const { return !events.empty() && (events.back() == "finish" || events.back() == "fail"); }
    // The events without repeats ("data", "data" reads as one "data").
    std::vector<std::string> outline() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

    void connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>&,
                                      const platform::HTTPURLResponse& response) override {
        events.push_back("response");
        responses.push_back(response);
        body.clear();
    }
    void connectionDidReceiveData(const std::shared_ptr<platform::URLConnection>& c,
                                  const platform::Data& data) override {
        events.push_back("data");
        body += text(data);
        ++chunks;
        if (chunks == 1 && onFirstData) onFirstData(c);
    }
    void connectionDidSendBodyData(const std::shared_ptr<platform::URLConnection>&, int64_t, int64_t total,
                                   int64_t) override {
        events.push_back("upload");
        uploaded = total;
    }
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>&) override {
        events.push_back("finish");
    }
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>&,
                                    const platform::Error& e) override {
        events.push_back("fail");
        error = e;
    }
};

// Starts a connection and runs the main loop until it ends (real time, bounded).
inline std::shared_ptr<Recorder> load(platform::URLRequest request, double seconds = testsupport::kRealTimeWait) {
    auto recorder = std::make_shared<Recorder>();
    auto connection = platform::URLConnection::connectionWithRequest(std::move(request), recorder);
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return recorder->ended(); }, seconds))
        << "the connection did not end";
    return recorder;
}

// A body big enough to arrive in many chunks, with content that shows misordering.
inline std::string bigBody(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) body[i] = char('a' + (i * 7 + i / 4096) % 26);
    return body;
}

// A station started for the test, stopped with it.
class StationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(station.start().ok()); }
    void TearDown() override { station.stop(); }
    std::string url(const std::string& path) const { return station.baseURL() + path; }
    station::Station station;
};

} // namespace nettest
