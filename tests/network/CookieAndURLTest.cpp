/*
 * Checks URL parsing, cookie parsing and storage, and response header lookup without any network
 * traffic. URL and header cases read values back from objects built out of literal text, and the
 * cookie scope cases pass a fixed time to the parser. The expiry test instead goes through the
 * process-wide cookie storage, so it depends on the order of its steps: each one builds on the
 * cookies and clock time left by the one before.
 */
#include "platform/core/Clock.h"
#include "platform/network/HTTPCookieStorage.h"
#include "platform/network/HTTPURLResponse.h"
#include "platform/network/URL.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A refused text is recorded as a failure, but the test goes on with a stand-by URL, so callers
// can use the result without checking an optional.
URL parse(const std::string& text) {
    auto url = URL::parse(text);
    EXPECT_TRUE(url) << text;
    return url ? *url : *URL::parse("http://invalid/");
}

TEST(URLTest, ParsesWhatTheSystemAcceptsAndRefusesTheRest) {
    auto u = parse("HTTPS://user:pw@Example.COM:8443/api/x%20y?a=1&b=2#frag");
    EXPECT_EQ(u.scheme(), "https");
    EXPECT_EQ(u.user(), "user");
    EXPECT_EQ(u.password(), "pw");
    EXPECT_EQ(u.host(), "example.com");
    EXPECT_EQ(u.port(), 8443);
    EXPECT_EQ(u.path(), "/api/x%20y");
    EXPECT_EQ(u.query(), "a=1&b=2");
    EXPECT_EQ(u.fragment(), "frag");
    // The accessors give scheme and host in lower case, while the absolute string keeps the
    // spelling it was parsed from.
    EXPECT_EQ(u.absoluteString(), "HTTPS://user:pw@Example.COM:8443/api/x%20y?a=1&b=2#frag");

    // The brackets belong to the URL syntax only: host() drops them, and the port is looked for
    // after the closing one.
    auto v6 = parse("ws://[::1]:9000/push");
    EXPECT_EQ(v6.host(), "::1");
    EXPECT_TRUE(v6.hostIsIPAddress());
    EXPECT_EQ(parse("http://10.1.2.3/").effectivePort(), 80);
    EXPECT_EQ(parse("wss://h/").effectivePort(), 443);
    // A missing path stays empty instead of turning into "/", and a missing query is an empty
    // optional, not an empty string.
    EXPECT_EQ(parse("http://h").path(), "");
    EXPECT_FALSE(parse("http://h").query());

    // Each text breaks one rule, such as a port above 65535, a port with a letter in it, a percent
    // sign without two hex digits, or a scheme that starts with a digit.
    for (const char* bad : {"", "no scheme", "http://exa mple.com/", "http://host/路径", "http://h/%zz", "http:///path",
                            "http://h:99999/", "http://h:12a/", "1http://h/", "http://[::1/"}) {
        EXPECT_FALSE(URL::parse(bad)) << bad;
    }
}

TEST(CookieTest, DatesInTheFormsServersSend) {
    const double june9 = 1623233894; // 2021-06-09 10:18:14 UTC
    // The two-digit year 21 must become 2021, the day may be padded with a space, and a text
    // without a zone is read as UTC.
    for (const char* text : {"Wed, 09 Jun 2021 10:18:14 GMT", "Wednesday, 09-Jun-21 10:18:14 GMT",
                             "Wed Jun  9 10:18:14 2021", "09 Jun 2021 10:18:14"}) {
        auto d = HTTPCookie::parseCookieDate(text);
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(d->secondsSince1970, june9) << text;
    }
    EXPECT_FALSE(HTTPCookie::parseCookieDate("yesterday"));
    // An impossible day is refused, not carried over into July.
    EXPECT_FALSE(HTTPCookie::parseCookieDate("Wed, 32 Jun 2021 10:18:14 GMT"));
}

TEST(CookieTest, ScopeFollowsDomainPathAndSecurity) {
    Date now = Date::fromSecondsSince1970(1700000000);
    auto from = parse("http://www.example.com/docs/page");
    struct Case {
        std::string field;
        bool stored;
        std::string domain;
        bool hostOnly;
        std::string path;
    };
    // Without a usable Path the default is the request path up to its last slash, so /docs/page
    // gives /docs. A Domain attribute loses its leading dot and turns hostOnly off; it must cover
    // the sending host and may not be a bare top-level name such as com.
    std::vector<Case> cases = {
        {"a=1", true, "www.example.com", true, "/docs"},
        {"a=1; Domain=.example.com; Path=/", true, "example.com", false, "/"},
        {"a=1; Domain=other.com", false, "", false, ""},
        {"a=1; Domain=com", false, "", false, ""},
        {"a=1; Path=relative", true, "www.example.com", true, "/docs"},
        {"a=1; Secure", false, "", false, ""}, // not over plain http
        {"=nameless", false, "", false, ""},
        {"novalue", false, "", false, ""},
    };
    for (const auto& c : cases) {
        auto cookie = HTTPCookie::fromSetCookie(c.field, from, now);
        EXPECT_EQ(cookie.has_value(), c.stored) << c.field;
        if (!cookie || !c.stored) continue;
        EXPECT_EQ(cookie->domain, c.domain) << c.field;
        EXPECT_EQ(cookie->hostOnly, c.hostOnly) << c.field;
        EXPECT_EQ(cookie->path, c.path) << c.field;
    }
    EXPECT_FALSE(HTTPCookie::fromSetCookie("a=1; Domain=127.0.0.2", parse("http://127.0.0.1/"), now));

    // Domains match on whole labels, so badexample.com fails although it ends in example.com.
    // Paths match on whole segments, so /apix does not fall under /api.
    auto domainCookie = *HTTPCookie::fromSetCookie("d=1; Domain=example.com; Path=/api", from, now);
    EXPECT_TRUE(domainCookie.matches(parse("http://example.com/api")));
    EXPECT_TRUE(domainCookie.matches(parse("http://a.b.example.com/api/x")));
    EXPECT_FALSE(domainCookie.matches(parse("http://badexample.com/api")));
    EXPECT_FALSE(domainCookie.matches(parse("http://example.com/apix")));
    EXPECT_FALSE(domainCookie.matches(parse("http://example.com/")));
    auto secure = *HTTPCookie::fromSetCookie("s=1; Secure", parse("https://example.com/"), now);
    EXPECT_TRUE(secure.matches(parse("https://example.com/x")));
    EXPECT_FALSE(secure.matches(parse("http://example.com/x")));
}

TEST(CookieTest, ExpiryFollowsTheClockAndMaxAgeWins) {
    TestClock clock;
    // The storage is shared by the whole process, so it is emptied first; a cookie left from
    // elsewhere would change the exact header strings below.
    auto& storage = HTTPCookieStorage::shared();
    storage.removeAllCookies();
    auto url = parse("http://127.0.0.1/");
    HTTPURLResponse response("http://127.0.0.1/", 200,
                             {{"Set-Cookie", "short=1; Max-Age=60; Expires=Fri, 01 Jan 2100 00:00:00 GMT"},
                              {"Set-Cookie", "session=1"},
                              {"Set-Cookie", "old=1; Expires=Thu, 01 Jan 1970 00:00:01 GMT"}});
    storage.setCookiesFromResponse(response, url);
    EXPECT_EQ(HTTPCookie::requestHeaderFields(storage.cookiesForURL(url))["Cookie"], "short=1; session=1");

    // At 61 seconds the Max-Age of 60 has run out, although the Expires of the same cookie lies in
    // 2100.
    clock.advance(61);
    EXPECT_EQ(HTTPCookie::requestHeaderFields(storage.cookiesForURL(url))["Cookie"], "session=1");

    // Max-Age=0 removes the stored cookie of the same name. The lower-case field name shows that
    // Set-Cookie is found in either case.
    storage.setCookiesFromResponse(HTTPURLResponse("http://127.0.0.1/", 200, {{"set-cookie", "session=2; Max-Age=0"}}),
                                   url);
    EXPECT_TRUE(storage.cookiesForURL(url).empty());

    storage.setCookieAcceptPolicy(HTTPCookieStorage::AcceptPolicy::Never);
    storage.setCookiesFromResponse(HTTPURLResponse("http://127.0.0.1/", 200, {{"Set-Cookie", "n=1"}}), url);
    // The policy also lives in the shared storage, so it is put back for whatever runs next in
    // this process.
    storage.setCookieAcceptPolicy(HTTPCookieStorage::AcceptPolicy::Always);
    EXPECT_TRUE(storage.cookies().empty());
}

TEST(HTTPURLResponseTest, HeaderFieldsAreOneCaseInsensitiveDictionary) {
    HTTPURLResponse response("http://h/", 200,
                             {{"Content-Type", "Application/JSON; Charset=\"GBK\""},
                              {"content-length", "12"},
                              {"X-Many", "a"},
                              {"x-many", "b"}});
    EXPECT_EQ(response.mimeType(), "application/json");
    EXPECT_EQ(response.textEncodingName(), std::optional<std::string>("gbk"));
    EXPECT_EQ(response.expectedContentLength(), 12);
    // Repeated fields are joined in order of arrival, so the four fields given make three entries.
    EXPECT_EQ(response.allHeaderFields().get("X-MANY"), "a, b");
    EXPECT_EQ(response.allHeaderFields().size(), 3u);
    EXPECT_EQ(response.allHeaderFields().toDictionary().at("Content-Type").asString(),
              "Application/JSON; Charset=\"GBK\"");
    // A length that is not a number is reported as -1, not as zero.
    EXPECT_EQ(HTTPURLResponse("http://h/", 200, {{"Content-Length", "x"}}).expectedContentLength(), -1);
}

} // namespace
