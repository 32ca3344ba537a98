/*
 * Checks how login cookies are kept and handed out. The received cookie text is stored unchanged
 * in one file, and a lookup by URL or host turns it into a Cookie field of name=value pairs, but
 * only for addresses the server table knows. The fixture enters one station with an http and an
 * https port, and tests then save, look up, replace and remove the text. Lookups that must send
 * nothing return an empty map.
 */
#include "foundation/NSString+NUV_FileHandle.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "net/request_library/UQ_Cookie.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

namespace {

class LoginCookieTest : public ::testing::Test {
protected:
    // Both ports matter: lookups by whole URL succeed on 8080 and 8443 and come back empty on
    // 9999.
    void SetUp() override {
        auto s = NUV_StationServerInfo::create();
        s->sStationIp = "http://127.0.0.1:8080/";
        s->sStationHttpsPort = "8443";
        s->modulelist = std::vector<std::string>{"204"};
        NUV_ServerManager::serverManager()->appendServer(s);
    }
    std::shared_ptr<NUV_Cookie> cookies = NUV_Cookie::getInstace();
    std::string path = NUV_FileHandle::nuv_getDocumentPathWithFileName("cookiesStringData.json");
    std::string oldPath = NUV_FileHandle::nuv_getDocumentPathWithFileName("cookiesArrayData.json");
};

TEST_F(LoginCookieTest, TheStoredTextGoesBackAsNameValuePairsToTheStationsOnly) {
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("http://127.0.0.1:8080/api/x").empty());
    // Two cookies share one text, separated by a comma. The comma inside the Expires date must not
    // split them, and attributes such as Path are dropped when sending, which leaves a=1; b=2.
    cookies->saveCookieArray("a=1; Path=/; Expires=Wed, 09 Jun 2038 10:18:14 GMT; HttpOnly, b=2; Path=/");
    EXPECT_EQ(platform::files::readText(path),
              "a=1; Path=/; Expires=Wed, 09 Jun 2038 10:18:14 GMT; HttpOnly, b=2; Path=/"); // kept as received
    using Fields = std::map<std::string, std::string>;
    EXPECT_EQ(cookies->getNSHTTPCookieWithUrlstr("http://127.0.0.1:8080/api/x"), (Fields{{"Cookie", "a=1; b=2"}}));
    EXPECT_EQ(cookies->getNSHTTPCookieWithUrlstr("https://127.0.0.1:8443/api/x"), (Fields{{"Cookie", "a=1; b=2"}}));
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("http://127.0.0.1:9999/api/x").empty());
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("http://avatar.example/api/x").empty());
}

TEST_F(LoginCookieTest, TheLibrarysCookieServersAnswerStationHostsAndSuperUserOverrides) {
    cookies->saveCookieArray("a=1; Path=/");
    // The text is saved through the first object only, yet both must find it.
    std::shared_ptr<UQRequestCookieServer> servers[] = {cookies, UQ_Cookie::getInstace()};
    auto table = NUV_ServerManager::serverManager();
    struct Case {
        const char* asked; // a bare host, as the library gives it, or a whole URL
        bool afterOverride;
        bool answered;
    };
    // An override host is answered only while the override is set, letter case does not matter,
    // and an empty host gets nothing.
    const Case cases[] = {
        {"127.0.0.1", false, true},
        {"", false, false},
        {"avatar.example", false, false},
        {"super.example", false, false},
        {"super.example", true, true},
        {"SUPER.example", true, true},
        {"http://super.example:9000/api/x", true, true},
        {"other.example", true, false},
    };
    for (const auto& c : cases) {
        // Set or cleared for each case, so no case depends on the one before it.
        table->setSuperUserIp(c.afterOverride ? std::optional<std::string>("http://super.example:9000/") : std::nullopt,
                              NUV_ServerManager::kSiteNews);
        for (const auto& server : servers) {
            // Whole URLs are put only to the first server; the other one is asked for bare hosts
            // alone.
            if (std::string(c.asked).find("://") != std::string::npos && server != cookies) continue;
            auto fields = server->getNSHTTPCookieWithUrlstr(c.asked);
            EXPECT_EQ(fields.count("Cookie") == 1, c.answered) << c.asked << " " << c.afterOverride;
            // Reading with [] would insert a missing key, so the value is read only where one is
            // expected.
            if (c.answered) {
                EXPECT_EQ(fields["Cookie"], "a=1") << c.asked;
            }
        }
    }
    // Clears the override in the shared table, so it does not outlast this test.
    table->setSuperUserIp(std::nullopt, NUV_ServerManager::kSiteNews);
}

TEST_F(LoginCookieTest, SavingReplacesTheTextAndDropsTheOlderStoreButNeverStoresAnEmptyText) {
    ASSERT_TRUE(platform::files::writeAtomically(oldPath, std::string_view("archived")).ok());
    cookies->saveCookieArray("user_id=42; Path=/");
    EXPECT_FALSE(platform::files::exists(oldPath));
    // Written again because the first save removed it. The empty save below must still drop this
    // file while leaving the newer text alone.
    ASSERT_TRUE(platform::files::writeAtomically(oldPath, std::string_view("archived")).ok());
    cookies->saveCookieArray("");
    EXPECT_EQ(platform::files::readText(path), "user_id=42; Path=/");
    EXPECT_FALSE(platform::files::exists(oldPath));
    EXPECT_FALSE(cookies->saveCookieArray("", path));
    cookies->saveCookieArray("user_id=43");
    EXPECT_EQ(cookies->cookieArrFromFilepath(path), "user_id=43");

    EXPECT_TRUE(cookies->removeAllCookiesWithCookiesFilePath(path));
    // The second removal finds no file and reports false.
    EXPECT_FALSE(cookies->removeAllCookiesWithCookiesFilePath(path));
    EXPECT_EQ(cookies->cookieArrFromFilepath(path), std::nullopt);
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("http://127.0.0.1:8080/api/x").empty());
}

TEST_F(LoginCookieTest, AFileThatIsNotUtf8SendsNoCookie) {
    // The bytes 0xff and 0xfe never occur in valid UTF-8, so the whole text is unreadable,
    // including its valid start.
    ASSERT_TRUE(platform::files::writeAtomically(path, std::string_view("a=\xff\xfe")).ok());
    EXPECT_EQ(cookies->cookieArrFromFilepath(path), std::nullopt);
    EXPECT_TRUE(cookies->getNSHTTPCookieWithUrlstr("http://127.0.0.1:8080/").empty());
}

TEST_F(LoginCookieTest, ValuesAreFoundByWholeCookieName) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> expected;
    };
    // A name must match in full, so xuser_id does not answer for user_id, and the search goes on
    // to later cookies in the text. A cookie with an empty value gives an empty string, which
    // differs from no value for a cookie that is absent.
    const Case cases[] = {
        {"user_id", "user_id=42; Path=/", "42"},
        {"user_id", "session=9; Path=/", std::nullopt},
        {"user_id", "xuser_id=7; Path=/, user_id=42; Path=/", "42"},
        {"user_id", "xuser_id=7; Path=/", std::nullopt},
        {"user_id", "a=1; Expires=Wed, 09 Jun 2038 10:18:14 GMT, user_id=5", "5"},
        {"Path", "user_id=42; Path=/", std::nullopt}, // an attribute, not a cookie
        {"user_id", "user_id=; Path=/", ""},
        {"user_id", "", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(NUV_Cookie::valueForName(c.name, c.text), c.expected) << c.text;
    EXPECT_EQ(cookies->getResponseCookieKey(), "Set-Cookie");
}

} // namespace
