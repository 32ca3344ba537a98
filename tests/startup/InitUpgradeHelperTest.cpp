/*
 * Checks how a new app version or a new H5 page package is offered, and how a package gets from
 * the station to the folder where it waits for the next start. The tests put records into the
 * shared settings, run a fresh helper against a local station and collect its callbacks in an
 * Outcome, which they compare with the files, settings and user defaults left behind. The station
 * has to be serving its options before a check or download runs, and the main run loop has to turn
 * for replies to arrive. The last fixture takes the records from a real init reply instead of
 * building them by hand.
 */
#include "net/NetRequestSupport.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/ZipArchive.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_GrayUpgradeRes.h"
#include "net/NUV_ServerManager.h"
#include "net/UQ_HTTPSCerTrustManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/URLConnection.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_InitUpgradeHelper.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_h5Data.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"
#include "station/sites/StartupScenarios.h"
#include "station/sites/UpgradeService.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using platform::Value;
using station::PackageFault;

namespace {

// The same number is the sign-in id, the key into the station's gray flags and a segment of the
// flag query's path, so these three agree as long as they share this constant.
constexpr const char* kPhone = "13800000000";

// The mode is fixed at "1" because most checks only look at type and version; the profile test
// overwrites it with the station's value.
std::shared_ptr<NUV_UpgradeInfoData> appRecord(const std::string& type, const std::string& version) {
    auto r = NUV_UpgradeInfoData::create();
    r->type = type;
    r->version = version;
    r->upgradeMode = "1";
    return r;
}

// The default category "1" lets the version alone decide whether the record is offered. File name,
// size and address stay unset, so these records suit the checks but not a download.
std::shared_ptr<NUV_h5Data> h5Record(const std::string& type, const std::string& version,
                                     const std::string& category = "1") {
    auto r = NUV_h5Data::create();
    r->h5Type = type;
    r->h5VersionNum = version;
    r->h5UpgradeCategory = category;
    return r;
}

// The station's package records as the init answer carries them, read by their wire keys.
std::shared_ptr<NUV_h5Data> recordFromStation(const Value& entry) {
    // The size goes through description() instead of asString(), and the tests later parse it back
    // with std::stoll, so it has to come out as plain digits.
    auto r = NUV_h5Data::create();
    r->h5VersionNum = entry["versionNum"].asString();
    r->h5FileName = entry["fileName"].asString();
    r->h5FileSize = entry["fileSize"].description();
    r->h5DownloadAddr = entry["downloadAddr"].asString();
    r->h5Type = entry["type"].asString();
    r->h5UpgradeCategory = entry["upgradeCategory"].asString();
    return r;
}

// The record arrays in the settings hold Values, so a record is wrapped before it is pushed into
// them.
Value handle(const std::shared_ptr<platform::Object>& object) { return Value(object); }

// A file that can't be opened reads as an empty string, just like an empty file; where the
// difference matters, test for existence separately.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An output stream doesn't create folders, so the parents are made first. The stream is a
// temporary that closes at the end of its statement, so the content is on disk when this returns,
// and an existing file is replaced.
void write(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Every path below the folder with its content ("/" for folders; links by their target), "Library" left out (the
// user defaults live there).
std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // A missing folder gives an empty map instead of the exception the iterator would throw.
    if (!fs::exists(folder)) return out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const auto relative = fs::relative(it->path(), folder).string();
        // The comparison is with the whole relative path, so only the top-level folder is skipped;
        // something like "Documents/Library" would still be recorded. Turning off the pending
        // recursion before moving on keeps its children out as well.
        if (relative == "Library") {
            it.disable_recursion_pending();
            continue;
        }
        // Links are tested first because is_directory() follows them: a link to a folder would
        // otherwise be recorded as "/", and a link to a file by that file's content.
        if (it->is_symlink())
            out[relative] = "-> " + fs::read_symlink(it->path()).string();
        else
            out[relative] = it->is_directory() ? "/" : read(it->path());
    }
    return out;
}

// What one or more checks reported. The helper's callbacks write into it by reference, so it has
// to be declared before the helper and outlive it, and calls add up: use a new one wherever the
// number of calls is asserted.
struct Outcome {
    std::vector<std::shared_ptr<NUV_UpgradeInfoData>> app; // every completion call
    std::vector<std::shared_ptr<NUV_h5Data>> offers;
    std::vector<std::pair<int64_t, int64_t>> progress;
    // Empty until a result arrives, which is what download() waits for. An empty value equals
    // neither true nor false, so a result that never came fails both kinds of expectation.
    std::optional<bool> success;
    std::string message;
    // Recorded inside the callback, since the thread can't be determined afterwards.
    bool resultOnMain = false;
};

// Starts a station, fills the settings the helper reads and wraps the helper's callbacks. A test
// normally calls serve(), then offers records, then runs a check or a download.
class UpgradeCheck : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        // The app id ends the path of the flag query, after the phone number:
        // /api/system/hdsj/flag/13800000000/1001/.
        settings()->sAppId = "1001";
    }
    // The settings are one shared object, so whatever a loop pass changes is still there in the
    // next pass unless the test sets it back.
    static std::shared_ptr<NUV_SettingManager> settings() { return NUV_SettingManager::shareInstance(); }
    static fs::path documents() { return NUV_FileHandle::nuv_getDocumentPathWithFileName(); }
    static fs::path home() { return platform::AppHome::root(); }
    static fs::path tempDir() { return documents() / NUV_InitUpgradeHelper::kH5TempDirName; }

    // The options are copied into the fixture before they are moved into the service; in the other
    // order the copy would be taken from a moved-from object and stationRelease() would describe
    // the wrong package.
    void serve(station::UpgradeOptions options) {
        upgrade = options;
        station::installUpgradeService(at(0), std::move(options));
    }
    // Having an identifier is what makes the checks ask for the gray flag. Tests that skip this
    // call get their answer from the release records without a request.
    void signIn() { settings()->setSIdentifierId(kPhone); }
    // Clears the list first, so a loop can offer new records on each pass and an empty argument
    // leaves no record at all.
    void offerApp(std::vector<std::shared_ptr<NUV_UpgradeInfoData>> records) {
        settings()->upgradeInfoArray.clear();
        for (auto& r : records) settings()->upgradeInfoArray.push_back(handle(r));
    }
    void offerH5(std::vector<std::shared_ptr<NUV_h5Data>> records) {
        settings()->h5Array.clear();
        for (auto& r : records) settings()->h5Array.push_back(handle(r));
    }

    // The blocks hold a reference to the outcome, not a copy. The caller must keep both the
    // outcome and the helper until the replies are in, or a late callback would write into a dead
    // object.
    std::shared_ptr<NUV_InitUpgradeHelper> helperFor(Outcome& o) {
        auto helper = NUV_InitUpgradeHelper::create();
        helper->fileDownloadingBlock = [&o](int64_t received, int64_t expected, const std::shared_ptr<NUV_h5Data>&) {
            o.progress.emplace_back(received, expected);
        };
        helper->fileDownloadResultBlock = [&o](bool ok, const std::string& message,
                                               const std::shared_ptr<NUV_h5Data>&) {
            o.success = ok;
            o.message = message;
            o.resultOnMain = platform::isMainThread();
        };
        return helper;
    }
    // Runs the app check and waits for the gray query, when one goes out, to end.
    void checkApp(Outcome& o) {
        // The helper stays in this local until the wait below is over, so it is still there when
        // the query's reply comes in.
        auto helper = helperFor(o);
        helper->checkAppUpdateInfoWithCompletionBlock([&o](const auto& record) { o.app.push_back(record); });
        EXPECT_TRUE(advanceAndWaitForReplies());
    }
    void checkH5(Outcome& o) {
        auto helper = helperFor(o);
        helper->checkH5UpdateInfoWithForceUpdateBlock([&o](const auto& record) { o.offers.push_back(record); });
        EXPECT_TRUE(advanceAndWaitForReplies());
    }
    // Downloads and unpacks the record's package; keeps the check object until the result.
    Outcome download(const std::shared_ptr<NUV_h5Data>& record) {
        // The result is delivered on the main thread, so this thread turns the main run loop
        // instead of blocking. If the time runs out, the expectation fails here and success stays
        // empty.
        Outcome o;
        auto helper = helperFor(o);
        helper->downloadH5FileWithH5Data(record);
        EXPECT_TRUE(
            platform::RunLoop::main().runUntil([&] { return o.success.has_value(); }, testsupport::kRealTimeWait));
        return o;
    }
    // The release package the station announces.
    std::shared_ptr<NUV_h5Data> stationRelease() {
        // Built from the options last given to serve(), without a request, so serve() has to come
        // first. The first record is taken as the release one.
        return recordFromStation(station::h5UpgradePatchRecords(upgrade)[size_t(0)]);
    }
    size_t flagQueries() { return at(0).capturedRequests().size() - packageDownloads(); }
    size_t packageDownloads() {
        size_t n = 0;
        for (const auto& r : at(0).capturedRequests()) n += r.path.starts_with(station::kH5PackageFolder);
        return n;
    }

    // The options of the last serve() call; default ones until then.
    station::UpgradeOptions upgrade;
};

// A missing record gives an empty value instead of a null access, so comparing it with "release"
// fails cleanly. A record without a type looks the same.
std::optional<std::string> typeOf(const std::shared_ptr<NUV_UpgradeInfoData>& r) { return r ? r->type : std::nullopt; }

} // namespace

TEST(GrayUpgradeReply, ReadsFlagAndTypeAsTextAndNothingFromOtherForms) {
    // Numbers and strings both end up as text, so 2 gives "2" and "3" stays "3", while true gives
    // "1". A null or an array leaves its field unset, and so does a body that is an array, is not
    // JSON or is empty.
    struct Case {
        const char* body;
        std::optional<std::string> flag, type;
    } cases[] = {
        {R"({"flag":2,"type":"1"})", "2", "1"},
        {R"({"flag":"3","type":0})", "3", "0"},
        {R"({"flag":true})", "1", std::nullopt},
        {R"({"flag":null,"type":[1]})", std::nullopt, std::nullopt},
        {R"([{"flag":1}])", std::nullopt, std::nullopt},
        {"flag=1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new reply for each body, so that a field filled by an earlier case can't pass for one
        // read from this body.
        auto reply = NUV_GrayUpgradeRes::create();
        std::string body = c.body;
        reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
        EXPECT_EQ(reply->flag, c.flag) << c.body;
        EXPECT_EQ(reply->type, c.type) << c.body;
    }
}

TEST_F(UpgradeCheck, TheFlagOfThePhoneNumberPicksTheAppAndH5Records) {
    // The flag works like two bits: 1 selects the beta H5 record and 2 the beta app record. So 0
    // keeps both on release, 3 switches both, and the text "2" counts the same as the number.
    struct Case {
        Value flag;
        const char* app;
        const char* h5;
    } cases[] = {
        {0, "release", "release"}, {1, "release", "beta"},   {2, "beta", "release"},
        {3, "beta", "beta"},       {"2", "beta", "release"},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.description());
        station::UpgradeOptions options;
        options.grayFlags[kPhone] = {c.flag, "1"};
        serve(options);
        offerApp({appRecord("release", "1.0.1"), appRecord("beta", "1.1.0")});
        offerH5({h5Record("release", "1.2.10"), h5Record("beta", "1.3.0")});
        // Drops the requests of earlier cases, so the count of two below belongs to this case
        // alone.
        at(0).clearCaptured();

        Outcome app, h5;
        checkApp(app);
        checkH5(h5);
        ASSERT_EQ(app.app.size(), 1u);
        EXPECT_EQ(typeOf(app.app[0]), c.app);
        ASSERT_EQ(h5.offers.size(), 1u);
        EXPECT_EQ(h5.offers[0]->h5Type, c.h5);

        auto captured = at(0).capturedRequests();
        // One query per check: the app check and the H5 check each run on their own helper and ask
        // for the flag themselves.
        ASSERT_EQ(captured.size(), 2u);
        for (const auto& request : captured) {
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.target, std::string("/api/system/hdsj/flag/") + kPhone + "/1001/");
            // The flag query uses the plain http port, unlike the package download, which is
            // expected to be secure.
            EXPECT_FALSE(request.secure);
        }
    }
}

TEST_F(UpgradeCheck, WithoutASignedInUserTheReleaseRecordsDecideAtOnceWithoutAQuery) {
    // The beta records stand first with the higher versions, so picking by position or by highest
    // version would fail here.
    offerApp({appRecord("beta", "1.1.0"), appRecord("release", "1.0.1")});
    offerH5({h5Record("beta", "1.3.0"), h5Record("release", "1.2.10")});
    Outcome o;
    auto helper = helperFor(o);
    helper->checkAppUpdateInfoWithCompletionBlock([&o](const auto& record) { o.app.push_back(record); });
    ASSERT_EQ(o.app.size(), 1u); // before any turn of the run loop
    EXPECT_EQ(typeOf(o.app[0]), "release");
    // Same helper, second check: an app check that has finished doesn't keep the H5 check from
    // answering, again before the run loop turns.
    helper->checkH5UpdateInfoWithForceUpdateBlock([&o](const auto& record) { o.offers.push_back(record); });
    ASSERT_EQ(o.offers.size(), 1u);
    EXPECT_EQ(o.offers[0]->h5VersionNum, "1.2.10");
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

TEST_F(UpgradeCheck, NoQueryForABetaRecordWithoutVersionAndNoneWithoutReleaseRecord) {
    signIn();
    // An empty version makes the beta record count as absent. There is nothing to choose between,
    // so the release record is delivered without asking for the flag.
    offerApp({appRecord("beta", ""), appRecord("release", "1.0.1")});
    Outcome o;
    checkApp(o);
    ASSERT_EQ(o.app.size(), 1u);
    EXPECT_EQ(typeOf(o.app[0]), "release");

    // With no records at all the completion still runs, once, with a null record; callers have to
    // expect that null.
    offerApp({});
    Outcome none;
    checkApp(none);
    ASSERT_EQ(none.app.size(), 1u);
    EXPECT_EQ(none.app[0], nullptr);
    // Nothing was cleared in between, so this covers both checks above.
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

TEST_F(UpgradeCheck, AFailedGrayQueryCompletesTheAppCheckOnceWithTheReleaseRecordAndOffersNoH5Update) {
    struct Case {
        const char* name;
        // An empty optional means the station gets no entry for the number, whereas Value() is an
        // entry whose flag is itself empty. The "no flag" case needs the second form.
        std::optional<Value> flag;
        std::optional<station::Fault> fault;
        bool noStation = false;
    } cases[] = {
        {"flag out of range", Value(7), {}},
        {"negative flag", Value(-1), {}},
        {"no flag", Value(), {}},
        {"body not JSON", {}, station::Fault::malformedBody("<html>")},
        {"empty body", {}, station::Fault::statusCode(200, "")},
        {"HTTP 500", {}, station::Fault::statusCode(500)},
        {"connection dropped", {}, station::Fault::dropConnection()},
        {"no station for the call", {}, {}, true},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fault stays set until it is cleared, so without this the next case would run into the
        // previous one's.
        at(0).clearFaults();
        station::UpgradeOptions options;
        if (c.flag) options.grayFlags[kPhone] = {*c.flag, "1"};
        serve(options);
        if (c.fault) at(0).setFault("/api/system/hdsj/*", *c.fault);
        // Nothing puts the server table back afterwards, so this case has to remain the last in
        // the list.
        if (c.noStation) {
            auto table = NUV_ServerManager::serverManager();
            table->cleanServerList();
            table->getFunSiteSelIndexDic().clear();
        }
        offerApp({appRecord("release", "1.0.1"), appRecord("beta", "1.1.0")});
        offerH5({h5Record("release", "1.2.10"), h5Record("beta", "1.3.0")});

        Outcome app, h5;
        checkApp(app);
        checkH5(h5);
        EXPECT_TRUE(advanceAndWaitForReplies(30)); // a late answer would still arrive now
        // The two checks fail differently: the app check falls back to the release record and
        // still completes once, while the H5 check stays silent, although its release record is
        // newer than the local pages.
        ASSERT_EQ(app.app.size(), 1u);
        EXPECT_EQ(typeOf(app.app[0]), "release");
        EXPECT_TRUE(h5.offers.empty());
    }
}

TEST_F(UpgradeCheck, AnH5RecordIsOfferedWhenItsVersionIsNewerAndItsCategoryIsNotZero) {
    // Parts compare as numbers, so 1.2.10 is newer than 1.2.9, and a longer version beats its own
    // prefix, as 2.0.0 beats 2.0. An empty local version is older than 1.0.0, but an empty offered
    // one is never newer. 1.0.0B is not newer than 1.0.0a, in line with capitals coming before
    // small letters by character code. Category "0" blocks the offer even for a newer version.
    struct Case {
        const char* local;
        const char* offered;
        const char* category;
        bool offer;
    } cases[] = {
        {"1.2.9", "1.2.10", "1", true},  {"1.0.9", "1.0.10", "2", true},   {"1.0.10", "1.1.0", "3", true},
        {"1.1.0", "1.0.10", "1", false}, {"1.2.10", "1.2.10", "1", false}, {"2.0", "2.0.0", "1", true},
        {"0", "1.0.0", "1", true},       {"", "1.0.0", "1", true},         {"1.0", "", "1", false},
        {"1.2.9", "1.2.10", "0", false}, {"1.0.0", "1.0.0a", "1", true},   {"1.0.0a", "1.0.0B", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " -> " + c.offered + " category " + c.category);
        settings()->localH5VersionNum = c.local;
        offerH5({h5Record("release", c.offered, c.category)});
        Outcome o;
        auto helper = helperFor(o);
        // Nobody is signed in here, so the block has run by the time the call returns and no wait
        // is needed.
        helper->checkH5UpdateInfoWithForceUpdateBlock([&o](const auto& record) { o.offers.push_back(record); });
        EXPECT_EQ(o.offers.size(), c.offer ? 1u : 0u);
        EXPECT_EQ(helper->h5CurrentInfo, helper->h5ReleaseInfo); // decided on, offered or not
    }
}

TEST_F(UpgradeCheck, ACompletePackageFromTheStationWaitsInTheTempFolderForTheNextStart) {
    station::UpgradeOptions options;
    options.h5ReleaseVersion = "1.2.10";
    serve(options);
    // What an earlier unpacking left behind goes first: it must not mix with the new pages.
    write(tempDir() / "trade/views/stale.html", "old");
    auto record = stationRelease();

    // The download is called without a check before it: it works from the record it is given, not
    // from what a check left in the helper.
    Outcome o = download(record);
    EXPECT_EQ(o.success, true);
    EXPECT_EQ(o.message, NUV_InitUpgradeHelper::kUnzipSuccessMessage);
    EXPECT_TRUE(o.resultOnMain);

    // State (b): the package waits with its version recorded and stored.
    EXPECT_TRUE(settings()->bNewH5FilesEffect);
    // The version and the flag are checked both in memory and in the user defaults, because the
    // next start has only the stored values to go by.
    EXPECT_EQ(settings()->localH5VersionNum, "1.2.10");
    EXPECT_TRUE(platform::UserDefaults::standard().boolean("H5FilesEffect"));
    EXPECT_EQ(platform::UserDefaults::standard().string("localH5VersionNum"), "1.2.10");
    EXPECT_EQ(NUV_PublicMethod::h5FileVersion((tempDir() / "trade/config.txt").string()), "1.2.10");
    EXPECT_TRUE(fs::exists(tempDir() / NUV_InitUpgradeHelper::kMarkerPage));
    EXPECT_FALSE(fs::exists(tempDir() / "trade/views/stale.html"));
    EXPECT_FALSE(fs::exists(documents() / *record->h5FileName));

    // Fetched over the https port with the pinned certificate; the announced length is the record's size.
    auto captured = at(0).capturedRequests();
    // A single captured request also shows that the download asked for no gray flag.
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_TRUE(captured[0].secure);
    EXPECT_EQ(captured[0].target, "/h5/package/trade_h5_1.2.10.zip");
    // Must stop the test when it fails, because back() on an empty vector is undefined. The last
    // report has to show both the received and the expected count equal to the record's size.
    ASSERT_FALSE(o.progress.empty());
    EXPECT_EQ(o.progress.back().first, std::stoll(*record->h5FileSize));
    EXPECT_EQ(o.progress.back().second, std::stoll(*record->h5FileSize));
}

TEST_F(UpgradeCheck, BrokenPackagesLeaveThePagesAndTheVersionAndWriteNothingOutsideTheTempFolder) {
    // Each fault is meant to stop at its own stage: the short file at the size comparison, the
    // package without its marker page after unpacking, and the other three while unzipping.
    struct Case {
        PackageFault fault;
        const char* message;
    } cases[] = {
        {PackageFault::OneByteShort, NUV_InitUpgradeHelper::kSizeMismatchMessage},
        {PackageFault::NoMarkerPage, NUV_InitUpgradeHelper::kMarkerMissingMessage},
        {PackageFault::EntryOutsideFolder, NUV_InitUpgradeHelper::kUnzipFailedMessage},
        {PackageFault::LinkEntry, NUV_InitUpgradeHelper::kUnzipFailedMessage},
        {PackageFault::NotAZip, NUV_InitUpgradeHelper::kUnzipFailedMessage},
    };
    // State (c): downloaded pages in use.
    write(documents() / "trade/config.txt", R"({"version":"1.2.9"})");
    write(documents() / "trade/views/ptjy/home/ptjy_header.html", "<html>in use</html>");
    settings()->bDocumentTradeFilesExist = true;
    settings()->localH5VersionNum = "1.2.9";
    for (const auto& c : cases) {
        // Three cases share one message, so the fault's number is added to tell them apart in the
        // output.
        SCOPED_TRACE(c.message + std::string(" ") + std::to_string(int(c.fault)));
        station::UpgradeOptions options;
        options.h5ReleaseVersion = "1.2.10";
        options.packageFault = c.fault;
        serve(options);
        // Taken after serve() and again on each pass, so the comparison covers just what the
        // download itself leaves behind.
        const auto before = tree(home());

        Outcome o = download(stationRelease());
        EXPECT_EQ(o.success, false);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(tree(home()), before); // the zip removed, "H5FileTempDir" gone, nothing beside
        EXPECT_EQ(settings()->localH5VersionNum, "1.2.9");
        EXPECT_FALSE(settings()->bNewH5FilesEffect);
    }
}

TEST_F(UpgradeCheck, ABrokenPackageWhileAnotherWaitsLowersTheWaitingFlag) {
    // The waiting package goes with the emptied folder, so the next start must not try to move it into place.
    write(tempDir() / "trade/config.txt", R"({"version":"1.2.10"})");
    write(tempDir() / NUV_InitUpgradeHelper::kMarkerPage, "<html>waiting</html>");
    settings()->bNewH5FilesEffect = true;
    settings()->localH5VersionNum = "1.2.10";
    // The newer package lacks its marker page, so it fails only after the temp folder has been
    // emptied for it; that is how the waiting package gets lost.
    station::UpgradeOptions options;
    options.h5ReleaseVersion = "1.3.0";
    options.packageFault = PackageFault::NoMarkerPage;
    serve(options);

    Outcome o = download(stationRelease());
    EXPECT_EQ(o.success, false);
    EXPECT_FALSE(fs::exists(tempDir()));
    EXPECT_FALSE(settings()->bNewH5FilesEffect);
    // The stored flag has to drop together with the one in memory, since a new process would
    // otherwise read it as still raised.
    EXPECT_FALSE(platform::UserDefaults::standard().boolean("H5FilesEffect"));
    EXPECT_EQ(settings()->localH5VersionNum, "1.2.10");
}

TEST_F(UpgradeCheck, AFileNameThatIsNotABareNameDownloadsNothing) {
    // The default options are enough: they only have to give stationRelease() a valid record whose
    // name is then spoiled.
    serve({});
    // A name is refused if it is empty, holds a slash or a backslash, or holds two dots in a row
    // anywhere; "trade..zip" has no separator and is still refused.
    for (const char* name : {"", "../trade.zip", "sub/trade.zip", "sub\\trade.zip", "..", "trade..zip"}) {
        SCOPED_TRACE(name);
        auto record = stationRelease();
        record->h5FileName = name;
        const auto before = tree(home());
        Outcome o = download(record);
        EXPECT_EQ(o.success, false);
        EXPECT_EQ(o.message, NUV_InitUpgradeHelper::kBadFileNameMessage);
        EXPECT_EQ(tree(home()), before);
    }
    // A name that is not set at all is treated like an empty one.
    auto missing = stationRelease();
    missing->h5FileName.reset();
    EXPECT_EQ(download(missing).message, NUV_InitUpgradeHelper::kBadFileNameMessage);
    // Covers all seven attempts: the name is judged before any request goes out.
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

TEST_F(UpgradeCheck, APackageNamedLikeAnAppFileLeavesThatFileAlone) {
    station::UpgradeOptions options;
    options.h5ReleaseVersion = "1.2.10";
    serve(options);
    const std::string package = station::h5PackageBytes("1.2.10", PackageFault::None);
    // Atomic because the station's handler may read it on another thread while the test sets it
    // between downloads.
    std::atomic<bool> answers{false};
    // The handler answers for whatever file name the record carries, so names such as "trade" can
    // be served the good package too. It refers to locals of this test and must not be called
    // after the test ends.
    at(0).route("GET", std::string(station::kH5PackageFolder) + "{fileName}", [&](const station::HttpRequest&) {
        return answers ? station::HttpResponse::bytes(package, "application/zip")
                       : station::HttpResponse::text("no such package", 404);
    });
    // The pages in use, the watch list, the kept init answer, the shared database and a package waiting.
    const auto placeAppFiles = [] {
        // Removed before being written again, because a successful pass leaves a newly unpacked
        // package in the temp folder and its files would otherwise mix with the old waiting one.
        for (const char* name : {"trade", "ZiXuanGu.plist", "app-init-config.json", "FMDataBase.sqlite",
                                 NUV_InitUpgradeHelper::kH5TempDirName})
            fs::remove_all(documents() / name);
        write(documents() / "trade/config.txt", R"({"version":"1.2.9"})");
        write(documents() / "trade/views/ptjy/home/ptjy_header.html", "<html>in use</html>");
        write(documents() / "ZiXuanGu.plist", "<plist><array/></plist>");
        write(documents() / "app-init-config.json", "{}");
        write(documents() / "FMDataBase.sqlite", "SQLite format 3");
        // Version 1.2.8 marks the old waiting package, so the 1.2.10 expected after a good
        // download can only come from the new one.
        write(tempDir() / "trade/config.txt", R"({"version":"1.2.8"})");
        write(tempDir() / NUV_InitUpgradeHelper::kMarkerPage, "<html>waiting</html>");
    };
    // Everything but the waiting package, which a complete new package replaces.
    const auto appFiles = [] {
        auto files = tree(home());
        std::erase_if(files, [](const auto& entry) {
            // Paths are relative to the home folder, hence the leading "Documents/". The prefix
            // match drops the temp folder itself and everything in it.
            return entry.first.starts_with(std::string("Documents/") + NUV_InitUpgradeHelper::kH5TempDirName);
        });
        return files;
    };
    struct Case {
        std::string name;
        // Whether the name passes as a bare file name. The names of app files do and are
        // downloaded; the relative and the absolute path do not.
        bool bare;
    } cases[] = {
        {"trade", true},
        {"ZiXuanGu.plist", true},
        {"app-init-config.json", true},
        {"FMDataBase.sqlite", true},
        {NUV_InitUpgradeHelper::kH5TempDirName, true},
        {"../x", false},
        {(documents() / "trade").string(), false},
    };
    for (const auto& c : cases) {
        for (bool good : {false, true}) {
            SCOPED_TRACE(c.name + (good ? " answered with the package" : " answered 404"));
            answers = good;
            placeAppFiles();
            const auto before = tree(home());
            const auto appFilesBefore = appFiles();
            auto record = stationRelease();
            record->h5FileName = c.name;

            Outcome o = download(record);
            if (!c.bare) {
                EXPECT_EQ(o.message, NUV_InitUpgradeHelper::kBadFileNameMessage);
                EXPECT_EQ(tree(home()), before);
            } else if (!good) {
                // A 404 ends the download before the temp folder is touched, so the whole tree is
                // unchanged and even the waiting package survives, unlike after a package that
                // arrives but turns out broken.
                EXPECT_EQ(o.success, false);
                EXPECT_EQ(tree(home()), before);
            } else {
                EXPECT_EQ(o.message, NUV_InitUpgradeHelper::kUnzipSuccessMessage);
                // The whole tree can't be compared here, because the waiting package has rightly
                // been replaced; everything outside the temp folder must be as before.
                EXPECT_EQ(appFiles(), appFilesBefore);
                EXPECT_EQ(NUV_PublicMethod::h5FileVersion((tempDir() / "trade/config.txt").string()), "1.2.10");
            }
        }
    }
}

TEST_F(UpgradeCheck, AStationWithoutThePinnedCertificateGivesAnErrorAndNothingIsUnpacked) {
    station::UpgradeOptions options;
    options.h5ReleaseVersion = "1.2.10";
    serve(options);
    // Issued for the same address the station runs on, so the certificate itself is the only thing
    // that doesn't match.
    auto other = station::TlsIdentity::generate({"127.0.0.1"});
    ASSERT_TRUE(other.ok());
    UQ_HTTPSCerTrustManager::shareInstance()->setCers({other->certificateDER});

    Outcome o = download(stationRelease());
    EXPECT_EQ(o.success, false);
    EXPECT_FALSE(o.message.empty());
    // The connection ends during the TLS handshake, so no byte count is reported and, as the last
    // line checks, the station never sees a request.
    EXPECT_TRUE(o.progress.empty());
    EXPECT_FALSE(fs::exists(tempDir()));
    EXPECT_FALSE(settings()->bNewH5FilesEffect);
    EXPECT_EQ(settings()->localH5VersionNum, "1.2.9");
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

TEST_F(UpgradeCheck, ThePackageIsNotServedOverPlainHttp) {
    station::UpgradeOptions options;
    options.h5ReleaseVersion = "1.2.10";
    serve(options);
    // Over the plain http port the station refuses it: no zip, nothing written.
    auto& station = at(0);
    auto record = stationRelease();
    auto downloader = NUV_FileDownload::create();
    // The outer optional says whether a result has arrived, the inner one whether it carried an
    // error. A single optional couldn't tell a success from still waiting.
    struct Sink : NUV_FileDownloadDelegate {
        std::optional<std::optional<platform::Error>> result;
        void fileDownloadingWithFileSize(int64_t, int64_t) override {}
        void fileDownResult(const std::optional<platform::Error>& e, int64_t) override { result = e; }
    };
    // Kept in this local through the wait, so the sink stays alive whatever kind of reference the
    // downloader holds to its delegate.
    auto sink = std::make_shared<Sink>();
    downloader->urlAddress = station.baseURL() + "h5/package/" + *record->h5FileName;
    downloader->filePath = (documents() / "plain.zip").string();
    downloader->delegate = sink;
    downloader->startDownload();
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return sink->result.has_value(); }, testsupport::kRealTimeWait));
    // The outer value is certain after the wait; this looks at the inner one, which has to hold an
    // error.
    EXPECT_TRUE(sink->result->has_value());
    EXPECT_FALSE(platform::files::exists(downloader->filePath));
}

TEST_F(UpgradeCheck, EachUpgradeProfileOfTheStationOffersWhatItsNameSays) {
    struct Expect {
        const char* appMode;    // of the release record the app check delivers
        const char* h5Category; // of the offered package; none when nothing is offered
        bool unpacks;
    };
    const std::map<std::string, Expect> expected = {
        {"default", {"0", nullptr, false}},
        {"app-upgrade-optional", {"1", nullptr, false}},
        {"app-upgrade-forced", {"2", nullptr, false}},
        {"h5-update-1", {"0", "1", true}},
        {"h5-update-2", {"0", "2", true}},
        {"h5-update-3", {"0", "3", true}},
        {"h5-broken-short", {"0", "1", false}},
        {"h5-broken-no-marker", {"0", "1", false}},
        {"h5-broken-outside-entry", {"0", "1", false}},
        {"h5-broken-link", {"0", "1", false}},
        {"h5-broken-not-zip", {"0", "1", false}},
    };
    const auto profiles = station::upgradeProfiles();
    // Equal counts together with the lookup below tie the table to the station's list: a profile
    // added on one side alone fails the test.
    ASSERT_EQ(profiles.size(), expected.size());
    for (const auto& profile : profiles) {
        SCOPED_TRACE(profile.name);
        ASSERT_TRUE(expected.contains(profile.name));
        const Expect& e = expected.at(profile.name);
        serve(profile.options);
        // The records of this app's soft type, as the init answer's parser keeps them.
        std::vector<std::shared_ptr<NUV_UpgradeInfoData>> apps;
        const Value appEntries = station::upgradeInfoRecords(profile.options, "1");
        for (const auto& entry : *appEntries.arrayPtr()) {
            // Compared through description(), so the code matches whether the record carries it as
            // a number or as text.
            if (entry["ctCode"].description() != "1") continue;
            auto r = appRecord(entry["type"].asString(), entry["version"].asString());
            r->upgradeMode = entry["upgradeMode"].asString();
            apps.push_back(r);
        }
        offerApp(apps);
        std::vector<std::shared_ptr<NUV_h5Data>> packages;
        const Value h5Entries = station::h5UpgradePatchRecords(profile.options);
        for (const auto& entry : *h5Entries.arrayPtr()) packages.push_back(recordFromStation(entry));
        offerH5(packages);
        // A profile that unpacks leaves 1.2.10 and a raised flag behind. Without this reset the
        // next one would compare 1.2.10 with 1.2.10 and offer nothing.
        settings()->localH5VersionNum = "1.2.9";
        settings()->bNewH5FilesEffect = false;

        Outcome o;
        checkApp(o);
        checkH5(o);
        ASSERT_EQ(o.app.size(), 1u);
        EXPECT_EQ(o.app[0]->upgradeMode, e.appMode);
        // Compares two yes-or-no answers: the version differs from 1.0.0 exactly when the expected
        // mode is not "0".
        EXPECT_EQ(o.app[0]->version != "1.0.0", std::string(e.appMode) != "0"); // the app's own version: no offer
        if (!e.h5Category) {
            EXPECT_TRUE(o.offers.empty());
            continue;
        }
        ASSERT_EQ(o.offers.size(), 1u);
        EXPECT_EQ(o.offers[0]->h5UpgradeCategory, e.h5Category);
        // The broken packages are offered like good ones, since the check sees only the record;
        // the fault shows up in the download.
        EXPECT_EQ(download(o.offers[0]).success, e.unpacks);
        EXPECT_EQ(settings()->bNewH5FilesEffect, e.unpacks);
    }
}

namespace {

// A start-up screen's requester: it starts what the facade hands it.
class InitRequester : public NUV_RequestWithBaseReq {
public:
    // Shared with the connection that runs the request, and read by the test afterwards for the
    // reply.
    std::shared_ptr<nettest::Receiver> receiver = std::make_shared<nettest::Receiver>();
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, receiver);
    }
};

// The station's named profiles, read through the init login as a launch reads them.
class UpgradeFromInit : public UpgradeCheck {
protected:
    // Replaces the parent's version and starts no station, because each test starts the one its
    // profile names.
    void SetUp() override { platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources")); }
    // Starts the profile and runs its init reply through the cache pass.
    std::shared_ptr<NUV_InitLoginRes> startWithInitReply(const std::string& name) {
        // One test runs several profiles in a row, so the previous stations are stopped and their
        // addresses dropped before new ones start.
        if (group) group->stop();
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(name);
        auto requester = std::make_shared<InitRequester>();
        // The facade gets a bare pointer, so the requester has to stay alive in this function
        // until the reply is in.
        NUV_BaseDataControl::sendInitLoginReq("", "", requester.get());
        EXPECT_TRUE(nettest::waitFor(*requester->receiver));
        // Anything but exactly one event counts as no reply; the null makes the caller's assertion
        // stop the test.
        if (requester->receiver->events.size() != 1) return nullptr;
        auto reply = requester->receiver->only().data->dataAs<NUV_InitLoginRes>();
        // This pass carries the reply's records into the shared settings, so the tests here run
        // the checks without offerApp() or offerH5().
        if (reply) UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply);
        return reply;
    }
    static std::shared_ptr<NUV_h5Data> releasePackage(const NUV_InitLoginRes& reply) {
        // Gives null both when the reply has no package list and when the list has no release
        // entry.
        if (reply.h5UpgradePatch)
            for (const auto& record : *reply.h5UpgradePatch)
                if (record->h5Type == "release") return record;
        return nullptr;
    }
};

TEST_F(UpgradeFromInit, EachH5ProfileServesThePackageItsInitRecordAnnounces) {
    // Says how far a package gets: NotZip fails on opening, Refused opens but fails on extraction,
    // NoMarker extracts without the marker page, and OneByteShort is judged by its length alone.
    enum class Served { Complete, OneByteShort, NoMarker, Refused, NotZip };
    struct Case {
        const char* profile;
        Served served;
        const char* inside = nullptr; // bytes the package holds
    } cases[] = {
        {"h5-update-1", Served::Complete},         {"h5-update-2", Served::Complete},
        {"h5-update-3", Served::Complete},         {"h5-broken-short", Served::OneByteShort},
        {"h5-broken-no-marker", Served::NoMarker}, {"h5-broken-outside-entry", Served::Refused, "../x"},
        {"h5-broken-link", Served::Refused},       {"h5-broken-not-zip", Served::NotZip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        auto reply = startWithInitReply(c.profile);
        ASSERT_TRUE(reply);
        auto record = releasePackage(*reply);
        ASSERT_TRUE(record && record->h5FileName && record->h5DownloadAddr && record->h5FileSize);
        EXPECT_EQ(record->h5VersionNum, "1.2.10");
        const int64_t fileSize = std::stoll(*record->h5FileSize);

        // The base address ends with a slash and the record's address starts with one, so the
        // first character is dropped: "/h5/package/" becomes "h5/package/" before the file name is
        // added.
        platform::URLRequest request(at(0).httpsBaseURL() + record->h5DownloadAddr->substr(1) + *record->h5FileName,
                                     10);
        request.tlsPolicy = platform::TLSPolicy::anchoredTo({identity().certificateDER});
        auto served = platform::URLConnection::sendSynchronousRequest(request);
        ASSERT_FALSE(served.error);
        ASSERT_TRUE(served.response);
        EXPECT_EQ(served.response->statusCode(), 200);
        EXPECT_EQ(served.response->valueForHTTPHeaderField("Content-Type"), "application/zip");
        // The response announces the shortened length too. With a record size of 5000 the header
        // and the body both say 4999, so the transfer looks complete and only the record's size
        // gives it away.
        const int64_t expected = c.served == Served::OneByteShort ? fileSize - 1 : fileSize;
        EXPECT_EQ(served.response->expectedContentLength(), expected);
        EXPECT_EQ(int64_t(served.data.size()), expected);
        if (c.inside) {
            // A zip stores entry names uncompressed, so the name can be found in the raw bytes.
            EXPECT_NE(std::string(served.data.begin(), served.data.end()).find(c.inside), std::string::npos);
        }
        if (c.served == Served::OneByteShort) continue;

        const fs::path zip = home() / "served.zip", unpacked = home() / "served";
        // Pages left by the previous profile would otherwise satisfy the checks below on this
        // one's behalf.
        fs::remove_all(unpacked);
        ASSERT_TRUE(platform::files::writeAtomically(zip.string(), served.data));
        ZipArchive archive;
        auto opened = archive.open(zip.string());
        if (c.served == Served::NotZip) {
            EXPECT_FALSE(opened.ok());
            continue;
        }
        ASSERT_TRUE(opened.ok());
        auto extracted = archive.extractTo(unpacked.string());
        if (c.served == Served::Refused) {
            EXPECT_FALSE(extracted.ok());
            continue;
        }
        ASSERT_TRUE(extracted.ok());
        EXPECT_EQ(NUV_PublicMethod::h5FileVersion((unpacked / "trade/config.txt").string()), "1.2.10");
        // The version file is present either way; the marker page is what separates the complete
        // package from the one without it.
        EXPECT_EQ(fs::exists(unpacked / NUV_InitUpgradeHelper::kMarkerPage), c.served == Served::Complete);
    }
}

TEST_F(UpgradeFromInit, TheCachedInitReplyOfAProfileOffersWhatTheProfileSays) {
    // The optional app upgrade: the release record, optional, of the newer version.
    ASSERT_TRUE(startWithInitReply("app-upgrade-optional"));
    Outcome app;
    checkApp(app);
    ASSERT_EQ(app.app.size(), 1u);
    ASSERT_TRUE(app.app[0]);
    EXPECT_EQ(app.app[0]->type, "release");
    EXPECT_EQ(app.app[0]->version, "1.0.10");
    EXPECT_EQ(app.app[0]->upgradeMode, "1");
    Outcome none;
    checkH5(none);
    EXPECT_TRUE(none.offers.empty()); // the shipped pages' own version

    // A forced H5 update: offered over the shipped 1.2.9, downloaded from the station into the waiting state.
    ASSERT_TRUE(startWithInitReply("h5-update-2"));
    // The new init reply must not change the recorded version, because 1.2.10 is only offered
    // while 1.2.9 counts as the local one.
    EXPECT_EQ(settings()->localH5VersionNum, "1.2.9");
    Outcome h5;
    checkH5(h5);
    ASSERT_EQ(h5.offers.size(), 1u);
    EXPECT_EQ(h5.offers[0]->h5VersionNum, "1.2.10");
    EXPECT_EQ(h5.offers[0]->h5UpgradeCategory, "2");
    // Passes on the very record the check delivered, so the path from init reply to waiting
    // package is covered without a hand-built step.
    Outcome fetched = download(h5.offers[0]);
    EXPECT_EQ(fetched.success, true);
    EXPECT_EQ(fetched.message, NUV_InitUpgradeHelper::kUnzipSuccessMessage);
    EXPECT_TRUE(settings()->bNewH5FilesEffect);
    // The recorded version moves on as soon as the package is unpacked, while the pages themselves
    // still wait in the temp folder.
    EXPECT_EQ(settings()->localH5VersionNum, "1.2.10");
}

} // namespace
