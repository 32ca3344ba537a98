#pragma once

#include "station/Station.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace testsupport {

// The protobuf messages the station received at a path, oldest first; a body that does not parse fails the test.
template <class Message>
std::vector<Message> capturedMessages(const station::Station& station, const std::string& path) {
    std::vector<Message> out;
    for (const auto& request : station.capturedRequests(path)) {
        Message message;
        EXPECT_TRUE(message.ParseFromString(request.body)) << path;
        out.push_back(std::move(message));
    }
    return out;
}

// The entries (`reqs`) of the batched requests the station received at a path, oldest first.
template <class Batch>
auto capturedEntries(const station::Station& station, const std::string& path) {
    std::vector<std::decay_t<decltype(std::declval<Batch>().reqs(0))>> out;
    for (const auto& batch : capturedMessages<Batch>(station, path))
        for (const auto& entry : batch.reqs()) out.push_back(entry);
    return out;
}

} // namespace testsupport
