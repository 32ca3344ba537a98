/*
 * Drives file downloads against a local station and checks two things: what the delegate hears and
 * what is left in the documents directory. Each download test first plants an older package at the
 * destination and records the directory listing. The download then runs on the main loop until its
 * end is reported, except in the cancel test, where no end may come. Only a complete package may
 * replace the older file; the other outcomes must leave file and listing as they were. The last
 * test stands apart and checks how a stored network status maps to two yes-or-no answers.
 */
#include "foundation/NSString+NUV_FileHandle.h"
#include "net/NUV_FileDownload.h"
#include "net/NUV_NetworkMonitor.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLError.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/Station.h"
#include "support/RawPeer.h"
#include "support/RealTimeWait.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

class Progress : public NUV_FileDownloadDelegate {
public:
    std::vector<std::pair<int64_t, int64_t>> steps;
    // The outer optional says whether the end was reported, the inner one whether it carried an
    // error. Success is therefore an outer value with an empty inner one.
    std::optional<std::optional<platform::Error>> result;
    // Starts at -1 so that a reported size of 0, as for a refused answer, differs from no report.
    int64_t finalSize = -1;
    void fileDownloadingWithFileSize(int64_t fileSize, int64_t totalSize) override {
        steps.emplace_back(fileSize, totalSize);
    }
    void fileDownResult(const std::optional<platform::Error>& error, int64_t fileSize) override {
        // Assigning an empty error still engages the outer optional, and that is what ends the
        // wait in downloadFrom.
        result = error;
        finalSize = fileSize;
    }
};

std::string package(size_t size) {
    std::string body(size, '\0');
    // i * 31 alone would repeat every 256 bytes, so swapped blocks could go unnoticed. The i / 977
    // term shifts the pattern: byte 976 is 48, and byte 977 is 80 instead of 79.
    for (size_t i = 0; i < size; ++i) body[i] = char((i * 31 + i / 977) & 0xff);
    return body;
}

class FileDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(station.start().ok());
        station.route("GET", "/h5/trade.zip", [](const station::HttpRequest&) {
            return station::HttpResponse::bytes(package(700000), "application/zip");
        });
        // The status is 200 on purpose, so the refusal cannot come from the status code.
        station.route("GET", "/h5/missing.zip", [](const station::HttpRequest&) {
            return station::HttpResponse::bytes("<html>not found</html>", "text/html", 200);
        });
    }
    void TearDown() override { station.stop(); }
    std::shared_ptr<NUV_FileDownload> download(const std::string& path) {
        return downloadFrom(station.baseURL() + path);
    }
    // The fields must be set before startDownload. A timeout only records a failure and returns,
    // so callers assert that a result exists before they read it.
    std::shared_ptr<NUV_FileDownload> downloadFrom(const std::string& url) {
        auto d = NUV_FileDownload::create();
        d->urlAddress = url;
        d->filePath = file;
        d->delegate = progress;
        d->startDownload();
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return progress->result.has_value(); },
                                                       testsupport::kRealTimeWait));
        return d;
    }
    // A package from before, which only a complete new one may replace.
    void keepOlderPackage() {
        ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view(older)).ok());
        // Taken after the write, so the listing includes the older package and a leftover partial
        // file would show as a difference.
        documentsBefore = documents();
    }
    // The older package as it was, and nothing beside it.
    void expectOlderPackageAlone() {
        auto bytes = platform::files::readFile(file);
        ASSERT_TRUE(bytes.ok());
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not the whole
        // content.
        EXPECT_TRUE(std::string(bytes->begin(), bytes->end()) == older) << bytes->size() << " bytes";
        EXPECT_EQ(documents(), documentsBefore);
    }
    static std::vector<std::string> documents() {
        return platform::files::contentsOfDirectory(NUV_FileHandle::nuv_getDocumentPathWithFileName()).value();
    }
    station::Station station;
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::string file = NUV_FileHandle::nuv_getDocumentPathWithFileName("trade.zip");
    std::string older = "an older package";
    std::vector<std::string> documentsBefore;
};

TEST_F(FileDownloadTest, APackageLandsInDocumentsWithItsAnnouncedLength) {
    keepOlderPackage();
    auto d = download("h5/trade.zip");
    ASSERT_TRUE(progress->result.has_value());
    EXPECT_FALSE(progress->result->has_value());
    EXPECT_EQ(progress->finalSize, 700000);
    EXPECT_EQ(d->totalSize, 700000u);
    auto bytes = platform::files::readFile(file);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), package(700000));
    ASSERT_FALSE(progress->steps.empty());
    int64_t last = 0;
    for (auto [size, total] : progress->steps) {
        // Starting from 0, each step must grow, so empty or repeated progress reports fail too.
        EXPECT_GT(size, last);
        EXPECT_EQ(total, 700000);
        last = size;
    }
    EXPECT_EQ(last, 700000);
}

TEST_F(FileDownloadTest, AnswersThatAreNotPackagesLeaveTheOlderFileAndEndWithAnError) {
    keepOlderPackage();
    download("h5/missing.zip");
    ASSERT_TRUE(progress->result.has_value());
    ASSERT_TRUE(progress->result->has_value());
    EXPECT_EQ(progress->finalSize, 0);
    // The answer is turned down before any of its body counts as progress.
    EXPECT_TRUE(progress->steps.empty());
    expectOlderPackageAlone();
}

TEST_F(FileDownloadTest, ACutDownloadReportsWhatArrivedAndKeepsNothingOfIt) {
    keepOlderPackage();
    station.setFault("/h5/*", station::Fault::dropMidBody());
    download("h5/trade.zip");
    ASSERT_TRUE(progress->result.has_value());
    ASSERT_TRUE(progress->result->has_value());
    EXPECT_LT(progress->finalSize, 700000);
    ASSERT_FALSE(progress->steps.empty());
    // The size reported at the end must agree with the last progress step, even for a partial
    // body.
    EXPECT_EQ(progress->steps.back().first, progress->finalSize);
    expectOlderPackageAlone();
}

TEST_F(FileDownloadTest, APackageWithoutEndStopsAtThePackageBoundAndKeepsNothingOfIt) {
    keepOlderPackage();
    testsupport::EndlessBodyPeer peer(NUV_FileDownload::kZipMimeType, platform::LoadLimits::kPackage);
    downloadFrom(peer.url("/h5/trade.zip"));
    ASSERT_TRUE(progress->result.has_value());
    ASSERT_TRUE(progress->result->has_value());
    EXPECT_EQ((*progress->result)->code, platform::URLErrorCode::DataLengthExceedsMaximum);
    EXPECT_LE(progress->finalSize, platform::LoadLimits::kPackage);
    // The peer may have sent bytes that still sit unread in socket buffers, hence the slack above
    // the bound.
    EXPECT_LT(peer.sent(), platform::LoadLimits::kPackage + testsupport::EndlessBodyPeer::kBufferSlack);
    expectOlderPackageAlone();
}

TEST_F(FileDownloadTest, ACancelledDownloadReportsNothingAndKeepsNothing) {
    keepOlderPackage();
    station.setFault("/h5/*", station::Fault::stall());
    // Set up by hand because downloadFrom waits for a result, which must not come here.
    auto d = NUV_FileDownload::create();
    d->urlAddress = station.baseURL() + "h5/trade.zip";
    d->filePath = file;
    d->delegate = progress;
    d->startDownload();
    // Cancelling before the request has reached the station would not exercise a download in
    // flight.
    ASSERT_TRUE(station.waitForCaptured(1));
    d->cancelDownload();
    // Lets the held answer go after the cancel, so a late callback or file write would show up in
    // the checks below.
    station.releaseStalls();
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_FALSE(progress->result.has_value());
    expectOlderPackageAlone();
}

TEST(NetworkMonitorTest, ShortcutsOverTheNetworkStatus) {
    // Status, reachable, wifi: each of 1, 2 and 3 counts as reachable, but only 2 as wifi.
    const std::tuple<int64_t, bool, bool> cases[] = {
        {0, false, false}, {1, true, false}, {2, true, true}, {3, true, false}};
    for (auto [status, reachable, wifi] : cases) {
        NUV_SupportFunManager::shareInstance()->netWorkstatus = status;
        EXPECT_EQ(NUV_NetworkMonitor::canReachNetwork(), reachable) << status;
        EXPECT_EQ(NUV_NetworkMonitor::currentNetWorkIsWifi(), wifi) << status;
    }
}

} // namespace
