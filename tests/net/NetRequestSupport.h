#pragma once

#include "net/NUV_BaseReq.h"
#include "net/NUV_BaseRes.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "net/UQ_HTTPSCerTrustManager.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/RunLoop.h"
#include "startup/NUV_ParamData.h"
#include "station/sites/StationGroup.h"
#include "support/RealTimeWait.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nettest {

// What a requester heard, in order.
class Receiver : public URLDataReceiverDelegate {
public:
    struct Event {
        std::string kind; // "finish", "error", "fail"
        std::shared_ptr<ReceiverData> data;
        std::optional<platform::Error> error;
    };
    std::vector<Event> events;
    std::function<void(const Event&)> onEvent;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& d) override { add({"finish", d, {}}); }
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& d) override { add({"error", d, {}}); }
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& d, const std::optional<platform::Error>& e) override {
        add({"fail", d, e});
    }
    const Event& only() const {
        EXPECT_EQ(events.size(), 1u);
        return events.front();
    }

private:
    void add(Event e) {
        events.push_back(e);
        if (onEvent) onEvent(events.back());
    }
};

// A request whose codes, path and packers the test sets.
class TestReq : public NUV_BaseReq {
    APP_OBJECT(TestReq, NUV_BaseReq)
public:
    std::optional<std::string> json;
    std::optional<platform::Value> headers;
    std::optional<platform::Data> raw;
    std::optional<std::string> parameters;
    std::string payload;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override { return json; }
    std::optional<platform::Value> packageHeaderToDictionaryWithVersion(int64_t) override { return headers; }
    std::optional<platform::Data> packageBodyToDataWithVersion(int64_t) override { return raw; }
    std::optional<std::string> packageParameterWithVersion(int64_t) override { return parameters; }
    int32_t package(std::span<uint8_t> buffer, int32_t) override {
        size_t n = std::min(buffer.size(), payload.size());
        std::copy_n(payload.begin(), n, buffer.begin());
        return int32_t(n);
    }

protected:
    TestReq() = default;
    void init(int16_t m, int16_t s, std::optional<std::string> path) {
        mainFun = m;
        slaveFun = s;
        funUrl = std::move(path);
    }
};

// A JSON reply that keeps what it was given.
class TestJsonRes : public NUV_BaseRes, public NUV_ShareUrlHolder, public NUV_StationURLHolder {
    APP_OBJECT(TestJsonRes, NUV_BaseRes)
public:
    platform::Value headers;
    std::string body;
    void unpackHeaderWithDictionary(const platform::Value& h, int16_t) override { headers = h; }
    void unpackBodyWithNSData(const platform::Data& b, int16_t) override { body.assign(b.begin(), b.end()); }

protected:
    TestJsonRes() = default;
};

// A binary reply that keeps its payload.
class TestBinaryRes : public NUV_BaseRes {
    APP_OBJECT(TestBinaryRes, NUV_BaseRes)
public:
    std::string payload;
    int16_t version = -1;
    void unpack(std::span<const uint8_t> p, int32_t length, int16_t cmdVersion) override {
        payload.assign(p.begin(), p.begin() + length);
        version = cmdVersion;
    }

protected:
    TestBinaryRes() = default;
};

// Runs the main loop until the receivers have heard the given number of callbacks in all.
inline bool waitFor(const std::vector<const Receiver*>& receivers, size_t count,
                    double seconds = testsupport::kRealTimeWait) {
    return platform::RunLoop::main().runUntil(
        [&] {
            size_t n = 0;
            for (auto* r : receivers) n += r->events.size();
            return n >= count;
        },
        seconds);
}
inline bool waitFor(const Receiver& receiver, size_t count = 1) { return waitFor({&receiver}, count); }

// The init login's parameter naming the avatar upload host, as the app stores it (a record, not a dictionary).
inline platform::Value avatarHost(const std::string& address) {
    auto param = NUV_ParamData::create();
    param->param_name = "tgAvatarIpAndPort";
    param->param_value = address;
    return platform::Value(std::static_pointer_cast<platform::Object>(param));
}

// The shared station fixture: stations on 127.0.0.1 with the pinned certificate, entered in the site table.
using StationsTest = testsupport::StationFixture;
using testsupport::serving;

} // namespace nettest
