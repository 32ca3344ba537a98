/*
 * Checks how the start-up answer is kept in the document folder as JSON and read back. A body is
 * unpacked into NUV_InitLoginRes, handed to UQ_KeepInitResData as key-values or as the reply
 * itself, and written on a queue; a read builds a new NUV_InitLoginRes from the file and puts the
 * secret parameter back from outside it. The file must be seeded from the bundled resource before
 * an answer is accepted, so the order is seed, hand over, read. The file, the stored secret and
 * the settings singleton are state shared between these steps.
 */
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_StationData.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_DefaultStockData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_NoticeData.h"
#include "startup/NUV_ParamData.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_VersionNumData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/FileSizeLimit.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace {

namespace files = platform::files;

// An answer with something under every key, the secret among its parameters.
constexpr const char* kAnswer = R"({
  "station": [{"stationIp": "127.0.0.1", "stationPort": "9001", "stationName": "甲", "stationHttpsPort": "9002",
               "modulelist": ["202", "204"]}],
  "versionNum": [{"betaVersionNo": "1.1.0", "onlineVersionNo": "1.0.0"}],
  "defaultStock": [{"appsId": "1001", "stock_code": "600000", "group": "自选", "market_code": "2"}],
  "downZxgType": [{"appsId": "1001", "type": "1"}],
  "notice": [{"title": "公告", "funcType": "0", "content": "c"}],
  "upgradeInfo": [{"ctCode": "1", "version": "1.0.1", "type": "release"}, {"ctCode": "2", "version": "9"}],
  "stationConfig": [{"stationCount": "2", "stationLoadRange": "10,50", "speedLoadRate": "0.3"}],
  "appsInfo": [{"serviceHotline": "95500", "serviceAccountCode": "svc"}],
  "h5UpgradePatch": [{"versionNum": "2.0.1", "fileName": "trade.zip", "fileSize": 1234, "downloadAddr": "https://h/t.zip",
                      "publishStatus": "1", "type": "release", "pushCategory": "3", "upgradeCategory": "2",
                      "upgradeMsg": "m"}],
  "advtInfoV3": [{"advtPosition": "home_adv", "picUrl": "/a_480x960.png", "starttime": "2026-03-01",
                  "endtime": "2026-03-31"}],
  "advtnewInfo": [{"advtPosition": "trade_adv", "picUrl": "/b_480x960.png"}],
  "deptinfos": [{"deptId": "001"}],
  "params": [{"param_name": "MsgCenter_apikey", "param_value": "key"},
             {"param_name": "MsgCenter_apisecret", "param_value": "s3cr3t-value"}],
  "topAdInfo": {"title": "顶部", "adInfoID": "7"}
})";

// Several tests start from a missing file, so a test must begin with a document folder that does
// not hold it yet. Tests that need a kept answer go through keep(), which seeds first.
class KeptInitConfig : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        // This day lies inside the 1 to 31 March of the home_adv record in kAnswer, so that advert
        // counts as valid when the body is unpacked. A date outside that range would change what
        // the stored form holds.
        clock.setLocal(2026, 3, 2, 10, 30, 0);
    }
    static std::string path() { return NUV_PublicMethod::getDocumentPathWithFileName("app-init-config.json"); }
    // The file as the answers handed over so far leave it (it is written on its own queue).
    static std::string fileText() {
        // Without this wait the text could still be that of the previous answer, or of the seed.
        UQ_KeepInitResData::waitUntilWritten();
        // A missing file and an empty one both come back as "", so a test that must tell them
        // apart has to look at the file itself.
        return files::readText(path()).value_or("");
    }
    static std::shared_ptr<NUV_InitLoginRes> answer() {
        auto reply = NUV_InitLoginRes::create();
        std::string body = kAnswer;
        reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
        // The body has no such keys, so these two are set by hand. They let the tests see that
        // both fields are written to the file but left unset by a read.
        reply->user_lvl = "1";
        reply->nuv_auth_type = "0";
        return reply;
    }
    static void keep(const NUV_InitLoginRes& reply) {
        // Seeding has to come first: an answer handed over while the file is missing only causes
        // the seed to be copied and is itself dropped. When the file exists this call leaves it
        // alone.
        UQ_KeepInitResData::settingInitFileToDocument();
        UQ_KeepInitResData::settingInitFileToDocumentWith(reply.keyValues());
    }
    // Gives the value of the first parameter with this name. A reply without a parameter list and
    // a list without the name both give nullopt.
    static std::optional<std::string> param(const NUV_InitLoginRes& reply, const std::string& name) {
        if (!reply.params) return std::nullopt;
        for (const auto& p : *reply.params)
            if (p->param_name == name) return p->param_value;
        return std::nullopt;
    }
    platform::TestClock clock;
};

TEST_F(KeptInitConfig, TheSeedIsCopiedByteForByteOnlyWhenTheFileIsMissing) {
    const auto seed = files::readFile(testsupport::sourcePath("/resources/app-init-config.json"));
    ASSERT_TRUE(seed);
    // The copy below proves something only if no file was there before.
    ASSERT_FALSE(files::exists(path()));
    UQ_KeepInitResData::settingInitFileToDocument();
    // Read without waiting for the queue: the seed has to be in place when the call returns.
    EXPECT_EQ(files::readFile(path()).value(), *seed);

    // Content that differs from the seed, so that a second copy over an existing file would show.
    ASSERT_TRUE(files::writeAtomically(path(), std::string("{}")));
    UQ_KeepInitResData::settingInitFileToDocument();
    EXPECT_EQ(fileText(), "{}");

    // The seed is in the wire form: reading it gives back what it holds.
    ASSERT_TRUE(files::removeItem(path()));
    UQ_KeepInitResData::settingInitFileToDocument();
    auto read = UQ_KeepInitResData::readInitFileInDocument();
    ASSERT_TRUE(read->station && read->stationConfig && read->params);
    EXPECT_EQ(read->station->front()->stationPort, "8686");
    EXPECT_EQ(read->station->front()->stationHttpsPort, "8687");
}

TEST_F(KeptInitConfig, AnAnswerIsWrittenAsPrettyKeyValueJsonWithTheH5WireKeysAndWithoutTheSecret) {
    keep(*answer());
    const std::string text = fileText();
    // A line break, four spaces and a quote are what an indented first-level key looks like;
    // compact JSON has no such sequence.
    EXPECT_NE(text.find("\n    \""), std::string::npos) << "pretty-printed";
    EXPECT_EQ(text.find("s3cr3t-value"), std::string::npos);
    // The entry has to be gone as a whole, name included, not just its value blanked.
    EXPECT_EQ(text.find("MsgCenter_apisecret"), std::string::npos);

    auto stored = platform::json::parse(text);
    ASSERT_TRUE(stored && stored->isDictionary());
    std::vector<std::string> keys = stored->keys();
    // Both lists are sorted, so the comparison does not depend on the order in which the
    // dictionary gives its keys.
    std::sort(keys.begin(), keys.end());
    // The 14 keys of the body plus the two header fields make 16. Three change their name on the
    // way: advtInfoV3, advtnewInfo and deptinfos are stored as advtInfoArray, advtNewInfoArray and
    // deptinfosArray.
    std::vector<std::string> expected = {"advtInfoArray",  "advtNewInfoArray", "appsInfo",       "defaultStock",
                                         "deptinfosArray", "downZxgType",      "h5UpgradePatch", "notice",
                                         "nuv_auth_type",  "params",           "station",        "stationConfig",
                                         "topAdInfo",      "upgradeInfo",      "user_lvl",       "versionNum"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    const auto& h5 = (*stored)["h5UpgradePatch"][size_t(0)];
    EXPECT_EQ(h5["h5FileName"].asString(), "trade.zip");
    // The file name is stored under both its property name and its wire key, because a read goes
    // through the wire keys. The push category has just its property name in the file, which is
    // why a read does not find it.
    EXPECT_EQ(h5["fileName"].asString(), "trade.zip");
    EXPECT_EQ(h5["fileSize"].asString(), "1234");
    EXPECT_EQ(h5["h5PushCategory"].asString(), "3");
    EXPECT_FALSE(h5.contains("pushCategory"));
    // Two parameters went in; the one left is MsgCenter_apikey.
    EXPECT_EQ((*stored)["params"].size(), 1u);
    // The answer has versionNum as an array of one record, the file has the record itself, so it
    // is indexed by key here without an element index.
    EXPECT_EQ((*stored)["versionNum"]["betaVersionNo"].asString(), "1.1.0");
}

TEST_F(KeptInitConfig, WhatAReadGivesBack) {
    keep(*answer());
    auto r = UQ_KeepInitResData::readInitFileInDocument();
    // Tells a read that found a JSON object from one that found no file, where the flag is false.
    EXPECT_TRUE(r->bodyWasJsonObject);
    // Restored under the same keys.
    ASSERT_TRUE(r->station && r->defaultStock && r->downZxgType && r->notice && r->stationConfig && r->appsInfo);
    EXPECT_EQ(r->station->front()->modulelist, (std::vector<std::string>{"202", "204"}));
    EXPECT_EQ(r->defaultStock->front()->stock_code, "600000");
    ASSERT_TRUE(r->topAdInfo);
    // The answer gives this as the string "7"; the record holds it as a number.
    EXPECT_EQ(r->topAdInfo->adInfoID, 7);
    // Filtered again by soft type.
    ASSERT_TRUE(r->upgradeInfo);
    // Of the two offers, with ctCode "1" and "2", the first remains.
    ASSERT_EQ(r->upgradeInfo->size(), 1u);
    EXPECT_EQ(r->upgradeInfo->front()->version, "1.0.1");
    // Through the wire keys, without the push category.
    ASSERT_TRUE(r->h5UpgradePatch);
    const auto& h5 = *r->h5UpgradePatch->front();
    EXPECT_EQ(h5.h5FileName, "trade.zip");
    EXPECT_EQ(h5.h5FileSize, "1234");
    EXPECT_EQ(h5.h5VersionNum, "2.0.1");
    EXPECT_FALSE(h5.h5PushCategory);
    // The version record, kept as one object.
    ASSERT_TRUE(r->versionNum);
    EXPECT_EQ(r->versionNum->onlineVersionNo, "1.0.0");
    // Not restored: adverts, branches, header fields.
    EXPECT_FALSE(r->advtInfoArray);
    EXPECT_FALSE(r->advtNewInfoArray);
    EXPECT_TRUE(r->deptinfosArray.empty());
    EXPECT_FALSE(r->user_lvl);
    EXPECT_FALSE(r->nuv_auth_type);
    // The secret comes back from the keychain.
    EXPECT_EQ(param(*r, "MsgCenter_apikey"), "key");
    EXPECT_EQ(param(*r, "MsgCenter_apisecret"), "s3cr3t-value");
}

TEST_F(KeptInitConfig, ALaterAnswerWithoutTheSecretLeavesNoneToRestore) {
    keep(*answer());
    auto later = answer();
    // Each call of answer() unpacks a new reply, so removing the entry here does not touch the one
    // kept before.
    std::erase_if(*later->params, [](const auto& p) { return p->param_name == "MsgCenter_apisecret"; });
    keep(*later);
    // A secret left over from the first answer would be attached to the parameters of the second
    // one, which never had it.
    EXPECT_FALSE(param(*UQ_KeepInitResData::readInitFileInDocument(), "MsgCenter_apisecret"));
}

TEST_F(KeptInitConfig, AFailedWriteLeavesThePreviousFile) {
    keep(*answer());
    const std::string before = fileText();
    auto changed = answer();
    // One change visible in the file and one visible in the secret, so that a half-done update of
    // either shows below.
    changed->station->front()->stationPort = "9999";
    changed->params->back()->param_value = "another-secret";
    {
        testsupport::FileSizeLimit limit(64);
        UQ_KeepInitResData::settingInitFileToDocumentWith(changed->keyValues());
        // The wait belongs inside the block: the write runs on the queue, and it has to run while
        // the limit of 64 bytes still holds.
        UQ_KeepInitResData::waitUntilWritten();
    }
    EXPECT_EQ(fileText(), before);
    // File and secret go together. If the secret were replaced although the file write failed, the
    // old configuration would be read with the new secret.
    EXPECT_EQ(param(*UQ_KeepInitResData::readInitFileInDocument(), "MsgCenter_apisecret"), "s3cr3t-value");

    // A value JSON cannot carry writes nothing either.
    auto unwritable = changed->keyValues();
    // Raw bytes have no JSON form, so this dictionary fails when it is turned into text, before
    // file size plays a part.
    unwritable.set("station", platform::Value(platform::Data{1, 2, 3}));
    UQ_KeepInitResData::settingInitFileToDocumentWith(unwritable);
    EXPECT_EQ(fileText(), before);
}

// Answers are written on the file's own queue: handed over in a row, the last one is what a read finds, with its
// secret, also when the launch ends before anything waited for the writes.
TEST_F(KeptInitConfig, AnswersHandedOverInARowLeaveTheLastOneAndItsSecret) {
    struct Case {
        const char* name;
        std::vector<const char*> secrets; // one answer per entry; null: an answer without the secret
        bool relaunch;
    };
    // The cases run on the same file and the same stored secret, so each one begins with what the
    // previous one left. The third, for example, starts without a secret, since the second dropped
    // it.
    for (const Case& c :
         {Case{"two secrets", {"first", "second"}, false}, Case{"the secret dropped", {"first", nullptr}, false},
          Case{"the secret back", {nullptr, "third"}, false},
          Case{"three, then the launch ends", {"first", nullptr, "last"}, true},
          Case{"the secret dropped, then the launch ends", {"first", nullptr}, true}}) {
        SCOPED_TRACE(c.name);
        UQ_KeepInitResData::settingInitFileToDocument();
        for (size_t i = 0; i < c.secrets.size(); ++i) {
            auto reply = answer();
            // The port marks which answer was kept: three answers get 9100, 9101 and 9102, and the
            // read has to find 9102.
            reply->station->front()->stationPort = std::to_string(9100 + i);
            // Takes out the secret that answer() brings along, so that the entry of the case alone
            // decides whether there is one.
            std::erase_if(*reply->params, [](const auto& p) { return p->param_name == "MsgCenter_apisecret"; });
            if (c.secrets[i]) {
                auto secret = NUV_ParamData::create();
                secret->param_name = "MsgCenter_apisecret";
                secret->param_value = c.secrets[i];
                reply->params->push_back(secret);
            }
            UQ_KeepInitResData::settingInitFileToDocumentWith(reply->keyValues());
        }
        if (c.relaunch) platform::LaunchScope::begin();
        // No wait comes before this read, so the read itself has to take account of writes still
        // queued.
        auto read = UQ_KeepInitResData::readInitFileInDocument();
        ASSERT_TRUE(read->station);
        EXPECT_EQ(read->station->front()->stationPort, std::to_string(9100 + c.secrets.size() - 1));
        const char* last = c.secrets.back();
        EXPECT_EQ(param(*read, "MsgCenter_apisecret"), last ? std::optional<std::string>(last) : std::nullopt);
        EXPECT_EQ(fileText().find("MsgCenter_apisecret"), std::string::npos);
    }
}

// A reply handed over itself is kept from the body it was read from, its form built on the file's queue: the file is
// its key-value form as read, whatever the main thread changed since (the day, the soft type, its records, as the
// cache pass does). A reply without a body to give (kept already) is kept by its form as it is now.
TEST_F(KeptInitConfig, AReplyIsKeptAsItWasRead) {
    UQ_KeepInitResData::settingInitFileToDocument();
    auto reply = answer();
    UQ_KeepInitResData::settingInitFileToDocumentWith(reply->keyValues());
    const std::string asRead = fileText();
    // Both texts must be in the reference, or the equality below would hold even if adverts and
    // offers were filtered by the current day and soft type.
    ASSERT_NE(asRead.find("/a_480x960.png"), std::string::npos) << "the advert valid on the day it was read";
    ASSERT_NE(asRead.find("1.0.1"), std::string::npos) << "the upgrade offer for the soft type it was read with";

    auto settings = NUV_SettingManager::shareInstance();
    // The settings object is shared, so its soft type is put back at the end. The checks after the
    // change are EXPECTs, which do not leave the test early and so do not skip that step.
    const std::string softType = settings->sSoftType;
    settings->sSoftType = "2";
    // Two days after the advert's end date of 31 March, so unpacking the body by today's date
    // would drop it.
    clock.setLocal(2026, 4, 2, 10, 30, 0);
    reply->advtInfoArray->front()->picUrl = "https://h/a_480x960.png";
    reply->station->front()->stationPort = "9999";
    UQ_KeepInitResData::settingInitFileToDocumentWith(*reply);
    EXPECT_EQ(fileText(), asRead);
    EXPECT_EQ(param(*UQ_KeepInitResData::readInitFileInDocument(), "MsgCenter_apisecret"), "s3cr3t-value");

    // Its body given away, the same reply is kept as it is now.
    reply->params->back()->param_value = "another-secret";
    UQ_KeepInitResData::settingInitFileToDocumentWith(*reply);
    // The port was changed before the first hand-over too, but appears only now, when the records
    // are what is written.
    EXPECT_NE(fileText().find("9999"), std::string::npos);
    EXPECT_EQ(param(*UQ_KeepInitResData::readInitFileInDocument(), "MsgCenter_apisecret"), "another-secret");

    settings->sSoftType = softType;
}

TEST_F(KeptInitConfig, AnAnswerWhileTheFileIsMissingSeedsItAndIsNotKept) {
    UQ_KeepInitResData::settingInitFileToDocumentWith(answer()->keyValues());
    UQ_KeepInitResData::waitUntilWritten();
    EXPECT_EQ(files::readFile(path()).value(),
              files::readFile(testsupport::sourcePath("/resources/app-init-config.json")).value());
    // The dropped answer carried a secret; it must not be stored beside a seed it does not belong
    // to.
    EXPECT_FALSE(param(*UQ_KeepInitResData::readInitFileInDocument(), "MsgCenter_apisecret"));
}

TEST_F(KeptInitConfig, NoFileReadsAsAnEmptyConfiguration) {
    // Without a file there is still a reply object to work with, its optional fields unset and its
    // branch list empty.
    auto r = UQ_KeepInitResData::readInitFileInDocument();
    EXPECT_FALSE(r->bodyWasJsonObject);
    EXPECT_FALSE(r->station);
    EXPECT_FALSE(r->params);
    EXPECT_TRUE(r->deptinfosArray.empty());
}

} // namespace
