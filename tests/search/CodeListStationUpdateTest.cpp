/*
 * Runs a whole code-list update against a test station and compares what the shared search engine
 * holds before and after it. Each test notes the starting state, lets updateFromStation send the
 * request and wait for the import to end, then checks the captured request, the uuid and the
 * stored rows. An applied reply must move the uuid on, while a body that cannot be parsed must
 * leave the list as it was.
 */
#include "platform/core/Bundle.h"
#include "search/CodeListFixture.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "station/quotes/SampleMarket.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

using namespace codelisttest;

namespace {

// The shipped list (the station's generation 1, among the resources) brought up to date by the station.
class CodeListStationUpdateTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        engine = NUV_KeyWizManager::shareInstance();
    }
    // The global-data update's code-list request, its reply and the update it starts.
    void updateFromStation() {
        auto updater = UQ_UpdateGlobalData::create();
        updater->uq_updateCodeList();
        ASSERT_TRUE(advanceAndWaitForReplies());
        // The reply only starts the update, so its end needs a wait of its own. A fatal assertion
        // here ends this helper but not the calling test, whose own checks still run.
        ASSERT_TRUE(
            platform::RunLoop::main().runUntil([&] { return !engine->isUpdating(); }, testsupport::kRealTimeWait));
        platform::RunLoop::main().drainPosted();
    }
    // No result and an empty result both come back as an empty vector.
    std::vector<std::string> found(const std::string& code) {
        auto rows = engine->search(code, false);
        return rows ? describe(*rows) : std::vector<std::string>{};
    }
    protobuf::codeList_req lastRequest() {
        auto requests = at(0).capturedRequests("/api/quote/pb_codeList");
        protobuf::codeList_req request;
        EXPECT_FALSE(requests.empty());
        if (!requests.empty()) {
            EXPECT_TRUE(request.ParseFromString(requests.back().body));
        }
        return request;
    }
    const station::SampleMarket market{1};
    std::shared_ptr<NUV_KeyWizManager> engine;
};

std::string described(const station::Security& s) { return s.code + "_" + std::to_string(s.marketId) + " " + s.pinyin; }

} // namespace

TEST_F(CodeListStationUpdateTest, TheShippedListGetsTheStationsChanges) {
    const station::Security& gone = market.delisted();
    const auto added = market.newListings();
    EXPECT_EQ(engine->getKeyWizUUID(), "station-1-g1");
    EXPECT_EQ(found(gone.code), std::vector<std::string>{described(gone)});
    for (const auto* s : added) EXPECT_TRUE(found(s->code).empty()) << s->code;

    updateFromStation();
    EXPECT_EQ(lastRequest().version(), 20260101);
    EXPECT_EQ(lastRequest().uuid_version(), "station-1-g1");
    // After the update the version is 0 and only the uuid tells which list is held, so the second
    // round below is checked by uuid.
    EXPECT_EQ(engine->getVersion(), 0);
    EXPECT_EQ(engine->getKeyWizUUID(), "station-1-g2");
    EXPECT_TRUE(found(gone.code).empty());
    for (const auto* s : added) EXPECT_EQ(found(s->code), std::vector<std::string>{described(*s)});

    // Current now: the next launch's request changes nothing.
    const auto rows = storedRows();
    updateFromStation();
    EXPECT_EQ(lastRequest().uuid_version(), "station-1-g2");
    EXPECT_EQ(storedRows(), rows);
    EXPECT_EQ(engine->getKeyWizUUID(), "station-1-g2");
}

// The body's literal is in two pieces because \x50 directly followed by abc would be read as one
// hex escape.
TEST_F(CodeListStationUpdateTest, AReplyThatDoesNotParseChangesNothing) {
    const auto before = storedRows();
    // A list of additions announced longer than the body.
    at(0).setFault("/api/quote/pb_codeList", station::Fault::malformedBody(std::string("\x12\x50"
                                                                                       "abc",
                                                                                       5)));
    updateFromStation();
    // Shows that a request really went out; without it the unchanged rows would also pass if
    // nothing had been sent.
    EXPECT_EQ(at(0).capturedRequests("/api/quote/pb_codeList").size(), 1u);
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(engine->getVersion(), 20260101);
    EXPECT_EQ(engine->getKeyWizUUID(), "station-1-g1");
}
